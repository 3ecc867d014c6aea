// Fuzzes the local leaderboard's reading of its document: a leaderboard signed in on the text
// (kept in a storage in memory, as the browser keeps it, so no disk is touched), every stored best
// loaded, a score reported (which writes), and a second leaderboard that reads back what was
// written. Whatever the text, nothing may crash; what is written must read back as the scores
// held; text that could not be parsed, or with scores the write leaves out, must have been kept
// aside, as it was, before anything is written over it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/Log.h"
#include "platform/common/LocalLeaderboard.h"
#include "tests/support/FakeTextStorage.h"

namespace {

using Storage = testing_support::FakeTextStorage;

void Require(bool holds) {
    if (!holds) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetQuiet(true);
    const std::string text(reinterpret_cast<const char*>(data), size);
    Storage storage;
    storage.text = text;
    std::vector<engine::LeaderboardScore> held;
    {
        platform::LocalLeaderboard board(platform::LocalLeaderboard::Options{{}, 1, storage.Storage("fuzz")});
        board.Initialize(); // no main-thread queue: every answer comes at once
        const std::vector<engine::LeaderboardScore> scores = board.Scores();
        for (const auto& s : scores) {
            bool answered = false;
            board.LoadLocalPlayerScore(
                s.leaderboardId,
                [&](const std::string& error, const std::optional<engine::LeaderboardScore>& r) {
                    answered = true;
                    Require(error.empty() && r && r->value == s.value);
                });
            Require(answered);
        }
        board.ShowAllLeaderboards();
        // A report better than anything stored, on a board of the game and on one the text named.
        bool reported = false;
        board.ReportScore("brisvan2.classic", INT64_MAX, [&](bool ok) { reported = ok; });
        if (!scores.empty()) board.ReportScore(scores.front().leaderboardId, INT64_MAX, [](bool) {});
        bool stored = false; // the best there already: no write is needed
        for (const auto& s : scores)
            stored = stored || (s.leaderboardId == "brisvan2.classic" && s.value == INT64_MAX);
        if (reported && !stored) {
            Require(storage.writes >= 1);
            // The text as read stays somewhere unless it held nothing but scores the write keeps.
            if (storage.aside.empty()) {
                nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
                Require(doc.is_object());
            }
        } else if (!reported) {
            Require(storage.writes == 0 && storage.text == text);
        }
        held = board.Scores();
    }
    if (storage.writes == 0) return 0;

    platform::LocalLeaderboard again(platform::LocalLeaderboard::Options{{}, 1, storage.Storage("fuzz")});
    again.Initialize();
    const std::vector<engine::LeaderboardScore> back = again.Scores();
    Require(back.size() == held.size());
    for (std::size_t i = 0; i < back.size(); ++i)
        Require(back[i].leaderboardId == held[i].leaderboardId && back[i].value == held[i].value);
    return 0;
}

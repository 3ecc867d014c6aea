/*
 * Keeps one best score per leaderboard id in a map, read from a JSON object by Initialize and
 * written back whole when a report improves a best. ReportScore changes the map first, then
 * writes, so a failed write costs the file an update but not the running game its score. Results
 * are settled during the call; Later only delays their delivery through the main-thread queue.
 * What was stored before is guarded by untouchable_, which stops all writing, and by skippedText_,
 * which must be kept aside before a write may replace it. Reports, loads and screens are refused
 * until Initialize has run.
 */
#include "platform/common/LocalLeaderboard.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/services/Json.h"
#include "engine/services/Log.h"
#include "platform/common/DurableFile.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Returns nothing, so a void method can log and leave in one statement, as in "return Fail(...)".
void Fail(const std::string& what) {
    engine::Log::Error("Leaderboard: " + what);
}

// Re-posted once a frame until its frames are spent: the queue runs work posted while it drains
// in the next frame, never in the same one.
void PostAfter(engine::MainThreadQueue& queue, int frames, std::function<void()> work) {
    // With frames = 3, the first run posts again with 2, the second with 1, and the third calls
    // work. The closure is mutable so that work can be moved along instead of copied at each step,
    // and it refers to the queue, which must still exist when it runs.
    queue.Post([&queue, frames, work = std::move(work)]() mutable {
        if (frames <= 1)
            work();
        else
            PostAfter(queue, frames - 1, std::move(work));
    });
}

// A stored best: an integer in the 64-bit range, also when written with a fraction of zero (5.0).
std::optional<std::int64_t> ScoreOf(const Json& j) {
    // Tested before is_number_integer, which is true for unsigned numbers as well. A value above
    // 2^63 - 1 falls through to nullopt instead of wrapping to a negative score.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return static_cast<std::int64_t>(v);
    } else if (j.is_number_integer()) {
        return j.get<std::int64_t>();
    } else if (j.is_number_float()) {
        // 2^63 is exact as a double; every whole double below it converts exactly.
        const double v = j.get<double>();
        // 5.5 fails the trunc test, as does NaN; infinity passes it but fails the range. The range
        // must hold before the cast, which is undefined for a double outside 64 bits.
        if (std::trunc(v) == v && v >= -9223372036854775808.0 && v < 9223372036854775808.0)
            return static_cast<std::int64_t>(v);
    }
    return std::nullopt;
}

bool WritableAsJson(std::string_view text) {
    // Only the attempt matters, not the text: dump throws on a string that is not UTF-8. Such an
    // id must never enter best_, because Write dumps the whole map and would throw on each later
    // report.
    try {
        (void)Json(std::string(text)).dump();
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

} // namespace

LocalLeaderboard::LocalLeaderboard(Options options) : options_(std::move(options)) {
    options_.answerFrames = std::max(1, options_.answerFrames);
}

std::string LocalLeaderboard::Where() const {
    return options_.storage ? options_.storage.name : FilePath().string();
}

// Empty when there is no folder, rather than a bare file name that would resolve against the
// working directory.
std::filesystem::path LocalLeaderboard::FilePath() const {
    return options_.folder.empty() ? std::filesystem::path() : options_.folder / kFileName;
}

void LocalLeaderboard::Initialize() {
    // A second load would assign the stored scores over the map, and so could replace a better
    // best that is so far only in memory.
    if (initialized_) return;
    if (options_.storage || !options_.folder.empty()) Load();
    // Set however the load went: after a failed read the boards still work from memory.
    initialized_ = true;
}

void LocalLeaderboard::Load() {
    FileText read = options_.storage ? options_.storage.read() : ReadWholeFile(FilePath());
    if (read.status == FileText::Status::Missing) return; // no score reported yet
    if (read.status == FileText::Status::Failed) {
        // The device failed, not the text: the scores there may be whole, so they are left alone.
        untouchable_ = true;
        return Fail(Where() + " cannot be read (" + read.error +
                    "); it is left as it is, and this run's scores are not saved");
    }

    std::string error;
    const std::optional<Json> parsed = engine::ParseJson(read.text, error);
    if (!parsed) return Damaged("cannot be parsed (" + error + ")", read.text);
    const Json& doc = *parsed;
    if (!doc.is_object())
        return Damaged(std::string("holds no JSON object (") + doc.type_name() + ")", read.text);

    bool skipped = false;
    // Each entry is judged alone, so one unusable score does not cost the others.
    for (const auto& [id, j] : doc.items()) {
        if (const auto score = ScoreOf(j)) {
            best_[id] = *score;
        } else {
            skipped = true;
            Fail(Where() + ": " + id + " holds " + engine::JsonQuote(j) +
                 ", which is no 64-bit integer; ignored (the text is kept aside before a write leaves it out)");
        }
    }
    // Moved out only here, after the last use of the text; KeepSkippedAside needs it exactly as it
    // was read.
    if (skipped) skippedText_ = std::move(read.text);
}

void LocalLeaderboard::Damaged(const std::string& reason, const std::string& text) {
    // Nothing is moved in a storage: the text is handed to keepAside, and the original stays in
    // place until a later Write replaces it.
    if (options_.storage) {
        std::string error;
        const auto& keep = options_.storage.keepAside;
        if (const auto aside = keep ? keep(text, error) : std::nullopt)
            return Fail(Where() + " " + reason + "; kept aside as " + *aside + ", starting with no scores");
        // From here Write refuses, so the only copy of the text survives the run.
        untouchable_ = true;
        return Fail(Where() + " " + reason + "; it could not be kept aside (" +
                    (keep ? error : std::string("no place for it")) +
                    "), so it is left as it is and this visit's scores are not saved");
    }
    const std::filesystem::path file = FilePath();
    std::string error;
    if (auto aside = MoveFileAside(file, error))
        Fail(file.string() + " " + reason + "; moved aside to " + aside->string() +
             ", starting with no scores");
    else
        Fail(file.string() + " " + reason + "; could not move it aside (" + error +
             "), starting with no scores and the next report replaces it");
}

// Write calls this before it replaces anything, and goes on only if it returns true. If {"a": 5,
// "b": "x"} was read, best_ holds just a, and the first write would lose b, so the full text is
// kept aside first.
bool LocalLeaderboard::KeepSkippedAside() {
    if (!skippedText_) return true;
    std::string error;
    std::optional<std::string> aside;
    if (options_.storage) {
        if (options_.storage.keepAside) aside = options_.storage.keepAside(*skippedText_, error);
        else error = "no place for it";
    } else if (const auto path = KeepTextAside(FilePath(), *skippedText_, error)) {
        aside = path->string();
    }
    if (!aside) {
        Fail("not written: " + Where() + " holds scores this write would leave out, and it could not be kept aside (" +
             error + ")");
        // skippedText_ stays set, so the next Write tries again.
        return false;
    }
    Fail(Where() + " as it was read is kept aside as " + *aside + ": this write leaves out scores it could not use");
    // One copy is enough: later writes replace a text that held only usable scores.
    skippedText_.reset();
    return true;
}

bool LocalLeaderboard::Write() {
    // With neither storage nor folder, memory is the intended home, so this counts as success.
    if (!options_.storage && options_.folder.empty()) return true;
    if (untouchable_) return false;
    if (!KeepSkippedAside()) return false;
    Json doc = Json::object();
    for (const auto& [id, value] : best_)
        doc[id] = value;
    const std::string text = doc.dump(2) + "\n";
    std::string error;
    // Checked before the old text is replaced, since a start would refuse a text this large and
    // the saved scores would be out of reach.
    if (text.size() > kSavedFileLimit) {
        Fail("not written: the scores would take " + std::to_string(text.size()) + " bytes, more than the " +
             std::to_string(kSavedFileLimit) + " a start reads");
        return false;
    }
    const bool written =
        options_.storage ? options_.storage.write(text, error) : ReplaceFileDurably(FilePath(), text, error);
    if (!written) {
        Fail("not written: " + error);
        return false;
    }
    return true;
}

void LocalLeaderboard::Later(std::function<void()> answer) {
    // Without a queue the completion runs inside the caller's own call, before ReportScore or
    // LoadLocalPlayerScore returns.
    if (!queue_) {
        Fail("no main thread to answer on; answered at once");
        answer();
        return;
    }
    PostAfter(*queue_, options_.answerFrames, std::move(answer));
}

// Screens open during the call; only reports and loads go through Later.
void LocalLeaderboard::ShowAllLeaderboards() {
    if (!initialized_) return Fail("not signed in; no leaderboard screen");
    if (!show_) return Fail("no leaderboard screen to open");
    show_(Scores());
}

void LocalLeaderboard::ShowLeaderboard(std::string_view leaderboardId) {
    if (!initialized_) return Fail("not signed in; no leaderboard screen");
    if (!show_) return Fail("no leaderboard screen to open");
    std::vector<engine::LeaderboardScore> one;
    // The map's std::less<> lets a string_view be looked up without building a string. A board
    // with no score still opens the panel, with an empty list.
    if (const auto it = best_.find(leaderboardId); it != best_.end()) one.push_back({it->first, it->second});
    show_(one);
}

void LocalLeaderboard::ReportScore(std::string_view leaderboardId, std::int64_t score, ReportDone done) {
    // Also the answer for a score that is no better when nothing is waiting to be written: with 50
    // stored, a report of 40 succeeds without a write.
    bool success = initialized_;
    if (!initialized_) {
        Fail("not signed in; the score is not reported");
    } else if (!WritableAsJson(leaderboardId)) {
        Fail("refused a leaderboard id that is not UTF-8 text");
        success = false;
    } else {
        const auto it = best_.find(leaderboardId);
        // A missing entry is tested for itself, not read as 0, so a first score of 0 or -10 is
        // kept.
        const bool better = it == best_.end() || score > it->second;
        if (better) best_[std::string(leaderboardId)] = score;
        // If writing 50 failed earlier, a report of 40 leaves the best at 50 but still comes here
        // and writes the 50.
        if (better || unwritten_) {
            success = Write();
            unwritten_ = !success;
        }
    }
    Later([done = std::move(done), success] {
        if (done) done(success);
    });
}

void LocalLeaderboard::LoadLocalPlayerScore(std::string_view leaderboardId, ScoreLoaded done) {
    std::string error;
    std::optional<engine::LeaderboardScore> record;
    if (!initialized_) {
        error = "not signed in";
    } else if (const auto it = best_.find(leaderboardId); it != best_.end()) {
        // Copied into the answer, so a report made before delivery does not change it.
        record = engine::LeaderboardScore{it->first, it->second};
    } else {
        error = "no score";
    }
    // What the board held when asked, as a server's answer would be.
    Later([done = std::move(done), error = std::move(error), record = std::move(record)] {
        if (done) done(error, record);
    });
}

std::vector<engine::LeaderboardScore> LocalLeaderboard::Scores() const {
    std::vector<engine::LeaderboardScore> out;
    out.reserve(best_.size());
    for (const auto& [id, value] : best_)
        out.push_back({id, value});
    return out;
}

} // namespace platform

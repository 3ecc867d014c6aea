// Fuzzes the preference store's reading of its document: the parser, then a store started on the
// text (the browser's form of the store, its storage in memory, so no disk is touched) that reads
// every key as each kind, changes values, flushes, and a second store that reads back what was
// written. Whatever the text, nothing may crash; what a flush writes must read back as exactly the
// table written; text that could not be parsed, or whose values the write leaves out, must have
// been kept aside, as it was, before anything is written over it. Last, the text is read as the
// game reads it, through the daily's and the endless run's level sources and the record, with a
// clear in each: every number they give is in its range, and no arithmetic on them overflows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "game/levels/PlayerRecord.h"
#include "game/modes/DailyLevels.h"
#include "game/modes/EndlessLevels.h"
#include "platform/common/PreferenceJson.h"
#include "platform/common/TextPreferenceStore.h"
#include "tests/support/FakeTextStorage.h"

namespace {

using Storage = testing_support::FakeTextStorage;

void Require(bool holds) {
    if (!holds) std::abort();
}

bool KeptAside(const Storage& s, std::string_view text) {
    for (const auto& [name, a] : s.aside)
        if (a == text) return true;
    return false;
}

void ReadThroughTheGame(engine::IPreferenceStore& prefs) {
    using namespace std::chrono;
    engine::ServiceParts parts;
    parts.prefs = &prefs;
    engine::Runtime rt(parts);
    const Brisvan::Date today{year{2027}, month{1}, day{4}};
    Brisvan::DailyLevels daily([today] { return Brisvan::FixedToday(today); });
    const Brisvan::DailyStreak kept = daily.Streak();
    Require(kept.Streak >= 0 && kept.Streak <= Brisvan::kMostDailyStreak && kept.Best >= kept.Streak);
    Require(!kept.LastCleared || *kept.LastCleared <= today);
    for (const Brisvan::Date d : daily.CalendarDays())
        (void)daily.IsDayCleared(d);
    daily.Opened(today);
    daily.RecordClear(today);
    Require(daily.IsDayCleared(today) && daily.CurrentStreak() >= 1);
    Require(Brisvan::BestDailyStreak() >= daily.CurrentStreak());

    Brisvan::EndlessLevels endless([] { return 7u; });
    const int count = endless.Count();
    Require(count >= 0 && count <= Brisvan::kMostEndlessClears);
    Require(endless.Selected() == count + 1);
    (void)endless.Seed();
    Require(endless.RaiseCount(endless.Selected()) >= count);

    const Brisvan::PlayerRecord record = Brisvan::ReadPlayerRecord({});
    Require(record.Moves >= 0 && record.Hints >= 0 && record.Seconds >= 0 && record.BestDailyStreak >= 0);
    for (const Brisvan::LevelRecord& r : Brisvan::ReadLevelRecords(3))
        Require(r.BestMoves >= 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetQuiet(true);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const platform::PreferenceDocument doc = platform::ParsePreferences(text);
    Require(doc.error.empty() || doc.table.empty());

    Storage storage;
    storage.text = text;
    engine::MemoryPreferenceStore::Table written;
    {
        platform::TextPreferenceStore store(storage.Storage("fuzz"));
        Require(store.Entries() == doc.table);
        std::vector<std::string> keys;
        for (const auto& [key, value] : store.Entries())
            keys.push_back(key);
        for (const std::string& key : keys) {
            (void)store.GetInt(key, -1);
            (void)store.GetFloat(key, -1.0f);
            (void)store.GetString(key, "");
        }
        // What the game does with its values: progress and options set, one key gone.
        store.SetInt("SAVED_LEVEL_CL", static_cast<std::int32_t>(size));
        store.SetFloat("OPTION_VOLUME", 0.5f);
        store.SetString("LAST_NAME", keys.empty() ? std::string("none") : keys.front());
        if (keys.size() > 1) store.DeleteKey(keys[1]);
        const bool flushed = store.Flush();
        Require(flushed == (storage.writes == 1));
        if (flushed) {
            written = store.Entries();
            // Nothing the store could not use, nor the damaged text, is lost without a copy.
            if (!doc.error.empty() || !doc.skipped.empty()) Require(KeptAside(storage, text));
        } else {
            Require(storage.text == text); // not written, so as it was
        }
        Require(store.Flush() == flushed); // nothing changed since: no new write
        Require(storage.writes == (flushed ? 1 : 0));
    }
    {
        Storage game;
        game.text = text;
        platform::TextPreferenceStore store(game.Storage("fuzz, read by the game"));
        ReadThroughTheGame(store);
    }
    if (storage.writes == 0) return 0;

    // The written text reads back as the table written, with nothing skipped.
    const platform::PreferenceDocument back = platform::ParsePreferences(*storage.text);
    Require(back.error.empty() && back.skipped.empty());
    Require(back.table == written);
    platform::TextPreferenceStore again(storage.Storage("fuzz"));
    Require(again.Entries() == written);
    return 0;
}

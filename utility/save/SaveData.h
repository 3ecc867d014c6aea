// The game's only way to the preference store: booleans kept as 1/0, every write flushed to
// storage at once (or, inside a SaveBatch, once at the batch's end) and the stored value read
// back. Every read goes to the store.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvik::Save {

// Every key the game stores, with its kind and default.
inline constexpr std::string_view kSavedLevelClassic = "SAVED_LEVEL_CL"; // int, 0
inline constexpr std::string_view kOptionMusic = "OPTION_MUSIC";         // bool, true
inline constexpr std::string_view kOptionSound = "OPTION_SOUND";         // bool, true
inline constexpr std::string_view kOptionHaptic = "OPTION_HAPTIC";       // bool, true
inline constexpr std::string_view kOptionDark = "OPTION_DARK";           // bool, false
// Per Classic level n: the fewest moves of a clear (int, 0 = never cleared) and whether a clear
// was ever perfect (bool, false).
inline constexpr std::string_view kBestMovesClassicPrefix = "BEST_MOVES_CL_";
inline constexpr std::string_view kPerfectClassicPrefix = "PERFECT_CL_";
// The player's running totals over every try (ints, 0): quarter turns made by taps, hints asked,
// and whole seconds with a board on the play screen.
inline constexpr std::string_view kTotalMoves = "TOTAL_MOVES";
inline constexpr std::string_view kTotalHints = "TOTAL_HINTS";
inline constexpr std::string_view kTimePlayed = "TIME_PLAYED";
// The daily puzzle: per year (yyyy) the days whose board was cleared, one bit a day of the year
// as hex text (string, empty); the streak (int, 0), the best streak (int, 0) and the board of
// the last clear that counted for the streak (YYYY-MM-DD, empty). Older stores kept one key per
// cleared day (yyyymmdd, bool): they are read and moved into the years.
inline constexpr std::string_view kDailyYearPrefix = "DAILY_YEAR_";
inline constexpr std::string_view kDailyClearedPrefix = "DAILY_CLEARED_";
inline constexpr std::string_view kDailyStreak = "DAILY_STREAK";
inline constexpr std::string_view kDailyBestStreak = "DAILY_BEST_STREAK";
inline constexpr std::string_view kDailyLastCleared = "DAILY_LAST_CLEARED";
// The last cleared day's first result, for its card on coming back: "yyyymmdd W H moves par seconds
// hints" (string, empty). One key, not one a day: only the day on show needs its card.
inline constexpr std::string_view kDailyResult = "DAILY_RESULT";
// The endless run: its seed (int, -1 = no run yet) and its cleared boards (int, 0).
inline constexpr std::string_view kEndlessSeed = "ENDLESS_SEED";
inline constexpr std::string_view kEndlessCount = "ENDLESS_COUNT";
// The player's settings, kept apart from the progress where the platform has a place for them:
// the options dialog's switches, the theme among them. Everything else is progress.
inline bool IsSettingKey(std::string_view key) {
    return key.starts_with("OPTION_");
}
inline std::string LevelKey(std::string_view prefix, int level) {
    return std::string(prefix) + std::to_string(level);
}

class SaveData {
public:
    static int GetInt(std::string_view key, int defaultvalue);
    // A stored number kept to lo … hi before any arithmetic: one out of range reads as the
    // nearest bound, with one log line ("<what> is <value>, read as <bound>") per key and value.
    static int GetIntIn(std::string_view key, int lo, int hi, int defaultvalue, std::string_view what);
    static int SetInt(std::string_view key, int value);
    // Only a stored 1 reads as true.
    static bool GetBool(std::string_view key, bool defaultvalue);
    static bool SetBool(std::string_view key, bool value);
    static float GetFloat(std::string_view key, float defaultvalue);
    static float SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultvalue);
    static std::string SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    // The dark theme: the player's choice, or the system's while the player has made none.
    static bool IsDarkTheme();
    static std::vector<std::string> KeysStartingWith(std::string_view prefix);

    // Runs `work` once what is set now is on storage: at once outside a batch, else after the
    // outermost batch's write (also when that write failed: the values live on in memory).
    static void AfterSave(std::function<void()> work);
};

// Everything set while one lives reaches storage in one write, when the outermost one ends: an
// event's values (a clear's progress, record and streak) are stored whole or not at all.
class SaveBatch {
public:
    SaveBatch();
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;
};

} // namespace Orvik::Save

// Names of the buttons that the keys press: the scenes build them under these names and the
// keyboard finds them by the same ones.
#pragma once

namespace Brisvan::ButtonNames {

inline constexpr char kOption[] = "OptionButton";
inline constexpr char kClose[] = "CloseButton"; // the options dialog's
inline constexpr char kRetry[] = "RetryButton";
inline constexpr char kNext[] = "NextButton";
inline constexpr char kClearNext[] = "ClearNextButton";
inline constexpr char kPrev[] = "PrevButton";
inline constexpr char kUndo[] = "UndoButton";
inline constexpr char kHint[] = "HintButton";
inline constexpr char kLevels[] = "LevelsButton"; // the title's, and the play screen's level number
inline constexpr char kBack[] = "BackButton";     // the level select's
inline constexpr char kRecordClose[] = "RecordCloseButton";
inline constexpr char kDaily[] = "DailyButton"; // the title's modes
inline constexpr char kEndless[] = "EndlessButton";
inline constexpr char kCalendar[] = "CalendarButton"; // the daily's play screen
inline constexpr char kClearShare[] = "ClearShareButton";

} // namespace Brisvan::ButtonNames

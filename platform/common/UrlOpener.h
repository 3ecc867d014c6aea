// Opens a link on a desktop with `xdg-open`, started directly with an argument vector (never
// through a shell), so no character of the link can run a command.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Links the game opens: web pages, mail and store pages. Anything else (a file, a link that
// would read as an option) is refused with a log line.
bool IsOpenableUrl(std::string_view url);

// Starts the opener and returns at once; false, with a log line, when it cannot be started.
// `program` is the opener looked up on PATH.
bool OpenUrlWithProgram(std::string_view url, const std::string& program = "xdg-open");

} // namespace platform

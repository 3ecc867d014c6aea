// The brisvan2-levels command line: CLI11 reads the arguments and one subcommand runs, writing its
// answer to `out` and its one-line messages (file and reason) to `err`. Exit status: 0 done, 1 a
// check found a fault, 2 bad usage or a file that cannot be read or written.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Brisvan::Tools {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFault = 1;
inline constexpr int kExitUsage = 2;

// `args` without the program's name. `terminal`: `err` is a terminal, so long runs show progress.
int RunLevelsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool terminal);

} // namespace Brisvan::Tools

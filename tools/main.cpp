// brisvan2-levels: the level tools on the command line (see tools/cli/LevelsTool.h).
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "engine/services/Log.h"
#include "tools/cli/LevelsTool.h"

int main(int argc, char** argv) {
    // The engine's own log lines would break the one-line messages; the tool reports for itself.
    engine::Log::SetQuiet(true);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return Brisvan::Tools::RunLevelsTool(args, std::cout, std::cerr, isatty(fileno(stderr)) != 0);
}

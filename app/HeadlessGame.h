// The whole game on the headless backend, driven by a script (the automation driver).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/modes/CalendarDate.h"

namespace Brisvan {

struct HeadlessGameOptions {
    std::filesystem::path resources;
    std::optional<std::uint32_t> seed;
    std::filesystem::path dataFolder; // empty: a fresh temporary folder
    std::string script;               // a file, or "-" for standard input
    int width = 540, height = 960;
    std::optional<Date> today = std::nullopt; // nothing: the machine's clock
};

int RunHeadlessGame(const HeadlessGameOptions& options);

} // namespace Brisvan

// Board and catalogue documents as files: reading one with the reason it cannot be read, the
// board's tiles as the rules' records, and writing documents in a stable, diff-friendly layout
// (one tile or one catalogue entry per line) that reads back exactly.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/services/Resources.h"
#include "game/board/BoardState.h"
#include "game/levels/LevelDocuments.h"

namespace Brisvan::Tools {

// The whole text of a regular file of at most `maxBytes`; an error naming the reason when it
// cannot be read. The limit is the game's for the texts it reads, so the tool takes no file the
// game would refuse.
engine::Result<std::string> ReadTextFile(const std::filesystem::path& file,
                                         std::uint64_t maxBytes = engine::kResourceTextLimit);
// Writes the text, creating the folders on the way; an error naming the reason when it cannot.
engine::Result<bool> WriteTextFile(const std::filesystem::path& file, const std::string& text);

// A board document from its text or its file, through the game's own reader and its limits
// (ReadBoard): what it refuses, the tool refuses with the same reason.
engine::Result<BData> ParseBoard(const std::string& text);
engine::Result<BData> ReadBoardFile(const std::filesystem::path& file);

// The LevelData folder of the source tree this was built from, for tests and benchmarks.
std::filesystem::path SourcePackFolder();

// The document texts the pack is written in are the game's: FormatBoard and FormatCatalogue
// of game/levels/LevelDocuments.

} // namespace Brisvan::Tools

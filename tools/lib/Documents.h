// Board and catalogue documents as files: reading one with the reason it cannot be read, the
// board's tiles as the rules' records, and writing documents in a stable, diff-friendly layout
// (one tile or one catalogue entry per line) that reads back exactly.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "game/board/BoardState.h"
#include "game/levels/LevelDocuments.h"

namespace Brisvan::Tools {

// The whole text of a file; an error naming the reason when it cannot be read.
engine::Result<std::string> ReadTextFile(const std::filesystem::path& file);
// Writes the text, creating the folders on the way; an error naming the reason when it cannot.
engine::Result<bool> WriteTextFile(const std::filesystem::path& file, const std::string& text);

// A board document from its text or its file.
engine::Result<BData> ParseBoard(const std::string& text);
engine::Result<BData> ReadBoardFile(const std::filesystem::path& file);


// The LevelData folder of the source tree this was built from, for tests and benchmarks.
std::filesystem::path SourcePackFolder();

// The document texts the pack is written in.
std::string FormatBoard(const BData& board);
std::string FormatCatalogue(const std::vector<LData>& entries);

} // namespace Brisvan::Tools

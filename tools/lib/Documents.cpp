/*
 * Reads a file whole, hands board texts to the game's reader, and writes texts back to disk.
 * ReadBoardFile chains the two reading steps, so its error tells whether the file or the document
 * in it was refused. Failures of the file system come back as a Result with a reason, since the
 * calls used here report through an error code or the stream's state.
 */
#include "tools/lib/Documents.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/services/Json.h"

namespace Brisvan::Tools {

engine::Result<std::string> ReadTextFile(const std::filesystem::path& file, std::uint64_t maxBytes) {
    using Text = engine::Result<std::string>;
    const auto tooLarge = [&] {
        return Text::Fail("larger than the " + std::to_string(maxBytes) + " bytes the game reads");
    };
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return Text::Fail("no such file");
    if (!std::filesystem::is_regular_file(file, ec)) return Text::Fail("not a file");
    // On failure this returns the largest value of its type, so the error code is tested before
    // the limit; otherwise an unreadable file would be called too large.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return Text::Fail("cannot read: " + ec.message());
    if (size > maxBytes) return tooLarge();
    std::ifstream in(file, std::ios::binary);
    if (!in) return Text::Fail(std::string("cannot open: ") + std::strerror(errno));
    // Held to the limit while it is read too: a file that grew since it was measured is refused.
    std::string text;
    text.reserve(static_cast<std::size_t>(size));
    char buffer[1 << 16];
    // The last block is usually short: read() then fails, but gcount() still holds the bytes it
    // got. A file of 70,000 bytes comes as 65,536 and then 4,464, and the next read gets none and
    // ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes) return tooLarge();
    }
    // Reaching the end sets the eof and fail bits but not bad, so only a real read error is
    // refused here.
    if (in.bad()) return Text::Fail("cannot read");
    return text;
}

engine::Result<bool> WriteTextFile(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return engine::Result<bool>::Fail("cannot make its folder: " + ec.message());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return engine::Result<bool>::Fail(std::string("cannot write: ") + std::strerror(errno));
    out << text;
    // Closing flushes what is still buffered, so a full disk may show only now; the stream is
    // tested again after it.
    out.close();
    if (!out) return engine::Result<bool>::Fail("cannot write");
    return true;
}

engine::Result<BData> ParseBoard(const std::string& text) {
    return ReadBoard(text);
}

engine::Result<BData> ReadBoardFile(const std::filesystem::path& file) {
    auto text = ReadTextFile(file, kMaxBoardDocumentBytes);
    if (!text.ok()) return engine::Result<BData>::Fail(text.error());
    auto board = ParseBoard(text.value());
    if (!board.ok()) return engine::Result<BData>::Fail("not a board document: " + board.error());
    return board;
}

std::filesystem::path SourcePackFolder() {
    return std::filesystem::path(BRISVAN_SOURCE_DIR) / "LevelData";
}

} // namespace Brisvan::Tools

/*
 * Moves board and catalogue documents between disk, text and records, handing failures back as a
 * Result with the reason. Reading a board goes from file to text to record, each stage passing on
 * the error of the one before. Formatting goes the other way: the engine writes the head and each
 * item, and Lines joins them.
 */
#include "tools/lib/Documents.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/services/Json.h"

namespace Brisvan::Tools {

engine::Result<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return engine::Result<std::string>::Fail("no such file");
    if (!std::filesystem::is_regular_file(file, ec)) return engine::Result<std::string>::Fail("not a file");
    // Binary mode leaves line ends alone, so text from WriteTextFile reads back byte for byte.
    std::ifstream in(file, std::ios::binary);
    if (!in) return engine::Result<std::string>::Fail(std::string("cannot open: ") + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return engine::Result<std::string>::Fail("cannot read");
    return text.str();
}

engine::Result<bool> WriteTextFile(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // ec stays clear when the path has no parent, so a bare file name goes straight on to the
    // open.
    if (ec) return engine::Result<bool>::Fail("cannot make its folder: " + ec.message());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return engine::Result<bool>::Fail(std::string("cannot write: ") + std::strerror(errno));
    out << text;
    // Buffered text may reach the disk only at close, so the stream's state is tested after it; a
    // full disk may show up only then.
    out.close();
    if (!out) return engine::Result<bool>::Fail("cannot write");
    return true;
}

engine::Result<BData> ParseBoard(const std::string& text) {
    return engine::ReadRecord<BData>(text);
}

engine::Result<BData> ReadBoardFile(const std::filesystem::path& file) {
    auto text = ReadTextFile(file);
    if (!text.ok()) return engine::Result<BData>::Fail(text.error());
    auto board = ParseBoard(text.value());
    if (!board.ok()) return engine::Result<BData>::Fail("not a board document: " + board.error());
    return board;
}

std::filesystem::path SourcePackFolder() {
    return std::filesystem::path(BRISVAN_SOURCE_DIR) / "LevelData";
}

namespace {

// The engine's writer gives each record's keys in their own order; only the line breaks are ours.
template <class T>
std::string Lines(const std::string& head, const std::string& key, const std::vector<T>& items) {
    // A head {"p":3} loses its brace and gets a comma before the list key; an empty head {} leaves
    // one character and takes no comma.
    std::string text = head.substr(0, head.size() - 1); // without the closing brace
    if (text.size() > 1) text += ',';
    text += "\"" + key + "\":[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += i == 0 ? "\n  " : ",\n  ";
        text += engine::WriteRecord(items[i]);
    }
    text += items.empty() ? "]}\n" : "\n]}\n";
    return text;
}

// Every key of the board but its tiles, in the board record's order.
struct BoardHead {
    // Borrowed, not owned: the board must outlive this object, which FormatBoard uses within one
    // call.
    const BData* board;
    template <class V> void Fields(V& f) {
        f("p", board->p), f("s", board->s), f("r", board->r), f("h", board->h), f("v", board->v);
        f("t", board->t), f("lt", board->lt);
    }
};

// Writes as an object without keys, so a catalogue has items as its only key.
struct NoFields {
    template <class V> void Fields(V&) {}
};

} // namespace

std::string FormatBoard(const BData& board) {
    return Lines(engine::WriteRecord(BoardHead{&board}), "sl", board.sl);
}

std::string FormatCatalogue(const std::vector<LData>& entries) {
    return Lines(engine::WriteRecord(NoFields{}), "items", entries);
}

} // namespace Brisvan::Tools

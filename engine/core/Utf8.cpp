/*
 * Checks and repairs UTF-8 through the JSON library's serialiser, skipping it for pure ASCII, and
 * builds short one-line messages on that repair.
 */
#include "engine/core/Utf8.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

bool IsValidUtf8(std::string_view text) {
    if (IsAscii(text)) return true;
    // A default dump throws on malformed bytes, so the exception is the answer.
    try {
        (void)nlohmann::json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

std::string ValidUtf8(std::string_view text) {
    if (IsAscii(text)) return std::string(text);
    // The JSON library's own decoder decides, so whatever passes here also passes every dump.
    const std::string quoted = nlohmann::json(std::string(text)).dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Parsing removes the quotes and escapes that dump added.
    return nlohmann::json::parse(quoted).get<std::string>();
}

std::string OneLine(std::string_view text, std::size_t maxBytes) {
    std::size_t cut = text.size();
    if (cut > maxBytes) {
        cut = maxBytes;
        // Steps back over continuation bytes: with a limit of 200 and a three-byte character at
        // 198 to 200, the cut lands on 198.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
    }
    std::string line = ValidUtf8(text.substr(0, cut));
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    // Added after the cut, so the result can exceed maxBytes.
    if (cut < text.size()) line += "…";
    return line;
}

} // namespace engine

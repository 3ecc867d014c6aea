/*
 * Turns a resource name into its text. LoadText vets the name first, so a backend's ReadText gets
 * only paths built from a name that passed, then tries the suffixes in turn until one read gives a
 * text. Refused names and oversized texts come back as nothing, just like missing ones; only the
 * log line tells them apart.
 */
#include "engine/services/Resources.h"

#include <array>
#include <cstdio>

#include "engine/services/Log.h"

namespace engine {
namespace {

// The name as a log can show it: control characters (a NUL among them) spelled out.
std::string Printable(std::string_view name) {
    std::string out;
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters; the cast keeps UTF-8 names intact.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::optional<std::string_view> ResourceNameProblem(std::string_view name) {
    if (name.empty()) return "it is empty";
    if (name.front() == '/') return "it is absolute";
    for (const char c : name) {
        if (c == '\\') return "it holds a backslash";
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return "it holds a control character";
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find('/', start);
        // A trailing slash is caught here too: for "a/" the second round starts at 2, the end of
        // the name, and the segment is empty.
        const std::string_view segment =
            name.substr(start, end == std::string_view::npos ? end : end - start);
        if (segment.empty()) return "it has an empty segment";
        if (segment == "..") return "it climbs out with '..'";
        if (segment == ".") return "it has a '.' segment";
        if (end == std::string_view::npos) return std::nullopt;
        start = end + 1;
    }
}

std::optional<std::string> IResources::LoadText(std::string_view name, std::uint64_t maxBytes) const {
    if (const auto problem = ResourceNameProblem(name)) {
        Log::Error("Resources: refused the name \"" + Printable(name) + "\": " + std::string(*problem));
        return std::nullopt;
    }
    const std::string base(name);
    // A read that fails, say on a text over the limit, doesn't end the search: the next suffix is
    // still tried.
    for (const char* suffix : std::array{"", ".json", ".txt"})
        if (auto text = ReadText(base + suffix, maxBytes)) return text;
    return std::nullopt;
}

std::string TooLargeLine(std::string_view path, std::uint64_t maxBytes) {
    return "Resources: cannot read " + std::string(path) + ": it is larger than " + std::to_string(maxBytes) +
           " bytes";
}

std::optional<std::string> MemoryResources::ReadText(const std::string& path, std::uint64_t maxBytes) const {
    auto it = texts_.find(path);
    if (it == texts_.end()) return std::nullopt;
    // A text of exactly maxBytes is accepted.
    if (it->second.size() > maxBytes) {
        Log::Error(TooLargeLine(path, maxBytes));
        return std::nullopt;
    }
    return it->second;
}

} // namespace engine

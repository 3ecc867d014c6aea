#include "engine/services/Json.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/NumberText.h"
#include "engine/core/Utf8.h"

namespace engine::json_detail {
namespace {

std::string Describe(const nlohmann::json& j) {
    // A number is shown as itself ("got 2.5"); anything else by its kind ("got string").
    return j.is_number() ? j.dump() : std::string(j.type_name());
}

bool Refuse(const Path* at, const std::string& reason, std::string& error) {
    error = Spell(at) + ": " + reason;
    return false;
}

} // namespace

// Recurses to the outermost frame first, so the path reads from the top down: key "sl", index 2
// and key "x" give "sl", then "sl[2]", then "sl[2].x". A null frame is the top-level value itself.
std::string Spell(const Path* at) {
    if (!at) return "document";
    std::string out = at->parent ? Spell(at->parent) : "";
    if (at->isIndex) return out + "[" + std::to_string(at->index) + "]";
    return out.empty() ? std::string(at->key) : out + "." + std::string(at->key);
}

bool ExpectKind(const nlohmann::json& j, bool fits, std::string_view expected, const Path* at,
                std::string& error) {
    if (fits) return true;
    return Refuse(at, "expected " + std::string(expected) + ", got " + Describe(j), error);
}

bool ReadBool(const nlohmann::json& j, bool& out, const Path* at, std::string& error) {
    // Strict like the engine readers level files come from: 0 and 1 are numbers, not booleans.
    if (!ExpectKind(j, j.is_boolean(), "a boolean", at, error)) return false;
    out = j.get<bool>();
    return true;
}

bool ReadInt(const nlohmann::json& j, int& out, const Path* at, std::string& error) {
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    if (!ExpectKind(j, j.is_number(), "an integer", at, error)) return false;
    // The unsigned test must come first, since nlohmann counts unsigned values as integers too.
    // Read as int64, 18446744073709551615 would wrap to -1 and pass the range check.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(kMax))
            return Refuse(at, j.dump() + " is out of range for an int", error);
        out = static_cast<int>(v);
    } else if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < kMin || v > kMax) return Refuse(at, j.dump() + " is out of range for an int", error);
        out = static_cast<int>(v);
    } else {
        // A float that is a whole number (3.0, 1e2) is taken; 2.5 or 1e10 is not silently cut.
        const double v = j.get<double>();
        if (std::trunc(v) != v) return Refuse(at, "expected an integer, got " + j.dump(), error);
        // Must precede the cast, because converting a double outside int's range is undefined. It
        // also stops infinity, which equals its own trunc.
        if (v < kMin || v > kMax) return Refuse(at, j.dump() + " is out of range for an int", error);
        out = static_cast<int>(v);
    }
    return true;
}

bool ReadDouble(const nlohmann::json& j, double& out, const Path* at, std::string& error) {
    if (!ExpectKind(j, j.is_number(), "a number", at, error)) return false;
    const double v = j.get<double>();
    // ReadFloat leans on this check: NaN would slip past its comparison with the float maximum.
    if (!std::isfinite(v)) return Refuse(at, j.dump() + " is out of range for a number", error);
    out = v;
    return true;
}

bool ReadFloat(const nlohmann::json& j, float& out, const Path* at, std::string& error) {
    double v = 0;
    if (!ReadDouble(j, v, at, error)) return false;
    // 1e39 fits a double but not a float, whose limit is about 3.4e38.
    if (std::abs(v) > std::numeric_limits<float>::max())
        return Refuse(at, j.dump() + " is out of range for a float", error);
    out = static_cast<float>(v);
    return true;
}

bool ReadString(const nlohmann::json& j, std::string& out, const Path* at, std::string& error) {
    if (!ExpectKind(j, j.is_string(), "a string", at, error)) return false;
    out = j.get<std::string>();
    return true;
}

std::string ParseMessage(std::string_view what) {
    // nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the rest says where,
    // quoting the bytes last read, which may be a bad byte or a cut-off character.
    const auto close = what.find("] ");
    if (what.starts_with("[json.exception.") && close != std::string_view::npos)
        what.remove_prefix(close + 2);
    // Those bytes are the whole token so far (or the whole number, for a number out of range), a
    // string of megabytes among them: only its end, where it went wrong, is kept.
    constexpr std::size_t kKept = 40;
    const auto open = what.find('\'');
    if (open != std::string_view::npos) {
        const std::size_t start = open + 1;
        auto end = what.find("'; expected ", start);
        if (end == std::string_view::npos) end = what.rfind('\'');
        if (end > start && end - start > kKept) {
            std::size_t cut = end - kKept;
            while (cut < end && (static_cast<unsigned char>(what[cut]) & 0xC0) == 0x80)
                ++cut;
            return ValidUtf8(std::string(what.substr(0, start)) + "\u2026" + std::string(what.substr(cut)));
        }
    }
    return ValidUtf8(what);
}

nlohmann::ordered_json FloatToJson(float value) {
    // JSON has no infinity or NaN, so they go out as null, which ReadFloat refuses as not a
    // number.
    if (!std::isfinite(value)) return nullptr;
    // The shortest text that reads back as this float, so 0.1f is written as 0.1, not 0.10000000149.
    return std::strtod(ShortestText(value).c_str(), nullptr);
}

} // namespace engine::json_detail

namespace engine {

std::optional<std::string> JsonDepthProblem(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i; // the escaped character, a quote among them
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // A depth equal to the limit passes: with maxDepth 2, "[[" is accepted and "[[[" is
            // refused at byte 2.
            if (++depth > maxDepth)
                return "nested deeper than " + std::to_string(maxDepth) + " levels at byte " +
                       std::to_string(i);
        } else if (c == ']' || c == '}') {
            // Stray closers must not take the depth below zero, or later brackets could nest past
            // the limit uncounted.
            if (depth > 0) --depth;
        }
    }
    return std::nullopt;
}

std::string JsonQuote(const nlohmann::json& value, std::size_t maxBytes) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() <= maxBytes) return text;
    std::size_t cut = maxBytes;
    // text[cut] is the first byte dropped. While it is a UTF-8 continuation byte (10xxxxxx), the
    // cut would split a character and moves back: if byte 4 is the second half of "é", the cut
    // goes to 3. The ellipsis comes on top of maxBytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
    return text + "\u2026";
}

std::string QuoteText(std::string_view text, std::size_t maxBytes) {
    // A longer text: one byte more than fits, so it is always cut and says so. The quotes aside.
    const bool whole = text.size() <= maxBytes;
    return JsonQuote(nlohmann::json(std::string(text.substr(0, maxBytes + 1))),
                     whole ? maxBytes + 2 : maxBytes + 1);
}

// On success `error` keeps what it held, so callers must test the returned optional and not the
// message.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error) {
    if (auto problem = JsonDepthProblem(text)) {
        error = std::move(*problem);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        error = json_detail::ParseMessage(e.what());
        return std::nullopt;
    }
}

} // namespace engine

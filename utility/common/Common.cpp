/*
 * Small helpers for URL escaping, MD5 text digests, counting files by extension and opening links.
 * They keep no state between calls, and the file and link helpers report failure through the log
 * instead of throwing or returning an error. Escaping and hashing share one uppercase hex table.
 */
#include "utility/common/Common.h"

#include <md5.h>

#include <cstdint>
#include <system_error>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "utility/common/Unicode.h"

namespace Orvik {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Bytes of 0x80 and above match nothing here, so a UTF-8 character is escaped byte by byte: "é"
// becomes %C3%A9.
bool KeptByFormEscape(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-_.!*()").find(static_cast<char>(c)) != std::string_view::npos;
}

void AppendEscaped(std::string& out, unsigned char c) {
    // The high four bits come first: '/' is 0x2F, so it gives "%2F".
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
}

// From the last dot of the name on: a name whose only dot leads it (".cfg") is all extension,
// and a name ending in a dot has none. std::filesystem's extension() disagrees on both.
std::string_view ExtensionOf(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == name.size()) return {};
    return name.substr(dot);
}

} // namespace

std::string Common::EscapeURL(std::string_view url) {
    // Form escaping writes a space as "+", which mail clients and some browsers show literally;
    // "%20" reads as a space everywhere, and a literal "+" is already %2B so nothing collides.
    std::string out;
    // Each input byte grows to three characters at most, so the string never reallocates.
    out.reserve(url.size() * 3);
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ')
            out += "%20";
        else if (KeptByFormEscape(c))
            out += ch;
        else
            AppendEscaped(out, c);
    }
    return out;
}

// Absent and empty input both give an empty string, not the digest of no bytes.
std::string Common::CreateMD5(std::optional<std::string_view> input) {
    if (!input || input->empty()) return {};
    std::string ascii;
    ascii.reserve(input->size());
    for (std::size_t pos = 0; pos < input->size();) {
        const char32_t cp = NextCodePoint(*input, pos);
        // Each code point outside ASCII becomes a single '?', however many bytes it took, so
        // "café" is hashed as "caf?" and gets the same digest as that text.
        ascii += cp < 0x80 ? static_cast<char>(cp) : '?';
    }

    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const std::uint8_t*>(ascii.data()), ascii.size());
    std::uint8_t digest[MD5_DIGEST_LENGTH];
    MD5Final(digest, &context);

    std::string hex;
    hex.reserve(2 * MD5_DIGEST_LENGTH);
    for (const std::uint8_t b : digest) {
        hex += kHex[b >> 4];
        hex += kHex[b & 0xF];
    }
    return hex;
}

int Common::GetFileCount(const std::filesystem::path& dir, std::string_view ext) {
    std::error_code error;
    std::filesystem::directory_iterator it(dir, error);
    if (error) {
        engine::Log::Write("Orv:: GetFileCount: cannot read directory " + dir.string() + " (" +
                           error.message() + ")");
        return 0;
    }
    int count = 0;
    for (const std::filesystem::directory_iterator end{}; it != end && !error; it.increment(error)) {
        std::error_code typeError;
        // A separate error code means an entry whose type can't be read is skipped without ending
        // the loop. Subdirectories are neither counted nor entered.
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        // This is a case-sensitive substring test, not equality: "jp" counts both ".jpg" and
        // ".jpeg", while "jpg" misses ".JPG".
        if (ExtensionOf(name).find(ext) != std::string_view::npos) ++count;
    }
    if (error)
        engine::Log::Write("Orv:: GetFileCount: listing of " + dir.string() + " stopped early (" +
                           error.message() + ")");
    // After a listing error this is the count reached so far.
    return count;
}

void Common::OpenUrl(std::string_view url) {
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) {
        engine::Log::Warning("Orv:: no platform to open " + std::string(url));
        return;
    }
    if (!rt->GetServices().Platform().OpenURL(url)) engine::Log::Warning("Orv:: could not open " + std::string(url));
}

} // namespace Orvik

// Small helpers of the utility library: URL escaping for links and mail, an MD5 hex digest, a
// file count and the URL opener.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Orvik {

class Common {
public:
    Common() = delete;

    // Form-style escaping of UTF-8 text with a space written as "%20": ASCII letters, digits
    // and "-_.!*()" stay; every other byte, "+" included, becomes %XX in upper-case hex.
    static std::string EscapeURL(std::string_view url);
    // 32 upper-case hex digits of the MD5 of the text's ASCII bytes, each non-ASCII character
    // (or malformed UTF-8 byte) read as "?". Absent or empty text gives "".
    static std::string CreateMD5(std::optional<std::string_view> input);
    // Files directly in `dir` (not in subdirectories) whose extension, from the last dot of the
    // name, contains `ext` (case-sensitive). A missing directory is logged and counts 0.
    static int GetFileCount(const std::filesystem::path& dir, std::string_view ext);
    // Hands the URL to the platform's opener (browser, mail client or store, by scheme); a failure
    // is one log line.
    static void OpenUrl(std::string_view url);
};

} // namespace Orvik

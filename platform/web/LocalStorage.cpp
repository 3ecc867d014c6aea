#include "platform/web/LocalStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/web/WebClock.h"

namespace platform {
namespace {

// The JavaScript in EM_JS is not C++.
// clang-format off

// What a storage call gave, as one string for C++ to free: "R" and the text read, "M" for a key
// never written, "F" and the browser's reason, "W" for a write done. A page's storage may hold a
// lone UTF-16 surrogate, which stringToUTF8 would merge with the character after it, or a NUL,
// which would end the C string there: either reaches C++ as U+FFFD instead (neither may stand
// unescaped in JSON, so no document that parsed is changed). A text of more than maxBytes (in UTF-8) is not read: the same limit as
// the desktop's files, so a huge entry is never copied into the game. With `fromPtr`, the write
// keeps a text aside: when the entry under that key still holds the text (as C++ got it) the
// entry's own text is copied, so a lone surrogate or a NUL is kept as it was, not as U+FFFD.
EM_JS(char*, brisvan2_storage_call, (const char* keyPtr, const char* textPtr, const char* fromPtr, double maxBytes), {
    const wellFormed = (s) => {
        const nul = String.fromCharCode(0);
        if (s.includes(nul)) s = s.split(nul).join(String.fromCharCode(0xFFFD));
        if (s.toWellFormed) return s.toWellFormed();
        let fixed = "";
        for (let i = 0; i < s.length; ++i) {
            const c = s.charCodeAt(i);
            const pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < s.length && (s.charCodeAt(i + 1) & 0xFC00) == 0xDC00;
            if (pair) {
                fixed += s.substr(i, 2);
                ++i;
            } else {
                fixed += c >= 0xD800 && c <= 0xDFFF ? String.fromCharCode(0xFFFD) : s[i];
            }
        }
        return fixed;
    };
    let out;
    try {
        const key = UTF8ToString(keyPtr);
        if (textPtr) {
            let text = UTF8ToString(textPtr);
            if (fromPtr) {
                const from = window.localStorage.getItem(UTF8ToString(fromPtr));
                if (from !== null && wellFormed(from) === text) text = from;
            }
            window.localStorage.setItem(key, text);
            out = "W";
        } else {
            const text = window.localStorage.getItem(key);
            if (text === null)
                out = "M";
            else if (text.length > maxBytes || lengthBytesUTF8(text) > maxBytes)
                out = "Fit is larger than " + maxBytes + " bytes";
            else
                out = "R" + text;
        }
    } catch (e) {
        out = "F" + ((e && e.name) || "Error") + ": " + ((e && e.message) || e);
    }
    out = wellFormed(out);
    const size = lengthBytesUTF8(out) + 1;
    const copy = _malloc(size);
    stringToUTF8(out, copy, size);
    return copy;
});
// clang-format on

std::string Call(const std::string& key, const char* text, const char* from = nullptr) {
    std::unique_ptr<char, decltype(&std::free)> out(
        brisvan2_storage_call(key.c_str(), text, from, static_cast<double>(kSavedFileLimit)), &std::free);
    return out ? std::string(out.get()) : std::string("Fno answer from the page");
}

} // namespace

TextStorage LocalStorageText(const std::string& key) {
    TextStorage storage;
    storage.name = "localStorage " + key;
    storage.read = [key] {
        const std::string answer = Call(key, nullptr);
        FileText out;
        if (answer.starts_with("R")) {
            out.status = FileText::Status::Read;
            out.text = answer.substr(1);
        } else if (answer.starts_with("F")) {
            out.status = FileText::Status::Failed;
            out.error = answer.substr(1);
        }
        return out;
    };
    storage.write = [key](std::string_view text, std::string& error) {
        const std::string answer = Call(key, std::string(text).c_str());
        if (answer == "W") return true;
        error = answer.starts_with("F") ? answer.substr(1) : answer;
        return false;
    };
    storage.keepAside = [key](std::string_view text, std::string& error) -> std::optional<std::string> {
        const std::string base = key + ".corrupt-" + UtcStamp();
        std::string aside = base;
        for (int n = 1; Call(aside, nullptr) != "M"; ++n) {
            if (n > 100) {
                error = "no free key beside " + base;
                return std::nullopt;
            }
            aside = base + "-" + std::to_string(n);
        }
        const std::string answer = Call(aside, std::string(text).c_str(), key.c_str());
        if (answer == "W") return aside;
        error = answer.starts_with("F") ? answer.substr(1) : answer;
        return std::nullopt;
    };
    return storage;
}

} // namespace platform

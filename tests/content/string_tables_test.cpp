// The English and Korean string tables: every key the code asks for and every key in either table
// is in both, with a real text (Korean in Korean), the same placeholders; and the lookup by device
// language with English as the fallback. A key missing from a table would show as its raw name.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/ui/MessageBoxTemplates.h"
#include "game/ui/MessageController.h"
#include "game/ui/OptionController.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

const std::filesystem::path kRoot = BRISVAN_SOURCE_DIR;

nlohmann::json Table(const std::string& language) {
    std::ifstream in(kRoot / "Localization" / (language + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

std::set<std::string> Placeholders(const std::string& text) {
    // Marks such as "[0]": a bracket, digits, a bracket.
    std::set<std::string> found;
    for (std::size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
        std::size_t end = open + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end > open + 1 && end < text.size() && text[end] == ']') found.insert(text.substr(open, end - open + 1));
    }
    return found;
}

// Every literal in the keys' style ("Comment_Share", "Tutorial_Tap") in the code that shows texts:
// the keys it looks up, by name or through a constant.
// A word in capitals and small letters, then one or more parts each of an underscore and a capital.
bool KeyStyle(const std::string& text) {
    auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    if (text.empty() || !upper(text[i++])) return false;
    if (i >= text.size() || !lower(text[i])) return false;
    while (i < text.size() && lower(text[i])) ++i;
    int parts = 0;
    while (i < text.size()) {
        if (text[i++] != '_' || i >= text.size() || !upper(text[i++])) return false;
        while (i < text.size() && (upper(text[i]) || lower(text[i]) || digit(text[i]))) ++i;
        ++parts;
    }
    return parts > 0;
}

std::map<std::string, std::string> KeysInTheCode() {
    std::map<std::string, std::string> found; // key -> the first file asking for it
    for (const char* layer : {"game", "content", "app"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kRoot / layer)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string code = text.str();
            // Each quoted run on one line; a key has no quote, backslash or space in it.
            for (std::size_t open = code.find('"'); open != std::string::npos;) {
                const std::size_t close = code.find_first_of("\"\n", open + 1);
                if (close == std::string::npos) break;
                if (code[close] == '"') {
                    const std::string literal = code.substr(open + 1, close - open - 1);
                    if (KeyStyle(literal))
                        found.emplace(literal, entry.path().lexically_relative(kRoot).generic_string());
                    open = code.find('"', close + 1);
                } else {
                    open = code.find('"', close);
                }
            }
        }
    return found;
}

bool HasHangul(const std::string& utf8) {
    // Hangul syllables (U+AC00..U+D7A3) open their three UTF-8 bytes with EA .. ED.
    for (std::size_t i = 0; i + 2 < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b >= 0xEA && b <= 0xED) return true;
    }
    return false;
}

TEST(StringTables, EveryKeyOfEitherTableHasARealTextInBoth) {
    const nlohmann::json en = Table("en"), ko = Table("ko");
    ASSERT_TRUE(en.is_object());
    ASSERT_TRUE(ko.is_object());
    std::set<std::string> keys;
    for (const auto& [key, _] : en.items())
        keys.insert(key);
    for (const auto& [key, _] : ko.items())
        keys.insert(key);
    // The keys the code asks for, by literal and by the key constants.
    const std::map<std::string, std::string> asked = KeysInTheCode();
    ASSERT_GT(asked.size(), 20u) << "the scan found the code's keys";
    for (const auto& [key, file] : asked) {
        EXPECT_TRUE(en.contains(key) && ko.contains(key)) << file << " asks for " << key << ", missing in a table";
        keys.insert(key);
    }
    for (const char* key :
         {Brisvan::kOkKey, Brisvan::kCancelKey, Brisvan::MessageController::kNoResponseKey,
          Brisvan::OptionController::kShareCopiedKey, Brisvan::OptionController::kShareFailedKey})
        keys.insert(key);

    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(en.contains(key) && en[key].is_string()) << "missing in English";
        ASSERT_TRUE(ko.contains(key) && ko[key].is_string()) << "missing in Korean";
        const std::string english = en[key], korean = ko[key];
        EXPECT_FALSE(english.empty());
        EXPECT_NE(english, key);
        EXPECT_TRUE(HasHangul(korean)) << korean;
        EXPECT_NE(korean, english) << "not an English text copied over";
        EXPECT_EQ(Placeholders(english), Placeholders(korean)) << "the game fills the same marks in both";
    }
    EXPECT_EQ(Placeholders(en["Comment_Share"]), (std::set<std::string>{"[0]"}))
        << "the share text names the game";
}

TEST(StringTables, TheDeviceLanguageIsLookedUpFirstAndEnglishStandsIn) {
    auto backendIn = [](const std::string& language) {
        platform::HeadlessBackend::Options o;
        o.resourceRoot = kRoot;
        o.platform.language = language;
        return std::make_unique<platform::HeadlessBackend>(o);
    };
    EXPECT_EQ(backendIn("ko")->Texts().Get("Button_Start"), "시작");
    EXPECT_EQ(backendIn("en")->Texts().Get("Button_Start"), "Start");
    EXPECT_EQ(backendIn("fr")->Texts().Get("Comment_ConnectAlert"), "Too many connections");
}

} // namespace

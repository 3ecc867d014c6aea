// URL escaping, the MD5 digest against the RFC 1321 suite, and counting files in a folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "engine/services/Log.h"
#include "utility/common/Common.h"

namespace {

using Orvik::Common;
namespace fs = std::filesystem;

// The expected digests are upper-case hex and the comparison is case-sensitive. The last two
// inputs, 62 and 80 characters long, need a second 64-byte block, because MD5 adds at least nine
// bytes of padding and length: 62 + 9 is already past 64.
TEST(Common, CreateMD5MatchesTheRfc1321Suite) {
    struct Case {
        const char* input;
        const char* digest;
    };
    const Case cases[] = {
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Common::CreateMD5(c.input), c.digest) << c.input;
}

// An empty or absent input gives an empty string, not the MD5 of zero bytes, so a caller can't
// count on 32 characters coming back.
TEST(Common, CreateMD5OfNothingIsEmpty) {
    EXPECT_EQ(Common::CreateMD5(""), "");
    EXPECT_EQ(Common::CreateMD5(std::nullopt), "");
}

// One mark replaces a whole character, not each of its bytes, so "a한b" is hashed as three bytes.
// It follows that texts differing just in which non-ASCII characters they hold share a digest.
TEST(Common, CreateMD5ReadsEachNonAsciiCharacterAsAQuestionMark) {
    // 한 is three bytes of UTF-8 and 😀 four; each is one character.
    EXPECT_EQ(Common::CreateMD5("a한b"), Common::CreateMD5("a?b"));
    EXPECT_EQ(Common::CreateMD5("😀"), Common::CreateMD5("?"));
    // 0xFF never occurs in valid UTF-8. The stray byte becomes one mark and the letter after it is
    // kept.
    EXPECT_EQ(Common::CreateMD5("\xFF"
                                "x"),
              Common::CreateMD5("?x"));
    // The number of marks changes the digest, so the equalities above do prove one mark per
    // character.
    EXPECT_NE(Common::CreateMD5("?"), Common::CreateMD5("??"));
}

// A space and a literal plus must stay distinct: " + " becomes "%20%2B%20". Non-ASCII text is
// escaped byte by byte in UTF-8, three escapes for each Korean syllable here.
TEST(Common, EscapeURLWritesSpacesAsPercent20AndNeverLeavesAPlus) {
    struct Case {
        const char* input;
        const char* escaped;
    };
    const Case cases[] = {
        {"", ""},
        {"a b", "a%20b"},
        {"a+b", "a%2Bb"},
        {" + ", "%20%2B%20"},
        {"한 글", "%ED%95%9C%20%EA%B8%80"},
        {"Az09-_.!*()", "Az09-_.!*()"},
        {"a&b=c/d?e#f", "a%26b%3Dc%2Fd%3Fe%23f"},
        {"100%", "100%25"},
        {"line\nbreak", "line%0Abreak"},
    };
    for (const Case& c : cases) {
        const std::string escaped = Common::EscapeURL(c.input);
        EXPECT_EQ(escaped, c.escaped) << c.input;
        EXPECT_EQ(escaped.find('+'), std::string::npos) << c.input;
    }
}

class GetFileCountTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps runs that share the temporary folder apart.
        dir = fs::temp_directory_path() / ("brisvan_files_" + std::to_string(std::random_device{}()));
        // Creates the parent as well. The folder's own name ends in ".txt" to catch a count that
        // forgets to skip directories, and the file put inside it catches one that descends.
        fs::create_directories(dir / "sub.txt");
        // The name ".txt" is expected to count as having that extension, whereas std::filesystem's
        // extension() returns nothing for it, so the two are not interchangeable.
        for (const char* name : {"a.txt", "b.TXT", "c.text", "d.json", "noext", ".txt", "e.", "f.tar.gz"})
            std::ofstream(dir / name) << "x";
        std::ofstream(dir / "sub.txt" / "g.txt") << "x";
    }
    // GoogleTest runs this even after a failed assertion, so the folder does not outlive the test.
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(GetFileCountTest, CountsFilesWhoseExtensionContainsTheText) {
    struct Case {
        const char* ext;
        int count;
    };
    const Case cases[] = {
        {".txt", 2}, // a.txt and .txt; the folder sub.txt and the file inside it do not count
        {"TXT", 1},  // b.TXT only: case-sensitive
        {"t", 3},    // a.txt, c.text and .txt: a substring anywhere in the extension
        {"json", 1}, // d.json
        {".tar", 0}, // f.tar.gz: the extension starts at the last dot
        {"gz", 1},   // f.tar.gz
        {".", 6},    // neither "e." (nothing after its dot) nor "noext"
        {"", 8},     // every file
    };
    for (const Case& c : cases)
        EXPECT_EQ(Common::GetFileCount(dir, c.ext), c.count) << "'" << c.ext << "'";
}

// A regular file given as the folder is handled like a missing path: zero and one log line, with
// no exception.
TEST_F(GetFileCountTest, AMissingOrNonDirectoryPathIsLoggedAndCountsZero) {
    engine::Log::SetQuiet(true);
    for (const fs::path& path : {dir / "nowhere", dir / "a.txt"}) {
        engine::LogCapture log;
        EXPECT_EQ(Common::GetFileCount(path, ".txt"), 0);
        ASSERT_EQ(log.Lines().size(), 1u) << path;
        // rfind with position 0 can match just at the start, so this is a prefix test.
        EXPECT_EQ(log.Lines()[0].rfind("Orv:: ", 0), 0u) << log.Lines()[0];
    }
}

} // namespace

#include "tests/support/HeadlessFixture.h"

namespace {

class OpenUrlTest : public testing_support::HeadlessFixture {};

TEST_F(OpenUrlTest, HandsTheLinkToThePlatformAndLogsAFailure) {
    Orvik::Common::OpenUrl("https://example.org/more");
    ASSERT_EQ(backend.Platform().OpenedURLs().size(), 1u);
    EXPECT_EQ(backend.Platform().OpenedURLs()[0], "https://example.org/more");
    // The first link went through; from here the platform reports failure, and the log line must
    // carry the complete link, scheme included.
    backend.Platform().GetSettings().openSucceeds = false;
    Orvik::Common::OpenUrl("mailto:a@example.org");
    EXPECT_TRUE(log.Contains("Orv:: could not open mailto:a@example.org"));
}

} // namespace

/*
 * Checks that damaged text is repaired into valid UTF-8 and that the log stores and forwards only
 * repaired lines, keeping a bounded number of them. The log tests act on state shared through
 * engine::Log, so a capture must exist before the lines it should hold are written.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Utf8.h"
#include "engine/services/Log.h"

namespace {

// A macro, not a constant, so that it joins neighbouring string literals at compile time.
#define FFFD "\xef\xbf\xbd"

// One replacement stands for a cut-off but well-begun sequence (E2 82 gives one), while bytes that
// can't begin or continue a character count singly: C0 AF gives two, ED A0 80 three.
TEST(ValidUtf8, ReplacesEachBadPartAndKeepsTheRest) {
    const struct {
        // std::string keeps its length, so the case with an embedded NUL is compared over all
        // three bytes.
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"plain ASCII", "plain ASCII"},
        {"\xed\x83\x80\xec\x9d\xbc \xe2\x82\xac \xf0\x9f\x99\x82", "\xed\x83\x80\xec\x9d\xbc \xe2\x82\xac \xf0\x9f\x99\x82"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"a\xff" "b", "a" FFFD "b"},
        {"\xfe\xff", FFFD FFFD},
        {"cut \xe2\x82", "cut " FFFD},          // a character cut off at the end
        {"\xe2\x82 next", FFFD " next"},        // and in the middle: the next one survives
        {"\x80 lone continuation", FFFD " lone continuation"},
        {"\xc0\xaf overlong", FFFD FFFD " overlong"},
        {"\xed\xa0\x80 surrogate", FFFD FFFD FFFD " surrogate"},
        {"\xf4\x90\x80\x80 past U+10FFFF", FFFD FFFD FFFD FFFD " past U+10FFFF"},
    };
    for (const auto& c : cases) {
        const std::string out = engine::ValidUtf8(c.in);
        EXPECT_EQ(out, c.out) << c.in;
        EXPECT_TRUE(engine::IsValidUtf8(out)) << c.in;
        EXPECT_EQ(engine::IsValidUtf8(c.in), c.in == c.out) << c.in;
        // With its default error handler, dump() throws on invalid UTF-8.
        EXPECT_NO_THROW((void)nlohmann::json(out).dump()) << c.in;
    }
}

TEST(Log, LinesAreValidUtf8WhateverTheyQuote) {
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    std::string seen;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { seen = line; });
    engine::Log::Error("Preferences: /home/\xff/prefs.json cannot be parsed (last read: '\xe2\x82')");
    // Detached before the assertions, since the sink refers to the local `seen` and ASSERT_EQ can
    // return early.
    engine::Log::SetSink({});
    const std::string expected = "Preferences: /home/" FFFD "/prefs.json cannot be parsed (last read: '" FFFD "')";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], expected);
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(log.Contains("/home/" FFFD "/"));
}

TEST(LogCapture, KeepsTheLastLinesOnly) {
    engine::Log::SetQuiet(true);
    engine::LogCapture session;  // the default, as the driver and the page keep it
    engine::LogCapture small(3);
    const std::size_t written = engine::LogCapture::kKeptLines * 4;
    for (std::size_t i = 0; i < written; ++i)
        engine::Log::Write("line " + std::to_string(i));

    const auto lines = session.Lines();
    ASSERT_EQ(lines.size(), engine::LogCapture::kKeptLines);
    // With N lines kept of 4N written, the numbers 3N to 4N - 1 remain.
    EXPECT_EQ(lines.front(), "line " + std::to_string(written - engine::LogCapture::kKeptLines));
    EXPECT_EQ(lines.back(), "line " + std::to_string(written - 1));
    EXPECT_EQ(small.Lines(), (std::vector<std::string>{"line " + std::to_string(written - 3),
                                                       "line " + std::to_string(written - 2),
                                                       "line " + std::to_string(written - 1)}));
    // Numbers have no leading zeros, so only the very first line could match.
    EXPECT_FALSE(session.Contains("line 0"));
    session.Clear();
    engine::Log::Write("after");
    EXPECT_EQ(session.Lines(), std::vector<std::string>{"after"});
}

} // namespace

/*
 * Checks how records are read from JSON text and written back, with a struct naming its keys and
 * members in a Fields template that serves both directions. Reading measures the nesting on the
 * raw text, then parses it, then fills the members by key; a failure at one of these steps comes
 * back as a message, with a default record as the value. Messages quote input that may be huge or
 * badly encoded, so the tests also check that quotes are cut short at whole characters and can be
 * written out as JSON. The tests share the two record types below and no state.
 */
#include <climits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/Json.h"

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The coordinates start at -1, so one left out of the text can be told from one given as 0.
struct Slot {
    int x = -1;
    int y = -1;
    bool s = false;
    // The visitor gets each key with a reference to its member, so it can fill the member or write
    // it out. The order of the calls is the order of the keys in written text.
    template <class V> void Fields(V& v) {
        v("x", x);
        v("y", y);
        v("s", s);
    }
};

// Has a member of each shape the tests read: numbers, text, a nested record, a list of records and
// a list of lists. The defaults are mostly not zero, so that a lost default shows.
struct Board {
    int h = 0;
    int sh = 1;
    bool t = false;
    float f = 0.25f;
    double d = 0.5;
    std::string name = "none";
    Slot origin;
    std::vector<Slot> sl;
    std::vector<std::vector<int>> grid;
    template <class V> void Fields(V& v) {
        v("h", h);
        // The key and the member's name need not match. The same key is a boolean in Slot, so each
        // record's keys are looked up on their own level.
        v("s", sh);
        v("t", t);
        v("f", f);
        v("d", d);
        v("name", name);
        v("origin", origin);
        v("sl", sl);
        v("grid", grid);
    }
};

TEST(JsonRecord, AbsentKeysKeepDefaultsAndPresentOnesFill) {
    const auto empty = engine::ReadRecord<Board>("{}");
    ASSERT_TRUE(empty.ok()) << empty.error();
    EXPECT_EQ(empty.value().sh, 1);
    EXPECT_EQ(empty.value().name, "none");
    EXPECT_TRUE(empty.value().sl.empty());

    // Also covers a partly filled nested record, where y keeps its -1, and a whole number, -2,
    // read into a double.
    const auto full = engine::ReadRecord<Board>(R"({"h": 4, "t": true, "f": 1.5, "d": -2, "name": "b1",
        "origin": {"x": 3}, "sl": [{"x": 0, "y": 1, "s": true}, {}], "grid": [[1, 2], []]})");
    ASSERT_TRUE(full.ok()) << full.error();
    const Board& b = full.value();
    EXPECT_EQ(b.h, 4);
    EXPECT_EQ(b.sh, 1);
    EXPECT_TRUE(b.t);
    EXPECT_EQ(b.f, 1.5f);
    EXPECT_EQ(b.d, -2.0);
    EXPECT_EQ(b.name, "b1");
    EXPECT_EQ(b.origin.x, 3);
    EXPECT_EQ(b.origin.y, -1);
    ASSERT_EQ(b.sl.size(), 2u);
    EXPECT_EQ(b.sl[0].y, 1);
    EXPECT_TRUE(b.sl[0].s);
    EXPECT_EQ(b.sl[1].x, -1); // an empty element is all defaults
    EXPECT_EQ(b.grid, (std::vector<std::vector<int>>{{1, 2}, {}}));
}

TEST(JsonRecord, KeysDifferingInCaseAndUnknownKeysAreIgnored) {
    // Each near miss would show if it matched: 9 and 5 would replace defaults, "Sl" would add an
    // element, and the 7 under "NAME" would be a type error.
    const auto r = engine::ReadRecord<Board>(R"({"H": 9, "S": 5, "Sl": [{}], "NAME": 7, "extra": [1]})");
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.value().h, 0);
    EXPECT_EQ(r.value().sh, 1);
    EXPECT_TRUE(r.value().sl.empty());
    EXPECT_EQ(r.value().name, "none");
}

TEST(JsonRecord, WholeNumbersInIntRangeAreInts) {
    const auto r =
        engine::ReadRecord<Board>(R"({"h": 3.0, "s": -2147483648, "origin": {"x": 2147483647, "y": 1e2}})");
    // What counts is the value, not how it is spelled: 3.0 and 1e2 are whole, so they pass as 3
    // and 100. Both ends of the int range are accepted.
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.value().h, 3);
    EXPECT_EQ(r.value().sh, INT_MIN);
    EXPECT_EQ(r.value().origin.x, INT_MAX);
    EXPECT_EQ(r.value().origin.y, 100);
}

TEST(JsonRecord, ValuesOfTheWrongShapeAreErrorsNamingThePath) {
    struct Case {
        const char* text;
        const char* error;
    };
    // A path joins keys with dots and puts list positions, counted from 0, in brackets; the top
    // level is called "document". The range cases sit just past the int limits, and 1e39 fits a
    // double but not a float, whose largest value is about 3.4e38.
    const Case cases[] = {
        {R"({"h": "3"})", "h: expected an integer, got string"},
        {R"({"h": 2.5})", "h: expected an integer, got 2.5"},
        {R"({"h": 1e10})", "h: 10000000000.0 is out of range for an int"},
        {R"({"h": 2147483648})", "h: 2147483648 is out of range for an int"},
        {R"({"h": -2147483649})", "h: -2147483649 is out of range for an int"},
        {R"({"h": null})", "h: expected an integer, got null"},
        {R"({"t": 1})", "t: expected a boolean, got 1"},
        {R"({"t": "true"})", "t: expected a boolean, got string"},
        {R"({"f": true})", "f: expected a number, got boolean"},
        {R"({"f": 1e39})", "f: 1e+39 is out of range for a float"},
        {R"({"name": 5})", "name: expected a string, got 5"},
        {R"({"origin": []})", "origin: expected an object, got array"},
        {R"({"sl": {}})", "sl: expected an array, got object"},
        {R"({"sl": [{}, {}, {"x": "a"}]})", "sl[2].x: expected an integer, got string"},
        {R"({"sl": [{}, 5]})", "sl[1]: expected an object, got 5"},
        {R"({"grid": [[1], [2, "x"]]})", "grid[1][1]: expected an integer, got string"},
        {R"([1, 2])", "document: expected an object, got array"},
    };
    for (const auto& c : cases) {
        const auto r = engine::ReadRecord<Board>(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error(), c.error) << c.text;
        EXPECT_EQ(r.value().h, 0) << "an error hands back the defaults: " << c.text;
    }
}

TEST(JsonRecord, BrokenTextIsAnErrorNotAnException) {
    // The last four quote a bad byte or a cut-off character; the message is valid UTF-8 anyway,
    // so a log line or a JSON dump can carry it.
    for (const char* text : {"", "{", R"({"h": 1)", "{h: 1}", "nul", "{\"name\": \"\xff\"}", "\xff",
                             "{\xe2\x82\xac}", "{\"name\": \"\xed\xa0\x80\"}"}) {
        const auto r = engine::ReadRecord<Board>(text);
        EXPECT_FALSE(r.ok()) << text;
        EXPECT_THAT(r.error(), StartsWith("document: ")) << text;
        EXPECT_THAT(r.error(), HasSubstr("parse error")) << text;
        // By default dump throws on a string that is not valid UTF-8, so this call is the encoding
        // check.
        EXPECT_NO_THROW((void)nlohmann::json(r.error()).dump()) << text;
    }
}

TEST(JsonRecord, BrokenTextQuotesOnlyTheEndOfALongToken) {
    // The parser quotes the whole token it was reading: a megabyte of string, of an unclosed
    // string, 100,000 digits. Only its last bytes are kept, where it went wrong, and whole characters.
    const std::string much(1 << 20, 'w');
    std::string accents; // two bytes each: a cut between them moves on to the next
    for (int i = 0; i < 1000; ++i)
        accents += "\xc3\xa9";
    // The raw control byte \x01 is not allowed inside a JSON string, so the parser stops right
    // there, and the message spells it out as <U+0001>.
    const struct {
        std::string text;
        const char* end; // what the quote ends with
    } cases[] = {
        {R"({"name": ")" + much + "\x01\"}", "w<U+0001>'"},
        {R"({"h": )" + std::string(100000, '1') + "}", "1'"}, // a number out of range
        {R"({"name": ")" + much, "w'"},
        {R"({"name": ")" + accents + "\x01\"}", "\xc3\xa9<U+0001>'"},
    };
    for (const auto& c : cases) {
        const auto r = engine::ReadRecord<Board>(c.text);
        ASSERT_FALSE(r.ok());
        EXPECT_LT(r.error().size(), 250u) << r.error().substr(0, 300);
        // The ellipsis comes straight after the opening quote mark, which shows that the start of
        // the token was dropped and its end kept.
        EXPECT_THAT(r.error(), HasSubstr("'\u2026"));
        EXPECT_THAT(r.error(), EndsWith(c.end));
        EXPECT_NO_THROW((void)nlohmann::json(r.error()).dump());
    }
}

// The parser itself copes with any depth, but copying or writing out a value recurses once a
// level: 100,000 levels overflow a thread's stack. Documents deeper than the limit are refused
// before they are parsed, with the byte where the limit is passed.
TEST(JsonDepth, DocumentsNestedPastTheLimitAreRefusedBeforeTheyAreParsed) {
    const int most = engine::kMaxJsonDepth;
    const std::string limit = std::string(most, '[') + std::string(most, ']');
    EXPECT_EQ(engine::JsonDepthProblem(limit), std::nullopt);
    // One more pair makes 65 levels. Bytes count from 0, so the 65th opening bracket is at byte
    // 64.
    EXPECT_EQ(engine::JsonDepthProblem("[" + limit + "]"), "nested deeper than 64 levels at byte 64");
    EXPECT_EQ(engine::JsonDepthProblem(R"({"a": [{"b": []}]})", 4), std::nullopt);
    // Objects and arrays count alike: the brackets at bytes 0, 6, 7 and 13 make four levels, and
    // the one at 14 is the fifth.
    EXPECT_EQ(engine::JsonDepthProblem(R"({"a": [{"b": [[]]}]})", 4),
              "nested deeper than 4 levels at byte 14");
    // Brackets in strings are text, an escaped quote among them; a closing bracket too many is
    // the parser's to name.
    EXPECT_EQ(engine::JsonDepthProblem(R"(["[[[[", "\"[[[[", "\\", "{{{{"])", 1), std::nullopt);
    // The four surplus closing brackets are no depth problem, and the two opening ones after them
    // stay within the limit of 2.
    EXPECT_EQ(engine::JsonDepthProblem(R"(]]]][[)", 2), std::nullopt);

    const std::string open(100000, '['), close(100000, ']');
    // The byte differs between the texts, so the check stops before it: 64 for the first two, but
    // 70 for the last, where the object takes one level and the list starts at byte 7.
    for (const std::string& deep : {open, open + close, R"({"sl": )" + open + close + "}"}) {
        const auto r = engine::ReadRecord<Board>(deep);
        ASSERT_FALSE(r.ok());
        EXPECT_THAT(r.error(), StartsWith("document: nested deeper than 64 levels at byte "));
        std::string error;
        // ParseJson returns nothing on failure and puts the reason in `error`, without the
        // "document: " that ReadRecord adds.
        EXPECT_EQ(engine::ParseJson(deep, error), std::nullopt);
        EXPECT_THAT(error, StartsWith("nested deeper than 64 levels"));
    }
    std::string error;
    const auto parsed = engine::ParseJson(limit, error);
    ASSERT_TRUE(parsed.has_value()) << error;
    EXPECT_EQ(parsed->dump(), limit) << "as deep as allowed, and written out again";
    EXPECT_EQ(engine::ParseJson("{\"a\": 1", error), std::nullopt);
    EXPECT_THAT(error, StartsWith("parse error at line 1, column "));
}

TEST(JsonQuote, ALongValueIsCutAtACharacterAndEndsWithAnEllipsis) {
    EXPECT_EQ(engine::JsonQuote(nlohmann::json::parse(R"([1, "a"])")), R"([1,"a"])");
    // The limit here is 120 bytes of written JSON, opening quote included, so 119 letters fit. The
    // ellipsis comes on top, and the closing quote is lost with the rest.
    const std::string cut = engine::JsonQuote(nlohmann::json(std::string(200, 'x')));
    EXPECT_EQ(cut, "\"" + std::string(119, 'x') + "\u2026");
    // "é" is two bytes: a cut through it goes back to where it starts.
    std::string accents;
    for (int i = 0; i < 100; ++i)
        accents += "\xc3\xa9";
    // Ten bytes hold the quote and four and a half characters; the half is dropped, leaving nine
    // bytes before the ellipsis.
    const std::string quoted = engine::JsonQuote(nlohmann::json(accents), 10);
    EXPECT_EQ(quoted, "\"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\u2026");
    EXPECT_NO_THROW((void)nlohmann::json(quoted).dump());
    // A byte that is not UTF-8 becomes the replacement character U+FFFD instead of making the
    // quote fail.
    EXPECT_EQ(engine::JsonQuote(nlohmann::json("bad \xff byte")), "\"bad \xef\xbf\xbd byte\"");
}

TEST(QuoteText, ATextFromOutsideIsQuotedFromItsStartAndCut) {
    EXPECT_EQ(engine::QuoteText("wavy"), "\"wavy\"");
    // Here the limit counts the text alone: 40 letters fit whole and keep their closing quote,
    // while a longer text ends in the ellipsis without one.
    EXPECT_EQ(engine::QuoteText(std::string(40, 'x')), "\"" + std::string(40, 'x') + "\"");
    EXPECT_EQ(engine::QuoteText(std::string(50 << 20, 'x')), "\"" + std::string(40, 'x') + "\u2026");
    // The length is passed because a plain literal would end at the zero byte: 10 characters, the
    // zero and 4 more make 15.
    EXPECT_EQ(engine::QuoteText(std::string("2027-01-04\0junk", 15)), R"("2027-01-04\u0000junk")");
    EXPECT_EQ(engine::QuoteText("a\nb\xff"), "\"a\\nb\xef\xbf\xbd\"");
}

TEST(JsonRecord, WrittenRecordsReadBackInDeclaredOrder) {
    Board b;
    b.h = 5;
    // 0.1 has no exact float. Widened to a double it would print as 0.10000000149011612, so the
    // 0.1 expected below shows that floats are written in their short form.
    b.f = 0.1f;
    b.name = "Classic/3";
    b.sl = {{1, 2, true}, {}};
    b.grid = {{7}};
    // Members still at their defaults are written too, so the text holds every key of the record.
    const std::string text = engine::WriteRecord(b);
    EXPECT_EQ(
        text,
        R"({"h":5,"s":1,"t":false,"f":0.1,"d":0.5,"name":"Classic/3","origin":{"x":-1,"y":-1,"s":false},)"
        R"("sl":[{"x":1,"y":2,"s":true},{"x":-1,"y":-1,"s":false}],"grid":[[7]]})");

    const auto back = engine::ReadRecord<Board>(engine::WriteRecord(b, 2));
    ASSERT_TRUE(back.ok()) << back.error();
    // Exact equality is right here: the text's 0.1, rounded to a float, is the very value that was
    // written.
    EXPECT_EQ(back.value().f, 0.1f);
    EXPECT_EQ(back.value().name, b.name);
    ASSERT_EQ(back.value().sl.size(), 2u);
    EXPECT_EQ(back.value().sl[0].y, 2);
    EXPECT_TRUE(back.value().sl[0].s);
}

} // namespace

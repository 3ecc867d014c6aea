// The level documents: defaults of absent keys, keys matched exactly, the catalogue's order, and
// bad documents reported with a reason instead of crashing.
#include "game/levels/LevelDocuments.h"

#include <gtest/gtest.h>

namespace {

using Brisvan::BData;
using Brisvan::JSONHelper;
using Brisvan::LData;

// The stored l values fall from 7 to 1, so a reader that sorted by them would put sub/c first and
// a last. The checks at index 0 and 2 hold only if array order is kept.
TEST(LevelDocuments, CatalogueOrderIsPlayOrderWhateverTheStoredNumbers) {
    auto items = JSONHelper::FromJson<LData>(R"({"items":[{"l":7,"p":"a"},{"l":3,"p":"b"},{"l":1,"p":"sub/c"}]})");
    ASSERT_TRUE(items.ok()) << items.error();
    // Asserted rather than expected, because indexing a shorter list below would run past its end.
    ASSERT_EQ(items.value().size(), 3u);
    EXPECT_EQ(items.value()[0].p, "a");
    EXPECT_EQ(items.value()[2].p, "sub/c");
    // A catalogue without the items key is an empty list, not an error.
    EXPECT_EQ(JSONHelper::FromJson<LData>(R"({})").value().size(), 0u);
}

TEST(LevelDocuments, AbsentKeysKeepTheirDefaults) {
    // The first slot gives only cu and the second gives x, y, t and s, so one document shows both
    // what is read and what is left at its default.
    auto board = engine::ReadRecord<BData>(R"({"h":3,"v":2,"sl":[{"cu":true},{"x":1,"y":0,"t":4,"s":true}]})");
    ASSERT_TRUE(board.ok()) << board.error();
    const BData& b = board.value();
    // The one number here whose default is not 0: a board that leaves s out still has a goal of 1.
    EXPECT_EQ(b.s, 1); // the goal count
    EXPECT_EQ(b.r, 0);
    EXPECT_FALSE(b.t);
    ASSERT_EQ(b.sl.size(), 2u);
    // An absent position must come out as -1, because 0 would be indistinguishable from a slot
    // placed at the real cell 0,0.
    const Brisvan::SlotRecord first = Brisvan::ToSlotRecord(b.sl[0]);
    EXPECT_EQ(first.X, -1);
    EXPECT_EQ(first.Y, -1);
    EXPECT_EQ(first.Type, Brisvan::SlotType::None); // not Default
    EXPECT_TRUE(first.Flags.cu);
    const Brisvan::SlotRecord second = Brisvan::ToSlotRecord(b.sl[1]);
    EXPECT_EQ(second.Type, Brisvan::SlotType::Obstacle);
    EXPECT_TRUE(second.IsStatic);
    EXPECT_TRUE(engine::ReadRecord<BData>(R"({})").value().sl.empty());
}

TEST(LevelDocuments, KeysMatchExactlyAndANameKeyDoesNothing) {
    // Keys in the wrong case count as unknown, and unknown keys are skipped without an error. H of
    // 9 therefore leaves h at 0, and S of 5 leaves s at its default of 1.
    auto board = engine::ReadRecord<BData>(R"({"H":9,"S":5,"name":"mine","sl":[{"CU":true,"X":3}]})");
    ASSERT_TRUE(board.ok());
    EXPECT_EQ(board.value().h, 0);
    EXPECT_EQ(board.value().s, 1);
    // The name key is in the document yet the field stays empty; LoadBoard fills it from the
    // catalogue entry instead.
    EXPECT_EQ(board.value().name, "");
    EXPECT_FALSE(board.value().sl[0].cu);
    EXPECT_EQ(board.value().sl[0].x, -1);
}

TEST(LevelDocuments, BadDocumentsAreErrorsThatNameTheReason) {
    // Each pair is a text and a piece its error must contain: "document" when the text is cut
    // short or its root is no object, otherwise the path of the key with the wrong kind of value.
    // The path counts list items from 0, so a bad x in the second slot is sl[1].x.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"h":3,)", "document"},
        {R"({"h":"3"})", "h"},
        {R"({"sl":[{"x":0},{"x":true}]})", "sl[1].x"},
        {R"({"sl":{"x":0}})", "sl"},
        {R"({"t":1})", "t"},
        {R"([1,2])", "document"},
    };
    for (auto [text, where] : cases) {
        auto board = engine::ReadRecord<BData>(text);
        EXPECT_FALSE(board.ok()) << text;
        EXPECT_NE(board.error().find(where), std::string::npos) << text << " -> " << board.error();
    }
    // One bad entry fails the whole catalogue; it is not dropped from the list, which would shift
    // the number of every level after it.
    EXPECT_FALSE(JSONHelper::FromJson<LData>(R"({"items":[{"p":5}]})").ok());
}

TEST(LevelDocuments, WrittenDocumentsReadBackTheSame) {
    BData b;
    b.h = 2, b.v = 1, b.s = 1;
    // The two slots differ in position, static mark and flags, so a field lost in writing or mixed
    // up between slots shows in the comparison.
    b.sl.push_back(Brisvan::ToSlotData({0, 0, Brisvan::SlotType::Default, false, {false, false, false, true}}));
    b.sl.push_back(Brisvan::ToSlotData({1, 0, Brisvan::SlotType::Default, true, {false, false, true, false}}));
    auto back = engine::ReadRecord<BData>(engine::WriteRecord(b));
    ASSERT_TRUE(back.ok());
    // Compared as slot records, the form ToSlotRecord makes of the raw keys; the second slot is
    // the one with a position and a static mark unlike the defaults.
    EXPECT_EQ(Brisvan::ToSlotRecord(back.value().sl[1]), Brisvan::ToSlotRecord(b.sl[1]));
    auto items = JSONHelper::FromJson<LData>(JSONHelper::ToJson(std::vector<LData>{{1, "1", 0}}, true));
    ASSERT_TRUE(items.ok());
    EXPECT_EQ(items.value()[0].p, "1");
}

} // namespace

#include "engine/services/Log.h"
#include "engine/services/Resources.h"

namespace {

TEST(LevelDocumentsFromResources, BoardsAreFoundByTheEntrysNameAndErrorsNameTheResource) {
    engine::MemoryResources res;
    res.Add("LevelData/classicinfo.json", R"({"items":[{"p":"1"},{"p":"set/2"},{"p":"3"},{"p":"4"}]})");
    // The document carries a name of its own so that the check below can tell it from the entry's
    // name, "1".
    res.Add("LevelData/Classic/1.json", R"({"h":1,"v":1,"name":"ignored","sl":[{}]})");
    res.Add("LevelData/Classic/set/2.json", R"({"h":2,"v":1,"sl":[{}]})");
    res.Add("LevelData/Classic/3.json", R"({"h":"x"})");
    auto catalogue = Brisvan::LoadCatalogue(res);
    ASSERT_TRUE(catalogue.ok()) << catalogue.error.message;
    // Refers into the catalogue result, which has to outlive it.
    const auto& items = *catalogue.value;
    EXPECT_EQ(Brisvan::LoadBoard(res, items[0]).value->name, "1");
    EXPECT_EQ(Brisvan::LoadBoard(res, items[1]).value->h, 2); // a sub-folder of LevelData/Classic/
    // A document that is there but unreadable fails with missing false; the fourth entry, which
    // has no document at all, fails with missing true. Callers can tell the two apart without
    // reading the message.
    const auto broken = Brisvan::LoadBoard(res, items[2]);
    EXPECT_FALSE(broken.ok());
    EXPECT_FALSE(broken.error.missing);
    // Finding the text at position 0 makes this a prefix check: the resource without its .json
    // ending, then the key at fault.
    EXPECT_EQ(broken.error.message.rfind("LevelData/Classic/3: h:", 0), 0u) << broken.error.message;
    const auto missing = Brisvan::LoadBoard(res, items[3]);
    EXPECT_TRUE(missing.error.missing);

    engine::MemoryResources empty;
    EXPECT_TRUE(Brisvan::LoadCatalogue(empty).error.missing);
    empty.Add("LevelData/classicinfo.json", "{\"items\": 3}");
    EXPECT_NE(Brisvan::LoadCatalogue(empty).error.message.find("items"), std::string::npos);
}

// Documents no board can be played from: refused as broken, with the resource and the reason.
TEST(LevelDocumentsFromResources, HostileBoardsAreRefusedWithTheReason) {
    // Each slot costs three bytes with its comma, so the text is about 2.5 million bytes, well
    // over the limit of 1048576.
    std::string many = R"({"h":64,"v":64,"sl":[)"; // 847,266 slots
    for (int i = 0; i < 847266; ++i) many += i ? ",{}" : "{}";
    many += "]}";
    // A small, valid board followed by spaces, which JSON allows. The spaces alone fill the limit,
    // so size is the only ground for refusing it.
    std::string padded = R"({"h":2,"v":2,"sl":[{}],"lt":0)" + std::string(Brisvan::kMaxBoardDocumentBytes, ' ') + "}";
    // Two by two gives 4 cells, so the fifth slot is one too many.
    std::string cells = R"({"h":2,"v":2,"sl":[{},{},{},{},{}]})";
    // Sides are allowed from 1 to 64, and a side left out reads as 0 and is refused the same way.
    // Where both sides are 2147483647 the message names h, so the answer comes from the range of a
    // side and not from a product that would overflow 32 bits.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"h":-2147483648,"v":3,"sl":[{}]})", "h: -2147483648 is outside 1 to 64"},
        {R"({"h":3,"v":-2147483648,"sl":[{}]})", "v: -2147483648 is outside 1 to 64"},
        {R"({"h":-3,"v":3,"sl":[{}]})", "h: -3 is outside 1 to 64"},
        {R"({"h":0,"v":3,"sl":[{}]})", "h: 0 is outside 1 to 64"},
        {R"({"h":65,"v":3,"sl":[{}]})", "h: 65 is outside 1 to 64"},
        {R"({"h":2147483647,"v":2147483647,"sl":[{}]})", "h: 2147483647 is outside 1 to 64"},
        {R"({"v":3,"sl":[{}]})", "h: 0 is outside 1 to 64"}, // no side given
        {R"({"h":3,"v":3})", "sl: no slots"},
        {R"({"h":3,"v":3,"sl":[]})", "sl: no slots"},
        {cells, "sl: 5 slots for 4 cells"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        engine::MemoryResources res;
        res.Add("LevelData/Classic/bad.json", cases[i].first);
        // The entry is made by hand; LoadBoard needs only its p to find the document, so no
        // catalogue is loaded.
        const auto board = Brisvan::LoadBoard(res, LData{0, "bad"});
        ASSERT_FALSE(board.ok()) << i;
        EXPECT_FALSE(board.error.missing) << i;
        EXPECT_EQ(board.error.message.rfind("LevelData/Classic/bad: ", 0), 0u) << board.error.message;
        EXPECT_NE(board.error.message.find(cases[i].second), std::string::npos) << board.error.message;
    }
    // Too large to be read at all: the resource is refused before its text is held, with a line
    // naming it and the limit, and the level reads as one that cannot be loaded.
    for (const std::string* text : {&many, &padded}) {
        // The same limit is met twice: here on text already in memory, and below on the way
        // through the resources, where the reason is looked for in the log.
        EXPECT_NE(Brisvan::ReadBoard(*text).error().find("over the limit of 1048576"), std::string::npos);
        engine::MemoryResources res;
        res.Add("LevelData/Classic/bad.json", *text);
        engine::LogCapture log;
        EXPECT_FALSE(Brisvan::LoadBoard(res, LData{0, "bad"}).ok());
        EXPECT_TRUE(log.Contains("LevelData/Classic/bad.json: it is larger than 1048576 bytes")) << "no line names the document and its limit";
    }
    // The edges that are allowed: one cell, 64 x 64 with every cell filled, slots off the board.
    std::string full = R"({"h":64,"v":64,"sl":[)";
    // Fills the board row by row: i of 65 gives x 1, y 1. With every key written out a slot takes
    // at most 122 bytes, so 4096 of them come to about 500,000 and a full board stays under the
    // size limit.
    for (int i = 0; i < 64 * 64; ++i)
        full += std::string(i ? "," : "") + R"({"x":)" + std::to_string(i % 64) + R"(,"y":)" + std::to_string(i / 64) +
                R"(,"t":3,"s":false,"cu":false,"cd":true,"cl":false,"cr":false,"cul":false,"cur":true,"cdl":false,"cdr":false})";
    full += "]}";
    // The last text puts its slot at -5,9 on a board of two cells and must still be read: slots
    // are counted against the cells, but their positions are not checked here.
    for (const std::string& text : {std::string(R"({"h":1,"v":1,"sl":[{"x":0,"y":0}]})"), full,
                                    std::string(R"({"h":2,"v":1,"sl":[{"x":-5,"y":9}]})")}) {
        auto board = Brisvan::ReadBoard(text);
        EXPECT_TRUE(board.ok()) << board.error();
    }
}

} // namespace


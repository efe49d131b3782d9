// The compact store of a cursor's row values: every simple value comes back
// as the Variant it went in as, text keeps its bytes through inserts, erases
// and rewrites, and a row that cannot be held is marked not kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "platform/data/kept_rows.h"
#include "platform/data/spare_buffers.h"
#include "platform/rtl/currency.h"

namespace {

// Every simple type a field keeps, and text with a zero byte and UTF-8 in it.
std::vector<Variant> EveryKind() {
    return {Variant(),
            Null(),
            Variant(static_cast<std::int16_t>(-12345)),
            Variant(static_cast<std::int32_t>(-2000000000)),
            Variant(static_cast<std::int8_t>(-100)),
            Variant(static_cast<std::uint8_t>(200)),
            Variant(static_cast<std::uint16_t>(60000)),
            Variant(static_cast<std::uint32_t>(4000000000u)),
            Variant(static_cast<Int64>(-9000000000000000000LL)),
            Variant(true),
            Variant(false),
            Variant(Currency::FromRaw(-123456789)),
            Variant(1.25f),
            Variant(-0.1),
            VarFromDateTime(45351.75),
            Variant(String("a\0b", 3)),
            Variant(String("\xC3\xA9t\xC3\xA9 long enough to leave the short string buffer"))};
}

void ExpectSame(const Variant& shown, const Variant& expected, size_t index) {
    EXPECT_EQ(VarType(shown), VarType(expected)) << "value " << index;
    EXPECT_EQ(VarCompareValue(shown, expected), vrEqual) << "value " << index;
}

std::vector<Variant> ReadRow(const TKeptRows& rows, size_t row) {
    std::vector<Variant> values(rows.Width(), Variant(String("left over from the row before")));
    rows.Read(row, values.data());
    return values;
}

// Appends `values` as one row; their views point into them while it copies.
bool AppendValues(TKeptRows& rows, const std::vector<Variant>& values) {
    std::vector<String> holders(values.size());
    std::vector<TValueView> views;
    for (size_t i = 0; i < values.size(); ++i) views.push_back(ViewOf(values[i], holders[i]));
    return rows.AppendRow(views.data());
}

TEST(ValueView, EverySimpleValueComesBackAsItsOwnTypeAndValue) {
    const std::vector<Variant> values = EveryKind();
    for (size_t i = 0; i < values.size(); ++i) {
        ASSERT_TRUE(IsViewable(VarType(values[i]))) << i;
        String text;
        const TValueView view = ViewOf(values[i], text);
        ExpectSame(MakeVariant(view), values[i], i);
        // Given in place to a variant that held text before.
        Variant reused(String("an earlier value of another type, long enough to be allocated"));
        AssignVariant(reused, view);
        ExpectSame(reused, values[i], i);
    }
}

TEST(ValueView, AnOrdinalWiderThanItsTypeIsCutWhenItBecomesAVariant) {
    const Variant shown = MakeVariant(TValueView::Ordinal(varInteger, (Int64{1} << 32) + 7));
    EXPECT_EQ(VarType(shown), varInteger);
    EXPECT_EQ(shown.AsInteger(), 7);
}

TEST(ValueView, ArraysAndReferencesCannotBeViewed) {
    Variant target(5);
    EXPECT_FALSE(IsViewable(VarType(VarArrayOf({1, 2}))));
    EXPECT_FALSE(IsViewable(VarType(VarByRef(target))));
}

TEST(KeptRows, RowsAppendedFromViewsReadBackInOrder) {
    const std::vector<Variant> values = EveryKind();
    TKeptRows rows;
    rows.Reset(values.size());
    for (int row = 0; row < 3; ++row) ASSERT_TRUE(AppendValues(rows, values));
    ASSERT_EQ(rows.RowCount(), 3u);
    for (size_t row = 0; row < 3; ++row) {
        EXPECT_TRUE(rows.Kept(row));
        const std::vector<Variant> shown = ReadRow(rows, row);
        for (size_t i = 0; i < values.size(); ++i) ExpectSame(shown[i], values[i], i);
    }
    EXPECT_FALSE(rows.Kept(3));
}

TEST(KeptRows, WrittenRowsKeepTheirValuesThroughInsertsErasesAndRewrites) {
    TKeptRows rows;
    rows.Reset(2);
    auto write = [&](size_t row, const String& name, Integer code) {
        const std::vector<Variant> values{Variant(code), Variant(name)};
        rows.Write(row, values.data());
    };
    auto name = [&](size_t row) { return ReadRow(rows, row)[1].AsString(); };
    for (size_t row = 0; row < 3; ++row) rows.Insert(row);
    EXPECT_FALSE(rows.Kept(0));
    write(0, "first", 1);
    write(1, "second", 2);
    write(2, "third", 3);
    // A new row between two keeps both neighbours; it is not kept until written.
    rows.Insert(1);
    EXPECT_FALSE(rows.Kept(1));
    EXPECT_EQ(name(0), "first");
    EXPECT_EQ(name(2), "second");
    write(1, "inserted", 9);
    // Shorter and longer text in place of the old.
    write(0, "1st", 1);
    write(3, "the third, now far longer than it was", 3);
    rows.Erase(2);
    ASSERT_EQ(rows.RowCount(), 3u);
    EXPECT_EQ(name(0), "1st");
    EXPECT_EQ(name(1), "inserted");
    EXPECT_EQ(name(2), "the third, now far longer than it was");
    EXPECT_EQ(ReadRow(rows, 2)[0].AsInteger(), 3);
}

TEST(KeptRows, OneBufferTakingRowAfterRowShowsEachRowWhole) {
    // Rows as a scroll reads them into the same buffer: mostly of the types
    // and text lengths it holds, now and then another type, shorter text or
    // text too long to be written over in place.
    const Int64 wideKey = (Int64{1} << 32) + 8;
    const std::vector<std::vector<Variant>> rowValues{
        {Variant(7), Variant("twelve bytes"), Variant(1.5), VarFromDateTime(100)},
        {Variant(static_cast<Integer>(wideKey)), Variant("other twelve"), Variant(2.5), VarFromDateTime(101)},
        {Variant(9), Variant("short"), Null(), VarFromDateTime(102)},
        {Variant(10), Variant("text longer than sixteen"), Variant(3.5), Variant(5)},
        {Variant(11), Variant("more longer than sixteen"), Variant(4.5), VarFromDateTime(104)},
        {Null(), Variant("same tail then"), Variant(5.5), VarFromDateTime(105)},
        {Variant(13), Variant("same tail then"), Variant(6.5), VarFromDateTime(106)}};
    TKeptRows rows;
    rows.Reset(4);
    for (size_t row = 0; row < rowValues.size(); ++row) {
        std::vector<TValueView> views;
        std::vector<String> holders(4);
        for (size_t c = 0; c < 4; ++c) views.push_back(ViewOf(rowValues[row][c], holders[c]));
        // The key as a cursor reads it: whole, wider than its Integer field.
        if (row == 1) views[0] = TValueView::Ordinal(varInteger, wideKey);
        ASSERT_TRUE(rows.AppendRow(views.data()));
    }
    std::vector<Variant> buffer(4);
    for (size_t row = 0; row < rowValues.size(); ++row) {
        rows.Read(row, buffer.data());
        for (size_t c = 0; c < 4; ++c) ExpectSame(buffer[c], rowValues[row][c], row * 4 + c);
    }
    // The wide key is cut to its type over a value of the same type, too.
    rows.Read(0, buffer.data());
    rows.Read(1, buffer.data());
    EXPECT_EQ(buffer[0].AsInt64(), 8);
    // And back, each row once more over the one after it.
    for (size_t row = rowValues.size(); row-- > 0;) {
        rows.Read(row, buffer.data());
        for (size_t c = 0; c < 4; ++c) ExpectSame(buffer[c], rowValues[row][c], row * 4 + c);
    }
}

TEST(KeptRows, RowsTakenFromAnotherStoreKeepTheirValuesAndWhetherTheyAreKept) {
    const std::vector<Variant> values = EveryKind();
    auto from = std::make_unique<TKeptRows>();
    from->Reset(values.size());
    ASSERT_TRUE(AppendValues(*from, values));
    from->Insert(1);  // tracked, not kept
    ASSERT_TRUE(AppendValues(*from, values));
    TKeptRows rows;
    rows.Reset(values.size());
    ASSERT_TRUE(AppendValues(rows, values));
    // Past the rows `from` tracks too: those come as rows not kept.
    rows.AppendRows(*from, 1, 3);
    // The text was copied: the store it came from may go.
    from.reset();
    ASSERT_EQ(rows.RowCount(), 4u);
    EXPECT_FALSE(rows.Kept(1));
    EXPECT_TRUE(rows.Kept(2));
    EXPECT_FALSE(rows.Kept(3));
    for (const size_t row : {0u, 2u}) {
        const std::vector<Variant> shown = ReadRow(rows, row);
        for (size_t i = 0; i < values.size(); ++i) ExpectSame(shown[i], values[i], i);
    }
}

TEST(KeptRows, ReversingTurnsTheRowsAroundAndTracksTheOnesNotReadAsNotKept) {
    TKeptRows rows;
    rows.Reset(2);
    // Read walking backwards, the nearest row first; one row between them
    // is not kept, and the two farthest were not read.
    const std::vector<String> names{"third from the end, long enough to be allocated", "second", ""};
    for (Integer code = 0; code < 3; ++code)
        ASSERT_TRUE(AppendValues(rows, {Variant(10 - code), Variant(names[static_cast<size_t>(code)])}));
    rows.Insert(1);
    rows.Reverse(6);
    ASSERT_EQ(rows.RowCount(), 6u);
    for (const size_t row : {0u, 1u, 4u}) EXPECT_FALSE(rows.Kept(row)) << row;
    const struct TCase {
        size_t Row;
        Integer Code;
        String Name;
    } cases[] = {{2, 8, ""}, {3, 9, "second"}, {5, 10, names[0]}};
    for (const TCase& c : cases) {
        ASSERT_TRUE(rows.Kept(c.Row)) << c.Row;
        const std::vector<Variant> shown = ReadRow(rows, c.Row);
        EXPECT_EQ(shown[0].AsInteger(), c.Code);
        EXPECT_EQ(shown[1].AsString(), c.Name);
    }
}

TEST(KeptRows, SwappedStoresTradeTheirRows) {
    TKeptRows one, two;
    one.Reset(1);
    two.Reset(2);
    ASSERT_TRUE(AppendValues(one, {Variant(String("only in one"))}));
    ASSERT_TRUE(AppendValues(two, {Variant(1), Variant(String("in two"))}));
    ASSERT_TRUE(AppendValues(two, {Variant(2), Variant(String("in two again"))}));
    one.Swap(two);
    ASSERT_EQ(one.Width(), 2u);
    ASSERT_EQ(one.RowCount(), 2u);
    EXPECT_EQ(ReadRow(one, 1)[1].AsString(), "in two again");
    ASSERT_EQ(two.Width(), 1u);
    EXPECT_EQ(ReadRow(two, 0)[0].AsString(), "only in one");
}

TEST(KeptRows, RewritingTheSameRowsOverAndOverDoesNotGrowTheStore) {
    TKeptRows rows;
    rows.Reset(1);
    for (size_t row = 0; row < 100; ++row) rows.Insert(row);
    auto writeAll = [&](int round) {
        for (size_t row = 0; row < 100; ++row) {
            // Each round longer than the one before, so no text fits where the last one was.
            const Variant value(String(static_cast<size_t>(round % 50 + 20), static_cast<char>('a' + round % 26)) +
                                std::to_string(row));
            rows.Write(row, &value);
        }
    };
    writeAll(0);
    const size_t firstBytes = rows.Bytes();
    for (int round = 1; round < 2000; ++round) writeAll(round);
    // What is no longer used is given back; the live text is at most about 75 bytes a row.
    EXPECT_LT(rows.Bytes(), firstBytes + 3 * 100 * 75 + (size_t{64} << 10) * 2);
    for (size_t row = 0; row < 100; ++row)
        EXPECT_EQ(ReadRow(rows, row)[0].AsString(),
                  String(1999 % 50 + 20, static_cast<char>('a' + 1999 % 26)) + std::to_string(row));
}

TEST(KeptRows, AValueNoCellHoldsLeavesTheRowNotKept) {
    TKeptRows rows;
    rows.Reset(2);
    rows.Insert(0);
    const std::vector<Variant> plain{Variant(1), Variant("one")};
    rows.Write(0, plain.data());
    ASSERT_TRUE(rows.Kept(0));
    const std::vector<Variant> withArray{Variant(2), VarArrayOf({1, 2})};
    rows.Write(0, withArray.data());
    EXPECT_FALSE(rows.Kept(0));
    rows.Write(0, plain.data());
    EXPECT_TRUE(rows.Kept(0));
    EXPECT_EQ(ReadRow(rows, 0)[1].AsString(), "one");
}

TEST(KeptRows, ARowWithTextTooLongForACellIsNotAddedAndLeavesTheOthersWhole) {
    TKeptRows rows;
    rows.Reset(3);
    ASSERT_TRUE(AppendValues(rows, {Variant(1), Variant(String("first")), Variant(String("row"))}));
    // Its first text goes in before the second is found too long: both go.
    const char bytes[] = "never read";
    const TValueView tooLong[] = {TValueView::Ordinal(varInteger, 2), TValueView::String("second", 6),
                                  TValueView::String(bytes, size_t{1} << 32)};
    EXPECT_FALSE(rows.AppendRow(tooLong));
    ASSERT_EQ(rows.RowCount(), 1u);
    ASSERT_TRUE(AppendValues(rows, {Variant(3), Variant(String("third")), Variant(String("row"))}));
    ASSERT_EQ(rows.RowCount(), 2u);
    const std::vector<Variant> third = ReadRow(rows, 1);
    EXPECT_EQ(third[0].AsInteger(), 3);
    EXPECT_EQ(third[1].AsString(), "third");
    EXPECT_EQ(third[2].AsString(), "row");
    EXPECT_EQ(rows.Bytes(), 6 * 16 + String("firstrowthirdrow").size());
}

TEST(KeptRows, ARowAppendedValueByValueThatIsNotFinishedIsTakenBackWhole) {
    struct TCase {
        const char* Name;
        bool TextFirst;  // a text added before the failure
        bool Throws;     // the reader fails, else a text is too long
    };
    const char bytes[] = "never read";
    for (const TCase& c :
         {TCase{"too long", true, false}, TCase{"failed read", true, true},
          TCase{"too long, the row's first text", false, false}, TCase{"failed read before any text", false, true}}) {
        TKeptRows rows;
        rows.Reset(3);
        {
            TKeptRows::TAppender row(rows);
            EXPECT_TRUE(row.Add(TValueView::Ordinal(varInteger, 1)));
            EXPECT_TRUE(row.Add(TValueView::String("first", 5)));
            EXPECT_TRUE(row.Add(TValueView::String("row", 3)));
            row.Keep();
        }
        try {
            TKeptRows::TAppender row(rows);
            EXPECT_TRUE(row.Add(TValueView::Ordinal(varInteger, 2)));
            if (c.TextFirst) {
                EXPECT_TRUE(row.Add(TValueView::String("second", 6)));
            }
            if (c.Throws) throw std::runtime_error("unreadable");
            EXPECT_FALSE(row.Add(TValueView::String(bytes, size_t{1} << 32)));
        } catch (const std::runtime_error&) {}
        ASSERT_EQ(rows.RowCount(), 1u) << c.Name;
        ASSERT_TRUE(AppendValues(rows, {Variant(3), Variant(String("third")), Variant(String("row"))}));
        ASSERT_EQ(rows.RowCount(), 2u) << c.Name;
        EXPECT_EQ(ReadRow(rows, 0)[1].AsString(), "first") << c.Name;
        const std::vector<Variant> third = ReadRow(rows, 1);
        EXPECT_EQ(third[0].AsInteger(), 3) << c.Name;
        EXPECT_EQ(third[1].AsString(), "third") << c.Name;
        Int64 id = 0;
        EXPECT_TRUE(rows.LastWholeNumber(0, id)) << c.Name;
        EXPECT_EQ(id, 3) << c.Name;
        EXPECT_FALSE(rows.LastWholeNumber(1, id)) << c.Name;
        EXPECT_EQ(rows.Bytes(), 6 * 16 + String("firstrowthirdrow").size()) << c.Name;
    }
}

// Text of many rows, more than the store makes room for at a time, added
// value by value (a row taken back now and then), row by row and from
// another store, and again into memory whose values were dropped: each row reads
// back its own bytes.
TEST(KeptRows, TextOfManyRowsKeepsEachRowsBytesHoweverTheRowsCame) {
    auto textOf = [](size_t row) { return String(row % 61, static_cast<char>('a' + row % 26)) + std::to_string(row); };
    constexpr size_t rowCount = 4000;
    TKeptRows rows;
    rows.Reset(2);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t row = 0; row < rowCount; ++row) {
            const String text = textOf(row);
            if (row % 3 == 0) {
                ASSERT_TRUE(AppendValues(rows, {Variant(static_cast<Int64>(row)), Variant(text)}));
                continue;
            }
            if (row % 7 == 1) {
                TKeptRows::TAppender unfinished(rows);
                ASSERT_TRUE(unfinished.Add(TValueView::Ordinal(varInt64, -1)));
                ASSERT_TRUE(unfinished.Add(TValueView::String("taken back with its row", 23)));
            }
            TKeptRows::TAppender appender(rows);
            ASSERT_TRUE(appender.Add(TValueView::Ordinal(varInt64, static_cast<Int64>(row))));
            ASSERT_TRUE(appender.Add(TValueView::String(text.data(), text.size())));
            appender.Keep();
        }
        TKeptRows copy;
        copy.Reset(2);
        copy.AppendRows(rows, 0, rowCount);
        size_t textBytes = 0;
        for (size_t row = 0; row < rowCount; ++row) {
            textBytes += textOf(row).size();
            for (const TKeptRows* store : {&rows, &copy}) {
                const std::vector<Variant> values = ReadRow(*store, row);
                ASSERT_EQ(values[0].AsInt64(), static_cast<Int64>(row)) << "pass " << pass;
                ASSERT_EQ(values[1].AsString(), textOf(row)) << "pass " << pass << ", row " << row;
            }
        }
        EXPECT_EQ(rows.Bytes(), rowCount * 2 * 16 + textBytes) << "pass " << pass;
        // The next pass fills the copy's memory, whose old text is still there.
        copy.Swap(rows);
        rows.Drop();
        rows.Truncate(0);
    }
}

TEST(KeptRows, TruncateDropsTheRowsFromItOnAndDropForgetsEveryValue) {
    TKeptRows rows;
    rows.Reset(2);
    for (int row = 0; row < 4; ++row)
        ASSERT_TRUE(AppendValues(rows, {Variant(row), Variant(String("row " + std::to_string(row)))}));
    rows.Truncate(5);
    ASSERT_EQ(rows.RowCount(), 4u);
    EXPECT_EQ(ReadRow(rows, 3)[0].AsInteger(), 3);
    rows.Truncate(1);
    EXPECT_EQ(rows.RowCount(), 1u);
    EXPECT_EQ(ReadRow(rows, 0)[1].AsString(), "row 0");
    ASSERT_TRUE(AppendValues(rows, {Variant(1), Variant(String("row 1 again"))}));
    EXPECT_EQ(ReadRow(rows, 1)[1].AsString(), "row 1 again");
    rows.Drop();
    EXPECT_EQ(rows.RowCount(), 2u);
    EXPECT_FALSE(rows.Kept(0));
}

TEST(KeptRows, TruncateDropsRowsOfAStoreWithoutColumns) {
    TKeptRows rows;
    rows.Reset(0);
    for (size_t row = 0; row < 3; ++row) rows.Insert(row);
    ASSERT_EQ(rows.RowCount(), 3u);
    rows.Truncate(1);
    EXPECT_EQ(rows.RowCount(), 1u);
    rows.Truncate(0);
    EXPECT_EQ(rows.RowCount(), 0u);
}

// The cells of rows no longer tracked stay in the store's memory for the
// rows to come: inserts, erases, a compaction and the size of the store
// see only the cells of the rows tracked, however the others went.
TEST(KeptRows, CellsOfRowsGoneAreNeverSeenAgain) {
    struct TCase {
        const char* Name;
        void (*Forget)(TKeptRows&);
    };
    const String big(70000, 'x');
    for (const TCase& c : {TCase{"reset", [](TKeptRows& rows) { rows.Reset(2); }},
                           TCase{"truncated", [](TKeptRows& rows) { rows.Truncate(0); }},
                           TCase{"erased",
                                 [](TKeptRows& rows) {
                                     while (rows.RowCount() > 0) rows.Erase(rows.RowCount() - 1);
                                 }},
                           TCase{"taken back", [](TKeptRows& rows) {
                                     rows.Truncate(0);
                                     TKeptRows::TAppender unfinished(rows);
                                     ASSERT_TRUE(unfinished.Add(TValueView::Ordinal(varInteger, 99)));
                                     ASSERT_TRUE(unfinished.Add(TValueView::String("not kept", 8)));
                                 }}}) {
        TKeptRows rows;
        rows.Reset(2);
        for (int row = 0; row < 4; ++row) ASSERT_TRUE(AppendValues(rows, {Variant(row), Variant(big)}));
        c.Forget(rows);
        ASSERT_EQ(rows.RowCount(), 0u) << c.Name;
        ASSERT_TRUE(AppendValues(rows, {Variant(10), Variant(String("a"))}));
        ASSERT_TRUE(AppendValues(rows, {Variant(11), Variant(String("b"))}));
        rows.Insert(1);
        rows.Insert(3);
        ASSERT_TRUE(AppendValues(rows, {Variant(12), Variant(big)}));
        rows.Erase(0);
        ASSERT_EQ(rows.RowCount(), 4u) << c.Name;
        // The erased row's text stays until most of the text is unused.
        EXPECT_EQ(rows.Bytes(), 4 * 2 * 16 + String("ab").size() + big.size()) << c.Name;
        // Most of the text unused: the store compacts what its rows hold.
        const std::vector<Variant> shorter{Variant(13), Variant(String("c"))};
        rows.Write(3, shorter.data());
        EXPECT_EQ(rows.Bytes(), 4 * 2 * 16 + String("bc").size()) << c.Name;
        EXPECT_FALSE(rows.Kept(0)) << c.Name;
        EXPECT_TRUE(rows.Kept(1)) << c.Name;
        EXPECT_FALSE(rows.Kept(2)) << c.Name;
        EXPECT_EQ(ReadRow(rows, 1)[0].AsInteger(), 11) << c.Name;
        EXPECT_EQ(ReadRow(rows, 1)[1].AsString(), "b") << c.Name;
        EXPECT_EQ(ReadRow(rows, 3)[1].AsString(), "c") << c.Name;
        Int64 id = 0;
        EXPECT_TRUE(rows.LastWholeNumber(0, id)) << c.Name;
        EXPECT_EQ(id, 13) << c.Name;
    }
}

}  // namespace

namespace {

// Each test takes its own element type, so that no other test's spares are seen.
struct TSpareTestItem {
    char TBytes[64];
};

TEST(SpareBuffers, TheMemoryOfAGivenBufferIsTakenAgain) {
    using TSpares = TSpareBuffers<TSpareTestItem>;
    std::vector<TSpareTestItem> buffer(1000);
    const TSpareTestItem* memory = buffer.data();
    TSpares::Give(buffer);
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(buffer.capacity(), 0u);
    std::vector<TSpareTestItem> taken = TSpares::Take();
    EXPECT_TRUE(taken.empty());
    EXPECT_GE(taken.capacity(), 1000u);
    taken.resize(1000);
    EXPECT_EQ(taken.data(), memory);
    // Nothing is left to take twice.
    EXPECT_EQ(TSpares::Take().capacity(), 0u);
}

TEST(SpareBuffers, OnlyAFewBuffersOfBoundedSizeAreKept) {
    struct TItem {
        char TBytes[1024];
    };
    using TSpares = TSpareBuffers<TItem>;
    // Too large to keep at all.
    std::vector<TItem> huge;
    huge.reserve(TSpares::MaxSpareBytes / sizeof(TItem) + 1);
    TSpares::Give(huge);
    EXPECT_EQ(TSpares::Take().capacity(), 0u);
    for (size_t i = 0; i < TSpares::MaxSpareCount + 3; ++i) {
        std::vector<TItem> buffer;
        buffer.reserve(10 + i);
        TSpares::Give(buffer);
    }
    size_t taken = 0;
    while (TSpares::Take().capacity() != 0) ++taken;
    EXPECT_EQ(taken, TSpares::MaxSpareCount);
}

}  // namespace

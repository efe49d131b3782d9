/*
 * Checks the order in which a store sorts lists of record pointers by one or more key fields.
 * Sorting moves only the pointers in the vector or tree it is given, and the records stay as they
 * are. Each key field carries its own direction, later keys count only where earlier ones tie, and
 * full ties keep their input order. The fixture numbers records in the order they were added, so
 * an expected result is simply a list of those numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

#include "lib/record_store/memory_data.h"
#include "platform/rtl/text.h"
#include "record_holder.h"

namespace {

// Records of (group, name, amount, tag); tag tells the records apart after a sort.
class MemorySort : public ::testing::Test {
protected:
    MemorySort() {
        Group = Data.Fields().Add(dtyInteger);
        Name = Data.Fields().Add(dtyString);
        Amount = Data.Fields().Add(dtyDouble);
        Tag = Data.Fields().Add(dtyInteger);
    }

    // A value that isn't given leaves its field Null. The tag is the record's position in
    // Data.Records, so numbering starts at 0 again once that list is cleared.
    void Add(std::optional<Int64> group, std::optional<String> name, std::optional<double> amount = {}) {
        Data.Append();
        if (group) Group->SetAsLargeInt(*group);
        if (name) Name->SetAsString(*name);
        if (amount) Amount->SetAsFloat(*amount);
        Tag->SetAsLargeInt(static_cast<Int64>(Data.Records.size()) - 1);
    }

    // TQzMemoryFieldB reads a field from the given record, so collecting the tags doesn't depend
    // on which record is current.
    std::vector<Int64> Tags(const std::vector<TQzRecordBuffer>& records) {
        std::vector<Int64> tags;
        for (TQzRecordBuffer record : records) tags.push_back(TQzMemoryFieldB(*Tag, record).AsLargeInt());
        return tags;
    }

    // Sorts a copy, so Data.Records keeps the order of adding and a second call in the same test
    // starts from the same input.
    std::vector<Int64> Sorted(std::vector<TQzMemoryField*> keys) {
        std::vector<TQzRecordBuffer> records = Data.Records;
        Data.Sort(records, keys);
        return Tags(records);
    }

    TRecordHolder Data;
    TQzMemoryField* Group;
    TQzMemoryField* Name;
    TQzMemoryField* Amount;
    TQzMemoryField* Tag;
};

// Descending isn't the ascending result reversed, which would be 3, 0, 2, 4, 1: the ties 0, 3 and
// 1, 4 keep their first order in both directions.
TEST_F(MemorySort, NullComesFirstAscendingAndLastDescending) {
    Add(3, {});
    Add({}, {});
    Add(-7, {});
    Add(3, {});
    Add({}, {});
    EXPECT_EQ(Sorted({Group}), (std::vector<Int64>{1, 4, 2, 0, 3}));
    Group->SetAscending(false);
    EXPECT_EQ(Sorted({Group}), (std::vector<Int64>{0, 3, 2, 1, 4}));
}

TEST_F(MemorySort, LaterKeysDecideOnlyAmongTiesAndEqualRecordsKeepTheirOrder) {
    Add(2, "b");
    Add(1, "z");
    Add(2, "a");
    Add(1, {});
    Add(2, "A");  // equal to "a" ignoring case
    Add(1, "z");
    Add(2, "b");
    // Group 1 holds records 1, 3 and 5: the Null name comes first, then the two "z" as added.
    // Group 2 follows with "a" and "A" as equals, then both "b".
    EXPECT_EQ(Sorted({Group, Name}), (std::vector<Int64>{3, 1, 5, 2, 4, 0, 6}));
    // Reverses only the names inside each group; Group stays ascending, and the Null name moves to
    // the end of its own group.
    Name->SetAscending(false);
    EXPECT_EQ(Sorted({Group, Name}), (std::vector<Int64>{1, 5, 3, 0, 6, 2, 4}));
}

// Where accented letters fall depends on the locale, so neighbours are compared with
// AnsiCompareText instead of against a fixed list.
TEST_F(MemorySort, TextsFollowTheLocaleWithoutCase) {
    const char* names[] = {"Banana", "apple", "cote", "côte", "Apple", "", "Zebra", "éclair", "10", "9"};
    for (const char* name : names) Add(0, String(name));
    std::vector<TQzRecordBuffer> records = Data.Records;
    Data.Sort(records, std::vector<TQzMemoryField*>{Name});
    for (size_t i = 1; i < records.size(); ++i) {
        const String a = TQzMemoryFieldB(*Name, records[i - 1]).AsString();
        const String b = TQzMemoryFieldB(*Name, records[i]).AsString();
        EXPECT_LE(AnsiCompareText(a, b), 0) << a << " / " << b;
    }
    EXPECT_EQ(Tags(records).front(), 5);  // the empty text
    const std::vector<Int64> tags = Tags(records);
    // Gives the place of a record after the sort, found by its tag.
    const auto at = [&](Int64 tag) { return std::find(tags.begin(), tags.end(), tag) - tags.begin(); };
    EXPECT_LT(at(1), at(0));  // apple before Banana
    EXPECT_LT(at(1), at(4));  // apple before Apple: equal, so in their first order
}

// The fixed seed gives the same texts on every run. Texts join one to five pieces, among them case
// pairs, accents, punctuation and a byte that isn't valid UTF-8, to reach comparisons that plain
// words don't.
TEST_F(MemorySort, TextOrderAgreesWithAnsiCompareTextOnRandomTexts) {
    std::mt19937 random(7);
    const std::vector<String> pieces = {"a", "A", "b", "é", "E", "e", " ", "-", "1", "ß", "ss", "\xff", "z", "Ö", "o"};
    for (int i = 0; i < 400; ++i) {
        String text;
        for (int n = random() % 5; n >= 0; --n) text += pieces[random() % pieces.size()];
        Add(0, text);
    }
    std::vector<TQzRecordBuffer> records = Data.Records;
    Data.Sort(records, std::vector<TQzMemoryField*>{Name});
    for (size_t i = 1; i < records.size(); ++i) {
        const String a = TQzMemoryFieldB(*Name, records[i - 1]).AsString();
        const String b = TQzMemoryFieldB(*Name, records[i]).AsString();
        const int order = AnsiCompareText(a, b);
        ASSERT_LE(order, 0) << a << " / " << b;
        // Neighbours that compare equal must still stand in the order they were added, which their
        // tags show.
        if (order == 0) {
            ASSERT_LT(TQzMemoryFieldB(*Tag, records[i - 1]).AsLargeInt(),
                      TQzMemoryFieldB(*Tag, records[i]).AsLargeInt());
        }
    }
}

// A sort keeps its buffers for the next one on the same thread: a smaller
// sort after a larger one must see none of the larger one's keys.
TEST_F(MemorySort, ASmallSortAfterALargeOneSeesOnlyItsOwnKeys) {
    // Names run against the order of adding: record 0 is "name 499" and record 499 is "name 0".
    for (int i = 0; i < 500; ++i) Add(i % 7, "name " + std::to_string(499 - i));
    std::vector<TQzRecordBuffer> all = Data.Records;
    Data.Sort(all, std::vector<TQzMemoryField*>{Name});
    EXPECT_EQ(TQzMemoryFieldB(*Name, all.front()).AsString(), "name 0");

    // These are named 497, 498 and 496, so the sorted order is record 3, then 2, then 1. A key
    // left over from the 500 records before would upset it.
    std::vector<TQzRecordBuffer> few = {Data.Records[2], Data.Records[1], Data.Records[3]};
    Data.Sort(few, std::vector<TQzMemoryField*>{Name});
    EXPECT_EQ(Tags(few), (std::vector<Int64>{3, 2, 1}));
}

// Numbers run from minus infinity to infinity with NAN after both, and -0.0 stays before 0.0 as it
// was added. The integers include both ends of the range, where comparing by subtraction would
// overflow.
TEST_F(MemorySort, NumbersOrderAcrossSignsAndSpecialValues) {
    const double values[] = {0.5, -0.0, -1e300, NAN, 0.0, -2.5, INFINITY, 1e-300, -INFINITY};
    for (double value : values) Add(0, {}, value);
    EXPECT_EQ(Sorted({Amount}), (std::vector<Int64>{8, 2, 5, 1, 4, 7, 0, 6, 3}));

    // The records are freed before the list is cleared, since the list holds only pointers, and
    // the tags start again at 0.
    for (TQzRecordBuffer record : Data.Records) Data.FreeRecord(record);
    Data.Records.clear();
    const Int64 integers[] = {5, INT64_MIN, -1, INT64_MAX, 0};
    for (Int64 value : integers) Add(value, {});
    EXPECT_EQ(Sorted({Group}), (std::vector<Int64>{1, 2, 4, 0, 3}));
}

// Amounts compare as signed numbers. Records 0 and 2 share a date, so the amount settles them with
// -5 before 3, while record 1 is six hours earlier and leads.
TEST_F(MemorySort, OtherKindsOfKey) {
    TQzMemoryField* money = Data.Fields().Add(dtyCurrency);
    TQzMemoryField* when = Data.Fields().Add(dtyDateTime);
    TQzMemoryField* memo = Data.Fields().Add(dtyMemo);
    const Int64 amounts[] = {-5, 10000, 3};
    const double dates[] = {36526.5, 36526.25, 36526.5};
    const char* memos[] = {"c", "a", "b"};
    for (int i = 0; i < 3; ++i) {
        Add(0, {});
        money->SetAsCurrency(amounts[i]);
        when->SetAsDateTime(dates[i]);
        memo->SetAsString(memos[i]);
    }
    EXPECT_EQ(Sorted({money}), (std::vector<Int64>{0, 2, 1}));
    EXPECT_EQ(Sorted({when, money}), (std::vector<Int64>{1, 0, 2}));
    EXPECT_EQ(Sorted({memo}), (std::vector<Int64>{0, 1, 2}));  // memos never decide
}

// With no keys all records tie and keep their order; an empty list is accepted as well.
TEST_F(MemorySort, NothingHappensWithoutKeysOrRecords) {
    Add(2, {});
    Add(1, {});
    EXPECT_EQ(Sorted({}), (std::vector<Int64>{0, 1}));
    std::vector<TQzRecordBuffer> none;
    Data.Sort(none, std::vector<TQzMemoryField*>{Group});
    EXPECT_TRUE(none.empty());
}

// A key's offset is only meaningful in the layout of its own store, so a field from another one is
// refused.
TEST_F(MemorySort, KeysOfAnotherStoreRaise) {
    Add(1, {});
    TQzMemoryData other;
    TQzMemoryField* foreign = other.Fields().Add(dtyInteger);
    std::vector<TQzRecordBuffer> records = Data.Records;
    EXPECT_THROW(Data.Sort(records, std::vector<TQzMemoryField*>{foreign}), EInvalidOperation);
}

// A null pointer in the list is allowed and ranks like a record whose fields are all Null, hence
// before the 1.
TEST_F(MemorySort, AMissingRecordSortsAsAllNull) {
    Add(1, {});
    std::vector<TQzRecordBuffer> records = {Data.Records[0], nullptr};
    Data.Sort(records, std::vector<TQzMemoryField*>{Group});
    EXPECT_EQ(records[0], nullptr);
}

// Siblings are sorted among themselves at each depth, and a node takes its children along when it
// moves.
TEST_F(MemorySort, TreesAreSortedOnEveryLevel) {
    // Groups fall as records are added, so record i has group 5 - i and each set of siblings
    // starts out in the wrong order.
    for (int i = 0; i < 6; ++i) Add(5 - i, {});
    const auto& r = Data.Records;
    // record(group): 0(5) [ 1(4) [ 4(1), 5(0) ], 3(2) ], 2(3)
    TQzRecordTree tree;
    tree.push_back({r[0], {}});
    tree.push_back({r[2], {}});
    tree[0].Children.push_back({r[1], {}});
    tree[0].Children.push_back({r[3], {}});
    tree[0].Children[0].Children.push_back({r[4], {}});
    tree[0].Children[0].Children.push_back({r[5], {}});
    Data.SortTree(tree, std::vector<TQzMemoryField*>{Group});
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].Record, r[2]);
    // Group 5 moves behind group 3 and brings its subtree, in which 2 now precedes 4 and, one
    // level down, 0 precedes 1.
    EXPECT_EQ(tree[1].Record, r[0]);
    ASSERT_EQ(tree[1].Children.size(), 2u);
    EXPECT_EQ(tree[1].Children[0].Record, r[3]);
    EXPECT_EQ(tree[1].Children[1].Record, r[1]);
    ASSERT_EQ(tree[1].Children[1].Children.size(), 2u);
    EXPECT_EQ(tree[1].Children[1].Children[0].Record, r[5]);
    EXPECT_EQ(tree[1].Children[1].Children[1].Record, r[4]);
}

}  // namespace

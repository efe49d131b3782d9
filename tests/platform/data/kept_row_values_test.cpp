// The kept values of a cursor's rows: rows added and removed anywhere keep
// every other row's values, across the block read with the list and the
// blocks added after it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/data/kept_row_values.h"

namespace {

constexpr size_t Width = 3;

String Text(int tag) { return String(1, 'r').append(std::to_string(tag)); }

// Row `tag` holds tag, tag * 10 and "r<tag>".
void Fill(TKeptRowValues& kept, size_t row, int tag) {
    Variant* values = kept.Row(row);
    values[0] = tag;
    values[1] = tag * 10;
    values[2] = Text(tag);
}

std::vector<Variant> Rows(const std::vector<int>& tags) {
    std::vector<Variant> values;
    for (int tag : tags) {
        values.emplace_back(tag);
        values.emplace_back(tag * 10);
        values.emplace_back(Text(tag));
    }
    return values;
}

void ExpectRows(const TKeptRowValues& kept, const std::vector<int>& tags) {
    ASSERT_EQ(kept.RowCount(), tags.size());
    ASSERT_EQ(kept.ValueCount(), tags.size() * Width);
    for (size_t row = 0; row < tags.size(); ++row) {
        const Variant* values = kept.Row(row);
        ASSERT_EQ(values[0].AsInteger(), tags[row]) << "row " << row;
        ASSERT_EQ(values[1].AsInteger(), tags[row] * 10) << "row " << row;
        ASSERT_EQ(values[2].AsString(), Text(tags[row])) << "row " << row;
    }
}

TEST(KeptRowValues, RowsAddedAndRemovedAnywhereKeepTheOthers) {
    TKeptRowValues kept;
    std::vector<int> expected = {1, 2, 3, 4, 5};
    kept.Reset(Rows(expected), Width);
    ExpectRows(kept, expected);

    // Appends fill blocks past the first one.
    for (int tag = 6; tag <= 700; ++tag) {
        kept.InsertRow(kept.RowCount());
        Fill(kept, kept.RowCount() - 1, tag);
        expected.push_back(tag);
    }
    ExpectRows(kept, expected);

    // A new row is empty; inserts and erases in the first block, across the
    // blocks' seams and at the ends shift every row after them.
    struct TChange {
        bool Insert;
        size_t Row;
    };
    const TChange changes[] = {{true, 0},   {true, 3},  {false, 1},  {true, 5},   {true, 261}, {false, 260},
                               {false, 4},  {true, 600}, {false, 0}, {true, 517}, {false, 699}};
    int tag = 1000;
    for (const TChange& change : changes) {
        if (change.Insert) {
            kept.InsertRow(change.Row);
            const Variant* fresh = kept.Row(change.Row);
            for (size_t i = 0; i < Width; ++i) EXPECT_TRUE(VarIsEmpty(fresh[i]));
            Fill(kept, change.Row, ++tag);
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(change.Row), tag);
        } else {
            kept.EraseRow(change.Row);
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(change.Row));
        }
        ExpectRows(kept, expected);
    }

    // Emptied down to nothing and grown again.
    while (kept.RowCount() > 0) kept.EraseRow(kept.RowCount() / 2);
    kept.InsertRow(0);
    Fill(kept, 0, 7);
    ExpectRows(kept, {7});
    kept.Clear();
    ExpectRows(kept, {});
}

}  // namespace

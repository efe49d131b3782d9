/*
 * Maps row numbers onto one leading block and later fixed-size ones; inserting and erasing shift
 * values between slots, while the split at FFirstRows holds until the next Reset.
 */
#include "platform/data/kept_row_values.h"

#include <utility>

void TKeptRowValues::Reset(std::vector<Variant>&& values, size_t width) {
    FWidth = width;
    FFirstRows = width == 0 ? 0 : values.size() / width;
    values.resize(FFirstRows * width);
    FFirst = std::move(values);
    FBlocks.clear();
    FRowCount = FFirstRows;
}

const Variant* TKeptRowValues::Row(size_t row) const {
    if (row < FFirstRows) return &FFirst[row * FWidth];
    // With 10 first rows, row 300 is later row 290: block 1, row 34.
    const size_t later = row - FFirstRows;
    return &FBlocks[later / BlockRows][(later % BlockRows) * FWidth];
}

void TKeptRowValues::MoveRow(size_t from, size_t to) {
    Variant* source = Row(from);
    Variant* target = Row(to);
    for (size_t i = 0; i < FWidth; ++i) target[i] = std::move(source[i]);
}

void TKeptRowValues::InsertRow(size_t row) {
    // The shift below writes into the new last slot, so it must exist first.
    if (FRowCount == FFirstRows + FBlocks.size() * BlockRows)
        FBlocks.push_back(std::make_unique<Variant[]>(BlockRows * FWidth));
    ++FRowCount;
    // Runs from the end down, so no row is overwritten before it has moved.
    for (size_t at = FRowCount - 1; at > row; --at) MoveRow(at - 1, at);
    Variant* values = Row(row);
    for (size_t i = 0; i < FWidth; ++i) values[i] = Variant();
}

void TKeptRowValues::EraseRow(size_t row) {
    for (size_t at = row; at + 1 < FRowCount; ++at) MoveRow(at + 1, at);
    Variant* last = Row(FRowCount - 1);
    for (size_t i = 0; i < FWidth; ++i) last[i] = Variant();
    --FRowCount;
    // With 10 first rows and two blocks, falling to 266 rows empties the second.
    if (!FBlocks.empty() && FRowCount <= FFirstRows + (FBlocks.size() - 1) * BlockRows) FBlocks.pop_back();
}

#pragma once
// The values a cursor keeps beside its row list: rows of a fixed number of
// values each. The rows read with the list come as one block; rows added
// later (records the cursor posts) go into blocks of their own, so adding a
// row never moves the rows kept before it.
#include <memory>
#include <utility>
#include <vector>

#include "platform/rtl/variant.h"

class TKeptRowValues {
public:
    // Takes `values`, whole rows of `width` values each, as the kept rows.
    void Reset(std::vector<Variant>&& values, size_t width);
    void Clear() { Reset({}, 0); }
    size_t RowCount() const { return FRowCount; }
    size_t ValueCount() const { return FRowCount * FWidth; }
    // The `width` values of row `row` (< RowCount()), one after another.
    Variant* Row(size_t row) { return const_cast<Variant*>(std::as_const(*this).Row(row)); }
    const Variant* Row(size_t row) const;
    // Makes room for a row of empty values at `row` (<= RowCount()); the
    // rows from there on move one on.
    void InsertRow(size_t row);
    void EraseRow(size_t row);

private:
    static constexpr size_t BlockRows = 256;
    // Moves the values of row `from` into row `to`.
    void MoveRow(size_t from, size_t to);

    std::vector<Variant> FFirst;  // the rows taken by Reset
    size_t FFirstRows = 0;
    std::vector<std::unique_ptr<Variant[]>> FBlocks;  // BlockRows rows each, after FFirst's
    size_t FWidth = 0;
    size_t FRowCount = 0;
};

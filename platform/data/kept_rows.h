#pragma once
// The values a cursor keeps of its first rows, so that showing a row reads
// nothing from the database. A value takes one small cell; text goes into
// one block of bytes shared by all of them. Nothing here is built per value
// (no Variant, no string), so keeping a whole table costs little more than
// reading it, and growing the store moves plain memory.
//
// The rows tracked are the first RowCount() of the cursor; each is kept (its
// values are here) or not (it is read from the database when shown).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/data/value_view.h"
#include "platform/rtl/short_copy.h"

class TKeptRows {
    struct TCell;

public:
    TKeptRows() = default;
    // Leaves its memory for the next rows kept (TSpareBuffers).
    ~TKeptRows();
    TKeptRows(const TKeptRows&) = delete;
    TKeptRows& operator=(const TKeptRows&) = delete;

    // No rows tracked; rows of `width` values from now on. Width 0 leaves
    // the memory for the next rows kept.
    void Reset(size_t width);
    size_t Width() const { return FWidth; }
    size_t RowCount() const { return FKept.size(); }
    bool Kept(size_t row) const { return row < FKept.size() && FKept[row] != 0; }
    // The memory the kept values take (cells and text).
    size_t Bytes() const { return CellCount() * sizeof(TCell) + FTextSize; }

    // Loading: a whole new last row of Width() values, kept. False (nothing
    // added) for text too long for a cell.
    bool AppendRow(const TValueView* values);
    // A whole new last row added a value at a time, for a reader that sees
    // each value only while it reads it (no row of views in between): Add
    // each of Width() values in order, then Keep. A row not kept (a text
    // too long for a cell, an exception on the way) is taken back whole:
    // its cells stay room after the rows tracked, and its text is dropped.
    class TAppender {
    public:
        // Room for the whole row is made here, so that each value goes
        // into its cell with no check of its own.
        explicit TAppender(TKeptRows& rows)
            : FRows(rows), FRow(rows.RowRoom()), FCell(FRow), FTextStart(rows.FTextSize) {}
        ~TAppender() {
            if (!FKept) FRows.FTextSize = FTextStart;
        }
        TAppender(const TAppender&) = delete;
        TAppender& operator=(const TAppender&) = delete;

        // False (the row then not to be kept) for text too long for a cell.
        [[gnu::always_inline]] bool Add(const TValueView& value) {
            if (value.Type != varString) {
                *FCell++ = TCell(value.Type, 0, value.Int);  // the widest member carries either
                return true;
            }
            if (value.Size > MaxCellText) return false;
            *FCell++ = TCell(varString, static_cast<std::uint32_t>(value.Size), static_cast<Int64>(FRows.FTextSize));
            FRows.AppendText(value.Text, value.Size);
            return true;
        }
        void Keep() {
            FRows.FKept.push_back(1);
            FKept = true;
        }
        // The whole number (an Integer or Int64 value) of the row's column,
        // once added, as LastWholeNumber finds it.
        bool WholeNumber(size_t column, Int64& value) const { return TKeptRows::WholeNumber(FRow[column], value); }

    private:
        TKeptRows& FRows;
        TCell* const FRow;  // the row's first value's
        TCell* FCell;       // the next value's
        size_t FTextStart;
        bool FKept = false;
    };
    // The whole number (an Integer or Int64 value) of the last row's
    // column, as a reader finds it just after adding the row.
    bool LastWholeNumber(size_t column, Int64& value) const {
        return WholeNumber(FCells[CellCount() - FWidth + column], value);
    }
    // Stops tracking the rows from `rows` on.
    void Truncate(size_t rows);
    // Tracks `count` rows of `from` from row `first` on as the next rows,
    // kept as they are there (its text copied).
    void AppendRows(const TKeptRows& from, size_t first, size_t count);
    // Tracks `rows` rows, the ones added not kept, and turns their order
    // around: rows read walking backwards take the cursor's order.
    void Reverse(size_t rows);
    // Trades rows and memory with `other`, of the same width or not.
    void Swap(TKeptRows& other) noexcept;

    // Width() values of a kept row into `to`.
    void Read(size_t row, Variant* to) const;
    // Keeps Width() values as row `row`; a value no cell holds (an array)
    // leaves the row not kept.
    void Write(size_t row, const Variant* values);
    // A new row, not kept, at `row` (at most RowCount()).
    void Insert(size_t row);
    void Erase(size_t row);
    // Forgets every value; the rows stay tracked, none kept.
    void Drop();

private:
    // Text cells hold the place of their bytes in FText in Int.
    struct TCell {
        TCell() = default;
        TCell(TVarType type, std::uint32_t size, Int64 bits) : Type(type), Size(size), Int(bits) {}
        TVarType Type = varNull;
        std::uint32_t Size = 0;
        union {
            Int64 Int = 0;
            double Float;
        };
    };
    static_assert(sizeof(TCell) == 16);

    static constexpr size_t MaxCellText = std::numeric_limits<std::uint32_t>::max();

    TCell& Cell(size_t row, size_t column) { return FCells[row * FWidth + column]; }
    static bool WholeNumber(const TCell& cell, Int64& value) {
        if (cell.Type != varInteger && cell.Type != varInt64) return false;
        value = cell.Int;
        return true;
    }
    // The cells of the rows tracked, which lead FCells; the ones after
    // them are room for the rows to come.
    size_t CellCount() const { return FKept.size() * FWidth; }
    // The first cell of a new last row, with room for all of its cells.
    [[gnu::always_inline]] TCell* RowRoom() {
        const size_t count = CellCount();
        if (FCells.size() - count < FWidth) MakeCellRoom(count + FWidth);
        return FCells.data() + count;
    }
    // At least `cells` cells in FCells, growing by doubling.
    void MakeCellRoom(size_t cells);
    // Sets one value of a row; text is copied. False (and the cell left
    // as it was) for text too long for a cell.
    bool Set(size_t row, size_t column, const TValueView& value);
    // Adds `size` bytes at `text` after the FTextSize bytes in use: a few
    // bytes of a row at a time, copied into room made beforehand, so that
    // nothing is cleared first for each.
    [[gnu::always_inline]] void AppendText(const char* text, size_t size) {
        if (FText.size() - FTextSize < size) MakeTextRoom(size);
        MoveShortBytes(FText.data() + FTextSize, text, size);
        FTextSize += size;
    }
    // Room for `size` more bytes of text, growing by doubling.
    void MakeTextRoom(size_t size);
    // Marks a cell's text as no longer used.
    void Release(TCell& cell);
    // Copies the text still used into a fresh block when most of it is not.
    void CompactText();

    size_t FWidth = 0;
    // The first CellCount() hold the rows tracked, the rest is room.
    std::vector<TCell> FCells;
    std::vector<unsigned char> FKept;
    // The bytes of text cells: the first FTextSize are in use, the rest is
    // room made for what comes next.
    std::vector<char> FText;
    size_t FTextSize = 0;
    size_t FUnusedText = 0;  // bytes of FText no cell holds any more
};

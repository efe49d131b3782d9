#include "platform/data/kept_rows.h"

#include <algorithm>
#include <limits>
#include <span>

#include "platform/data/spare_buffers.h"

namespace {

// Below this much unused text the block is left as it is.
constexpr size_t MinCompactedText = size_t{64} << 10;
// How much room for text is made at a time.
constexpr size_t TextRoomStep = size_t{16} << 10;
// How many cells of room are made at a time.
constexpr size_t CellRoomStep = 1024;

}  // namespace

TKeptRows::~TKeptRows() { Reset(0); }

void TKeptRows::Reset(size_t width) {
    FWidth = width;
    // The cells stay as room for the next rows'.
    FKept.clear();
    // The room made for text stays for the next rows' text.
    FTextSize = 0;
    FUnusedText = 0;
    if (width == 0) {
        TSpareBuffers<TCell>::Give(FCells);
        TSpareBuffers<unsigned char>::Give(FKept);
        TSpareBuffers<char>::Give(FText);
        return;
    }
    if (FCells.capacity() == 0) FCells = TSpareBuffers<TCell>::Take();
    if (FKept.capacity() == 0) FKept = TSpareBuffers<unsigned char>::Take();
    if (FText.capacity() == 0) FText = TSpareBuffers<char>::Take();
}

bool TKeptRows::AppendRow(const TValueView* values) {
    TAppender row(*this);
    for (const TValueView *value = values, *end = values + FWidth; value != end; ++value)
        if (!row.Add(*value)) return false;
    row.Keep();
    return true;
}

void TKeptRows::MakeCellRoom(size_t cells) {
    if (FCells.capacity() < cells) FCells.reserve(std::max(2 * FCells.capacity(), cells));
    // Grown a few pages at a time: memory reserved is not touched before it is used.
    FCells.resize(std::min(FCells.capacity(), std::max(cells, FCells.size() + CellRoomStep)));
}

void TKeptRows::MakeTextRoom(size_t size) {
    const size_t needed = FTextSize + size;
    if (FText.capacity() < needed) FText.reserve(std::max(2 * FText.capacity(), needed));
    // Cleared a few pages at a time: memory reserved is not touched before it is used.
    FText.resize(std::min(FText.capacity(), std::max(needed, FText.size() + TextRoomStep)));
}

void TKeptRows::Release(TCell& cell) {
    if (cell.Type == varString) FUnusedText += cell.Size;
    cell.Type = varNull;
    cell.Size = 0;
}

bool TKeptRows::Set(size_t row, size_t column, const TValueView& value) {
    TCell& cell = Cell(row, column);
    if (value.Type != varString) {
        Release(cell);
        cell.Type = value.Type;
        cell.Int = value.Int;  // the widest member carries either
        return true;
    }
    if (value.Size > std::numeric_limits<std::uint32_t>::max()) return false;
    // Text no longer than the one it replaces takes its place.
    if (cell.Type == varString && value.Size <= cell.Size) {
        std::copy_n(value.Text, value.Size, FText.begin() + static_cast<std::ptrdiff_t>(cell.Int));
        FUnusedText += cell.Size - value.Size;
    } else {
        Release(cell);
        cell.Int = static_cast<Int64>(FTextSize);
        AppendText(value.Text, value.Size);
    }
    cell.Type = varString;
    cell.Size = static_cast<std::uint32_t>(value.Size);
    return true;
}

void TKeptRows::Truncate(size_t rows) {
    // Asked of the rows, not the cells: a store of no columns has rows but no cells.
    if (rows >= RowCount()) return;
    const size_t count = CellCount();
    for (size_t at = rows * FWidth; at < count; ++at) Release(FCells[at]);
    FKept.resize(rows);
    CompactText();
}

void TKeptRows::AppendRows(const TKeptRows& from, size_t first, size_t count) {
    if (from.FWidth != FWidth) {
        for (size_t row = 0; row < count; ++row) Insert(RowCount());
        return;
    }
    const size_t width = FWidth;
    const size_t end = first + count;
    for (size_t row = first; row < end;) {
        if (!from.Kept(row)) {
            Insert(RowCount());
            ++row;
            continue;
        }
        // A run of kept rows (mostly all of them) goes over at once: its
        // cells as they are, their text to the end of this store.
        size_t runEnd = row + 1;
        while (runEnd < end && from.Kept(runEnd)) ++runEnd;
        const TCell* source = from.FCells.data() + row * width;
        const size_t cellCount = (runEnd - row) * width;
        size_t textBytes = 0;
        for (size_t c = 0; c < cellCount; ++c)
            if (source[c].Type == varString) textBytes += source[c].Size;
        if (FText.size() - FTextSize < textBytes) MakeTextRoom(textBytes);
        const size_t firstCell = CellCount();
        if (FCells.size() - firstCell < cellCount) MakeCellRoom(firstCell + cellCount);
        TCell* const cells = FCells.data() + firstCell;
        std::copy_n(source, cellCount, cells);
        FKept.insert(FKept.end(), runEnd - row, 1);
        const char* text = from.FText.data();
        char* to = FText.data();
        size_t textAt = FTextSize;
        for (size_t c = 0; c < cellCount; ++c) {
            TCell& cell = cells[c];
            if (cell.Type != varString) continue;
            MoveShortBytes(to + textAt, text + cell.Int, cell.Size);
            cell.Int = static_cast<Int64>(textAt);
            textAt += cell.Size;
        }
        FTextSize = textAt;
        row = runEnd;
    }
}

void TKeptRows::Reverse(size_t rows) {
    while (RowCount() < rows) Insert(RowCount());
    // Text stays where it is: cells hold its place, not their order.
    const size_t width = FWidth;
    TCell* const cells = FCells.data();
    for (size_t low = 0, high = RowCount(); low + 1 < high; ++low) {
        --high;
        TCell* const a = cells + low * width;
        TCell* const b = cells + high * width;
        for (size_t c = 0; c < width; ++c) std::swap(a[c], b[c]);
    }
    std::reverse(FKept.begin(), FKept.end());
}

void TKeptRows::Swap(TKeptRows& other) noexcept {
    std::swap(FWidth, other.FWidth);
    FCells.swap(other.FCells);
    FKept.swap(other.FKept);
    FText.swap(other.FText);
    std::swap(FTextSize, other.FTextSize);
    std::swap(FUnusedText, other.FUnusedText);
}

namespace {

// Read's cells from `cell` on, whatever `to` held. A template only to
// name the cell type, which is TKeptRows' own.
template <class TKeptCell>
[[gnu::noinline]] void ReadCells(const TKeptCell* cell, const TKeptCell* end, const char* text, Variant* to) {
    for (; cell != end; ++cell, ++to) {
        if (cell->Type == varString) to->SetText(text + cell->Int, cell->Size);
        else AssignScalar(*to, cell->Type, cell->Int);
    }
}

}  // namespace

void TKeptRows::Read(size_t row, Variant* to) const {
    // Held in locals: writing text into `to` could otherwise change them as far as the compiler knows.
    const TCell* cell = FCells.data() + row * FWidth;
    const TCell* const end = cell + FWidth;
    const char* text = FText.data();
    // A buffer taking row after row mostly holds values of the types of the
    // row's cells already, and text as long. Those change only their bits,
    // with no call, so that this needs no frame; the first other value
    // leaves the rest to ReadCells.
    for (; cell != end; ++cell, ++to) {
        const TVarType type = cell->Type;
        if (type != to->VType()) break;
        if (type == varInteger) to->SetOrdinal(type, static_cast<std::int32_t>(cell->Int));
        else if (type == varDouble || type == varDate) to->SetFloat(type, std::bit_cast<double>(cell->Int));
        else if (type != varString || !to->OverwriteText(text + cell->Int, cell->Size)) break;
    }
    if (cell != end) ReadCells(cell, end, text, to);
}

void TKeptRows::Write(size_t row, const Variant* values) {
    String text;
    for (size_t c = 0; c < FWidth; ++c) {
        if (!IsViewable(VarType(values[c])) || !Set(row, c, ViewOf(values[c], text))) {
            for (size_t other = 0; other < FWidth; ++other) Release(Cell(row, other));
            FKept[row] = 0;
            return;
        }
    }
    FKept[row] = 1;
    CompactText();
}

void TKeptRows::Insert(size_t row) {
    // Only the rows after it move; the room behind them is not touched.
    const size_t count = CellCount();
    if (FCells.size() - count < FWidth) MakeCellRoom(count + FWidth);
    FKept.insert(FKept.begin() + static_cast<std::ptrdiff_t>(row), 0);
    TCell* const first = FCells.data() + row * FWidth;
    std::copy_backward(first, FCells.data() + count, FCells.data() + count + FWidth);
    std::fill_n(first, FWidth, TCell());
}

void TKeptRows::Erase(size_t row) {
    for (size_t c = 0; c < FWidth; ++c) Release(Cell(row, c));
    TCell* const first = FCells.data() + row * FWidth;
    std::copy(first + FWidth, FCells.data() + CellCount(), first);
    FKept.erase(FKept.begin() + static_cast<std::ptrdiff_t>(row));
    CompactText();
}

void TKeptRows::Drop() {
    std::fill_n(FCells.begin(), CellCount(), TCell());
    std::fill(FKept.begin(), FKept.end(), 0);
    FTextSize = 0;
    FUnusedText = 0;
}

void TKeptRows::CompactText() {
    if (FUnusedText < MinCompactedText || FUnusedText < FTextSize / 2) return;
    std::vector<char> text;
    text.reserve(FTextSize - FUnusedText);
    for (TCell& cell : std::span(FCells.data(), CellCount())) {
        if (cell.Type != varString) continue;
        const auto from = FText.begin() + static_cast<std::ptrdiff_t>(cell.Int);
        cell.Int = static_cast<Int64>(text.size());
        text.insert(text.end(), from, from + cell.Size);
    }
    FText = std::move(text);
    FTextSize = FText.size();
    FUnusedText = 0;
}

// The grid's own column widths and row heights in form files.
#include <algorithm>

#include "platform/classes/filer.h"
#include "platform/controls/grids/custom_grid.h"
#include "platform/rtl/exceptions.h"

bool TCustomGrid::SizesDiffer(const std::vector<int>& sizes, const std::vector<int>* ancestorSizes, int defaultSize) {
    if (ancestorSizes) return sizes != *ancestorSizes;
    return std::any_of(sizes.begin(), sizes.end(), [defaultSize](int size) { return size != defaultSize; });
}

void TCustomGrid::DefineProperties(TFiler& filer) {
    inherited::DefineProperties(filer);
    const auto* ancestor = dynamic_cast<const TCustomGrid*>(filer.Ancestor());
    filer.DefineProperty(
        "ColWidths", [this](TReader& reader) { ReadSizes(reader, true); },
        [this](TWriter& writer) { WriteSizes(writer, FColWidths); },
        SizesDiffer(FColWidths, ancestor ? &ancestor->FColWidths : nullptr, FDefaultColWidth));
    filer.DefineProperty(
        "RowHeights", [this](TReader& reader) { ReadSizes(reader, false); },
        [this](TWriter& writer) { WriteSizes(writer, FRowHeights); },
        SizesDiffer(FRowHeights, ancestor ? &ancestor->FRowHeights : nullptr, FDefaultRowHeight));
}

// The whole list is read before any size changes, so a bad list leaves the
// grid as it was. A list may be shorter than the axis, never longer.
void TCustomGrid::ReadSizes(TReader& reader, bool columns) {
    std::vector<int>& sizes = columns ? FColWidths : FRowHeights;
    std::vector<int> read;
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        const int size = reader.ReadInteger();
        if (size < 0 || read.size() >= sizes.size()) throw EReadError("Invalid property value");
        read.push_back(size);
    }
    reader.ReadListEnd();
    std::copy(read.begin(), read.end(), sizes.begin());
    ClampPositions();
    InvalidateGrid();
}

void TCustomGrid::WriteSizes(TWriter& writer, const std::vector<int>& sizes) {
    writer.WriteListBegin();
    for (int size : sizes) writer.WriteInteger(size);
    writer.WriteListEnd();
}

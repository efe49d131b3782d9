#pragma once
// What the grid's and the tree's "InitRows" formats share: the 34-byte
// header and the update bracket a reading runs in.
#include <functional>

#include "lib/grid/grid.h"

class TReader;
class TWriter;

// Each level of rows is a level of the node tree, which many operations walk
// level by level: a stream cannot nest them deeper than this.
constexpr size_t MaxInitRowsDepth = 1000;

// The descriptor and the version this library writes.
void WriteInitRowsHeader(TWriter& writer);
// Reads and checks the header, answering the version; a wrong descriptor
// raises "Invalid Descriptor", a newer version "Invalid Version", both in
// the grid's name.
unsigned ReadInitRowsHeader(TReader& reader, const TQzCustomGrid& grid);

// The node lists below `root`, depth first: each list its child count, each
// node what `writeNode` writes, then whether it has children, whose list
// follows at once.
void WriteInitRowsNodes(TWriter& writer, TQzCustomGridNode* root,
                        const std::function<void(TQzCustomGridNode*)>& writeNode);

// Every column's Id, whether the node's cell is Null, and its value when not.
void WriteInitRowsCells(TWriter& writer, const TQzCustomGridColumns& columns, TQzCustomGridNode* node);

// A grid update for the life of the guard (none for a nil grid), so that an
// error halfway leaves the grid able to rebuild and paint again.
class TInitRowsUpdate {
public:
    explicit TInitRowsUpdate(TQzCustomGrid* grid) : FGrid(grid) {
        if (FGrid) FGrid->BeginGridUpdate();
    }
    ~TInitRowsUpdate() {
        if (FGrid) FGrid->EndGridUpdate();
    }
    TInitRowsUpdate(const TInitRowsUpdate&) = delete;
    TInitRowsUpdate& operator=(const TInitRowsUpdate&) = delete;

private:
    TQzCustomGrid* FGrid;
};

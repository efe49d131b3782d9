#pragma once
// TQzGrid: the in-memory grid, with its node, column and column-collection
// classes.
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"

class TQzGridNode : public TQzCustomGridNode {
    QZ_OBJECT(TQzGridNode, TQzCustomGridNode)
public:
    using TQzCustomGridNode::TQzCustomGridNode;
    TQzGridNode* Items(Integer index) const { return static_cast<TQzGridNode*>(TQzCustomGridNode::Items(index)); }
    TQzGridNode* AddChild() { return static_cast<TQzGridNode*>(TQzCustomGridNode::AddChild()); }
};

class TQzGridColumn : public TQzCustomGridColumn {
    QZ_OBJECT(TQzGridColumn, TQzCustomGridColumn)
public:
    explicit TQzGridColumn(TCollection* collection) : TQzCustomGridColumn(collection) {}
};

class TQzGridColumns : public TQzCustomGridColumns {
    QZ_OBJECT(TQzGridColumns, TQzCustomGridColumns)
public:
    TQzGridColumns(TQzCustomGrid* grid, TClass columnClass) : TQzCustomGridColumns(grid, columnClass) {}
    TQzGridColumn* Items(Integer index) const {
        return static_cast<TQzGridColumn*>(TQzCustomGridColumns::Items(index));
    }
    TQzGridColumn* Add() { return static_cast<TQzGridColumn*>(TQzCustomGridColumns::Add()); }
};

class TQzGrid : public TQzCustomGrid {
    QZ_OBJECT(TQzGrid, TQzCustomGrid)
public:
    explicit TQzGrid(TComponent* owner);

    TQzGridNode* Root() const { return static_cast<TQzGridNode*>(TQzCustomGrid::Root()); }
    TQzGridColumns* Columns() const { return static_cast<TQzGridColumns*>(TQzCustomGrid::Columns()); }
};

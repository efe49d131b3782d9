#pragma once
// TQzCustomGridNode: a row of the grid's tree. A data node owns one record of
// the row store, a group node one of the summary store (the root's record
// holds the footer totals). Cells are read and written by column Id through
// the columns.
#include <span>
#include <vector>

#include "lib/record_store/memory_field.h"
#include "platform/classes/persistent.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/variant.h"

class TQzCustomGrid;
class TQzCustomGridNode;
class TField;
class TQzMemoryLabel;
class TQzSetBackGround;
class TStream;
class TCanvas;

// Node flags.
enum : Byte { gnfDeletingChildren = 1, gnfDeletedByParent = 2, gnfNoRecord = 4, gnfGroup = 8, gnfSelected = 16 };

// Makes a node of the grid's node class.
using TQzGridNodeClass = TQzCustomGridNode* (*)(TQzCustomGrid* grid, Byte flags);

class TQzCustomGridNode : public TPersistent {
    QZ_OBJECT(TQzCustomGridNode, TPersistent)
public:
    TQzCustomGridNode(TQzCustomGrid* grid, Byte flags);
    ~TQzCustomGridNode() override;
    TQzCustomGridNode(const TQzCustomGridNode&) = delete;
    TQzCustomGridNode& operator=(const TQzCustomGridNode&) = delete;

    TQzCustomGrid* Grid() const { return FGrid; }
    TQzCustomGridNode* Parent() const { return FParent; }
    Integer Stamp() const { return FStamp; }
    Integer Level() const { return FLevel; }
    Byte Flags() const { return FFlags; }
    TQzRecordBuffer Record() const { return FRecord; }
    // Where the record is kept, for the stores to rewrite it.
    TQzRecordBuffer* RecordCell() { return &FRecord; }
    Integer RowIndex() const { return FRowIndex; }
    void SetRowIndex(Integer value) { FRowIndex = value; }
    bool HasChildrenMark() const { return FHasChildrenMark; }
    // Data rows below a group row or the root, as the summaries last counted.
    Integer DataRowCount() const { return FDataRowCount; }
    void SetDataRowCount(Integer value) { FDataRowCount = value; }
    void SetHasChildrenMark(bool value) { FHasChildrenMark = value; }

    // ---- tree ----
    Integer Count() const { return static_cast<Integer>(FChildren.size()); }
    // Appends or deletes children at the end; a negative count means 0.
    void SetCount(Integer value);
    // No range check: CheckIndex first where the index comes from outside.
    TQzCustomGridNode* Items(Integer index) const { return FChildren[static_cast<size_t>(index)]; }
    // Raises "List index out of bounds (%d)" outside 0 .. Count - 1.
    void CheckIndex(Integer index) const;
    // Position in the parent; -1 for the root.
    Integer Index() const;
    bool IsLastChild() const;
    bool IsAncestorOf(const TQzCustomGridNode* node) const;
    bool IsGroupNode() const { return (FFlags & gnfGroup) != 0; }
    bool HasChildren() const { return FHasChildrenMark || !FChildren.empty(); }
    // Every ancestor is expanded.
    bool IsVisible() const;
    bool IsFocusedRow() const;
    // The next sibling of this node or of its nearest ancestor that has one.
    TQzCustomGridNode* NextAfterSubtree() const;

    TQzCustomGridNode* AddChild();
    // Count itself appends; raises "List index out of bounds (%d)" past it.
    TQzCustomGridNode* InsertChild(Integer index);
    void DeleteChild(Integer index);
    void Clear();
    // Frees the children without any notification (the grouping rebuilds them).
    void ClearChildren();
    void AttachChild(TQzCustomGridNode* node);
    void InsertExisting(Integer index, TQzCustomGridNode* node);
    // A node of the grid's class with these flags, attached, without repaint.
    TQzCustomGridNode* NewChild(Byte flags);

    bool Expanded() const { return FExpanded || !FParent; }
    void SetExpanded(bool value);
    void ExpandParents();
    bool Selected() const { return (FFlags & gnfSelected) != 0; }
    void SetSelected(bool value);

    // ---- values by column Id; each raises "Column Id not found" ----
    Variant GetValue(Integer id);
    void SetValue(Integer id, const Variant& value);
    String GetDisplayText(Integer id);
    Variant GetSummaryValue(Integer id);
    void ClearValue(Integer id);
    TStream* GetBlobStream(Integer id);
    TStream* CreateBlobStream(Integer id);
    void CloseBlobStream(Integer id);
    void LoadBlobFromStream(Integer id, TStream* source);
    void SaveBlobToStream(Integer id, TStream* dest);
    // The same through the blob stream the field's data set opens on it.
    void LoadBlobFromField(Integer id, TField* field);
    void SaveBlobToField(Integer id, TField* field);

    // ---- caption ----
    // A label from a package shown in the column of Id 0; an empty name or a
    // negative Id removes it. Nothing without the grid's label field.
    void SetLabelId(const String& pkgName, Integer id);
    String GetLabelPkgName() const;
    Integer GetLabelId() const;
    TQzMemoryLabel* GetLabel() const;
    // The label's text; empty without a label.
    String GetLabelCaption() const;
    // The caption the grid gives this node's group row.
    void GetGroupText(String& text);

    // ---- geometry (grid_node_geometry.cpp) ----
    // Before the rows origin, from the last layout.
    Integer Top() const;
    Integer Bottom() const;
    // The row's own height, measured once per layout.
    Integer Height();
    Integer HeightWithNotes();
    Integer FooterHeight() { return Bottom() - Top() - HeightWithNotes(); }
    Integer RowBottom();
    TRect RowRect();
    TRect LineRect();
    TRect NotesRect();
    TRect IndicatorRect();
    // The line less its right and bottom grid lines, right of the indent.
    TRect CellsRect();
    // The footers of the groups that end with this row.
    TRect GroupFooterRect();
    // Client y below the node's last row and the footers of the groups
    // inside its subtree.
    Integer SubtreeBottom();
    // Visible, and its row meets the grid's data area.
    bool IsOnScreen();
    // The group footer is drawn below the row.
    bool ClosesGroupLevel() const;

    // ---- repaint (grid_node_areas.cpp), nothing while the row is not laid out ----
    void InvalidateRow();
    // The row's cells and notes, without its group footers.
    void InvalidateLine();
    void InvalidateNotes();
    void InvalidateIndicator();
    // How far the row's first cell is indented.
    Integer Indent() const { return GetIndent(); }

    // ---- tree (tree_ordering.cpp) ----
    // The same children in a new order: each keeps its subtree, expansion
    // and selection.
    void ReorderChildren(std::span<TQzCustomGridNode* const> order);

    // ---- painting (grid_node_paint.cpp) ----
    // The row's background, indent and tree lines (and a group row's caption)
    // into its line rectangle; the cells are the grid's.
    virtual void Paint(TCanvas& canvas, const TRect& rect);
    // What Paint leaves under the cells: a data row's plain fill, which the
    // cells of the same background need not fill again; nil for a group row.
    virtual TQzSetBackGround* CellsBackGround();
    // The footers of the groups this row closes.
    virtual void PaintGroupFooter(TCanvas& canvas, const TRect& rect);
    void PaintNotes(TCanvas& canvas, const TRect& rect);
    void PaintIndicator(TCanvas& canvas, const TRect& rect);

protected:
    virtual Integer GetIndent() const;

private:
    class TDeletingChildren;
    void Attach(TQzCustomGridNode* node, Integer index);
    // Takes the node out of its parent's list; its children go first.
    void Detach(Integer index);
    void FreeChildren();
    // ---- painting (grid_node_paint.cpp) ----
    // The background of the group rows of `level` (0 for the outermost).
    TColor LevelColor(Integer level) const;
    // The level bands and tree lines of the first `columns` indent columns;
    // `rowLine` draws the elbow into this row.
    void PaintIndent(TCanvas& canvas, const TRect& rect, Integer columns, bool rowLine) const;
    void PaintRowLines(TCanvas& canvas, const TRect& rect) const;

    TQzCustomGrid* FGrid;
    TQzCustomGridNode* FParent = nullptr;
    std::vector<TQzCustomGridNode*> FChildren;
    TQzRecordBuffer FRecord = nullptr;
    Integer FStamp = 0;
    Integer FLevel = 0;
    Integer FRowIndex = -1;
    Integer FDataRowCount = 0;
    Byte FFlags;
    bool FExpanded = false;
    bool FHasChildrenMark = false;
};

// A tree row's own picture: the row background, a frame for each level cell
// before the node's, the tree lines through the levels, the expand image of
// a node with children and, one cell each, its check box and images. Under
// the last row of a branch, the footer lines of the levels it closes.
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_images.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_lines.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "lib/grid/tree.h"
#include "platform/graphics/canvas.h"

namespace {

// Centred in its cell; the top keeps the cell top's parity, so that dotted
// lines and images meet the same way on every row.
void DrawTreeImage(TCanvas& canvas, const TRect& cell, TQzMemoryImage* image) {
    TRect measured;
    DrawMemoryImage(canvas, cell, image, measured, false, 0, 0, false, true, istAll, true);
    const Integer x = cell.Left + (cell.Width() - measured.Width()) / 2;
    Integer y = (cell.Height() - measured.Height()) / 2;
    if (y % 2 != 0) ++y;
    DrawMemoryImage(canvas, TRect{x, cell.Top + y, x + measured.Width(), cell.Top + y + measured.Height()}, image,
                    measured, false, 0, 0, false, true, istAll, false);
}

// The level cell `index` of a row or footer line, counted from its left.
TRect TreeLevelCell(const TRect& rect, Integer index, Integer width) {
    return TRect{rect.Left + index * width, rect.Top, rect.Left + (index + 1) * width, rect.Bottom};
}

// An ancestor's cell carries a line through while its branch goes on below:
// the node's parent's cell is `index`, the outer ones lie left of it.
void DrawAncestorTreeLines(TCanvas& canvas, const TQzCustomGridNode& node, const TRect& rect, Integer index,
                           Integer width, TQzSetColor* lines) {
    for (const TQzCustomGridNode* branch = node.Parent(); branch && index >= 0; branch = branch->Parent(), --index)
        if (!branch->IsLastChild())
            DrawDottedLines(canvas, TreeLevelCell(rect, index, width), false, true, false, true, lines);
}

}  // namespace

Integer TQzCustomTreeNode::TreeLevel() const { return Level() - (CustomTree()->ShowRoot() ? 0 : 1); }

void TQzCustomTreeNode::Paint(TCanvas& canvas, const TRect& rect) {
    TQzCustomTree& tree = *CustomTree();
    TQzGridRowsCfg& rows = *tree.RowsCfg();
    FillBackGround(canvas, rect, tree.RowBackGround(this));
    const Integer width = tree.Tree()->TreeWidth();
    const Integer level = TreeLevel();
    auto cell = [&](Integer index) { return TreeLevelCell(rect, index, width); };
    if (rows.VertLines() && rows.HorzLines())
        for (Integer i = 0; i < level - 1; ++i)
            DrawGridLines(canvas, cell(i), glsSingle, rows.SetColLines(), nullptr, true, true,
                          TQzGridEdges{false, false, true, true});
    if (tree.Tree()->VisibleLines() && level > 0) {
        TQzSetColor* lines = tree.Tree()->SetColLines();
        // The node's own cell: the elbow, going on down to a next sibling.
        DrawDottedLines(canvas, cell(level - 1), false, true, true, !IsLastChild(), lines);
        DrawAncestorTreeLines(canvas, *this, rect, level - 2, width, lines);
    }
    if (level > 0 && HasChildren())
        DrawTreeImage(canvas, cell(level - 1), Expanded() ? tree.Tree()->ImageContract() : tree.Tree()->ImageExpand());
    Integer next = level;
    if (tree.CheckStates()->Visible())
        DrawTreeImage(canvas, cell(next++), tree.CheckStates()->ImageOf(GetCheckState()));
    auto* self = const_cast<TQzCustomTreeNode*>(this);
    if (tree.HasImage(self, TQzCustomTree::tikStateImage)) DrawTreeImage(canvas, cell(next++), GetStateImage());
    const bool focusedImage = IsFocusedRow() && tree.HasImage(self, TQzCustomTree::tikFocusedImage);
    if (focusedImage) DrawTreeImage(canvas, cell(next), GetFocusedImage());
    else if (tree.HasImage(self, TQzCustomTree::tikImage)) DrawTreeImage(canvas, cell(next), GetImage());
}

void TQzCustomTreeNode::PaintGroupFooter(TCanvas& canvas, const TRect& rect) {
    TQzCustomTree& tree = *CustomTree();
    TQzGridRowsCfg& rows = *tree.RowsCfg();
    const Integer footer = tree.Geometry().GroupFooterHeight;
    const Integer width = tree.Tree()->TreeWidth();
    TQzSetColor* lines = tree.Tree()->VisibleLines() ? tree.Tree()->SetColLines() : nullptr;
    const TQzCustomTreeNode* closing = this;
    // One line for the branch this row ends, then one for every enclosing
    // branch that ends with it, each a level further out.
    for (Integer line = 0; closing && closing->Level() > 1; ++line) {
        const TRect lineRect{rect.Left, rect.Top + line * footer, rect.Right, rect.Top + (line + 1) * footer};
        FillBackGround(canvas, lineRect, tree.GroupSummary()->SetBackGround());
        const Integer level = closing->TreeLevel();
        for (Integer i = 0; i < level; ++i)
            DrawGridLines(canvas, TreeLevelCell(lineRect, i, width), glsSingle, rows.SetColLines(), nullptr,
                          rows.VertLines(), rows.HorzLines(), TQzGridEdges{false, false, true, true});
        if (lines) DrawAncestorTreeLines(canvas, *closing, lineRect, level - 2, width, lines);
        if (!closing->IsLastChild()) break;
        closing = static_cast<const TQzCustomTreeNode*>(closing->Parent());
    }
}

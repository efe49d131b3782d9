// What a node paints of its own row: the background with the bands of the
// group levels in its indent, the tree lines, the group caption with its
// expand image, the notes line, the group footers' background and the
// indicator cell. The cells themselves are the grid's.
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_lines.h"
#include "lib/grid/grid_node.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "platform/graphics/canvas.h"

namespace {

// The node's ancestor (or itself) at `level`.
const TQzCustomGridNode* AncestorAt(const TQzCustomGridNode* node, Integer level) {
    while (node && node->Level() > level) node = node->Parent();
    // A node already at or above `level` comes back as it is, and running off the root gives null,
    // so callers test the result before using it.
    return node;
}

}  // namespace

// `level` counts from 0, like the indent columns. A group node at level 2 fills its row with
// LevelColor(1), and its children ask for the same value for their column 1, so the band runs on
// unbroken from the caption down through the rows below it.
TColor TQzCustomGridNode::LevelColor(Integer level) const {
    TQzCustomGrid& grid = *FGrid;
    const TColor group = grid.Grouping()->Rows()->SetBackGround()->GetColor();
    const Integer groups = grid.GroupCount();
    // Without a gradient every level has the one group colour. The test for groups also keeps a
    // count of zero from reaching MixColors.
    if (!grid.Grouping()->Rows()->Gradient() || groups < 1) return group;
    return MixColors(group, grid.RowsCfg()->SetBGLines1()->GetColor(), level, groups);
}

// Paints `columns` strips of the tree's width from the left of `rect`, fills first and tree lines
// over them. `rowLine` tells whether `rect` is the node's own line, which gets the elbow, or a
// strip below it such as the notes or a footer, where the lines can merely pass through.
void TQzCustomGridNode::PaintIndent(TCanvas& canvas, const TRect& rect, Integer columns, bool rowLine) const {
    TQzCustomGrid& grid = *FGrid;
    const Integer width = grid.Tree()->TreeWidth();
    TQzSetBackGround* background = grid.Grouping()->Rows()->SetBackGround();
    if (grid.Grouping()->Rows()->Gradient()) {
        for (Integer j = 0; j < columns; ++j)
            FillGridRect(canvas, TRect{rect.Left + j * width, rect.Top, rect.Left + (j + 1) * width, rect.Bottom},
                         LevelColor(j));
    } else if (background->IsPlain()) {
        // One colour for every level: the columns are one fill.
        if (columns > 0)
            FillGridBackGround(canvas, TRect{rect.Left, rect.Top, rect.Left + columns * width, rect.Bottom},
                               background);
    } else {
        // A background that is not plain is filled once per column, so each column shows the whole
        // of it instead of a slice of one wide fill.
        for (Integer j = 0; j < columns; ++j)
            FillGridBackGround(canvas, TRect{rect.Left + j * width, rect.Top, rect.Left + (j + 1) * width, rect.Bottom},
                               background);
    }
    if (!grid.Tree()->VisibleLines()) return;
    TQzSetColor* lines = grid.Tree()->SetColLines();
    // A line column exists for each level above the node's own, up to the parent's. At level 3,
    // column 1 is the parent's and column 0 belongs to the level above. At level 1 the bound is -1
    // and the loop draws nothing.
    for (Integer j = 0; j < columns && j <= FLevel - 2; ++j) {
        const TRect column{rect.Left + j * width, rect.Top, rect.Left + (j + 1) * width, rect.Bottom};
        if (rowLine && j == FLevel - 2) {
            // The parent's column: the elbow into this row, going on to the
            // next sibling.
            DrawDottedLines(canvas, column, false, true, true, !IsLastChild(), lines);
            continue;
        }
        // A column of an ancestor goes on down while the branch it leads to
        // has a sibling below.
        const TQzCustomGridNode* branch = AncestorAt(this, j + 2);
        // Column j leads to the ancestor at level j + 2. For a node at level 3, column 0 asks
        // whether its level 2 parent has a later sibling. When `rowLine` is false, the parent's
        // column also gets here and the branch is the node itself, so its line stops below a last
        // child.
        if (branch && !branch->IsLastChild()) DrawDottedLines(canvas, column, false, true, false, true, lines);
    }
}

// Draws just the bottom edge of the row. The painters call it after their fills, which would
// otherwise cover the line.
void TQzCustomGridNode::PaintRowLines(TCanvas& canvas, const TRect& rect) const {
    TQzGridRowsCfg& rows = *FGrid->RowsCfg();
    DrawGridLines(canvas, rect, glsSingle, rows.SetColLines(), nullptr, false, rows.HorzLines(),
                  TQzGridEdges{false, false, false, true});
}

// PaintRow hands this fill to the cells that lie inside the node's line. A group node has no
// cells, hence null.
TQzSetBackGround* TQzCustomGridNode::CellsBackGround() { return IsGroupNode() ? nullptr : FGrid->RowBackGround(this); }

// A data row is three steps: fill, indent, bottom line. A group row adds the selection, its own
// tree column with the expand image, and the caption. Each step paints over the one before it, so
// the order matters.
void TQzCustomGridNode::Paint(TCanvas& canvas, const TRect& rect) {
    TQzCustomGrid& grid = *FGrid;
    const Integer indent = GetIndent();
    const TRect rest{rect.Left + indent, rect.Top, rect.Right, rect.Bottom};
    if (!IsGroupNode()) {
        FillGridBackGround(canvas, rest, grid.RowBackGround(this));
        PaintIndent(canvas, rect, FLevel - 1, true);
        PaintRowLines(canvas, rect);
        return;
    }
    if (grid.Grouping()->Rows()->Gradient() && grid.GroupCount() > 0)
        FillGridRect(canvas, rest, LevelColor(FLevel - 1));
    else FillGridBackGround(canvas, rest, grid.Grouping()->Rows()->SetBackGround());
    const bool focused = IsFocusedRow();
    // The selection goes over the group's fill and starts at the indent, so the bands of the
    // enclosing levels keep their colours.
    if (focused) FillGridBackGround(canvas, rest, grid.Text()->SetBGSelected());
    PaintIndent(canvas, rect, FLevel - 1, true);
    const Integer width = grid.Tree()->TreeWidth();
    // The node's own column follows the FLevel - 1 columns PaintIndent has just filled. With a
    // width of 16, a level 2 node has its own column from 16 to 32.
    const TRect own{rect.Left + (FLevel - 1) * width, rect.Top, rect.Left + FLevel * width, rect.Bottom};
    FillGridRect(canvas, own,
                 grid.Grouping()->Rows()->Gradient() ? LevelColor(FLevel - 1)
                                                     : grid.Grouping()->Rows()->SetBackGround()->GetColor());
    // An open group starts a line here that the first child's elbow takes up in the row below. The
    // child is one level deeper, so its parent's column is this same column.
    if (grid.Tree()->VisibleLines() && Expanded() && HasChildren())
        DrawDottedLines(canvas, own, false, false, false, true, grid.Tree()->SetColLines());
    PaintRowLines(canvas, rect);
    TQzMemoryImage* image = Expanded() ? grid.Tree()->ImageContract() : grid.Tree()->ImageExpand();
    TRect measured;
    // This call measures and draws nothing. The size it returns centres the image for the second
    // call.
    DrawMemoryImage(canvas, own, image, measured, false, 0, 0, false, true, istAll, true);
    const Integer x = own.Left + (own.Width() - measured.Width()) / 2;
    Integer y = (rect.Height() - measured.Height()) / 2;
    // The offset is brought to an even number towards zero: a row of 19 with an image of 9 gives
    // 5, then 4. An image taller than its row has a negative offset, and -3 becomes -2.
    y -= y % 2;
    DrawMemoryImage(canvas, TRect{x, rect.Top + y, x + measured.Width(), rect.Top + y + measured.Height()}, image,
                    measured, false, 0, 0, false, true, istAll, false);
    String caption;
    grid.GetGroupText(this, caption);
    const Integer margin = grid.Grouping()->Rows()->MarginTopBottom();
    // Keeps the caption off the row's edges and its bottom line. The margin is taken from both top
    // and bottom, so a large one shrinks the text's height twice over.
    const TRect text{rest.Left + 2, rect.Top + 1 + margin, rest.Right - 1, rect.Bottom - 1 - margin};
    TQzSetColor* color = focused ? grid.Text()->SetColSelected() : grid.Grouping()->Rows()->SetColText();
    TRect drawn;
    DrawCaptionText(canvas, text, caption, drawn, grid.Grouping()->Rows()->SetFont()->GetFont(), color->GetColor(),
                    false, aliLeft, layCenter, false, true, true, false, 0);
}

// `rect` is the notes strip under the cells, not the node's line, so the indent is painted without
// an elbow. The bevel comes after the fill, and the text is set in from it by the notes' margin on
// all sides.
void TQzCustomGridNode::PaintNotes(TCanvas& canvas, const TRect& rect) {
    TQzCustomGrid& grid = *FGrid;
    TQzGridNotes& notes = *grid.Notes();
    const TRect rest{rect.Left + GetIndent(), rect.Top, rect.Right, rect.Bottom};
    FillGridBackGround(canvas, rest, notes.SetBackGround());
    PaintIndent(canvas, rect, FLevel - 1, false);
    DrawGridBevel(canvas, rest, notes.Style(), notes.SetColBox()->GetColor(), "Dft_3DMLight", false);
    TRect text = rest;
    InflateRect(text, -notes.Margin(), -notes.Margin());
    TRect drawn;
    DrawCaptionText(canvas, text, grid.GetNodeText(this), drawn, notes.SetFont()->GetFont(),
                    notes.SetColText()->GetColor(), false, aliLeft, layTop, true, true, true, false, 0);
}

// `rect` holds all footer lines of the row, stacked from the top. The first is painted before any
// test for a last child, so the caller must have checked that the row closes a group, as PaintRow
// does with ClosesGroupLevel.
void TQzCustomGridNode::PaintGroupFooter(TCanvas& canvas, const TRect& rect) {
    TQzCustomGrid& grid = *FGrid;
    const Integer footer = grid.Geometry().GroupFooterHeight;
    const Integer width = grid.Tree()->TreeWidth();
    const TQzCustomGridNode* closing = this;
    // One line for this node's group, then one for every enclosing group this
    // row closes too, each a level further out.
    for (Integer line = 0; closing && closing->Level() > 1; ++line) {
        const TRect lineRect{rect.Left, rect.Top + line * footer, rect.Right, rect.Top + (line + 1) * footer};
        const Integer columns = closing->Level() - 1;
        const TRect rest{rect.Left + columns * width, lineRect.Top, rect.Right, lineRect.Bottom};
        FillGridBackGround(canvas, rest, grid.GroupSummary()->SetBackGround());
        // Called on `closing`, not on this node, because PaintIndent takes its lines from the
        // level and siblings of the node it runs on.
        closing->PaintIndent(canvas, lineRect, columns, false);
        closing->PaintRowLines(canvas, lineRect);
        // The walk goes outwards while each node is the last child. A level 3 row that ends its
        // group, whose parent also ends its own, gives two lines, with 2 and then 1 indent
        // columns. Level 1 has no enclosing group and ends the loop.
        if (!closing->IsLastChild()) break;
        closing = closing->Parent();
    }
}

void TQzCustomGridNode::PaintIndicator(TCanvas& canvas, const TRect& rect) {
    TQzCustomGrid& grid = *FGrid;
    TQzGridIndicator& indicator = *grid.Indicator();
    const bool focused = IsFocusedRow();
    // The focused row falls back to the ordinary background when no selection background is
    // defined.
    FillGridBackGround(
        canvas, rect,
        focused && indicator.SetBGSelect()->IsDefined() ? indicator.SetBGSelect() : indicator.SetBackGround());
    DrawGridLines(canvas, rect, indicator.LinesStyle(), indicator.SetColLines(), nullptr, indicator.VertLines(),
                  indicator.HorzLines(), TQzGridEdges{}, focused && indicator.SelectStyle() == gisSwap);
    const bool multi = grid.Options().Contains(gopMultiSelect);
    const bool selected = multi && grid.IsRowSelected(this);
    TQzMemoryImage* image = nullptr;
    // Selection goes before the editing state: a focused row that is selected shows SelRowImage
    // even while it is being edited. The insert and edit images need a focused row outside the
    // selection.
    if (selected) {
        image = focused ? indicator.SelRowImage() : indicator.SelImage();
    } else if (focused) {
        switch (grid.GetState()) {
            case gesInsert: image = indicator.AddImage(); break;
            case gesEdit: image = indicator.EditImage(); break;
            default: image = indicator.RowImage(); break;
        }
    }
    // A row that is neither selected nor focused ends here with its background and lines, as does
    // one whose image is not set.
    if (!image) return;
    TRect measured;
    DrawMemoryImage(canvas, rect, image, measured, false, 0, 0, false, true, istAll, true);
    const Integer x = rect.Left + (rect.Width() - measured.Width()) / 2;
    const Integer y = rect.Top + (rect.Height() - measured.Height()) / 2;
    DrawMemoryImage(canvas, TRect{x, y, x + measured.Width(), y + measured.Height()}, image, measured, false, 0, 0,
                    false, true, istAll, false);
}

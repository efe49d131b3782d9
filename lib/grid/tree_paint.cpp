// A tree row's own picture: the row background, a frame for each level cell
// before the node's, the tree lines through the levels, the expand image of
// a node with children and, one cell each, its check box and images.
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_images.h"
#include "lib/foundation/references/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_lines.h"
#include "lib/grid/grid_settings.h"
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

}  // namespace

Integer TQzCustomTreeNode::TreeLevel() const { return Level() - (CustomTree()->ShowRoot() ? 0 : 1); }

void TQzCustomTreeNode::Paint(TCanvas& canvas, const TRect& rect) {
    TQzCustomTree& tree = *CustomTree();
    TQzGridRowsCfg& rows = *tree.RowsCfg();
    const bool odd = Index() % 2 != 0;
    FillBackGround(canvas, rect, odd && rows.SetBGLines2()->IsDefined() ? rows.SetBGLines2() : rows.SetBGLines1());
    const Integer width = tree.Tree()->TreeWidth();
    const Integer level = TreeLevel();
    auto cell = [&](Integer index) {
        return TRect{rect.Left + index * width, rect.Top, rect.Left + (index + 1) * width, rect.Bottom};
    };
    if (rows.VertLines() && rows.HorzLines())
        for (Integer i = 0; i < level - 1; ++i)
            DrawGridLines(canvas, cell(i), glsSingle, rows.SetColLines(), nullptr, true, true,
                          TQzGridEdges{false, false, true, true});
    if (tree.Tree()->VisibleLines() && level > 0) {
        TQzSetColor* lines = tree.Tree()->SetColLines();
        // The node's own cell: the elbow, going on down to a next sibling.
        DrawDottedLines(canvas, cell(level - 1), false, true, true, !IsLastChild(), lines);
        // An ancestor's cell: a line through while its branch goes on below.
        Integer index = level - 2;
        for (const TQzCustomGridNode* branch = Parent(); branch && index >= 0; branch = branch->Parent(), --index)
            if (!branch->IsLastChild()) DrawDottedLines(canvas, cell(index), false, true, false, true, lines);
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

/*
 * Turns the nodes of a grid or tree into lines of text and shows them in a memo form.
 * OpenFilledMemo finds the windows lists around the calling form, opens the memo form there and
 * lets the caller's function write into its lines; ExportGridLines and ExportTreeLines can serve
 * as such writers. Both walk the nodes recursively and share ExportedRow for nodes without
 * children, but differ in how they write a node that has some.
 */
#include "programs/gridtour/forms/fill_memo.h"

#include "lib/application/form_companion.h"
#include "lib/application/windows_lists.h"
#include "lib/controls/button.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/panels/scroll_box.h"
#include "lib/text_controls/rich_edit.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/scope_exit.h"
#include "programs/gridtour/forms/caption_labels.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/gt_controls.h"

QZ_DEFINE_CLASS(TFrFillMemo)

namespace {

constexpr Integer FillMemoWidth = 480;
constexpr Integer FillMemoHeight = 336;

// The columns whose texts an exported row holds.
bool ExportsColumn(TQzCustomGridColumn* column, bool skipGrouped) {
    // A grouped column is left out where asked, since the group's caption line already stands
    // above its rows.
    return !column->IsBlob() && !(skipGrouped && column->GroupIndex() >= 0);
}

String ExportedRow(TQzCustomGrid& grid, TQzCustomGridNode* node, bool skipGrouped) {
    String line;
    for (Integer i = 0; i < grid.Columns()->Count(); ++i) {
        TQzCustomGridColumn* column = grid.Columns()->Items(i);
        if (!ExportsColumn(column, skipGrouped)) continue;
        String text;
        column->GetDisplayText(node, text);
        // The separator goes before each text, the first included: cells "A" and "7" give " - A -
        // 7".
        line += " - " + text;
    }
    return line;
}

String GroupSummaryLine(TQzCustomGrid& grid, TQzCustomGridNode* group) {
    String line;
    for (Integer i = 0; i < grid.Columns()->Count(); ++i) {
        TQzCustomGridColumn* column = grid.Columns()->Items(i);
        if (!column->TotalSummary() || column->IsBlob()) continue;
        Variant value;
        column->GetSummaryValue(group, value);
        line += " - " + grid.ColumnValueText(column, value);
    }
    return line;
}

void ExportGridNode(TQzCustomGrid& grid, TQzCustomGridNode* node, TStrings& lines) {
    if (node->Count() == 0) {
        lines.Add(ExportedRow(grid, node, true));
        return;
    }
    String caption;
    grid.GetGroupText(node, caption);
    lines.Add(caption);
    for (Integer i = 0; i < node->Count(); ++i) ExportGridNode(grid, node->Items(i), lines);
    // Added after the children, so a nested group's summary comes before that of the group around
    // it.
    if (grid.GroupSummary()->Visible()) lines.Add(GroupSummaryLine(grid, node));
}

void ExportTreeNode(TQzCustomGrid& tree, TQzCustomGridNode* node, TStrings& lines) {
    if (node->Count() == 0) {
        lines.Add(ExportedRow(tree, node, false));
        return;
    }
    // The root is no row of the tree; its children are written without a line above them.
    if (node != tree.Root()) {
        const Variant first = node->GetValue(0);
        lines.Add(VarIsNull(first) || VarIsEmpty(first) ? String() : first.AsString());
    }
    for (Integer i = 0; i < node->Count(); ++i) ExportTreeNode(tree, node->Items(i), lines);
}

}  // namespace

TFrFillMemo::TFrFillMemo(TComponent* owner) : TGtForm(owner) {
    SetName("FrFillMemo");
    // Named as the button that opens it: the windows list shows the caption.
    SetCaption("Text");
    CForm()->CaptionId()->SetLabel("User", GtCaptionLabel("Text"));
    SetBounds(0, 0, FillMemoWidth, FillMemoHeight);
    FQzMemo1 = PlaceOn<TQzRichEdit>(this, this, "QzMemo1", {10, 10, FillMemoWidth - 10, FillMemoHeight - 44});
    TQzBitBtn* cancel =
        NewGtKindButton(this, "BtnCancel", bkiCancel,
                        {FillMemoWidth - 100, FillMemoHeight - 36, FillMemoWidth - 10, FillMemoHeight - 10});
    // An embedded form is closed through its companion, not by a modal result.
    cancel->OnClick = [this](TObject*) { CForm()->CloseForm(mrCancel); };
}

void ExportGridLines(TQzCustomGrid& grid, TStrings& lines) {
    // Starts below the root, so a grid without nodes adds no lines.
    for (Integer i = 0; i < grid.Root()->Count(); ++i) ExportGridNode(grid, grid.Root()->Items(i), lines);
}

void ExportTreeLines(TQzCustomGrid& tree, TStrings& lines) { ExportTreeNode(tree, tree.Root(), lines); }

void OpenFilledMemo(TGtForm& form, const std::function<void(TStrings&)>& fill) {
    TQzScrollBox* scrollBox = TFrDemoMain::FormScrollBox(form.CForm());
    // Without a scroll box around the form there is no windows list to open in, and fill is not
    // called.
    if (!scrollBox) return;
    TQzCForm* companion =
        scrollBox->WindowsLists()->ShowForm(-1, nullptr, TFrFillMemo::StaticClass(), true, 0, bttNoSelect);
    auto* memoForm = companion ? dynamic_cast<TFrFillMemo*>(companion->Form()) : nullptr;
    if (!memoForm) return;
    TStrings* lines = memoForm->Memo()->Lines();
    lines->BeginUpdate();
    // Ends the update however the function is left, also when fill throws; otherwise the memo
    // would stay in its update state.
    TScopeExit endUpdate([lines] { lines->EndUpdate(); });
    // fill runs before this function returns, so it may capture the caller's locals by reference.
    fill(*lines);
}

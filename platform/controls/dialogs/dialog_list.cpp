/*
 * Shows strings in rows of equal height, scrolled by whole rows through FTopIndex. FSelected runs
 * parallel to FItems and holds the selection, while FItemIndex is the current row that the keys
 * move from. Mouse and key input change this state first and then call UserSelected, so an
 * OnSelect handler sees the new selection; SetItems and SetItemIndex do not fire it.
 */
#include "platform/controls/dialogs/dialog_list.h"

#include <algorithm>

#include "platform/graphics/canvas.h"
#include "platform/windows/window_dc_guard.h"

namespace {

// Room on each side of an item's text inside its row.
const int TextMargin = 4;

}  // namespace

QZ_DEFINE_CLASS(TDialogList)

TDialogList::TDialogList(TComponent* owner) : TCustomControl(owner) {
    SetTabStop(true);
    SetBounds(0, 0, 200, 120);
    SetColor(clWindow);
}

void TDialogList::SetItems(std::vector<String> items) {
    FItems = std::move(items);
    // One flag per item: the other methods index FSelected by item number without a check of its
    // size.
    FSelected.assign(FItems.size(), false);
    FItemIndex = -1;
    FTopIndex = 0;
    Invalidate();
}

void TDialogList::SetItemIndex(int value) {
    if (value < -1 || value >= Count()) value = -1;
    std::fill(FSelected.begin(), FSelected.end(), false);
    FItemIndex = value;
    if (value >= 0) {
        FSelected[value] = true;
        ScrollIntoView(value);
    }
    Invalidate();
}

bool TDialogList::Selected(int index) const { return index >= 0 && index < Count() && FSelected[index]; }

std::vector<int> TDialogList::SelectedIndexes() const {
    std::vector<int> result;
    for (int i = 0; i < Count(); ++i)
        if (FSelected[i]) result.push_back(i);
    return result;
}

TRect TDialogList::RowRect(int index) const {
    // Rows scrolled off the top get negative coordinates: with row 5 on top and 18 pixels a row,
    // row 2 starts at -54.
    const int top = (index - FTopIndex) * FRowHeight;
    return TRect{0, top, ClientRect().Right, top + FRowHeight};
}

int TDialogList::ItemsWidth() const {
    // Measures on a borrowed device context with the list's own font, so no paint needs to be
    // under way. The canvas gives up the handle before the guard goes out of scope.
    const TWindowDCGuard dc(nullptr);
    TCanvas measure;
    measure.SetHandle(dc.Handle());
    measure.Font()->Assign(Font());
    int widest = 0;
    for (const String& item : FItems) widest = std::max(widest, measure.TextWidth(item));
    measure.SetHandle(nullptr);
    return widest + 2 * TextMargin;
}

int TDialogList::RowAt(int y) const {
    if (y < 0) return -1;
    const int index = FTopIndex + y / FRowHeight;
    return index < Count() ? index : -1;
}

// Counts whole rows, so a height of 120 at 18 a row gives 6. The minimum of 1 keeps ScrollIntoView
// from putting the top row past the item it is to show.
int TDialogList::VisibleRows() const { return std::max(1, ClientRect().Height() / FRowHeight); }

void TDialogList::ScrollIntoView(int index) {
    if (index < FTopIndex) FTopIndex = index;
    else if (index >= FTopIndex + VisibleRows()) FTopIndex = index - VisibleRows() + 1;
}

void TDialogList::UserSelected() {
    Invalidate();
    if (OnSelect) OnSelect(this);
}

void TDialogList::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(clWindow);
    canvas->FillRect(ClientRect());
    // One row more than fits whole, for the part of a row left at the bottom.
    const int last = std::min(Count(), FTopIndex + VisibleRows() + 1);
    for (int i = FTopIndex; i < last; ++i) {
        const TRect row = RowRect(i);
        const bool selected = FSelected[i];
        canvas->Brush()->SetColor(selected ? clHighlight : clWindow);
        canvas->FillRect(row);
        canvas->Font()->SetColor(selected ? clHighlightText : clWindowText);
        canvas->TextOut(row.Left + TextMargin, row.Top + (FRowHeight - canvas->TextHeight(FItems[i])) / 2, FItems[i]);
    }
}

void TDialogList::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (CanFocus()) SetFocus();
    const int index = RowAt(y);
    // The second press of a double click is skipped, so it neither fires OnSelect again nor undoes
    // a Ctrl toggle.
    if (button == mbLeft && index >= 0 && !shift.Contains(ssDouble)) {
        if (FMultiSelect && shift.Contains(ssCtrl)) {
            FSelected[index] = !FSelected[index];
            // The current row follows the click even when the toggle has just deselected it, so
            // FItemIndex need not be a selected item.
            FItemIndex = index;
        } else {
            SetItemIndex(index);
        }
        UserSelected();
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TDialogList::DblClick() {
    TCustomControl::DblClick();
    if (FItemIndex >= 0 && OnChoose) OnChoose(this);
}

void TDialogList::KeyDown(Word& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    if (Count() == 0) return;
    int target = FItemIndex;
    switch (key) {
        // With no current row, at -1, both Up and Down come out at row 0.
        case VK_UP: target = std::max(0, FItemIndex - 1); break;
        case VK_DOWN: target = std::min(Count() - 1, FItemIndex + 1); break;
        case VK_HOME: target = 0; break;
        case VK_END: target = Count() - 1; break;
        default: return;
    }
    key = 0;
    if (target != FItemIndex) {
        // Moving by key goes through SetItemIndex, which reduces a multiple selection to the
        // target row.
        SetItemIndex(target);
        UserSelected();
    }
}

void TDialogList::Dispatch(TMessage& message) {
    if (message.Msg == WM_GETDLGCODE) message.Result = DLGC_WANTARROWS;
    else TCustomControl::Dispatch(message);
}

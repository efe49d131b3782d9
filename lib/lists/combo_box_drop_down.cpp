// The combo box's drop-down: a list box over the combo box's items, made at
// every drop as a popup that never takes activation and recorded as the
// edit's drop-down window, so the edit's drop-down part holds the mouse and
// hands the list what happens over it. A release on a row applies it.
#include <algorithm>

#include "lib/application/application_services.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/placement.h"
#include "lib/foundation/values/text_utils.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/combo_box_history.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/controls/stock/edit_keys.h"
#include "platform/rtl/keys.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"
#include "platform/rtl/scope_exit.h"

namespace {

// Hides, closes and frees the list however the close ends.
class TDropDownListRelease {
public:
    // Moving the list out leaves FList null at once, so a CloseUp or ReleaseOnList that arrives
    // during the close returns at its FList test. The window is hidden before EndDropDown runs,
    // and the list is freed when this object leaves its scope, after an exception too.
    explicit TDropDownListRelease(std::unique_ptr<TxListBox>& list) : FList(std::move(list)) {
        if (FList->HandleAllocated()) ShowWindow(FList->Handle(), SW_HIDE);
        EndDropDown();
    }
    TxListBox& List() { return *FList; }

private:
    std::unique_ptr<TxListBox> FList;
};

}  // namespace

// Copies the settings of FDownList and the combo box to a list that DropDown has just made. The
// updates stay bracketed until every setting and handler is in place, and the bracket is closed
// even if a setter throws.
void TQzCustomComboBox::ConfigureList(TxListBox& list) {
    list.BeginUpdate();
    {
        const TScopeExit restore([&] { list.EndUpdate(); });
        list.SetModeSelection(FModeSelection);
        if (HistorySearching()) {
            list.SetFilterText(FHistoryFilter);
            list.SetShowsFocus(false);
        }
        list.SetAllowGrayed(FAllowGrayed);
        list.SetAlignValues(FAlignValues);
        list.SetImages(FDownList->Images());
        list.SetTexts(FDownList->Texts());
        list.SetChecks(FDownList->Checks());
        list.SetIntegralHeight(true);
        list.SetShowValues(FDownList->ShowValues());
        list.SetMinItemHeight(FDownList->MinItemHeight());
        list.SetMarginLeftRight(FDownList->MarginLeftRight());
        list.SetMarginTopBottom(FDownList->MarginTopBottom());
        list.SetInternalLeftRight(FDownList->InternalLeftRight());
        list.SetInternalTopBottom(FDownList->InternalTopBottom());
        list.SetSyncScrollBars(FDownList->SyncScrollBars());
        // The list's own background wins when it is defined; otherwise the combo box's background
        // is used. The box colors on the next line follow the same rule.
        list.SetSetBackGround(FDownList->SetBackGround()->IsDefined() ? FDownList->SetBackGround() : SetBackGround());
        list.SetSetColBox(FDownList->SetColBox()->IsDefined() ? FDownList->SetColBox() : SetColBox());
        list.SetSetColItem(FDownList->SetColItem());
        list.SetSelectBorder(FDownList->SelectBorder());
        list.SetBevelInner(FDownList->BevelInner());
        list.SetBevelOuter(FDownList->BevelOuter());
        list.SetBorderWidth(FDownList->BorderWidth());
        InitDropDownList();
        // An OnDrawItem handler replaces the standard drawing, while the measuring handlers below
        // run after the built-in measuring and so start from the height it found.
        list.OnDrawItem = [this](TObject* control, TQzStateItem* item, const TRect& rect, TQzOwnerDrawState state) {
            if (OnDrawItem) OnDrawItem(control, item, rect, state);
            else DrawItem(item, rect, state);
        };
        list.OnMeasureItem = [this](TObject* control, TQzStateItem* item, Integer& height) {
            MeasureItem(item, height);
            if (OnMeasureItem) OnMeasureItem(control, item, height);
        };
        list.OnDefaultMeasureItem = [this](TObject* control, Integer& height) {
            DefaultMeasureItem(height);
            if (OnDefaultMeasureItem) OnDefaultMeasureItem(control, height);
        };
        list.SetSorted(FSorted);
    }
}

// With AutoWidth the widest row is measured and stored in FDownList, so Width() there holds the
// result of the last drop. The list is never narrower than the combo box: a widest row of 90 in 2
// columns gives 180, and with a scroll bar metric of 17 the sum is 199, so a combo box 220 wide
// still gets 220.
Integer TQzCustomComboBox::ListWidth(TxListBox& list) {
    if (FDownList->AutoWidth()) {
        Integer widest = 0;
        for (Integer row = 0; row < list.Count(); ++row) {
            TQzListBoxItem* item = list.ShownItem(row);
            Integer width = list.MeasureRowWidth(item);
            MeasureItemWidth(item, list.RowHeight(row), width);
            widest = std::max(widest, width);
        }
        FDownList->SetWidth(widest * std::max<Integer>(list.Columns(), 1));
    }
    return std::max<Integer>(Width(), FDownList->Width() + GetSystemMetrics(SM_CXHSCROLL) + 2);
}

void TQzCustomComboBox::DropDown() {
    if (FList) return;
    // The latch of a failed apply guards the list that failed; a new list
    // can always be closed.
    SetCloseUpFailed(false);
    // While this is set, Change does not react to text changes by closing and reopening the list.
    FOpening = true;
    {
        const TScopeExit restore([&] { FOpening = false; });
        // The handler runs before RebuildShown, so items it adds or removes already count for this
        // drop.
        if (OnDownList) OnDownList(this);
        RebuildShown();
        if (FShown.empty()) {
            FOpening = false;
            return;
        }
        auto list = std::make_unique<TxListBox>(this, FItems.get());
        list->SetVisible(false);
        // The list starts hidden, without size and at the far corner of the desktop, because its
        // real size is known only after the rows are built and measured.
        list->SetBounds(DesktopLeft() + DesktopWidth(), DesktopTop() + DesktopHeight(), 0, 0);
        ConfigureList(*list);
        list->Rebuild();
        if (HistorySearching()) {
            const bool nothing = list->Count() == 0;
            // A filtered list that is empty, or whose one row is the typed text itself, has
            // nothing to offer and is dropped before it is ever shown.
            const bool onlyItself = list->Count() == 1 && TextEquals(list->ShownItem(0)->Value(), FHistoryFilter);
            if (nothing || onlyItself) {
                FOpening = false;
                return;
            }
        }
        const Integer rows = std::min<Integer>(FDropDownCount, list->Count());
        list->SetDropDownCount(rows);
        // Rounds the number of columns up: 25 items with 10 rows need (25 + 9) / 10 = 3 columns,
        // cut to 2 if FDownList allows only 2.
        list->SetColumns(std::min<Integer>((list->Count() + rows - 1) / rows, FDownList->Columns()));
        list->SetWidth(ListWidth(*list));
        // Built a second time because the row count, columns and width were set from the first
        // build; the placement below needs the final size.
        list->Rebuild();
        const TPoint at = PlacePopupAtControl(this, list->Width(), list->Height(), 0, true, 0, eclBottomLeft);
        // Paired with the EndDropDown in TDropDownListRelease, so every path that gives up has to
        // return before this point.
        BeginDropDown();
        FList = std::move(list);
        SetDropDownWindow(FList.get());
        DropDownChanged();
        FList->BeginUpdate();
        // While history is searched the typed text need not be the applied value yet, so the list
        // is positioned by the text.
        if (HistorySearching()) FList->SetValue(Text());
        else FList->SetValue(Value());
        FList->EndUpdate();
        if (FModeSelection != lmsNormal && FList->ItemIndex() < 0) FList->SetItemIndex(0);
        // Assigned after the value and row are set, so the handler is not yet in place while the
        // list takes over the current value.
        FList->OnValidateState = OnValidateState;
        FList->Rebuild();
        FList->ShowValue();
        SetWindowPos(FList->Handle(), HWND_TOPMOST, at.X, at.Y, FList->Width(), FList->Height(),
                     SWP_SHOWWINDOW | SWP_NOACTIVATE);
        // With the capture, mouse messages go to the combo box even over the list, which is why
        // ReleaseOnList has to convert their coordinates.
        if (HandleAllocated()) SetCapture(Handle());
    }
}

void TQzCustomComboBox::CloseUp(bool accept) { CloseFromList(accept, false); }

// Closes the list and, with accept, applies its value. With byMouse the row under the cursor is
// preferred to the current row. Nothing happens without a list or while the latch of a failed
// apply is set.
void TQzCustomComboBox::CloseFromList(bool accept, bool byMouse) {
    if (CloseUpFailed() || !FList) return;
    SetDropDownWindow(nullptr);
    TDropDownListRelease release(FList);
    TxListBox& list = release.List();
    if (GetCapture() == Handle()) ReleaseCapture();
    // In normal mode an enabled current row is needed. The other modes take the value of the list
    // as a whole, so no row has to be current.
    const bool chosen =
        FModeSelection != lmsNormal || (list.ItemIndex() >= 0 && list.ShownItem(list.ItemIndex())->Enabled());
    if (accept && CanModify() && !ComponentState().Contains(csDesigning) && chosen) {
        {
            // An exception while applying sets the latch, which stops further closes until
            // DropDown clears it.
            TScopeFail undoOnError([&] { SetCloseUpFailed(true); });
            Integer row = list.ItemIndex();
            if (byMouse) {
                TPoint cursor;
                GetCursorPos(&cursor);
                const Integer under = list.ItemAtPos(list.ScreenToClient(cursor), true);
                // A cursor outside the rows gives a negative index and leaves the current row
                // chosen.
                if (under >= 0) row = under;
            }
            if (FModeSelection == lmsNormal && row >= 0) list.SelectAt(row);
            SetValue(list.Value());
        }
        LoadValue(Value());
        SelectAll();
    }
}

void TQzCustomComboBox::DropDownChanged() {
    if (FIncSearch || IsTextEditable() || HistorySearching()) return;
    TQzCustomEdit::DropDownChanged();
}

// While history is searched, the first toggle shows all items: a closed or filtered list is
// reopened with an empty filter. Toggling an unfiltered open list applies the row under the cursor
// and closes it. The result tells whether a list is open afterwards.
bool TQzCustomComboBox::ToggleDropDown() {
    if (!HistorySearching()) return TQzCustomEdit::ToggleDropDown();
    if (CanFocus()) SetFocus();
    if (!Focused()) return false;
    if (!FList || !FHistoryFilter.empty()) {
        FHistoryFilter.clear();
        CloseUp(false);
        DropDown();
        return FList != nullptr;
    }
    CloseFromList(true, true);
    return false;
}

bool TQzCustomComboBox::ReleaseOnList(TMessage& message) {
    if (!FList || FModeSelection != lmsNormal || DropDownBarDragging()) return false;
    // The release arrives in the combo box's client coordinates, so it goes through screen
    // coordinates to those of the list.
    const TPoint client = FList->ScreenToClient(ClientToScreen(LParamToPoint(message.LParam)));
    if (!PtInRect(FList->ClientRect(), client)) return false;
    FList->Perform(WM_LBUTTONUP, message.WParam, PointToLParam(client));
    CloseFromList(true, true);
    // CloseFromList returns before releasing the capture when the latch is set, so it is released
    // here for that case.
    if (GetCapture() == Handle()) ReleaseCapture();
    DisplayValue();
    DropDownChanged();
    FireSelectItemList();
    return true;
}

// A handler's exception is reported here and does not reach the mouse or key handling that has
// already applied the value.
void TQzCustomComboBox::FireSelectItemList() {
    if (!OnSelectItemList) return;
    try {
        OnSelectItemList(this);
    } catch (...) {
        Application->HandleException(this);
    }
}

void TQzCustomComboBox::WndProc(TMessage& message) {
    if (message.Msg == MasterMessage()) {
        if (message.WParam == WPARAM(mmcRestoreSettings)) {
            LoadHistory();
            return;
        }
        if (message.WParam == WPARAM(mmcSaveSettings)) {
            SaveHistory();
            return;
        }
    }
    if (!ComponentState().Contains(csDesigning)) {
        switch (message.Msg) {
            case WM_LBUTTONDOWN:
                if (!Focused() && CanFocus()) {
                    SetFocus();
                    SelectAll();
                }
                break;
            case WM_LBUTTONUP:
                // The release still ends the press of the drop-down part.
                ReleaseOnList(message);
                break;
            case WM_PASTE:
                // Pasting is swallowed unless the value may change and typed text is allowed.
                if (!CanModify() || !FEdition) return;
                break;
            case CM_ENTER:
                TQzCustomEdit::WndProc(message);
                // DropDown takes the mouse itself.
                if (FDownList->AutoFocus() && !FocusFromPress() && !IsKeyHeld(VK_LBUTTON)) DropDown();
                return;
            case CM_EXIT: FTypePrefix.clear(); break;
            case WM_CAPTURECHANGED:
                // Another window took the mouse (the edit's own releases give it to none).
                if (FList && message.LParam && HWND(message.LParam) != Handle() &&
                    HWND(message.LParam) != FList->Handle())
                    CloseUp(false);
                break;
            default:
                // A key that RouteKey has consumed must not reach the edit as well.
                if (RouteKey(message)) return;
                break;
        }
    }
    TQzCustomEdit::WndProc(message);
}

// Steps to the next enabled shown row, or to the first row when the value is null or empty.
void TQzCustomComboBox::DblClick() {
    TQzCustomEdit::DblClick();
    if (!FToggleValues || FList || !CanModify() || FShown.empty()) return;
    const Integer match = ShownRowOfValue(Value());
    Integer next = -1;
    const Integer count = Integer(FShown.size());
    if (VarIsNull(Value()) || VarToStr(Value()).empty()) {
        next = 0;
    } else {
        for (Integer step = 1; step <= count && next < 0; ++step) {
            // Wraps around: with 3 rows and the value at row 2, step 1 gives row 0. Without a
            // match the count starts from -1, so step 1 is row 0 as well, and the last step of a
            // match comes back to its own row.
            const Integer row = ((match < 0 ? -1 : match) + step) % count;
            if (FShown[size_t(row)]->Enabled()) next = row;
        }
    }
    if (next >= 0) SetValue(FShown[size_t(next)]->Value());
    SelectAll();
    DropDownChanged();
}

void TQzCustomComboBox::DrawItem(TQzStateItem* item, const TRect& rect, TQzOwnerDrawState state) {
    if (FList) FList->DrawStandardItem(item, rect, state);
}

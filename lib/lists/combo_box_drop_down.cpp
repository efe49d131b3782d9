// The combo box's drop-down: a list box over the combo box's items, made at
// every drop as a popup that never takes activation. The edit keeps the
// mouse capture while it is open and hands the list what happens over it; a
// press anywhere else closes it without applying.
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
    explicit TDropDownListRelease(std::unique_ptr<TxListBox>& list) : FList(std::move(list)) {
        if (FList->HandleAllocated()) ShowWindow(FList->Handle(), SW_HIDE);
        EndDropDown();
    }
    TxListBox& List() { return *FList; }

private:
    std::unique_ptr<TxListBox> FList;
};

}  // namespace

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
        list.SetSetBackGround(FDownList->SetBackGround()->IsDefined() ? FDownList->SetBackGround() : SetBackGround());
        list.SetSetColBox(FDownList->SetColBox()->IsDefined() ? FDownList->SetColBox() : SetColBox());
        list.SetSetColItem(FDownList->SetColItem());
        list.SetSelectBorder(FDownList->SelectBorder());
        list.SetBevelInner(FDownList->BevelInner());
        list.SetBevelOuter(FDownList->BevelOuter());
        list.SetBorderWidth(FDownList->BorderWidth());
        InitDropDownList();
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
    FCloseBlocked = false;
    FOpening = true;
    {
        const TScopeExit restore([&] { FOpening = false; });
        if (OnDownList) OnDownList(this);
        RebuildShown();
        if (FShown.empty()) {
            FOpening = false;
            return;
        }
        auto list = std::make_unique<TxListBox>(this, FItems.get());
        list->SetVisible(false);
        list->SetBounds(DesktopLeft() + DesktopWidth(), DesktopTop() + DesktopHeight(), 0, 0);
        ConfigureList(*list);
        list->Rebuild();
        if (HistorySearching()) {
            const bool nothing = list->Count() == 0;
            const bool onlyItself =
                list->Count() == 1 && TextEquals(list->ShownItem(0)->Value(), FHistoryFilter);
            if (nothing || onlyItself) {
                FOpening = false;
                return;
            }
        }
        const Integer rows = std::min<Integer>(FDropDownCount, list->Count());
        list->SetDropDownCount(rows);
        list->SetColumns(std::min<Integer>((list->Count() + rows - 1) / rows, FDownList->Columns()));
        list->SetWidth(ListWidth(*list));
        list->Rebuild();
        const TPoint at = PlacePopupAtControl(this, list->Width(), list->Height(), 0, true, 0, eclBottomLeft);
        BeginDropDown();
        FList = std::move(list);
        DropDownChanged();
        FList->BeginUpdate();
        if (HistorySearching()) FList->SetValue(Text());
        else FList->SetValue(Value());
        FList->EndUpdate();
        if (FModeSelection != lmsNormal && FList->ItemIndex() < 0) FList->SetItemIndex(0);
        FList->OnValidateState = OnValidateState;
        FList->Rebuild();
        FList->ShowValue();
        SetWindowPos(FList->Handle(), HWND_TOPMOST, at.X, at.Y, FList->Width(), FList->Height(),
                     SWP_SHOWWINDOW | SWP_NOACTIVATE);
        if (HandleAllocated()) SetCapture(Handle());
    }
}

void TQzCustomComboBox::CloseUp(bool accept) { CloseFromList(accept, false); }

void TQzCustomComboBox::CloseFromList(bool accept, bool byMouse) {
    if (FCloseBlocked || !FList) return;
    TDropDownListRelease release(FList);
    TxListBox& list = release.List();
    if (GetCapture() == Handle()) ReleaseCapture();
    const bool chosen = FModeSelection != lmsNormal ||
                        (list.ItemIndex() >= 0 && list.ShownItem(list.ItemIndex())->Enabled());
    if (accept && CanModify() && !ComponentState().Contains(csDesigning) && chosen) {
        try {
            Integer row = list.ItemIndex();
            if (byMouse) {
                TPoint cursor;
                GetCursorPos(&cursor);
                const Integer under = list.ItemAtPos(list.ScreenToClient(cursor), true);
                if (under >= 0) row = under;
            }
            if (FModeSelection == lmsNormal && row >= 0) list.SelectAt(row);
            SetValue(list.Value());
        } catch (...) {
            FCloseBlocked = true;
            throw;
        }
        LoadValue(Value());
        SelectAll();
    }
}

void TQzCustomComboBox::DropDownChanged() {
    if (FIncSearch || IsTextEditable() || HistorySearching()) return;
    if (!FList && HandleAllocated()) SelectAll();
}

bool TQzCustomComboBox::ToggleDropDown() {
    if (!HistorySearching()) {
        if (FList) CloseUp(true);
        else DropDown();
        return FList != nullptr;
    }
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

bool TQzCustomComboBox::ForwardMouse(TMessage& message) {
    if (!FList || FForwarding) return false;
    const TPoint screen = ClientToScreen(LParamToPoint(message.LParam));
    TRect window;
    GetWindowRect(FList->Handle(), &window);
    const TPoint client = FList->ScreenToClient(screen);
    const bool inWindow = PtInRect(window, screen);
    const bool inClient = PtInRect(FList->ClientRect(), client);
    switch (message.Msg) {
        case WM_MOUSEMOVE:
            if (inClient) FList->Perform(WM_MOUSEMOVE, message.WParam, PointToLParam(client));
            return true;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (inClient) {
                FList->Perform(message.Msg, message.WParam, PointToLParam(client));
                return true;
            }
            if (inWindow) {
                // The list's own scroll bars lie outside its client area.
                const LRESULT hit = FList->Perform(WM_NCHITTEST, 0, PointToLParam(screen));
                FList->Perform(WM_NCLBUTTONDOWN, WPARAM(hit), PointToLParam(screen));
                return true;
            }
            if (PtInRect(ClientRect(), LParamToPoint(message.LParam))) {
                if (CapturesWithDropDown()) {
                    CloseUp(false);
                    return true;
                }
                return false;
            }
            CloseUp(false);
            DropDownChanged();
            return true;
        case WM_LBUTTONUP:
            if (inClient && FModeSelection == lmsNormal) {
                FForwarding = true;
                FList->Perform(WM_LBUTTONUP, message.WParam, PointToLParam(client));
                FForwarding = false;
                CloseFromList(true, true);
                DisplayValue();
                DropDownChanged();
                if (OnSelectItemList) {
                    try {
                        OnSelectItemList(this);
                    } catch (...) {
                        Application->HandleException(this);
                    }
                }
                return true;
            }
            if (inClient) FList->Perform(WM_LBUTTONUP, message.WParam, PointToLParam(client));
            else if (inWindow) FList->Perform(WM_NCLBUTTONUP, 0, PointToLParam(screen));
            if (FList && HandleAllocated() && GetCapture() != Handle()) SetCapture(Handle());
            return true;
        default: return false;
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
            case WM_MOUSEMOVE:
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
            case WM_LBUTTONUP:
                if (ForwardMouse(message)) return;
                if (message.Msg == WM_LBUTTONDOWN && !Focused() && CanFocus()) {
                    SetFocus();
                    SelectAll();
                }
                if (message.Msg == WM_LBUTTONDOWN && CapturesWithDropDown() && CanModify()) {
                    TQzCustomEdit::WndProc(message);
                    ToggleDropDown();
                    return;
                }
                break;
            case WM_PASTE:
                if (!CanModify() || !FEdition) return;
                break;
            case CM_ENTER:
                FCloseBlocked = false;
                TQzCustomEdit::WndProc(message);
                if (FDownList->AutoFocus() && !IsKeyHeld(VK_LBUTTON)) DropDown();
                return;
            case CM_EXIT:
                FTypePrefix.clear();
                TQzCustomEdit::WndProc(message);
                CloseUp(false);
                return;
            case WM_CANCELMODE:
            case WM_CAPTURECHANGED:
                if (FList && !FForwarding && HWND(message.LParam) != Handle() && GetCapture() != Handle())
                    CloseUp(false);
                break;
            default:
                if (RouteKey(message)) return;
                break;
        }
    }
    TQzCustomEdit::WndProc(message);
}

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

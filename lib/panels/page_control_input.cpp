// What the page control does with keys, the mouse, the focus and the
// library's master message.
#include "lib/drawing/draw_parent_background.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/groups/control_text_groups.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "lib/panels/tab_sheet.h"
#include "platform/controls/stock/label.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

// The active tab's own background wins when it is defined; otherwise, and with no active tab, the
// one set for all tabs applies.
TQzSetBackGround* TQzCustomPageControl::ActiveBackGround() const {
    if (FActiveTab && FActiveTab->SetBackGround()->IsDefined()) return FActiveTab->SetBackGround();
    return FSetBGTabs.get();
}

// True means the message is answered and ends here. False makes WndProc hand it to the inherited
// handler, which is how mmcValidate and mmcActivateTabItem travel on after their work is done.
bool TQzCustomPageControl::HandleMasterMessage(TMessage& message) {
    switch (static_cast<Integer>(message.WParam)) {
        case mmcBackGroundQuery:
            if (auto* query = reinterpret_cast<TQzBackGroundQuery*>(message.LParam)) {
                query->SetBackGround = ActiveBackGround();
                query->Control = this;
            }
            return true;
        case mmcValidate: CheckRequired(); return false;
        case mmcActivateTabItem: {
            auto* item = reinterpret_cast<TQzTabControl*>(message.LParam);
            if (item && item->Collection() == FTabs.get()) item->SetActive(true);
            return false;
        }
        case mmcTakesCtrlTab:
            if (!FTabTrack) return false;
            message.Result = 1;
            return true;
        case mmcNextTab:
        case mmcPriorTab: {
            const bool forward = message.WParam == WPARAM(mmcNextTab);
            // A failed step means there is no tab to go to in that direction. Without FTabRotation
            // the answer is then 0; with it the selection wraps, so mmcNextTab on the last of
            // three tabs goes to the first and answers with the active page.
            if (!(forward ? SelectNextTab() : SelectPrevTab())) {
                if (!FTabRotation) {
                    message.Result = 0;
                    return true;
                }
                if (forward) SelectFirstTab();
                else SelectLastTab();
            }
            message.Result = reinterpret_cast<LRESULT>(GetActivePage());
            return true;
        }
        default: return false;
    }
}

void TQzCustomPageControl::WndProc(TMessage& message) {
    if (message.Msg == MasterMessage()) {
        if (!HandleMasterMessage(message)) inherited::WndProc(message);
        return;
    }
    switch (message.Msg) {
        case WM_KEYDOWN: {
            const TShiftState shift = KeyboardShiftState();
            const bool plain = !shift.Contains(ssShift) && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
            if (plain && CanModify()) {
                switch (message.WParam) {
                    case VK_LEFT:
                    case VK_UP: SelectPrevTab(); break;
                    case VK_RIGHT:
                    case VK_DOWN: SelectNextTab(); break;
                    default: break;
                }
            }
            inherited::WndProc(message);
            return;
        }
        case CM_WANTSPECIALKEY:
            // The inherited answer comes first because the arrows then override it: 1 claims the
            // key for this control, so that it arrives as WM_KEYDOWN instead of moving the focus.
            // With Ctrl down the inherited answer stands.
            inherited::WndProc(message);
            switch (message.WParam) {
                case VK_LEFT:
                case VK_RIGHT:
                case VK_UP:
                case VK_DOWN:
                    if (!KeyboardShiftState().Contains(ssCtrl)) message.Result = 1;
                    break;
                default: break;
            }
            return;
        case CM_DIALOGCHAR: HandleDialogChar(message); return;
        case CM_ENTER:
            inherited::WndProc(message);
            // Focus that comes from a click must not jump to the first tab; HandleMouseDown sets
            // FMouseDown before it calls SetFocus, so the clicked tab stays selected.
            if (!FMouseDown && FTabFirst) SelectFirstTab();
            return;
        case CM_EXIT:
            inherited::WndProc(message);
            FEditStarted = false;
            return;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            inherited::WndProc(message);
            if (FActiveTab && FActiveTab->IsShown()) InvalidateTab(FActiveTab);
            return;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // A button message that arrives while HandleMouseDown is still running goes straight
            // to the inherited handler, so the click logic does not nest.
            if (FInMouseDown) inherited::WndProc(message);
            else HandleMouseDown(message);
            return;
        case WM_LBUTTONUP:
            inherited::WndProc(message);
            FMouseDown = false;
            return;
        case WM_MOUSEMOVE:
            inherited::WndProc(message);
            if (!Designing()) SetHotTab(TabAtPos(LParamToPoint(message.LParam)));
            return;
        case CM_MOUSELEAVE:
            inherited::WndProc(message);
            if (message.LParam == 0) SetHotTab(nullptr);
            return;
        case CM_DESIGNHITTEST: {
            const TQzTabControl* item = TabAtPos(LParamToPoint(message.LParam));
            // At design time 1 gives the click to the control, so an inactive tab can be selected,
            // while over the active tab the designer keeps it. With FMouseDown set the answer is 1
            // at every point.
            message.Result = (item && item != FActiveTab) || FMouseDown ? 1 : 0;
            return;
        }
        default: inherited::WndProc(message); return;
    }
}

void TQzCustomPageControl::HandleDialogChar(TMessage& message) {
    if (CanModify()) {
        const auto key = static_cast<char32_t>(message.WParam);
        // The loop runs over a copy because SetValue may change FVisibleTabs. It does not stop at
        // the first match: SetValue runs for each enabled tab with this accelerator.
        for (TQzTabControl* item : std::vector<TQzTabControl*>(FVisibleTabs)) {
            if (!item->Enabled() || !IsAccel(key, item->GetDescription())) continue;
            message.Result = 1;
            if (CanFocus()) SetFocus();
            SetValue(item->Value());
        }
        if (message.Result != 0) return;
    }
    inherited::WndProc(message);
}

void TQzCustomPageControl::HandleMouseDown(TMessage& message) {
    inherited::WndProc(message);
    FMouseDown = true;
    FInMouseDown = true;
    // Runs on every way out, exceptions included. A designer click gets its button-up from here;
    // WndProc then clears FMouseDown, which would otherwise hold CM_DESIGNHITTEST at 1.
    TScopeExit undo([&] {
        if (Designing()) Perform(WM_LBUTTONUP, message.WParam, message.LParam);
        FInMouseDown = false;
    });
    // Only the left button alone counts: with Ctrl the masked value is 1 + 8 = 9, not MK_LBUTTON's
    // 1. WParam has no bit for Alt, so that key is read separately.
    const WPARAM buttons = message.WParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL);
    const bool altDown = KeyboardShiftState().Contains(ssAlt);
    if (buttons == MK_LBUTTON && !altDown) {
        const TPoint point = LParamToPoint(message.LParam);
        auto onButton = [&](const TControl* button) { return button && PtInRect(button->BoundsRect(), point); };
        const bool onScrollButton = onButton(FScrollBackButton) || onButton(FScrollForwardButton);
        // Kept from before SetValue, which may change FActiveTab; the focus decision below
        // compares against it.
        TQzTabControl* const oldActive = FActiveTab;
        const bool canModify = CanModify();
        TQzTabControl* clicked = nullptr;
        if (canModify && !onScrollButton) {
            clicked = TabAtPos(point);
            if (clicked && clicked != FActiveTab && (clicked->IsSelectable() || Designing()))
                SetValue(clicked->Value());
        }
        if (!Designing()) {
            // A click on a scroll button, or while changes are not allowed, counts as one on the
            // old active tab and may take the focus. A click on another tab takes it only when the
            // active page does not have it.
            const TQzTabControl* atPoint = onScrollButton || !canModify ? oldActive : clicked;
            if ((atPoint == oldActive || !ActivePageHasFocus()) && CanFocus() && HasSelectableTab()) SetFocus();
        }
    }
}

bool TQzCustomPageControl::IsHot(const TQzTabControl* item) const {
    return item && item == FHotTab && FTexts->FontStyle() != fos3D;
}

void TQzCustomPageControl::SetHotTab(TQzTabControl* item) {
    if (item == FHotTab) return;
    const TQzFontStyle style = FTexts->FontStyle();
    // The hot tab is tracked in every style, but only these styles and flat buttons repaint the
    // tab that loses the state and the one that gains it.
    const bool drawn = style == fosLight || style == fos3DLight || style == fos3DLight1 || FButtons->Flat();
    if (drawn && FHotTab) InvalidateTab(FHotTab);
    FHotTab = item;
    if (drawn && FHotTab) InvalidateTab(FHotTab);
}

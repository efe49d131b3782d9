// What a label does with the mouse, accelerators, its parent's resizing and
// the bus; and when it lets the mouse through to what lies below it.
#include "lib/groups/control_text_groups.h"
#include "lib/controls/label_basic.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/controls/core/win_control.h"
#include "platform/windows/windows.h"

void TQzBasicLabel::WndProc(TMessage& message) {
    if (message.Msg == MasterMessage()) {
        HandleMasterMessage(message);
        return;
    }
    inherited::WndProc(message);
}

void TQzBasicLabel::HandleMasterMessage(TMessage& message) {
    switch (message.WParam) {
        case mmcParentResized: FollowParent(); break;
        case mmcHintChanged:
            if (FTypeInfo == timAutoHint) {
                SetDataType(dtyString);
                SetValue(String());
            }
            break;
        default: inherited::WndProc(message);
    }
}

void TQzBasicLabel::FollowParent() { ApplyAlignHorVer(this, FAlignInfo, FAlignHor, FAlignVer, FAutoSize, FAutoSize); }

void TQzBasicLabel::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_DIALOGCHAR:
            if (FText->ShowAccelChar() && IsEnabledByPrivilege() && Parent() && Parent()->Showing() &&
                IsAccel(static_cast<char32_t>(message.WParam), Caption())) {
                message.Result = 1;
                Click();
            }
            return;
        case CM_MOUSEENTER:
            inherited::Dispatch(message);
            if (!Designing()) MouseEnter();
            return;
        case CM_MOUSELEAVE:
            inherited::Dispatch(message);
            if (!Designing()) MouseLeave();
            return;
        case CM_HITTEST:
            inherited::Dispatch(message);
            if (!TakesMouse()) message.Result = 0;
            return;
        default: inherited::Dispatch(message);
    }
}

bool TQzBasicLabel::TakesMouse() {
    return IsHoverStyle() || DragMode() == dmAutomatic || OnClick || OnDblClick || OnDragDrop || OnDragOver ||
           OnEndDrag || OnMouseDown || OnMouseMove || OnMouseUp || OnStartDrag || OnMouseEnter || OnMouseLeave ||
           Cursor() != crDefault || FocusControl() || PopupMenu() || !Hint().empty();
}

void TQzBasicLabel::MouseEnter() {
    if (OnMouseEnter) OnMouseEnter(this);
    if (IsHoverStyle() && !FHot) {
        FHot = true;
        InvalidateOnParent();
    }
}

void TQzBasicLabel::MouseLeave() {
    if (OnMouseLeave) OnMouseLeave(this);
    if (FHot) {
        FHot = false;
        InvalidateOnParent();
    }
}

void TQzBasicLabel::InvalidateOnParent() {
    if (!Parent() || !Parent()->HandleAllocated()) return;
    const TRect bounds = BoundsRect();
    InvalidateRect(Parent()->Handle(), &bounds, false);
}

void TQzBasicLabel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (IsReadOnly() || !IsEnabledByPrivilege()) return;
    if (button == mbLeft && FocusControl()) SendMasterMessage(FocusControl(), mmcLabelDblClick, 0);
    inherited::MouseDown(button, shift, x, y);
}

void TQzBasicLabel::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (IsReadOnly() || !IsEnabledByPrivilege()) return;
    inherited::MouseUp(button, shift, x, y);
}

void TQzBasicLabel::Click() {
    if (!IsEnabledByPrivilege()) return;
    if (!IsReadOnly()) inherited::Click();
    if (FocusControl() && FocusControl()->CanFocus()) FocusControl()->SetFocus();
}

void TQzBasicLabel::SetBounds(int left, int top, int width, int height) {
    const TRect old = BoundsRect();
    inherited::SetBounds(left, top, width, height);
    if (BoundsRect() == old || FPlacing || IsUpdating() || ComponentState().Contains(csDestroying) || !FText) return;
    FPlacing = true;
    try {
        BoundsChanged();
    } catch (...) {
        FPlacing = false;
        throw;
    }
    FPlacing = false;
}

void TQzBasicLabel::BoundsChanged() {
    AdjustBounds(true);
    FollowParent();
}

void TQzBasicLabel::ChangeScaleInternal(int m, int d) {
    if (TQzSetFont* font = FText->SetFont()) {
        font->SetScaleNum(font->ScaleNum() * m);
        font->SetScaleDen(font->ScaleDen() * d);
    }
    const bool autoSize = FAutoSize;
    FAutoSize = false;
    try {
        inherited::ChangeScaleInternal(m, d);
    } catch (...) {
        FAutoSize = autoSize;
        throw;
    }
    FAutoSize = autoSize;
}

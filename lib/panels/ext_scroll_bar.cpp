/*
 * Runs two engine bars as one ordinary scroll bar: FKind picks the current one, and the other is
 * held at range 0. The setters keep Min, Max and the page in the control and push them to the
 * current bar as a minimum, a count of positions and a page, while the position lives in the bar
 * alone. A WM_SIZE ends in AdjustThickness, which holds the control to the thickness its buttons
 * and bevels need.
 */
#include "lib/panels/ext_scroll_bar.h"

#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/menus.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"

QZ_PUBLISHED(TQzExtScrollBoxVertScrollBar, TQzVertScrollBar) { PublishScrollBarLook(*this); }

QZ_PUBLISHED(TQzExtScrollBoxHorzScrollBar, TQzHorzScrollBar) { PublishScrollBarLook(*this); }

QZ_PUBLISHED(TQzExtScrollBar, TQzCustomScrollbox) {
    // Min, Max, PageSize and Position go to the bar that Kind selects, and the last two are cut to
    // Max as they are set: a Position of 250 set while Max is still 100 ends as 100.
    prop("Kind", &T::Kind, &T::SetKind).def(sbVertical);
    prop("Min", &T::Min, &T::SetMin).def(0);
    prop("Max", &T::Max, &T::SetMax).def(100);
    prop("PageSize", &T::PageSize, &T::SetPageSize).stored(true);
    prop("Position", &T::Position, &T::SetPosition).def(0);
    prop("LargeChange", &T::LargeChange, &T::SetLargeChange).def(1);
    prop("SmallChange", &T::SmallChange, &T::SetSmallChange).def(1);
    prop("Tracking", &T::Tracking, &T::SetTracking).def(true);
    // A new bar starts with False, so False is what the form file keeps.
    prop("SyncLargeChange", &T::SyncLargeChange, &T::SetSyncLargeChange).def(true);
    prop("VertScrollBar", &T::VertScrollBar, &T::SetVertScrollBar);
    prop("HorzScrollBar", &T::HorzScrollBar, &T::SetHorzScrollBar);
    prop("SyncScrollBars", &T::SyncScrollBars, &T::SetSyncScrollBars).def(false);
    prop("SyncScrollBarsEnabled", &T::SyncScrollBarsEnabled, &T::SetSyncScrollBarsEnabled).def(false);
    prop("Align", &T::Align, &T::SetAlign).def(alNone);
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).def(bes3DBottom);
    prop("BevelInner", &T::BevelInner, &T::SetBevelInner).def(besNone);
    prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(0);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("DragCursor", &T::DragCursor, &T::SetDragCursor).def(crDrag);
    prop("DragKind", &T::DragKind, &T::SetDragKind).def(dkDrag);
    prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    prop("OnChange", &T::OnChange);
    prop("OnDragDrop", &T::OnDragDrop);
    prop("OnDragOver", &T::OnDragOver);
    prop("OnEndDrag", &T::OnEndDrag);
    prop("OnStartDrag", &T::OnStartDrag);
    prop("OnEndDock", &T::OnEndDock);
    prop("OnStartDock", &T::OnStartDock);
    prop("OnEnter", &T::OnEnter);
    prop("OnExit", &T::OnExit);
}

TQzExtScrollBar::TQzExtScrollBar(TComponent* owner)
    : TQzCustomScrollbox(owner, MakeScrollBar<TQzExtScrollBoxVertScrollBar>,
                         MakeScrollBar<TQzExtScrollBoxHorzScrollBar>, 0, true, false, false) {
    SetBarsAtDesignTime(false);
    // With AutoScroll on, the base would derive the ranges from child controls and replace the
    // counts set below.
    SetAutoScroll(false);
    for (TQzScrollBar* bar : {Bar(true), Bar(false)}) {
        bar->SetPageClamp(false);
        bar->SetIncrement(1);
        // Has to come before SetLargeChange, which a bar ignores while its SyncLargeChange is on.
        bar->SetSyncLargeChange(false);
        bar->SetLargeChange(1);
        bar->SetTracking(true);
    }
    // 0 to 100 makes 101 positions, since both ends count.
    Bar(true)->SetAutoRange(PositionCount());
    Bar(false)->SetAutoRange(0);
    TControlStyle style = ControlStyle();
    style.Exclude(csAcceptsControls);
    style.Include(csReplicatable);
    SetControlStyle(style);
}

TQzExtScrollBar::~TQzExtScrollBar() = default;

TQzExtScrollBoxVertScrollBar* TQzExtScrollBar::VertScrollBar() const {
    // The cast holds because the constructor has the base make its vertical bar from this very
    // class; the horizontal one works alike.
    return static_cast<TQzExtScrollBoxVertScrollBar*>(TQzCustomScrollbox::VertScrollBar());
}

TQzExtScrollBoxHorzScrollBar* TQzExtScrollBar::HorzScrollBar() const {
    return static_cast<TQzExtScrollBoxHorzScrollBar*>(TQzCustomScrollbox::HorzScrollBar());
}

void TQzExtScrollBar::SetKind(TScrollBarKind value) {
    if (value == FKind) return;
    // Set first, since CurrentBar and the choice of the other bar read it.
    FKind = value;
    if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Width(), Height());
    TQzScrollBar* current = CurrentBar();
    TQzScrollBar* other = Bar(FKind != sbVertical);
    // The guard ends the update on an exception too, so the engine is not left inside it.
    Bars()->BeginUpdate();
    TScopeExit endUpdate([&] { Bars()->EndUpdate(); });
    // The positions count from Min on the new bar too.
    current->SetMin(FMin);
    current->SetAutoRange(PositionCount());
    current->SetPage(FPageSize);
    other->SetAutoRange(0);
}

Integer TQzExtScrollBar::Position() const { return CurrentBar()->Position(); }

void TQzExtScrollBar::SetPosition(Integer value) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires: Min 10 with Max 5 gives 10.
    CurrentBar()->SetPosition(std::clamp(value, FMin, std::max(FMin, FMax)));
}

void TQzExtScrollBar::SetPageSize(Integer value) {
    FPageSize = std::min(value, FMax);
    CurrentBar()->SetPage(FPageSize);
}

void TQzExtScrollBar::SetMin(Integer value) {
    FMin = value;
    CurrentBar()->SetMin(value);
    // The range goes before the position, which the bar also limits to its range. Min 10 with Max
    // 100 leaves 91 positions, and a position of 4 moves up to 10.
    CurrentBar()->SetAutoRange(PositionCount());
    SetPosition(std::max(Position(), FMin));
}

void TQzExtScrollBar::SetMax(Integer value) {
    FMax = value;
    CurrentBar()->SetAutoRange(PositionCount());
    SetPosition(std::min(Position(), FMax));
}

void TQzExtScrollBar::SetSyncLargeChange(bool value) {
    Bar(true)->SetSyncLargeChange(value);
    Bar(false)->SetSyncLargeChange(value);
}

void TQzExtScrollBar::SetSyncButtonsSize(bool value) {
    Bar(true)->SetSyncButtonsSize(value);
    Bar(false)->SetSyncButtonsSize(value);
}

void TQzExtScrollBar::SetParams(Integer min, Integer max, Integer page, Integer position) {
    // FMin and FMax are bypassed, so a later SetPosition still clamps to the control's own limits,
    // not to these.
    CurrentBar()->SetParams(min, max, page, position);
}

Integer TQzExtScrollBar::FrameSize() const {
    // Both edges together: the outer bevel alone takes 4, an inner one with BorderWidth 0 makes it
    // 4 + 2 = 6, and with BorderWidth 3 it is 4 + 6 + 4 = 14.
    const Integer outer = BevelOuter() != besNone ? 4 : 0;
    if (BevelInner() == besNone) return outer;
    return outer + (BorderWidth() <= 0 ? 2 * BorderWidth() + 2 : 2 * BorderWidth() + 4);
}

Integer TQzExtScrollBar::RequiredThickness() const {
    return FrameSize() + (FKind == sbVertical ? Bars()->ButtonsWidth(sbVertical) : Bars()->ButtonsHeight(sbHorizontal));
}

void TQzExtScrollBar::AdjustThickness() {
    // While the window is being moved, its new size is known before Width
    // and Height follow it.
    TSize size{Width(), Height()};
    if (HandleAllocated()) {
        TRect window;
        GetWindowRect(Handle(), &window);
        size = TSize{window.Width(), window.Height()};
    }
    const Integer thickness = RequiredThickness();
    if (FKind == sbVertical) {
        // A resize sends WM_SIZE, which leads back here; the comparison ends that loop once the
        // size fits.
        if (size.cx != thickness) SetWidth(thickness);
    } else if (size.cy != thickness) {
        SetHeight(thickness);
    }
}

void TQzExtScrollBar::Dispatch(TMessage& message) {
    inherited::Dispatch(message);
    if (message.Msg == WM_SIZE) AdjustThickness();
}

/*
 * Publishes the properties of a scrolling panel and lets it host forms that are kept in a set of
 * windows lists. Layout passes and size messages place the hosted form unless FPlacing is set, and
 * a key pressed in the box goes to that form before the box handles it. Menu clicks are turned
 * into a list key or a form number and then activate, raise or close forms. Small forwarding
 * methods raise the list and form events when a handler is assigned. On destruction the forms
 * still inside the box must be taken out before the set is destroyed.
 */
#include "lib/panels/scroll_box.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "lib/application/library_menus.h"
#include "lib/application/windows_lists.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/placement.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/menus.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

// Both bar classes publish through the same two helpers, so a property added to a helper appears
// on the vertical and the horizontal bar alike.
QZ_PUBLISHED(TQzScrollBoxVertScrollBar, TQzVertScrollBar) {
    PublishScrollBarState(*this);
    PublishScrollBarLook(*this);
}

QZ_PUBLISHED(TQzScrollBoxHorzScrollBar, TQzHorzScrollBar) {
    PublishScrollBarState(*this);
    PublishScrollBarLook(*this);
}

QZ_PUBLISHED(TQzScrollBox, TQzCustomScrollbox) {
    prop("AutoScroll", &T::AutoScroll, &T::SetAutoScroll).def(true);
    prop("VertScrollBar", &T::VertScrollBar, &T::SetVertScrollBar);
    prop("HorzScrollBar", &T::HorzScrollBar, &T::SetHorzScrollBar);
    // The first Set belongs to the property's name: SetBGCorner reads the value and SetSetBGCorner
    // writes it. SetColBox and SetBackGround follow the same pattern.
    prop("SetBGCorner", &T::SetBGCorner, &T::SetSetBGCorner);
    prop("SyncScrollBars", &T::SyncScrollBars, &T::SetSyncScrollBars).def(false);
    prop("SyncScrollBarsEnabled", &T::SyncScrollBarsEnabled, &T::SetSyncScrollBarsEnabled).def(false);
    prop("PaintBuffer", &T::PaintBuffer, &T::SetPaintBuffer).def(true);
    prop("UniqueForm", &T::UniqueForm, &T::SetUniqueForm).def(true);
    prop("MultiList", &T::MultiList, &T::SetMultiList).def(true);
    prop("Align", &T::Align, &T::SetAlign).def(alNone);
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).def(bes3DBottom);
    prop("BevelInner", &T::BevelInner, &T::SetBevelInner).def(besNone);
    prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(0);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("ILabel", &T::ILabel, &T::SetILabel);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    prop("Hint", &T::Hint, &T::SetHint);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    // The default declared here agrees with the SetTabStop(false) call in the constructor; change
    // the two together.
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(false);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    prop("Constraints", &T::Constraints, &T::SetConstraints);
    prop("DragCursor", &T::DragCursor, &T::SetDragCursor).def(crDrag);
    prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    prop("DockSite", &T::DockSite, &T::SetDockSite).def(false);
    prop("UseDockManager", &T::UseDockManager, &T::SetUseDockManager).def(false);
    prop("DragKind", &T::DragKind, &T::SetDragKind).def(dkDrag);
    // Events are published by the member itself, without the getter and setter pair used above.
    prop("OnActiveListChanging", &T::OnActiveListChanging);
    prop("OnActiveListChange", &T::OnActiveListChange);
    prop("OnAddForm", &T::OnAddForm);
    prop("OnCloseForm", &T::OnCloseForm);
    prop("OnAddList", &T::OnAddList);
    prop("OnDeleteList", &T::OnDeleteList);
    prop("OnMouseEnter", &T::OnMouseEnter);
    prop("OnMouseLeave", &T::OnMouseLeave);
    prop("OnChange", &T::OnChange);
    prop("OnLabelClick", &T::OnLabelClick);
    prop("OnLabelDblClick", &T::OnLabelDblClick);
    prop("OnClick", &T::OnClick);
    prop("OnDblClick", &T::OnDblClick);
    prop("OnDragDrop", &T::OnDragDrop);
    prop("OnDragOver", &T::OnDragOver);
    prop("OnEndDrag", &T::OnEndDrag);
    prop("OnEnter", &T::OnEnter);
    prop("OnExit", &T::OnExit);
    prop("OnMouseDown", &T::OnMouseDown);
    prop("OnMouseMove", &T::OnMouseMove);
    prop("OnMouseUp", &T::OnMouseUp);
    prop("OnResize", &T::OnResize);
    prop("OnConstrainedResize", &T::OnConstrainedResize);
    prop("OnStartDock", &T::OnStartDock);
    prop("OnEndDock", &T::OnEndDock);
    prop("OnDockDrop", &T::OnDockDrop);
    prop("OnDockOver", &T::OnDockOver);
    prop("OnGetSiteInfo", &T::OnGetSiteInfo);
    prop("OnUnDock", &T::OnUnDock);
}

// The two factories make the base class build this box's own bar classes, and the casts in
// VertScrollBar and HorzScrollBar depend on that. The windows lists receive the box before the
// constructor's body has run.
TQzScrollBox::TQzScrollBox(TComponent* owner)
    : TQzCustomScrollbox(owner, MakeScrollBar<TQzScrollBoxVertScrollBar>, MakeScrollBar<TQzScrollBoxHorzScrollBar>, 0,
                         true, false, false),
      FWindowsLists(std::make_unique<TQzWindowsLists>(this)) {
    SetTabStop(false);
}

TQzScrollBox::~TQzScrollBox() {
    // The stacked forms close as their set goes. The window of the scroll box
    // may be gone already (with the form that holds it), and a form closed
    // inside it could not get a window of its own: they close outside it.
    std::vector<TCustomForm*> stacked;
    // Gathered in a local vector first, so taking forms out of the box cannot disturb the loop.
    FWindowsLists->CollectForms(stacked);
    for (TCustomForm* form : stacked)
        if (form->Parent() == this) {
            // Hidden before the parent is cleared, otherwise the form could show up for a moment
            // as a window of its own.
            form->SetVisible(false);
            form->SetParent(nullptr);
        }
    // Cleared before the forms go, so a message that arrives meanwhile is not passed on to a dying
    // form.
    FHostedForm = nullptr;
    // Destroyed here, not with the other members, so the box is still whole while the forms close.
    FWindowsLists.reset();
}

TQzScrollBoxVertScrollBar* TQzScrollBox::VertScrollBar() const {
    // The unchecked cast holds because the constructor passes the factory for exactly this class.
    return static_cast<TQzScrollBoxVertScrollBar*>(TQzCustomScrollbox::VertScrollBar());
}

TQzScrollBoxHorzScrollBar* TQzScrollBox::HorzScrollBar() const {
    return static_cast<TQzScrollBoxHorzScrollBar*>(TQzCustomScrollbox::HorzScrollBar());
}

void TQzScrollBox::SetMultiList(bool value) {
    FMultiList = value;
    // Only switching off at run time closes anything, and the active list is the one that stays.
    // With three lists and the middle one active, the last is closed, the middle skipped and the
    // first closed.
    if (value || Designing() || FWindowsLists->Count() == 0) return;
    const TQzWindowsList* active = FWindowsLists->ActiveList();
    if (!active) return;
    // From the last stack; a stack that closes leaves the set, so the ones
    // before it keep their places.
    for (Integer i = FWindowsLists->Count() - 1; i >= 0; --i) {
        // Count is read again on each round, since closing one list may take others out of the set
        // too.
        TQzWindowsList* list = i < FWindowsLists->Count() ? FWindowsLists->GetList(i) : nullptr;
        if (!list || list == active) continue;
        if (!list->CloseAll()) {
            // A list that refuses to close turns the setting back on and ends the loop; the lists
            // closed before it stay closed.
            FMultiList = true;
            return;
        }
    }
}

void TQzScrollBox::AdjustChildExtent(TControl* control, TRect& extent) {
    if (auto* panel = dynamic_cast<TQzCustomPanel*>(control)) {
        // A centred panel's position follows from the room around it, so only its size counts: one
        // 300 wide is measured as 0 to 300 wherever it stands. Each axis is judged by itself.
        if (panel->AlignHor() == alhCentered) {
            extent.Left = 0;
            extent.Right = panel->Width();
        }
        if (panel->AlignVer() == alvCentered) {
            extent.Top = 0;
            extent.Bottom = panel->Height();
        }
    } else if (Is<TCustomForm>(control)) {
        // A form is measured by the saved size, not by the bounds it has at the moment.
        extent = TRect{0, 0, FSavedWidth, FSavedHeight};
    }
}

void TQzScrollBox::AdjustLayout() {
    inherited::AdjustLayout();
    // The inherited layout comes first. While FPlacing is set, a layout pass or a resize does not
    // start another placing.
    if (!FPlacing) PlaceForm();
}

void TQzScrollBox::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    // Without this the pointer would outlive a form that is destroyed elsewhere, and the next key
    // would be sent through it.
    if (operation == opRemove && component == FHostedForm) FHostedForm = nullptr;
}

// ---------------------------------------------------------------- keys

void TQzScrollBox::WndProc(TMessage& message) {
    // The message is not used up: after the hosted form has had the key, the inherited handling
    // gets it as well.
    if (message.Msg == WM_KEYDOWN && FHostedForm) ForwardKey(message);
    inherited::WndProc(message);
    // A bar that comes or goes changes the client area without a resize.
    if (message.Msg == WM_SIZE && !FPlacing) PlaceForm();
}

// The hosted form sees the key first, without the outer form's key preview.
void TQzScrollBox::ForwardKey(const TMessage& message) {
    TCustomForm* top = GetParentForm(this);
    const bool preview = top && top->KeyPreview();
    if (top) top->SetKeyPreview(false);
    // Puts the key preview back however the sending ends, even when a handler throws.
    TScopeExit undo([&] {
        if (top) top->SetKeyPreview(preview);
    });
    // FHostedForm is tested before each message, because handling one may destroy the form, and
    // Notification then clears the pointer.
    for (UINT msg : {UINT(WM_KEYDOWN), UINT(WM_KEYUP), UINT(WM_CHAR)})
        if (FHostedForm) SendMessage(FHostedForm->Handle(), msg, message.WParam, message.LParam);
}

// ---------------------------------------------------------------- window menus

void TQzScrollBox::WindowMenuClick(TObject* sender) {
    const std::optional<Integer> key = LibraryMenuCommand(sender);
    if (!key) return;
    // A command that matches no list is taken as the request to close all of them.
    if (!FWindowsLists->FindList(*key)) {
        FWindowsLists->CloseAll();
        return;
    }
    if (TCustomForm* form = GetParentForm(this)) form->BringToFront();
    FWindowsLists->SetActiveList(*key);
    // The switch may have been refused, so the item is checked only if the requested list really
    // is the active one now.
    if (FWindowsLists->ActiveKey() == *key) CheckLibraryMenuItem(sender);
}

void TQzScrollBox::FloatingMenuClick(TObject* sender) {
    const std::optional<Integer> command = LibraryMenuCommand(sender);
    if (!command) return;
    if (dynamic_cast<TComponent*>(sender)->Tag() < 0) {
        // A copy, unlike the reference further down: closing a form can change the set's own list
        // while the loop is running.
        const std::vector<TCustomForm*> forms = FWindowsLists->UndockedForms();
        for (TCustomForm* form : forms) form->Close();
        return;
    }
    // The entry of a form moved out counts from 1; 0 is the main form.
    const Integer index = *command;
    const std::vector<TCustomForm*>& forms = FWindowsLists->UndockedForms();
    // With two forms moved out, 1 and 2 pick forms[0] and forms[1]; 3 or a negative number gives
    // null and the click does nothing.
    TCustomForm* form =
        index == 0 ? GetMainForm() : (index > 0 && size_t(index) <= forms.size() ? forms[size_t(index - 1)] : nullptr);
    if (form) form->BringToFront();
}

TNotifyEvent TQzScrollBox::WindowMenuClick() {
    // The handler holds a bare pointer to the box, so it must not be called after the box is gone.
    // This overload only hands out the handler; the one with a sender does the work.
    return [this](TObject* sender) { WindowMenuClick(sender); };
}

TNotifyEvent TQzScrollBox::FloatingMenuClick() {
    return [this](TObject* sender) { FloatingMenuClick(sender); };
}

// ---------------------------------------------------------------- finding scroll boxes

TQzScrollBox* FindNextScrollBox(TCustomForm* form, Integer& index) {
    if (!form) return nullptr;
    // index is both start and result: with boxes at 1 and 3, a start of 0 returns the first and
    // sets index to 1. The caller must add one before the next call or it gets the same box again.
    // When nothing is found, index keeps its value.
    for (Integer i = std::max(index, 0); i < form->ComponentCount(); ++i) {
        auto* box = As<TQzScrollBox>(form->Components(i));
        // A box that the form owns but that sits inside another form is passed over.
        if (box && FindParentForm(box) == form) {
            index = i;
            return box;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- events of the windows lists

void TQzScrollBox::ActiveListChanging(TQzWindowsList* oldList, TQzWindowsList* newList, bool& allowChange) {
    // allowChange goes through by reference, so the handler can refuse the switch; without a
    // handler it keeps the caller's value.
    if (OnActiveListChanging) OnActiveListChanging(this, oldList, newList, allowChange);
}

void TQzScrollBox::ActiveListChange() {
    // Carries no flag, so unlike ActiveListChanging it gives the handler nothing to refuse with.
    if (OnActiveListChange) OnActiveListChange(this);
}

void TQzScrollBox::AddForm(TQzCForm* companion) {
    // This and the three forwarders below only report a form or list; a handler has no way to
    // answer through them.
    if (OnAddForm) OnAddForm(this, companion);
}

void TQzScrollBox::CloseForm(TQzCForm* companion) {
    if (OnCloseForm) OnCloseForm(this, companion);
}

void TQzScrollBox::AddList(TQzWindowsList* list) {
    if (OnAddList) OnAddList(this, list);
}

void TQzScrollBox::DeleteList(TQzWindowsList* list) {
    if (OnDeleteList) OnDeleteList(this, list);
}

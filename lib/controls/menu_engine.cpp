/*
 * Builds, updates and tears down the engine behind the menu components. A change in the link, the
 * panel buttons or the colour set rebuilds the root item, as do the setters that pass through
 * RebuildUnlessLoading. Menu mode lives in the shared MenuState, so destruction first takes this
 * engine out of that state and only then frees its parts.
 */
#include "lib/controls/menu_engine.h"

#include "lib/controls/menu_grid.h"
#include "lib/controls/menu_groups.h"
#include "lib/controls/menu_hooks.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/placement.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/core/win_control.h"

QZ_DEFINE_CLASS(TQzCustomMenu)

TQzCustomMenu::TQzCustomMenu(TComponent* owner, TQzMenuKind kind) : TComponent(owner), FKind(kind) {
    RegisterMenu(this, owner && owner->ComponentState().Contains(csDesigning));
    FLink = std::make_unique<TQzLinkEvt>(this, lnkControl);
    FLink->OnChange = [this](TObject* sender) { LinkChanged(sender); };
    FLink->OnNotify = [this](Integer code, void* param) { LinkNotify(code, param); };
    FRoot = std::make_unique<TQzMenuItem>(this, this, IsBar());
    FPanelButtons = std::make_unique<TQzMenuPanelButtons>();
    // The handlers here and on FSetColBox use FRoot without a test: the root is made before both
    // objects, and the destructor frees it after them.
    FPanelButtons->OnChange = [this](TObject*) { FRoot->Rebuild(); };
    FSetColBox = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_ColBox"), true);
    FSetColBox->OnChange = [this](TObject*) { FRoot->Rebuild(); };
}

TQzCustomMenu::~TQzCustomMenu() {
    Destroying();
    // Freed while in menu mode: the hooks must not keep a dangling menu.
    TQzMenuState& state = MenuState();
    // Closing needs the root still in place. The two tests that follow clear what the shared state
    // may still hold, and they too must precede FRoot.reset(), because Menu() is called on the
    // level.
    if (state.ActiveMenu == this) CloseMenu(this, false);
    if (state.ActiveMenu == this) state.ActiveMenu = nullptr;
    if (state.CurrentLevel && state.CurrentLevel->Menu() == this) state.CurrentLevel = nullptr;
    FShortCuts.clear();
    FSetColBox.reset();
    FPanelButtons.reset();
    FRoot.reset();
    FLink.reset();
    UnregisterMenu(this);
}

TCustomForm* TQzCustomMenu::MenuForm() const {
    TComponent* owner = Owner();
    // An engine with no owner, or whose owner does not belong to a form, falls through to
    // ActiveForm, which is null when no form is active.
    if (auto* form = dynamic_cast<TCustomForm*>(owner ? owner->Owner() : nullptr)) return form;
    return Screen->ActiveForm();
}

void TQzCustomMenu::RegisterShortCut(TQzMenuItem* item) {
    for (TQzMenuItem* known : FShortCuts)
        if (known == item) return;
    FShortCuts.push_back(item);
}

void TQzCustomMenu::UnregisterShortCut(TQzMenuItem* item) { std::erase(FShortCuts, item); }

void TQzCustomMenu::RebuildUnlessLoading() {
    if (!ComponentState().Contains(csLoading)) FRoot->Rebuild();
}

void TQzCustomMenu::SetAlignMenu(TQzAlignMenu value) {
    if (value == FAlignMenu) return;
    FAlignMenu = value;
    if (FKind == mkiMain && FBarWindow) {
        // Indexed by TQzAlignMenu, so the order must match the enum: almLeft is 2 and picks
        // alLeft.
        static const TAlign aligns[] = {alTop, alBottom, alLeft, alRight};
        FBarWindow->SetAlign(aligns[value]);
    }
    RebuildUnlessLoading();
}

void TQzCustomMenu::SetWindowsList(TQzMenuItem* value) {
    if (value == FWindowsList) return;
    // Only the current item is watched; its destruction reaches Notification, which clears the
    // pointer.
    if (FWindowsList) FWindowsList->RemoveFreeNotification(this);
    FWindowsList = value;
    if (value) value->FreeNotification(this);
}

void TQzCustomMenu::SetShowHint(bool value) {
    if (value == FShowHint) return;
    FShowHint = value;
    if (FKind == mkiMain && FBarWindow) FBarWindow->SetShowHint(value);
}

void TQzCustomMenu::SetSetColBox(TQzSetColor* value) { FSetColBox->Assign(value); }

bool TQzCustomMenu::IsEnabled() const {
    if (!FEnabled) return false;
    // The parent answers through a message: a reply of 0 leaves the menu enabled, while 1 or any
    // other value disables it.
    if (FKind == mkiPanel && FBarWindow && FBarWindow->Parent())
        return SendMasterMessage(FBarWindow->Parent(), mmcParentDisabled, 0) == 0;
    return true;
}

void TQzCustomMenu::OpenBar(int index) { ::OpenBar(this, index); }

void TQzCustomMenu::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == opRemove && component == FWindowsList) FWindowsList = nullptr;
}

void TQzCustomMenu::LinkChanged(TObject*) {
    // The link is made before the root and freed after it, so a change can arrive while there is
    // no root.
    if (FRoot) FRoot->Rebuild();
}

void TQzCustomMenu::LinkNotify(Integer, void*) {
    if (OnBeforeNotify) OnBeforeNotify();
    if (IsBar() && FRoot) FRoot->Rebuild();
}

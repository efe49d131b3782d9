// Running an item: the click sequence, the system commands and the command
// notification that bubbles up the tree.
#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/controls/menu_action_link.h"
#include "lib/controls/menu_engine.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/menu_neighbours.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/shortcuts.h"
#include "platform/windows/windows.h"
#include "platform/rtl/scope_exit.h"

namespace {

// The static is built on the first call, so hooks can be set from another static initialiser
// whatever the order.
TQzMenuNeighbours& Neighbours() {
    static TQzMenuNeighbours neighbours;
    return neighbours;
}

struct TSystemCommand {
    Integer Label;
    Integer Image;
    Integer ImageSelected;
    WPARAM Command;
};

// Both callers deal with mdaClick before asking, so the zero command at the end is not sent to a
// form. An image index of -1 marks a command without a picture.
TSystemCommand SystemCommandOf(TQzMenuItemDefaultAction action) {
    switch (action) {
        case mdaRestore: return {96, 89, 94, SC_RESTORE};
        case mdaMove: return {97, -1, -1, SC_MOVE};
        case mdaSize: return {98, -1, -1, SC_SIZE};
        case mdaMinimize: return {99, 88, 93, SC_MINIMIZE};
        case mdaMaximize: return {100, 90, 95, SC_MAXIMIZE};
        case mdaClose: return {101, 91, 96, SC_CLOSE};
        case mdaClick: break;
    }
    return {-1, -1, -1, 0};
}

}  // namespace

void SetMenuNeighbours(TQzMenuNeighbours neighbours) { Neighbours() = std::move(neighbours); }
const TQzMenuNeighbours& MenuNeighbours() { return Neighbours(); }

void TQzMenuItem::SetDefaultAction(TQzMenuItemDefaultAction value) {
    FDefaultAction = value;
    // While the form is loading only the field is stored, and the caption, shortcut and images
    // stay as they are. Going back to mdaClick likewise leaves what the last system command set.
    if (ComponentState().Contains(csLoading) || value == mdaClick) return;
    const TSystemCommand command = SystemCommandOf(value);
    SetShortCut(value == mdaClose ? TextToShortCut("Alt+F4") : 0);
    FCaptionId->SetLabel("System", command.Label);
    FImage->SetImage(command.Image < 0 ? String() : String("System"), command.Image);
    FImageSelected->SetImage(command.ImageSelected < 0 ? String() : String("System"), command.ImageSelected);
}

void TQzMenuItem::UpdateDefaultActions() {
    TCustomForm* form = MenuForm();
    if (!form) return;
    for (TQzMenuItem* child : FChildList) {
        switch (child->FDefaultAction) {
            case mdaRestore: child->SetEnabled(form->WindowState() == wsMaximized); break;
            case mdaMaximize:
                child->SetEnabled(form->WindowState() == wsNormal && form->BorderIcons().Contains(biMaximize));
                break;
            case mdaMinimize: child->SetEnabled(form->BorderIcons().Contains(biMinimize)); break;
            case mdaSize: {
                // Both hooks may be unset. The frame's own answer on sizing replaces the border
                // style only when a frame is found and the second hook exists.
                const TQzMenuNeighbours& n = Neighbours();
                TWinControl* frame = n.FindImageForm ? n.FindImageForm(form) : nullptr;
                if (frame && n.ImageFormSizeable) child->SetEnabled(n.ImageFormSizeable(frame));
                else child->SetEnabled(form->BorderStyle() == bsSizeable || form->BorderStyle() == bsSizeToolWin);
                break;
            }
            default: break;
        }
    }
}

void TQzMenuItem::Click() {
    if (!CanExecute()) return;
    // The mark flips before any handler runs, so OnClick already sees the new state. With a link
    // that reports auto-check, the item leaves the flip alone.
    if (FAutoCheck && (!FActionLink || !FActionLink->IsAutoCheckLinked())) SetChecked(!FChecked);
    if (FDefaultAction != mdaClick) {
        if (TCustomForm* form = MenuForm(); form && form->HandleAllocated())
            SendMessage(form->Handle(), WM_SYSCOMMAND, SystemCommandOf(FDefaultAction).Command, 0);
        return;
    }
    // Only an item without children commits and validates, and it does so before the handler is
    // called.
    if (FChildList.empty()) {
        TCustomForm* form = MenuForm();
        if (TQzCForm* companion = form ? GetCForm(form) : nullptr) {
            if (FCheckValuesPending) companion->CommitActiveControl();
            if (FCheckRequireds) ValidateFormControls(form);
        }
    }
    FBeingClicked = this;
    {
        // Clears the marker when an exception leaves the handler; the normal path still needs it
        // afterwards and clears it itself.
        TScopeFail undoOnError([&] {
            if (FBeingClicked == this) FBeingClicked = nullptr;
        });
        TBasicAction* action = Action();
        // A handler that differs from the action's OnExecute wins over the action. If both are the
        // same, the action link runs instead, and OnClick is called directly only when the link is
        // missing or the item is being designed.
        if (OnClick && action && !(OnClick == action->OnExecute())) OnClick(this);
        else if (!ComponentState().Contains(csDesigning) && FActionLink) FActionLink->Execute();
        else if (OnClick) OnClick(this);
    }
    // The handler may have freed the item.
    if (FBeingClicked != this) return;
    FBeingClicked = nullptr;
    NotifyCommand(FParentItem, this);
}

void TQzMenuItem::NotifyCommand(TQzMenuItem* ancestor, TQzMenuItem* item) {
    if (item->FWindowEntry) {
        TCustomForm* main = GetMainForm();
        if (main && main->ClientHandle() && item->FEntryWindow) {
            const HWND child = item->FEntryWindow;
            // SendMessage returns once the client window has handled the activation, so the tests
            // below see its outcome. The handle is checked again because the child may be gone by
            // then.
            SendMessage(main->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
            // A child chosen by name is wanted in view, not as an icon.
            if (IsWindow(child) && IsIconic(child)) {
                if (auto* form = dynamic_cast<TCustomForm*>(FindControl(child))) form->SetWindowState(wsNormal);
                else ShowWindow(child, SW_RESTORE);
            }
        }
        return;
    }
    // A command of 0 or less means no notification. Otherwise the handlers are called from the
    // nearest ancestor outwards, each with that ancestor's own command number beside the clicked
    // item.
    if (item->FCommand <= 0) return;
    for (TQzMenuItem* a = ancestor; a; a = a->FParentItem)
        if (a->OnNotifyCommand) a->OnNotifyCommand(a, item, a->FCommand);
}

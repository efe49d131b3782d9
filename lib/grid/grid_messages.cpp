// The grid's window procedure: the library's messages by code, and the
// window messages the grid answers itself.
#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_filter_drop_down.h"
#include "lib/grid/grid_layout.h"
#include "lib/groups/sets_group.h"
#include "platform/controls/core/controls_messages.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

// Lays the grid out, then offers each message in turn to the library's codes, the open filter
// drop-down, the geometry handler and the grid's own cases, so an earlier taker keeps it from the
// later ones. What nobody answers goes to the scroll box's procedure. CreateParams gives a
// drop-down grid its own window style, and SetSetsGroup keeps the link between the grid and its
// group in step.
void TQzCustomGrid::WndProc(TMessage& message) {
    // A paint, the pointer, a key or a size: each sees the grid laid out.
    EnsureLayout();
    // The library shares one message number: WParam holds the code, LParam its object if it has
    // one. A code not listed here goes on to the handlers below.
    if (message.Msg == MasterMessage()) {
        switch (message.WParam) {
            case mmcSaveSettings:
            case mmcRestoreSettings: {
                TQzCForm* companion = GetControlCForm(this);
                if (companion && FColumns->IsCustomized() && FActiveRegistry && !Designing()) {
                    TQzFormLayoutStore store(*companion);
                    if (message.WParam == mmcSaveSettings) SaveLayout(store);
                    else RestoreLayout(store);
                }
                return;
            }
            case mmcGridFilter: FilterChoicePosted(); return;
            case mmcSetsGroupAttached:
                // The group registered the link itself.
                FSetsGroup = reinterpret_cast<TQzSetsGroup*>(message.LParam);
                return;
            case mmcDesignControlChanged:
            case mmcScrollBarSkinChanged: Changed(); return;
            case mmcDesignControlDestroyed: {
                auto* control = reinterpret_cast<TComponent*>(message.LParam);
                // The loop does not stop at a match, because several columns may hold the same
                // control.
                for (Integer i = 0; i < FColumns->Count(); ++i) FColumns->Items(i)->ForgetInplaceEdit(control);
                return;
            }
            default: break;
        }
    }
    if (FFilterDropDown && FFilterDropDown->Route(message)) return;
    if (HandleGeometryMessage(message)) return;
    switch (message.Msg) {
        case WM_GETDLGCODE: message.Result = DLGC_WANTCHARS; return;
        case CM_WANTSPECIALKEY:
            // The base answers first; the grid claims the key only when the base left the result
            // at 0.
            TQzCustomScrollbox::WndProc(message);
            if (message.Result == 0 && WantsGridSpecialKey(static_cast<Word>(message.WParam))) message.Result = 1;
            return;
        case WM_CONTEXTMENU:
        case CM_HINTSHOW:
            if (FDropDown) {
                message.Result = 1;
                return;
            }
            break;
        case WM_LBUTTONDOWN: {
            FLeftButtonTime = GetMessageTime();
            // A click on a row being edited never starts a drag.
            const bool noDrag = DragMode() == dmAutomatic && (Designing() || GetState() != gesBrowse);
            if (noDrag) {
                // Automatic dragging starts inside the base procedure, so the mode is manual just
                // for that call.
                SetDragMode(dmManual);
                TScopeExit restore([this] { SetDragMode(dmAutomatic); });
                TQzCustomScrollbox::WndProc(message);
                return;
            }
            break;
        }
        case CM_MOUSELEAVE: UpdateHotElement(ghaNone, -1, -1); break;
        case WM_LBUTTONDBLCLK: {
            FDoubleClicking = true;
            TScopeExit done([this] { FDoubleClicking = false; });
            TQzCustomScrollbox::WndProc(message);
            return;
        }
        default: break;
    }
    TQzCustomScrollbox::WndProc(message);
}

void TQzCustomGrid::CreateParams(TCreateParams& params) {
    TQzCustomScrollbox::CreateParams(params);
    if (!FDropDown) return;
    // The style is replaced, not extended, so what the base chose is dropped. WS_DISABLED keeps
    // mouse and keyboard input from the popup.
    params.Style = WS_POPUP | WS_DISABLED;
    params.WindowClassStyle |= CS_SAVEBITS;
}

void TQzCustomGrid::SetSetsGroup(TQzSetsGroup* value) {
    if (value == FSetsGroup) return;
    if (FSetsGroup) FSetsGroup->RemoveLink(&Link());
    FSetsGroup = value;
    if (value) {
        value->AddLink(&Link());
        // Asks the group to tell the grid when it is destroyed.
        value->FreeNotification(this);
    }
    Changed();
}

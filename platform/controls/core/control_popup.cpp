// A control's context menu: the popup menu it names comes up where the
// right button was released. A windowless child under the point is asked
// first; a control without a menu leaves the question to its parent.
#include "platform/controls/core/control.h"
#include "platform/controls/core/win_control.h"
#include "platform/controls/core/menus.h"

void TControl::WMContextMenu(TMessage& message) {
    if (message.Result != 0) return;
    const TPoint screenPos = LParamToPoint(message.LParam);
    if (auto* window = As<TWinControl>(this)) {
        TControl* child = window->ControlAtPos(ScreenToClient(screenPos), false);
        if (child && child != this) {
            message.Result = child->Perform(WM_CONTEXTMENU, message.WParam, message.LParam);
            if (message.Result != 0) return;
        }
    }
    TPopupMenu* menu = GetPopupMenu();
    if (menu && menu->AutoPopup() && !ComponentState().Contains(csDesigning)) {
        menu->SetPopupComponent(this);
        menu->Popup(screenPos.X, screenPos.Y);
        message.Result = 1;
        return;
    }
    DefaultHandler(message);
}

/*
 * Gives a menu grid its own popup window and passes painting, mouse-leave and wheel messages to
 * the grid code for the item it holds. The grid state points back through GridWindow, which the
 * destructor clears. GridOfWindow goes the other way, from a window to its item.
 */
#include "lib/controls/menu_window.h"

#include "lib/controls/menu_engine.h"
#include "lib/controls/menu_grid.h"
#include "lib/controls/menu_hooks.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/menu_navigation.h"
#include "lib/controls/menu_paint.h"
#include "lib/foundation/runtime/mouse_wheel.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TWindowMenu)

TWindowMenu::TWindowMenu(TComponent* owner, TQzMenuItem* item) : TCustomControl(owner), FItem(item) {
    SetVisible(false);
    TControlStyle style = ControlStyle();
    style.Exclude(csOpaque);
    style.Exclude(csDoubleClicks);
    SetControlStyle(style);
}

TWindowMenu::~TWindowMenu() {
    Destroying();
    // The grid may already point to another window, so the pointer is cleared only when it is this
    // one.
    if (FItem && FItem->Grid().GridWindow == this) FItem->Grid().GridWindow = nullptr;
}

void TWindowMenu::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    params.WindowClassStyle |= CS_SAVEBITS;
    // Assigned after the inherited call, not combined with it, so the base class's own style bits
    // are dropped.
    params.Style = WS_POPUP;
    params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    params.WndParent = nullptr;
}

void TWindowMenu::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_MOUSEACTIVATE: message.Result = MA_NOACTIVATE; return;
        // Reports the background as erased, which avoids flicker; Paint must then cover the whole
        // client area.
        case WM_ERASEBKGND: message.Result = 1; return;
        case CM_MOUSELEAVE: MenuMouseLeave(FItem); return;
        case CM_HINTSHOW:
            if (!HintHidden(FItem)) break;
            message.Result = 1;
            return;
        default: break;
    }
    // The message number comes from a call, so it cannot be a case label; the zero test keeps
    // WM_NULL from passing as a wheel turn.
    if (message.Msg == MouseWheelMessage() && MouseWheelMessage() != 0) {
        // The cast keeps the sign: a high word of 0xFF88 becomes -120.
        MenuWheel(FItem, static_cast<short>(HIWORD(message.WParam)));
        return;
    }
    inherited::Dispatch(message);
}

void TWindowMenu::Paint() { PaintGrid(FItem, *Canvas()); }

TQzMenuItem* GridOfWindow(TWinControl* window) {
    if (!window) return nullptr;
    if (auto* menuWindow = dynamic_cast<TWindowMenu*>(window)) return menuWindow->Item();
    for (int i = 0; i < MenuCount(); ++i) {
        TQzCustomMenu* menu = Menus(i);
        if (menu->IsBar() && menu->BarWindow() == window) return menu->Root();
    }
    return nullptr;
}

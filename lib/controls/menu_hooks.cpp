/*
 * Runs the menus of a thread from Windows hooks, set when the first menu registers and removed
 * with the last. The message hook takes each message the program retrieves: it first closes the
 * active menu on a press elsewhere, then hands mouse messages to the grid under them, then keys to
 * the active menu or a shortcut. What a menu uses is blanked, so the target window never gets it.
 * A second hook follows sent messages about size, activation and MDI children, a third the
 * standard menus. Posted items run later, through a hidden window. The menu state and AltDown
 * carry the Alt key's progress between messages.
 */
#include "lib/controls/menu_hooks.h"

#include <algorithm>
#include <vector>

#include "lib/controls/menu_engine.h"
#include "lib/controls/menu_grid.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/menu_navigation.h"
#include "lib/controls/menu_window.h"
#include "lib/controls/menu_windows_list.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/placement.h"
#include "lib/foundation/runtime/thread_hooks.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/core/menus.h"
#include "platform/rtl/shortcuts.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"

namespace {

// Exists only while a menu is registered. Code that has run a handler must fetch Registry() again,
// since freeing the last menu deletes this object.
struct TListMenus {
    std::vector<TQzCustomMenu*> Menus;
    HWND HiddenWindow = nullptr;
    HHOOK MessageHook = nullptr;
    HHOOK CallHook = nullptr;
    HHOOK LoopHook = nullptr;
    // Items posted to the hidden window and not yet run; an item freed in
    // between is taken out, so the posted message finds nothing to run.
    std::vector<TQzMenuItem*> Posted;
};

TListMenus*& Registry() {
    static TListMenus* registry = nullptr;
    return registry;
}

// Set by the latest RegisterMenu call for all menus together; while true, keys are not routed to
// menus.
bool MenusDesigning = false;
// True from the Alt or F10 press that a menu took until its release, so the repeated key-downs of
// a held key are told apart from a new press.
bool AltDown = false;
bool StandardMenuLoop = false;

// The hook holds a pointer to the program's own message, so blanking it here makes the message
// loop dispatch a WM_NULL that does nothing.
void ClearMessage(MSG* msg) {
    msg->message = WM_NULL;
    msg->wParam = 0;
    msg->lParam = 0;
}

TShiftState MouseShift(WPARAM keys) {
    TShiftState shift;
    if (keys & MK_SHIFT) shift.Include(ssShift);
    if (keys & MK_CONTROL) shift.Include(ssCtrl);
    if (keys & MK_LBUTTON) shift.Include(ssLeft);
    if (keys & MK_RBUTTON) shift.Include(ssRight);
    if (keys & MK_MBUTTON) shift.Include(ssMiddle);
    return shift;
}

TCustomForm* ActiveMenuForm() {
    TQzCustomMenu* active = MenuState().ActiveMenu;
    return active ? active->MenuForm() : nullptr;
}

// The frame is invalidated too, so the title bar is redrawn in its active look. Nothing happens
// when the form is already active or has no window yet.
void ActivateFormOf(TQzMenuItem* grid) {
    TCustomForm* form = grid->Menu() ? grid->Menu()->MenuForm() : nullptr;
    if (form && form->HandleAllocated() && GetActiveWindow() != form->Handle()) {
        SetActiveWindow(form->Handle());
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
}

// Presses on a frame or title bar count as well as those in a client area, so both can close a
// menu.
bool IsCloseClick(UINT m) {
    return m == WM_NCLBUTTONDOWN || m == WM_NCRBUTTONDOWN || (m >= 166 && m <= 169) || m == WM_LBUTTONDOWN ||
           (m >= 515 && m <= 521);
}

// The grid a window's mouse messages go to.
TQzMenuItem* RoutedGrid(HWND window) {
    TWinControl* control = FindControl(window);
    TQzMenuItem* grid = GridOfWindow(control);
    if (!grid) return nullptr;
    TQzCustomMenu* menu = grid->Menu();
    // At design time a panel menu takes the mouse only over an item or a button. Elsewhere null is
    // returned, and the message goes on to the control itself.
    if (menu && menu->Kind() == mkiPanel && menu->ComponentState().Contains(csDesigning)) {
        TPoint p{};
        GetCursorPos(&p);
        p = control->ScreenToClient(p);
        if (ItemAt(grid, p) < 0 && ButtonAt(grid, p) == mpbNone) return nullptr;
    }
    return grid;
}

void CloseOnClickElsewhere(MSG* msg) {
    TQzCustomMenu* active = MenuState().ActiveMenu;
    if (!active || !IsCloseClick(msg->message)) return;
    TWinControl* under = FindVCLWindow(msg->pt);
    TQzMenuItem* grid = GridOfWindow(under);
    // A grid of another menu also counts as elsewhere. When this is false, grid and under are both
    // set, which the next test relies on.
    bool close = !grid || grid->Menu() != active;
    // On a main menu's own bar, a press beside the items closes the menu too.
    if (!close && active->Kind() == mkiMain && grid == active->Root())
        close = ItemAt(grid, under->ScreenToClient(msg->pt)) < 0;
    if (close) CloseMenu(active, false);
}

void RouteMouse(MSG* msg) {
    const UINT m = msg->message;
    if (m != WM_LBUTTONDOWN && m != WM_LBUTTONDBLCLK && m != WM_RBUTTONDOWN && m != WM_MOUSEMOVE && m != WM_LBUTTONUP &&
        m != WM_RBUTTONUP)
        return;
    TQzMenuItem* grid = RoutedGrid(msg->hwnd);
    if (m == WM_MOUSEMOVE) {
        if (grid) {
            // The message is blanked below and would not be dispatched, so the control is given
            // the move directly.
            if (TWinControl* control = FindControl(msg->hwnd)) control->Perform(m, msg->wParam, msg->lParam);
            const TPoint p = LParamToPoint(msg->lParam);
            MenuMouseMove(grid, MouseShift(msg->wParam), p.X, p.Y);
        }
        // Sent for moves outside the menus as well, before the early return.
        BroadcastHintChange();
        if (grid) ClearMessage(msg);
        return;
    }
    if (!grid) return;
    const TPoint p = LParamToPoint(msg->lParam);
    if (m == WM_LBUTTONUP || m == WM_RBUTTONUP) {
        MenuMouseUp(grid, m == WM_RBUTTONUP, p.X, p.Y);
    } else {
        // A double click in a menu acts as a press.
        ActivateFormOf(grid);
        MenuMouseDown(grid, m == WM_RBUTTONDOWN, MouseShift(msg->wParam), p.X, p.Y);
        // The form is looked up after the press was handled, so it belongs to the menu that is
        // active now.
        NotifyMouseListeners(ActiveMenuForm(), m);
    }
    ClearMessage(msg);
}

// With several matching bars on one form, the one registered first wins.
TQzCustomMenu* BarOfForm(TCustomForm* form) {
    if (!form) return nullptr;
    for (TQzCustomMenu* menu : Registry()->Menus)
        if (menu->IsBar() && menu->AltFocus() && menu->MenuForm() == form) return menu;
    return nullptr;
}

// Picks the bar that Alt opens: that of the active MDI child or active form first, then that of
// the main form. The main form is a fallback only while its window is enabled, so a modal dialog
// does not open the bar behind it.
TQzCustomMenu* ChooseAltBar() {
    TCustomForm* main = GetMainForm();
    HWND activeWindow = GetActiveWindow();
    TCustomForm* mdiChild = main ? main->ActiveMDIChild() : nullptr;
    const bool mainEnabled = main && main->HandleAllocated() && IsWindowEnabled(main->Handle());
    // An MDI child is found only through main, so main is not null once the first test has passed.
    if (!mdiChild || !main->HandleAllocated() || activeWindow != main->Handle()) {
        auto* activeForm = dynamic_cast<TCustomForm*>(FindControl(activeWindow));
        if (TQzCustomMenu* bar = BarOfForm(activeForm)) return bar;
        return mainEnabled ? BarOfForm(main) : nullptr;
    }
    if (TQzCustomMenu* bar = BarOfForm(mdiChild)) return bar;
    return mainEnabled ? BarOfForm(main) : nullptr;
}

// A form counts as enabled when it is null or has no window yet. An embedded form also needs its
// outer form enabled.
bool FormEnabled(TCustomForm* form) {
    if (!form) return true;
    if (form->HandleAllocated() && !IsWindowEnabled(form->Handle())) return false;
    TCustomForm* outer = GetParentForm(form);
    return !outer || outer == form || !outer->HandleAllocated() || IsWindowEnabled(outer->Handle());
}

// Runs the item of the key's shortcut; true when one ran.
bool DispatchShortCut(Word key) {
    TShortCut shortCut = key;
    if (GetKeyState(VK_SHIFT) < 0) shortCut |= scShift;
    if (GetKeyState(VK_CONTROL) < 0) shortCut |= scCtrl;
    TWinControl* focused = FindControl(GetFocus());
    // The first pass asks only menus of the active form, so they win over menus of other forms
    // with the same shortcut; the second asks all that qualify.
    for (int pass = 0; pass < 2; ++pass) {
        // A shortcut may free menus: walk a copy and skip the ones gone.
        const std::vector<TQzCustomMenu*> menus = Registry()->Menus;
        for (TQzCustomMenu* menu : menus) {
            if (!Registry() ||
                std::find(Registry()->Menus.begin(), Registry()->Menus.end(), menu) == Registry()->Menus.end())
                continue;
            // A closed popup menu still answers its shortcuts while the focused control has it as
            // its popup, which is matched through the menu's owner.
            const bool open =
                menu->Root()->Grid().GridOpen ||
                (focused && focused->PopupMenu() && static_cast<TComponent*>(focused->PopupMenu()) == menu->Owner());
            TCustomForm* form = menu->MenuForm();
            if (!open || !FormEnabled(form)) continue;
            if (pass == 0 && form != Screen->ActiveForm()) continue;
            if (ExecuteShortCut(menu, shortCut)) return true;
        }
    }
    return false;
}

bool IsAltKey(WPARAM key) { return key == VK_MENU || key == VK_F10; }

void RouteKeys(MSG* msg) {
    const UINT m = msg->message;
    const Word key = static_cast<Word>(msg->wParam);
    TQzMenuState& state = MenuState();
    if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) {
        if (IsAltKey(key)) {
            NotifyMouseListeners(ActiveMenuForm(), m);
            // A repeated key-down of the held key must not toggle the menu again.
            if (AltDown) return;
            AltDown = true;
            if (TQzCustomMenu* active = state.ActiveMenu) {
                if (active->IsBar()) LeaveMenuMode(active);
                else CloseMenu(active, true);
            } else if (TQzCustomMenu* bar = ChooseAltBar()) {
                state.ActiveMenu = bar;
                // A null level with an active menu means that the bar is armed but not open: the
                // release of Alt opens it, and a system command disarms it.
                state.CurrentLevel = nullptr;
            } else {
                // No bar took the key, so the program gets it untouched and its release is
                // ignored.
                AltDown = false;
                return;
            }
            ClearMessage(msg);
            return;
        }
        if (key == VK_F4 && AltDown) {
            // Only an open menu closes; the key goes on to close the window.
            if (state.ActiveMenu) CloseMenu(state.ActiveMenu, true);
            return;
        }
        if (TQzCustomMenu* active = state.ActiveMenu) {
            // Any further key ends the armed state. For Alt+F, Alt arms the bar, F makes the root
            // the level and is tried as a mnemonic there, and the release of Alt no longer opens
            // the first item.
            if (!state.CurrentLevel) state.CurrentLevel = active->Root();
            TQzMenuItem* level = state.CurrentLevel;
            // Only at the top level does Escape close the whole menu; in a submenu it goes to
            // HandleKey.
            if (key == VK_ESCAPE && !level->ParentItem()) {
                CloseMenu(active, true);
                ClearMessage(msg);
                return;
            }
            if (DispatchShortCut(key) || HandleMnemonic(level, key)) {
                ClearMessage(msg);
                return;
            }
            // With Alt held, an unmatched key goes on to the program. Without it, the active menu
            // keeps every key, used or not.
            if (!AltDown) {
                Word k = key;
                // The calls above may have cleared the level, so the one noted before them stands
                // in.
                HandleKey(state.CurrentLevel ? state.CurrentLevel : level, k);
                ClearMessage(msg);
            }
            return;
        }
        // An item run by its shortcut has taken the key: the focused control never sees it.
        if (DispatchShortCut(key)) ClearMessage(msg);
        return;
    }
    if ((m == WM_KEYUP || m == WM_SYSKEYUP) && IsAltKey(key) && AltDown) {
        AltDown = false;
        TQzCustomMenu* active = state.ActiveMenu;
        if (!active) return;
        if (state.CurrentLevel) {
            // Alt was used with another key: the menu stays only if that key left an item of the
            // bar hot.
            if (active->Root()->Grid().HotIndex < 0) CloseMenu(active, true);
        } else {
            // Nothing came between press and release, so the bar opens at its first item.
            state.CurrentLevel = active->Root();
            OpenBar(active, 0);
        }
    }
}

LRESULT MessageHook(int code, WPARAM wParam, LPARAM lParam) {
    TListMenus* registry = Registry();
    // Copied now because the handlers below may free the last menu and the registry with it. For
    // the same reason Registry() is tested again before each later step.
    HHOOK self = registry ? registry->MessageHook : nullptr;
    if (code == 0 && registry && GetMainForm()) {
        MSG* msg = reinterpret_cast<MSG*>(lParam);
        CloseOnClickElsewhere(msg);
        if (Registry()) RouteMouse(msg);
        if (Registry() && !MenusDesigning) RouteKeys(msg);
    }
    return CallNextHookEx(self, code, wParam, lParam);
}

// The kind is 0 for a destroyed child, 1 for an activated one and 2 for a resized one. Only bars
// of the main form that have MDI buttons are told.
void DispatchMdiChange(int kind, HWND window, const String& title) {
    TCustomForm* main = GetMainForm();
    if (!main) return;
    const std::vector<TQzCustomMenu*> menus = Registry()->Menus;
    for (TQzCustomMenu* menu : menus)
        if (menu->IsBar() && menu->ButtonsMdi() && menu->MenuForm() == main)
            MdiChildChanged(menu->Root(), kind, window, title);
}

LRESULT CallHook(int code, WPARAM wParam, LPARAM lParam) {
    TListMenus* registry = Registry();
    HHOOK self = registry ? registry->CallHook : nullptr;
    if (code == 0 && registry) {
        const CWPSTRUCT* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
        TQzMenuState& state = MenuState();
        switch (cwp->message) {
            case WM_SIZE: {
                TCustomForm* main = GetMainForm();
                // Only the active MDI child's size matters, as it decides how the MDI buttons
                // show.
                if ((GetWindowLongPtr(cwp->hwnd, GWL_EXSTYLE) & WS_EX_MDICHILD) && main && main->ActiveMDIChild() &&
                    main->ActiveMDIChild()->HandleAllocated() && main->ActiveMDIChild()->Handle() == cwp->hwnd)
                    DispatchMdiChange(2, cwp->hwnd, String());
                for (TQzCustomMenu* menu : std::vector<TQzCustomMenu*>(Registry()->Menus)) {
                    if (!menu->IsBar() || menu->ComponentState().Contains(csDestroying)) continue;
                    TCustomForm* form = menu->MenuForm();
                    if (form && form->HandleAllocated() && form->Handle() == cwp->hwnd &&
                        form->FormStyle() != fsMDIForm)
                        form->Realign();
                }
                break;
            }
            case WM_ACTIVATE:
                // A low word of 0 means the window is losing activation. With Alt held the menu is
                // kept.
                if (LOWORD(cwp->wParam) == 0 && state.ActiveMenu && !AltDown) CloseMenu(state.ActiveMenu, false);
                break;
            case WM_SYSCOMMAND:
            case WM_WINDOWPOSCHANGED:
                // The desktop used the Alt held down with a key or a button of
                // its own (closing, moving or sizing a window, which the
                // program never sees): Alt coming up then opens no menu.
                if (AltDown && state.ActiveMenu && !state.CurrentLevel) state.ActiveMenu = nullptr;
                break;
            case WM_ACTIVATEAPP:
                if (LOWORD(cwp->wParam) == 0 && state.ActiveMenu) CloseMenu(state.ActiveMenu, false);
                // The release of Alt may go to another program, as after Alt+Tab, so the key is
                // forgotten here.
                AltDown = false;
                break;
            case WM_MDIDESTROY: DispatchMdiChange(0, reinterpret_cast<HWND>(cwp->wParam), String()); break;
            case WM_MDIACTIVATE:
                // Both the child losing activation and the one gaining it get this message; lParam
                // names the gaining one, so the change is reported once.
                if (reinterpret_cast<HWND>(cwp->lParam) == cwp->hwnd)
                    DispatchMdiChange(1, cwp->hwnd, GetWindowText(cwp->hwnd).substr(0, 255));
                break;
            default: break;
        }
    }
    return CallNextHookEx(self, code, wParam, lParam);
}

LRESULT LoopHook(int code, WPARAM wParam, LPARAM lParam) {
    TListMenus* registry = Registry();
    HHOOK self = registry ? registry->LoopHook : nullptr;
    if (code == 0) {
        const CWPSTRUCT* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // Windows sends this combination of flags and null menu handle when a standard menu has
        // closed.
        if (cwp->message == WM_MENUSELECT && HIWORD(cwp->wParam) == 0xFFFF && cwp->lParam == 0)
            StandardMenuLoop = false;
        else if (cwp->message == WM_ENTERIDLE && cwp->wParam == 2) StandardMenuLoop = true;
    }
    return CallNextHookEx(self, code, wParam, lParam);
}

void HiddenWindowProc(TMessage& message) {
    TListMenus* registry = Registry();
    if (message.Msg == MasterMessage() && LOWORD(message.WParam) == mmcRunMenuItem && registry) {
        auto* item = reinterpret_cast<TQzMenuItem*>(message.LParam);
        auto posted = std::find(registry->Posted.begin(), registry->Posted.end(), item);
        // The pointer is only compared until it is found in the list, so an item freed meanwhile
        // is never touched.
        if (posted == registry->Posted.end()) return;
        // Removed before the run, one entry per message: an item posted twice runs twice, and the
        // item may free itself while running.
        registry->Posted.erase(posted);
        try {
            if (item->Count() == 0) item->Click();
            else OpenGrid(item, static_cast<short>(HIWORD(message.WParam)), true);
        } catch (...) {
            if (Application) Application->HandleException(nullptr);
        }
        return;
    }
    message.Result =
        DefWindowProc(registry ? registry->HiddenWindow : nullptr, message.Msg, message.WParam, message.LParam);
}

// A wheel turn over a menu window whose menu scrolls goes to that window,
// wherever the keyboard focus is; over anything else it is left alone.
bool MenuScrollsWithWheel(TWinControl* window) {
    TQzMenuItem* grid = GridOfWindow(window);
    TQzCustomMenu* menu = grid ? grid->Menu() : nullptr;
    // The root's setting decides for every grid of the menu.
    return menu && menu->Root()->SubMenu()->Scroll();
}

void SetMenuWheelRouting(bool installed) {
    // The present routing is read and written back whole, so its other entries survive.
    TQzWheelRouting routing = WheelRouting();
    routing.MenuScrolls = installed ? MenuScrollsWithWheel : nullptr;
    SetWheelRouting(std::move(routing));
}

}  // namespace

void RegisterMenu(TQzCustomMenu* menu, bool designing) {
    MenusDesigning = designing;
    if (!Registry()) {
        auto* registry = new TListMenus;
        // Set before the hooks are installed, so their first call finds it. The hooks watch only
        // the calling thread, which must therefore be the one that runs the menus' windows.
        Registry() = registry;
        registry->HiddenWindow = AllocateHWnd(TWndMethod([](TMessage& m) { HiddenWindowProc(m); }));
        registry->MessageHook = SetWindowsHookEx(WH_GETMESSAGE, MessageHook, GetCurrentThreadId());
        registry->CallHook = SetWindowsHookEx(WH_CALLWNDPROC, CallHook, GetCurrentThreadId());
        registry->LoopHook = SetWindowsHookEx(WH_CALLWNDPROC, LoopHook, GetCurrentThreadId());
        SetMenuWheelRouting(true);
    }
    Registry()->Menus.push_back(menu);
}

void UnregisterMenu(TQzCustomMenu* menu) {
    TListMenus* registry = Registry();
    if (!registry) return;
    std::erase(registry->Menus, menu);
    if (!registry->Menus.empty()) return;
    // The hooks go before the registry they read is deleted, and the pointer is cleared before the
    // delete.
    SetMenuWheelRouting(false);
    UnhookWindowsHookEx(registry->MessageHook);
    UnhookWindowsHookEx(registry->CallHook);
    UnhookWindowsHookEx(registry->LoopHook);
    DeallocateHWnd(registry->HiddenWindow);
    Registry() = nullptr;
    delete registry;
    FreeMenuTimers();
    AltDown = false;
}

int MenuCount() { return Registry() ? static_cast<int>(Registry()->Menus.size()) : 0; }
// Needs a registered menu and an index from 0 to MenuCount() - 1; neither is checked.
TQzCustomMenu* Menus(int index) { return Registry()->Menus[index]; }

TQzCustomMenu* FindMenuByWindow(HWND window) {
    for (int i = 0; i < MenuCount(); ++i) {
        TWinControl* root = Menus(i)->Root()->Grid().GridWindow;
        // A root without an open grid window is matched by its bar window instead.
        if (!root) root = Menus(i)->BarWindow();
        if (root && root->HandleAllocated() && root->Handle() == window) return Menus(i);
    }
    return nullptr;
}

bool IsMenuActive() { return StandardMenuLoop || MenuState().ActiveMenu; }

bool ExecuteShortCut(TQzCustomMenu* menu, TShortCut shortCut) {
    for (TQzMenuItem* item : menu->ShortCuts())
        if (item->IsShown() && item->ShortCut() == shortCut) {
            // The first shown item with the shortcut decides: if it can't execute, later items
            // with the same shortcut are not tried.
            if (!item->CanExecute()) return false;
            RunItem(item);
            // Leaves at once, so the list is not walked further after a handler that may have
            // changed it.
            return true;
        }
    return false;
}

// Lets the item run from the message loop after the caller has returned. Without a registry the
// request is dropped.
void PostMenuAction(TQzMenuItem* item, int index) {
    TListMenus* registry = Registry();
    if (!registry) return;
    registry->Posted.push_back(item);
    PostMessage(registry->HiddenWindow, MasterMessage(), MAKEWPARAM(mmcRunMenuItem, static_cast<Word>(index)),
                reinterpret_cast<LPARAM>(item));
}

// Removes every pending entry of the item; it must be called before a posted item is freed.
void ForgetMenuActions(TQzMenuItem* item) {
    if (TListMenus* registry = Registry()) std::erase(registry->Posted, item);
}

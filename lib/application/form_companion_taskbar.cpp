// The system menu of the application window, which stands for the whole
// program: the main form's companion fills it from the form's own system
// menu (or with fixed items for a frameless form) and keeps it in step with
// the form's window state.
#include <array>

#include "lib/application/form_companion.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/system_strings.h"
#include "platform/controls/core/application.h"
#include "platform/rtl/shortcuts.h"
#include "platform/windows/system_menu.h"
#include "platform/windows/windows.h"

namespace {

// The five ids differ only in their low four bits, so AppWindowProc compares the whole WParam.
// Masked with 0xFFF0, as WMSysCommand does with its command, each of them would read as 0xFFF0.
enum : UINT { CmdRestore = 0xFFF0, CmdMinimize = 0xFFF2, CmdMaximize = 0xFFF3, CmdSize = 0xFFF4, CmdMove = 0xFFF5 };
constexpr size_t MenuTextLength = 256;

// One row of the menu a frameless form gets; BuildApplicationMenu inserts the rows in table order.
struct TFixedItem {
    UINT Id;
    Integer LabelId;  // 0: a separator
    HBITMAP Bitmap;
    bool AltF4;
};

// Close keeps SC_CLOSE instead of a private id, so AppWindowProc finds no mapping for it and the
// application window's old procedure carries it out.
const std::array<TFixedItem, 7>& FixedItems() {
    static const std::array<TFixedItem, 7> items{{{CmdRestore, 96, HBMMENU_POPUP_RESTORE, false},
                                                  {CmdMove, 97, nullptr, false},
                                                  {CmdSize, 98, nullptr, false},
                                                  {CmdMinimize, 99, HBMMENU_POPUP_MINIMIZE, false},
                                                  {CmdMaximize, 100, HBMMENU_POPUP_MAXIMIZE, false},
                                                  {0, 0, nullptr, false},
                                                  {SC_CLOSE, 101, HBMMENU_POPUP_CLOSE, true}}};
    return items;
}

// A caption from the "System" labels wins; the standard table serves only when that one is empty.
// An id found in neither gives an empty text.
String SystemLabelOrStandardCaption(Integer id) {
    TQzMemoryLabel label("System", false, -1);
    label.SetLabel("System", id);
    String caption = label.GetCaption();
    if (!caption.empty()) return caption;
    for (const TQzStandardLabel& standard : StandardSystemLabels())
        if (standard.Id == id) return standard.Caption;
    return caption;
}

// Gives the copied items the private ids that AppWindowProc maps back, so that it can send the
// command to the form or to the application window. Other ids, SC_CLOSE among them, stay as they
// are.
UINT RenumberedCommand(UINT id) {
    switch (id) {
        case SC_SIZE: return CmdSize;
        case SC_MOVE: return CmdMove;
        case SC_MINIMIZE: return CmdMinimize;
        case SC_MAXIMIZE: return CmdMaximize;
        case SC_RESTORE: return CmdRestore;
        default: return id;
    }
}

// The read serves as a test that the item exists: a menu without it is left alone. The state
// written replaces the whole old one, not just the enabled bit.
void SetItemState(HMENU menu, UINT id, UINT state) {
    MENUITEMINFO info;
    info.cbSize = MenuItemInfoShortSize;
    info.fMask = MIIM_STATE;
    if (!GetMenuItemInfo(menu, id, false, &info)) return;
    info.fState = state;
    SetMenuItemInfo(menu, id, false, &info);
}

}  // namespace

// FAppWindow doubles as the guard: once it is set, further calls do nothing until
// ReleaseApplicationWindow clears it. The old procedure has to be read before the new one is
// installed, because AppWindowProc hands its messages on through it.
void TQzCForm::TakeApplicationMenus() {
    if (FAppWindow || !Application) return;
    FAppWindow = Application->Handle();
    FAppMenu = GetSystemMenu(FAppWindow, false);
    FFormMenu = GetSystemMenu(FForm->Handle(), false);
    FAppOldProc = reinterpret_cast<WNDPROC>(GetWindowLongPtr(FAppWindow, GWL_WNDPROC));
    FAppInstance = MakeObjectInstance(TWndMethod(this, &TQzCForm::AppWindowProc));
    SetWindowLongPtr(FAppWindow, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(FAppInstance));
}

// Empties the menu before filling it, so that building it again does not double the items.
void TQzCForm::BuildApplicationMenu() {
    if (!FAppMenu) return;
    while (GetMenuItemCount(FAppMenu) > 0) DeleteMenu(FAppMenu, 0, MF_BYPOSITION);
    if (FForm->BorderStyle() == bsNone) {
        for (const TFixedItem& item : FixedItems()) {
            // The "-" put in for a LabelId of 0 is what selects MFT_SEPARATOR for fType below.
            String text = item.LabelId ? SystemLabelOrStandardCaption(item.LabelId) : String("-");
            if (item.AltF4) text += "\t" + ShortCutToText(TextToShortCut("Alt+F4"));
            if (text.size() > MenuTextLength) text.resize(MenuTextLength);
            MENUITEMINFO info;
            info.cbSize = MenuItemInfoSize;
            info.fMask = MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_BITMAP | MIIM_FTYPE;
            info.fType = text == "-" ? MFT_SEPARATOR : MFT_STRING;
            info.wID = item.Id;
            info.dwTypeData = text.data();
            info.hbmpItem = item.Bitmap;
            InsertMenuItem(FAppMenu, UINT(GetMenuItemCount(FAppMenu)), true, &info);
        }
        return;
    }
    // A form with a border lends its own items, with text, bitmap and state, so the application's
    // menu starts out with the same states as the form's.
    const int count = GetMenuItemCount(FFormMenu);
    for (int i = 0; i < count; ++i) {
        char text[MenuTextLength] = {};
        MENUITEMINFO info;
        info.cbSize = MenuItemInfoSize;
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_BITMAP | MIIM_FTYPE;
        info.dwTypeData = text;
        info.cch = MenuTextLength;
        if (!GetMenuItemInfo(FFormMenu, UINT(i), true, &info)) throw Exception("GetMenuItemInfo Error");
        info.wID = RenumberedCommand(info.wID);
        info.dwTypeData = text;
        InsertMenuItem(FAppMenu, UINT(i), true, &info);
    }
}

// Turns a private command into the standard one and sends it to the window it concerns. The
// message itself still goes to the old procedure at the end, whatever was done before.
void TQzCForm::AppWindowProc(TMessage& message) {
    if (message.Msg == WM_SYSCOMMAND) {
        const UINT command = UINT(message.WParam);
        UINT mapped = 0;
        switch (command) {
            case CmdRestore: mapped = SC_RESTORE; break;
            case CmdMinimize: mapped = SC_MINIMIZE; break;
            case CmdSize: mapped = SC_SIZE; break;
            case CmdMove: mapped = SC_MOVE; break;
            default: break;
        }
        // While minimised, the application window takes the command, otherwise the form does:
        // CmdMove on a visible form arrives there as SC_MOVE, CmdRestore on a minimised program
        // reaches the application window as SC_RESTORE.
        if (mapped) {
            SendMessage(FMenuMinimized ? FAppWindow : FForm->Handle(), WM_SYSCOMMAND, mapped, message.LParam);
        } else if (command == CmdMaximize) {
            // FMenuMaximized outlives a minimise, so here the form was maximised before it and
            // restoring the application is enough.
            if (FMenuMaximized) {
                SendMessage(FAppWindow, WM_SYSCOMMAND, SC_RESTORE, message.LParam);
            } else {
                // A form minimised from its normal size needs two steps: the application comes
                // back first, then the form is maximised.
                if (FMenuMinimized) SendMessage(FAppWindow, WM_SYSCOMMAND, SC_RESTORE, message.LParam);
                SendMessage(FForm->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, message.LParam);
            }
        }
    } else if (message.Msg == WM_SIZE && message.WParam <= 2) {
        // WParam is 0 for restored, 1 for minimised and 2 for maximised. A restore of the
        // application window does not tell whether the form is maximised, so the remembered flag
        // is kept.
        ShowApplicationMenuState(static_cast<Integer>(message.WParam), message.WParam == 0);
    }
    message.Result = CallWindowProc(FAppOldProc, FAppWindow, message.Msg, message.WParam, message.LParam);
}

// Greys the items that make no sense in the given state and remembers it for AppWindowProc. With
// state 0, keepMaximized set and FMenuMaximized still true, state becomes 2: Maximize, Move and
// Size are greyed, Minimize and Restore enabled.
void TQzCForm::ShowApplicationMenuState(Integer state, bool keepMaximized) {
    if (!FAppMenu) return;
    if (state == 0) {
        FMenuMinimized = false;
        if (!keepMaximized) FMenuMaximized = false;
        if (FMenuMaximized) state = 2;
    }
    constexpr UINT on = MFS_ENABLED, off = MFS_GRAYED;
    const UINT minimize = state == 1 ? off : on;
    const UINT maximize = state == 2 ? off : on;
    const UINT moveSize = state == 0 ? on : off;
    const UINT restore = state == 0 ? off : on;
    SetItemState(FAppMenu, CmdMinimize, minimize);
    SetItemState(FAppMenu, CmdMaximize, maximize);
    SetItemState(FAppMenu, CmdMove, moveSize);
    SetItemState(FAppMenu, CmdSize, moveSize);
    SetItemState(FAppMenu, CmdRestore, restore);
    // FMenuMaximized is left untouched here, which lets a later restore return to the maximised
    // state.
    if (state == 1) FMenuMinimized = true;
    if (state == 2) {
        FMenuMinimized = false;
        FMenuMaximized = true;
    }
}

// The old procedure goes back before the instance is freed, or the window would call into freed
// memory at its next message. FAppInstance is the guard, so a second call does nothing.
void TQzCForm::ReleaseApplicationWindow() {
    if (!FAppInstance) return;
    if (IsWindow(FAppWindow)) SetWindowLongPtr(FAppWindow, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(FAppOldProc));
    FreeObjectInstance(FAppInstance);
    FAppInstance = nullptr;
    FAppOldProc = nullptr;
    FAppMenu = nullptr;
    FFormMenu = nullptr;
    FAppWindow = nullptr;
}

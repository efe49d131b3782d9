/*
 * Looks up and runs menu items by shortcut, and shows popup menus in a message loop of their own.
 * TPopupMenu::Popup fires its event, lets the actions update and hands the root item to a
 * TPopupTracker, which keeps a stack of windows, one per open level. The tracker filters each
 * queued message, turning mouse and key input into hot items, opened or closed levels, or a
 * choice. Run returns the chosen item or null, and Popup clicks it only after the windows are
 * gone.
 */
#include "platform/controls/core/menus.h"

#include <memory>
#include <vector>

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/control.h"
#include "platform/controls/core/menu_popup_window.h"
#include "platform/rtl/shortcuts.h"
#include "platform/windows/windows.h"

namespace {

// The initializer runs for its side effect, registering TPopupMenu during static initialization;
// the value itself carries nothing.
const bool menusRegistered = [] {
    RegisterClass(TPopupMenu::StaticClass());
    return true;
}();

// Searches depth first: an item is tested before its children, and these before its next sibling,
// so the first match in menu order wins. The parent passed in is not tested itself.
TMenuItem* FindMenuItemIn(TMenuItem* parent, int value, TFindItemKind kind) {
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        if ((kind == fkCommand && item->Command() == value) || (kind == fkShortCut && item->ShortCut() == value))
            return item;
        if (TMenuItem* found = FindMenuItemIn(item, value, kind)) return found;
    }
    return nullptr;
}

// The wheel is left out, so its messages are dispatched as usual while a menu is open.
bool IsMouseMessage(UINT msg) {
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEWHEEL) ||
           (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK);
}

// Only presses and double clicks count. Releasing a button outside the menu therefore does not
// close it.
bool IsButtonDown(UINT msg) {
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
        case WM_NCRBUTTONDOWN:
        case WM_NCRBUTTONDBLCLK:
        case WM_NCMBUTTONDOWN:
        case WM_NCMBUTTONDBLCLK: return true;
        default: return false;
    }
}

// The open levels of a popup menu (the menu and the submenus opened from
// it) and what the user does with them. Every key and every click goes to
// the menu while it is open; a click elsewhere closes it.
class TPopupTracker {
public:
    TMenuItem* Run(TMenuItem* root, TPoint point, TPopupAlignment alignment) {
        auto window = NewLevel(root);
        const TSize size = window->MenuSize();
        // The point becomes the menu's right edge or middle: for a menu 186 wide at x 500, paRight
        // starts it at 314 and paCenter at 407.
        if (alignment == paRight) point.X -= size.cx;
        else if (alignment == paCenter) point.X -= size.cx / 2;
        window->ShowAt(point);
        // CaptureMouse uses the last level, so the window must be in FLevels before that call.
        FLevels.push_back(std::move(window));
        CaptureMouse();
        // The loop tells the program's window that it waits and that it ended,
        // as every menu loop does, so hooks can tell when a menu is open.
        const HWND owner = Application->Handle();
        while (!FDone) {
            MSG msg;
            if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                SendMessage(owner, WM_ENTERIDLE, MSGF_MENU, LPARAM(FLevels.back()->Handle()));
                // Handling WM_ENTERIDLE may have put new messages in the queue, so it is checked
                // again before WaitMessage puts the thread to sleep.
                if (FDone || PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) continue;
                WaitMessage();
                continue;
            }
            if (msg.message == WM_QUIT) {
                // The program is ending: the loop that runs it must see the quit too.
                PostQuitMessage(static_cast<int>(msg.wParam));
                // FChosen is still null here, so Popup clicks nothing when the program quits.
                break;
            }
            if (Filter(msg)) continue;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        // The capture is released only if this menu still holds it, and before the levels are
        // cleared, since the test needs the last window.
        if (GetCapture() == FLevels.back()->Handle()) ReleaseCapture();
        FLevels.clear();
        // The flags 0xFFFF with a null menu handle are the Windows signal that a menu has closed.
        SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        return FChosen;
    }

private:
    std::unique_ptr<TMenuPopupWindow> NewLevel(TMenuItem* parent) {
        auto window = std::make_unique<TMenuPopupWindow>(nullptr);
        window->SetItems(parent);
        return window;
    }

    void OpenSubmenu(size_t level, TMenuItem* item) {
        CloseAbove(level);
        // The actions update before NewLevel, because the layout reads the captions, shortcuts and
        // visibility they may change.
        for (int i = 0; i < item->Count(); ++i) item->Items(i)->InitiateAction();
        const TRect row = FLevels[level]->ItemScreenRect(item);
        auto window = NewLevel(item);
        // Going up by 3, the frame size of the popup window, lines the submenu's first row up with
        // the row it opens from: for a row at 100 the window starts at 97 and its first row at
        // 100.
        window->ShowAt(TPoint{row.Right, row.Top - 3});
        FLevels.push_back(std::move(window));
        CaptureMouse();
    }

    // Keeps levels 0 to `level`: with three open, CloseAbove(0) removes two. The newest window
    // held the capture and is destroyed, so the capture must move to the one now on top; when
    // nothing closes it is left alone.
    void CloseAbove(size_t level) {
        if (FLevels.size() <= level + 1) return;
        while (FLevels.size() > level + 1) FLevels.pop_back();
        CaptureMouse();
    }

    // The newest level takes every mouse message, also those over no window of the program.
    void CaptureMouse() { SetCapture(FLevels.back()->Handle()); }

    // The level under a screen point (the topmost one), or -1.
    int LevelAt(TPoint p) const {
        // Searched from the newest level down, because a submenu may overlap the levels below it.
        for (int i = static_cast<int>(FLevels.size()) - 1; i >= 0; --i)
            if (PtInRect(FLevels[i]->BoundsRect(), p)) return i;
        return -1;
    }

    // Disabled items and separators are ignored and leave the menu open. An item with children
    // only opens its submenu and never becomes the result.
    void Choose(size_t level, TMenuItem* item) {
        if (!IsSelectableItem(item)) return;
        if (item->Count() > 0) {
            OpenSubmenu(level, item);
            return;
        }
        FChosen = item;
        FDone = true;
    }

    // True when the menu used the message up.
    bool Filter(const MSG& msg) {
        if (IsMouseMessage(msg.message)) return FilterMouse(msg);
        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
            // Only key presses act, but every key message is used up. As this happens before
            // TranslateMessage, typed keys produce no characters for the focused control.
            if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) Key(static_cast<Word>(msg.wParam));
            return true;
        }
        return false;
    }

    bool FilterMouse(const MSG& msg) {
        TPoint p = LParamToPoint(msg.lParam);
        // The non-client mouse messages have lower numbers than WM_MOUSEFIRST. Client messages
        // carry a point relative to msg.hwnd, so that one has to be converted.
        if (msg.message < WM_MOUSEFIRST) {
            // Non-client messages carry the screen point already.
        } else if (msg.hwnd) {
            ClientToScreen(msg.hwnd, &p);
        }
        const int level = LevelAt(p);
        if (level < 0) {
            // The press that closes the menu is used up as well, so it does not also act on what
            // lies under it.
            if (IsButtonDown(msg.message)) {
                FDone = true;
                return true;
            }
            return msg.message != WM_MOUSEMOVE;
        }
        TMenuPopupWindow* window = FLevels[level].get();
        TMenuItem* item = window->ItemAt(p);
        if (msg.message == WM_MOUSEMOVE) {
            window->SetHotItem(IsSelectableItem(item) ? item : nullptr);
            if (IsSelectableItem(item) && item->Count() > 0) {
                if (static_cast<size_t>(level) + 1 >= FLevels.size()) OpenSubmenu(level, item);
            } else {
                // Over a plain item, a separator or the frame, submenus opened from this level
                // close.
                CloseAbove(level);
            }
        } else if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP) {
            Choose(level, item);
        }
        return true;
    }

    void Key(Word key) {
        TMenuPopupWindow* top = FLevels.back().get();
        switch (key) {
            case VK_ESCAPE:
                // The top level has index size - 1, so passing size - 2 closes just that one. With
                // only the main level left, Esc ends the menu while Left does nothing.
                if (FLevels.size() > 1) CloseAbove(FLevels.size() - 2);
                else FDone = true;
                break;
            case VK_LEFT:
                if (FLevels.size() > 1) CloseAbove(FLevels.size() - 2);
                break;
            case VK_UP:
            case VK_DOWN: top->MoveHot(key == VK_DOWN); break;
            case VK_RIGHT:
                if (TMenuItem* hot = top->HotItem(); IsSelectableItem(hot) && hot->Count() > 0) {
                    OpenSubmenu(FLevels.size() - 1, hot);
                    // A new submenu has no hot item, so this selects its first selectable row.
                    FLevels.back()->MoveHot(true);
                }
                break;
            case VK_RETURN:
                if (TMenuItem* hot = top->HotItem()) {
                    Choose(FLevels.size() - 1, hot);
                    // A different window on top means Choose opened a submenu. For a disabled item
                    // the top is unchanged and the hot item stays put.
                    if (!FDone && FLevels.back().get() != top) FLevels.back()->MoveHot(true);
                }
                break;
            case VK_MENU: FDone = true; break;
            default: break;
        }
    }

    // The menu itself comes first, each submenu after the level it opened from. It must not be
    // empty while the loop runs, as many steps use back().
    std::vector<std::unique_ptr<TMenuPopupWindow>> FLevels;
    TMenuItem* FChosen = nullptr;
    bool FDone = false;
};

}  // namespace

// ---------------------------------------------------------------- TMenu

QZ_DEFINE_CLASS(TMenu)

TMenu::TMenu(TComponent* owner) : TComponent(owner), FItems(std::make_unique<TMenuItem>(nullptr)) {
    FItems->FMenu = this;
}

TMenu::~TMenu() = default;

TMenuItem* TMenu::FindItem(int value, TFindItemKind kind) const {
    // Items without a shortcut store 0, so a search for 0 would match the first of them.
    if (kind == fkShortCut && value == 0) return nullptr;
    return FindMenuItemIn(FItems.get(), value, kind);
}

bool TMenu::IsShortCut(const TMessage& message) {
    const TShortCut shortCut = ::ShortCut(static_cast<Word>(message.WParam), KeyboardShiftState());
    TMenuItem* item = FindItem(shortCut, fkShortCut);
    if (!item) return false;
    // An item in a disabled submenu cannot run.
    for (TMenuItem* parent = item->Parent(); parent && parent != FItems.get(); parent = parent->Parent())
        if (!parent->Enabled()) return false;
    // The action may enable or disable the item, so Enabled is read only after the update. Visible
    // is not tested here. False tells the caller that no item ran.
    item->InitiateAction();
    if (!item->Enabled()) return false;
    item->Click();
    return true;
}

void TMenu::GetChildren(const TGetChildProc& proc, TComponent* root) { FItems->GetChildren(proc, root); }

void TMenu::SetChildOrder(TComponent* child, int order) { FItems->SetChildOrder(child, order); }

// ---------------------------------------------------------------- TPopupMenu

QZ_PUBLISHED(TPopupMenu, TMenu) {
    // The defaults here match the initial values of FAlignment and FAutoPopup; change both
    // together.
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(paLeft);
    prop("AutoPopup", &T::AutoPopup, &T::SetAutoPopup).def(true);
    prop("OnPopup", &T::OnPopup);
}

void TPopupMenu::DoPopup(TObject* sender) {
    if (OnPopup) OnPopup(sender);
}

// OnPopup comes first so that its handler can still change the items; then the actions update, and
// only then is visibility checked. With no visible item the method returns without opening a
// window.
void TPopupMenu::Popup(int x, int y) {
    DoPopup(this);
    for (int i = 0; i < Items()->Count(); ++i) Items()->Items(i)->InitiateAction();
    bool shown = false;
    for (int i = 0; i < Items()->Count() && !shown; ++i) shown = Items()->Items(i)->Visible();
    if (!shown) return;
    TPopupTracker tracker;
    if (TMenuItem* chosen = tracker.Run(Items(), TPoint{x, y}, FAlignment)) chosen->Click();
}

void TPopupMenu::SetPopupComponent(TComponent* value) {
    if (FPopupComponent == value) return;
    FPopupComponent = value;
    // Asks to be told when the component is freed, so that Notification can clear the pointer
    // before it dangles.
    if (value) value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    // A previous popup component may still send its notice; the comparison keeps that from
    // clearing the current one.
    if (operation == opRemove && component == FPopupComponent) FPopupComponent = nullptr;
}

/*
 * Moves through an open menu by keys, mnemonics, mouse and timers. Input changes the hot index of
 * a grid and then opens that item's submenu or runs the item; both are handed to PostMenuAction.
 * The active menu and current level in MenuState are shared by all of it and have to be set before
 * a bar is opened or scrolled. Moving between columns relies on the item rectangles stored by the
 * layout. One set of timers serves all menus, covering delayed opening, repeated scrolling and the
 * hover check.
 */
#include "lib/controls/menu_navigation.h"

#include <climits>
#include <memory>

#include "lib/controls/menu_engine.h"
#include "lib/controls/menu_grid.h"
#include "lib/controls/menu_hooks.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/runtime/placement.h"
#include "lib/foundation/runtime/timers.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/controls/stock/label.h"
#include "platform/windows/windows.h"

namespace {

// Starting a timer for one grid takes it over from another. FlatGrid is a plain pointer, so
// StopFlatTimer must be called for a grid before it goes away.
struct TMenuTimers {
    std::unique_ptr<TQzTimer> Scan;
    std::unique_ptr<TQzTimer> Scroll;
    std::unique_ptr<TQzTimer> Flat;
    TQzMenuItem* FlatGrid = nullptr;
};

TMenuTimers& Timers() {
    static TMenuTimers timers;
    return timers;
}

// Each start disables the timer, sets the interval and enables it again.
void Start(std::unique_ptr<TQzTimer>& timer, Integer interval, TNotifyEvent tick) {
    if (!timer) timer = std::make_unique<TQzTimer>(nullptr);
    timer->OnTimer = std::move(tick);
    // The wait begins anew at each start, so moving quickly from item to item holds the scan off
    // until the mouse rests.
    timer->SetEnabled(false);
    timer->SetInterval(interval);
    timer->SetEnabled(true);
}

void Stop(std::unique_ptr<TQzTimer>& timer) {
    if (timer) timer->SetEnabled(false);
}

// Stops itself first, so one start gives one scan. It begins at the root, so submenus left open
// beside the hot path are closed on every level.
void ScanTick() {
    Stop(Timers().Scan);
    if (TQzCustomMenu* menu = MenuState().ActiveMenu) OpenHotPath(menu->Root());
}

void ScrollTick() {
    TQzMenuState& state = MenuState();
    TQzMenuItem* g = state.CurrentLevel ? state.CurrentLevel : state.ActiveMenu ? state.ActiveMenu->Root() : nullptr;
    // A new layout can remove the buttons while the timer runs, so they are looked up at each
    // tick.
    if (!g || !g->Grid().ButtonsInfo) return;
    const int held = g->Grid().ButtonsInfo->Held;
    if (held == mpbBack) ScrollBack(g);
    else if (held == mpbForward) ScrollForward(g);
    UpdatePanelButtons(g);
}

void StartScrollTimer() {
    Start(Timers().Scroll, 90, [](TObject*) { ScrollTick(); });
}

bool IsSelectable(TQzMenuItem* g, int i) { return g->Items(i)->IsShown() && !g->Items(i)->IsSeparator(); }

bool IsBarWindow(TQzMenuItem* g) { return g->IsBarRoot() && g->Menu()->BarWindow() == g->Grid().GridWindow; }

void ActivateMenuForm(TQzCustomMenu* menu) {
    TCustomForm* form = menu->MenuForm();
    if (form && form->HandleAllocated() && GetActiveWindow() != form->Handle()) {
        SetActiveWindow(form->Handle());
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
}

// The character a virtual key types as a mnemonic; 0 for none.
char32_t MnemonicChar(Word key) {
    // The virtual keys of digits and letters have the same values as their ASCII characters, so
    // the key can be returned as it is.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return key;
    return 0;
}

}  // namespace

// ---- selection ----

int PrevIndex(TQzMenuItem* g, int start) {
    const int count = g->Count();
    // A start of -1 means nothing is selected, and the search then runs through the list once.
    // Scrolling grids stop at their ends instead of wrapping.
    const bool wrap = start != -1 && !g->SubMenu()->Scroll();
    int i = start < 0 ? count : start;
    for (int steps = 0; steps < count; ++steps) {
        --i;
        if (i < 0) {
            if (!wrap) return -1;
            i = count - 1;
        }
        // Coming back to the start means no other item can be selected, and the caller then leaves
        // the selection alone. With five selectable items a start of 0 wraps to 4, and a start of
        // -1 also gives 4.
        if (i == start) return -1;
        if (IsSelectable(g, i)) return i;
    }
    return -1;
}

int NextIndex(TQzMenuItem* g, int start) {
    const int count = g->Count();
    const bool wrap = start != -1 && !g->SubMenu()->Scroll();
    int i = start;
    for (int steps = 0; steps < count; ++steps) {
        // From -1 the first step lands on 0. With three selectable items, a start of 2 wraps to 0,
        // or gives -1 when the grid scrolls.
        ++i;
        if (i >= count) {
            if (!wrap) return -1;
            i = 0;
        }
        if (i == start) return -1;
        if (IsSelectable(g, i)) return i;
    }
    return -1;
}

void SelectPrevChild(TQzMenuItem* g) {
    // The target is looked up before anything is closed, so an open submenu stays when there is
    // nowhere to go.
    const int index = PrevIndex(g, g->Grid().HotIndex);
    if (index < 0) return;
    CloseChildren(g);
    SetHotIndex(g, index, true);
    // Once a bar has been dropped down, moving along it opens each next submenu in turn.
    if (g->IsBarRoot() && g->Grid().DroppedDown) OpenHotChild(g, 0);
}

void SelectNextChild(TQzMenuItem* g) {
    const int index = NextIndex(g, g->Grid().HotIndex);
    if (index < 0) return;
    CloseChildren(g);
    SetHotIndex(g, index, true);
    if (g->IsBarRoot() && g->Grid().DroppedDown) OpenHotChild(g, 0);
}

bool HotHasSubMenu(TQzMenuItem* g) {
    const int hot = g->Grid().HotIndex;
    // An index beyond the list counts as no hot item.
    return hot >= 0 && hot < g->Count() && g->Items(hot)->HasSubMenu();
}

// The index is passed on to PostMenuAction: the keys send 0, the mouse -1, and OpenHotPath the
// submenu's own hot index.
void OpenHotChild(TQzMenuItem* g, int index) {
    if (!HotHasSubMenu(g)) {
        CloseChildren(g);
        return;
    }
    g->Grid().DroppedDown = true;
    TQzMenuItem* hot = g->Items(g->Grid().HotIndex);
    // An open submenu is left alone, so repeated calls for the same item neither close nor post it
    // again.
    if (hot->Grid().GridOpen) return;
    CloseChildren(g);
    PostMenuAction(hot, index);
    MenuState().CurrentLevel = hot;
}

void OpenHotPath(TQzMenuItem* g) {
    if (!HotHasSubMenu(g)) {
        CloseChildren(g);
        return;
    }
    TQzMenuItem* hot = g->Items(g->Grid().HotIndex);
    OpenHotChild(g, hot->Grid().HotIndex);
    // Goes one level deeper each time and ends at the first grid whose hot item has no submenu,
    // where OpenHotPath closes what is still open below it.
    OpenHotPath(hot);
}

void RunItem(TQzMenuItem* child) {
    if (!child->IsShown() || !child->CanExecute()) return;
    // The active menu is closed before the item is posted. At design time the menu still closes,
    // but nothing is run.
    if (TQzCustomMenu* active = MenuState().ActiveMenu) CloseMenu(active, false);
    TQzCustomMenu* menu = child->Menu();
    if (menu && menu->ComponentState().Contains(csDesigning)) return;
    PostMenuAction(child, 0);
}

namespace {

// Columns of a vertical grid run along x; rows of a horizontal one along y.
int Major(const TRect& r, bool horizontal) { return horizontal ? r.Top : r.Left; }
int Minor(const TRect& r, bool horizontal) { return horizontal ? r.Left : r.Top; }

bool SelectCandidate(TQzMenuItem* g, int candidate) {
    if (candidate < 0) return false;
    // OpenHotChild works on the hot index, so this has to come first.
    SetHotIndex(g, candidate, true);
    OpenHotChild(g, 0);
    return true;
}

}  // namespace

bool ColumnRight(TQzMenuItem* g) {
    const int hot = g->Grid().HotIndex;
    if (hot < 0) return false;
    const bool h = g->Grid().Horizontal;
    const TRect hotRect = g->Items(hot)->Layout().ItemRect;
    // INT_MIN stands for no column found yet; the first item further along sets it. The search
    // goes by index and so relies on items being placed column after column.
    int column = INT_MIN, candidate = -1;
    for (int i = hot + 1; i < g->Count(); ++i) {
        if (!g->Items(i)->IsShown()) continue;
        const TRect r = g->Items(i)->Layout().ItemRect;
        if (column == INT_MIN) {
            if (Major(r, h) <= Major(hotRect, h)) continue;
            column = Major(r, h);
        }
        if (Major(r, h) != column) break;
        // The last item that can be selected is kept, so a shorter column yields its lowest entry.
        // With the hot item at 40 and a next column at 4, 24 and 44, the search passes 24 and
        // stops at 44.
        if (!g->Items(i)->IsSeparator()) candidate = i;
        if (Minor(r, h) >= Minor(hotRect, h)) break;
    }
    if (SelectCandidate(g, candidate)) return true;
    // With no further column here, the enclosing grids are tried from their own hot items.
    if (TQzMenuItem* parent = g->ParentItem()) return ColumnRight(parent);
    return false;
}

bool ColumnLeft(TQzMenuItem* g) {
    const int hot = g->Grid().HotIndex;
    if (hot < 0) return false;
    const bool h = g->Grid().Horizontal;
    const TRect hotRect = g->Items(hot)->Layout().ItemRect;
    int column = INT_MIN, candidate = -1;
    // The column is met from its lower end. With the hot item at 40 and a column at 4, 24 and 44,
    // it passes 44 and stops at 24. Unlike ColumnRight it doesn't try the parent; HandleKey
    // decides what follows.
    for (int i = hot - 1; i >= 0; --i) {
        if (!g->Items(i)->IsShown()) continue;
        const TRect r = g->Items(i)->Layout().ItemRect;
        if (column == INT_MIN) {
            if (Major(r, h) >= Major(hotRect, h)) continue;
            column = Major(r, h);
        }
        if (Major(r, h) != column) break;
        if (!g->Items(i)->IsSeparator()) candidate = i;
        if (Minor(r, h) <= Minor(hotRect, h)) break;
    }
    return SelectCandidate(g, candidate);
}

// ---- keys ----

void HandleKey(TQzMenuItem* g, Word& key) {
    TQzMenuGridState& s = g->Grid();
    TQzMenuItem* parent = g->ParentItem();
    auto closeLevel = [&] {
        CloseLevel(g);
        // Without this the bar would go on opening submenus as the arrows move along it.
        if (parent && parent->IsBarRoot()) parent->Grid().DroppedDown = false;
    };
    switch (key) {
        case VK_RETURN:
            if (HotHasSubMenu(g)) OpenHotChild(g, 0);
            else if (s.HotIndex >= 0) RunItem(g->Items(s.HotIndex));
            break;
        case VK_ESCAPE: closeLevel(); break;
        case VK_LEFT:
            if (s.Horizontal) SelectPrevChild(g);
            else if (parent && parent->Grid().Horizontal) {
                if (!ColumnLeft(g)) SelectPrevChild(parent);
            } else if (!ColumnLeft(g) && parent) closeLevel();
            break;
        case VK_RIGHT:
            if (s.Horizontal) SelectNextChild(g);
            else if (HotHasSubMenu(g)) OpenHotChild(g, 0);
            else {
                TQzMenuItem* root = g->RootItem();
                // Only a horizontal root has a next title to move to; under a vertical one Right
                // stops at the last column.
                if (!root->Grid().Horizontal) ColumnRight(g);
                else if (!ColumnRight(g)) SelectNextChild(root);
            }
            break;
        case VK_UP:
            if (s.Horizontal) OpenHotChild(g, 0);
            else SelectPrevChild(g);
            break;
        case VK_DOWN:
            if (s.Horizontal) OpenHotChild(g, 0);
            else SelectNextChild(g);
            break;
        default: break;
    }
    // Every key is marked as used, even one the switch doesn't know, so a caller must hold back
    // keys meant for others.
    key = 0;
    UpdatePanelButtons(g);
}

namespace {

int FindMnemonic(TQzMenuItem* g, char32_t c) {
    // When several shown captions share a letter, the first by index is taken.
    for (int i = 0; i < g->Count(); ++i)
        if (g->Items(i)->IsShown() && IsAccel(c, g->Items(i)->Caption())) return i;
    return -1;
}

bool TakeMnemonic(TQzMenuItem* g, int index) {
    if (index < 0) return false;
    if (g->ParentItem()) SetHotIndex(g, index, true);
    else OpenBar(MenuState().ActiveMenu, index);
    TQzMenuItem* child = g->Items(index);
    if (child->HasSubMenu()) OpenHotChild(g, 0);
    else RunItem(child);
    return true;
}

}  // namespace

bool HandleMnemonic(TQzMenuItem* g, Word key) {
    if ((key >= 96 && key <= 105) || (key >= 112 && key <= 135)) return false;
    const char32_t c = MnemonicChar(key);
    if (!c) return false;
    TWinControl* rootWindow = g->RootItem()->Grid().GridWindow;
    // A bar whose window is missing or hidden takes no mnemonics.
    if (!rootWindow || !rootWindow->HandleAllocated() || !IsWindowVisible(rootWindow->Handle())) return false;
    if (TakeMnemonic(g, FindMnemonic(g, c))) return true;
    if (g->ParentItem() || !g->IsBarRoot()) return false;
    // Nothing on this bar: the other bars of the same form.
    TQzMenuState& state = MenuState();
    // Each bar tried is made active first, because TakeMnemonic works through the shared state. A
    // hit leaves the new bar active; without one both values are put back.
    TQzCustomMenu* savedMenu = state.ActiveMenu;
    TQzMenuItem* savedLevel = state.CurrentLevel;
    TCustomForm* form = g->Menu()->MenuForm();
    for (int i = 0; i < MenuCount(); ++i) {
        TQzCustomMenu* other = Menus(i);
        if (other == g->Menu() || !other->IsBar() || other->MenuForm() != form) continue;
        state.ActiveMenu = other;
        state.CurrentLevel = other->Root();
        if (TakeMnemonic(other->Root(), FindMnemonic(other->Root(), c))) return true;
    }
    state.ActiveMenu = savedMenu;
    state.CurrentLevel = savedLevel;
    return false;
}

// ---- mouse ----

void MenuMouseDown(TQzMenuItem* g, bool right, TShiftState shift, int x, int y) {
    TQzMenuGridState& s = g->Grid();
    // A second button pressed while the first is down is ignored until the first is released.
    if (!s.GridOpen || s.Animating || s.MouseDown) return;
    SetHoverIndex(g, -1);
    s.MouseDown = true;
    TQzCustomMenu* menu = g->Menu();
    TQzMenuState& state = MenuState();
    const TPoint p{x, y};
    const int button = ButtonAt(g, p);
    // The shift state must be exactly the left button, so a press with Ctrl or Shift doesn't work
    // a panel button.
    if (!right && shift == TShiftState{ssLeft} && button != mpbNone) {
        TQzMenuButtonsInfo& info = *s.ButtonsInfo;
        info.Held = button;
        if (g->IsBarRoot()) state.ActiveMenu = menu;
        if (info.Enabled[button]) {
            info.Pressed = true;
            InvalidateButton(g, button);
            if (button == mpbBack) ScrollBack(g);
            else if (button == mpbForward) ScrollForward(g);
            // Only the scroll buttons repeat while held; the comparison relies on mpbBack and
            // mpbForward being numbered after the MDI buttons. The MDI buttons act on release.
            if (button >= mpbBack) StartScrollTimer();
        }
        return;
    }
    if (Application) Application->CancelHintUntilMoved();
    const int index = ItemAt(g, p);
    if (index < 0) return;
    state.ActiveMenu = menu;
    // A level left over from another menu would send the following keys to the wrong grid.
    if (!state.CurrentLevel || state.CurrentLevel->Menu() != menu) state.CurrentLevel = menu->Root();
    ActivateMenuForm(menu);
    TQzMenuItem* child = g->Items(index);
    // Clicking the title that is already open closes the menu, as does a click on a separator of
    // the bar.
    if (g->IsBarRoot() && child->CanExecute() &&
        ((s.DroppedDown && child->Count() > 0 && s.HotIndex == index) || child->IsSeparator())) {
        CloseMenu(menu, false);
        return;
    }
    SetHotIndex(g, index, true);
    if (HotHasSubMenu(g)) {
        OpenHotChild(g, -1);
        // Clearing the flag lets the next press here through and lets moves show hints again while
        // the submenu is open.
        s.MouseDown = false;
    }
}

void MenuMouseMove(TQzMenuItem* g, TShiftState shift, int x, int y) {
    BarHover(g);
    TQzMenuGridState& s = g->Grid();
    TQzMenuState& state = MenuState();
    if (!s.GridOpen || s.Animating || state.ActiveMenu != g->Menu()) return;
    const TPoint p{x, y};
    if (s.ButtonsInfo && s.ButtonsInfo->Held != mpbNone) {
        TQzMenuButtonsInfo& info = *s.ButtonsInfo;
        // While a button is held, moving off it only lifts it and moving back presses it again;
        // items don't react meanwhile.
        const bool over = ButtonAt(g, p) == info.Held && info.Enabled[info.Held];
        if (over != info.Pressed) {
            info.Pressed = over;
            InvalidateButton(g, info.Held);
        }
        return;
    }
    // The way here may have crossed other items of the parent grids, so the path down to this grid
    // is made hot again.
    for (TQzMenuItem* level = g; level->ParentItem(); level = level->ParentItem()) {
        TQzMenuItem* parent = level->ParentItem();
        const int index = parent->IndexOf(level);
        if (parent->Grid().HotIndex != index) SetHotIndex(parent, index, true);
    }
    const int index = ItemAt(g, p);
    if (index >= 0 && index != s.HotIndex) {
        if (!s.Horizontal || s.DroppedDown) {
            SetHotIndex(g, index, true);
            // An opened bar switches submenus at once; a popup waits 250 ms.
            if (g->IsBarRoot() && s.DroppedDown) OpenHotChild(g, -1);
            // Opening this item's submenu, or closing a sibling's, waits for the mouse to rest.
            else Start(Timers().Scan, 250, [](TObject*) { ScanTick(); });
        } else {
            SetHotIndex(g, index, false);
        }
        UpdatePanelButtons(g);
    }
    if (s.MouseDown) {
        if (Application) Application->CancelHint();
    } else {
        SetHintIndex(g, index);
        if (TQzMenuItem* parent = g->ParentItem()) SetHintIndex(parent, -1);
    }
}

namespace {

bool EntryRunsSomething(TQzMenuItem* item) {
    if (item->OnClick || item->Action() || item->AutoCheck() || item->DefaultAction() != mdaClick ||
        item->WindowEntry())
        return true;
    // A command number counts only if some ancestor listens, matching the way NotifyCommand hands
    // it on.
    if (item->Command() <= 0) return false;
    for (TQzMenuItem* ancestor = item->ParentItem(); ancestor; ancestor = ancestor->ParentItem())
        if (ancestor->OnNotifyCommand) return true;
    return false;
}

}  // namespace

void MenuMouseUp(TQzMenuItem* g, bool right, int x, int y) {
    TQzMenuGridState& s = g->Grid();
    s.MouseDown = false;
    TQzMenuState& state = MenuState();
    if (s.GridOpen && !s.Animating && state.ActiveMenu == g->Menu()) {
        const TPoint p{x, y};
        if (s.ButtonsInfo && s.ButtonsInfo->Held != mpbNone) {
            TQzMenuButtonsInfo& info = *s.ButtonsInfo;
            const int held = info.Held;
            // The destructor resets the button on every way out, even if closing the child throws.
            // It looks ButtonsInfo up again because changing the child's window state can lay the
            // grid out anew and replace it.
            struct TRelease {
                TQzMenuItem* Grid;
                int Held;
                ~TRelease() {
                    TQzMenuButtonsInfo* info = Grid->Grid().ButtonsInfo.get();
                    if (info) {
                        info->Pressed = false;
                        info->Held = mpbNone;
                    }
                    Stop(Timers().Scroll);
                    InvalidateButton(Grid, Held);
                    UpdatePanelButtons(Grid);
                    // Undoes the activation MenuMouseDown made for a button on a bar.
                    if (Grid->IsBarRoot()) MenuState().ActiveMenu = nullptr;
                }
            } release{g, held};
            TCustomForm* main = GetMainForm();
            TCustomForm* child = main ? main->ActiveMDIChild() : nullptr;
            // The button acts only if the mouse is released over it. The scroll buttons have no
            // case here, having scrolled since the press.
            if (ButtonAt(g, p) == held && info.Enabled[held] && child) {
                if (held == mpbMinimize) child->SetWindowState(wsMinimized);
                else if (held == mpbRestore) child->SetWindowState(wsNormal);
                else if (held == mpbClose) child->Close();
            }
        } else {
            const int index = ItemAt(g, p);
            if (index >= 0) {
                TQzMenuItem* child = g->Items(index);
                // A title of the bar with an empty list and nothing to run
                // stays selected, as an open one would: Escape or a click
                // elsewhere closes it, and is not taken by the form below.
                const bool emptyTitle = g->IsBarRoot() && !EntryRunsSomething(child);
                if (child->CanExecute() && child->Count() == 0 && !child->IsSeparator() && !emptyTitle) {
                    if (right) {
                        if (child->OnRightClick) child->OnRightClick(child);
                    } else {
                        RunItem(child);
                    }
                }
            }
        }
    }
    BarHover(g);
}

void MenuMouseLeave(TQzMenuItem* g) {
    TQzMenuGridState& s = g->Grid();
    const int hot = s.HotIndex;
    // The item whose submenu is open stays hot, so the path remains marked while the mouse crosses
    // to the submenu.
    if (hot < 0 || hot >= g->Count() || !g->Items(hot)->Grid().GridOpen) SetHotIndex(g, -1, true);
    SetHoverIndex(g, -1);
}

void BarHover(TQzMenuItem* g) {
    TQzMenuGridState& s = g->Grid();
    if (!s.GridOpen || s.Animating || !IsBarWindow(g) || MenuState().ActiveMenu) return;
    TWinControl* window = s.GridWindow;
    TPoint screen{};
    // The position is read from the system and not from a message, so the flat timer can call this
    // too and notice that the mouse has left.
    GetCursorPos(&screen);
    const TPoint p = window->ScreenToClient(screen);
    const bool inside =
        p.X >= 0 && p.Y >= 0 && p.X < window->Width() && p.Y < window->Height() && FindVCLWindow(screen) == window;
    const int index = inside ? ItemAt(g, p) : -1;
    SetHintIndex(g, index);
    if (g->Menu()->Flat()) SetHoverIndex(g, index);
}

void MenuWheel(TQzMenuItem* g, int delta) {
    SetHoverIndex(g, -1);
    // Only the sign of delta matters: one call scrolls once, whether delta is 120 or 240.
    if (delta > 0) ScrollBack(g);
    else if (delta < 0) ScrollForward(g);
    UpdatePanelButtons(g);
}

// ---- hints and timers ----

namespace {

// The whole grid window is one hint control to the application, which has
// already seen the pointer's move onto the new item and started its pause
// for the old one; cancelling that alone would leave the new item's hint
// waiting for a further move that a resting pointer never makes.
void RestartHint(TWinControl* window) {
    Application->CancelHint();
    TPoint screen{};
    GetCursorPos(&screen);
    // A popup may lie over the window at this point, and then no hint is due.
    if (!window->HandleAllocated() || WindowFromPoint(screen) != window->Handle()) return;
    TMessage move{WM_MOUSEMOVE, 0, PointToLParam(window->ScreenToClient(screen))};
    Application->HintMouseMessage(window, move);
}

}  // namespace

void SetHintIndex(TQzMenuItem* g, int index) {
    TQzMenuGridState& s = g->Grid();
    if (index == s.HintIndex) return;
    TQzCustomMenu* menu = g->Menu();
    TWinControl* window = s.GridWindow;
    const bool barRoot = g->IsBarRoot();
    // The window's own hint is saved when the first item hint is about to replace it, and given
    // back when the index returns to -1. Saving at any later change would store an item's hint
    // instead.
    if (barRoot && s.HintIndex == -1 && window) menu->SetSavedBarHint(window->Hint());
    s.HintIndex = index;
    String text;
    const bool childHint = index >= 0 && index < g->Count();
    if (childHint) text = g->Items(index)->Hint();
    else if (barRoot) text = menu->SavedBarHint();
    if (Application) Application->SetHint(text);
    if (!window) return;
    window->SetHint(text);
    if (childHint && menu && menu->ShowHint()) {
        window->SetShowHint(true);
        if (Application) RestartHint(window);
    }
}

bool HintHidden(TQzMenuItem* g) {
    const int index = g->Grid().HintIndex;
    // An item whose submenu is open shows no hint, which would lie in the way of the list.
    return index >= 0 && index < g->Count() && g->Items(index)->Grid().GridOpen;
}

void StartFlatTimer(TQzMenuItem* g) {
    Timers().FlatGrid = g;
    Start(Timers().Flat, 250, [](TObject*) {
        // The grid is looked up at each tick and not captured, so clearing FlatGrid is enough to
        // cut the link.
        if (TQzMenuItem* grid = Timers().FlatGrid) BarHover(grid);
    });
}

void StopFlatTimer(TQzMenuItem* g) {
    // The timer may have passed to another grid, which must keep it.
    if (Timers().FlatGrid != g) return;
    Stop(Timers().Flat);
    Timers().FlatGrid = nullptr;
}

// The scan and scroll timers hold no grid of their own, finding it through MenuState at each tick,
// so only the flat timer needs stopping.
void StopTimersOf(TQzMenuItem* g) { StopFlatTimer(g); }

// Start creates a missing timer, so menus can be used again after this.
void FreeMenuTimers() {
    TMenuTimers& timers = Timers();
    timers.Scan.reset();
    timers.Scroll.reset();
    timers.Flat.reset();
    timers.FlatGrid = nullptr;
}

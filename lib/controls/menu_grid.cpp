/*
 * Opens, places, animates, scrolls and closes the grids of a menu, a grid being the window or bar
 * area that shows the children of one TQzMenuItem. OpenGrid refreshes the children, then either
 * fits the bar window to its content or lays out a new window, which ShowGrid places and slides
 * open; AfterOpen then sets the selection. Each grid's state lives in its item's Grid(), while
 * MenuState() holds what the whole menu shares, so opening and closing have to keep both in step.
 * Scrolling and hit tests go through ShiftedItemRect, so layout rectangles stay unscrolled and
 * only ScrollPos moves.
 */
#include "lib/controls/menu_grid.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <thread>

#include "lib/controls/menu_engine.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/menu_layout.h"
#include "lib/controls/menu_navigation.h"
#include "lib/controls/menu_paint.h"
#include "lib/controls/menu_window.h"
#include "lib/controls/menu_windows_list.h"
#include "lib/foundation/runtime/placement.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"
#include "platform/rtl/clock.h"
#include "platform/windows/windows.h"

namespace {

// The pointer comparison comes first because CloseGrid deletes the window and clears GridWindow: a
// stale pointer then fails the test without being dereferenced.
bool IsOpenWindow(TQzMenuItem* g, TWinControl* window) {
    return g->Grid().GridWindow == window && window->HandleAllocated() && IsWindow(window->Handle());
}

int NextShown(TQzMenuItem* g, int index) {
    for (int i = std::max(index, 0); i < g->Count(); ++i)
        if (g->Items(i)->IsShown() && !g->Items(i)->IsSeparator()) return i;
    return -1;
}

// Where the submenu or popup of `g` goes, W by H, and in which direction it opens.
TPoint PlaceGrid(TQzMenuItem* g, int width, int height) {
    TQzMenuGridState& s = g->Grid();
    TQzMenuItem* parent = g->ParentItem();
    TRect anchor = g->Layout().ItemRect;
    int direction = 3;
    if (parent) {
        const TRect r = ShiftedItemRect(parent, parent->IndexOf(g));
        TWinControl* window = parent->Grid().GridWindow;
        const TPoint topLeft = window ? window->ClientToScreen(TPoint{r.Left, r.Top}) : TPoint{r.Left, r.Top};
        anchor = TRect{topLeft.X, topLeft.Y, topLeft.X + r.Width(), topLeft.Y + r.Height()};
        if (parent->IsBarRoot()) {
            // Indexed by the ordinal of AlignMenu, so the entries have to follow the order of that
            // enum; the values are OpenDirection codes.
            static const int byAlign[] = {0, 1, 3, 2};
            direction = byAlign[parent->Menu()->AlignMenu()];
        } else {
            // A nested submenu keeps to the side its parent grid opened on, so a cascade that
            // turned left at the screen edge goes on leftwards.
            direction = parent->Grid().CascadeRight ? 3 : 2;
        }
    }
    const TRect desk = Screen->DesktopRect();
    TPoint p;
    switch (direction) {
        case 0:
            p = TPoint{anchor.Left, anchor.Bottom};
            // Flips upwards only when there is room above. With a desktop of 0 to 1080, an anchor
            // from 980 to 1000 and a height of 200, the bottom would be 1200, so the grid goes to
            // 780 and the direction becomes 1.
            if (p.Y + height > desk.Bottom && anchor.Top - height >= desk.Top) {
                p.Y = anchor.Top - height;
                direction = 1;
            }
            break;
        case 1:
            p = TPoint{anchor.Left, anchor.Top - height};
            if (p.Y < desk.Top && anchor.Bottom + height <= desk.Bottom) {
                p.Y = anchor.Bottom;
                direction = 0;
            }
            break;
        case 2:
            p = TPoint{anchor.Left - width, anchor.Top};
            if (p.X < desk.Left) {
                p.X = anchor.Right;
                direction = 3;
            }
            break;
        default:
            p = TPoint{anchor.Right, anchor.Top};
            if (p.X + width > desk.Right) {
                p.X = anchor.Left - width;
                direction = 2;
            }
            break;
    }
    s.CascadeRight = direction != 2;
    s.OpenDirection = direction;
    // The bottom and right limits are applied first, so for a grid larger than the desktop the top
    // and left limits win and its first items stay in reach.
    if (p.Y + height > desk.Bottom) p.Y = desk.Bottom - height;
    if (p.Y < desk.Top) p.Y = desk.Top;
    if (p.X + width > desk.Right) p.X = desk.Right - width;
    if (p.X < desk.Left) p.X = desk.Left;
    return p;
}

// A shadowed grid leaves out the 2 x 2 squares at its top-right and
// bottom-left corners, so that what lies behind shows there and the shadow
// looks set off by 2 pixels.
void ShapeShadowedGrid(TQzMenuItem* g, TWindowMenu* window, int width, int height) {
    TQzCustomMenu* menu = g->Menu();
    if (!menu || !menu->Shadow() || width <= 2 || height <= 2) return;
    TRegionHandle shape(CreateRectRgn(0, 0, width, height));
    for (const TRect corner : {TRect{width - 2, 0, width, 2}, TRect{0, height - 2, 2, height}}) {
        const TRegionHandle square(CreateRectRgnIndirect(corner));
        CombineRgn(shape.Get(), shape.Get(), square.Get(), RGN_DIFF);
    }
    // After SetWindowRgn succeeds the system owns the region, hence Release: deleting the handle
    // here as well would free a region still in use.
    SetWindowRgn(window->Handle(), shape.Release(), false);
}

// Shows the window, sliding it open when the menu is animated. False when
// the window went away while the animation pumped messages.
bool ShowGrid(TQzMenuItem* g, TWindowMenu* window, int width, int height) {
    TQzMenuGridState& s = g->Grid();
    const TPoint p = PlaceGrid(g, width, height);
    s.Animating = true;
    s.RevealedExtent = 0;
    struct TAnimationEnd {
        TQzMenuGridState& State;
        ~TAnimationEnd() { State.Animating = false; }
    } animationEnd{s};
    PaintBackground(g, width, height, true);
    window->SetBounds(p.X, p.Y, width, height);
    ShapeShadowedGrid(g, window, width, height);
    SetWindowPos(window->Handle(), HWND_TOPMOST, p.X, p.Y, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    const bool vertical = s.OpenDirection <= 1;
    const int extent = vertical ? height : width;
    TQzCustomMenu* menu = g->Menu();
    if (menu && menu->Animated()) {
        const int steps = vertical ? 15 : 10;
        const int total = vertical ? 90 : 80;
        for (int i = 1; i <= steps; ++i) {
            // Computed from the full extent each time, so rounding errors do not add up: a height
            // of 200 in 15 steps gives 53 at step 4 and exactly 200 at step 15.
            s.RevealedExtent = static_cast<int>(std::lround(double(extent) * i / steps));
            window->Invalidate();
            window->Update();
            const Cardinal start = GetTickCount();
            MSG message;
            if (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
                // PM_REMOVE has taken the quit message off the queue, so it is posted again for
                // the outer message loop to find.
                if (message.message == WM_QUIT) PostQuitMessage(static_cast<int>(message.wParam));
                else {
                    TranslateMessage(&message);
                    DispatchMessage(&message);
                }
            }
            if (!IsOpenWindow(g, window)) return false;
            const Cardinal spent = GetTickCount() - start;
            // 6 ms a step vertically (90 / 15) and 8 ms sideways (80 / 10). The comparison below
            // also keeps the unsigned step - spent from wrapping round when a step took longer.
            const Cardinal step = static_cast<Cardinal>(total / steps);
            if (spent < step) std::this_thread::sleep_for(std::chrono::milliseconds(step - spent));
        }
    }
    s.RevealedExtent = extent;
    s.Animating = false;
    window->Invalidate();
    window->Update();
    return true;
}

// Moves a hidden or out-of-range index on to the next selectable child and lets -1 through as no
// selection. The buttons come last because their enabled state depends on the scroll position,
// which SetHotIndex may change.
void AfterOpen(TQzMenuItem* g, int index) {
    if (index >= 0 && (index >= g->Count() || !g->Items(index)->IsShown())) index = NextShown(g, index);
    SetHotIndex(g, index, true);
    UpdatePanelButtons(g);
}

// A bar uses a window that already exists, so this fits that window to the content instead of
// creating one. It fails only when there is no bar window, before any grid state is changed.
bool OpenBarRoot(TQzMenuItem* g) {
    TQzMenuGridState& s = g->Grid();
    TQzCustomMenu* menu = g->Menu();
    TWinControl* bar = menu->BarWindow();
    if (!bar) return false;
    s.Horizontal = menu->AlignMenu() == almTop || menu->AlignMenu() == almBottom;
    s.GridOpen = true;
    const TAlign align = bar->Align();
    const bool sideAligned = align == alLeft || align == alRight;
    if (g->Count() == 0) {
        s.ContentWidth = menu->Kind() == mkiPanel ? bar->Width() : 0;
        s.ContentHeight = menu->Kind() == mkiPanel ? bar->Height() : 0;
    } else {
        // A horizontal grid in a bar docked at a side gets a practically unlimited width, because
        // the bar's width is set from the result below; a quarter of INT_MAX leaves headroom for
        // sums.
        LayoutGrid(g, sideAligned && s.Horizontal ? INT_MAX / 4 : bar->ClientWidth(), bar->ClientHeight());
        if (s.Horizontal && !sideAligned) {
            if (align != alClient && bar->Height() != s.ContentHeight) bar->SetHeight(s.ContentHeight);
            // ScrollPos is zero or negative. A bar of 300 with content of 500 may scroll down to
            // -200; with content of 200 the bound would be 100, which the check below brings back
            // to 0.
            s.ScrollPos = std::max(s.ScrollPos, bar->Width() - s.ContentWidth);
        } else {
            if (align != alClient && bar->Width() != s.ContentWidth) bar->SetWidth(s.ContentWidth);
            s.ScrollPos = std::max(s.ScrollPos, bar->Height() - s.ContentHeight);
        }
        if (s.ScrollPos > 0) s.ScrollPos = 0;
    }
    PaintBackground(g, bar->ClientWidth(), bar->ClientHeight(), false);
    return true;
}

}  // namespace

TQzMenuState& MenuState() {
    static TQzMenuState state;
    return state;
}

TSize LayoutDropGrid(TQzMenuItem* g) {
    TQzMenuGridState& s = g->Grid();
    s.Horizontal = false;
    const TRect desk = Screen->DesktopRect();
    const int limit = desk.Height() * 90 / 100;
    const bool scroll = g->SubMenu()->Scroll();
    LayoutGrid(g, desk.Width(), scroll ? limit : desk.Height());
    int height = s.ContentHeight;
    if (scroll && height > limit) {
        height = limit;
        // Cuts the height back to the last whole item. With a limit of 972, a bottom inset of 3
        // and items of 20 from top 3, the last bottom within 969 is 963, so the height becomes
        // 966. When no item fits it is 0, and OpenGrid shows nothing.
        if (g->SubMenu()->IntegralSize()) {
            int bottom = 0;
            for (int i = 0; i < g->Count(); ++i) {
                TQzMenuItem* c = g->Items(i);
                if (!c->IsShown() || c->IsSeparator()) continue;
                if (c->Layout().ItemRect.Bottom <= height - s.InsetBottom)
                    bottom = std::max(bottom, c->Layout().ItemRect.Bottom);
            }
            height = bottom ? bottom + s.InsetBottom : 0;
        }
    }
    return {s.ContentWidth, height};
}

bool OpenGrid(TQzMenuItem* g, int index, bool animate) {
    TQzMenuGridState& s = g->Grid();
    TQzCustomMenu* owner = g->Menu();
    if (!owner || !owner->ComponentState().Contains(csDesigning))
        for (int i = 0; i < g->Count(); ++i) g->Items(i)->InitiateAction();
    TQzMenuItem* parent = g->ParentItem();
    if (parent && parent->Grid().HotIndex == -1) return false;
    if (s.GridOpen) {
        AfterOpen(g, index);
        return true;
    }
    TQzCustomMenu* menu = g->Menu();
    if (menu && menu->WindowsList() == g) RefreshWindowEntries(g);
    // OnClick runs before captions, layout and window are made, so children it adds or changes
    // appear in this opening.
    if (!g->IsBarRoot() && g->OnClick && g->CanExecute()) {
        TQzCustomMenu* active = MenuState().ActiveMenu;
        g->OnClick(g);
        if (MenuState().ActiveMenu != active) return false;
        if (parent && (parent->Grid().HotIndex < 0 || !parent->Grid().GridWindow)) return false;
    }
    for (int i = 0; i < g->Count(); ++i)
        if (g->Items(i)->IsShown() && !g->Items(i)->WindowEntry()) g->Items(i)->ReloadCaption();
    g->ReloadBannerText();
    if (g->IsBarRoot()) {
        if (!OpenBarRoot(g)) return false;
        AfterOpen(g, index);
        return true;
    }
    delete s.GridWindow;
    s.GridWindow = nullptr;
    if (!g->HasSubMenu()) return false;
    if (!parent) s.DroppedDown = true;
    const int height = LayoutDropGrid(g).cy;
    auto* window = new TWindowMenu(g->Owner(), g);
    s.GridWindow = window;
    window->SetBounds(window->Left(), window->Top(), s.ContentWidth, height);
    // The window stays in GridWindow although false is returned; CloseChildren tests for it
    // separately so that it is still freed.
    if (!animate || height <= 0) return false;
    // Set before ShowGrid because that one handles messages, and closing or repainting triggered
    // by them relies on the flag.
    s.GridOpen = true;
    if (!ShowGrid(g, window, s.ContentWidth, height)) return false;
    AfterOpen(g, index);
    return true;
}

// For a bar root only the flag and the cached bitmap go: the window is not the grid's to delete,
// and the selection is left to the caller. For other grids the timers are stopped before the
// window is deleted, so that none is left to fire for it.
void CloseGrid(TQzMenuItem* g) {
    TQzMenuGridState& s = g->Grid();
    const bool barRoot = g->IsBarRoot();
    s.GridOpen = false;
    if (!barRoot) {
        s.HotIndex = s.HoverIndex = -1;
        SetHintIndex(g, -1);
        StopTimersOf(g);
        delete s.GridWindow;
        s.GridWindow = nullptr;
    }
    s.GridBitmap.reset();
}

void CloseChildren(TQzMenuItem* g) {
    TQzMenuState& state = MenuState();
    for (int i = 0; i < g->Count(); ++i) {
        TQzMenuItem* child = g->Items(i);
        if (!child->Grid().GridOpen && !child->Grid().GridWindow) continue;
        CloseChildren(child);
        CloseGrid(child);
        // The recursion has already handed the keyboard level up to child, so from any depth it
        // arrives at g step by step.
        if (state.CurrentLevel == child) state.CurrentLevel = g;
    }
}

void CloseLevel(TQzMenuItem* g) {
    CloseChildren(g);
    CloseGrid(g);
    MenuState().CurrentLevel = g->ParentItem();
}

void CloseMenu(TQzCustomMenu* menu, bool restoreFocus) {
    if (!menu) return;
    TQzMenuState& state = MenuState();
    TQzMenuItem* root = menu->Root();
    CloseChildren(root);
    if (!root->IsBarRoot()) CloseGrid(root);
    SetHotIndex(root, -1, false);
    root->Grid().DroppedDown = false;
    state.CurrentLevel = nullptr;
    state.ActiveMenu = nullptr;
    if (HWND previous = state.PreviousActiveWindow) {
        // Cleared before the activation, which sends messages at once: a nested close then finds
        // no window to restore.
        state.PreviousActiveWindow = nullptr;
        if (restoreFocus && IsWindow(previous) && GetActiveWindow() != previous) SetActiveWindow(previous);
    }
    if (!root->IsBarRoot()) state.PopupClosed = true;
}

void LeaveMenuMode(TQzCustomMenu* menu) {
    TQzMenuState& state = MenuState();
    TQzMenuItem* root = menu->Root();
    CloseChildren(root);
    SetHotIndex(root, -1, false);
    root->Grid().DroppedDown = false;
    if (HWND previous = state.PreviousActiveWindow) {
        state.PreviousActiveWindow = nullptr;
        if (IsWindow(previous) && GetActiveWindow() != previous) SetActiveWindow(previous);
    }
}

void OpenBar(TQzCustomMenu* menu, int index) {
    TQzMenuItem* root = menu->Root();
    if (index >= 0) index = NextShown(root, index);
    if (!OpenGrid(root, index, true)) return;
    TQzMenuState& state = MenuState();
    // The form is activated before the menu counts as active: the window that
    // loses the activation would otherwise close the menu just opened.
    TCustomForm* form = menu->MenuForm();
    if (form && form->HandleAllocated() && GetActiveWindow() != form->Handle()) {
        state.PreviousActiveWindow = GetActiveWindow();
        SetActiveWindow(form->Handle());
    }
    state.ActiveMenu = menu;
    UpdatePanelButtons(root);
}

// ---- selection and scrolling ----

void SetHotIndex(TQzMenuItem* g, int index, bool scrollIntoView) {
    TQzMenuGridState& s = g->Grid();
    if (scrollIntoView) {
        // The new index is stored before scrolling, so whatever ScrollGridTo paints can show the
        // new selection. If nothing scrolled, the old index is put back so that the comparison
        // below still sees the change and repaints both places.
        const int previous = s.HotIndex;
        s.HotIndex = index;
        if (!ScrollIntoView(g, index)) s.HotIndex = previous;
    }
    if (index == s.HotIndex) return;
    const int old = s.HotIndex;
    s.HotIndex = index;
    InvalidateChild(g, old);
    InvalidateChild(g, index);
}

void SetHoverIndex(TQzMenuItem* g, int index) {
    TQzMenuGridState& s = g->Grid();
    if (index == s.HoverIndex) return;
    const int old = s.HoverIndex;
    s.HoverIndex = index;
    InvalidateChild(g, old);
    InvalidateChild(g, index);
    if (index < 0) StopFlatTimer(g);
    else StartFlatTimer(g);
}

TRect InnerRect(TQzMenuItem* g) {
    TQzMenuGridState& s = g->Grid();
    TRect client = s.GridWindow ? s.GridWindow->ClientRect() : TRect{0, 0, s.ContentWidth, s.ContentHeight};
    return TRect{client.Left + s.InsetLeft, client.Top + s.InsetTop, client.Right - s.InsetRight,
                 client.Bottom - s.InsetBottom};
}

TRect ShiftedItemRect(TQzMenuItem* g, int index) {
    if (index < 0 || index >= g->Count()) return TRect{};
    TRect r = g->Items(index)->Layout().ItemRect;
    if (g->Grid().Horizontal) OffsetRect(r, g->Grid().ScrollPos, 0);
    else OffsetRect(r, 0, g->Grid().ScrollPos);
    return r;
}

bool ScrollIntoView(TQzMenuItem* g, int index) {
    if (index < 0 || index >= g->Count()) return false;
    TQzMenuGridState& s = g->Grid();
    const TRect inner = InnerRect(g);
    const TRect r = ShiftedItemRect(g, index);
    const int start = s.Horizontal ? r.Left : r.Top, end = s.Horizontal ? r.Right : r.Bottom;
    const int innerStart = s.Horizontal ? inner.Left : inner.Top, innerEnd = s.Horizontal ? inner.Right : inner.Bottom;
    int position = s.ScrollPos;
    // Moves by just the missing distance: with an inner area of 0 to 200 and an item from 190 to
    // 230, the position drops by 30. The start is tested first, so it takes precedence for an item
    // that sticks out at both ends.
    if (start < innerStart) position += innerStart - start;
    else if (end > innerEnd) position += innerEnd - end;
    if (position == s.ScrollPos) return false;
    ScrollGridTo(g, position);
    return true;
}

namespace {

int ShownNeighbour(TQzMenuItem* g, int index, int step) {
    for (int i = index + step; i >= 0 && i < g->Count(); i += step)
        if (g->Items(i)->IsShown()) return i;
    return -1;
}

}  // namespace

int EdgeItem(TQzMenuItem* g, bool atStart, bool& exact) {
    exact = false;
    const TQzMenuGridState& s = g->Grid();
    const TRect inner = InnerRect(g);
    const int line = s.Horizontal ? (atStart ? inner.Left : inner.Right) : (atStart ? inner.Top : inner.Bottom);
    for (int i = 0; i < g->Count(); ++i) {
        if (!g->Items(i)->IsShown()) continue;
        const TRect r = ShiftedItemRect(g, i);
        const int start = s.Horizontal ? r.Left : r.Top, end = s.Horizontal ? r.Right : r.Bottom;
        // The half-open tests pick the item on the inner side when two meet on the line. With
        // items 0 to 20 and 20 to 40 and the line at 20, the start gives the second and the end
        // the first, both exact.
        if (atStart ? (start <= line && line < end) : (start < line && line <= end)) {
            exact = atStart ? start == line : end == line;
            return i;
        }
    }
    return -1;
}

// First brings a partly hidden edge item into view, and only when that already lies exactly on the
// line goes on to its neighbour. At the first item there is no neighbour and nothing happens.
void ScrollBack(TQzMenuItem* g) {
    bool exact = false;
    int index = EdgeItem(g, true, exact);
    if (index < 0) return;
    if (exact) index = ShownNeighbour(g, index, -1);
    if (index >= 0) ScrollIntoView(g, index);
}

void ScrollForward(TQzMenuItem* g) {
    bool exact = false;
    int index = EdgeItem(g, false, exact);
    if (index < 0) return;
    if (exact) index = ShownNeighbour(g, index, 1);
    if (index >= 0) ScrollIntoView(g, index);
}

void UpdatePanelButtons(TQzMenuItem* g) {
    TQzMenuGridState& s = g->Grid();
    if (!s.ButtonsInfo || !s.GridWindow) return;
    TQzMenuButtonsInfo& info = *s.ButtonsInfo;
    bool enabled[6];
    std::copy(std::begin(info.Enabled), std::end(info.Enabled), enabled);
    if (info.HasScroll) {
        bool exact = false;
        int edge = EdgeItem(g, true, exact);
        // Back is off only when the edge item lies exactly on the line and has none before it. If
        // no item spans the line, as in a gap between items, the button stays on.
        enabled[mpbBack] = !(edge >= 0 && exact && ShownNeighbour(g, edge, -1) < 0);
        edge = EdgeItem(g, false, exact);
        enabled[mpbForward] = !(edge >= 0 && exact && ShownNeighbour(g, edge, 1) < 0);
    }
    if (info.HasMdi) {
        TCustomForm* main = GetMainForm();
        TCustomForm* child = main ? main->ActiveMDIChild() : nullptr;
        if (child) {
            enabled[mpbMinimize] = child->BorderIcons().Contains(biMinimize);
            enabled[mpbRestore] = true;
            enabled[mpbClose] = child->BorderIcons().Contains(biSystemMenu);
        }
    }
    for (int b = mpbMinimize; b <= mpbForward; ++b)
        if (enabled[b] != info.Enabled[b]) {
            // Stored first, so that the immediate repaint runs on the new state. Unchanged buttons
            // are not repainted.
            info.Enabled[b] = enabled[b];
            InvalidateButton(g, b);
        }
}

void InvalidateChild(TQzMenuItem* g, int index) {
    TQzMenuGridState& s = g->Grid();
    if (index < 0 || index >= g->Count() || !s.GridOpen || !s.GridWindow || !s.GridWindow->HandleAllocated()) return;
    const TRect r = ShiftedItemRect(g, index);
    InvalidateRect(s.GridWindow->Handle(), &r, false);
    // UpdateWindow sends the paint message directly instead of waiting for the queue, so callers
    // must have stored the new state.
    UpdateWindow(s.GridWindow->Handle());
}

void InvalidateButton(TQzMenuItem* g, int button) {
    TQzMenuGridState& s = g->Grid();
    if (!s.ButtonsInfo || !s.GridWindow || !s.GridWindow->HandleAllocated()) return;
    const TRect r = s.ButtonsInfo->Rects[button];
    InvalidateRect(s.GridWindow->Handle(), &r, false);
    UpdateWindow(s.GridWindow->Handle());
}

int ItemAt(TQzMenuItem* g, TPoint point) {
    const TRect inner = InnerRect(g);
    for (int i = 0; i < g->Count(); ++i) {
        if (!g->Items(i)->IsShown()) continue;
        TRect r = ShiftedItemRect(g, i);
        // Clipped to the inner area, so the part of an item scrolled under an inset cannot be hit.
        r.Left = std::max(r.Left, inner.Left);
        r.Top = std::max(r.Top, inner.Top);
        r.Right = std::min(r.Right, inner.Right);
        r.Bottom = std::min(r.Bottom, inner.Bottom);
        if (point.X >= r.Left && point.X < r.Right && point.Y >= r.Top && point.Y < r.Bottom) return i;
    }
    return -1;
}

int ButtonAt(TQzMenuItem* g, TPoint point) {
    const TQzMenuButtonsInfo* info = g->Grid().ButtonsInfo.get();
    if (!info) return mpbNone;
    auto inside = [&](int b) {
        const TRect& r = info->Rects[b];
        return point.X >= r.Left && point.X < r.Right && point.Y >= r.Top && point.Y < r.Bottom;
    };
    if (info->HasScroll)
        for (int b : {mpbBack, mpbForward})
            if (inside(b)) return b;
    if (info->HasMdi)
        for (int b : {mpbMinimize, mpbRestore, mpbClose})
            if (inside(b)) return b;
    return mpbNone;
}

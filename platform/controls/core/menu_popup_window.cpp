/*
 * Lays out, draws and hit-tests one level of a popup menu. SetItems takes the parent item and runs
 * Layout, which records a row with top and height for each visible child; sizing, painting,
 * hit-testing and keyboard movement all read those rows. SetItems therefore has to come before
 * MenuSize and ShowAt. The window only tracks which item is hot: choosing an item and opening
 * submenus are left to the code that drives it. Rows hold plain pointers to items they do not own.
 */
#include "platform/controls/core/menu_popup_window.h"

#include <algorithm>

#include "platform/controls/core/graphic_control.h"
#include "platform/controls/core/menu_item.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/draw_text.h"
#include "platform/graphics/frames.h"
#include "platform/rtl/shortcuts.h"
#include "platform/windows/metrics.h"
#include "platform/windows/windows.h"

namespace {

constexpr int FrameSize = 3;    // raised edge around the rows
constexpr int MarkColumn = 20;  // check and radio marks
constexpr int RightMargin = 16;
constexpr int ShortCutGap = 24;
constexpr int SeparatorHeight = 8;

}  // namespace

// Null gives false, so the result of ItemAt or HotItem can be passed in unchecked.
bool IsSelectableItem(const TMenuItem* item) { return item && item->Visible() && item->Enabled() && !item->IsLine(); }

QZ_DEFINE_CLASS(TMenuPopupWindow)

TMenuPopupWindow::TMenuPopupWindow(TComponent* owner) : TCustomControl(owner) {
    SetVisible(false);
    SetColor(clMenu);
    SetParentFont(false);
    Font()->SetColor(clMenuText);
}

// The inherited styles are replaced, not extended: a bare popup with no parent window, kept above
// others and out of the taskbar, that does not become active when clicked.
void TMenuPopupWindow::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    params.Style = WS_POPUP;
    params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    params.WndParent = nullptr;
}

// Row tops are client coordinates and start below the frame. With a text height of 13 a normal row
// is 19 high, so an item, a separator and an item get tops 3, 22 and 30. Hidden items get no row,
// and an item made visible later has none until the next SetItems.
void TMenuPopupWindow::Layout() {
    FRows.clear();
    FTextWidth = FShortCutWidth = 0;
    // The screen's device context is used for measuring, so the window needs no handle of its own
    // yet.
    HDC dc = GetDC(nullptr);
    TCanvas measure;
    measure.SetHandle(dc);
    measure.Font()->Assign(Font());
    const int rowHeight = measure.TextHeight("Wg") + 6;
    int top = FrameSize;
    for (int i = 0; i < FParentItem->Count(); ++i) {
        TMenuItem* item = FParentItem->Items(i);
        if (!item->Visible()) continue;
        const int height = item->IsLine() ? SeparatorHeight : rowHeight;
        FRows.push_back({item, top, height});
        top += height;
        // A separator takes up height but must not affect the column widths.
        if (item->IsLine()) continue;
        TRect r{0, 0, 0, 0};
        DrawTextInFont(measure.Handle(), item->Caption(), r, DT_CALCRECT | DT_SINGLELINE, Font(), clMenuText);
        FTextWidth = std::max(FTextWidth, r.Width());
        if (item->ShortCut())
            FShortCutWidth = std::max(FShortCutWidth, measure.TextWidth(ShortCutToText(item->ShortCut())));
    }
    // The canvas lets go of the context before it is released, because the canvas itself lives
    // until the end of the method.
    measure.SetHandle(nullptr);
    ReleaseDC(nullptr, dc);
}

// The last row's bottom gives the height: rows ending at 49 make 46 of content, or 52 with both
// frame edges. Captions 80 wide and shortcuts 40 wide give 6 + 20 + 80 + 64 + 16 = 186. Without
// any shortcut the gap is dropped too.
TSize TMenuPopupWindow::MenuSize() const {
    const int rowsHeight = FRows.empty() ? 0 : FRows.back().Top + FRows.back().Height - FrameSize;
    const int shortCuts = FShortCutWidth ? ShortCutGap + FShortCutWidth : 0;
    return TSize{2 * FrameSize + MarkColumn + FTextWidth + shortCuts + RightMargin, 2 * FrameSize + rowsHeight};
}

void TMenuPopupWindow::SetItems(TMenuItem* parent) {
    FParentItem = parent;
    FHot = nullptr;
    Layout();
}

void TMenuPopupWindow::ShowAt(TPoint topLeft) {
    const TSize size = MenuSize();
    TRect bounds{topLeft.X, topLeft.Y, topLeft.X + size.cx, topLeft.Y + size.cy};
    MONITORINFO monitor;
    if (GetMonitorInfo(MonitorFromPoint(topLeft, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const TRect& area = monitor.rcWork;
        // Right and bottom are corrected first, left and top last, so a menu larger than the work
        // area keeps its top left corner in view. A menu 186 wide at x 1800, on an area ending at
        // 1920, moves left by 66 to 1734.
        if (bounds.Right > area.Right) OffsetRect(bounds, area.Right - bounds.Right, 0);
        if (bounds.Bottom > area.Bottom) OffsetRect(bounds, 0, area.Bottom - bounds.Bottom);
        if (bounds.Left < area.Left) OffsetRect(bounds, area.Left - bounds.Left, 0);
        if (bounds.Top < area.Top) OffsetRect(bounds, 0, area.Top - bounds.Top);
    }
    SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    SetWindowPos(Handle(), HWND_TOPMOST, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Invalidate();
    Update();
}

// The item may be disabled or a separator, so callers test it with IsSelectableItem. Points on the
// frame give null.
TMenuItem* TMenuPopupWindow::ItemAt(TPoint screenPos) const {
    if (!HandleAllocated()) return nullptr;
    const TPoint p = ScreenToClient(screenPos);
    if (p.X < FrameSize || p.X >= Width() - FrameSize) return nullptr;
    for (const TRow& row : FRows)
        if (p.Y >= row.Top && p.Y < row.Top + row.Height) return row.Item;
    return nullptr;
}

TRect TMenuPopupWindow::ItemScreenRect(const TMenuItem* item) const {
    for (const TRow& row : FRows) {
        if (row.Item != item) continue;
        const TPoint topLeft = ClientToScreen(TPoint{FrameSize, row.Top});
        return TRect{topLeft.X, topLeft.Y, topLeft.X + Width() - 2 * FrameSize, topLeft.Y + row.Height};
    }
    // An item without a row, such as a hidden one, gives an empty rectangle.
    return TRect{0, 0, 0, 0};
}

void TMenuPopupWindow::SetHotItem(TMenuItem* item) {
    if (item == FHot) return;
    FHot = item;
    Invalidate();
}

void TMenuPopupWindow::MoveHot(bool down) {
    const int count = static_cast<int>(FRows.size());
    if (count == 0) return;
    // With no hot item the index stays -1, so moving down starts at row 0 and moving up at the
    // last row.
    int index = -1;
    for (int i = 0; i < count; ++i)
        if (FRows[i].Item == FHot) index = i;
    // Each row is tried at most once, wrapping at both ends, so the loop ends even when nothing is
    // selectable; the hot item then stays as it was.
    for (int step = 0; step < count; ++step) {
        index = down ? (index + 1) % count : (index <= 0 ? count - 1 : index - 1);
        if (IsSelectableItem(FRows[index].Item)) {
            SetHotItem(FRows[index].Item);
            return;
        }
    }
}

void TMenuPopupWindow::Dispatch(TMessage& message) {
    // The menu never takes the activation from the form it belongs to.
    if (message.Msg == WM_MOUSEACTIVATE) message.Result = MA_NOACTIVATE;
    else inherited::Dispatch(message);
}

void TMenuPopupWindow::Paint() {
    TCanvas* canvas = Canvas();
    TRect client = ClientRect();
    canvas->Brush()->SetColor(clMenu);
    canvas->FillRect(client);
    DrawEdge(canvas->Handle(), client, EDGE_RAISED, BF_RECT);
    for (const TRow& row : FRows) {
        const TRect r{FrameSize, row.Top, Width() - FrameSize, row.Top + row.Height};
        TMenuItem* item = row.Item;
        if (item->IsLine()) {
            // The groove is a band two pixels high in the middle of the row: top 22 and height 8
            // give 25 to 27.
            TRect groove{r.Left + 1, r.Top + row.Height / 2 - 1, r.Right - 1, r.Top + row.Height / 2 + 1};
            DrawEdge(canvas->Handle(), groove, EDGE_ETCHED, BF_TOP);
            continue;
        }
        // Enabled is tested again because the item can be disabled after it became hot.
        const bool hot = item == FHot && item->Enabled();
        if (hot) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(clHighlight);
            canvas->FillRect(r);
        }
        const TColor textColor = !item->Enabled() ? clGrayText : hot ? clHighlightText : clMenuText;
        if (item->Checked()) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(textColor);
            canvas->Pen()->SetColor(textColor);
            const int cx = r.Left + MarkColumn / 2, cy = r.Top + row.Height / 2;
            if (item->RadioItem()) {
                canvas->Ellipse(cx - 3, cy - 3, cx + 4, cy + 4);
            } else {
                const TPoint tick[] = {{cx - 4, cy}, {cx - 1, cy + 3}, {cx + 4, cy - 3}};
                canvas->Polyline(tick);
                // The same tick one pixel lower makes the stroke thicker.
                const TPoint tick2[] = {{cx - 4, cy + 1}, {cx - 1, cy + 4}, {cx + 4, cy - 2}};
                canvas->Polyline(tick2);
            }
        }
        // Caption and shortcut share this rectangle, one aligned left and the other right;
        // Layout's widths keep them apart.
        TRect text{r.Left + MarkColumn, r.Top, r.Right - RightMargin, r.Bottom};
        DrawTextInFont(canvas->Handle(), item->Caption(), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, Font(),
                       textColor);
        if (item->ShortCut())
            DrawTextInFont(canvas->Handle(), ShortCutToText(item->ShortCut()), text,
                           DT_RIGHT | DT_VCENTER | DT_SINGLELINE, Font(), textColor);
        if (item->Count() > 0) {
            // The submenu arrow is centred in the 16 pixel right margin, clear of the text.
            const int ax = r.Right - 8, ay = r.Top + row.Height / 2;
            const TPoint arrow[] = {{ax - 2, ay - 4}, {ax + 2, ay}, {ax - 2, ay + 4}};
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(textColor);
            canvas->Pen()->SetColor(textColor);
            canvas->Polygon(arrow);
        }
    }
}

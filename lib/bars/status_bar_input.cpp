// What a status bar does with the mouse and the keyboard: the hot panel and
// its hint, panel clicks and accelerators, and in the form designer the
// dragging of the border between two panels.
#include <algorithm>
#include <memory>

#include "lib/bars/status_bar.h"
#include "lib/foundation/runtime/folders.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/groups/control_text_groups.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/core/win_control.h"
#include "platform/controls/stock/label.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/canvas_lock.h"
#include "platform/windows/windows.h"

namespace {

// The checked pattern of the drag line, shared by all bars and kept at the
// size it was last drawn at.
std::unique_ptr<TBitmap>& DragPattern() {
    // Built on the first call and empty until a line has been drawn, so a caller must test it
    // before use, as EndBorderDrag does.
    static std::unique_ptr<TBitmap> pattern;
    return pattern;
}

// Returns the shared bitmap untouched when its size already fits, so moving the line redraws no
// pixels. A new size fills it again: pixel (0,0) is white, (1,0) and (0,1) are black, (1,1) is
// white.
TBitmap& PrepareDragPattern(int width, int height) {
    std::unique_ptr<TBitmap>& pattern = DragPattern();
    if (pattern && pattern->Width() == width && pattern->Height() == height) return *pattern;
    if (!pattern) pattern = std::make_unique<TBitmap>();
    pattern->SetSize(width, height);
    TCanvas& canvas = *pattern->Canvas();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) canvas.SetPixels(x, y, (x + y) % 2 ? clBlack : clWhite);
    return *pattern;
}

bool RepaintsWhenHot(TQzFontStyle style) { return style == fosLight || style == fos3DLight || style == fos3DLight1; }

}  // namespace

void TQzCustomStatusBar::WndProc(TMessage& message) {
    if (message.Msg == MasterMessage() && message.WParam == mmcHintChanged) RefreshAutoHints();
    switch (message.Msg) {
        case CM_DIALOGCHAR:
            DialogChar(message);
            // A matched accelerator ends here. Without a match the message goes on to the
            // inherited handling.
            if (message.Result) return;
            break;
        case CM_MOUSELEAVE:
            if (message.LParam == 0 && !Designing()) SetHotPanel(nullptr);
            break;
        case CM_DESIGNHITTEST:
            // A nonzero result has the designer hand the mouse to the bar instead of treating the
            // click as a selection. The FDragIndex test keeps that true during a drag, when the
            // mouse may have left the band around the border.
            message.Result =
                BorderAt(TPoint{LOWORD(message.LParam), HIWORD(message.LParam)}).Index >= 0 || FDragIndex >= 0;
            return;
        case WM_SETCURSOR:
            // This message carries no mouse position, so the point stored by the last WMNCHitTest
            // is used. Returning with result 1 keeps the inherited handling from setting another
            // cursor.
            if (Designing() && LOWORD(message.LParam) == HTCLIENT && BorderAt(FLastMouse).Index >= 0) {
                ::SetCursor(Screen->Cursors(crHSplit));
                message.Result = 1;
                return;
            }
            break;
        default: break;
    }
    inherited::WndProc(message);
}

void TQzCustomStatusBar::WMNCHitTest(TMessage& message) {
    inherited::WMNCHitTest(message);
    // The message holds screen coordinates as 16-bit halves. They are read as signed because a
    // monitor left of or above the main one gives negative values: 0xFFF6 is -10, not 65526.
    TPoint point{static_cast<SmallInt>(LOWORD(message.LParam)), static_cast<SmallInt>(HIWORD(message.LParam))};
    FLastMouse = ScreenToClient(point);
    // The grip sizes the window it stands at the foot of, as far as that
    // window can be sized there.
    if (FSizeGrip && !Designing() && message.Result == HTCLIENT && PtInRect(SizeGripRect(), FLastMouse))
        message.Result = HTGROWBOX;
}

// ---------------------------------------------------------------- hot panel and clicks

void TQzCustomStatusBar::SetHotPanel(TQzStatusBarPanel* panel) {
    // Mouse moves within one panel end here; otherwise each of them would cancel the hint and
    // repaint.
    if (panel == FHotPanel) return;
    const bool repaint = RepaintsWhenHot(FTexts->FontStyle());
    // Both the panel losing the heat and the one gaining it are marked. The painting itself comes
    // later and finds the new FHotPanel.
    if (FHotPanel && repaint) FHotPanel->InvalidatePanel();
    FHotPanel = panel;
    if (FHotPanel && repaint) FHotPanel->InvalidatePanel();
    if (Application) Application->CancelHint();
    // Only the control's live hint changes. FBarHint keeps the bar's own text, ready for when the
    // mouse is over no panel with a hint.
    TControl::SetHint(panel && !panel->Hint().empty() ? panel->Hint() : FBarHint);
}

void TQzCustomStatusBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    inherited::MouseDown(button, shift, x, y);
    if (Designing() && button == mbLeft) {
        const TBorderHit hit = BorderAt(FLastMouse);
        // A miss stores -1, which means no drag. The offset keeps the line at its distance from
        // the mouse: a border at 100 pressed at 98 gives 2, so a move to 148 puts the line at 150.
        FDragIndex = hit.Index;
        FDragOffset = hit.Offset;
        if (hit.Index >= 0) {
            MoveDragLine(hit.Right);
            return;
        }
    }
    FPressedPanel = PanelAt(TPoint{x, y});
}

void TQzCustomStatusBar::MouseMove(TShiftState shift, int x, int y) {
    inherited::MouseMove(shift, x, y);
    if (FDragIndex >= 0) MoveDragLine(x + FDragOffset);
    else if (!Designing()) SetHotPanel(PanelAt(TPoint{x, y}));
}

void TQzCustomStatusBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // The drop comes first, so the panel lookup below already works on the new rectangles.
    if (FDragIndex >= 0) EndBorderDrag(x);
    inherited::MouseUp(button, shift, x, y);
    TQzStatusBarPanel* panel = PanelAt(TPoint{x, y});
    // A click needs press and release over the same panel. The nil test matters because a press
    // and a release that both miss the panels would compare equal.
    if (panel && panel == FPressedPanel) DoClickPanel(panel);
}

void TQzCustomStatusBar::DoClickPanel(TQzStatusBarPanel* panel) {
    if (OnClickPanel) OnClickPanel(this, panel);
}

void TQzCustomStatusBar::DialogChar(TMessage& message) {
    if (!Enabled()) return;
    for (Integer i = 0; i < FPanels->Count(); ++i) {
        TQzStatusBarPanel* panel = FPanels->Items(i);
        // Only string panels whose text settings show accelerator characters can answer a key. The
        // loop does not stop at a match, so panels sharing a key are clicked in turn.
        if (!panel->EffectiveText()->ShowAccelChar() || panel->DataType() != dtyString) continue;
        if (!IsAccel(static_cast<char32_t>(message.WParam), panel->GetValueText())) continue;
        message.Result = 1;
        DoClickPanel(panel);
    }
}

// ---------------------------------------------------------------- border dragging

TQzCustomStatusBar::TBorderHit TQzCustomStatusBar::BorderAt(const TPoint& point) const {
    TBorderHit hit;
    // The last panel has no border to drag, as none follows it.
    for (Integer i = 0; i + 1 < FPanels->Count(); ++i) {
        const TRect& left = FPanels->Items(i)->PanelRect();
        const TRect& right = FPanels->Items(i + 1)->PanelRect();
        // The band reaches 2 pixels into both panels. With edges at 100 and 102 it covers x from
        // 98 to 103. When bands overlap, the later border wins because the loop runs on.
        const TRect band{left.Right - 2, MarginTopBottom(), right.Left + 2, Height() - MarginTopBottom()};
        if (!PtInRect(band, point)) continue;
        hit.Index = i;
        hit.Right = left.Right;
        hit.Offset = left.Right - point.X;
    }
    return hit;
}

void TQzCustomStatusBar::MoveDragLine(Integer position) {
    if (position == FDragLine) return;
    // Drawing inverts the pixels, so drawing again at the old position restores them. FDragLine is
    // -1 while no line is on screen.
    if (FDragLine >= 0) DrawDragLine(FDragLine);
    FDragLine = position;
    if (FDragLine >= 0) DrawDragLine(FDragLine);
}

// Needs a valid FDragIndex, and panel rectangles that stay as they are until the line is erased:
// the pattern's width comes from them, and a different width would leave pixels inverted. Edges at
// 100 and 102 give a pattern 4 wide, starting 1 pixel left of the position.
void TQzCustomStatusBar::DrawDragLine(Integer position) {
    const TRect& left = FPanels->Items(FDragIndex)->PanelRect();
    const TRect& right = FPanels->Items(FDragIndex + 1)->PanelRect();
    TBitmap& pattern = PrepareDragPattern(right.Left - left.Right + 2, Height());
    TCanvas& canvas = *Canvas();
    TCanvasLock lock(canvas);
    BitBlt(canvas.Handle(), position - 1, 0, pattern.Width(), pattern.Height(), pattern.Canvas()->Handle(), 0, 0,
           SRCINVERT);
}

void TQzCustomStatusBar::EndBorderDrag(int x) {
    {
        TCanvasLock lock(*Canvas());
        // Erases the line while FDragIndex and the old rectangles still hold; both change below.
        MoveDragLine(-1);
    }
    const int patternWidth = DragPattern() ? DragPattern()->Width() : 0;
    // Keeps the border inside the bar. With width 400, pattern 4, margin 0 and offset 2, the
    // border stops at 396, so x becomes 394.
    if (x + FDragOffset > Width() - patternWidth - MarginLeftRight())
        x = Width() - patternWidth - FDragOffset - MarginLeftRight();
    TQzStatusBarPanel& panel = *FPanels->Items(FDragIndex);
    // Stored directly: the drop relayouts once below.
    panel.FWidth = std::max(x + FDragOffset - panel.PanelRect().Left, 2);
    FDragIndex = -1;
    Relayout();
    NotifyDesignerModified(GetParentForm(this));
}

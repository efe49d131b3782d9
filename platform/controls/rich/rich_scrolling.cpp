// Scrolling a rich edit by pixels: its lines differ in height and width, so
// the view, the scroll bars and the caret follow the layout, not rows of one
// font.
#include <algorithm>

#include "platform/controls/rich/rich_edit.h"
#include "platform/controls/rich/rich_layout.h"
#include "platform/controls/stock/edit_buffer.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/windows.h"

namespace {

constexpr int WheelLines = 3;

bool HasBar(TScrollStyle bars, bool vertical) {
    return bars == ssBoth || bars == (vertical ? ssVertical : ssHorizontal);
}

}  // namespace

int TCustomRichEdit::FirstShownLine() const { return ShownLayout().LineAt(FScrollY); }

// Room for the caret after the widest line, when lines are as wide as they
// are typed; wrapped text is never wider than the box but by a word that
// does not fit.
int TCustomRichEdit::HorzExtent() const { return ShownLayout().Width() + (WordWrap() ? 0 : 1); }

int TCustomRichEdit::MaxScrollX() const { return std::max(0, HorzExtent() - FormatRect().Width()); }

int TCustomRichEdit::MaxScrollY() const { return std::max(0, ShownLayout().Height() - FormatRect().Height()); }

void TCustomRichEdit::SetScroll(int x, int y) {
    x = std::clamp(x, 0, MaxScrollX());
    y = std::clamp(y, 0, MaxScrollY());
    if (x == FScrollX && y == FScrollY) return;
    FScrollX = x;
    FScrollY = y;
    if (HandleAllocated()) Invalidate();
}

void TCustomRichEdit::ScrollToCaret() {
    const TRichLayout& layout = ShownLayout();
    if (layout.Lines().empty()) return;
    const int caret = Buffer().Caret();
    const TRichLine& line = layout.Lines()[layout.LineOf(caret)];
    const TRect rect = FormatRect();
    int y = FScrollY;
    if (line.Y + line.Height > y + rect.Height()) y = line.Y + line.Height - rect.Height();
    // A line higher than the view shows from its top.
    if (line.Y < y) y = line.Y;
    // Across it jumps by a quarter of the width, so that typing on does not scroll at every key.
    int x = FScrollX;
    const int caretX = layout.XOf(caret);
    const int width = rect.Width();
    if (caretX < x) x = std::max(0, caretX - width / 4);
    else if (caretX >= x + width) x = caretX - width + 1 + width / 4;
    SetScroll(x, y);
}

void TCustomRichEdit::UpdatePixelScrollBars() {
    if (!HandleAllocated()) return;
    // A window made anew has bars of its own.
    if (Handle() != FBarWindow) std::fill(FBarState, FBarState + 6, -1);
    FBarWindow = Handle();
    const TRichLayout& layout = ShownLayout();
    const TRect rect = FormatRect();
    const int state[6] = {std::max(0, HorzExtent() - 1),    std::max(1, rect.Width()),  FScrollX,
                          std::max(0, layout.Height() - 1), std::max(1, rect.Height()), FScrollY};
    for (const bool vertical : {false, true}) {
        const int* bar = state + (vertical ? 3 : 0);
        int* given = FBarState + (vertical ? 3 : 0);
        if (!HasBar(ScrollBars(), vertical) || std::equal(bar, bar + 3, given)) continue;
        std::copy(bar, bar + 3, given);
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | (FHideScrollBars ? UINT(0) : UINT(SIF_DISABLENOSCROLL));
        info.nMin = 0;
        info.nMax = bar[0];
        info.nPage = UINT(bar[1]);
        info.nPos = bar[2];
        SetScrollInfo(Handle(), vertical ? SB_VERT : SB_HORZ, &info, true);
    }
}

void TCustomRichEdit::Scroll(TMessage& message, bool vertical) {
    const TRichLayout& layout = ShownLayout();
    const auto& lines = layout.Lines();
    const TRect rect = FormatRect();
    const int page = std::max(1, vertical ? rect.Height() : rect.Width());
    int line = 0;
    int lineBack = 0;
    if (vertical && !lines.empty()) {
        // A line up shows the whole line cut at the top, or the one before.
        const int top = FirstShownLine();
        line = (top + 1 < static_cast<int>(lines.size()) ? lines[top + 1].Y : MaxScrollY()) - FScrollY;
        lineBack = FScrollY - (lines[top].Y < FScrollY ? lines[top].Y : lines[std::max(0, top - 1)].Y);
    } else {
        line = lineBack = std::max(1, page / 16);
    }
    int position = vertical ? FScrollY : FScrollX;
    switch (message.WParamLo()) {
        case SB_LINEUP: position -= lineBack; break;
        case SB_LINEDOWN: position += line; break;
        case SB_PAGEUP: position -= page; break;
        case SB_PAGEDOWN: position += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: position = message.WParamHi(); break;
        case SB_TOP: position = 0; break;
        case SB_BOTTOM: position = vertical ? MaxScrollY() : MaxScrollX(); break;
        default: break;
    }
    if (vertical) SetScroll(FScrollX, position);
    else SetScroll(position, FScrollY);
    message.Result = 0;
}

bool TCustomRichEdit::PixelScrollMessage(TMessage& message) {
    switch (message.Msg) {
        case WM_VSCROLL:
        case WM_HSCROLL: Scroll(message, message.Msg == WM_VSCROLL); return true;
        case WM_MOUSEWHEEL: {
            TMessage step = message;
            const int notches = GET_WHEEL_DELTA_WPARAM(message.WParam) / WHEEL_DELTA;
            step.WParam = notches > 0 ? SB_LINEUP : SB_LINEDOWN;
            for (int i = 0; i < std::abs(notches) * WheelLines; ++i) Scroll(step, true);
            message.Result = 0;
            return true;
        }
        case EM_GETFIRSTVISIBLELINE: message.Result = FirstShownLine(); return true;
        default: return false;
    }
}

void TCustomRichEdit::FollowCaret(int caretBefore, UINT messageId) {
    if (!HandleAllocated() || FFollowingCaret) return;
    FFollowingCaret = true;
    const bool scrolling = messageId == WM_VSCROLL || messageId == WM_HSCROLL || messageId == WM_MOUSEWHEEL;
    if (!scrolling && (Buffer().Caret() != caretBefore || FLayoutChanged)) ScrollToCaret();
    FLayoutChanged = false;
    SetScroll(FScrollX, FScrollY);  // the layout may have shrunk
    UpdatePixelScrollBars();
    FFollowingCaret = false;
}

void TCustomRichEdit::Dispatch(TMessage& message) {
    const int caret = Buffer().Caret();
    const int anchor = Buffer().Anchor();
    RichMessage(message);
    // Showing or hiding a bar changes the frame, which must not happen while
    // the window system is still asking what that frame leaves to the client:
    // its answer, worked out before, would then be kept over the new one.
    if (message.Msg != WM_NCCALCSIZE) FollowCaret(caret, message.Msg);
    if ((Buffer().Caret() != caret || Buffer().Anchor() != anchor) && OnSelectionChange) OnSelectionChange(this);
}

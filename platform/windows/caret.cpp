/*
 * Keeps the single caret as plain state and draws nothing itself: a visible change invalidates the
 * caret's rectangle in its owner, which then asks CaretShownIn where to draw. CreateCaret starts
 * it hidden, so ShowCaret has to follow. Operations on a caret whose owner window is gone fail,
 * because ownership is checked against the live window each time.
 */
#include "platform/windows/caret.h"

#include "platform/windows/windows.h"

namespace {

struct TCaret {
    HWND Owner = nullptr;
    TRect Bounds;
    int HideCount = 0;
};

TCaret& CaretState() {
    static TCaret state;
    return state;
}

void RepaintCaret() {
    const TCaret& c = CaretState();
    if (c.Owner && IsWindow(c.Owner)) InvalidateRect(c.Owner, &c.Bounds, false);
}

bool OwnsCaret(HWND window) {
    const TCaret& c = CaretState();
    return c.Owner && IsWindow(c.Owner) && (!window || window == c.Owner);
}

}  // namespace

bool CreateCaret(HWND window, HBITMAP, int width, int height) {
    if (!IsWindow(window)) return false;
    DestroyCaret();
    TCaret& c = CaretState();
    c.Owner = window;
    c.Bounds = TRect{0, 0, width > 0 ? width : 1, height > 0 ? height : 1};
    // Counts as one HideCaret: the first ShowCaret brings it to 0 and repaints.
    c.HideCount = 1;
    return true;
}

bool DestroyCaret() {
    TCaret& c = CaretState();
    if (!c.Owner) return false;
    // Must come before the reset, since RepaintCaret reads the owner and bounds from the state.
    if (c.HideCount == 0) RepaintCaret();
    c = TCaret{};
    return true;
}

bool HideCaret(HWND window) {
    if (!OwnsCaret(window)) return false;
    // Only the step from 0 to 1 changes what is seen. After two hides the count is 2, and the
    // second ShowCaret is the one that repaints.
    if (CaretState().HideCount++ == 0) RepaintCaret();
    return true;
}

bool ShowCaret(HWND window) {
    TCaret& c = CaretState();
    if (!OwnsCaret(window) || c.HideCount == 0) return false;
    if (--c.HideCount == 0) RepaintCaret();
    return true;
}

bool SetCaretPos(int x, int y) {
    TCaret& c = CaretState();
    if (!OwnsCaret(nullptr)) return false;
    if (c.Bounds.Left == x && c.Bounds.Top == y) return true;
    // Invalidates the old spot, to wipe the caret there; the call after the move covers the new
    // spot.
    if (c.HideCount == 0) RepaintCaret();
    OffsetRect(c.Bounds, x - c.Bounds.Left, y - c.Bounds.Top);
    if (c.HideCount == 0) RepaintCaret();
    return true;
}

bool GetCaretPos(TPoint* point) {
    if (!point || !OwnsCaret(nullptr)) return false;
    *point = TPoint{CaretState().Bounds.Left, CaretState().Bounds.Top};
    return true;
}

UINT GetCaretBlinkTime() { return 530; }

bool CaretShownIn(HWND window, TRect* rect) {
    if (!window || !OwnsCaret(window) || CaretState().HideCount > 0) return false;
    if (rect) *rect = CaretState().Bounds;
    return true;
}

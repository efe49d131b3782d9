// The mouse work of the custom-drawn bars: pressing a part, the auto-repeat
// of buttons and page areas, dragging a thumb, the hot part and the wheel.
#include <algorithm>

#include "lib/groups/group_support.h"
#include "lib/foundation/runtime/mouse_wheel.h"
#include "lib/foundation/runtime/timers.h"
#include "lib/panels/scroll_bars.h"
#include "lib/panels/single_panel.h"
#include "platform/controls/core/mouse_tracking.h"
#include "platform/windows/messages.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/windows.h"

namespace {

// Milliseconds: a held part scrolls at once, again after 300, then at steps of 50 for as long as
// the pointer stays on it.
constexpr Integer FirstRepeatDelay = 300;
constexpr Integer RepeatInterval = 50;

bool IsThumbPart(Integer part) { return part == sbpVertThumb || part == sbpHorzThumb; }

// Tests a range, so the vertical parts must stay numbered in one run from sbpVertDec to
// sbpVertPageInc with no horizontal part among them.
bool IsVerticalPart(Integer part) { return part >= sbpVertDec && part <= sbpVertPageInc; }

bool IsPagePart(Integer part) {
    return part == sbpVertPageDec || part == sbpVertPageInc || part == sbpHorzPageDec || part == sbpHorzPageInc;
}

// A button or page area: a part that scrolls while it is held.
bool IsRepeatingPart(Integer part) { return part != sbpNone && !IsThumbPart(part); }

// sbpHorzPageDec is answered by the default, which would also catch a thumb or sbpNone;
// PressPartAt and RepeatTick rule those out before they send anything.
Word PartScrollCode(Integer part) {
    switch (part) {
        case sbpVertDec: return SB_LINEUP;
        case sbpVertInc: return SB_LINEDOWN;
        case sbpVertPageDec: return SB_PAGEUP;
        case sbpVertPageInc: return SB_PAGEDOWN;
        case sbpHorzDec: return SB_LINELEFT;
        case sbpHorzInc: return SB_LINERIGHT;
        case sbpHorzPageInc: return SB_PAGERIGHT;
        default: return SB_PAGELEFT;
    }
}

// The rectangle a held part must keep the pointer in.
const TRect& PartRect(const TQzBarGeometry& geometry, Integer part) {
    switch (part) {
        case sbpVertDec:
        case sbpHorzDec: return geometry.DecRect;
        case sbpVertInc:
        case sbpHorzInc: return geometry.IncRect;
        case sbpVertThumb:
        case sbpHorzThumb: return geometry.ThumbRect;
        case sbpVertPageDec:
        case sbpHorzPageDec: return geometry.PageDecRect;
        default: return geometry.PageIncRect;
    }
}

// Along a bar's axis.
Integer Along(TScrollBarKind kind, TPoint point) { return kind == sbVertical ? point.Y : point.X; }
Integer LeadingEdge(TScrollBarKind kind, const TRect& rect) { return kind == sbVertical ? rect.Top : rect.Left; }
Integer TrailingEdge(TScrollBarKind kind, const TRect& rect) { return kind == sbVertical ? rect.Bottom : rect.Right; }

// The container's MouseCapture: the bars' mouse messages keep coming to it
// while a part is held, wherever the pointer goes.
void SetMouseCapture(TWinControl* control, bool value) {
    // Nothing happens when the state already fits, so a release leaves alone a capture that
    // another control holds.
    if (value == (CaptureControl() == control)) return;
    if (value) {
        SetCaptureControl(control);
        SetCapture(control->Handle());
    } else {
        SetCaptureControl(nullptr);
        ReleaseCapture();
    }
}

}  // namespace

Integer TQzScrollBars::PressHitTest(TPoint windowPoint) const {
    // Parts and rectangles are matched by their place in the two arrays, so a change of order in
    // one needs the same change in the other.
    const auto first = [&](const TQzBarGeometry& g, const Integer(&parts)[5]) {
        const TRect* rects[5] = {&g.DecRect, &g.IncRect, &g.ThumbRect, &g.PageDecRect, &g.PageIncRect};
        for (int i = 0; i < 5; ++i)
            if (PtInRect(*rects[i], windowPoint)) return parts[i];
        return Integer(sbpNone);
    };
    static constexpr Integer vertParts[5] = {sbpVertDec, sbpVertInc, sbpVertThumb, sbpVertPageDec, sbpVertPageInc};
    static constexpr Integer horzParts[5] = {sbpHorzDec, sbpHorzInc, sbpHorzThumb, sbpHorzPageDec, sbpHorzPageInc};
    // A miss on the vertical bar goes on to the horizontal one, which relies on sbpNone being
    // zero. A bar that is absent or cannot scroll is not hit, whatever its stored geometry says.
    if (FVertBar && FVertBar->IsScrollable())
        if (const Integer part = first(FVertGeometry, vertParts)) return part;
    if (FHorzBar && FHorzBar->IsScrollable()) return first(FHorzGeometry, horzParts);
    return sbpNone;
}

void TQzScrollBars::PerformPartMessage(Integer part, bool withPosition) {
    const bool vertical = IsVerticalPart(part);
    const TQzScrollBar* bar = vertical ? FVertBar : FHorzBar;
    // Only a page message sent with a position carries one, cut to 16 bits: 70000 travels as 4464.
    // The repeats from RepeatTick send 0.
    const Word high = withPosition && IsPagePart(part) && bar ? Word(bar->Position() & 0xFFFF) : 0;
    Control()->Perform(vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(PartScrollCode(part), high), 0);
}

void TQzScrollBars::PressPartAt(TPoint windowPoint) {
    // Capture is taken before the hit test, so a press that finds no part holds it as well, until
    // Release gives it back.
    SetMouseCapture(Control(), true);
    const Integer part = PressHitTest(windowPoint);
    if (part == sbpNone) return;
    // FPressPart is the part being held and stays set until Release. FPressedPart is the part
    // drawn as pressed, and for a button or page area it drops to sbpNone while the pointer is
    // elsewhere.
    FPressPart = part;
    if (IsThumbPart(part)) {
        const TScrollBarKind kind = part == sbpVertThumb ? sbVertical : sbHorizontal;
        const Integer edge = LeadingEdge(kind, Geometry(kind).ThumbRect);
        // Keeps the grip point, so the thumb does not jump under the pointer: a thumb at 40
        // gripped at 46 gives 6, and a pointer at 56 then puts the edge at 50.
        FGrabOffset = Along(kind, windowPoint) - edge;
        FThumbStart = edge;
        SetPressedPart(part);
        return;
    }
    SetPressedPart(part);
    PerformPartMessage(part, true);
    FRepeatTimer->SetInterval(FirstRepeatDelay);
    FRepeatTimer->SetEnabled(true);
}

void TQzScrollBars::RepeatTick(TObject*) {
    // The timer works as a one-shot: it rests during the scroll message and is armed again only at
    // the end, so slow scrolling does not pile up ticks.
    FRepeatTimer->SetEnabled(false);
    if (!IsRepeatingPart(FPressPart)) return;
    // A held page area shrinks behind the moving thumb: once the thumb has
    // passed a pointer that stands still, the repeat pauses as if the
    // pointer had left the part.
    TPoint cursor;
    GetCursorPos(&cursor);
    const TQzBarGeometry& g = IsVerticalPart(FPressPart) ? FVertGeometry : FHorzGeometry;
    if (!PtInRect(PartRect(g, FPressPart), ScreenToWindow(cursor))) {
        // FPressPart stays set, so MouseMoved can start the repeat again when the pointer is back
        // on the part.
        SetPressedPart(sbpNone);
        return;
    }
    PerformPartMessage(FPressPart, false);
    FRepeatTimer->SetInterval(RepeatInterval);
    FRepeatTimer->SetEnabled(true);
}

Integer TQzScrollBars::DragTrackPos(TScrollBarKind kind, TPoint windowPoint, Integer* leadingEdge) const {
    const TQzBarGeometry& g = Geometry(kind);
    const TQzScrollBar& bar = *Bar(kind);
    const Integer decEnd = TrailingEdge(kind, g.DecRect);
    const Integer track = LeadingEdge(kind, g.IncRect) - decEnd;
    const Integer thumb = TrailingEdge(kind, g.ThumbRect) - LeadingEdge(kind, g.ThumbRect);
    // At least 1, because the last line divides by it even when the thumb fills the track.
    const Integer room = std::max(track - thumb, 1);
    const Integer pixels = std::clamp(Along(kind, windowPoint) - decEnd - FGrabOffset, 0, room);
    if (leadingEdge) *leadingEdge = decEnd + pixels;
    const Integer positions = std::max(bar.Range() - std::max(bar.Page(), 1), 1);
    // Half a step is added to round to the nearest position. With 100 pixels of room and 10
    // positions, 44 pixels give 49 * 10 / 100 = 4 and 45 give 5. Int64 keeps the product from
    // overflowing on long ranges.
    return Integer((Int64(pixels) + room / positions / 2) * positions / room) + bar.Min();
}

void TQzScrollBars::DragThumb(TPoint windowPoint) {
    // Replaces the edge stored at the press, so Release still sees a difference when the thumb is
    // dragged back to where it started.
    FThumbStart = 0;
    const TScrollBarKind kind = FPressPart == sbpVertThumb ? sbVertical : sbHorizontal;
    Integer edge = 0;
    FTrackPos = DragTrackPos(kind, windowPoint, &edge);
    // The stored geometry itself is moved, so the repaint shows the thumb under the pointer before
    // the container has scrolled.
    TRect& thumb = (kind == sbVertical ? FVertGeometry : FHorzGeometry).ThumbRect;
    if (kind == sbVertical) OffsetRect(thumb, 0, edge - thumb.Top);
    else OffsetRect(thumb, edge - thumb.Left, 0);
    RepaintFrame();
    // Posted, so this call returns before the scrolling is done. The message holds the low 16 bits
    // only, while FTrackPos keeps the whole position.
    PostMessage(Control()->Handle(), kind == sbVertical ? WM_VSCROLL : WM_HSCROLL,
                MAKEWPARAM(SB_THUMBTRACK, Word(FTrackPos & 0xFFFF)), 0);
}

void TQzScrollBars::Hover(TPoint windowPoint) {
    if (FStyle != sbsCustom) return;
    const Integer hover = HoverHitTest(windowPoint);
    SetHoverPart(hover);
    if (FHoverTimer && hover != sbpNone) FHoverTimer->SetEnabled(true);
}

void TQzScrollBars::MouseMoved(TPoint windowPoint) {
    if (FPressPart == sbpNone) {
        Hover(windowPoint);
        return;
    }
    if (IsThumbPart(FPressPart)) {
        DragThumb(windowPoint);
        return;
    }
    const TQzBarGeometry& g = IsVerticalPart(FPressPart) ? FVertGeometry : FHorzGeometry;
    const bool inside = PtInRect(PartRect(g, FPressPart), windowPoint);
    // Leaving the held part stops both the pressed look and the repeat; coming back resumes both
    // without a new press.
    SetPressedPart(inside ? FPressPart : Integer(sbpNone));
    FRepeatTimer->SetEnabled(inside);
}

void TQzScrollBars::Release(TPoint windowPoint) {
    if (FStyle == sbsCustom) SetMouseCapture(Control(), false);
    if (FPressPart == sbpNone) return;
    const Integer part = FPressPart;
    // Cleared before the repaint and the scroll message, so code that runs during them finds no
    // press in progress.
    FPressPart = sbpNone;
    SetPressedPart(sbpNone);
    FRepeatTimer->SetEnabled(false);
    if (!IsThumbPart(part)) return;
    const TScrollBarKind kind = part == sbpVertThumb ? sbVertical : sbHorizontal;
    // After a press without a drag the edge is still the stored one, and no position is sent.
    if (FThumbStart != LeadingEdge(kind, Geometry(kind).ThumbRect)) {
        FTrackPos = DragTrackPos(kind, windowPoint, nullptr);
        Control()->Perform(kind == sbVertical ? WM_VSCROLL : WM_HSCROLL,
                           MAKEWPARAM(SB_THUMBPOSITION, Word(FTrackPos & 0xFFFF)), 0);
    }
    UpdateBars();
}

void TQzScrollBars::SetPressedPart(Integer part) {
    if (!StoreChanged(FPressedPart, part)) return;
    RepaintFrame();
}

void TQzScrollBars::SetHoverPart(Integer part) {
    if (!StoreChanged(FHoverPart, part)) return;
    RepaintFrame();
}

void TQzScrollBars::HoverTick(TObject*) {
    // Polls the cursor, since a pointer that leaves for another window need not send a move here.
    // Once no part is hot the timer stays off until Hover starts it.
    FHoverTimer->SetEnabled(false);
    if (!Control()->HandleAllocated()) return;
    TPoint cursor;
    GetCursorPos(&cursor);
    const Integer hover = HoverHitTest(ScreenToWindow(cursor));
    SetHoverPart(hover);
    if (hover != sbpNone) FHoverTimer->SetEnabled(true);
}

void TQzScrollBars::Wheel(Integer delta) {
    if (delta == 0) return;
    const bool vertical = FVertBar && FVertBar->IsScrollable();
    // Without a scrollable vertical bar the wheel works sideways. The up and down codes serve
    // there too, as Windows gives them the same values as left and right.
    const UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
    if (WheelPageScroll()) {
        Control()->Perform(message, delta > 0 ? SB_PAGEUP : SB_PAGEDOWN, 0);
        return;
    }
    const Integer lines = WheelScrollLines();
    // Only the sign of delta counts: with 3 lines set, one call sends three line messages whatever
    // its size.
    for (Integer i = 0; i < lines; ++i) Control()->Perform(message, delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
}

/*
 * Records where a control stands in its parent and later computes new bounds from that record and
 * the parent's present size. Each axis is worked out on its own from the recorded values, so
 * repeated resizing does not pile up rounding errors in the stretching and zooming rules. For a
 * parent that scrolls, the whole scrollable extent takes the place of the client size.
 */
#include "lib/foundation/graphics/align_info.h"

#include <algorithm>

#include "platform/controls/core/scroll_box.h"

namespace {

TQzScrollExtentSource& ScrollExtentSource() {
    static TQzScrollExtentSource source;
    return source;
}

std::optional<TQzScrollExtent> ParentScroll(const TWinControl* parent) {
    // The installed source is asked first; when there is none, or it has no answer, the parent is
    // tried as a scrolling control.
    if (const auto& source = ScrollExtentSource())
        if (auto extent = source(parent)) return extent;
    const auto* scrolling = As<TScrollingWinControl>(parent);
    if (!scrolling || !scrolling->AutoScroll()) return std::nullopt;
    // The extent is at least the client size: range 500 in a client of 300 gives 500, range 0
    // gives 300.
    return TQzScrollExtent{TSize{std::max(scrolling->HorzScrollBar()->Range(), scrolling->ClientWidth()),
                                 std::max(scrolling->VertScrollBar()->Range(), scrolling->ClientHeight())},
                           TPoint{scrolling->HorzScrollBar()->Position(), scrolling->VertScrollBar()->Position()}};
}

}  // namespace

void SetScrollExtentSource(TQzScrollExtentSource source) { ScrollExtentSource() = std::move(source); }

void SaveAlignInfo(const TControl* control, TQzAlignInfo& info) {
    const TWinControl* parent = control->Parent();
    info.ParentWidth = parent ? parent->ClientWidth() : 0;
    info.ParentHeight = parent ? parent->ClientHeight() : 0;
    info.Left = control->Left();
    // Parent width 200, left 20 and width 50 give a gap of 130. Without a parent the gap is
    // negative, and the record still counts as valid.
    info.RightGap = info.ParentWidth - control->Left() - control->Width();
    info.Top = control->Top();
    info.BottomGap = info.ParentHeight - control->Top() - control->Height();
    info.Valid = true;
}

void ApplyAlignHorVer(TControl* control, TQzAlignInfo& info, TQzAlignHor alignHor, TQzAlignVer alignVer, bool keepWidth,
                      bool keepHeight) {
    // A control with an Align setting is placed by that setting, so these rules stay out of its
    // way.
    if (control->ComponentState().Contains(csDesigning) || control->Align() != alNone) return;
    if ((alignHor == alhLeft && alignVer == alvTop) || !info.Valid) return;
    const TWinControl* parent = control->Parent();
    if (!parent) return;
    const std::optional<TQzScrollExtent> scroll = ParentScroll(parent);
    const Integer cw = scroll ? scroll->Extent.cx : parent->ClientWidth();
    const Integer ch = scroll ? scroll->Extent.cy : parent->ClientHeight();
    const Integer pw = info.ParentWidth;
    // Multiplying before dividing keeps the fraction: 20 * 150 / 100 is 30, while 150 / 100 first
    // would give 1.
    const Integer ph = info.ParentHeight;
    // A zooming rule needs a recorded size to scale from.
    const auto scale = [](Integer value, Integer now, Integer then) { return then != 0 ? value * now / then : value; };

    Integer left = control->Left();
    Integer width = control->Width();
    switch (alignHor) {
        case alhLeft: break;
        case alhCentered: left = std::max(0, (cw - width) / 2); break;
        // Keeps the left edge's distance to the parent's right edge: left 150 of 200 becomes 250
        // of 300.
        case alhRight: left = cw - (pw - info.Left); break;
        case alhLeftRight:
            left = info.Left;
            width = cw - info.Left - info.RightGap;
            break;
        case alhZoom:
            left = scale(info.Left, cw, pw);
            // The right edge is scaled, not the width, so neighbours sharing an edge still meet
            // after rounding. Left 20 and right gap 30 in 100, grown to 200, give left 40 and
            // width 100.
            width = scale(pw - info.RightGap, cw, pw) - left;
            break;
        case alhZoomLeft:
            left = scale(info.Left, cw, pw);
            width = pw - info.RightGap - left;
            break;
        case alhZoomRight:
            left = info.Left;
            width = scale(pw - info.RightGap, cw, pw) - info.Left;
            break;
    }
    if (keepWidth) width = control->Width();
    // The rules count from the start of the scrolled contents, Left from the visible corner. With
    // alhLeft the present Left already includes the scrolling.
    if (alignHor != alhLeft && scroll) left -= scroll->Position.X;

    Integer top = control->Top();
    Integer height = control->Height();
    switch (alignVer) {
        case alvTop: break;
        case alvCentered: top = std::max(0, (ch - height) / 2); break;
        case alvBottom: top = ch - height - info.BottomGap; break;
        case alvTopBottom:
            top = info.Top;
            height = ch - info.Top - info.BottomGap;
            break;
        case alvZoom:
            top = scale(info.Top, ch, ph);
            height = scale(ph - info.BottomGap, ch, ph) - top;
            break;
        case alvZoomTop:
            top = scale(info.Top, ch, ph);
            height = ph - info.BottomGap - top;
            break;
        case alvZoomBottom:
            top = info.Top;
            height = scale(ph - info.BottomGap, ch, ph) - info.Top;
            break;
    }
    if (keepHeight) height = control->Height();
    if (alignVer != alvTop && scroll) top -= scroll->Position.Y;

    // Unchanged bounds cause no SetBounds call.
    if (left != control->Left() || top != control->Top() || width != control->Width() || height != control->Height())
        control->SetBounds(left, top, width, height);
}

// The page bar's sliding page change. The new page is painted off screen
// into a bitmap first; then the strip between the two caption stacks is
// scrolled step by step on the parent window's DC, and each step copies the
// next rows of the bitmap into the rows the scroll freed, so the captions
// slide and the page comes into view from the side they leave.
#include "lib/bars/outlook_bar.h"
#include "lib/lists/paint_control_to.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/raster_ops.h"
#include "platform/windows/window_dc_guard.h"

namespace {

TQzOutLookBarStepHook& OutLookBarStepHook() {
    static TQzOutLookBarStepHook hook;
    return hook;
}

}  // namespace

void SetOutLookBarStepHook(TQzOutLookBarStepHook hook) { OutLookBarStepHook() = std::move(hook); }

void TQzOutLookBar::AnimatePageChange(TQzOutLookBarPage* page) {
    const bool vertical = FOrientation == oloVertical;
    const Integer newIndex = IndexOfPage(page);
    const Integer oldIndex = FActivePage ? IndexOfPage(FActivePage) : -1;
    // What waits to be painted is painted where the captions are now; then
    // both captions repaint in their places with the new page marked active,
    // before anything moves.
    Update();
    GetPageRect();
    TQzOutLookBarPage* old = FActivePage;
    FActivePage = page;
    if (oldIndex >= 0) InvalidateCaption(oldIndex);
    InvalidateCaption(newIndex);
    Update();
    FActivePage = old;
    FAnimating = true;
    struct TAnimatingEnd {
        TQzOutLookBar& Bar;
        ~TAnimatingEnd() {
            Bar.FAnimating = false;
            Bar.FPageRectValid = false;
        }
    } animatingEnd{*this};

    const bool forward = oldIndex >= 0 && newIndex >= oldIndex;
    Integer first, last, moving;
    if (forward) {
        first = StartInset() + ExtentsOf(0, oldIndex);
        last = EndInset() - ExtentsOf(newIndex + 1, PageCount() - 1);
        moving = ExtentsOf(oldIndex + 1, newIndex);
    } else {
        first = StartInset() + ExtentsOf(0, newIndex);
        last = EndInset() - (oldIndex >= 0 ? ExtentsOf(oldIndex + 1, PageCount() - 1) : 0);
        moving = oldIndex >= 0 ? ExtentsOf(newIndex + 1, oldIndex) : ExtentsOf(newIndex + 1, PageCount() - 1);
    }
    const TRect inner = InnerRect();
    const Integer across = vertical ? inner.Width() : inner.Height();
    const Integer distance = last - first - moving;
    if (distance <= 0 || across <= 0 || !Parent() || !Parent()->HandleAllocated()) return;

    // The new page, painted where nobody sees it.
    page->SetAlign(alNone);
    if (vertical) page->SetBounds(-Width(), -Height(), across, distance);
    else page->SetBounds(-Width(), -Height(), distance, across);
    page->SetControlVisible(true);
    TBitmap bitmap;
    bitmap.SetSize(page->Width(), page->Height());
    PaintControlTo(*page, bitmap.Canvas()->Handle(), 0, 0);

    // The strip in the parent's client coordinates.
    const TRect strip = vertical ? TRect{Left() + inner.Left, Top() + first, Left() + inner.Right, Top() + last}
                                 : TRect{Left() + first, Top() + inner.Top, Left() + last, Top() + inner.Bottom};
    TWindowDCGuard dc(Parent()->Handle(), nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE);
    if (!dc.Handle()) return;
    TQzAniSeq sequence;
    InitAnimationSteps(sequence, distance, FAnimationTimer, FAnimationStyle);
    HDC source = bitmap.Canvas()->Handle();
    Integer done = 0, step = 0;
    while (NextAnimationStep(sequence, step)) {
        done += step;
        const Integer shift = forward ? -step : step;
        if (vertical) {
            ScrollDC(dc.Handle(), 0, shift, &strip, &strip, nullptr, nullptr);
            if (forward)
                BitBlt(dc.Handle(), strip.Left, strip.Bottom - step, strip.Width(), step, source, 0, done - step,
                       SRCCOPY);
            else BitBlt(dc.Handle(), strip.Left, strip.Top, strip.Width(), step, source, 0, distance - done, SRCCOPY);
        } else {
            ScrollDC(dc.Handle(), shift, 0, &strip, &strip, nullptr, nullptr);
            if (forward)
                BitBlt(dc.Handle(), strip.Right - step, strip.Top, step, strip.Height(), source, done - step, 0,
                       SRCCOPY);
            else BitBlt(dc.Handle(), strip.Left, strip.Top, step, strip.Height(), source, distance - done, 0, SRCCOPY);
        }
        if (OutLookBarStepHook()) OutLookBarStepHook()(*this, step);
        WaitAnimationStep(sequence);
    }
}

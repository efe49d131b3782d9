#include "lib/dialogs/help_layout.h"

#include <algorithm>

#include "platform/windows/windows.h"

namespace {

constexpr Integer MinPictureWidth = 64;
// Lines much longer than this are hard to follow from one to the next: a
// help text wraps here even where the screen would take it wider.
constexpr Integer ComfortableLineWidth = 480;

}  // namespace

TQzHelpLayout LayoutHelpText(Integer pictureWidth, const TRect& monitor, const TQzHelpTextMeasure& measure) {
    const Integer maxWidth = (monitor.Width() / 4) * 3;
    const Integer maxHeight = (monitor.Height() / 3) * 2;
    TQzHelpLayout layout;
    layout.PictureWidth = pictureWidth < MinPictureWidth ? MinPictureWidth : std::min(pictureWidth, maxWidth / 3);
    const Integer widestWord = measure(0).cx;
    const Integer wrapWidth = std::max(std::min(maxWidth - layout.PictureWidth - 12, ComfortableLineWidth), widestWord);
    TSize text = measure(-1);
    if (text.cx > wrapWidth) text = measure(wrapWidth);
    layout.TextWidth = text.cx;
    layout.TextHeight = text.cy;
    layout.ContentWidth = layout.PictureWidth + text.cx + 4;
    layout.ViewHeight = std::max(text.cy, layout.PictureWidth);
    if (layout.ViewHeight > maxHeight) {
        layout.ViewHeight = maxHeight;
        layout.ScrollBarWidth = GetSystemMetrics(SM_CXVSCROLL);
    }
    return layout;
}

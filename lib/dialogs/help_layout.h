#pragma once
// How a help window fits its text beside its picture: wrapped to a
// comfortable line, never wider than three quarters of the monitor, and
// scrolling once it is taller than two thirds of the monitor.
#include <functional>

#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

struct TQzHelpLayout {
    Integer PictureWidth = 0;  // the picture column, at least 64
    Integer TextWidth = 0;
    Integer TextHeight = 0;
    Integer ContentWidth = 0;    // picture column, text and the gap between
    Integer ViewHeight = 0;      // the visible part of the text
    Integer ScrollBarWidth = 0;  // reserved beside the text when it scrolls
};

// The size of the text, unwrapped (wrapWidth < 0) or wrapped at wrapWidth
// (0: at its widest word).
using TQzHelpTextMeasure = std::function<TSize(Integer wrapWidth)>;

// `pictureWidth` is the width of one state of the picture (0 when there is
// none); `monitor` the screen the window shows on.
TQzHelpLayout LayoutHelpText(Integer pictureWidth, const TRect& monitor, const TQzHelpTextMeasure& measure);

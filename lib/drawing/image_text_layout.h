#pragma once
// Where an image and a caption go next to each other: image left, right,
// above or below the text, or both in the same rectangle.
#include "platform/classes/type_names.h"
#include "platform/rtl/geometry.h"

enum TQzInternalControlLayout { iclLeft, iclRight, iclTop, iclBottom, iclOverlay };
QZ_ENUM_NAMES(TQzInternalControlLayout, iclLeft, iclRight, iclTop, iclBottom, iclOverlay)

// Lays the image (imageRect's size) and the text block (textRect's size, none
// with Fit) out from rect's top-left; with Fit the total is rect's size.
// Rect becomes the union of both.
void CalcImageTextLayout(TQzInternalControlLayout layout, bool fit, TRect& rect, int spacing, bool textVisible,
                         bool imageVisible, TRect& textRect, TRect& imageRect);

// Centres the image and the text block as a pair in rect.
void PlaceImageAndText(TQzInternalControlLayout layout, const TRect& rect, TRect& imageRect, int spacing,
                       bool textVisible, bool imageVisible, TRect& textRect);

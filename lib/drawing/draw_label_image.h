#pragma once
// The image of a label or caption group, up when enabled and disabled otherwise.
#include "platform/rtl/geometry.h"

class TCanvas;
class TQzMemoryImage;

// What a label image group holds.
struct TQzLabelImageLook {
    TQzMemoryImage* Image = nullptr;
    int Width = 0;
    int Height = 0;
    bool Stretch = false;
    bool Transparent = true;
};

void DrawLabelImage(TCanvas& canvas, const TRect& rect, const TQzLabelImageLook& labelImage, TRect& imageRect,
                    bool enabled, bool measure);

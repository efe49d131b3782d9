/*
 * Passes a label's image settings to DrawMemoryImage without a shadow, so fitting, measuring and
 * the generated disabled look all come from there.
 */
#include "lib/drawing/draw_label_image.h"

#include "lib/drawing/draw_images.h"

void DrawLabelImage(TCanvas& canvas, const TRect& rect, const TQzLabelImageLook& labelImage, TRect& imageRect,
                    bool enabled, bool measure) {
    DrawMemoryImage(canvas, rect, labelImage.Image, imageRect, false, labelImage.Height, labelImage.Width,
                    labelImage.Stretch, labelImage.Transparent, enabled ? istUp : istDisabled, measure);
}

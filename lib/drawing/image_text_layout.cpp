/*
 * Computes where an image and a block of text sit relative to each other, working only on
 * rectangles and drawing nothing. Both functions take the two sizes from the rectangles passed in
 * and then overwrite those with the resulting positions, so the caller must set the sizes again
 * before each call. One packs the pair from the top-left corner and reports the space taken; the
 * other centres the pair and leaves the outer rectangle alone.
 */
#include "lib/drawing/image_text_layout.h"

#include <algorithm>

void CalcImageTextLayout(TQzInternalControlLayout layout, bool fit, TRect& rect, int spacing, bool textVisible,
                         bool imageVisible, TRect& textRect, TRect& imageRect) {
    int iw = imageRect.Width(), ih = imageRect.Height();
    int tw = fit ? 0 : textRect.Width(), th = fit ? 0 : textRect.Height();
    // Overlay ignores the spacing, so a hidden part leaves no gap. Its rectangle is not empty,
    // though: it ends up equal to that of the visible part.
    if (!textVisible) {
        tw = th = 0;
        layout = iclOverlay;
    }
    if (!imageVisible) {
        iw = ih = 0;
        layout = iclOverlay;
    }
    int totalW, totalH;
    if (fit) {
        totalW = rect.Width();
        totalH = rect.Height();
        // Along the stacking axis the image is served first, then the spacing, and the text gets
        // the rest. With height 50, image 40 and spacing 20, the spacing shrinks to 10 and the
        // text height is 0. The inner max keeps the upper bound from going below 0, which
        // std::clamp does not allow.
        if (layout == iclTop || layout == iclBottom) {
            ih = std::clamp(ih, 0, std::max(totalH, 0));
            spacing = std::clamp(spacing, 0, std::max(totalH - ih, 0));
            th = std::max(totalH - ih - spacing, 0);
        } else if (layout == iclLeft || layout == iclRight) {
            iw = std::clamp(iw, 0, std::max(totalW, 0));
            spacing = std::clamp(spacing, 0, std::max(totalW - iw, 0));
            tw = std::max(totalW - iw - spacing, 0);
        }
    } else {
        // Across the stacking axis both parts get the larger of the two sizes, so the smaller one
        // is stretched.
        totalW = std::max({iw, tw, 0});
        totalH = std::max({ih, th, 0});
    }
    const int x = rect.Left, y = rect.Top;
    switch (layout) {
        case iclLeft:
            imageRect = Rect(x, y, x + iw, y + totalH);
            textRect = Rect(x + iw + spacing, y, x + iw + spacing + tw, y + totalH);
            break;
        case iclRight:
            textRect = Rect(x, y, x + tw, y + totalH);
            imageRect = Rect(x + tw + spacing, y, x + tw + spacing + iw, y + totalH);
            break;
        case iclTop:
            imageRect = Rect(x, y, x + totalW, y + ih);
            textRect = Rect(x, y + ih + spacing, x + totalW, y + ih + spacing + th);
            break;
        case iclBottom:
            textRect = Rect(x, y, x + totalW, y + th);
            imageRect = Rect(x, y + th + spacing, x + totalW, y + th + spacing + ih);
            break;
        case iclOverlay: imageRect = textRect = Rect(x, y, x + totalW, y + totalH); break;
    }
    rect = Rect(std::min(imageRect.Left, textRect.Left), std::min(imageRect.Top, textRect.Top),
                std::max(imageRect.Right, textRect.Right), std::max(imageRect.Bottom, textRect.Bottom));
}

void PlaceImageAndText(TQzInternalControlLayout layout, const TRect& rect, TRect& imageRect, int spacing,
                       bool textVisible, bool imageVisible, TRect& textRect) {
    // A part with no width or height counts as absent and drops the gap, which centres the other
    // part alone.
    const bool hasImage = imageVisible && imageRect.Width() > 0 && imageRect.Height() > 0;
    const bool hasText = textVisible && textRect.Width() > 0 && textRect.Height() > 0;
    const int iw = hasImage ? imageRect.Width() : 0, ih = hasImage ? imageRect.Height() : 0;
    const int tw = hasText ? textRect.Width() : 0, th = hasText ? textRect.Height() : 0;
    const int gap = hasImage && hasText ? spacing : 0;
    const int w = rect.Width(), h = rect.Height();
    auto place = [](int x, int y, int width, int height) { return Rect(x, y, x + width, y + height); };
    const int l = rect.Left, t = rect.Top;
    switch (layout) {
        case iclLeft:
        case iclRight: {
            // A pair larger than the rectangle gives a negative start and sticks out on both
            // sides. With width 100, image 16, text 40 and gap 4, start is 20: iclLeft puts the
            // image at 20 and the text at 40, iclRight the text at 20 and the image at 64.
            const int start = (w - (gap + tw + iw)) / 2;
            const int first = layout == iclLeft ? iw : tw;
            const int imageX = layout == iclLeft ? start : start + first + gap;
            const int textX = layout == iclLeft ? start + first + gap : start;
            imageRect = place(l + imageX, t + (h - ih) / 2, iw, ih);
            textRect = place(l + textX, t + (h - th) / 2, tw, th);
            break;
        }
        case iclTop:
        case iclBottom: {
            const int start = (h - (gap + th + ih)) / 2;
            const int first = layout == iclTop ? ih : th;
            const int imageY = layout == iclTop ? start : start + first + gap;
            const int textY = layout == iclTop ? start + first + gap : start;
            imageRect = place(l + (w - iw) / 2, t + imageY, iw, ih);
            textRect = place(l + (w - tw) / 2, t + textY, tw, th);
            break;
        }
        case iclOverlay:
            imageRect = place(l + (w - iw) / 2, t + (h - ih) / 2, iw, ih);
            textRect = place(l + (w - tw) / 2, t + (h - th) / 2, tw, th);
            break;
    }
}

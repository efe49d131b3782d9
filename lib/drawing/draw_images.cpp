/*
 * Draws one state of a package image, or only measures it. DrawMemoryImageEx resolves the image,
 * loads it as a bitmap, picks and cuts the frame, fits it into the box, applies the disabled look
 * or the shadow, and hands the result to DrawFrame. The helpers work on 32-bit scan lines and
 * compare pixels with a key, the transparent colour in scan line byte order. That key is read from
 * the whole image before a frame is cut, so all frames of a strip share it.
 */
#include "lib/drawing/draw_images.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_colors.h"
#include "lib/drawing/package_bitmap.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/raster_ops.h"

namespace {

// Red and blue change places: the COLORREF 0x0000FF, pure red, becomes 0xFF0000. Comparing a raw
// COLORREF with scan line pixels would match the wrong colour.
uint32_t ScanPixel(TColor color) {
    const COLORREF rgb = ColorRgb(color);
    return (GetRValue(rgb) << 16) | (GetGValue(rgb) << 8) | GetBValue(rgb);
}

// One frame of the image as a bitmap of its own.
std::unique_ptr<TBitmap> CutFrame(TBitmap& image, int left, int width) {
    auto frame = std::make_unique<TBitmap>();
    frame->SetSize(width, image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        // The caller must keep left + width within the image, as nothing is checked here.
        const uint32_t* from = image.ScanLine(y) + left;
        std::copy(from, from + width, frame->ScanLine(y));
    }
    return frame;
}

// `frame` drawn into `target`; its pixels of `key` left out when transparent.
void DrawFrame(TCanvas& canvas, const TRect& target, TBitmap& frame, bool transparent, TColor key) {
    const TRect all = Rect(0, 0, frame.Width(), frame.Height());
    if (transparent) {
        // Only BrushCopy needs the brush changed, so the guard is confined to this branch.
        TCanvasGuard guard(canvas);
        canvas.Brush()->SetStyle(bsClear);
        canvas.BrushCopy(target, frame.Handle(), all, key);
    } else {
        StretchBlt(canvas.Handle(), target.Left, target.Top, target.Width(), target.Height(), frame.Canvas()->Handle(),
                   0, 0, all.Width(), all.Height(), SRCCOPY);
    }
}

// The frame's non-transparent pixels in one colour, the rest in the key.
std::unique_ptr<TBitmap> Silhouette(TBitmap& frame, uint32_t key, TColor color) {
    auto result = std::make_unique<TBitmap>();
    result->SetSize(frame.Width(), frame.Height());
    // An ink of the key's very colour would vanish: it moves one step in blue.
    uint32_t ink = ScanPixel(color);
    if (ink == key) ink ^= 1;
    for (int y = 0; y < frame.Height(); ++y) {
        const uint32_t* in = frame.ScanLine(y);
        uint32_t* out = result->ScanLine(y);
        // The high byte is masked off before the comparison, since the key has none.
        for (int x = 0; x < frame.Width(); ++x) out[x] = (in[x] & 0xFFFFFF) == key ? key : ink;
    }
    return result;
}

// The embossed silhouette of a single image: light one pixel right and down, dark in place.
std::unique_ptr<TBitmap> Embossed(TBitmap& frame, uint32_t key, TColor dark, TColor light) {
    auto work = std::make_unique<TBitmap>();
    work->SetSize(frame.Width(), frame.Height());
    const uint32_t face = ScanPixel(clBtnFace), lightPixel = ScanPixel(light), darkPixel = ScanPixel(dark);
    const int w = frame.Width(), h = frame.Height();
    for (int y = 0; y < h; ++y) std::fill(work->ScanLine(y), work->ScanLine(y) + w, face);
    // The light pass must finish over the whole image before the dark one starts, so that dark
    // pixels win where the two overlap. A pixel at (0, 0) leaves light at (1, 1) and dark at (0,
    // 0).
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if ((frame.ScanLine(y)[x] & 0xFFFFFF) == key) continue;
                const int tx = x + (pass == 0), ty = y + (pass == 0);
                // The light copy of the last column and row would fall outside the bitmap and is
                // dropped.
                if (tx < w && ty < h) work->ScanLine(ty)[tx] = pass == 0 ? lightPixel : darkPixel;
            }
    return work;
}

// A disabled frame of a strip: white becomes light, mid grey dark, the transparent colour the button face.
void Recolour(TBitmap& frame, uint32_t key, TColor dark, TColor light) {
    const uint32_t face = ScanPixel(clBtnFace), lightPixel = ScanPixel(light), darkPixel = ScanPixel(dark);
    for (int y = 0; y < frame.Height(); ++y) {
        uint32_t* row = frame.ScanLine(y);
        for (int x = 0; x < frame.Width(); ++x) {
            // The tests are made on the pixel's original value, so a colour just written is not
            // replaced again.
            const uint32_t p = row[x] & 0xFFFFFF;
            if (p == 0xFFFFFF) row[x] = lightPixel;
            else if (p == 0x808080) row[x] = darkPixel;
            else if (p == key) row[x] = face;
        }
    }
}

TRect Moved(TRect r, int d) { return Rect(r.Left + d, r.Top + d, r.Right + d, r.Bottom + d); }

}  // namespace

int ImageFrameCount(int iw, int ih) {
    // 64 x 16 gives 4 frames; 80 x 16 would give 5 and so counts as one image, as does 70 x 16,
    // which does not divide evenly.
    if (ih <= 0 || iw % ih != 0) return 1;
    const int frames = iw / ih;
    return frames >= 1 && frames <= 4 ? frames : 1;
}

int ImageFrameIndex(TQzImageState state, int frames) {
    if (state == istAll) return 0;
    // Relies on the enum order: istUp is frame 0, istDisabled 1, istDown 2 and istExclusive 3. A
    // state the strip has no frame for shows frame 0.
    const int index = static_cast<int>(state) - 1;
    return index < frames ? index : 0;
}

TRect FitImageRect(int w, int h, const TRect& box) {
    const int bw = box.Width(), bh = box.Height();
    // Only shrinks, first to the box width and then to its height. A 200 x 100 image in a 50 x 20
    // box becomes 50 x 25, then 40 x 20, and is placed 5 pixels from the left.
    if (w > bw && w > 0) {
        h = static_cast<int>(std::nearbyint(static_cast<double>(h) * bw / w));
        w = bw;
    }
    if (h > bh && h > 0) {
        w = static_cast<int>(std::nearbyint(static_cast<double>(w) * bh / h));
        h = bh;
    }
    // Rounding can take a very flat or narrow image down to 0, which would make it disappear.
    if (bw >= 2) w = std::max(w, 2);
    if (bh >= 2) h = std::max(h, 2);
    const int x = box.Left + (bw - w) / 2, y = box.Top + (bh - h) / 2;
    return Rect(x, y, x + w, y + h);
}

void DrawMemoryImageEx(TCanvas& canvas, const TRect& rect, TQzMemoryImage* image, TRect& imageRect, bool shadow,
                       int height, int width, bool stretch, bool transparent, TQzImageState state, bool measure,
                       TColor disShadowColor, TColor disLightColor) {
    // An Id of -1 is treated like a null image, without a lookup.
    TQzPkgImagesImage* resolved = image && image->Id() != -1 ? image->GetImage() : nullptr;
    if (measure) {
        // A given size wins even when the image does not resolve. Otherwise one frame is measured:
        // a 64 x 16 strip reports 16 x 16, or 64 x 16 for istAll. The canvas is not touched.
        if (width > 0 && height > 0) {
            imageRect = Rect(0, 0, width, height);
            return;
        }
        if (!resolved) {
            imageRect = Rect(0, 0, 0, 0);
            return;
        }
        const int frames = state == istAll ? 1 : ImageFrameCount(resolved->Width(), resolved->Height());
        imageRect = Rect(0, 0, resolved->Width() / frames, resolved->Height());
        return;
    }
    imageRect = rect;
    if (!resolved) return;
    std::unique_ptr<TBitmap> bitmap = LoadPackageBitmap(resolved);
    if (!bitmap) return;
    const int frames = state == istAll ? 1 : ImageFrameCount(bitmap->Width(), bitmap->Height());
    const int frameWidth = bitmap->Width() / frames;
    const int frameIndex = ImageFrameIndex(state, frames);

    TRect box = rect;
    // A given size counts only when both sides are positive. It is cut to rect and centred in it.
    if (width > 0 && height > 0) {
        const int bw = std::min(width, rect.Width()), bh = std::min(height, rect.Height());
        const int x = rect.Left + (rect.Width() - bw) / 2, y = rect.Top + (rect.Height() - bh) / 2;
        box = Rect(x, y, x + bw, y + bh);
    }
    int dw = frameWidth, dh = bitmap->Height();
    if (stretch) {
        // The uncut size is passed on so that FitImageRect keeps its proportions: 40 x 20 in a 30
        // x 30 rect has a 30 x 20 box and is drawn 30 x 15.
        dw = width > 0 && height > 0 ? width : box.Width();
        dh = width > 0 && height > 0 ? height : box.Height();
    }
    const TRect target = FitImageRect(dw, dh, box);
    const TColor keyColor = bitmap->TransparentColor();
    const uint32_t key = ScanPixel(keyColor);

    // A single image is moved rather than copied, leaving bitmap null; from here on only frame may
    // be used.
    std::unique_ptr<TBitmap> frame =
        frames == 1 ? std::move(bitmap) : CutFrame(*bitmap, frameIndex * frameWidth, frameWidth);
    const bool disabled = state == istDisabled;
    // A strip of two or more has a disabled frame of its own, which is merely recoloured; a single
    // image gets the generated relief.
    if (disabled && frames == 1) {
        frame = Embossed(*frame, key, disShadowColor, disLightColor);
    } else if (disabled) {
        Recolour(*frame, key, disShadowColor, disLightColor);
    }
    const bool withShadow = shadow && !disabled;
    if (withShadow) {
        // The shadow takes the target place and the image moves one pixel up and left over it, so
        // the shadow shows at the right and bottom.
        std::unique_ptr<TBitmap> dark = Silhouette(*frame, key, DefaultColor("Dft_ColShadow", clBtnShadow));
        DrawFrame(canvas, target, *dark, true, keyColor);
    }
    // Both disabled paths put the button face where the key colour was, so the old key no longer
    // marks the background and the changed frame is asked for its own.
    const TColor frameKey = disabled ? static_cast<TColor>(frame->TransparentColor()) : keyColor;
    DrawFrame(canvas, withShadow ? Moved(target, -1) : target, *frame, transparent, frameKey);
}

void DrawMemoryImage(TCanvas& canvas, const TRect& rect, TQzMemoryImage* image, TRect& imageRect, bool shadow,
                     int height, int width, bool stretch, bool transparent, TQzImageState state, bool measure) {
    DrawMemoryImageEx(canvas, rect, image, imageRect, shadow, height, width, stretch, transparent, state, measure,
                      DefaultColor("Dft_TextDisShadow", clBtnShadow), DefaultColor("Dft_TextDisLight", clBtnHighlight));
}

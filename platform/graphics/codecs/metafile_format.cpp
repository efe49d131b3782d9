/*
 * Turns the headers of a WMF or EMF picture into one TMetafileInfo and later uses that to fit the
 * picture onto a target rectangle. Reading walks the records from the first to the end record, so
 * a size that is impossible or runs past the data fails before anything is drawn. Playing only
 * builds the transform from the picture's device space to the rectangle, sets up a TMetaPlayer
 * with it and hands over to the record readers. The info passed to PlayMetafile has to come from
 * ReadMetafileInfo on the same file, because its divisors and its frame were checked or cleared
 * there.
 */
#include "platform/graphics/codecs/metafile_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/graphics/codecs/emf_records.h"
#include "platform/graphics/codecs/wmf_records.h"

namespace {

constexpr size_t WmfHeaderSize = 18;
constexpr size_t EmfHeaderMinSize = 88;
constexpr uint16_t WmfSetWindowOrg = 0x020B, WmfSetWindowExt = 0x020C;
constexpr uint32_t EmfEof = 14;

// Rounds halves away from zero by working in doubled units: 5 / 2 becomes (10 + 2) / 4 = 3, and -5
// / 2 becomes (-10 - 2) / 4 = -3. The divisor is expected to be positive; zero yields 0.
int RoundDiv(int64_t a, int64_t b) { return b ? int((a * 2 + (a >= 0 ? b : -b)) / (2 * b)) : 0; }

// Device pixels to hundredths of a millimetre; every factor comes from the file,
// so the product is taken wide and a size that doesn't fit is damaged data.
int BoundsToHundredthsOfMM(const TByteView& file, int64_t pixels, int64_t deviceMM, int64_t devicePixels) {
    // Pixels can need 33 bits and deviceMM 31, so with the factor 100 the product can pass 64
    // bits.
    const __int128 scaled = static_cast<__int128>(pixels) * deviceMM * 100;
    // The same rounding as RoundDiv, in the wide type. 1920 pixels on a device of 320 mm and 1280
    // pixels give 1920 * 320 * 100 / 1280 = 48000, which is 480 mm. ReadEmf has already refused a
    // devicePixels of zero or less.
    const __int128 result =
        (scaled * 2 + (scaled >= 0 ? devicePixels : -devicePixels)) / (2 * static_cast<__int128>(devicePixels));
    if (result < INT32_MIN || result > INT32_MAX) file.Fail("the picture frame is out of range");
    return static_cast<int>(result);
}

TMetafileInfo ReadWmf(const TByteView& file) {
    TMetafileInfo info;
    size_t pos = 0;
    bool placeable = false;
    if (file.U32(0) == WmfPlaceableKey) {
        placeable = true;
        // The corners are signed and may be stored in either order, so they are sorted and the box
        // never has a negative size.
        const int left = file.I16(6), top = file.I16(8), right = file.I16(10), bottom = file.I16(12);
        info.Bounds = {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
        info.Inch = file.U16(14);
        // Inch divides all the sizes computed below.
        if (info.Inch == 0) file.Fail("the placeable header gives no units per inch");
        pos = WmfPlaceableSize;
    }
    // pos is 0 or just past the placeable header, so all offsets here are relative to it.
    // Requiring 9 header words is what lets WmfHeaderSize be a constant 18 bytes.
    const uint16_t type = file.U16(pos), headerWords = file.U16(pos + 2), version = file.U16(pos + 4);
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        file.Fail("not a metafile");
    info.Objects = file.U16(pos + 10);
    info.RecordsStart = pos + WmfHeaderSize;

    bool windowOrg = false, windowExt = false;
    TPoint origin;
    for (size_t at = info.RecordsStart;;) {
        // A record starts with its length in 16-bit words, counting these six bytes of length and
        // function number.
        const uint32_t words = file.U32(at);
        const uint16_t function = file.U16(at + 4);
        // Three words is the bare record head. A length of 0 would also keep the loop on the same
        // record for good.
        if (words < 3) file.Fail("a record has an impossible size");
        if (!file.Has(at, size_t(words) * 2)) file.Fail("truncated data");
        if (function == 0) break;
        // Only the first origin counts, and only without a placeable box. Five words are the head
        // plus the two parameters, which are stored y first, hence X from offset 8 and Y from
        // offset 6.
        if (!placeable && function == WmfSetWindowOrg && words >= 5 && !windowOrg) {
            windowOrg = true;
            origin = {file.I16(at + 8), file.I16(at + 6)};
        }
        if (!placeable && function == WmfSetWindowExt && words >= 5 && !windowExt) {
            windowExt = true;
            info.Bounds = Bounds(0, 0, file.I16(at + 8), file.I16(at + 6));
        }
        at += size_t(words) * 2;
    }
    // Applied after the loop because the origin record may come before or after the extent. An
    // origin of (100, 50) with an extent of 800 by 600 gives a box from (100, 50) to (900, 650).
    if (!placeable) OffsetRect(info.Bounds, origin.X, origin.Y);
    // The extent may be negative, hence the absolute values. At 1440 units per inch, a box 2880
    // units wide is 192 pixels and 5080 hundredths of a millimetre. Without a placeable header
    // Inch stays 96, so one unit is one pixel.
    info.Width = RoundDiv(int64_t(std::abs(info.Bounds.Width())) * 96, info.Inch);
    info.Height = RoundDiv(int64_t(std::abs(info.Bounds.Height())) * 96, info.Inch);
    info.MMWidth = RoundDiv(int64_t(std::abs(info.Bounds.Width())) * 2540, info.Inch);
    info.MMHeight = RoundDiv(int64_t(std::abs(info.Bounds.Height())) * 2540, info.Inch);
    return info;
}

TMetafileInfo ReadEmf(const TByteView& file) {
    TMetafileInfo info;
    info.Enhanced = true;
    const uint32_t headerSize = file.U32(4);
    if (headerSize < EmfHeaderMinSize || headerSize % 4) file.Fail("the header has an impossible size");
    file.At(0, headerSize);
    info.Bounds = {file.I32(8), file.I32(12), file.I32(16), file.I32(20)};
    info.Frame = {file.I32(24), file.I32(28), file.I32(32), file.I32(36)};
    info.Objects = file.U16(56);
    info.DevicePixels = {file.I32(72), file.I32(76)};
    info.DeviceMM = {file.I32(80), file.I32(84)};
    // All four are divisors, the pixels in BoundsToHundredthsOfMM and the millimetres in
    // PlayMetafile.
    if (info.DevicePixels.cx <= 0 || info.DevicePixels.cy <= 0 || info.DeviceMM.cx <= 0 || info.DeviceMM.cy <= 0)
        file.Fail("the reference device has no size");
    // The header is itself the first record, so the walk starts at 0. The least size of 8 covers
    // type and size and keeps the loop moving.
    for (size_t at = 0;;) {
        const uint32_t type = file.U32(at), size = file.U32(at + 4);
        if (size < 8 || size % 4) file.Fail("a record has an impossible size");
        if (!file.Has(at, size)) file.Fail("truncated data");
        if (type == EmfEof) break;
        at += size;
    }
    // Widened first, since the difference of two 32-bit edges may not fit in 32 bits.
    const int64_t frameWidth = int64_t(info.Frame.Right) - info.Frame.Left;
    const int64_t frameHeight = int64_t(info.Frame.Bottom) - info.Frame.Top;
    if (frameWidth > 0 && frameHeight > 0 && frameWidth < (int64_t(1) << 31) && frameHeight < (int64_t(1) << 31)) {
        info.MMWidth = int(frameWidth);
        info.MMHeight = int(frameHeight);
    } else {
        // No frame: the bounds in reference-device pixels.
        info.Frame = {};
        // The bounds include their last pixel, so 0 to 99 is 100 pixels. The frame cleared above
        // sends PlayMetafile to the bounds as well, which keeps size and drawing in agreement.
        info.MMWidth = BoundsToHundredthsOfMM(file, int64_t(info.Bounds.Right) - info.Bounds.Left + 1, info.DeviceMM.cx,
                                              info.DevicePixels.cx);
        info.MMHeight = BoundsToHundredthsOfMM(file, int64_t(info.Bounds.Bottom) - info.Bounds.Top + 1,
                                               info.DeviceMM.cy, info.DevicePixels.cy);
    }
    // 2540 hundredths of a millimetre make an inch, so an MMWidth of 5080 gives 192 pixels.
    info.Width = RoundDiv(int64_t(info.MMWidth) * 96, 2540);
    info.Height = RoundDiv(int64_t(info.MMHeight) * 96, 2540);
    return info;
}

}  // namespace

TMetafileInfo ReadMetafileInfo(const TByteView& file) {
    // 44 bytes are needed to read the signature at offset 40. Whatever doesn't match goes to
    // ReadWmf, which raises the error if it is no metafile at all.
    if (file.Has(0, 44) && file.U32(0) == 1 && file.U32(40) == EmfSignature) return ReadEmf(file);
    return ReadWmf(file);
}

void PlayMetafile(const TByteView& file, const TMetafileInfo& info, TMetaTarget& target, const TRect& rect) {
    if (!info.Enhanced) {
        // The picture's own window and viewport map its logical units into
        // the space of its bounding box (window and viewport both start as
        // that box), which then lands on the rectangle.
        const TRect& box = info.Bounds;
        TXForm toTarget;
        toTarget.Dx = rect.Left;
        toTarget.Dy = rect.Top;
        if (!IsRectEmpty(box)) {
            // A box from 100 to 300 on a rectangle from 0 to 400 scales by 2 and gets Dx = 0 - 100
            // * 2 = -200, so x = 100 lands on 0 and x = 300 on 400.
            toTarget.M11 = double(rect.Width()) / box.Width();
            toTarget.M22 = double(rect.Height()) / box.Height();
            toTarget.Dx = rect.Left - box.Left * toTarget.M11;
            toTarget.Dy = rect.Top - box.Top * toTarget.M22;
        }
        // One device pixel is one unit of the box here, so Inch units per 25.4 mm is the density
        // the metric modes need.
        TMetaPlayer player(target, toTarget, info.Inch / 25.4, info.Objects);
        if (!IsRectEmpty(box)) {
            // Window and viewport are equal, so the mapping starts at scale 1. A record that
            // changes only the window is then measured against the box as viewport.
            player.SetMapMode(MM_ANISOTROPIC);
            player.SetWindowOrg(box.TopLeft());
            player.SetWindowExt({box.Width(), box.Height()});
            player.SetViewportOrg(box.TopLeft());
            player.SetViewportExt({box.Width(), box.Height()});
        }
        PlayWmfRecords(file, info, player);
        return;
    }
    // The frame, in reference-device pixels, lands on the rectangle.
    const double pxPerMMX = double(info.DevicePixels.cx) / info.DeviceMM.cx;
    const double pxPerMMY = double(info.DevicePixels.cy) / info.DeviceMM.cy;
    double left, top, width, height;
    if (!IsRectEmpty(info.Frame)) {
        // Hundredths of a millimetre to pixels: at 4 pixels per millimetre an edge at 10000 is 100
        // mm, or pixel 400.
        left = info.Frame.Left * pxPerMMX / 100;
        top = info.Frame.Top * pxPerMMY / 100;
        width = (double(info.Frame.Right) - info.Frame.Left) * pxPerMMX / 100;
        height = (double(info.Frame.Bottom) - info.Frame.Top) * pxPerMMY / 100;
    } else {
        left = info.Bounds.Left;
        top = info.Bounds.Top;
        width = double(info.Bounds.Right) - info.Bounds.Left + 1;
        height = double(info.Bounds.Bottom) - info.Bounds.Top + 1;
    }
    TXForm toTarget;
    // Reversed bounds can give a width or height of zero or less; the scale is then 1 instead of a
    // division by zero.
    toTarget.M11 = width > 0 ? rect.Width() / width : 1;
    toTarget.M22 = height > 0 ? rect.Height() / height : 1;
    toTarget.Dx = rect.Left - left * toTarget.M11;
    toTarget.Dy = rect.Top - top * toTarget.M22;
    // The player takes a single density, so the horizontal one also serves the vertical scale of
    // the metric and English modes.
    TMetaPlayer player(target, toTarget, pxPerMMX, info.Objects);
    PlayEmfRecords(file, player);
}

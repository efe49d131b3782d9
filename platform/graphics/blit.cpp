/*
 * Combines a destination rectangle with an optional source rectangle and the brush, pixel by
 * pixel, by an 8-bit truth table taken from the raster operation code. StretchBlt checks the
 * arguments, turns negative extents into mirror flags and fills a TTransfer in device coordinates;
 * BitBlt and PatBlt lead into it. RunTransfer cuts the area down to the clip and to pixels that
 * have a source, then tries a straight row copy, a specialised loop and last a general path that
 * buffers the source before writing. TransferToPage has to follow it, because a vector page may
 * take its pixels from the finished surface.
 */
#include "platform/graphics/raster_ops.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/paint.h"
#include "platform/graphics/raster_loops.h"
#include "platform/graphics/vector_page.h"

using namespace gdi;

namespace {

// The sum of the truth table's minterms, each an AND of the inputs or their complements.
uint32_t Rop3(uint8_t table, uint32_t p, uint32_t s, uint32_t d) {
    // Bit i of the table is the result for P = bit 2, S = bit 1 and D = bit 0 of i, worked out for
    // 32 pixel bits at once. 0xCC has bits 2, 3, 6 and 7 set, exactly the indexes with S set, so
    // its four terms add up to S. A zero table gives 0 without a pass.
    uint32_t result = 0;
    for (unsigned bits = table; bits; bits &= bits - 1) {
        const int i = __builtin_ctz(bits);
        result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return result;
}

// An input matters if flipping its index bit changes the result, so entries 0, 1, 4 and 5 are
// compared with those two places up. For 0xF0, (0x3C ^ 0xF0) & 0x33 is 0 and no source is needed;
// for 0xCC it is 0x33.
bool UsesSource(uint8_t t) { return ((t >> 2) ^ t) & 0x33; }
// The same test for entries 0 to 3 against those four places up: 0x5A gives (0x05 ^ 0x5A) & 0x0F =
// 0x0F, so the brush takes part.
bool UsesPattern(uint8_t t) { return ((t >> 4) ^ t) & 0x0F; }

// A negative extent covers the pixels before the start point: -w from x is
// [x - w + 1 ... x], drawn mirrored.
bool Normalise(int& start, int& length) {
    if (length >= 0) return false;
    // A start of 10 with length -3 becomes 8 with length 3, covering 8, 9 and 10. The start has to
    // move while the length is still negative.
    start += length + 1;
    length = -length;
    return true;
}

// Gives the lowest source index of the block [a, b) that destination index i covers. Shrinking 10
// pixels to 4, index 1 covers [2, 5); mirrored, the block is counted from the far end and starts
// at 10 - 5 = 5. When enlarging, the two quotients can coincide, and the max keeps one pixel in
// the block. destLength must be above zero.
int FirstSource(int i, int destLength, int sourceStart, int sourceLength, bool mirror) {
    const int a = static_cast<int>(int64_t(i) * sourceLength / destLength);
    const int b = std::max(a + 1, static_cast<int>(int64_t(i + 1) * sourceLength / destLength));
    return sourceStart + (mirror ? sourceLength - b : a);
}

// Which source pixels feed each destination pixel along one axis: of the
// pixels the rectangles map onto it, those before `sourceEnd`, the end of the
// source surface. Every first one lies on the surface (the destinations are
// those validRange gives), and a source rectangle far larger than its surface
// must not cost more than the surface's pixels.
struct TAxisMap {
    // Both arrays are indexed from the first destination pixel mapped, not from the rectangle's
    // edge. First holds the lowest index of a block, mirrored or not.
    std::vector<int> First;
    std::vector<int> Count;
};

TAxisMap MapAxis(int destFrom, int destTo, int destLength, int sourceStart, int sourceLength, bool mirror,
                 int sourceEnd) {
    TAxisMap map;
    map.First.resize(destTo - destFrom);
    map.Count.resize(destTo - destFrom);
    for (int i = destFrom; i < destTo; ++i) {
        // The same block as in FirstSource: the two formulas must stay alike, or the length b - a
        // would not fit the start found there.
        const int a = static_cast<int>(int64_t(i) * sourceLength / destLength);
        const int b = std::max(a + 1, static_cast<int>(int64_t(i + 1) * sourceLength / destLength));
        const int first = FirstSource(i, destLength, sourceStart, sourceLength, mirror);
        map.First[i - destFrom] = first;
        // A block running past the surface is cut: a first of 98, a length of 5 and a sourceEnd of
        // 100 leave 2 pixels. As first lies below sourceEnd, at least one pixel remains, which
        // MergePixels relies on.
        map.Count[i - destFrom] = std::min(b - a, sourceEnd - first);
    }
    return map;
}

// Destination indexes [from, to) of one axis whose source pixel lies in
// [low, high). The source index is monotonic in the destination index, so
// both ends are found by bisection.
void ValidRange(int destLength, int sourceStart, int sourceLength, bool mirror, int low, int high, int& from, int& to) {
    // Finds the first index for which the predicate holds, or destLength if there is none. The
    // predicate must stay true once it has become true.
    auto firstWhere = [&](auto predicate) {
        int lo = 0, hi = destLength;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (predicate(FirstSource(mid, destLength, sourceStart, sourceLength, mirror))) hi = mid;
            else lo = mid + 1;
        }
        return lo;
    };
    // Source indexes rise when unmirrored and fall when mirrored, so the two limits swap roles.
    // With low = 0 and high = 10, four pixels reading -2, -1, 0, 1 give [2, 4); mirrored they read
    // 1, 0, -1, -2 and give [0, 2).
    if (!mirror) {
        from = firstWhere([low](int s) { return s >= low; });
        to = firstWhere([high](int s) { return s >= high; });
    } else {
        from = firstWhere([high](int s) { return s < high; });
        to = firstWhere([low](int s) { return s < low; });
    }
    if (to < from) to = from;
}

// Merges the pixels that shrink into one, as the stretch mode says.
uint32_t MergePixels(int mode, const std::vector<uint32_t>& pixels) {
    switch (mode) {
        // AND lets a black pixel win over white ones, and the OR of the next mode lets white win;
        // on colours both work bit by bit.
        case BLACKONWHITE: {
            uint32_t r = 0xFFFFFFFF;
            for (uint32_t p : pixels) r &= p;
            return r;
        }
        case WHITEONBLACK: {
            uint32_t r = 0;
            for (uint32_t p : pixels) r |= p;
            return r;
        }
        case HALFTONE: {
            // Each byte is averaged on its own and rounded to nearest: 0 and 255 give (255 + 1) /
            // 2 = 128.
            uint64_t sum[4] = {0, 0, 0, 0};
            for (uint32_t p : pixels)
                for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
            uint32_t r = 0;
            const uint64_t n = pixels.size();
            for (int c = 0; c < 4; ++c) r |= static_cast<uint32_t>((sum[c] + n / 2) / n) << (8 * c);
            return r;
        }
        default: return pixels.front();
    }
}

// A checked request: extents are positive by now, and mirroring survives only in the flags. The
// source members keep their defaults when the table reads no source, so UsesSource has to be asked
// before they are used.
struct TTransfer {
    TDcObject* Dest = nullptr;
    TDcObject* Source = nullptr;
    uint8_t Table = 0;
    TRect DestRect;       // device coordinates of the destination
    TPoint SourceOrigin;  // device coordinates of the source rectangle
    int SourceWidth = 0;
    int SourceHeight = 0;
    bool MirrorX = false;
    bool MirrorY = false;
};

// Having nothing to paint counts as success. Failure means that the source context has no surface
// or that BrushSource could not supply the brush.
bool RunTransfer(const TTransfer& t) {
    const TDrawTarget& target = t.Dest->Target();
    if (target.Empty()) return true;
    TRegion coverage(t.DestRect);
    coverage.Intersect(target.Clip);
    const int w = t.DestRect.Width();
    const int h = t.DestRect.Height();

    const bool withSource = UsesSource(t.Table);
    TBitmapObject* sourceSurface = nullptr;
    TPoint sourceOffset;
    if (withSource) {
        const TDrawTarget& sourceTarget = t.Source->Target();
        sourceSurface = sourceTarget.Surface;
        if (!sourceSurface) return false;
        sourceOffset = sourceTarget.Offset;
        int x0, x1, y0, y1;
        // A surface column is device x plus the offset, so the limits are shifted back by it. An
        // offset of 20 and a width of 100 allow source positions [-20, 80).
        ValidRange(w, t.SourceOrigin.X, t.SourceWidth, t.MirrorX, -sourceOffset.X,
                   sourceSurface->Width() - sourceOffset.X, x0, x1);
        ValidRange(h, t.SourceOrigin.Y, t.SourceHeight, t.MirrorY, -sourceOffset.Y,
                   sourceSurface->Height() - sourceOffset.Y, y0, y1);
        // Destination pixels without a source keep their value; without this cut the copies below
        // would read outside the source surface.
        coverage.Intersect(TRect{t.DestRect.Left + x0, t.DestRect.Top + y0, t.DestRect.Left + x1, t.DestRect.Top + y1});
    }
    if (coverage.Empty()) return true;

    TBitmapObject& dest = *target.Surface;
    const TRect box = coverage.Bounds();
    const std::vector<TRect> rects = coverage.Rects();
    // Set in each pixel the general path writes, except where a copy keeps the source's alpha.
    const uint32_t fill = dest.FillBits();

    // Straight copies of one format need no conversion. Within one surface (a
    // scroll) a single rectangle moves row by row, in the order that reads
    // each row before it is overwritten; more rectangles could overwrite
    // each other's source and take the buffered path below.
    const bool straightCopy = withSource && t.Table == 0xCC && sourceSurface->Format() == dest.Format() &&
                              t.SourceWidth == w && t.SourceHeight == h && !t.MirrorX && !t.MirrorY;
    if (straightCopy && (sourceSurface != &dest || rects.size() == 1)) {
        // Source row minus destination row on their surfaces. Scrolling down by 3 gives -3: the
        // source lies above, so rows go from the bottom up, or writing row 3 from row 0 would
        // destroy it before row 6 reads it.
        const int rowShift = t.SourceOrigin.Y - t.DestRect.Top + sourceOffset.Y - target.Offset.Y;
        for (const TRect& r : rects) {
            const int sx = t.SourceOrigin.X + (r.Left - t.DestRect.Left) + sourceOffset.X;
            const size_t bytes = sizeof(uint32_t) * r.Width();
            auto copyRow = [&](int y) {
                const int sy = t.SourceOrigin.Y + (y - t.DestRect.Top) + sourceOffset.Y;
                // At a row shift of 0, a sideways scroll, source and destination share the row, so
                // the copy has to tolerate overlap.
                std::memmove(dest.Row(y + target.Offset.Y) + (r.Left + target.Offset.X), sourceSurface->Row(sy) + sx,
                             bytes);
            };
            if (rowShift < 0)
                for (int y = r.Bottom; y-- > r.Top;) copyRow(y);
            else
                for (int y = r.Top; y < r.Bottom; ++y) copyRow(y);
        }
        return true;
    }

    // Unscaled transfers of the common operations run in loops of their own;
    // a source overlapping the destination elsewhere on the same surface
    // needs the buffered general path.
    const bool unscaled = t.SourceWidth == w && t.SourceHeight == h && !t.MirrorX && !t.MirrorY;
    // Added to a destination device coordinate, this gives the source's surface coordinate. Source
    // 50, destination 10 and offset 5 make 45, so x = 12 reads column 57.
    const TPoint sourceDelta{t.SourceOrigin.X - t.DestRect.Left + sourceOffset.X,
                             t.SourceOrigin.Y - t.DestRect.Top + sourceOffset.Y};
    const bool sameSurface = withSource && sourceSurface == &dest;
    // Here each pixel reads the very place it writes, so the order of work cannot matter.
    const bool inPlace = sameSurface && sourceDelta.X == target.Offset.X && sourceDelta.Y == target.Offset.Y;
    TRect overlap;
    // The test uses the bounding box and may report an overlap that the single rectangles don't
    // have; the buffered path then gives the right result anyway.
    const bool apart = !sameSurface || inPlace ||
                       !IntersectRect(overlap,
                                      TRect{box.Left + target.Offset.X, box.Top + target.Offset.Y,
                                            box.Right + target.Offset.X, box.Bottom + target.Offset.Y},
                                      TRect{box.Left + sourceDelta.X, box.Top + sourceDelta.Y,
                                            box.Right + sourceDelta.X, box.Bottom + sourceDelta.Y});
    // The general path moves these pixels whole, alpha included, through keepAlpha.
    const bool alphaCopy =
        withSource && t.Table == 0xCC && sourceSurface->Format() == sfARGB && dest.Format() == sfARGB;
    // A fill has a SourceWidth of 0 and so never counts as unscaled; the test for no source lets
    // it in.
    if ((unscaled || !withSource) && apart && !alphaCopy && HasRasterLoop(t.Table)) {
        TPaintSource loopPattern;
        if (UsesPattern(t.Table) && !BrushSource(*t.Dest, *t.Dest->State().Brush, true, loopPattern)) return false;
        TRasterRun run;
        run.Dest = &dest;
        run.DestOffset = target.Offset;
        run.Source = withSource ? sourceSurface : nullptr;
        run.SourceDelta = sourceDelta;
        run.Table = t.Table;
        if (withSource) {
            // Mono bits 0 and 1 become the destination context's text and background colours.
            // Colour onto mono instead compares with the source context's background.
            run.ZeroPixel = t.Dest->Pixel(t.Dest->State().TextColor);
            run.OnePixel = t.Dest->Pixel(t.Dest->State().BkColor);
            run.SourceBk = ToPixel(t.Source->Resolve(t.Source->State().BkColor));
        }
        run.Pattern = UsesPattern(t.Table) ? &loopPattern : nullptr;
        // A loop that declines leaves the whole job to the general path. It must not have written
        // anything by then, or an operation that reads the destination would be applied twice.
        if (RunRasterLoop(run, rects)) return true;
    }

    // The source, resampled to the covered box and converted to the destination's kind.
    std::vector<uint32_t> source;
    const int bw = box.Width();
    bool keepAlpha = false;  // ARGB onto ARGB copies alpha too
    if (withSource) {
        const bool fromMono = sourceSurface->Mono();
        const bool toMono = dest.Mono();
        const uint32_t zeroPixel = t.Dest->Pixel(t.Dest->State().TextColor);
        const uint32_t onePixel = t.Dest->Pixel(t.Dest->State().BkColor);
        const uint32_t sourceBk = ToPixel(t.Source->Resolve(t.Source->State().BkColor));
        keepAlpha = sourceSurface->Format() == sfARGB && dest.Format() == sfARGB && t.Table == 0xCC;
        // With a source background of 0x00FF00, a colour pixel 0x00FF00 becomes white on a mono
        // surface and any other becomes black.
        auto convert = [&](uint32_t p) -> uint32_t {
            if (keepAlpha) return p;
            if (fromMono && !toMono) return (p & 0xFFFFFF) ? onePixel : zeroPixel;
            if (!fromMono && toMono) return (p & 0xFFFFFF) == sourceBk ? 0xFFFFFFu : 0u;
            return p & 0xFFFFFF;
        };
        // Indexes count from DestRect, while the resulting arrays start at the box: a rectangle
        // from 10 with a box from 14 maps from index 4.
        const TAxisMap cols =
            MapAxis(box.Left - t.DestRect.Left, box.Right - t.DestRect.Left, w, t.SourceOrigin.X + sourceOffset.X,
                    t.SourceWidth, t.MirrorX, sourceSurface->Width());
        const TAxisMap rows =
            MapAxis(box.Top - t.DestRect.Top, box.Bottom - t.DestRect.Top, h, t.SourceOrigin.Y + sourceOffset.Y,
                    t.SourceHeight, t.MirrorY, sourceSurface->Height());
        const int mode = t.Dest->State().StretchMode;
        // The buffer is complete before the first destination write, so an overlapping source on
        // the same surface is read intact.
        source.resize(static_cast<size_t>(bw) * box.Height());
        std::vector<uint32_t> block;
        for (int j = 0; j < box.Height(); ++j) {
            for (int i = 0; i < bw; ++i) {
                uint32_t value;
                // One pixel stands for the block in COLORONCOLOR. Other modes merge after
                // conversion, so a shrunk mono source mixes the context's colours, not its raw
                // bits.
                if (mode == COLORONCOLOR || (rows.Count[j] == 1 && cols.Count[i] == 1)) {
                    value = convert(sourceSurface->Row(rows.First[j])[cols.First[i]]);
                } else {
                    block.clear();
                    for (int v = 0; v < rows.Count[j]; ++v) {
                        const uint32_t* sourceRow = sourceSurface->Row(rows.First[j] + v);
                        for (int u = 0; u < cols.Count[i]; ++u) block.push_back(convert(sourceRow[cols.First[i] + u]));
                    }
                    value = MergePixels(mode, block);
                }
                source[static_cast<size_t>(j) * bw + i] = value;
            }
        }
    }

    TPaintSource pattern;
    if (UsesPattern(t.Table) && !BrushSource(*t.Dest, *t.Dest->State().Brush, true, pattern)) return false;

    const uint8_t table = t.Table;
    for (const TRect& r : rects) {
        for (int y = r.Top; y < r.Bottom; ++y) {
            // Indexed by device x: the surface pixel is x + offset.
            uint32_t* const surfaceRow = dest.Row(y + target.Offset.Y);
            auto row = [&](int x) -> uint32_t& { return surfaceRow[x + target.Offset.X]; };
            const uint32_t* srcRow = withSource ? source.data() + static_cast<size_t>(y - box.Top) * bw : nullptr;
            const bool solid = pattern.IsSolid();
            for (int x = r.Left; x < r.Right; ++x) {
                const uint32_t p = solid ? pattern.Tile[0] : pattern.At(x, y);
                const uint32_t s = withSource ? srcRow[x - box.Left] : 0;
                uint32_t result;
                switch (table) {
                    // Copies are written directly and skip the masking after the switch; with
                    // keepAlpha not even the fill bits are added.
                    case 0xCC: row(x) = keepAlpha ? s : (s | fill); continue;
                    case 0xEE: result = s | row(x); break;
                    case 0x88: result = s & row(x); break;
                    case 0x66: result = s ^ row(x); break;
                    case 0xF0: result = p; break;
                    case 0x5A: result = p ^ row(x); break;
                    case 0x55: result = ~row(x); break;
                    case 0x00: result = 0; break;
                    case 0xFF: result = 0xFFFFFFFF; break;
                    default: result = Rop3(table, p, s, row(x)); break;
                }
                // Results such as ~D also set the top byte, which is cleared and replaced by the
                // format's own bits.
                row(x) = (result & 0xFFFFFF) | fill;
            }
        }
    }
    return true;
}

// A printed page shows what the transfer left on its surface; a fill of
// the brush's colour, black or white is a shape of its own there.
void TransferToPage(const TTransfer& t) {
    TBitmapObject* surface = t.Dest->Surface();
    if (!OnVectorPage(surface)) return;
    const TDrawTarget target = t.Dest->Target();
    TRegion area(t.DestRect);
    area.Intersect(target.Clip);
    if (area.Empty()) return;
    const std::vector<TRect> rects = area.Rects();
    TPaintSource pattern;
    // The two constant tables need no brush. A patterned brush fails the solid test, so its result
    // goes to the page as pixels, like that of the remaining operations.
    if (t.Table == 0x00 || t.Table == 0xFF) FillOnPage(*surface, rects, target.Offset, t.Table ? 0xFFFFFFu : 0u);
    else if (t.Table == 0xF0 && BrushSource(*t.Dest, *t.Dest->State().Brush, true, pattern) && pattern.IsSolid())
        FillOnPage(*surface, rects, target.Offset, pattern.Tile[0]);
    else CopyToPage(*surface, rects, target.Offset);
}

}  // namespace

bool StretchBlt(HDC destDC, int x, int y, int width, int height, HDC sourceDC, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, uint32_t rop) {
    TTransfer t;
    t.Dest = FindDC(destDC);
    if (!t.Dest) return false;
    // Bits 16 to 23 hold the truth table: 0x00E20746 gives 0xE2. The low word is not used.
    t.Table = static_cast<uint8_t>(rop >> 16);
    if (UsesSource(t.Table)) {
        t.Source = FindDC(sourceDC);
        // Tested before the destination's size, so an empty source fails even when there is
        // nothing to draw.
        if (!t.Source || sourceWidth == 0 || sourceHeight == 0) return false;
    }
    if (width == 0 || height == 0) return true;
    // Bounds the values before Normalise and the corner sums add them up. The source values must
    // be in range even if the table ignores them.
    for (int v : {x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight})
        if (v < -MaxCoordinate || v > MaxCoordinate) return false;
    const bool destMirrorX = Normalise(x, width);
    const bool destMirrorY = Normalise(y, height);
    const bool sourceMirrorX = Normalise(sourceX, sourceWidth);
    const bool sourceMirrorY = Normalise(sourceY, sourceHeight);
    // Two mirrorings cancel out: negative widths on both sides copy straight, on one side
    // mirrored.
    t.MirrorX = destMirrorX != sourceMirrorX;
    t.MirrorY = destMirrorY != sourceMirrorY;
    const TPoint d = t.Dest->ToDevice(TPoint{x, y});
    // Only the corner goes through ToDevice; the extents are taken as device pixels unchanged.
    t.DestRect = ClampRect({d.X, d.Y, d.X + width, d.Y + height});
    if (IsRectEmpty(t.DestRect)) return true;
    // A fill just loses the part clamped away, but a transfer with a source is then skipped whole
    // and reported as success, because the destination's extents set its scale.
    if (t.Source) {
        t.SourceOrigin = t.Source->ToDevice(TPoint{sourceX, sourceY});
        t.SourceWidth = sourceWidth;
        t.SourceHeight = sourceHeight;
        // Clamping the destination must not stretch the source.
        if (t.DestRect.Width() != width || t.DestRect.Height() != height) return true;
    }
    if (!RunTransfer(t)) return false;
    TransferToPage(t);
    return true;
}

// Equal extents make the scale 1, and a negative one turns both rectangles alike, so the mirror
// flags stay off.
bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, uint32_t rop) {
    return StretchBlt(dest, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

// A table that reads a source is refused, since there is none to pass: 0xCC fails, 0xF0 goes
// through.
bool PatBlt(HDC dest, int x, int y, int width, int height, uint32_t rop) {
    if (UsesSource(static_cast<uint8_t>(rop >> 16))) return false;
    return StretchBlt(dest, x, y, width, height, nullptr, 0, 0, width, height, rop);
}

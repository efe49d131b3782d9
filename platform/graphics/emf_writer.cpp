/*
 * Turns drawing calls into the bytes of an enhanced metafile. Methods lay their arguments out as
 * 32-bit values for Record, which frames and counts each record. Pens, brushes and fonts go
 * through Select, which writes an object when its key is new and afterwards only selects it by
 * index. The constructor writes the header with zeros for the totals; Finish adds the closing
 * record, patches the totals in and moves the bytes out, so it must come last.
 */
#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/graphics/codecs/bmp_codec.h"
#include "platform/graphics/codecs/utf16.h"
#include "platform/graphics/emf_records.h"
#include "platform/graphics/metafile_writers.h"
#include "platform/graphics/object_keys.h"
#include "platform/graphics/text_output.h"

namespace {

std::vector<int32_t> RectValues(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

// The inclusive bounds of a set of points, as records state them.
std::vector<int32_t> BoundsOf(const std::vector<TPoint>& points) {
    // With no points the right edge lies left of the left one, which marks the bounds as empty.
    if (points.empty()) return {0, 0, -1, -1};
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (TPoint p : points) {
        left = std::min(left, p.X);
        top = std::min(top, p.Y);
        right = std::max(right, p.X);
        bottom = std::max(bottom, p.Y);
    }
    return {left, top, right, bottom};
}

void AppendValues(std::vector<int32_t>& to, const std::vector<int32_t>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

TEmfWriter::TEmfWriter(int width, int height, int unitsPerInch) {
    // At least 1, as it is a divisor below. The frame is in hundredths of a millimetre: 960 units
    // at 96 per inch give 960 * 2540 / 96 = 25400, or 254 mm. The product is taken in 64 bits
    // because it can overflow where the quotient would fit.
    const int inch = std::max(unitsPerInch, 1);
    // The reference device: ten inches at the picture's resolution.
    Record(EMR_HEADER, {0,
                        0,
                        width - 1,
                        height - 1,
                        0,
                        0,
                        int(int64_t(width) * 2540 / inch),
                        int(int64_t(height) * 2540 / inch),
                        int32_t(EmfSignature),
                        0x10000,
                        0 /* bytes */,
                        0 /* records */,
                        0 /* handles */,
                        0,
                        0,
                        0,
                        inch * 10,
                        inch * 10,
                        254,
                        254});
}

std::vector<Byte> TEmfWriter::Finish() {
    // Written before the patches so that the size and the record count include it.
    Record(EMR_EOF, {0, 16, 20});
    // The total size is the header's eleventh value, after 8 bytes of type and size: 8 + 10 * 4 =
    // 48.
    FOut.PatchU32(48, uint32_t(FOut.Size()));
    FOut.PatchU32(52, FRecords);
    std::vector<Byte>& bytes = FOut.Bytes();
    // The handle count fills only the low half of this word, low byte first; the other half is
    // reserved and stays zero.
    bytes[56] = Byte(FNextObject);
    bytes[57] = Byte(FNextObject >> 8);
    return std::move(bytes);
}

// The size field covers type, size, values and padded tail, since a reader steps from record to
// record by it. A 5-byte tail is padded to 8, keeping the next record on a four-byte boundary.
void TEmfWriter::Record(uint32_t type, const std::vector<int32_t>& values, const std::vector<Byte>& tail) {
    const size_t padded = (tail.size() + 3) / 4 * 4;
    FOut.U32(type);
    FOut.U32(uint32_t(8 + 4 * values.size() + padded));
    for (int32_t v : values) FOut.I32(v);
    FOut.Append(tail.data(), tail.size());
    FOut.Zeros(padded - tail.size());
    ++FRecords;
}

// An empty key means the object is not shared: it gets a new index and is not remembered. The
// index goes in front of the caller's values, so offsets worked out by a caller must allow for
// four more bytes. The select record is written even for an object already current, so selections
// undone by RestoreDC need no tracking.
void TEmfWriter::Select(const std::string& key, uint32_t type, std::vector<int32_t> values,
                        const std::vector<Byte>& tail) {
    auto found = FObjects.find(key);
    uint32_t index;
    if (found != FObjects.end()) {
        index = found->second;
    } else {
        if (FNextObject > 0xFFFF) return;  // the header counts handles in 16 bits
        index = FNextObject++;
        values.insert(values.begin(), int32_t(index));
        Record(type, values, tail);
        if (!key.empty()) FObjects.emplace(key, index);
    }
    Record(EMR_SELECTOBJECT, {int32_t(index)});
}

void TEmfWriter::SaveDC() { Record(EMR_SAVEDC, {}); }
void TEmfWriter::RestoreDC() { Record(EMR_RESTOREDC, {-1}); }

// The file keeps its own dashes only for the standard styles: a user style
// is written as the plain dash.
void TEmfWriter::SetPen(const LOGPEN& original, const std::vector<int>&) {
    LOGPEN pen = original;
    // Replaced before the key is made, so a user-style pen and a dashed one that are otherwise
    // equal share one object.
    if (pen.lopnStyle == PS_USERSTYLE) pen.lopnStyle = PS_DASH;
    Select(ObjectKey('P', pen), EMR_CREATEPEN, {int32_t(pen.lopnStyle), pen.lopnWidth.X, 0, int32_t(pen.lopnColor)});
}

void TEmfWriter::SetBrush(const TMetaBrush& brush) {
    // A stock object needs no create record and takes no index; the flag tells its number apart
    // from an index of this file.
    if (brush.Style == BS_NULL) {
        Record(EMR_SELECTOBJECT, {int32_t(StockObjectFlag | uint32_t(NULL_BRUSH))});
        return;
    }
    if (brush.Style == BS_PATTERN && brush.Pattern) {
        TByteWriter dib;
        AppendDib(dib, *brush.Pattern, TDibFormat(), brush.Pattern->Height, false);
        // The DIB follows type and size, the index added by Select and five values: 8 + 4 + 5 * 4
        // = 32. Its pixels start after the 40-byte info header, at 72.
        const uint32_t infoSize = 40, offset = 32;
        Select({}, EMR_CREATEDIBPATTERNBRUSHPT,
               {0, int32_t(offset), int32_t(infoSize), int32_t(offset + infoSize), int32_t(dib.Size() - infoSize)},
               dib.Bytes());
        return;
    }
    const int32_t style = brush.Style == BS_HATCHED ? BS_HATCHED : BS_SOLID;
    struct {
        int32_t Style;
        COLORREF Color;
        int Hatch;
    } key{style, brush.Color, brush.Hatch};
    Select(ObjectKey('B', key), EMR_CREATEBRUSHINDIRECT, {style, int32_t(brush.Color), brush.Hatch});
}

void TEmfWriter::SetFont(const LOGFONT& font) {
    std::vector<Byte> tail;
    const Byte flags[8] = {font.lfItalic,       font.lfUnderline,     font.lfStrikeOut, font.lfCharSet,
                           font.lfOutPrecision, font.lfClipPrecision, font.lfQuality,   font.lfPitchAndFamily};
    tail.insert(tail.end(), flags, flags + 8);
    std::vector<uint16_t> face = Utf8ToUtf16(String(font.lfFaceName));
    // The field has a fixed length: a short name is filled with zeros, a long one is cut and needs
    // its last unit cleared to stay terminated.
    face.resize(LF_FACESIZE, 0);
    face.back() = 0;
    for (uint16_t unit : face) {
        tail.push_back(Byte(unit));
        tail.push_back(Byte(unit >> 8));
    }
    Select(ObjectKey('F', font), EMR_EXTCREATEFONTINDIRECTW,
           {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight}, tail);
}

void TEmfWriter::SetBkColor(COLORREF color) { Record(EMR_SETBKCOLOR, {int32_t(color)}); }
void TEmfWriter::SetBkMode(int mode) { Record(EMR_SETBKMODE, {mode}); }
void TEmfWriter::SetTextColor(COLORREF color) { Record(EMR_SETTEXTCOLOR, {int32_t(color)}); }
void TEmfWriter::SetTextAlign(unsigned align) { Record(EMR_SETTEXTALIGN, {int32_t(align)}); }
void TEmfWriter::SetROP2(int mode) { Record(EMR_SETROP2, {mode}); }
void TEmfWriter::SetPolyFillMode(int mode) { Record(EMR_SETPOLYFILLMODE, {mode}); }
void TEmfWriter::SetStretchBltMode(int mode) { Record(EMR_SETSTRETCHBLTMODE, {mode}); }
void TEmfWriter::IntersectClipRect(const TRect& r) { Record(EMR_INTERSECTCLIPRECT, RectValues(r)); }
void TEmfWriter::ExcludeClipRect(const TRect& r) { Record(EMR_EXCLUDECLIPRECT, RectValues(r)); }
void TEmfWriter::MoveTo(TPoint p) { Record(EMR_MOVETOEX, {p.X, p.Y}); }
void TEmfWriter::LineTo(TPoint p) { Record(EMR_LINETO, {p.X, p.Y}); }
void TEmfWriter::Rectangle(const TRect& r) { Record(EMR_RECTANGLE, RectValues(r)); }
void TEmfWriter::Ellipse(const TRect& r) { Record(EMR_ELLIPSE, RectValues(r)); }

void TEmfWriter::RoundRect(const TRect& r, TSize c) {
    std::vector<int32_t> values = RectValues(r);
    AppendValues(values, {c.cx, c.cy});
    Record(EMR_ROUNDRECT, values);
}

void TEmfWriter::Arc(TArcKind kind, const TRect& r, TPoint s, TPoint e) {
    std::vector<int32_t> values = RectValues(r);
    AppendValues(values, {s.X, s.Y, e.X, e.Y});
    Record(kind == akArc ? EMR_ARC : kind == akChord ? EMR_CHORD : EMR_PIE, values);
}

void TEmfWriter::Points(uint32_t type, const std::vector<TPoint>& points) {
    std::vector<int32_t> values = BoundsOf(points);
    values.push_back(int32_t(points.size()));
    for (TPoint p : points) AppendValues(values, {p.X, p.Y});
    Record(type, values);
}

void TEmfWriter::Polygon(const std::vector<TPoint>& points) { Points(EMR_POLYGON, points); }
void TEmfWriter::Polyline(const std::vector<TPoint>& points) { Points(EMR_POLYLINE, points); }

void TEmfWriter::PolyPolygon(const std::vector<std::vector<TPoint>>& polygons) {
    std::vector<TPoint> all;
    for (const auto& polygon : polygons) all.insert(all.end(), polygon.begin(), polygon.end());
    // The points go out as one flat list that the counts divide again: a triangle and a square
    // give 2, 7, 3, 4 and then seven points.
    std::vector<int32_t> values = BoundsOf(all);
    AppendValues(values, {int32_t(polygons.size()), int32_t(all.size())});
    for (const auto& polygon : polygons) values.push_back(int32_t(polygon.size()));
    for (TPoint p : all) AppendValues(values, {p.X, p.Y});
    Record(EMR_POLYPOLYGON, values);
}

void TEmfWriter::SetPixel(TPoint p, COLORREF color) { Record(EMR_SETPIXELV, {p.X, p.Y, int32_t(color)}); }

void TEmfWriter::TextOut(TPoint p, unsigned options, const TRect* rect, const String& text) {
    const std::vector<uint16_t> units = Utf8ToUtf16(text);
    std::vector<Byte> tail;
    for (uint16_t unit : units) {
        tail.push_back(Byte(unit));
        tail.push_back(Byte(unit >> 8));
    }
    // Both flags kept here refer to the rectangle, so they are cleared below when there is none.
    options &= ETO_OPAQUE | ETO_CLIPPED;
    const TRect clip = rect && options ? *rect : TRect();
    if (!rect) options = 0;
    // Bounds unknown (0, 0, -1, -1); graphics mode 1; no scales; then the text block.
    std::vector<int32_t> values{0, 0, -1, -1, 1, 0, 0, p.X, p.Y, int32_t(units.size()), 76, int32_t(options)};
    AppendValues(values, RectValues(clip));
    values.push_back(0);  // no character widths
    Record(EMR_EXTTEXTOUTW, values, tail);
}

void TEmfWriter::StretchImage(const TRect& dest, const TRect& source, uint32_t rop, const TRaster& image) {
    TByteWriter dib;
    AppendDib(dib, image, TDibFormat(), image.Height, false);
    // The DIB follows 18 values: 8 + 18 * 4 = 80.
    const int32_t infoSize = 40, offset = 80;
    // The source's origin counts from the bottom row of the bottom-up DIB.
    const int sourceY = image.Height - source.Bottom;
    // The bounds are sorted because a mirrored destination has its edges swapped, and are
    // inclusive: edges 50 and 10 give 10 to 49. The destination itself is written unsorted, which
    // keeps the mirroring.
    std::vector<int32_t> values =
        RectValues({std::min(dest.Left, dest.Right), std::min(dest.Top, dest.Bottom),
                    std::max(dest.Left, dest.Right) - 1, std::max(dest.Top, dest.Bottom) - 1});
    AppendValues(values,
                 {dest.Left, dest.Top, source.Left, sourceY, source.Width(), source.Height(), offset, infoSize,
                  offset + infoSize, int32_t(dib.Size()) - infoSize, 0, int32_t(rop), dest.Width(), dest.Height()});
    Record(EMR_STRETCHDIBITS, values, dib.Bytes());
}

void TEmfWriter::PatBlt(const TRect& r, uint32_t rop) {
    std::vector<int32_t> values = RectValues({r.Left, r.Top, r.Right - 1, r.Bottom - 1});
    const float identity[6] = {1, 0, 0, 1, 0, 0};
    AppendValues(values, {r.Left, r.Top, r.Width(), r.Height(), int32_t(rop), 0, 0});
    // Record takes only integers, so the bits of each float are copied; a conversion would write 1
    // for 1.0 instead of 0x3F800000.
    for (float f : identity) {
        int32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        values.push_back(bits);
    }
    // Zero offsets and sizes tell the reader that there is no source bitmap.
    AppendValues(values, {0, 0, 0, 0, 0, 0});
    Record(EMR_BITBLT, values);
}

/*
 * Replays the records of a Windows metafile on a TMetaPlayer. PlayWmfRecords steps through the
 * file from RecordsStart, wraps the bytes of one record at a time in a TWmfRecord, and passes it
 * to PlayRecord, which picks out the parameters and calls the player. Records that carry a bitmap
 * decode it through DibAt and, when they draw it, place the source area with SourceRect. Created
 * objects go into the slot the player reports as free, and later records name them by that number,
 * so the records have to be played in file order.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/graphics/codecs/bmp_codec.h"
#include "platform/graphics/metafile_format.h"
#include "platform/graphics/raster_ops.h"
#include "platform/graphics/text_output.h"
#include "platform/graphics/wmf_records.h"
#include "platform/rtl/ansi.h"
#include "platform/rtl/unicode.h"

namespace {

// One record: 16-bit parameters from offset 6, many of them stored last first.
class TWmfRecord {
public:
    explicit TWmfRecord(const TByteView& bytes) : FBytes(bytes) {}
    uint16_t Function() const { return FBytes.U16(4); }
    // Counted in 16-bit words, the unit of the record's own size field, so the result can be
    // compared with a parameter count plus the three header words.
    size_t Words() const { return FBytes.Size() / 2; }
    int P(size_t i) const { return FBytes.I16(6 + 2 * i); }
    unsigned U(size_t i) const { return FBytes.U16(6 + 2 * i); }
    // The index still counts 16-bit words: a 32-bit value at i takes up parameters i and i + 1,
    // low word first.
    uint32_t U32(size_t i) const { return FBytes.U32(6 + 2 * i); }
    const TByteView& Bytes() const { return FBytes; }
    // A rectangle stored bottom, right, top, left from parameter i.
    TRect ReversedRect(size_t i) const { return {P(i + 3), P(i + 2), P(i + 1), P(i)}; }
    // A point is stored y first, so x is the later word.
    TPoint ReversedPoint(size_t i) const { return {P(i + 1), P(i)}; }
    // Points are stored x first, unlike single points. The At call spans the whole array, four
    // bytes a point, before the vector is allocated for a count that comes from the file.
    std::vector<TPoint> Points(size_t first, size_t count) const {
        FBytes.At(6 + 2 * first, count * 4);
        std::vector<TPoint> points(count);
        for (size_t k = 0; k < count; ++k) points[k] = {P(first + 2 * k), P(first + 2 * k + 1)};
        return points;
    }
    // Windows-1252 text, or with `symbol` the Symbol encoding's own bytes.
    String Text(size_t byteOffset, size_t count, bool symbol = false) const {
        // The offset counts from the start of the record, header included, not from the first
        // parameter.
        const Byte* text = FBytes.At(byteOffset, count);
        std::string_view bytes(reinterpret_cast<const char*>(text), count);
        while (!bytes.empty() && bytes.back() == '\0') bytes.remove_suffix(1);
        if (!symbol) return AnsiToUtf8(bytes);
        String utf8;
        // The cast through unsigned char keeps bytes above 127 in the range 128 to 255; a signed
        // char would reach AppendUtf8 as a negative number. Byte 0xB7 becomes the character
        // U+00B7.
        for (char c : bytes) AppendUtf8(utf8, static_cast<unsigned char>(c));
        return utf8;
    }

private:
    TByteView FBytes;
};

// Where the rows of the DIB `info` begin when they end the record and the
// colour table the header implies leaves them too little room (a monochrome
// brush written without its table); SIZE_MAX when that does not happen.
size_t ShortTableEnd(const TByteView& info) {
    // The 36 bytes reach to the end of the colour count at offset 32, the last field read here.
    if (!info.Has(0, 36) || info.U32(0) < 40 || info.U32(16) != 0) return SIZE_MAX;  // uncompressed info headers only
    // The height is widened before abs because a top-down DIB stores it negative, and the lowest
    // 32-bit value has no positive counterpart in 32 bits.
    const int64_t width = info.I32(4), height = std::abs(int64_t(info.I32(8)));
    const int bits = info.U16(14);
    if (width <= 0 || height <= 0 || width > MaxImageSide || height > MaxImageSide || bits > 8 || bits == 0)
        return SIZE_MAX;
    // A stored count of 0 means the full table, 2 entries for 1 bit and 256 for 8; a larger count
    // than the depth allows is cut to that.
    const uint64_t colours = info.U32(32) ? std::min<uint64_t>(info.U32(32), uint64_t(1) << bits) : uint64_t(1) << bits;
    // The last row is counted without its padding. For 10 pixels at 1 bit and 8 rows that is 7 * 4
    // + 2 = 30 bytes.
    const uint64_t rows =
        uint64_t(DibStride(int(width), bits)) * uint64_t(height - 1) + (uint64_t(width) * bits + 7) / 8;
    const uint64_t header = info.U32(0);
    // Both tests matter: the table must not fit, yet the rows must fit without it. A 32 x 8
    // monochrome DIB of 72 bytes has a 40-byte header and 32 bytes of rows; with 8 bytes of table
    // it would need 80, so the rows are taken to start at 72 - 32 = 40.
    if (header + colours * 4 + rows <= info.Size() || header + rows > info.Size()) return SIZE_MAX;
    return size_t(info.Size() - rows);
}

// A DIB from `offset` to the end of the record.
TDib DibAt(const TWmfRecord& r, size_t offset) {
    // The view starts at the DIB header, so the row position from ShortTableEnd counts from there
    // too and not from the record.
    const TByteView info = r.Bytes().From(offset);
    return DecodeDib(info, nullptr, false, ShortTableEnd(info));
}

// The DIB's source rectangle (origin counted from its bottom row for
// bottom-up DIBs) as top-down pixel corners.
TRect SourceRect(const TDib& dib, int x, int y, int width, int height) {
    // For a bottom-up image 100 rows high, y = 10 and height = 20 give top = 100 - 10 - 20 = 70,
    // so rows 70 to 89 are used.
    const int top = dib.TopDown ? y : dib.Image.Height - y - height;
    return {x, top, x + width, top + height};
}

// The five words fill bytes 6 to 15 of the record, the eight single-byte fields follow at 16 to
// 23, and the face name runs from 24 to the end of the record or for LF_FACESIZE bytes, whichever
// is shorter.
LOGFONT ReadFont(const TWmfRecord& r) {
    const TByteView& b = r.Bytes();
    LOGFONT font;
    font.lfHeight = r.P(0);
    font.lfWidth = r.P(1);
    font.lfEscapement = r.P(2);
    font.lfOrientation = r.P(3);
    font.lfWeight = r.P(4);
    font.lfItalic = b.U8(16);
    font.lfUnderline = b.U8(17);
    font.lfStrikeOut = b.U8(18);
    font.lfCharSet = b.U8(19);
    font.lfOutPrecision = b.U8(20);
    font.lfClipPrecision = b.U8(21);
    font.lfQuality = b.U8(22);
    font.lfPitchAndFamily = b.U8(23);
    const size_t length = std::min<size_t>(b.Size() > 24 ? b.Size() - 24 : 0, LF_FACESIZE);
    String face = r.Text(24, length);
    // Text trims zeros at the end alone, so anything after a terminator inside the field is cut
    // here.
    face = face.substr(0, face.find('\0'));
    // The conversion to UTF-8 can make the name longer than the bytes read, so the length is
    // limited again before the copy into the fixed array.
    face = face.substr(0, LF_FACESIZE - 1);
    std::copy(face.begin(), face.end(), font.lfFaceName);
    return font;
}

void PlayRecord(const TWmfRecord& r, TMetaPlayer& player) {
    switch (r.Function()) {
        case WMF_SETBKCOLOR: player.SetBkColor(r.U32(0)); break;
        case WMF_SETBKMODE: player.SetBkMode(r.P(0)); break;
        case WMF_SETMAPMODE: player.SetMapMode(r.P(0)); break;
        case WMF_SETROP2: player.SetROP2(r.P(0)); break;
        case WMF_SETPOLYFILLMODE: player.SetPolyFillMode(r.P(0)); break;
        case WMF_SETSTRETCHBLTMODE: player.SetStretchBltMode(r.P(0)); break;
        case WMF_SETTEXTCOLOR: player.SetTextColor(r.U32(0)); break;
        case WMF_SETTEXTALIGN: player.SetTextAlign(r.U(0)); break;
        case WMF_SETWINDOWORG: player.SetWindowOrg(r.ReversedPoint(0)); break;
        // Extents are stored like points, y first, and are swapped here into width and height.
        case WMF_SETWINDOWEXT: player.SetWindowExt({r.P(1), r.P(0)}); break;
        case WMF_SETVIEWPORTORG: player.SetViewportOrg(r.ReversedPoint(0)); break;
        case WMF_SETVIEWPORTEXT: player.SetViewportExt({r.P(1), r.P(0)}); break;
        case WMF_OFFSETWINDOWORG: player.OffsetWindowOrg(r.ReversedPoint(0)); break;
        case WMF_OFFSETVIEWPORTORG: player.OffsetViewportOrg(r.ReversedPoint(0)); break;
        // The words are stored as y denominator, y numerator, x denominator, x numerator, so
        // reading them backwards gives x before y and numerator before denominator.
        case WMF_SCALEWINDOWEXT: player.ScaleWindowExt(r.P(3), r.P(2), r.P(1), r.P(0)); break;
        case WMF_SCALEVIEWPORTEXT: player.ScaleViewportExt(r.P(3), r.P(2), r.P(1), r.P(0)); break;
        case WMF_LINETO: player.LineTo(r.ReversedPoint(0)); break;
        case WMF_MOVETO: player.MoveTo(r.ReversedPoint(0)); break;
        case WMF_EXCLUDECLIPRECT: player.ExcludeClipRect(r.ReversedRect(0)); break;
        case WMF_INTERSECTCLIPRECT: player.IntersectClipRect(r.ReversedRect(0)); break;
        // Words 0 and 1 hold the end point, 2 and 3 the start point, and 4 to 7 the bounding
        // rectangle; pie and chord share this layout.
        case WMF_ARC: player.Arc(akArc, r.ReversedRect(4), r.ReversedPoint(2), r.ReversedPoint(0)); break;
        case WMF_PIE: player.Arc(akPie, r.ReversedRect(4), r.ReversedPoint(2), r.ReversedPoint(0)); break;
        case WMF_CHORD: player.Arc(akChord, r.ReversedRect(4), r.ReversedPoint(2), r.ReversedPoint(0)); break;
        case WMF_ELLIPSE: player.Ellipse(r.ReversedRect(0)); break;
        case WMF_RECTANGLE: player.Rectangle(r.ReversedRect(0)); break;
        case WMF_ROUNDRECT: player.RoundRect(r.ReversedRect(2), {r.P(1), r.P(0)}); break;
        // The raster operation takes words 0 and 1, then come height, width, y and x.
        case WMF_PATBLT: player.PatBlt(Bounds(r.P(5), r.P(4), r.P(3), r.P(2)), r.U32(0)); break;
        case WMF_SAVEDC: player.SaveDC(); break;
        case WMF_RESTOREDC: player.RestoreDC(r.P(0)); break;
        case WMF_SETPIXEL: player.SetPixel(r.ReversedPoint(2), r.U32(0)); break;
        case WMF_TEXTOUT: {
            // A negative count is read as an empty string instead of turning into a huge size_t.
            const size_t count = size_t(std::max(r.P(0), 0));
            // The position follows the string, so its place depends on the length: 5 bytes take 3
            // words, which puts y at word 4 and x at word 5.
            const size_t after = 1 + (count + 1) / 2;  // the string is padded to a word
            player.TextOut(r.ReversedPoint(after), 0, nullptr, r.Text(8, count, player.SymbolFont()));
            break;
        }
        case WMF_EXTTEXTOUT: {
            const TPoint at = r.ReversedPoint(0);
            const size_t count = size_t(std::max(r.P(2), 0));
            const unsigned options = r.U(3);
            // The four rectangle words are present just when one of these flags is set, and they
            // move the text from byte 14 to byte 22.
            const bool hasRect = options & (ETO_OPAQUE | ETO_CLIPPED);
            // This rectangle is stored left, top, right, bottom, so ReversedRect does not apply.
            const TRect rect = hasRect ? TRect{r.P(4), r.P(5), r.P(6), r.P(7)} : TRect();
            const size_t textAt = 6 + 2 * (hasRect ? 8 : 4);
            // The advances, one word per byte, follow the text padded to a word.
            const size_t dxAt = textAt + (count + 1) / 2 * 2;
            std::vector<int> advances;
            // The advances are optional: unless there is one for every byte, the list stays empty.
            // With 5 bytes of text at offset 14 they would start at 20.
            if (r.Bytes().Has(dxAt, 2 * count))
                for (size_t i = 0; i < count; ++i) advances.push_back(r.Bytes().I16(dxAt + 2 * i));
            player.TextOut(at, options, hasRect ? &rect : nullptr, r.Text(textAt, count, player.SymbolFont()),
                           advances);
            break;
        }
        case WMF_POLYGON: player.Polygon(r.Points(1, size_t(std::max(r.P(0), 0)))); break;
        case WMF_POLYLINE: player.Polyline(r.Points(1, size_t(std::max(r.P(0), 0)))); break;
        case WMF_POLYPOLYGON: {
            const size_t polygons = r.U(0);
            r.Bytes().At(8, polygons * 2);
            std::vector<std::vector<TPoint>> all;
            // The points of all polygons follow the table of counts. With counts 3 and 4 the first
            // polygon starts at word 3 and the second at 3 + 2 * 3 = 9.
            size_t next = 1 + polygons;
            for (size_t i = 0; i < polygons; ++i) {
                const size_t count = r.U(1 + i);
                all.push_back(r.Points(next, count));
                next += 2 * count;
            }
            player.PolyPolygon(all);
            break;
        }
        case WMF_SELECTOBJECT: player.SelectObject(r.U(0)); break;
        case WMF_DELETEOBJECT: player.DeleteObject(r.U(0)); break;
        case WMF_CREATEPENINDIRECT: {
            LOGPEN pen;
            // The mask keeps the line style and drops the end cap and join bits stored above it.
            pen.lopnStyle = r.U(0) & 0x0F;
            pen.lopnWidth = {r.P(1), 0};
            pen.lopnColor = r.U32(3) & 0xFFFFFF;
            player.CreatePen(player.FreeIndex(), pen);
            break;
        }
        case WMF_CREATEBRUSHINDIRECT: {
            TMetaBrush brush;
            brush.Style = r.U(0);
            brush.Color = r.U32(1) & 0xFFFFFF;
            brush.Hatch = r.P(3);
            // Other styles would need a pattern that this record does not carry, so they fall back
            // to the solid colour.
            if (brush.Style != BS_SOLID && brush.Style != BS_NULL && brush.Style != BS_HATCHED) brush.Style = BS_SOLID;
            player.CreateBrush(player.FreeIndex(), brush);
            break;
        }
        case WMF_DIBCREATEPATTERNBRUSH: {
            const size_t index = player.FreeIndex();
            // The slot is filled even though nothing is decoded, because later records count on
            // the numbering of the objects.
            if (r.U(0) == BS_PATTERN) {  // an old device-dependent bitmap
                player.CreateOther(index);
                break;
            }
            TMetaBrush brush;
            brush.Style = BS_PATTERN;
            brush.Pattern = std::make_shared<const TRaster>(DibAt(r, 10).Image);
            player.CreateBrush(index, brush);
            break;
        }
        case WMF_CREATEFONTINDIRECT: player.CreateFont(player.FreeIndex(), ReadFont(r)); break;
        // These objects are not reproduced, but each takes a slot so that the indexes of later
        // objects match the file.
        case WMF_CREATEPATTERNBRUSH:
        case WMF_CREATEPALETTE:
        case WMF_CREATEREGION:
        case WMF_CREATEBITMAPINDIRECT:
        case WMF_CREATEBITMAP: player.CreateOther(player.FreeIndex()); break;
        case WMF_DIBBITBLT: {
            const uint32_t rop = r.U32(0);
            // The high byte of the function number is its parameter count, here 9, so a record of
            // 9 + 3 = 12 words has no room for a bitmap. This form has an extra unused word before
            // the height, which moves the destination one parameter up.
            if (r.Words() == size_t(WMF_DIBBITBLT >> 8) + 3) {  // no bitmap: a pattern fill
                player.PatBlt(Bounds(r.P(8), r.P(7), r.P(6), r.P(5)), rop);
                break;
            }
            // The DIB follows eight parameter words: 6 + 2 * 8 = 22. Source and destination share
            // one size because this operation does not stretch.
            const TDib dib = DibAt(r, 22);
            const int width = r.P(5), height = r.P(4);
            player.StretchImage(r.ReversedPoint(6), {width, height}, SourceRect(dib, r.P(3), r.P(2), width, height),
                                rop, dib.Image);
            break;
        }
        case WMF_DIBSTRETCHBLT: {
            const uint32_t rop = r.U32(0);
            if (r.Words() == size_t(WMF_DIBSTRETCHBLT >> 8) + 3) {
                player.PatBlt(Bounds(r.P(10), r.P(9), r.P(8), r.P(7)), rop);
                break;
            }
            // Ten parameter words precede the DIB, since the source has its own height and width
            // in words 2 and 3.
            const TDib dib = DibAt(r, 26);
            player.StretchImage(r.ReversedPoint(8), {r.P(7), r.P(6)}, SourceRect(dib, r.P(5), r.P(4), r.P(3), r.P(2)),
                                rop, dib.Image);
            break;
        }
        case WMF_STRETCHDIB: {
            // Word 2 tells how the colour table is to be read and is not used here; the DIB starts
            // after eleven words.
            const TDib dib = DibAt(r, 28);
            player.StretchImage(r.ReversedPoint(9), {r.P(8), r.P(7)}, SourceRect(dib, r.P(6), r.P(5), r.P(4), r.P(3)),
                                r.U32(0), dib.Image);
            break;
        }
        case WMF_SETDIBTODEV: {
            const TDib dib = DibAt(r, 24);
            const int width = r.P(6), height = r.P(5);
            // The record stores no raster operation, so the pixels are plainly copied.
            player.StretchImage(r.ReversedPoint(7), {width, height}, SourceRect(dib, r.P(4), r.P(3), width, height),
                                SRCCOPY, dib.Image);
            break;
        }
        default: break;  // records that draw nothing here (escapes, palettes, regions)
    }
}

}  // namespace

// Playback ends at the record with function 0. The step to the next record comes from the size
// field alone, so the way PlayRecord reads a record has no influence on where the next one begins.
void PlayWmfRecords(const TByteView& file, const TMetafileInfo& info, TMetaPlayer& player) {
    for (size_t at = info.RecordsStart;;) {
        const size_t bytes = size_t(file.U32(at)) * 2;
        const TWmfRecord record(file.Sub(at, bytes));
        if (record.Function() == 0) return;
        PlayOrSkip([&] { PlayRecord(record, player); });
        at += bytes;
    }
}

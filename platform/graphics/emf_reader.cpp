/*
 * Reads an enhanced metafile and turns its records into calls on a TMetaPlayer. PlayEmfRecords
 * cuts the file into records by the size each one states, wraps one at a time in a TEmfRecord and
 * hands it to PlayRecord, which picks the player call by record type. Records with arrays,
 * bitmaps, fonts or text go through helpers that decode them first. Nothing is kept here between
 * records: the drawing state, the object table and the open path are the player's, so records must
 * be played in file order.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/graphics/codecs/bmp_codec.h"
#include "platform/graphics/codecs/utf16.h"
#include "platform/graphics/emf_records.h"
#include "platform/graphics/metafile_format.h"
#include "platform/graphics/raster_ops.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/ansi.h"
#include "platform/rtl/unicode.h"

namespace {

// One record, read by offsets that count from its own start. The type is at 0 and the size at 4,
// so a record's own fields begin at 8.
class TEmfRecord {
public:
    explicit TEmfRecord(const TByteView& bytes) : FBytes(bytes) {}
    uint32_t Type() const { return FBytes.U32(0); }
    int I(size_t offset) const { return FBytes.I32(offset); }
    uint32_t U(size_t offset) const { return FBytes.U32(offset); }
    TPoint Point(size_t offset) const { return {I(offset), I(offset + 4)}; }
    TRect Rect(size_t offset) const { return {I(offset), I(offset + 4), I(offset + 8), I(offset + 12)}; }
    // The bits are copied with memcpy because reading an integer through a float pointer would
    // break the aliasing rules.
    float F(size_t offset) const {
        const uint32_t bits = U(offset);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Takes 24 bytes, so in EMR_MODIFYWORLDTRANSFORM, whose matrix starts at 8, the mode follows
    // at 32.
    TXForm Form(size_t offset) const {
        TXForm form;
        form.M11 = F(offset);
        form.M12 = F(offset + 4);
        form.M21 = F(offset + 8);
        form.M22 = F(offset + 12);
        form.Dx = F(offset + 16);
        form.Dy = F(offset + 20);
        return form;
    }
    // `count` points of 32-bit (or, with `small`, 16-bit) coordinates at `offset`.
    std::vector<TPoint> Points(size_t offset, size_t count, bool small) const {
        const size_t each = small ? 4 : 8;
        // The pointer is dropped: the call asks for the whole array before memory is set aside for
        // a count that comes from the file.
        FBytes.At(offset, count * each);
        std::vector<TPoint> points(count);
        for (size_t k = 0; k < count; ++k) {
            // With 16-bit coordinates at offset 28, point 3 is read at 28 + 3 * 4 = 40; with
            // 32-bit ones, at 52.
            const size_t at = offset + k * each;
            points[k] = small ? TPoint{FBytes.I16(at), FBytes.I16(at + 2)} : Point(at);
        }
        return points;
    }
    const TByteView& Bytes() const { return FBytes; }

private:
    // Held by value: PlayEmfRecords passes in a temporary view, which is gone before the record is
    // played.
    TByteView FBytes;
};

// The DIB a record carries: its header at offBmi (cbBmi bytes), its rows at offBits.
TDib DibOf(const TEmfRecord& r, size_t bmiField) {
    // Four fields in a row, so `bmiField` 84 reads 84, 88, 92 and 96. Both offsets count from the
    // start of the record, not from these fields.
    const uint32_t offBmi = r.U(bmiField), cbBmi = r.U(bmiField + 4), offBits = r.U(bmiField + 8),
                   cbBits = r.U(bmiField + 12);
    const TByteView info = r.Bytes().Sub(offBmi, cbBmi);
    const TByteView bits = r.Bytes().Sub(offBits, cbBits);
    return DecodeDib(info, &bits);
}

// The record's coordinates come from the file: a rectangle whose edges don't
// fit an int is damaged data, not something to wrap around.
TRect SourceRect(const TEmfRecord& r, const TDib& dib, int x, int y, int width, int height) {
    // The result counts rows from the top of the image, while a bottom-up DIB's source y counts
    // from its bottom. With an image 100 high, y 10 and height 20, the top is 100 - 10 - 20 = 70
    // and the bottom 90. The sums are made in 64 bits so that they can be tested before they are
    // narrowed.
    const int64_t top = dib.TopDown ? int64_t{y} : int64_t{dib.Image.Height} - y - height;
    const int64_t right = int64_t{x} + width, bottom = top + height;
    const auto fits = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
    if (!fits(top) || !fits(right) || !fits(bottom)) r.Bytes().Fail("a bitmap rectangle is out of range");
    return {x, static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
}

// EMR_ALPHABLEND: the source part of the DIB with straight alpha. With
// AC_SRC_ALPHA its pixels carry premultiplied alpha; the constant alpha of
// the blend function scales every pixel.
void AlphaBlend(const TEmfRecord& r, TMetaPlayer& player) {
    enum : uint8_t { AC_SRC_ALPHA = 1 };
    // The blend function is four single bytes; byte 2 is the constant alpha and byte 3 the alpha
    // format.
    const Byte* blend = r.Bytes().At(40, 4);
    const uint32_t constant = blend[2];
    const bool perPixel = blend[3] & AC_SRC_ALPHA;
    const TDib dib = DibOf(r, 84);
    const TRect wanted = SourceRect(r, dib, r.I(44), r.I(48), r.I(100), r.I(104));
    TRect source;
    // Only source pixels the DIB really has are read, so the row pointers below stay inside the
    // image; with none left there is nothing to blend.
    if (!IntersectRect(source, wanted, {0, 0, dib.Image.Width, dib.Image.Height})) return;
    TRaster part(source.Width(), source.Height());
    for (int y = 0; y < part.Height; ++y) {
        const uint32_t* in = dib.Image.Row(source.Top + y) + source.Left;
        uint32_t* out = part.Row(y);
        for (int x = 0; x < part.Width; ++x) {
            uint32_t p = in[x];
            uint32_t alpha = 255;
            // Without per-pixel alpha in both the blend function and the DIB, the pixel counts as
            // opaque and its colour is taken as it stands.
            if (perPixel && dib.HasAlpha) {
                alpha = p >> 24;
                // A fully transparent pixel has no colour to recover, and the division below would
                // be by zero.
                if (alpha == 0) {
                    out[x] = 0;
                    continue;
                }
                uint32_t straight = 0;
                // Undoes the premultiplication channel by channel, rounding to nearest: 64 at
                // alpha 128 gives (64 * 255 + 64) / 128 = 128. A channel greater than its alpha
                // would pass 255 and spill into the next one, hence the limit.
                for (int shift = 0; shift < 24; shift += 8)
                    straight |= std::min<uint32_t>(255, (((p >> shift) & 0xFF) * 255 + alpha / 2) / alpha) << shift;
                p = straight;
            }
            // Alpha 128 under a constant of 128 becomes (16384 + 127) / 255 = 64. The result never
            // passes 255, so it fits the top byte.
            out[x] = (p & 0xFFFFFF) | ((alpha * constant + 127) / 255) << 24;
        }
    }
    player.BlendImage({r.I(24), r.I(28)}, {r.I(32), r.I(36)}, part);
}

// Plays several point lists from one record: a table of counts at 32, then the points of all lists
// end to end. `small` means 16-bit coordinates; `closed` tells polygons from polylines.
void PlayPolyPolygon(const TEmfRecord& r, TMetaPlayer& player, bool small, bool closed) {
    const size_t polygons = r.U(24), total = r.U(28);
    r.Bytes().At(32, polygons * 4);
    // The points start right after the table of counts: with two polygons, at 32 + 8 = 40.
    size_t at = 32 + polygons * 4, sum = 0;
    std::vector<std::vector<TPoint>> all;
    for (size_t i = 0; i < polygons; ++i) {
        const size_t count = r.U(32 + 4 * i);
        sum += count;
        // Tested before the points are read, so the lists together never hold more than the
        // record's stated total. Fewer points than that are accepted.
        if (sum > total) r.Bytes().Fail("a polygon has more points than the record");
        all.push_back(r.Points(at, count, small));
        at += count * (small ? 4 : 8);
    }
    // Polygons go to the player in one call because the fill mode applies to them as one figure;
    // polylines have no inside and can be drawn one by one.
    if (closed) player.PolyPolygon(all);
    else
        for (const auto& line : all) player.Polyline(line);
}

// Points with a type each: a move, a line, three points of a Bézier curve,
// any of them possibly closing the figure.
void PolyDraw(const TEmfRecord& r, TMetaPlayer& player, bool small) {
    enum : uint8_t { PT_CLOSEFIGURE = 1, PT_LINETO = 2, PT_BEZIERTO = 4, PT_MOVETO = 6 };
    const size_t count = r.U(24);
    const std::vector<TPoint> points = r.Points(28, count, small);
    // One type byte for each point, in an array that follows the last point.
    const Byte* types = r.Bytes().At(28 + count * (small ? 4 : 8), count);
    for (size_t i = 0; i < count; ++i) {
        // The closing bit can accompany a line or a curve, so it is taken off before the type is
        // compared and tested by itself at the end of the loop.
        const uint8_t type = types[i] & ~PT_CLOSEFIGURE;
        if (type == PT_MOVETO) {
            player.MoveTo(points[i]);
        } else if (type == PT_LINETO) {
            player.LineTo(points[i]);
        } else if (type == PT_BEZIERTO && i + 2 < count) {
            // The curve starts at the current position, so the record gives only two control
            // points and the end. If fewer than two points follow, no curve is drawn.
            player.PolyBezier({points[i], points[i + 1], points[i + 2]}, true);
            // Moves on to the curve's end point, so the closing bit below is read from that
            // point's type; the loop's own step then passes it.
            i += 2;
        }
        if (types[i] & PT_CLOSEFIGURE) player.CloseFigure();
    }
}

// A region's rectangles (RGNDATA at offset 16) combined with the clip; no
// region data with RGN_COPY puts the clip back.
void PlaySelectClipRegion(const TEmfRecord& r, TMetaPlayer& player) {
    const uint32_t dataSize = r.U(8);
    const int mode = r.I(12);
    if (dataSize == 0) return player.SelectClipRegion(nullptr, mode);
    // The region data begins with a 32-byte header at 16, which holds the count at 24; the
    // rectangles follow from 48, 16 bytes each.
    const size_t count = r.U(24);
    r.Bytes().At(48, count * 16);
    std::vector<TRect> rects;
    rects.reserve(count);
    for (size_t i = 0; i < count; ++i) rects.push_back(r.Rect(48 + 16 * i));
    // The player gets a pointer to a local list, valid only until this call returns.
    player.SelectClipRegion(&rects, mode);
}

// The font description starts at 12, after the object index at 8: five 32-bit fields, eight single
// bytes, then the face name in UTF-16 from 40.
LOGFONT ReadFont(const TEmfRecord& r) {
    const TByteView& b = r.Bytes();
    LOGFONT font;
    font.lfHeight = r.I(12);
    font.lfWidth = r.I(16);
    font.lfEscapement = r.I(20);
    font.lfOrientation = r.I(24);
    font.lfWeight = r.I(28);
    font.lfItalic = b.U8(32);
    font.lfUnderline = b.U8(33);
    font.lfStrikeOut = b.U8(34);
    font.lfCharSet = b.U8(35);
    font.lfOutPrecision = b.U8(36);
    font.lfClipPrecision = b.U8(37);
    font.lfQuality = b.U8(38);
    font.lfPitchAndFamily = b.U8(39);
    const Byte* face = b.At(40, 2 * LF_FACESIZE);
    // A name that fills its whole field has no terminator, so the count also stops at LF_FACESIZE.
    // A unit ends the name only when both of its bytes are zero.
    size_t units = 0;
    while (units < LF_FACESIZE && (face[2 * units] || face[2 * units + 1])) ++units;
    // The name is cut again after conversion, because one UTF-16 unit can take up to three bytes
    // in UTF-8.
    const String name = Utf16ToUtf8(face, units).substr(0, LF_FACESIZE - 1);
    std::copy(name.begin(), name.end(), font.lfFaceName);
    return font;
}

// Single-byte text: Windows-1252, or the Symbol encoding's own bytes.
String SingleByteText(const Byte* bytes, size_t count, bool symbol) {
    const std::string_view view(reinterpret_cast<const char*>(bytes), count);
    if (!symbol) return AnsiToUtf8(view);
    String text;
    // Each byte becomes the character of the same number. Taking it as a Byte keeps values above
    // 127 from turning negative where char is signed.
    for (Byte b : view) AppendUtf8(text, b);
    return text;
}

void PlayEmfText(const TEmfRecord& r, TMetaPlayer& player, bool wide) {
    const TPoint at = r.Point(36);
    const size_t count = r.U(44), offString = r.U(48);
    const unsigned options = r.U(52);
    const TRect rect = r.Rect(56);
    const uint32_t offDx = r.U(72);
    // `count` is in code units, two bytes each in the wide record and one in the other; the
    // string's offset counts from the start of the record.
    const Byte* bytes = r.Bytes().At(offString, count * (wide ? 2 : 1));
    const String s = wide ? Utf16ToUtf8(bytes, count) : SingleByteText(bytes, count, player.SymbolFont());
    // One advance per code unit (two with ETO_PDY: x and y); a character of
    // two UTF-16 units advances by both.
    std::vector<int> advances;
    const size_t step = (options & EtoPdy) ? 2 : 1;
    // Advances are optional: when the record has none, or they would run past its end, the list
    // stays empty and the text is still drawn.
    if (offDx && r.Bytes().Has(offDx, count * step * 4)) {
        for (size_t i = 0; i < count; ++i) {
            // With ETO_PDY the entries are x and y pairs and only x is read: unit 3 has its x at
            // offDx + 24.
            int advance = r.I(offDx + 4 * step * i);
            const bool pair =
                wide && i + 1 < count && (bytes[2 * i + 1] & 0xFC) == 0xD8 && (bytes[2 * i + 3] & 0xFC) == 0xDC;
            // Hostile advances wrap as the 32-bit sums they are on the wire.
            if (pair) advance = int(uint32_t(advance) + uint32_t(r.I(offDx + 4 * step * ++i)));
            // One entry per character, not per unit: a letter and a surrogate pair with advances
            // 10, 8 and 0 give 10 and 8.
            advances.push_back(advance);
        }
    }
    // The rectangle matters only for filling or clipping; otherwise, or when it is empty, the
    // player gets null.
    const bool hasRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) && !IsRectEmpty(rect);
    player.TextOut(at, options, hasRect ? &rect : nullptr, s, advances);
}

// Decodes one record and makes the matching player call. Colours are masked to their low 24 bits,
// which drops the flag byte of a COLORREF.
void PlayRecord(const TEmfRecord& r, TMetaPlayer& player) {
    switch (r.Type()) {
        case EMR_SETMAPMODE: player.SetMapMode(r.I(8)); break;
        case EMR_SETBKMODE: player.SetBkMode(r.I(8)); break;
        case EMR_SETPOLYFILLMODE: player.SetPolyFillMode(r.I(8)); break;
        case EMR_SETROP2: player.SetROP2(r.I(8)); break;
        case EMR_SETSTRETCHBLTMODE: player.SetStretchBltMode(r.I(8)); break;
        case EMR_SETTEXTALIGN: player.SetTextAlign(r.U(8)); break;
        case EMR_SETTEXTCOLOR: player.SetTextColor(r.U(8) & 0xFFFFFF); break;
        case EMR_SETBKCOLOR: player.SetBkColor(r.U(8) & 0xFFFFFF); break;
        case EMR_SETWINDOWEXTEX: player.SetWindowExt({r.I(8), r.I(12)}); break;
        case EMR_SETWINDOWORGEX: player.SetWindowOrg(r.Point(8)); break;
        case EMR_SETVIEWPORTEXTEX: player.SetViewportExt({r.I(8), r.I(12)}); break;
        case EMR_SETVIEWPORTORGEX: player.SetViewportOrg(r.Point(8)); break;
        case EMR_SCALEVIEWPORTEXTEX: player.ScaleViewportExt(r.I(8), r.I(12), r.I(16), r.I(20)); break;
        case EMR_SCALEWINDOWEXTEX: player.ScaleWindowExt(r.I(8), r.I(12), r.I(16), r.I(20)); break;
        case EMR_SETWORLDTRANSFORM: player.SetWorldTransform(r.Form(8)); break;
        case EMR_MODIFYWORLDTRANSFORM: player.ModifyWorldTransform(r.Form(8), r.I(32)); break;
        case EMR_SAVEDC: player.SaveDC(); break;
        case EMR_RESTOREDC: player.RestoreDC(r.I(8)); break;
        case EMR_EXCLUDECLIPRECT: player.ExcludeClipRect(r.Rect(8)); break;
        case EMR_INTERSECTCLIPRECT: player.IntersectClipRect(r.Rect(8)); break;
        case EMR_MOVETOEX: player.MoveTo(r.Point(8)); break;
        case EMR_LINETO: player.LineTo(r.Point(8)); break;
        case EMR_RECTANGLE: player.Rectangle(r.Rect(8)); break;
        case EMR_ELLIPSE: player.Ellipse(r.Rect(8)); break;
        case EMR_ROUNDRECT: player.RoundRect(r.Rect(8), {r.I(24), r.I(28)}); break;
        case EMR_ARC: player.Arc(akArc, r.Rect(8), r.Point(24), r.Point(32)); break;
        case EMR_CHORD: player.Arc(akChord, r.Rect(8), r.Point(24), r.Point(32)); break;
        case EMR_PIE: player.Arc(akPie, r.Rect(8), r.Point(24), r.Point(32)); break;
        case EMR_SETPIXELV: player.SetPixel(r.Point(8), r.U(16) & 0xFFFFFF); break;
        // The poly records carry their bounds at 8, which are not used, then the count at 24 and
        // the points from 28.
        case EMR_POLYGON: player.Polygon(r.Points(28, r.U(24), false)); break;
        case EMR_POLYGON16: player.Polygon(r.Points(28, r.U(24), true)); break;
        case EMR_POLYLINE: player.Polyline(r.Points(28, r.U(24), false)); break;
        case EMR_POLYLINE16: player.Polyline(r.Points(28, r.U(24), true)); break;
        case EMR_POLYLINETO: player.PolylineTo(r.Points(28, r.U(24), false)); break;
        case EMR_POLYLINETO16: player.PolylineTo(r.Points(28, r.U(24), true)); break;
        case EMR_POLYBEZIER: player.PolyBezier(r.Points(28, r.U(24), false), false); break;
        case EMR_POLYBEZIER16: player.PolyBezier(r.Points(28, r.U(24), true), false); break;
        // The last argument tells whether the curve goes on from the current position (true) or
        // the first point of the list is its start (false).
        case EMR_POLYBEZIERTO: player.PolyBezier(r.Points(28, r.U(24), false), true); break;
        case EMR_POLYBEZIERTO16: player.PolyBezier(r.Points(28, r.U(24), true), true); break;
        case EMR_POLYPOLYGON: PlayPolyPolygon(r, player, false, true); break;
        case EMR_POLYPOLYGON16: PlayPolyPolygon(r, player, true, true); break;
        case EMR_POLYPOLYLINE: PlayPolyPolygon(r, player, false, false); break;
        case EMR_POLYPOLYLINE16: PlayPolyPolygon(r, player, true, false); break;
        case EMR_POLYDRAW: PolyDraw(r, player, false); break;
        case EMR_POLYDRAW16: PolyDraw(r, player, true); break;
        case EMR_BEGINPATH: player.BeginPath(); break;
        case EMR_ENDPATH: player.EndPath(); break;
        case EMR_ABORTPATH: player.AbortPath(); break;
        case EMR_CLOSEFIGURE: player.CloseFigure(); break;
        case EMR_FILLPATH: player.FillPath(); break;
        case EMR_STROKEPATH: player.StrokePath(); break;
        case EMR_STROKEANDFILLPATH: player.StrokeAndFillPath(); break;
        case EMR_FLATTENPATH: player.FlattenPath(); break;
        case EMR_WIDENPATH: player.WidenPath(); break;
        case EMR_SELECTCLIPPATH: player.SelectClipPath(r.I(8)); break;
        case EMR_EXTSELECTCLIPRGN: PlaySelectClipRegion(r, player); break;
        case EMR_EXTTEXTOUTW: PlayEmfText(r, player, true); break;
        case EMR_EXTTEXTOUTA: PlayEmfText(r, player, false); break;
        case EMR_SELECTOBJECT: {
            const uint32_t index = r.U(8);
            // The flag marks a stock object, whose number is what remains once it is cleared;
            // other indexes name objects that earlier records created.
            if (index & StockObjectFlag) player.SelectStockObject(int(index & ~StockObjectFlag));
            else player.SelectObject(index);
            break;
        }
        case EMR_DELETEOBJECT: player.DeleteObject(r.U(8)); break;
        case EMR_CREATEPEN: {
            LOGPEN pen;
            // Keeps only the line style; the higher bits carry other pen attributes.
            pen.lopnStyle = r.U(12) & 0x0F;
            pen.lopnWidth = {r.I(16), 0};
            pen.lopnColor = r.U(24) & 0xFFFFFF;
            player.CreatePen(r.U(8), pen);
            break;
        }
        case EMR_EXTCREATEPEN: {
            enum : uint32_t { PS_GEOMETRIC = 0x00010000 };
            const uint32_t style = r.U(28);
            LOGPEN pen;
            pen.lopnStyle = style & 0x0F;
            // Cosmetic pens are one pixel wide whatever the record says.
            pen.lopnWidth = {(style & PS_GEOMETRIC) ? r.I(32) : 1, 0};
            pen.lopnColor = r.U(40) & 0xFFFFFF;
            // A pen with a null brush draws nothing. Replacing the style here also means that no
            // dash lengths are read for it.
            if (r.U(36) == BS_NULL) pen.lopnStyle = PS_NULL;
            std::vector<int> dashes;
            if (pen.lopnStyle == PS_USERSTYLE) {
                // The entry count comes from the file, so it is capped before the loop runs on it.
                const size_t entries = std::min<size_t>(r.U(48), MaxUserStyleLengths);
                for (size_t i = 0; i < entries; ++i) dashes.push_back(r.I(52 + 4 * i));
            }
            player.CreatePen(r.U(8), pen, dashes, style & PS_GEOMETRIC);
            break;
        }
        case EMR_CREATEBRUSHINDIRECT: {
            TMetaBrush brush;
            brush.Style = r.U(12);
            brush.Color = r.U(16) & 0xFFFFFF;
            brush.Hatch = r.I(20);
            // A style not handled here is painted as a solid brush in the record's colour.
            if (brush.Style != BS_SOLID && brush.Style != BS_NULL && brush.Style != BS_HATCHED) brush.Style = BS_SOLID;
            player.CreateBrush(r.U(8), brush);
            break;
        }
        case EMR_CREATEMONOBRUSH:
        case EMR_CREATEDIBPATTERNBRUSHPT: {
            TMetaBrush brush;
            brush.Style = BS_PATTERN;
            brush.Pattern = std::make_shared<const TRaster>(DibOf(r, 16).Image);
            player.CreateBrush(r.U(8), brush);
            break;
        }
        case EMR_EXTCREATEFONTINDIRECTW: player.CreateFont(r.U(8), ReadFont(r)); break;
        case EMR_CREATEPALETTE: player.CreateOther(r.U(8)); break;
        case EMR_BITBLT:
        case EMR_STRETCHBLT: {
            const TPoint at{r.I(24), r.I(28)};
            const int width = r.I(32), height = r.I(36);
            const uint32_t rop = r.U(40);
            // Offset 88 holds the size of the bitmap header, so zero means that the record carries
            // no bitmap.
            if (r.U(88) == 0) {  // no source bitmap: a pattern fill
                player.PatBlt(Bounds(at.X, at.Y, width, height), rop);
                break;
            }
            const TDib dib = DibOf(r, 84);
            const bool stretch = r.Type() == EMR_STRETCHBLT;
            // Only the stretching record has a source size, at 100 and 104; a plain copy takes as
            // much as it draws.
            const int sourceWidth = stretch ? r.I(100) : width, sourceHeight = stretch ? r.I(104) : height;
            player.StretchImage(at, {width, height}, SourceRect(r, dib, r.I(44), r.I(48), sourceWidth, sourceHeight),
                                rop, dib.Image);
            break;
        }
        case EMR_STRETCHDIBITS: {
            const TDib dib = DibOf(r, 48);
            // The destination size stands apart from its position: at 72 and 76, after the raster
            // operation at 68.
            player.StretchImage({r.I(24), r.I(28)}, {r.I(72), r.I(76)},
                                SourceRect(r, dib, r.I(32), r.I(36), r.I(40), r.I(44)), r.U(68), dib.Image);
            break;
        }
        case EMR_ALPHABLEND: AlphaBlend(r, player); break;
        case EMR_SETDIBITSTODEVICE: {
            const TDib dib = DibOf(r, 48);
            const int width = r.I(40), height = r.I(44);
            // This record has one size for both source and destination, and no raster operation,
            // so it is a plain copy.
            player.StretchImage({r.I(24), r.I(28)}, {width, height},
                                SourceRect(r, dib, r.I(32), r.I(36), width, height), SRCCOPY, dib.Image);
            break;
        }
        default: break;  // palettes, comments: nothing to draw here
    }
}

}  // namespace

// Walks the file from its first byte to the EMR_EOF record, the one exit written in the loop. The
// header record is stepped over, as it draws nothing.
void PlayEmfRecords(const TByteView& file, TMetaPlayer& player) {
    for (size_t at = 0;;) {
        // The size is read outside PlayOrSkip, since without it the start of the next record is
        // unknown.
        const uint32_t size = file.U32(at + 4);
        const TEmfRecord record(file.Sub(at, size));
        if (record.Type() == EMR_EOF) return;
        if (record.Type() != EMR_HEADER) PlayOrSkip([&] { PlayRecord(record, player); });
        // Steps by the stated size, not by what PlayRecord read, so a record that is skipped or of
        // an unhandled type does not shift those after it.
        at += size;
    }
}

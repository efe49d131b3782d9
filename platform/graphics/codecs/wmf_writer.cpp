/*
 * Writes drawing calls as a placeable Windows metafile, one call after another into a single
 * growing buffer. The constructor lays down both headers and the window mapping, the drawing
 * methods append records, and Finish adds the end record and fills in the totals that were unknown
 * at the start. Pens, brushes and fonts pass through Select, which creates an object on first use
 * and afterwards refers to it by index. Record does the framing and tracks the largest record, so
 * output after the headers must go through it. Finish comes last because it gives the buffer away.
 */
#include <algorithm>
#include <cstring>

#include "platform/graphics/codecs/bmp_codec.h"
#include "platform/graphics/codecs/metafile_writers.h"
#include "platform/graphics/codecs/wmf_records.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/ansi.h"

namespace {

// The object table of a WMF counts in 16 bits.
constexpr int MaxWmfObjects = 65535;

// Coordinates are signed 16-bit in the file. Clamping pins a far point to the limit, where plain
// truncation would wrap 40000 round to -25536.
int Clamp16(int v) { return std::clamp(v, -32768, 32767); }

// The key is the description's raw bytes behind a kind letter, which keeps a pen from matching a
// brush or font with the same bytes.
template <class T>
std::string KeyOf(char kind, const T& description) {
    std::string key(1, kind);
    key.append(reinterpret_cast<const char*>(&description), sizeof description);
    return key;
}

// Low word first, as 32-bit values are stored: 0x00332211 gives 0x2211 and 0x0033.
std::vector<int> ColourWords(COLORREF c) { return {int(c & 0xFFFF), int(c >> 16)}; }

std::vector<Byte> DibOf(const TRaster& image) {
    TByteWriter dib;
    TDibFormat format;
    AppendDib(dib, image, format, image.Height, false);
    return std::move(dib.Bytes());
}

}  // namespace

TWmfWriter::TWmfWriter(int width, int height, int unitsPerInch) {
    FOut.U32(WmfPlaceableKey);
    FOut.U16(0);
    FOut.I16(0);
    FOut.I16(0);
    FOut.I16(int16_t(Clamp16(width)));
    FOut.I16(int16_t(Clamp16(height)));
    FOut.U16(uint16_t(std::clamp(unitsPerInch, 1, 65535)));
    FOut.U32(0);
    uint16_t checksum = 0;
    // XOR of the ten words written so far, each read low byte first. Every field before it must
    // therefore be final; the totals patched later lie behind the checksum and do not affect it.
    for (size_t i = 0; i < 20; i += 2) checksum ^= uint16_t(FOut.Bytes()[i] | FOut.Bytes()[i + 1] << 8);
    FOut.U16(checksum);
    FOut.U16(1);  // in memory
    FOut.U16(9);  // header words
    FOut.U16(0x0300);
    FOut.U32(0);  // file words, patched
    FOut.U16(0);  // objects, patched
    FOut.U32(0);  // largest record, patched
    FOut.U16(0);
    // Most records store their parameters in the reverse of the GDI call's order, so y comes
    // before x and height before width.
    Record(WMF_SETWINDOWORG, {0, 0});
    Record(WMF_SETWINDOWEXT, {Clamp16(height), Clamp16(width)});
}

std::vector<Byte> TWmfWriter::Finish() {
    // The end record has to be written before the totals are taken, since it counts towards the
    // file size.
    Record(WMF_EOF, {});
    std::vector<Byte>& bytes = FOut.Bytes();
    // Sizes are in 16-bit words and leave out the placeable header. A file without drawing has 9
    // header words, two window records of 5 and an end record of 3: 22 in total, with 5 as the
    // largest record.
    const size_t words = (bytes.size() - WmfPlaceableSize) / 2;
    FOut.PatchU32(WmfPlaceableSize + 6, uint32_t(words));
    // The patched offsets count from the standard header: the file size follows three 16-bit
    // fields at 6, the object count is at 10 and the largest record at 12.
    bytes[WmfPlaceableSize + 10] = Byte(FNextObject);
    bytes[WmfPlaceableSize + 11] = Byte(FNextObject >> 8);
    FOut.PatchU32(WmfPlaceableSize + 12, uint32_t(FMaxRecordWords));
    return std::move(bytes);
}

void TWmfWriter::Record(uint16_t function, const std::vector<int>& words, const std::vector<Byte>& tail) {
    // The tail is counted in whole words and padded to match below. Two words and a 5-byte tail
    // give 3 + 2 + 3 = 8, where the first 3 are the 32-bit size and the function number.
    const size_t tailWords = (tail.size() + 1) / 2;
    const size_t size = 3 + words.size() + tailWords;
    FMaxRecordWords = std::max(FMaxRecordWords, size);
    FOut.U32(uint32_t(size));
    FOut.U16(function);
    // The cast keeps the low 16 bits, so -1 is written as 0xFFFF; values that may be larger have
    // to be clamped by the caller.
    for (int w : words) FOut.U16(uint16_t(w));
    FOut.Append(tail.data(), tail.size());
    if (tail.size() % 2) FOut.U8(0);
}

// A player puts each created object in the lowest free slot of its table. No object is deleted
// here, so the slots fill in order and a plain counter predicts the index. A delete record added
// to this writer would break that match.
void TWmfWriter::Select(const std::string& key, uint16_t function, const std::vector<int>& words,
                        const std::vector<Byte>& tail) {
    auto found = FObjects.find(key);
    int index;
    if (found != FObjects.end()) {
        index = found->second;
    } else {
        // With the table full nothing is selected either, so the previously selected object stays
        // in force.
        if (FNextObject >= MaxWmfObjects) return;
        Record(function, words, tail);
        index = FNextObject++;
        // Patterns are not shared: they have no key to find them by.
        if (!key.empty()) FObjects.emplace(key, index);
    }
    Record(WMF_SELECTOBJECT, {index});
}

void TWmfWriter::SaveDC() { Record(WMF_SAVEDC, {}); }
// The value -1 names the most recently saved state.
void TWmfWriter::RestoreDC() { Record(WMF_RESTOREDC, {-1}); }

// The file keeps its own dashes only for the standard styles: a user style
// is written as the plain dash.
void TWmfWriter::SetPen(const LOGPEN& original, const std::vector<int>&) {
    LOGPEN pen = original;
    if (pen.lopnStyle == PS_USERSTYLE) pen.lopnStyle = PS_DASH;
    // The pen width is stored as a point of which only x counts, hence the zero after it.
    std::vector<int> words{int(pen.lopnStyle), Clamp16(pen.lopnWidth.X), 0};
    for (int w : ColourWords(pen.lopnColor)) words.push_back(w);
    // The key is taken after the style change, so a user-styled pen and a dashed pen that are
    // otherwise equal share one object.
    Select(KeyOf('P', pen), WMF_CREATEPENINDIRECT, words);
}

void TWmfWriter::SetBrush(const TMetaBrush& brush) {
    if (brush.Style == BS_PATTERN && brush.Pattern) {
        // The empty key makes Select create a new object for each call, even when the same pattern
        // comes again.
        Select({}, WMF_DIBCREATEPATTERNBRUSH, {5 /* a DIB pattern */, 0}, DibOf(*brush.Pattern));
        return;
    }
    // A pattern brush without an image falls back to a solid fill in the brush's colour.
    const int style = brush.Style == BS_PATTERN ? int(BS_SOLID) : int(brush.Style);
    std::vector<int> words{style};
    for (int w : ColourWords(brush.Color)) words.push_back(w);
    words.push_back(brush.Hatch);
    // Holds the style after the fallback, so such a brush shares its object with an equal solid
    // one.
    struct {
        int Style;
        COLORREF Color;
        int Hatch;
    } key{style, brush.Color, brush.Hatch};
    Select(KeyOf('B', key), WMF_CREATEBRUSHINDIRECT, words);
}

void TWmfWriter::SetFont(const LOGFONT& font) {
    // The first five values take a word each; the eight after them are single bytes packed in
    // pairs, the first in the low half. Italic and underline both set to 1 give 0x0101.
    std::vector<int> words{Clamp16(font.lfHeight),
                           Clamp16(font.lfWidth),
                           Clamp16(font.lfEscapement),
                           Clamp16(font.lfOrientation),
                           Clamp16(font.lfWeight),
                           font.lfItalic | font.lfUnderline << 8,
                           font.lfStrikeOut | font.lfCharSet << 8,
                           font.lfOutPrecision | font.lfClipPrecision << 8,
                           font.lfQuality | font.lfPitchAndFamily << 8};
    // Cutting one byte short leaves room for the terminating zero, and the resize below fills the
    // name field to its fixed length.
    const std::string face = Utf8ToAnsi(font.lfFaceName).substr(0, LF_FACESIZE - 1);
    std::vector<Byte> name(face.begin(), face.end());
    name.resize(LF_FACESIZE, 0);
    Select(KeyOf('F', font), WMF_CREATEFONTINDIRECT, words, name);
}

void TWmfWriter::SetBkColor(COLORREF color) { Record(WMF_SETBKCOLOR, ColourWords(color)); }
void TWmfWriter::SetBkMode(int mode) { Record(WMF_SETBKMODE, {mode}); }
void TWmfWriter::SetTextColor(COLORREF color) { Record(WMF_SETTEXTCOLOR, ColourWords(color)); }
void TWmfWriter::SetTextAlign(unsigned align) { Record(WMF_SETTEXTALIGN, {int(align)}); }
void TWmfWriter::SetROP2(int mode) { Record(WMF_SETROP2, {mode}); }
void TWmfWriter::SetPolyFillMode(int mode) { Record(WMF_SETPOLYFILLMODE, {mode}); }
void TWmfWriter::SetStretchBltMode(int mode) { Record(WMF_SETSTRETCHBLTMODE, {mode}); }

void TWmfWriter::IntersectClipRect(const TRect& r) {
    Record(WMF_INTERSECTCLIPRECT, {Clamp16(r.Bottom), Clamp16(r.Right), Clamp16(r.Top), Clamp16(r.Left)});
}

void TWmfWriter::ExcludeClipRect(const TRect& r) {
    Record(WMF_EXCLUDECLIPRECT, {Clamp16(r.Bottom), Clamp16(r.Right), Clamp16(r.Top), Clamp16(r.Left)});
}

void TWmfWriter::MoveTo(TPoint p) { Record(WMF_MOVETO, {Clamp16(p.Y), Clamp16(p.X)}); }
void TWmfWriter::LineTo(TPoint p) { Record(WMF_LINETO, {Clamp16(p.Y), Clamp16(p.X)}); }

void TWmfWriter::Rectangle(const TRect& r) {
    Record(WMF_RECTANGLE, {Clamp16(r.Bottom), Clamp16(r.Right), Clamp16(r.Top), Clamp16(r.Left)});
}

void TWmfWriter::RoundRect(const TRect& r, TSize c) {
    // The corner size is the call's last argument pair, so it comes first here.
    Record(WMF_ROUNDRECT,
           {Clamp16(c.cy), Clamp16(c.cx), Clamp16(r.Bottom), Clamp16(r.Right), Clamp16(r.Top), Clamp16(r.Left)});
}

void TWmfWriter::Ellipse(const TRect& r) {
    Record(WMF_ELLIPSE, {Clamp16(r.Bottom), Clamp16(r.Right), Clamp16(r.Top), Clamp16(r.Left)});
}

void TWmfWriter::Arc(TArcKind kind, const TRect& r, TPoint s, TPoint e) {
    // Any kind other than an arc or a chord is written as a pie.
    const uint16_t function = kind == akArc ? WMF_ARC : kind == akChord ? WMF_CHORD : WMF_PIE;
    // In reversed order the end point precedes the start point; swapping them would draw the
    // complementary part of the ellipse.
    Record(function, {Clamp16(e.Y), Clamp16(e.X), Clamp16(s.Y), Clamp16(s.X), Clamp16(r.Bottom), Clamp16(r.Right),
                      Clamp16(r.Top), Clamp16(r.Left)});
}

void TWmfWriter::Polygon(const std::vector<TPoint>& points) {
    // The count is a signed 16-bit field, so points beyond 32767 are dropped. Unlike the
    // parameters of other records, points keep x before y. A triangle takes 1 + 6 = 7 words.
    std::vector<int> words{int(std::min<size_t>(points.size(), 32767))};
    for (size_t i = 0; i < size_t(words[0]); ++i) {
        words.push_back(Clamp16(points[i].X));
        words.push_back(Clamp16(points[i].Y));
    }
    Record(WMF_POLYGON, words);
}

void TWmfWriter::Polyline(const std::vector<TPoint>& points) {
    std::vector<int> words{int(std::min<size_t>(points.size(), 32767))};
    for (size_t i = 0; i < size_t(words[0]); ++i) {
        words.push_back(Clamp16(points[i].X));
        words.push_back(Clamp16(points[i].Y));
    }
    Record(WMF_POLYLINE, words);
}

void TWmfWriter::PolyPolygon(const std::vector<std::vector<TPoint>>& polygons) {
    const size_t count = std::min<size_t>(polygons.size(), 32767);
    std::vector<int> words{int(count)};
    // All the counts come before the first point, as a reader needs them to split the points. Two
    // triangles give 2, 3, 3 and then twelve coordinates. The loop below reads the limited counts
    // back from `words`, so the points written always agree with them.
    for (size_t i = 0; i < count; ++i) words.push_back(int(std::min<size_t>(polygons[i].size(), 32767)));
    for (size_t i = 0; i < count; ++i)
        for (size_t k = 0; k < size_t(words[1 + i]); ++k) {
            words.push_back(Clamp16(polygons[i][k].X));
            words.push_back(Clamp16(polygons[i][k].Y));
        }
    Record(WMF_POLYPOLYGON, words);
}

void TWmfWriter::SetPixel(TPoint p, COLORREF color) {
    // The colour is the call's last argument and therefore leads the record.
    std::vector<int> words = ColourWords(color);
    words.push_back(Clamp16(p.Y));
    words.push_back(Clamp16(p.X));
    Record(WMF_SETPIXEL, words);
}

void TWmfWriter::TextOut(TPoint p, unsigned options, const TRect* rect, const String& text) {
    // Cut after the conversion, because the record's length field counts ANSI bytes rather than
    // UTF-8 ones.
    std::string bytes = Utf8ToAnsi(text).substr(0, 32767);
    options &= ETO_OPAQUE | ETO_CLIPPED;
    // Both remaining options work on a rectangle and mean nothing without one.
    if (!rect) options = 0;
    std::vector<int> words{Clamp16(p.Y), Clamp16(p.X), int(bytes.size()), int(options)};
    // A reader expects the four rectangle words only when the options are not zero, so the two
    // must be written or left out together. The rectangle itself is in left, top, right, bottom
    // order.
    if (options) {
        words.push_back(Clamp16(rect->Left));
        words.push_back(Clamp16(rect->Top));
        words.push_back(Clamp16(rect->Right));
        words.push_back(Clamp16(rect->Bottom));
    }
    // Record may pad the text to an even length; the byte count among the words keeps the true
    // one.
    Record(WMF_EXTTEXTOUT, words, std::vector<Byte>(bytes.begin(), bytes.end()));
}

void TWmfWriter::StretchImage(const TRect& dest, const TRect& source, uint32_t rop, const TRaster& image) {
    // The source's origin counts from the bottom row of the bottom-up DIB.
    const int sourceY = image.Height - source.Bottom;
    // The raster operation goes low word first, and the zero after it says that the DIB's colour
    // table holds RGB values.
    Record(WMF_STRETCHDIB,
           {int(rop & 0xFFFF), int(rop >> 16), 0, Clamp16(source.Height()), Clamp16(source.Width()), Clamp16(sourceY),
            Clamp16(source.Left), Clamp16(dest.Height()), Clamp16(dest.Width()), Clamp16(dest.Top), Clamp16(dest.Left)},
           DibOf(image));
}

void TWmfWriter::PatBlt(const TRect& r, uint32_t rop) {
    // Paints with the brush selected at that point, so SetBrush has to come before it.
    Record(WMF_PATBLT, {int(rop & 0xFFFF), int(rop >> 16), Clamp16(r.Height()), Clamp16(r.Width()), Clamp16(r.Top),
                        Clamp16(r.Left)});
}

/*
 * Builds a placeable Windows metafile in memory, turning each drawing call into a record of 16-bit
 * words. The constructor writes both headers, with zeros where the totals belong, and sets a
 * window of the picture's size. Record appends the data and keeps the largest record size, while
 * Select creates pens, brushes and fonts and selects them by number. Finish closes the record
 * list, fills in the totals and moves the bytes out, so it must be the last call.
 */
#include <algorithm>
#include <cstring>

#include "platform/graphics/codecs/bmp_codec.h"
#include "platform/graphics/metafile_writers.h"
#include "platform/graphics/text_output.h"
#include "platform/graphics/wmf_records.h"
#include "platform/rtl/ansi.h"

namespace {

// The object table of a WMF counts in 16 bits.
constexpr int MaxWmfObjects = 65535;

// Pins coordinates to the 16-bit range. Without it the cast in Record would wrap, and 40000 would
// become -25536 on the other side of the picture instead of 32767.
int clamp16(int v) { return std::clamp(v, -32768, 32767); }

// The key is the kind letter followed by the raw bytes of the description, so a pen and a brush
// with equal bytes stay apart. Descriptions that differ in any byte count as different, which
// costs no more than a second object in the file.
template <class T>
std::string keyOf(char kind, const T& description) {
    std::string key(1, kind);
    key.append(reinterpret_cast<const char*>(&description), sizeof description);
    return key;
}

// Low word first, as 32-bit values are laid out: 0x00336699 gives 0x6699 and 0x0033.
std::vector<int> colourWords(COLORREF c) { return {int(c & 0xFFFF), int(c >> 16)}; }

std::vector<Byte> dibOf(const TRaster& image) {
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
    FOut.I16(int16_t(clamp16(width)));
    FOut.I16(int16_t(clamp16(height)));
    FOut.U16(uint16_t(std::clamp(unitsPerInch, 1, 65535)));
    FOut.U32(0);
    uint16_t checksum = 0;
    // The checksum is the XOR of the ten words written so far, each put together low byte first,
    // so it has to come after all the other fields of the placeable header.
    for (size_t i = 0; i < 20; i += 2) checksum ^= uint16_t(FOut.Bytes()[i] | FOut.Bytes()[i + 1] << 8);
    FOut.U16(checksum);
    FOut.U16(1);  // in memory
    FOut.U16(9);  // header words
    FOut.U16(0x0300);
    FOut.U32(0);  // file words, patched
    FOut.U16(0);  // objects, patched
    FOut.U32(0);  // largest record, patched
    FOut.U16(0);
    // These two records make one logical unit match one unit of the bounding box above; like other
    // reversed parameters, the height comes before the width.
    Record(WMF_SETWINDOWORG, {0, 0});
    Record(WMF_SETWINDOWEXT, {clamp16(height), clamp16(width)});
}

std::vector<Byte> TWmfWriter::Finish() {
    Record(WMF_EOF, {});
    std::vector<Byte>& bytes = FOut.Bytes();
    // The size counts the standard header and all records, the closing one included, but not the
    // placeable header in front.
    const size_t words = (bytes.size() - WmfPlaceableSize) / 2;
    FOut.PatchU32(WmfPlaceableSize + 6, uint32_t(words));
    // The object count is a 16-bit field, written as two bytes, low byte first. Nothing is ever
    // deleted, so the next free number equals the number of objects created.
    bytes[WmfPlaceableSize + 10] = Byte(FNextObject);
    bytes[WmfPlaceableSize + 11] = Byte(FNextObject >> 8);
    FOut.PatchU32(WmfPlaceableSize + 12, uint32_t(FMaxRecordWords));
    // The buffer is handed over by move, so the writer holds no finished file after this.
    return std::move(bytes);
}

// The size covers the three header words, two for the size itself and one for the function. A tail
// of 5 bytes counts as 3 words and gets one zero byte, which keeps the next record on a word
// boundary.
void TWmfWriter::Record(uint16_t function, const std::vector<int>& words, const std::vector<Byte>& tail) {
    const size_t tailWords = (tail.size() + 1) / 2;
    const size_t size = 3 + words.size() + tailWords;
    FMaxRecordWords = std::max(FMaxRecordWords, size);
    FOut.U32(uint32_t(size));
    FOut.U16(function);
    // The cast keeps the low 16 bits, so negative values come out in two's complement; callers
    // limit coordinates beforehand.
    for (int w : words) FOut.U16(uint16_t(w));
    FOut.Append(tail.data(), tail.size());
    if (tail.size() % 2) FOut.U8(0);
}

// Selects the object described by `key`, writing its creation record the first time. An empty key
// means that the object is written anew on every call.
void TWmfWriter::Select(const std::string& key, uint16_t function, const std::vector<int>& words,
                        const std::vector<Byte>& tail) {
    auto found = FObjects.find(key);
    int index;
    if (found != FObjects.end()) {
        index = found->second;
    } else {
        // With the table full nothing is written, not even a selection, so the previously selected
        // object stays in force.
        if (FNextObject >= MaxWmfObjects) return;
        Record(function, words, tail);
        // A player puts a new object in the lowest free slot. As this writer deletes none,
        // counting up gives the same numbers.
        index = FNextObject++;
        // Patterns are not shared: they have no key to find them by.
        if (!key.empty()) FObjects.emplace(key, index);
    }
    Record(WMF_SELECTOBJECT, {index});
}

void TWmfWriter::SaveDC() { Record(WMF_SAVEDC, {}); }
// -1 names the most recently saved state.
void TWmfWriter::RestoreDC() { Record(WMF_RESTOREDC, {-1}); }

// The file keeps its own dashes only for the standard styles: a user style
// is written as the plain dash.
void TWmfWriter::SetPen(const LOGPEN& original, const std::vector<int>&) {
    // The style is replaced in a copy before the key is built, so a user-style pen and a dashed
    // pen that are otherwise equal share one object.
    LOGPEN pen = original;
    if (pen.lopnStyle == PS_USERSTYLE) pen.lopnStyle = PS_DASH;
    // The width is a point in the file, of which x alone has a meaning; the zero fills its y.
    std::vector<int> words{int(pen.lopnStyle), clamp16(pen.lopnWidth.X), 0};
    for (int w : colourWords(pen.lopnColor)) words.push_back(w);
    Select(keyOf('P', pen), WMF_CREATEPENINDIRECT, words);
}

void TWmfWriter::SetBrush(const TMetaBrush& brush) {
    if (brush.Style == BS_PATTERN && brush.Pattern) {
        // The empty key spares comparing images, at the price of storing the pattern again each
        // time it is set.
        Select({}, WMF_DIBCREATEPATTERNBRUSH, {5 /* a DIB pattern */, 0}, dibOf(*brush.Pattern));
        return;
    }
    // A pattern brush that comes without an image is written as a solid brush of its colour.
    const int style = brush.Style == BS_PATTERN ? int(BS_SOLID) : int(brush.Style);
    std::vector<int> words{style};
    for (int w : colourWords(brush.Color)) words.push_back(w);
    words.push_back(brush.Hatch);
    // The key holds exactly the values that go into the record, after the style has been adjusted,
    // so brushes that would be written alike share an object.
    struct {
        int Style;
        COLORREF Color;
        int Hatch;
    } key{style, brush.Color, brush.Hatch};
    Select(keyOf('B', key), WMF_CREATEBRUSHINDIRECT, words);
}

void TWmfWriter::SetFont(const LOGFONT& font) {
    // The byte fields are packed in pairs with the first in the low half, so italic and underline
    // land on bytes 16 and 17 of the record, where ReadFont looks for them.
    std::vector<int> words{clamp16(font.lfHeight),
                           clamp16(font.lfWidth),
                           clamp16(font.lfEscapement),
                           clamp16(font.lfOrientation),
                           clamp16(font.lfWeight),
                           font.lfItalic | font.lfUnderline << 8,
                           font.lfStrikeOut | font.lfCharSet << 8,
                           font.lfOutPrecision | font.lfClipPrecision << 8,
                           font.lfQuality | font.lfPitchAndFamily << 8};
    // The name is cut after the conversion, when a character is one byte. Padding it to
    // LF_FACESIZE then leaves at least one zero at the end.
    const std::string face = Utf8ToAnsi(font.lfFaceName).substr(0, LF_FACESIZE - 1);
    std::vector<Byte> name(face.begin(), face.end());
    name.resize(LF_FACESIZE, 0);
    Select(keyOf('F', font), WMF_CREATEFONTINDIRECT, words, name);
}

void TWmfWriter::SetBkColor(COLORREF color) { Record(WMF_SETBKCOLOR, colourWords(color)); }
void TWmfWriter::SetBkMode(int mode) { Record(WMF_SETBKMODE, {mode}); }
void TWmfWriter::SetTextColor(COLORREF color) { Record(WMF_SETTEXTCOLOR, colourWords(color)); }
void TWmfWriter::SetTextAlign(unsigned align) { Record(WMF_SETTEXTALIGN, {int(align)}); }
void TWmfWriter::SetROP2(int mode) { Record(WMF_SETROP2, {mode}); }
void TWmfWriter::SetPolyFillMode(int mode) { Record(WMF_SETPOLYFILLMODE, {mode}); }
void TWmfWriter::SetStretchBltMode(int mode) { Record(WMF_SETSTRETCHBLTMODE, {mode}); }

// Rectangles are stored bottom, right, top, left, the order ReversedRect undoes.
void TWmfWriter::IntersectClipRect(const TRect& r) {
    Record(WMF_INTERSECTCLIPRECT, {clamp16(r.Bottom), clamp16(r.Right), clamp16(r.Top), clamp16(r.Left)});
}

void TWmfWriter::ExcludeClipRect(const TRect& r) {
    Record(WMF_EXCLUDECLIPRECT, {clamp16(r.Bottom), clamp16(r.Right), clamp16(r.Top), clamp16(r.Left)});
}

void TWmfWriter::MoveTo(TPoint p) { Record(WMF_MOVETO, {clamp16(p.Y), clamp16(p.X)}); }
void TWmfWriter::LineTo(TPoint p) { Record(WMF_LINETO, {clamp16(p.Y), clamp16(p.X)}); }

void TWmfWriter::Rectangle(const TRect& r) {
    Record(WMF_RECTANGLE, {clamp16(r.Bottom), clamp16(r.Right), clamp16(r.Top), clamp16(r.Left)});
}

// The corner size precedes the rectangle, again with the vertical value first.
void TWmfWriter::RoundRect(const TRect& r, TSize c) {
    Record(WMF_ROUNDRECT,
           {clamp16(c.cy), clamp16(c.cx), clamp16(r.Bottom), clamp16(r.Right), clamp16(r.Top), clamp16(r.Left)});
}

void TWmfWriter::Ellipse(const TRect& r) {
    Record(WMF_ELLIPSE, {clamp16(r.Bottom), clamp16(r.Right), clamp16(r.Top), clamp16(r.Left)});
}

// The three kinds share one layout: end point, start point, then rectangle, each stored backwards.
void TWmfWriter::Arc(TArcKind kind, const TRect& r, TPoint s, TPoint e) {
    const uint16_t function = kind == akArc ? WMF_ARC : kind == akChord ? WMF_CHORD : WMF_PIE;
    Record(function, {clamp16(e.Y), clamp16(e.X), clamp16(s.Y), clamp16(s.X), clamp16(r.Bottom), clamp16(r.Right),
                      clamp16(r.Top), clamp16(r.Left)});
}

// The count is a signed 16-bit word, so points past 32767 are dropped. The stored count also
// limits the loop, which keeps the two in step.
void TWmfWriter::Polygon(const std::vector<TPoint>& points) {
    std::vector<int> words{int(std::min<size_t>(points.size(), 32767))};
    for (size_t i = 0; i < size_t(words[0]); ++i) {
        words.push_back(clamp16(points[i].X));
        words.push_back(clamp16(points[i].Y));
    }
    Record(WMF_POLYGON, words);
}

void TWmfWriter::Polyline(const std::vector<TPoint>& points) {
    std::vector<int> words{int(std::min<size_t>(points.size(), 32767))};
    for (size_t i = 0; i < size_t(words[0]); ++i) {
        words.push_back(clamp16(points[i].X));
        words.push_back(clamp16(points[i].Y));
    }
    Record(WMF_POLYLINE, words);
}

// All the counts come first and the points of all polygons follow without gaps, so a reader needs
// the counts to find where a polygon starts.
void TWmfWriter::PolyPolygon(const std::vector<std::vector<TPoint>>& polygons) {
    const size_t count = std::min<size_t>(polygons.size(), 32767);
    std::vector<int> words{int(count)};
    for (size_t i = 0; i < count; ++i) words.push_back(int(std::min<size_t>(polygons[i].size(), 32767)));
    for (size_t i = 0; i < count; ++i)
        for (size_t k = 0; k < size_t(words[1 + i]); ++k) {
            words.push_back(clamp16(polygons[i][k].X));
            words.push_back(clamp16(polygons[i][k].Y));
        }
    Record(WMF_POLYPOLYGON, words);
}

void TWmfWriter::SetPixel(TPoint p, COLORREF color) {
    std::vector<int> words = colourWords(color);
    words.push_back(clamp16(p.Y));
    words.push_back(clamp16(p.X));
    Record(WMF_SETPIXEL, words);
}

void TWmfWriter::TextOut(TPoint p, unsigned options, const TRect* rect, const String& text) {
    // The cut is made on the converted bytes, because the count in the record is in bytes and has
    // to fit a signed word.
    std::string bytes = Utf8ToAnsi(text).substr(0, 32767);
    options &= ETO_OPAQUE | ETO_CLIPPED;
    // A reader expects four rectangle words as soon as either flag is set, so without a rectangle
    // both flags must go.
    if (!rect) options = 0;
    std::vector<int> words{clamp16(p.Y), clamp16(p.X), int(bytes.size()), int(options)};
    if (options) {
        // Unlike in the shape records, left and top come first here.
        words.push_back(clamp16(rect->Left));
        words.push_back(clamp16(rect->Top));
        words.push_back(clamp16(rect->Right));
        words.push_back(clamp16(rect->Bottom));
    }
    // No advances are written, so the spacing is left to the font of whoever plays the file.
    Record(WMF_EXTTEXTOUT, words, std::vector<Byte>(bytes.begin(), bytes.end()));
}

void TWmfWriter::StretchImage(const TRect& dest, const TRect& source, uint32_t rop, const TRaster& image) {
    // The source's origin counts from the bottom row of the bottom-up DIB.
    const int sourceY = image.Height - source.Bottom;
    // For an image 100 rows high and a source bottom of 90 the stored y is 10, which SourceRect in
    // the reader turns back into the same rows. The zero after the raster operation says that the
    // colour table holds RGB values.
    Record(WMF_STRETCHDIB,
           {int(rop & 0xFFFF), int(rop >> 16), 0, clamp16(source.Height()), clamp16(source.Width()), clamp16(sourceY),
            clamp16(source.Left), clamp16(dest.Height()), clamp16(dest.Width()), clamp16(dest.Top), clamp16(dest.Left)},
           dibOf(image));
}

void TWmfWriter::PatBlt(const TRect& r, uint32_t rop) {
    Record(WMF_PATBLT, {int(rop & 0xFFFF), int(rop >> 16), clamp16(r.Height()), clamp16(r.Width()), clamp16(r.Top),
                        clamp16(r.Left)});
}

#pragma once
// Metafile files: what their headers say, and playing their records.
//   WMF: an optional 22-byte placeable header (key 0x9AC6CDD7, bounding box,
//        units per inch), an 18-byte header, then records of 16-bit words.
//   EMF: a header record (" EMF" at offset 40: bounds, frame in 0.01 mm,
//        the reference device), then records of 32-bit values.
#include <cstddef>

#include "platform/graphics/codecs/byte_view.h"
#include "platform/graphics/codecs/metafile_player.h"

inline constexpr char kInvalidMetafile[] = "Metafile is not valid";

struct TMetafileInfo {
    bool Enhanced = false;
    // WMF: the placeable bounding box, else the first window origin and
    // extent the records set (empty when they set none). Logical units.
    TRect Bounds;
    int Inch = 96;        // WMF: logical units per inch
    size_t Objects = 0;   // the size of the object table
    size_t RecordsStart = 0;
    // EMF: the frame (0.01 mm) and the reference device.
    TRect Frame;
    TSize DevicePixels;
    TSize DeviceMM;
    // The picture's size at 96 pixels per inch and in 0.01 mm.
    int Width = 0;
    int Height = 0;
    int MMWidth = 0;
    int MMHeight = 0;
};

// Checks the headers and that every record lies within the file up to the
// end-of-file record. Raises EInvalidGraphic "Metafile is not valid: ...".
TMetafileInfo ReadMetafileInfo(const TByteView& file);

// Plays every record onto `target` with the picture fitted to `rect`
// (target coordinates). Raises EInvalidGraphic for a damaged record.
void PlayMetafile(const TByteView& file, const TMetafileInfo& info, TMetaTarget& target, const TRect& rect);

// The readers behind PlayMetafile.
void PlayWmfRecords(const TByteView& file, const TMetafileInfo& info, TMetaPlayer& player);
void PlayEmfRecords(const TByteView& file, TMetaPlayer& player);

// A target that draws nothing: playing onto it checks every record.
class TNullMetaTarget : public TMetaTarget {
public:
    void SaveDC() override {}
    void RestoreDC() override {}
    void SetPen(const LOGPEN&) override {}
    void SetBrush(const TMetaBrush&) override {}
    void SetFont(const LOGFONT&) override {}
    void SetBkColor(COLORREF) override {}
    void SetBkMode(int) override {}
    void SetTextColor(COLORREF) override {}
    void SetTextAlign(unsigned) override {}
    void SetROP2(int) override {}
    void SetPolyFillMode(int) override {}
    void SetStretchBltMode(int) override {}
    void IntersectClipRect(const TRect&) override {}
    void ExcludeClipRect(const TRect&) override {}
    void MoveTo(TPoint) override {}
    void LineTo(TPoint) override {}
    void Rectangle(const TRect&) override {}
    void RoundRect(const TRect&, TSize) override {}
    void Ellipse(const TRect&) override {}
    void Arc(TArcKind, const TRect&, TPoint, TPoint) override {}
    void Polygon(const std::vector<TPoint>&) override {}
    void Polyline(const std::vector<TPoint>&) override {}
    void PolyPolygon(const std::vector<std::vector<TPoint>>&) override {}
    void SetPixel(TPoint, COLORREF) override {}
    void TextOut(TPoint, unsigned, const TRect*, const String&) override {}
    void StretchImage(const TRect&, const TRect&, uint32_t, const TRaster&) override {}
    void PatBlt(const TRect&, uint32_t) override {}
};

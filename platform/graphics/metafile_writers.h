#pragma once
// Writing metafile records: targets that turn what a player passes them into
// a WMF (with the placeable header) or an EMF file, for a picture of
// `width` x `height` units at `unitsPerInch`. Objects are written once per
// distinct description and kept for the whole picture.
#include <map>
#include <string>
#include <vector>

#include "platform/graphics/codecs/byte_view.h"
#include "platform/graphics/metafile_player.h"

class TWmfWriter : public TMetaTarget {
public:
    TWmfWriter(int width, int height, int unitsPerInch);
    // The whole file; the writer takes no more records.
    std::vector<Byte> Finish();

    void SaveDC() override;
    void RestoreDC() override;
    void SetPen(const LOGPEN& pen, const std::vector<int>& dashes) override;
    void SetBrush(const TMetaBrush& brush) override;
    void SetFont(const LOGFONT& font) override;
    void SetBkColor(COLORREF color) override;
    void SetBkMode(int mode) override;
    void SetTextColor(COLORREF color) override;
    void SetTextAlign(unsigned align) override;
    void SetROP2(int mode) override;
    void SetPolyFillMode(int mode) override;
    void SetStretchBltMode(int mode) override;
    void IntersectClipRect(const TRect& rect) override;
    void ExcludeClipRect(const TRect& rect) override;
    void MoveTo(TPoint point) override;
    void LineTo(TPoint point) override;
    void Rectangle(const TRect& rect) override;
    void RoundRect(const TRect& rect, TSize corner) override;
    void Ellipse(const TRect& rect) override;
    void Arc(TArcKind kind, const TRect& rect, TPoint start, TPoint end) override;
    void Polygon(const std::vector<TPoint>& points) override;
    void Polyline(const std::vector<TPoint>& points) override;
    void PolyPolygon(const std::vector<std::vector<TPoint>>& polygons) override;
    void SetPixel(TPoint point, COLORREF color) override;
    void TextOut(TPoint point, unsigned options, const TRect* rect, const String& text) override;
    void StretchImage(const TRect& dest, const TRect& source, uint32_t rop, const TRaster& image) override;
    void PatBlt(const TRect& rect, uint32_t rop) override;

private:
    // Starts a record; `words` are its parameters in file order.
    void Record(uint16_t function, const std::vector<int>& words, const std::vector<Byte>& tail = {});
    // Selects the object of `key`, writing its creation first when it is new.
    void Select(const std::string& key, uint16_t function, const std::vector<int>& words,
                const std::vector<Byte>& tail = {});

    TByteWriter FOut;
    size_t FMaxRecordWords = 0;
    std::map<std::string, int> FObjects;
    int FNextObject = 0;
};

class TEmfWriter : public TMetaTarget {
public:
    TEmfWriter(int width, int height, int unitsPerInch);
    std::vector<Byte> Finish();

    void SaveDC() override;
    void RestoreDC() override;
    void SetPen(const LOGPEN& pen, const std::vector<int>& dashes) override;
    void SetBrush(const TMetaBrush& brush) override;
    void SetFont(const LOGFONT& font) override;
    void SetBkColor(COLORREF color) override;
    void SetBkMode(int mode) override;
    void SetTextColor(COLORREF color) override;
    void SetTextAlign(unsigned align) override;
    void SetROP2(int mode) override;
    void SetPolyFillMode(int mode) override;
    void SetStretchBltMode(int mode) override;
    void IntersectClipRect(const TRect& rect) override;
    void ExcludeClipRect(const TRect& rect) override;
    void MoveTo(TPoint point) override;
    void LineTo(TPoint point) override;
    void Rectangle(const TRect& rect) override;
    void RoundRect(const TRect& rect, TSize corner) override;
    void Ellipse(const TRect& rect) override;
    void Arc(TArcKind kind, const TRect& rect, TPoint start, TPoint end) override;
    void Polygon(const std::vector<TPoint>& points) override;
    void Polyline(const std::vector<TPoint>& points) override;
    void PolyPolygon(const std::vector<std::vector<TPoint>>& polygons) override;
    void SetPixel(TPoint point, COLORREF color) override;
    void TextOut(TPoint point, unsigned options, const TRect* rect, const String& text) override;
    void StretchImage(const TRect& dest, const TRect& source, uint32_t rop, const TRaster& image) override;
    void PatBlt(const TRect& rect, uint32_t rop) override;

private:
    // A record of 32-bit values, then `tail` (padded to 4 bytes).
    void Record(uint32_t type, const std::vector<int32_t>& values, const std::vector<Byte>& tail = {});
    void Select(const std::string& key, uint32_t type, std::vector<int32_t> values, const std::vector<Byte>& tail = {});
    void Points(uint32_t type, const std::vector<TPoint>& points);

    TByteWriter FOut;
    uint32_t FRecords = 0;
    std::map<std::string, uint32_t> FObjects;
    uint32_t FNextObject = 1;  // 0 stands for the metafile itself
};

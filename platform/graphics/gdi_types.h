#pragma once
// Handles of the drawing layer. Every handle is a pointer to an object the
// layer owns; its contents stay private to platform/graphics. The object kinds
// derive from TGdiObject, so any of them converts to HGDIOBJ, and a handle
// handed back as HGDIOBJ (SelectObject, GetStockObject) is turned into its
// kind again with static_cast.
#include <cstdint>

class TGdiObject {
public:
    TGdiObject(const TGdiObject&) = delete;
    TGdiObject& operator=(const TGdiObject&) = delete;
    virtual ~TGdiObject() = default;

protected:
    TGdiObject() = default;
};

class TGdiBitmap : public TGdiObject {
protected:
    TGdiBitmap() = default;
};
class TGdiPen : public TGdiObject {
protected:
    TGdiPen() = default;
};
class TGdiBrush : public TGdiObject {
protected:
    TGdiBrush() = default;
};
class TGdiFont : public TGdiObject {
protected:
    TGdiFont() = default;
};
class TGdiRegion : public TGdiObject {
protected:
    TGdiRegion() = default;
};
class TGdiPalette : public TGdiObject {
protected:
    TGdiPalette() = default;
};

// A device context is not a selectable object: it has its own handle type.
class TDeviceContext {
public:
    TDeviceContext(const TDeviceContext&) = delete;
    TDeviceContext& operator=(const TDeviceContext&) = delete;
    virtual ~TDeviceContext() = default;

protected:
    TDeviceContext() = default;
};

using HGDIOBJ = TGdiObject*;
using HBITMAP = TGdiBitmap*;
using HPEN = TGdiPen*;
using HBRUSH = TGdiBrush*;
using HFONT = TGdiFont*;
using HRGN = TGdiRegion*;
using HPALETTE = TGdiPalette*;
using HDC = TDeviceContext*;

// A colour as the device functions take it: 0x00BBGGRR. The high byte 0x02
// marks a palette-relative colour.
using COLORREF = uint32_t;

// Returned by GetPixel, SetBkColor and friends when they fail.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

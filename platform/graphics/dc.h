#pragma once
// Device contexts: creation, selected objects, the state SaveDC keeps,
// coordinates, clipping and device capabilities.
//
// Coordinates: drawing functions take logical coordinates; device = logical -
// window origin + viewport origin. Clip regions (SelectClipRgn, GetClipRgn) are
// in device coordinates; IntersectClipRect, ExcludeClipRect, GetClipBox,
// RectVisible and PtVisible take logical ones.
#include "platform/graphics/gdi_types.h"
#include "platform/graphics/regions.h"
#include "platform/rtl/geometry.h"

enum : int { TRANSPARENT = 1, OPAQUE = 2 };

// Pen mixes: the result of pen P and destination D, bit by bit.
enum : int {
    R2_BLACK = 1,         // 0
    R2_NOTMERGEPEN = 2,   // ~(P | D)
    R2_MASKNOTPEN = 3,    // ~P & D
    R2_NOTCOPYPEN = 4,    // ~P
    R2_MASKPENNOT = 5,    // P & ~D
    R2_NOT = 6,           // ~D
    R2_XORPEN = 7,        // P ^ D
    R2_NOTMASKPEN = 8,    // ~(P & D)
    R2_MASKPEN = 9,       // P & D
    R2_NOTXORPEN = 10,    // ~(P ^ D)
    R2_NOP = 11,          // D
    R2_MERGENOTPEN = 12,  // ~P | D
    R2_COPYPEN = 13,      // P
    R2_MERGEPENNOT = 14,  // P | ~D
    R2_MERGEPEN = 15,     // P | D
    R2_WHITE = 16,        // 1
};

enum : int {
    BLACKONWHITE = 1,  // shrinking ANDs the pixels that merge
    WHITEONBLACK = 2,  // ORs them
    COLORONCOLOR = 3,  // keeps one of them
    HALFTONE = 4,      // averages them
};

enum : unsigned {
    TA_NOUPDATECP = 0,
    TA_UPDATECP = 1,
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
    TA_RTLREADING = 256,
};

enum : int {
    HORZSIZE = 4,  // millimetres
    VERTSIZE = 6,
    HORZRES = 8,
    VERTRES = 10,
    BITSPIXEL = 12,
    PLANES = 14,
    NUMCOLORS = 24,
    RASTERCAPS = 38,
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
    SIZEPALETTE = 104,
    PHYSICALWIDTH = 110,  // a printed page's device pixels, margins included
    PHYSICALHEIGHT = 111,
    PHYSICALOFFSETX = 112,  // the unprintable margin
    PHYSICALOFFSETY = 113,
};
enum : int {
    RC_BITBLT = 0x0001,
    RC_PALETTE = 0x0100,
    RC_DI_BITMAP = 0x0080,
    RC_STRETCHBLT = 0x0800,
};

// A memory device context with a 1x1 monochrome bitmap selected; `dc` is
// only a hint of compatibility (null: the screen).
HDC CreateCompatibleDC(HDC dc);
bool DeleteDC(HDC dc);
// Selects a pen, brush, font or bitmap and returns the object of that kind
// selected before, or null on failure. A bitmap goes into memory device
// contexts only, and into one at a time.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

// Pushes the state (objects, colours, modes, origins, clip); returns the new
// depth, or 0 on failure.
int SaveDC(HDC dc);
// `level` > 0 restores that depth, < 0 goes back that many saves.
bool RestoreDC(HDC dc, int level);

bool SetWindowOrgEx(HDC dc, int x, int y, TPoint* previous);
bool GetWindowOrgEx(HDC dc, TPoint* origin);
bool SetViewportOrgEx(HDC dc, int x, int y, TPoint* previous);
bool GetViewportOrgEx(HDC dc, TPoint* origin);
bool SetBrushOrgEx(HDC dc, int x, int y, TPoint* previous);
bool GetCurrentPositionEx(HDC dc, TPoint* position);

// Each setter returns the previous value, or 0 (CLR_INVALID for colours) for an unknown dc.
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
unsigned SetTextAlign(HDC dc, unsigned align);
unsigned GetTextAlign(HDC dc);
int SetROP2(HDC dc, int mode);
int SetStretchBltMode(HDC dc, int mode);
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);

// All return the type of the resulting clip (NULLREGION, SIMPLEREGION,
// COMPLEXREGION) or ERROR.
int GetClipBox(HDC dc, TRect* rect);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
// Null region: no clip region any more.
int SelectClipRgn(HDC dc, HRGN region);
// 1 and a copy in `region` when there is a clip region, 0 when there is none, -1 on error.
int GetClipRgn(HDC dc, HRGN region);
bool RectVisible(HDC dc, const TRect& rect);
bool PtVisible(HDC dc, int x, int y);

int GetDeviceCaps(HDC dc, int index);

// For the window system.
// The screen size GetDeviceCaps reports (HORZRES, VERTRES).
void SetDisplaySize(int width, int height);
// The screen's pixels per inch GetDeviceCaps reports (LOGPIXELSX, LOGPIXELSY).
void SetDisplayPixelsPerInch(int pixelsPerInch);
// A device context drawing onto `surface` with its device point (0, 0) at
// `origin` of the surface, never outside `visible` (device coordinates;
// null: the whole surface). A null surface gives a context that measures
// text and draws nothing. Objects cannot be selected as its bitmap; free it
// with DeleteDC.
HDC CreateSurfaceDC(HBITMAP surface, TPoint origin, HRGN visible);

// A printed page's resolution and size in its device pixels.
struct TPageCaps {
    int DotsPerInch = 0;
    int Width = 0;
    int Height = 0;
};
// A context for a printed page: draws onto `page` like CreateSurfaceDC (null:
// measures only) and answers GetDeviceCaps with the page's resolution and
// size instead of the screen's. Free it with DeleteDC.
HDC CreatePageDC(HBITMAP page, const TPageCaps& caps);

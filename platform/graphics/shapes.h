#pragma once
// Lines and filled shapes, drawn with the selected pen (outline, mixed by the
// pen mode SetROP2 sets) and brush (interior). Logical coordinates.
//
// Geometry: a line excludes its end point. A shape's bounding box excludes
// its right and bottom edges: Rectangle(l, t, r, b) with a one-pixel pen
// covers x in [l, r-1] and y in [t, b-1]. Wider pens are centred on that
// outline, except PS_INSIDEFRAME, which grows inward. With a null pen the
// interior alone is filled and ends one pixel short of the right and bottom
// edges. Dash styles apply to one-pixel pens; wider styled pens draw solid.
// Dash gaps show the background colour in OPAQUE mode.
#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"

bool MoveToEx(HDC dc, int x, int y, TPoint* previous);
// Draws from the current position and moves it to (x, y).
bool LineTo(HDC dc, int x, int y);
// Segments between consecutive points; the last point is not drawn.
bool Polyline(HDC dc, const TPoint* points, int count);
// A closed polygon filled by the polygon fill mode; the outline passes
// through every vertex.
bool Polygon(HDC dc, const TPoint* points, int count);
bool Rectangle(HDC dc, int left, int top, int right, int bottom);
bool RoundRect(HDC dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
bool Ellipse(HDC dc, int left, int top, int right, int bottom);
// The part of the ellipse's outline counter-clockwise from where the ray
// from its centre through (startX, startY) meets it to where the ray
// through (endX, endY) does; the whole outline when both rays are the same.
bool Arc(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX, int endY);
// The arc closed by two radii and filled.
bool Pie(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX, int endY);
// The arc closed by the chord between its ends and filled.
bool Chord(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX, int endY);

// Returns the colour set, or CLR_INVALID outside the clip.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
// CLR_INVALID outside the clip.
COLORREF GetPixel(HDC dc, int x, int y);

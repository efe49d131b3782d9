#pragma once
// Faces and window regions of shaped buttons (one of the 44 shapes) and image
// buttons (a package image, a skin or an image with an outline region).
#include "lib/drawing/draw_shape_painters.h"
#include "platform/classes/type_names.h"
#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"

class TCanvas;
class TQzMemoryImage;
class TQzSetBackGround;
class TQzSetColor;

enum TQzButtonStyle { btsShape, btsImage };
QZ_ENUM_NAMES(TQzButtonStyle, btsShape, btsImage)

// The window region of the button, grown by `grow` pixels (one more with a
// border) and moved by (offset, offset); nil for an image button without a
// resolving image. The caller deletes it.
HRGN CreateShapedButtonRegion(const TRect& rect, TQzButtonStyle style, bool hasBorder, int grow, int offset,
                              TQzShapeOrientation orientation, bool reflection, TQzShapes shape, TQzMemoryImage* image);

// With `region` given, stores the button's region with its border there (nil
// for an image button without an image) and paints nothing; otherwise paints
// the border, the face and the pen's frame on `canvas`.
void DrawShapedButtonFace(TCanvas* canvas, const TRect& rect, TQzButtonStyle style, HRGN* region, const TQzPenLook* pen,
                          TQzSetColor* setColor, TQzSetBackGround* setBackGround, TQzShapeOrientation orientation,
                          bool reflection, TQzShapes shape, TQzMemoryImage* image, bool shiftDown, bool pressed,
                          TQzBorderStyle borderStyle);

// The border, frame and face of a button shaped by an image region. Mode 0:
// border and face; 1: border and face in shadow colours; 2: a raised or
// sunken one-pixel frame; 3: the frame one pixel further out, with a checker
// over the face when pressed. Nothing unless `image` resolves.
void DrawImageRegionFrame(TCanvas& canvas, const TRect& rect, TQzBorderStyle borderStyle, const TQzPenLook* pen,
                          int mode, TQzMemoryImage* regionImage, TQzMemoryImage* image, TQzSetColor* setColor,
                          TQzSetBackGround* setBackGround, bool pressed);

#pragma once
// Check and radio marks, drawn as text, image or shape. The check and radio
// groups hand over what they hold as the looks below (texts already resolved
// from their labels), so the marks need nothing else of them.
#include "lib/drawing/draw_shape_painters.h"
#include "lib/foundation/runtime/check_state.h"
#include "platform/classes/type_names.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

class TCanvas;
class TQzMemoryImage;
class TQzSetColor;
class TQzSetFont;

enum TQzCheckStyle { cksText, cksImage, cksShape };
QZ_ENUM_NAMES(TQzCheckStyle, cksText, cksImage, cksShape)
enum TQzRadioStyle { rasImage, rasShape };
QZ_ENUM_NAMES(TQzRadioStyle, rasImage, rasShape)

struct TQzMarkImageLook {
    int Width = 0;
    int Height = 0;
    bool Stretch = false;
    bool Transparent = true;
};
struct TQzMarkShapeLook {
    TQzShapes Shape = shaRectangle;
    TQzShapeOrientation Orientation = sorDefault;
    bool Reflection = false;
    int Width = 13;
    int Height = 13;
    TQzBorderStyle BorderStyle = bosSingle;
    const TQzPenLook* Pen = nullptr;
};
struct TQzSingleCheckLook {
    TQzCheckStyle Style = cksShape;
    // cksImage: the images by state, enabled and disabled.
    TQzMarkImageLook Image;
    TQzMemoryImage* UnChecked = nullptr;
    TQzMemoryImage* Grayed = nullptr;
    TQzMemoryImage* Checked = nullptr;
    TQzMemoryImage* DisUnChecked = nullptr;
    TQzMemoryImage* DisGrayed = nullptr;
    TQzMemoryImage* DisChecked = nullptr;
    // cksText: the texts, their colour sets, the font set and the box.
    String TextUnChecked, TextGrayed, TextChecked;
    TQzSetColor* SetColUnChecked = nullptr;
    TQzSetColor* SetColGrayed = nullptr;
    TQzSetColor* SetColChecked = nullptr;
    TQzSetColor* SetColText = nullptr;
    TQzSetFont* SetFont = nullptr;
    bool Box = false;
    // cksShape: the shape and its fills by state.
    TQzMarkShapeLook Shape;
    TQzSetBackGround* SetBGUnChecked = nullptr;
    TQzSetBackGround* SetBGGrayed = nullptr;
    TQzSetBackGround* SetBGChecked = nullptr;
};
struct TQzSingleRadioLook {
    TQzRadioStyle Style = rasShape;
    TQzMarkImageLook Image;
    TQzMemoryImage* UnChecked = nullptr;
    TQzMemoryImage* Checked = nullptr;
    TQzMemoryImage* Disabled = nullptr;
    TQzMarkShapeLook Shape;
    TQzSetBackGround* SetBGUnChecked = nullptr;
    TQzSetBackGround* SetBGChecked = nullptr;
    TQzSetBackGround* SetBGDisabled = nullptr;
};

// Draws the mark of `state` in rect, or with Measure gives its size in markRect.
void DrawSingleCheck(TCanvas& canvas, const TRect& rect, const TQzSingleCheckLook& check, TRect& markRect, bool measure,
                     bool enabled, TQzSetColor* setColor, bool allowGrayed, TQzCheckState state);
// In shape style a box in the unchecked (or disabled) fill with, when
// checked, a dot of the same shape in the checked fill.
void DrawRadioMark(TCanvas& canvas, const TRect& rect, const TQzSingleRadioLook& radio, TRect& markRect, bool measure,
                   bool enabled, bool checked);

#pragma once
// Captions: the multi-line text engine that wraps, aligns and turns text by
// any angle with accelerators in their own colour, the caption painter with
// its five effects and colour sets, and the DrawText-based caption of grid
// cells. All of them measure instead of drawing when asked and leave the
// canvas as they found it.
#include <vector>

#include "lib/drawing/draw_text_types.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

class TCanvas;
class TFont;
class TQzSetColor;
class TQzSetFont;

// The options the text engine and the caption painter share.
struct TQzTextOptions {
    bool AtOrigin = false;
    int Width = 0;  // a fixed block width; 0 or less: the rectangle's
    TQzAlignment Alignment = aliLeft;
    TQzLayout Layout = layTop;
    bool WordWrap = false;
    bool ShowAccelChar = true;
    int Angle = 0;
    bool BoxMarks = false;
    int WidthMarkChars = 0;
    bool Bold = false;
    bool RightToLeft = false;
};

// One piece of a line: spaces before it and a run of text, or an accelerator.
struct TQzTextPiece {
    int Spaces = 0;  // tabs count as 8
    String Text;
    bool Accel = false;
    int Width = 0;
};
struct TQzTextLine {
    std::vector<TQzTextPiece> Pieces;
    int Width = 0;
};

// The lines a text breaks into in the font selected into `dc` (wrapping when
// `wrapWidth` >= 0).
std::vector<TQzTextLine> BreakTextLines(HDC dc, const String& text, bool showAccelChar, int wrapWidth);

// Draws or measures multi-line, optionally turned text. `textRect` receives
// the measured block (at the origin or, turned, at the rectangle's top-left).
void DrawRotatedText(TCanvas& canvas, const TRect& rect, const String& text, TRect& textRect, TFont* font,
                     TColor colText, TColor colAccel, bool measure, const TQzTextOptions& options);

// The colour sets of a caption for its style and selection (see each style).
void SelectFontStyleColors(TQzFontStyle& fontStyle, TQzSetColor*& textSet, TQzSetColor*& shadowSet,
                           TQzSetColor*& accelSet, bool selected, TQzSetColor* colShadow, TQzSetColor* colSelected,
                           TQzSetColor* colLight, TQzSetColor* colAccel, TQzSetColor* colText);

// A caption with a text effect, or its measure. Nil sets stand for the
// default sets of text, shadow and accelerator.
void DrawCaption(TCanvas& canvas, const TRect& rect, TQzFontStyle fontStyle, TRect& textRect, const String& text,
                 TQzSetFont* setFont, TQzSetColor* colText, TQzSetColor* colShadow, TQzSetColor* colAccel, bool measure,
                 int spacing3D, bool enabled, bool selected, const TQzTextOptions& options);

// The grid's caption on top of DrawText.
void DrawCaptionText(TCanvas& canvas, const TRect& rect, const String& text, TRect& textRect, TFont* font, TColor color,
                     bool measure, TQzAlignment alignment, TQzLayout layout, bool wordWrap, bool endEllipsis,
                     bool noPrefix, bool boxMarks, int widthMarkChars);

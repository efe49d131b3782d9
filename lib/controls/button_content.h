#pragma once
// The content of a speed or bit button face: glyph and caption laid out
// together, moved while pressed, in the hot, disabled or normal text look.
#include "lib/drawing/draw_images.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

class TCanvas;
class TQzButtonImage;
class TQzButtonText;
class TQzMemoryImage;

struct TQzButtonContent {
    TQzButtonText* Text = nullptr;
    TQzButtonImage* Image = nullptr;
    String Caption;
    // The glyph: Image.Image when defined, else the face's state image; nil for none.
    TQzMemoryImage* Glyph = nullptr;
    TQzImageState GlyphState = istUp;
    Integer Margin = -1;
    bool Pressed = false;
    bool Enabled = true;
    bool HotText = false;
    bool Hovering = false;
    bool Designing = false;
};

// The caption's font set scales with its button by m / d.
void ScaleButtonFont(TQzButtonText& text, int m, int d);

// `area` is the face without its border.
void PaintButtonContent(TCanvas& canvas, TRect area, const TQzButtonContent& content);

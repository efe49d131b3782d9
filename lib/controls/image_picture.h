#pragma once
// The picture logic both image controls share: the settings a new graphic
// takes, the palette a form must realise, the drawing (straight, or through
// an 8-bit bitmap on a palette display) and the picture's fixed class.
#include "platform/graphics/picture.h"

class TCanvas;
class TControl;
class TQzImageImage;
class TQzPicture;

// The JPEG scale of the quality and, but for metafiles and icons, the
// group's transparency.
void ApplyImageSettings(TGraphic& graphic, const TQzImageImage& settings);

// The graphic's palette changed: the control's form is asked to realise it,
// at once while `drawing`, else later. False when nothing was asked.
bool RealizeGraphicPalette(const TControl& control, TGraphic* graphic, bool drawing);

// The halftone palette on an 8-bit display, else the graphic's; null without one.
HPALETTE PictureDisplayPalette(const TGraphic* graphic);

// Stretches the graphic into `target`; on an 8-bit display through a
// halftone bitmap, copied transparently when `transparent`.
void DrawPicture(TCanvas& canvas, TGraphic& graphic, const TRect& target, bool transparent);

// The name of the picture's fixed class, "" when it has none.
String FixedGraphicClassName(const TQzPicture& picture);
// A different name empties the picture and fixes the class of that name
// (none for a blank or unregistered name). False when the name was the same.
bool ChangeFixedGraphicClass(TQzPicture& picture, const String& name);

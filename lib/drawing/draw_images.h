#pragma once
// Package images in their states (up, disabled, down, exclusive): one frame
// of a strip of up to four, stretched or not into a box, with a drop shadow
// and a generated embossed look for disabled single images.
#include "platform/classes/type_names.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/geometry.h"

class TCanvas;
class TQzMemoryImage;

enum TQzImageState { istAll, istUp, istDisabled, istDown, istExclusive };
QZ_ENUM_NAMES(TQzImageState, istAll, istUp, istDisabled, istDown, istExclusive)

// The frames of an iw x ih image: iw div ih when ih is positive, iw is an
// exact multiple of ih and the quotient is at most 4; else 1.
int ImageFrameCount(int iw, int ih);
// The frame a state shows, counted from 0 (istAll: the whole image).
int ImageFrameIndex(TQzImageState state, int frames);
// The rectangle an image of drawn size w x h takes in `box`: fitted keeping
// its proportions, at least 2 pixels each way when the box allows, centred.
TRect FitImageRect(int w, int h, const TRect& box);

// Draws one state of the image into `rect` (imageRect becomes rect), or with
// Measure gives in imageRect its size at the origin. An image that does not
// resolve or cannot be decoded draws nothing and measures empty.
void DrawMemoryImageEx(TCanvas& canvas, const TRect& rect, TQzMemoryImage* image, TRect& imageRect, bool shadow,
                       int height, int width, bool stretch, bool transparent, TQzImageState state, bool measure,
                       TColor disShadowColor, TColor disLightColor);
// DrawMemoryImageEx with the colours of Dft_TextDisShadow and Dft_TextDisLight.
void DrawMemoryImage(TCanvas& canvas, const TRect& rect, TQzMemoryImage* image, TRect& imageRect, bool shadow,
                     int height, int width, bool stretch, bool transparent, TQzImageState state, bool measure);

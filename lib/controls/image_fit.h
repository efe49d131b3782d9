#pragma once
// Where an image control draws its picture inside its frame: in a box of a
// fixed size centred in the control, or in the whole inner area; stretched
// to the box, or at its own size scaled down proportionally and centred.
#include "platform/rtl/geometry.h"

struct TQzPictureFit {
    // The inner area left inside the frame (and the shadow).
    TRect Inner;
    // The control's client size, in which a fixed box is centred.
    int ClientWidth = 0;
    int ClientHeight = 0;
    // The fixed box; used when both are at least 1.
    int BoxWidth = 0;
    int BoxHeight = 0;
    bool Stretch = false;
    int PictureWidth = 0;
    int PictureHeight = 0;
};

// The rectangle the picture is drawn into. An inner area with no room left
// (a control smaller than its frame) gives an empty rectangle.
TRect FitPictureRect(const TQzPictureFit& fit);

#pragma once
// The pictures the builder draws into the samples' image packages: numbered
// badges, backdrops and the frame skin (the "System" pictures are the
// programs' common ones).
#include "platform/rtl/types.h"

class TQzPkgImages;

// A round badge with the image's number, in a colour of its own, so that
// every image can be told apart on the screen.
void AddBadge(TQzPkgImages& package, Integer id, int size);
// A nine-part frame skin: a title strip above a thin rounded ring, whose
// inner region leaves the middle to the frame's background set.
void AddFrameSkin(TQzPkgImages& package, Integer id);
// A quiet picture to lie behind a form's controls: light shades that keep
// every text on it readable, with nothing that could be taken for a control.
void AddBackdrop(TQzPkgImages& package, Integer id, int width, int height);

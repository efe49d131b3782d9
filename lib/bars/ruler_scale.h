#pragma once
// The arithmetic of a ruler's scale: how far apart its minor ticks lie at a
// zoom, what every fifth tick's number says, and the text of that number.
#include "lib/lists/list_utils.h"

// The factor the numbers are multiplied by at a zoom in percent, so that the
// ticks stay about the same distance apart while the numbers follow the zoom.
Extended RulerLabelFactor(Integer zoom);
// Pixels between minor ticks: 2 mm for centimetres and millimetres, a fifth
// of an inch, or 10 pixels, at the zoom, times the label factor.
Extended RulerTickStep(TQzUnit units, Integer zoom, Integer pixelsPerInch);
// The number at minor tick `tick` (a multiple of 5) in the unit, at the zoom.
Extended RulerLabelValue(TQzUnit units, Integer tick, Integer zoom);
// The number as a ruler writes it: at most 2 decimals, no trailing zeros.
String RulerLabelText(Extended value);

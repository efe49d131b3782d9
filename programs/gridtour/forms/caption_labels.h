#pragma once
// The "User" labels of the fixed captions GridTour's forms show (titles,
// buttons, the captions beside the fields, tabs), by their English text, as
// a designed form would store each caption's label with it.
#include "platform/rtl/types.h"

class TQzCustomGridColumn;
class TQzGridBands;

// The label of `english`; -1 for a text that has none (a name, a letter).
Integer GtCaptionLabel(const String& english);
// The column's title reads `caption`, and its label where it has one.
void SetGtColumnCaption(TQzCustomGridColumn* column, const String& caption);
// The column shows its numbers and their sum with all their decimals, as
// money is shown: 945.90, not 945.9.
void ShowGtCents(TQzCustomGridColumn* column);
// A band added at the end whose title reads `caption`, and its label where it has one.
void AddGtBand(TQzGridBands* bands, const String& caption);

#pragma once
// What the data-grid examples share of their tools: a toggle button, and
// the sort symbols of the package's own pictures or the grid's.
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

class TCustomForm;
class TQzCustomGrid;
class TQzSpeedButton;

// A button that stays down until pressed again, apart from every other.
TQzSpeedButton* NewGtToggle(TCustomForm* form, const String& name, const String& caption, Integer groupIndex,
                            TRect bounds);
// The custom sort symbols' button "O", which says what it switches in its hint.
TQzSpeedButton* NewCustomOrderToggle(TCustomForm* form, Integer groupIndex, TRect bounds);
// The hint that tells what the fitting button "A" does, in each language.
void SetFitColumnsHint(TQzSpeedButton* button);
// The sort symbols: "FixImages" 46 and 47 with `custom`, else the grid's own.
void ApplyCustomOrder(TQzCustomGrid& grid, bool custom);

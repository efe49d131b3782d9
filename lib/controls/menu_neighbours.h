#pragma once
// What the menus ask of the skinned frame. The frame fills these in when it
// is linked into the program; without it the menus do without: a main menu's
// bar sits on the form, and the Size command follows the form's border style.
#include <functional>

class TCustomForm;
class TWinControl;

struct TQzMenuNeighbours {
    // The skinned frame placed on the form, or nil.
    std::function<TWinControl*(TCustomForm* form)> FindImageForm;
    // Whether the skinned frame lets its form be resized.
    std::function<bool(TWinControl* imageForm)> ImageFormSizeable;
};

void SetMenuNeighbours(TQzMenuNeighbours neighbours);
const TQzMenuNeighbours& MenuNeighbours();

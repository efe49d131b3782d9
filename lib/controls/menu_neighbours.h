#pragma once
// What the menus ask of the skinned frame and the application's
// configuration groups, which are built elsewhere. Each owner installs its
// part when it comes; until then the menus do without: no skinned frame, no
// configured popup look.
#include <functional>

class TCustomForm;
class TQzSetBackGround;
class TQzSetColor;
class TQzSetFont;
class TWinControl;

// The popup-menu look of the active application's configuration.
struct TQzPopupMenusLook {
    TQzSetBackGround* SetBackGround = nullptr;
    TQzSetFont* SetFont = nullptr;
    TQzSetColor* SetColText = nullptr;
    TQzSetBackGround* SetBGSelected = nullptr;
    TQzSetColor* SetColSelected = nullptr;
    TQzSetColor* SetColAccelChar = nullptr;
};

struct TQzMenuNeighbours {
    // The skinned frame placed on the form, or nil.
    std::function<TWinControl*(TCustomForm* form)> FindImageForm;
    // Whether the skinned frame lets its form be resized.
    std::function<bool(TWinControl* imageForm)> ImageFormSizeable;
    // Fills the look from the active application; false without one.
    std::function<bool(TQzPopupMenusLook& look)> PopupMenusLook;
};

void SetMenuNeighbours(TQzMenuNeighbours neighbours);
const TQzMenuNeighbours& MenuNeighbours();

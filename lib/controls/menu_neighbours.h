#pragma once
// What the menus ask of the form companion, the skinned frame and the
// application's configuration groups, which are built elsewhere. Each owner
// installs its part when it comes; until then the menus do without: no
// commit of typed text, no skinned frame, no configured popup look.
#include <functional>

class TCustomForm;
class TQzMemoryLabel;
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
    // The form's companion commits the typed text of the active control
    // (raising when it is refused). Called only for a form with a companion.
    std::function<void(TCustomForm* form)> CommitActiveControl;
    // The skinned frame placed on the form, or nil.
    std::function<TWinControl*(TCustomForm* form)> FindImageForm;
    // Whether the skinned frame lets its form be resized.
    std::function<bool(TWinControl* imageForm)> ImageFormSizeable;
    // The companion's defined caption label for the windows list, or nil.
    std::function<TQzMemoryLabel*(TCustomForm* form)> CompanionCaptionId;
    // Fills the look from the active application; false without one.
    std::function<bool(TQzPopupMenusLook& look)> PopupMenusLook;
};

void SetMenuNeighbours(TQzMenuNeighbours neighbours);
const TQzMenuNeighbours& MenuNeighbours();

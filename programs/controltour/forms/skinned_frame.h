#pragma once
// The skinned frame ControlTour's own windows share: a frame panel over the
// whole form with move handles, the caption buttons and a system-menu button
// that opens a popup of the window commands.
#include "platform/controls/core/form.h"

class TQzImageForm;
class TQzPopupMenu;

struct TCtFrameLook {
    const char* BackGround;
    // Which of minimize, maximize and restore the frame offers; close always.
    bool Sizeable;
    // The skin picture that shapes the window, when it has one.
    const char* SkinPackage = nullptr;
    Integer SkinImage = -1;
    // "FixImages" pictures of the close button up and pressed, in place of the "System" one.
    Integer CloseUp = -1;
    Integer CloseDown = -1;
};

// The frame of `form`, named QzImageForm1, with its popup QzPopupMenu1. The
// frame is the window's border: the form itself gets none. The caption
// buttons keep their distance from the right edge as the form is sized.
TQzImageForm* AddSkinnedFrame(TForm& form, const TCtFrameLook& look);

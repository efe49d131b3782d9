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
};

// The frame of `form`, named QzImageForm1, with its popup QzPopupMenu1.
TQzImageForm* AddSkinnedFrame(TForm& form, const TCtFrameLook& look);

#pragma once
// The owner's background seen through a control: laid out over the owner's
// whole area, in the owner's coordinates, and painted only where the control
// is, so that gradients and images continue seamlessly across transparent
// controls.
#include "platform/rtl/geometry.h"

class TCanvas;
class TControl;
class TQzSetBackGround;

// The record of the background query (master code 5): the asker prepares it
// with Dft_BackGround, its parent and False; panels and edits answer with
// their own set, themselves and True; a transparent answerer asks its parent.
struct TQzBackGroundQuery {
    TQzSetBackGround* SetBackGround = nullptr;
    TControl* Control = nullptr;
    // The owner's window rectangle, not its client area, is the extent of its background.
    bool WindowRect = false;
};

// Paints, inside clipRect and outside excludeRect (skipped when empty), the
// background of the control's owner as found by asking the parent (AskParent)
// or the control itself; without AskParent the given set is painted as the
// control's own.
void DrawParentBackGround(TCanvas& canvas, const TRect& clipRect, const TRect& excludeRect, TControl* control,
                          bool useWindowRect, bool mdiClient, TQzSetBackGround* setBackGround, bool askParent);

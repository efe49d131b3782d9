#pragma once
// The controls the mouse is busy with across windows: the one that has the
// mouse captured, the one under the pointer (for CM_MOUSEENTER and
// CM_MOUSELEAVE) and the one being dragged. A control that goes away is
// forgotten by all of them.
#include "platform/windows/window_types.h"

class TControl;

TControl* CaptureControl();
void SetCaptureControl(TControl* control);
TControl* MouseControl();
// Sends CM_MOUSELEAVE to the old control and CM_MOUSEENTER to the new one.
void SetMouseControl(TControl* control);
// Drags in progress: the mouse messages of the dragged control steer them.
bool DragMessage(TControl* control, UINT msg, WPARAM wParam, LPARAM lParam);
void ForgetControl(TControl* control);
// Escape during a drag cancels it (OnEndDrag without a target); true when
// the key was taken for that.
bool CancelDragByKey(Word key);

#pragma once
// What the layers below ask of the controls: a popup for a window's system
// menu, focus for the control that shows a field, and the forms and data
// modules that form files name. The application installs them when it is made.
#include "platform/windows/system_menu.h"

class TComponent;

// Shows `menu` as a popup menu at the screen point and returns the command
// of the item chosen, 0 when the menu was closed without a choice.
UINT PopupSystemMenu(HWND window, HMENU menu, TPoint at);
// Focuses `control` when it is a control that can take the focus now.
bool FocusFieldControl(TComponent* control);
void InstallLowerLayerHooks();

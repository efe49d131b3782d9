#pragma once
// The broadcasts with which the application's scroll-bar and main-button
// configuration tells every form that its look changed.
#include "platform/rtl/types.h"

class TQzCApplication;

// Sends the notify code with the application as parameter to all forms and
// their links, unless the application's link is updating, the application is
// being destroyed or is not the active one, or a global update is open.
void BroadcastConfigChange(TQzCApplication* application, Integer code);

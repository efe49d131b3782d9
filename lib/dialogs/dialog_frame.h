#pragma once
// What the library's skinned built-in dialogs share: a form companion, the
// skinned frame that follows the application's common-window skin, and the
// content panel inside the frame; the extra size that frame takes; and how
// their texts are laid out.
#include "lib/drawing/draw_text.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

class TForm;
class TQzCForm;
class TQzImageForm;
class TQzPanel;

struct TQzDialogFrame {
    TQzCForm* CForm = nullptr;
    TQzImageForm* Frame = nullptr;
    TQzPanel* Panel = nullptr;
};

// Companion (named `caption`, settings under "User", never stored), frame
// with a title and no margins of its own, and a transparent panel filling it.
TQzDialogFrame CreateDialogFrame(TForm& form, const String& caption);

// What the common-window frame adds to the client size of a dialog: its
// margins, title and the gap after the title; nothing without an application
// or when its display package does not skin common windows.
TSize CommonWindowsFrameSize();
bool CommonWindowsSkinned();

// A dialog's text is shown as it is given (an ampersand is no accelerator),
// centred vertically.
TQzTextOptions DialogTextOptions(bool wordWrap);

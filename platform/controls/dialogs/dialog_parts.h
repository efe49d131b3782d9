#pragma once
// The pieces the common dialogs' forms are built of, in the sizes they all
// share, so that every dialog looks like the file dialogs. Each piece is
// owned by the form it stands on (which frees it and finds it by name) and
// shown in `parent`: that form, or a panel on it.
#include "platform/rtl/types.h"

class TButton;
class TChoiceBox;
class TDialogList;
class TEdit;
class TLabel;
class TWinControl;

inline constexpr int DialogButtonWidth = 100;
inline constexpr int DialogButtonHeight = 26;

// A caption beside or above a control, one line high.
TLabel* AddDialogLabel(TWinControl* parent, const String& caption, int left, int top, int width);
TEdit* AddDialogEdit(TWinControl* parent, const String& name, int left, int top, int width);
TDialogList* AddDialogList(TWinControl* parent, const String& name, int left, int top, int width, int height);
// A tick box, or with `exclusive` one option of those that share `parent`.
TChoiceBox* AddDialogChoice(TWinControl* parent, const String& name, const String& caption, int left, int top,
                            int width, bool exclusive = false);
TButton* AddDialogButton(TWinControl* parent, const String& name, const String& caption, int left, int top,
                         int width = DialogButtonWidth);
// "OK", pressed by Enter; what it does is the dialog's.
TButton* AddDialogOkButton(TWinControl* parent, int left, int top);
// "Cancel", pressed by Escape; it closes the modal form with mrCancel.
TButton* AddDialogCancelButton(TWinControl* parent, int left, int top);

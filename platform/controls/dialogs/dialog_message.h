#pragma once
// The small question and notice boxes the common dialogs show over
// themselves (a file that is not there, a file about to be replaced).
#include "platform/rtl/types.h"

// A notice with an OK button.
void ShowDialogNotice(const String& caption, const String& text);
// A question with Yes and No buttons; No is the default, so that a stray
// Enter never agrees to something that loses data. True for Yes.
bool AskDialogQuestion(const String& caption, const String& text);

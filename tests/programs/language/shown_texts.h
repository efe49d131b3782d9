#pragma once
// The texts a person reads on a shown form, each under a key that names the
// form, the control and which of its texts it is, so that the same form
// opened in two languages can be compared text by text.
#include <map>

#include "platform/rtl/types.h"

class TCustomForm;

// Key: "Form/Control" for a control's caption, with "#hint", "#item 2",
// "#column 1", "#band 0", "#panel 3", "#tab 1" or "#caption" (the form's
// title) after it for its other texts; menu items are "Form/menu/Name". The
// controls walked are the visible ones of the form and of the forms it
// shows inside it; data shown by data-aware controls and edits is not a
// text of the program and is left out.
std::map<String, String> CollectShownTexts(TCustomForm& form);

#pragma once
// What the foundation asks of the application component and the form
// companion, which sit above it. Each hook is set when the program starts by
// the file that makes the object it asks about: while that file is not linked
// into a program no such object can exist, and the empty hook gives the
// answer for none.
#include <functional>

#include "platform/rtl/types.h"

class TControl;
class TCustomForm;
class TQzMaskFormSettings;

// The active application's Path; empty without one.
using TQzApplicationPathHook = std::function<String()>;
void SetApplicationPathHook(TQzApplicationPathHook hook);
// The active application's owner form; nil without one.
using TQzApplicationOwnerFormHook = std::function<TCustomForm*()>;
void SetApplicationOwnerFormHook(TQzApplicationOwnerFormHook hook);
// Whether typing inserts.
using TQzInsertModeHook = std::function<bool()>;
void SetInsertModeHook(TQzInsertModeHook hook);
// The mask settings of the companion of the control's form, or nil.
using TQzMaskFormSettingsHook = std::function<const TQzMaskFormSettings*(const TControl* control)>;
void SetMaskFormSettingsHook(TQzMaskFormSettingsHook hook);

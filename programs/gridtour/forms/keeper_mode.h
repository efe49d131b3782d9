#pragma once
// The user and group forms work in one of two modes, by the main form's
// SuperUser flag at the moment they are opened: the super user keeps the
// administrators and their groups, an administrator only his own users and
// their groups. The mode decides what new records get, which records the
// form's table shows, and the form's title.
#include "platform/rtl/types.h"

class TDataSet;
class TFrUsers1DM;
class TQzCForm;
class TQzLabel;

// The "User" labels of a form's title in each mode.
struct TGtKeeperTitles {
    Integer SuperLabel;
    const char* SuperCaption;
    Integer AdminLabel;
    const char* AdminCaption;
};

// `adminCode` is the administrator whose records are kept outside
// super-user mode. Filters `table` (left closed or open as it was), names
// the window of `companion` by the mode's label, and answers whether the
// super user keeps the records.
bool EnterKeeperMode(TFrUsers1DM& module, TDataSet* table, TQzCForm* companion, TQzLabel* title,
                     const String& adminCode, const TGtKeeperTitles& titles);

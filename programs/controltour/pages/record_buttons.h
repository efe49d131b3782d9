#pragma once
// The row of buttons the record pages browse and edit their records with,
// and the label that says which record is shown.
#include "platform/rtl/types.h"

class TQzLabel;
class TQzSpeedButton;

struct TCtRecordButtons {
    TQzSpeedButton* Prior;
    TQzSpeedButton* Next;
    TQzSpeedButton* Delete;
    TQzSpeedButton* Ok;
    TQzSpeedButton* Cancel;
    TQzLabel* Position;
};

// Enables the buttons for record `index` (-1 for none) of `count`, OK and
// Cancel only while `editing`, and shows "N of M" ("User" label 419).
void ShowRecordButtons(const TCtRecordButtons& buttons, Integer index, Integer count, bool editing);

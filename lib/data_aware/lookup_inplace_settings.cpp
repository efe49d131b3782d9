// What a grid's lookup column hands the lookup combo box that edits its cell.
#include "lib/data_aware/lookup_combo_box.h"
#include "lib/data_aware/lookup_down_list.h"
#include "lib/grid/grid_inplace_settings.h"

void TQzDbLookupComboBox::ApplyInplaceSettings(const TQzGridInpLookup& settings, bool readOnly) {
    SetDataFixed(settings.DataFixed());
    SetDropDownCount(settings.DropDownCount());
    FDownList->SetExtLayout(settings.ExtLayout());
    FDownList->SetExtSpacing(settings.ExtSpacing());
    SetOptions(settings.Options());
    SetReadOnly(readOnly);
}

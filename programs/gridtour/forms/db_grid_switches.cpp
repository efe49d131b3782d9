/*
 * Makes the toggle buttons the grid forms share and switches a grid's sort symbols. No click
 * handler is set here: a form that adds the toggle has to call ApplyCustomOrder itself.
 */
#include "programs/gridtour/forms/db_grid_switches.h"

#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_settings.h"
#include "programs/gridtour/forms/gt_form.h"

namespace {

constexpr Integer AscendingImage = 46;
constexpr Integer DescendingImage = 47;
constexpr Integer GridOwnImage = -2;
constexpr Integer FitColumnsHintLabel = 403;
constexpr Integer CustomOrderHintLabel = 413;

}  // namespace

TQzSpeedButton* NewGtToggle(TCustomForm* form, const String& name, const String& caption, Integer groupIndex,
                            TRect bounds) {
    TQzSpeedButton* button = NewGtButton(form, name, caption, -1, bounds);
    // A speed button stays down only as a member of a group, and AllowAllUp lets a lone one be
    // released again. Toggles that should work apart need different, non-zero group numbers.
    button->SetGroupIndex(groupIndex);
    button->SetAllowAllUp(true);
    return button;
}

TQzSpeedButton* NewCustomOrderToggle(TCustomForm* form, Integer groupIndex, TRect bounds) {
    TQzSpeedButton* button = NewGtToggle(form, "SBCustomOrder", "O", groupIndex, bounds);
    SetGtHint(button, CustomOrderHintLabel, "Custom sort symbols");
    return button;
}

void SetFitColumnsHint(TQzSpeedButton* button) {
    SetGtHint(button, FitColumnsHintLabel, "Fit the columns into the width");
}

// Sets both directions on each call, so false undoes an earlier true.
void ApplyCustomOrder(TQzCustomGrid& grid, bool custom) {
    grid.Order()->ImageAsc()->SetImage("FixImages", custom ? AscendingImage : GridOwnImage);
    grid.Order()->ImageDes()->SetImage("FixImages", custom ? DescendingImage : GridOwnImage);
}

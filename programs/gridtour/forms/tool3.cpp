/*
 * Builds a small borderless chooser with four colour buttons and a gradient check box, plus the
 * button that drops it down. The chooser takes its starting state from its owner when that is a
 * row colour host. A colour click writes the number back to the host, while the gradient stays in
 * the check box for the caller to read. Either click ends with mrOk, and only then does the caller
 * paint the grid.
 */
#include "programs/gridtour/forms/tool3.h"

#include <algorithm>
#include <memory>

#include "lib/application/form_companion.h"
#include "lib/controls/check_box.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/placement.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/groups/shape_groups.h"
#include "programs/gridtour/forms/caption_labels.h"

QZ_DEFINE_CLASS(TFrTool3)

namespace {

constexpr Integer Tool3ButtonSize = 24;
const char* const RowColorSets[] = {"sb63", "sb64", "sb65", "sb66"};

void PaintColorButton(TQzSpeedButton* button, Integer choice) {
    button->SetStyle(btsShape);
    button->Shape()->Brush()->SetBackGround()->SetName(RowColorSet(choice));
}

}  // namespace

// The choice is clamped before it indexes the array, so 0 gives sb63 and 9 gives sb66 instead of a
// read outside the table.
String RowColorSet(Integer choice) { return RowColorSets[std::clamp<Integer>(choice, 1, 4) - 1]; }

TFrTool3::TFrTool3(TComponent* owner) : TGtForm(owner) {
    SetName("FrTool3");
    SetBorderStyle(bsNone);
    CForm()->SetStyle(fmsNoBorder);
    // Four buttons of 24 with a gap of 4 before each and after the last: 4 * 28 + 4 = 116 wide.
    // The height of 58 leaves a row for the check box.
    SetBounds(0, 0, 4 * (Tool3ButtonSize + 4) + 4, Tool3ButtonSize + 34);
    for (Integer tag = 1; tag <= 4; ++tag) {
        const Integer left = 4 + (tag - 1) * (Tool3ButtonSize + 4);
        TQzSpeedButton* button = NewGtButton(this, "SB" + std::to_string(tag), "", -1,
                                             {left, 4, left + Tool3ButtonSize, 4 + Tool3ButtonSize});
        button->SetTag(tag);
        PaintColorButton(button, tag);
        button->OnClick = [this, tag](TObject*) { ColorClick(tag); };
        FButtons[tag - 1] = button;
    }
    FCBGradient = new TQzCheckBox(this);
    FCBGradient->SetName("CBGradient");
    FCBGradient->SetParent(this);
    FCBGradient->SetBounds(4, Tool3ButtonSize + 10, 20, 20);
    SetGtCaption(FCBGradient, "Gradient", GtCaptionLabel("Gradient"));
    FCBGradient->OnClick = [this](TObject*) { SetModalResult(mrOk); };
}

void TFrTool3::DoCreate() {
    // The result stands at cancel until a click sets mrOk, so a chooser left without a click
    // changes nothing.
    SetModalResult(mrCancel);
    if (auto* host = dynamic_cast<TGtRowColorHost*>(Owner())) {
        for (TQzSpeedButton* button : FButtons)
            button->Shape()->Pen()->SetStyle(button->Tag() == host->RowColorChoice ? pesSolid : pesClear);
        if (TQzCustomGrid* grid = host->RowColorGrid()) FCBGradient->SetChecked(grid->Grouping()->Rows()->Gradient());
    }
    TGtForm::DoCreate();
}

void TFrTool3::ColorClick(Integer tag) {
    if (auto* host = dynamic_cast<TGtRowColorHost*>(Owner())) host->RowColorChoice = tag;
    SetModalResult(mrOk);
}

TQzSpeedButton* AddRowColorButton(TGtForm* form, TGtRowColorHost* host, TRect bounds) {
    TQzSpeedButton* button = NewGtButton(form, "SBRowColor", "", -1, bounds);
    PaintColorButton(button, host->RowColorChoice);
    button->OnClick = [form, host, button](TObject*) {
        TCustomForm* tool = nullptr;
        const TModalResult result = ShowDropDownFormAt(form, tool, TFrTool3::StaticClass(), eclRightTop, button);
        // Closing only hides the chooser; the next click makes a new one of the same name.
        const std::unique_ptr<TCustomForm> closedTool(tool);
        if (result != mrOk) return;
        // The check box belongs to the chooser, which closedTool frees when this handler returns,
        // so its state is read here.
        const bool gradient = static_cast<TFrTool3*>(tool)->CBGradient()->Checked();
        TQzCustomGrid* grid = host->RowColorGrid();
        const String set = RowColorSet(host->RowColorChoice);
        grid->Grouping()->Rows()->SetBackGround()->SetName(set);
        grid->Grouping()->Groups()->SetBackGround()->SetName(set);
        PaintColorButton(button, host->RowColorChoice);
        grid->Grouping()->Rows()->SetGradient(gradient);
    };
    return button;
}

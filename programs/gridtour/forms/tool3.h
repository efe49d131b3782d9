#pragma once
// TFrTool3: the drop-down chooser of the colour of a grid example's grouped
// rows: four colour buttons, the last one chosen outlined, and whether the
// rows fade into the grid's own colour. Any click chooses and closes it.
#include "programs/gridtour/forms/gt_form.h"

class TQzCheckBox;
class TQzCustomGrid;
class TQzSpeedButton;

// A form that offers its grouped rows' colour to TFrTool3, its owner.
class TGtRowColorHost {
public:
    virtual ~TGtRowColorHost() = default;
    virtual TQzCustomGrid* RowColorGrid() const = 0;
    // The last colour chosen, 1 to 4.
    Integer RowColorChoice = 1;
};

class TFrTool3 : public TGtForm {
    QZ_OBJECT(TFrTool3, TGtForm)
public:
    explicit TFrTool3(TComponent* owner);
    TQzCheckBox* CBGradient() const { return FCBGradient; }

protected:
    void DoCreate() override;

private:
    void ColorClick(Integer tag);

    TQzSpeedButton* FButtons[4];
    TQzCheckBox* FCBGradient;
};

// The background set of colour button `choice` (1 to 4).
String RowColorSet(Integer choice);

// `SBRowColor` on `form`: it drops TFrTool3 down and gives the grouped rows,
// the grouping panel's groups and itself the colour chosen.
TQzSpeedButton* AddRowColorButton(TGtForm* form, TGtRowColorHost* host, TRect bounds);

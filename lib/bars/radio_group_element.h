#pragma once
// One shown item of a radio group, painted by the group into its window.
#include "lib/bars/radio_group.h"

class TQzCustomRadioGroup::TElement : public TQzPaintControl {
public:
    explicit TElement(TQzCustomRadioGroup* group) : TQzPaintControl(nullptr), FGroup(group) {}

    bool Checked() const { return FChecked; }
    // Repaints only on a change.
    void SetChecked(bool value);
    void Paint() override;

private:
    // The steps of painting, in their order; each takes what is left of the cell.
    bool PaintSelection();
    void PaintRadioMark(TRect& rest);
    void PaintItemImage(TRect& rest, TRect& textRect);
    void PaintDescription(const TRect& textRect, bool selected);

    TQzCustomRadioGroup* FGroup;
    bool FChecked = false;
};

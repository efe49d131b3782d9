#pragma once
// TChoiceBox: a caption with a tick box in front of it, or, when Exclusive,
// with a round option mark: one option of the exclusive boxes that share a
// parent. A click or the space bar (on the button window underneath) ticks
// or unticks the box, or picks the option and clears its siblings; OnClick
// then tells what the user did.
#include "platform/controls/stock/button.h"

class TCanvas;

class TChoiceBox : public TButtonControl {
    QZ_OBJECT(TChoiceBox, TButtonControl)
public:
    explicit TChoiceBox(TComponent* owner);

    bool Checked() const { return FChecked; }
    // Picking an exclusive box in code clears its siblings as a click does.
    void SetChecked(bool value);
    bool Exclusive() const { return FExclusive; }
    void SetExclusive(bool value);

    void Dispatch(TMessage& message) override;

protected:
    void PaintWindow(HDC dc) override;

private:
    void UserChose();
    void ClearSiblings();
    void DrawMark(TCanvas& canvas, const TRect& box) const;

    bool FChecked = false;
    bool FExclusive = false;
};

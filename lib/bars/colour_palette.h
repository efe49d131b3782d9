#pragma once
// TFrToolFontColor: the small palette that drops down under the rich-text
// editor's font-colour button: sixteen colours to pick with one click, and a
// button that opens the colour dialog for any other colour.
#include <array>

#include "platform/controls/core/form.h"

class TQzCForm;
class TQzLabel;
class TQzPanel;
class TQzSpeedButton;

class TFrToolFontColor : public TForm {
    QZ_OBJECT(TFrToolFontColor, TForm)
public:
    explicit TFrToolFontColor(TComponent* owner);
    ~TFrToolFontColor() override;

    // What the user picked; valid when the palette answered mrOk.
    TColor ChosenColor() const { return FChosenColor; }

    TQzSpeedButton* ColourButton(int index) const { return FColours[size_t(index)]; }
    TQzSpeedButton* MoreButton() const { return FMore; }
    TQzLabel* MoreLabel() const { return FMoreLabel; }

    static constexpr int ColourCount = 16;

private:
    void ApplyLook();
    void PaintColour(TQzSpeedButton& button);
    void Choose(TColor colour);
    void MoreColours();

    TQzCForm* FCForm = nullptr;
    TQzPanel* FPanel = nullptr;
    std::array<TQzSpeedButton*, ColourCount> FColours{};
    TQzLabel* FMoreLabel = nullptr;
    TQzSpeedButton* FMore = nullptr;
    TColor FChosenColor = clBlack;
};

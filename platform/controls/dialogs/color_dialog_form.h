#pragma once
// The form the colour dialog shows: the basic colours, the custom colours,
// and, once opened in full, the part that defines a colour by its hue,
// saturation and luminosity or by its red, green and blue values and adds
// it to the custom colours.
#include <array>
#include <functional>
#include <vector>

#include "platform/controls/core/form.h"
#include "platform/controls/dialogs/color_dialog.h"

class TButton;
class TColorWells;
class TEdit;
class TLabel;
class TShape;

class TColorDialogForm : public TForm {
    QZ_OBJECT(TColorDialogForm, TForm)
public:
    // cdFullOpen shows the defining part at once; cdPreventFullOpen never lets it show.
    TColorDialogForm(TComponent* owner, TColorDialogOptions options);

    void SetCustomColors(const TCustomColors& colors);
    TCustomColors CustomColors() const;

    // The colour OK gives: the chosen well's, or the one defined by its parts.
    TColor CurrentColor() const { return FCurrentColor; }
    // Shows `color` and selects its well, a basic one first, when it has one.
    void StartOn(TColor color);

    bool FullOpen() const { return FFullOpen; }
    // Shows the defining part (unless cdPreventFullOpen).
    void OpenFull();

    TColorWells* BasicWells() const { return FBasicWells; }
    TColorWells* CustomWells() const { return FCustomWells; }
    TButton* DefineButton() const { return FDefineButton; }
    TEdit* HueEdit() const { return FHueEdit; }
    TEdit* SatEdit() const { return FSatEdit; }
    TEdit* LumEdit() const { return FLumEdit; }
    TEdit* RedEdit() const { return FRedEdit; }
    TEdit* GreenEdit() const { return FGreenEdit; }
    TEdit* BlueEdit() const { return FBlueEdit; }
    TShape* Preview() const { return FPreview; }
    TButton* AddButton() const { return FAddButton; }
    TButton* OkButton() const { return FOkButton; }
    TButton* CancelButton() const { return FCancelButton; }

protected:
    void DoShow() override;

private:
    // `limit`: the largest value the edit takes.
    TEdit* AddPartEdit(const char* name, const String& caption, int left, int top, int limit,
                       std::function<void()> changed);
    void WellChosen(TColorWells* wells, TColorWells* other);
    void ShowColor(TColor color);
    // Fills the three edits from `first` (red or hue) on, as no typing of the user's.
    void ShowParts(TEdit* first, std::array<int, 3> values);
    void RgbChanged();
    void HlsChanged();
    void AddCustomColor();

    TColorDialogOptions FOptions;
    TColor FCurrentColor = clBlack;
    bool FFullOpen = false;
    bool FShowing = false;  // the edits are being filled, not typed in
    int FCustomSlot = 0;    // where the next added colour goes
    TColorWells* FBasicWells = nullptr;
    TColorWells* FCustomWells = nullptr;
    TButton* FDefineButton = nullptr;
    TShape* FPreview = nullptr;
    TEdit* FHueEdit = nullptr;
    TEdit* FSatEdit = nullptr;
    TEdit* FLumEdit = nullptr;
    TEdit* FRedEdit = nullptr;
    TEdit* FGreenEdit = nullptr;
    TEdit* FBlueEdit = nullptr;
    TButton* FAddButton = nullptr;
    TButton* FOkButton = nullptr;
    TButton* FCancelButton = nullptr;
    std::vector<TControl*> FDefinePart;  // shown only when open in full
};

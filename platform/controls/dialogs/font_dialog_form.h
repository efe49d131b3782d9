#pragma once
// The form the font dialog shows: the families with a box to type one in,
// the styles, the sizes with a box to type one in, the effects and colours
// (with fdEffects), a sample of the chosen font, and OK, Cancel and Apply.
#include <functional>
#include <vector>

#include "platform/controls/core/custom_control.h"
#include "platform/controls/core/form.h"
#include "platform/controls/dialogs/font_dialog.h"

class TButton;
class TColorWells;
class TChoiceBox;
class TDialogList;
class TEdit;

// The sample text, drawn in the control's Font on a sunken field.
class TFontSample : public TCustomControl {
    QZ_OBJECT(TFontSample, TCustomControl)
public:
    explicit TFontSample(TComponent* owner);

protected:
    void Paint() override;
};

// What the user chose; an unchosen part leaves the font's own as it is.
struct TFontChoice {
    String Name;   // empty: none chosen
    int Size = 0;  // 0: none chosen
    bool StyleChosen = false;
    bool Bold = false;
    bool Italic = false;
    bool EffectsChosen = false;  // only with fdEffects
    bool Underline = false;
    bool StrikeOut = false;
    bool ColorChosen = false;
    TColor Color = clBlack;
};

class TFontDialogForm : public TForm {
    QZ_OBJECT(TFontDialogForm, TForm)
public:
    TFontDialogForm(TComponent* owner, TFontDialogOptions options, std::vector<TFontFamilyInfo> families,
                    int minFontSize, int maxFontSize);

    void StartOn(const TFont& font);
    // The choice on the form; false, after telling the user why, when the
    // typed family or size cannot be taken.
    bool ReadChoice(TFontChoice& choice);
    // The listed family of that name (in any letter case), or null.
    const TFontFamilyInfo* FindFamily(const String& name) const;

    // The sizes the size list offers.
    static const std::vector<int>& StandardSizes();

    TEdit* FamilyEdit() const { return FFamilyEdit; }
    TDialogList* FamilyList() const { return FFamilyList; }
    TDialogList* StyleList() const { return FStyleList; }
    TEdit* SizeEdit() const { return FSizeEdit; }
    TDialogList* SizeList() const { return FSizeList; }
    // Null without fdEffects.
    TChoiceBox* StrikeOutCheck() const { return FStrikeOutCheck; }
    TChoiceBox* UnderlineCheck() const { return FUnderlineCheck; }
    TColorWells* ColorWells() const { return FColorWells; }
    TFontSample* Sample() const { return FSample; }
    TButton* OkButton() const { return FOkButton; }
    TButton* CancelButton() const { return FCancelButton; }
    // Null without fdApplyButton.
    TButton* ApplyButton() const { return FApplyButton; }

    // OK (button or Enter) or Apply was pressed: the owner takes the choice,
    // and, for OK, sets ModalResult when the dialog may close.
    std::function<void()> OnAccept;
    std::function<void()> OnApply;

protected:
    void DoShow() override;

private:
    void AddEffects();
    void FamilyTyped();
    void SizeTyped();
    // The item chosen in `list` goes into `edit` as no typing of the user's.
    void ListChosen(TDialogList* list, TEdit* edit);
    void UpdateSample();
    // The typed size in points, or 0 when it is no whole number.
    int TypedSize() const;

    TFontDialogOptions FOptions;
    std::vector<TFontFamilyInfo> FFamilies;
    int FMinFontSize = 0;
    int FMaxFontSize = 0;
    std::vector<int> FSizes;
    int FStartColorIndex = -1;
    bool FFilling = false;  // the edits are being filled from the lists, not typed in
    TEdit* FFamilyEdit = nullptr;
    TDialogList* FFamilyList = nullptr;
    TDialogList* FStyleList = nullptr;
    TEdit* FSizeEdit = nullptr;
    TDialogList* FSizeList = nullptr;
    TChoiceBox* FStrikeOutCheck = nullptr;
    TChoiceBox* FUnderlineCheck = nullptr;
    TColorWells* FColorWells = nullptr;
    TFontSample* FSample = nullptr;
    TButton* FOkButton = nullptr;
    TButton* FCancelButton = nullptr;
    TButton* FApplyButton = nullptr;
};

#pragma once
// TFrSkins1: a small skinned window that switches between three complete
// looks (frame, caption buttons, system button, title) and remembers the
// choice in the application's variables.
#include "platform/controls/core/form.h"

class TQzCForm;
class TQzImageForm;
class TQzLabel;
class TQzMoveForm;
class TQzPopupMenu;
class TQzRadioGroup;
class TQzSpeedButton;

class TFrSkins1 : public TForm {
    QZ_OBJECT(TFrSkins1, TForm)
public:
    explicit TFrSkins1(TComponent* owner);
    void AfterConstruction() override;
    ~TFrSkins1() override;

    void FormCreate(TObject* sender);
    void FormKeyDown(TObject* sender, Word& key, TShiftState shift);
    void RGValidate(TObject* sender);
    void CFormSaveRegistry(TObject* sender);
    // The whole look for the value of RG.
    void ApplySkin();

    TQzCForm* CForm = nullptr;
    TQzImageForm* ImF = nullptr;
    TQzSpeedButton* SB1 = nullptr;
    TQzSpeedButton* SB2 = nullptr;
    TQzSpeedButton* SB3 = nullptr;
    TQzSpeedButton* SB4 = nullptr;
    TQzSpeedButton* SBT = nullptr;
    TQzLabel* Title = nullptr;
    TQzRadioGroup* RG = nullptr;
    TQzPopupMenu* PM = nullptr;
    TQzMoveForm* MoveTop = nullptr;
};

// Where the window keeps the chosen skin number.
inline constexpr const char* ActiveSkinPath = "xData/ActiveSkin";

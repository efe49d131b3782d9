#pragma once
// TFrCalcu: the library's pocket calculator, a small skinned dialog with a
// display, digit and operator keys, a decimals setting and OK and Cancel.
// The keys, the keyboard and the OK button all feed one calculator engine;
// the number the display shows is what the dialog hands back.
#include <array>
#include <memory>

#include "lib/dialogs/calculator_engine.h"
#include "platform/controls/core/form.h"

class TQzBitBtn;
class TQzCForm;
class TQzCustomSpeedButton;
class TQzImageForm;
class TQzLabel;
class TQzPanel;
class TQzSpeedButton;

class TFrCalcu : public TForm {
    QZ_OBJECT(TFrCalcu, TForm)
public:
    explicit TFrCalcu(TComponent* owner);

    // The decimals shown and kept, 0 to 10.
    void SetDecimals(Integer decimals);
    // The start value, rounded to the decimals and shown as a result.
    void SetValue(Extended value);
    // Shows the dialog modally; True when it closed with OK. The result is Value.
    bool Execute();
    Extended Value() const { return FEngine->Result(); }

    // One key of the calculator, as the keys and the keyboard send it.
    void CalculatorKey(char32_t key);

    TQzCForm* CForm() const { return FCForm; }
    TQzCalculatorEngine& Engine() const { return *FEngine; }
    TQzLabel* NumberLabel() const { return FNumber; }
    TQzLabel* SignLabel() const { return FSign; }
    TQzLabel* OperatorLabel() const { return FOperator; }
    TQzLabel* DecimalsLabel() const { return FDecimalsValue; }
    TQzBitBtn* BtOk() const { return FBtOk; }
    TQzBitBtn* BtCancel() const { return FBtCancel; }

private:
    void CreateDisplay(TQzPanel* client);
    void CreateKeys(TQzPanel* client);
    TQzSpeedButton* NewKey(TWinControl* parent, const String& caption, TRect bounds);
    void ApplyLook();
    void KeyClick(TObject* sender);
    void DecimalsClick(TObject* sender);
    void OkClick(TObject* sender);
    void FormKeyDown(TObject* sender, Word& key, TShiftState shift);
    void FormKeyPress(TObject* sender, char32_t& key);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void ShowEngine();

    std::unique_ptr<TQzCalculatorEngine> FEngine;
    TQzCForm* FCForm = nullptr;
    TQzImageForm* FFrame = nullptr;
    TQzPanel* FDisplayPanel = nullptr;
    TQzPanel* FInnerDisplay = nullptr;
    TQzPanel* FKeysPanel = nullptr;
    TQzLabel* FNumber = nullptr;
    TQzLabel* FSign = nullptr;
    TQzLabel* FOperator = nullptr;
    TQzLabel* FDecimalsCaption = nullptr;
    TQzLabel* FDecimalsValue = nullptr;
    TQzSpeedButton* FIncrement = nullptr;
    TQzSpeedButton* FDecrement = nullptr;
    // The digits, the sign and the decimal key; the operators and 'C'.
    std::vector<TQzSpeedButton*> FPlainKeys;
    std::vector<TQzSpeedButton*> FMainKeys;
    TQzBitBtn* FBtOk = nullptr;
    TQzBitBtn* FBtCancel = nullptr;
};

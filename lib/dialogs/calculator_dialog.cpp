/*
 * Builds a fixed-size modal calculator window in code and passes its input to a
 * TQzCalculatorEngine. The constructor makes the engine first, then the frame, the display, the
 * keys and the look, since later steps use what earlier ones made. Clicked keys and typed
 * characters meet in CalculatorKey, while Enter, OK and the decimals keys call the engine
 * directly. The engine does not announce its changes, so these paths go through ShowEngine, which
 * copies its texts to the labels. FormCloseQuery refuses an OK while a calculation is still open.
 */
#include "lib/dialogs/calculator_dialog.h"

#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/controls/button.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/dialogs/dialog_frame.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/message_texts.h"
#include "lib/foundation/values/format_locale.h"
#include "lib/groups/config_dialogs.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/image_form.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/unicode.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TFrCalcu)

namespace {

// The sound of a wrong key: the stop sign's.
constexpr UINT CalculatorErrorSound = 0x10;

// A key's caption and its place on the keys panel in pixels. The caption doubles as the key's
// input: KeyClick sends its first character to the engine.
struct TCalculatorKey {
    const char* Caption;
    int Left, Top, Width, Height;
};

// Columns start 47 pixels apart (42 wide plus a gap of 5), rows 28 apart (25 high plus 3). The
// last row's places at 53 and 100 are left for the sign and decimal keys, which CreateKeys adds.
constexpr TCalculatorKey DigitKeys[] = {
    {"7", 6, 33, 42, 25},   {"8", 53, 33, 42, 25},  {"9", 100, 33, 42, 25}, {"4", 6, 61, 42, 25},
    {"5", 53, 61, 42, 25},  {"6", 100, 61, 42, 25}, {"1", 6, 89, 42, 25},   {"2", 53, 89, 42, 25},
    {"3", 100, 89, 42, 25}, {"0", 6, 117, 42, 25},
};
// Each character must be one the engine's KeyPress knows, as it ignores the rest. '+' is the tall
// key: from 60 it runs 81 pixels to 141, the bottom edge '=' also reaches (115 + 26).
constexpr TCalculatorKey OperatorKeys[] = {
    {"-", 152, 33, 41, 24}, {"%", 196, 33, 41, 24}, {"+", 152, 60, 41, 81},
    {"/", 196, 60, 41, 24}, {"*", 196, 87, 41, 24}, {"=", 196, 115, 41, 26},
};

// Right and Bottom of the rectangle carry the width and height here, not edges: TRect{220, 8, 17,
// 15} is a label 17 wide and 15 high.
TQzLabel* NewCalculatorLabel(TComponent* owner, TWinControl* parent, TRect bounds, const String& mask) {
    auto* label = new TQzLabel(owner);
    label->BeginUpdate();
    label->SetAutoSize(false);
    label->SetBounds(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
    label->SetParent(parent);
    label->EndUpdate();
    // The mask aligns the text, so it is applied once the label stands.
    label->Mask()->SetText(mask);
    return label;
}

// Decodes a whole character rather than one byte, because the sign key's caption takes two bytes
// in UTF-8: U+00B1 becomes 177, which is CalculatorSignKey. An empty caption gives 0.
char32_t FirstCaptionChar(const String& caption) {
    size_t at = 0;
    return caption.empty() ? 0 : static_cast<char32_t>(NextUtf8Char(caption, at));
}

}  // namespace

TFrCalcu::TFrCalcu(TComponent* owner) : TForm(owner) {
    SetBounds(336, 133, Width(), Height());
    SetBorderStyle(bsDialog);
    SetCaption("FrVeCalcu");
    SetClientWidth(251);
    SetClientHeight(193);
    // The form sees keys before the focused button does, so typing works wherever the focus is.
    SetKeyPreview(true);
    SetScaled(false);
    SetShowHint(true);
    SetPixelsPerInch(96);
    SetName("FrCalcu");
    OnCloseQuery = TCloseQueryEvent(this, &TFrCalcu::FormCloseQuery);
    OnKeyDown = TEvent<void(TObject*, Word&, TShiftState)>(this, &TFrCalcu::FormKeyDown);
    OnKeyPress = TEvent<void(TObject*, char32_t&)>(this, &TFrCalcu::FormKeyPress);

    // The decimal key takes its caption from the same locale, so the key and the engine agree on
    // the separator.
    FEngine = std::make_unique<TQzCalculatorEngine>(ActiveFormatLocale());
    FEngine->OnBeep = [] { MessageBeep(CalculatorErrorSound); };
    FEngine->SetStateTexts(SystemLabelCaption(62), SystemLabelCaption(63));

    const TQzDialogFrame parts = CreateDialogFrame(*this, "Calculadora");
    FCForm = parts.CForm;
    FCForm->SetStyle(fmsDialog);
    FCForm->SetBorderIcons(TBorderIcons{biSystemMenu});
    FCForm->CaptionId()->SetLabel("System", 57);
    FFrame = parts.Frame;
    CreateDisplay(parts.Panel);
    CreateKeys(parts.Panel);
    // Needs the display and the keys in place, as it goes through their pointers without a check.
    ApplyLook();
    ShowEngine();
}

void TFrCalcu::CreateDisplay(TQzPanel* client) {
    FDisplayPanel = new TQzPanel(this);
    FDisplayPanel->SetParent(client);
    FDisplayPanel->SetBounds(3, 3, 242, 38);
    FDisplayPanel->SetBevelInner(bes3DBottom);
    FDisplayPanel->SetTabOrder(0);
    FOperator = NewCalculatorLabel(this, FDisplayPanel, TRect{220, 8, 17, 15}, "%");
    FInnerDisplay = new TQzPanel(this);
    FInnerDisplay->SetParent(FDisplayPanel);
    FInnerDisplay->SetBounds(4, 5, 213, 28);
    FInnerDisplay->SetAlignVer(alvCentered);
    FNumber = NewCalculatorLabel(this, FInnerDisplay, TRect{4, 3, 189, 15}, ">");
    // The sign has its own label because the engine's display text holds only the magnitude: for
    // -5 the number label shows 5 and this one '-'.
    FSign = NewCalculatorLabel(this, FInnerDisplay, TRect{194, 3, 17, 15}, "");
}

// Reads the width and height from Right and Bottom, as NewCalculatorLabel does. Each key starts
// out wired to KeyClick; the two decimals keys get another handler afterwards.
TQzSpeedButton* TFrCalcu::NewKey(TWinControl* parent, const String& caption, TRect bounds) {
    auto* key = new TQzSpeedButton(this);
    key->BeginUpdate();
    key->SetBounds(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
    key->SetCaption(caption);
    key->SetParent(parent);
    key->OnClick = TNotifyEvent(this, &TFrCalcu::KeyClick);
    key->EndUpdate();
    return key;
}

void TFrCalcu::CreateKeys(TQzPanel* client) {
    FKeysPanel = new TQzPanel(this);
    FKeysPanel->SetParent(client);
    FKeysPanel->SetBounds(3, 43, 242, 145);
    FKeysPanel->SetTabOrder(1);
    for (const TCalculatorKey& k : DigitKeys)
        FPlainKeys.push_back(NewKey(FKeysPanel, k.Caption, TRect{k.Left, k.Top, k.Width, k.Height}));
    TQzSpeedButton* sign = NewKey(FKeysPanel, "\u00B1", TRect{53, 117, 42, 25});
    sign->CaptionId()->SetLabel("System", 60);
    FPlainKeys.push_back(sign);
    // Whichever separator the locale has, the engine turns it into '.' before acting on the key.
    FPlainKeys.push_back(NewKey(FKeysPanel, ActiveFormatLocale().DecimalSeparator, TRect{100, 117, 42, 25}));
    for (const TCalculatorKey& k : OperatorKeys) {
        TQzSpeedButton* key = NewKey(FKeysPanel, k.Caption, TRect{k.Left, k.Top, k.Width, k.Height});
        key->Shape()->SetShape(shaRoundRect);
        key->Shape()->Pen()->SetWidth(2);
        if (String(k.Caption) == "=") key->CaptionId()->SetLabel("System", 59);
        FMainKeys.push_back(key);
    }
    TQzSpeedButton* clear = NewKey(FKeysPanel, "C", TRect{6, 4, 25, 25});
    clear->Shape()->SetShape(shaEllipse);
    clear->Shape()->Pen()->SetWidth(2);
    clear->CaptionId()->SetLabel("System", 58);
    FMainKeys.push_back(clear);

    FDecimalsCaption = NewCalculatorLabel(this, FKeysPanel, TRect{52, 8, 25, 15}, "");
    FDecimalsCaption->SetValue(Variant(SystemLabelCaption(61).empty() ? String("Dec:") : SystemLabelCaption(61)));
    FDecimalsCaption->SetHint(SystemLabelHint(61).empty() ? String("Decimals") : SystemLabelHint(61));
    FDecimalsValue = NewCalculatorLabel(this, FKeysPanel, TRect{84, 8, 8, 15}, "");
    FDecimalsValue->SetDataType(dtyInteger);
    // Two low keys stacked in one place, from 5 to 16 and from 16 to 27. Their captions are empty
    // here because they show an image.
    FIncrement = NewKey(FKeysPanel, "", TRect{126, 5, 16, 11});
    FDecrement = NewKey(FKeysPanel, "", TRect{126, 16, 16, 11});
    const Integer ids[2] = {71, 72};
    TQzSpeedButton* steps[2] = {FIncrement, FDecrement};
    for (int i = 0; i < 2; ++i) {
        TQzSpeedButton* step = steps[i];
        step->BeginUpdate();
        step->Text()->SetVisible(false);
        step->Image()->SetVisible(true);
        step->Image()->Image()->SetImage("System", ids[i]);
        step->CaptionId()->SetLabel("System", ids[i]);
        // Replaces the KeyClick that NewKey set, which would send a caption character instead of
        // stepping the decimals.
        step->OnClick = TNotifyEvent(this, &TFrCalcu::DecimalsClick);
        step->EndUpdate();
    }

    FBtOk = new TQzBitBtn(this);
    FBtOk->SetParent(FKeysPanel);
    FBtOk->SetBounds(152, 4, 40, 25);
    FBtOk->SetKind(bkiOK);
    FBtOk->SetModalResult(mrOk);
    FBtOk->SetDefault(true);
    // Completing a pending calculation is not a value to check the form for.
    FBtOk->SetCheckValuesPending(false);
    FBtOk->SetCheckRequireds(false);
    FBtOk->Text()->SetVisible(false);
    FBtOk->SetTabOrder(0);
    FBtOk->OnClick = TNotifyEvent(this, &TFrCalcu::OkClick);
    FBtCancel = new TQzBitBtn(this);
    FBtCancel->SetParent(FKeysPanel);
    FBtCancel->SetBounds(196, 4, 41, 25);
    FBtCancel->SetKind(bkiCancel);
    FBtCancel->SetModalResult(mrCancel);
    FBtCancel->SetCancel(true);
    FBtCancel->Text()->SetVisible(false);
    FBtCancel->SetTabOrder(1);
}

// Copies the application's calculator settings to the controls. Without an application object they
// keep the look they were created with.
void TFrCalcu::ApplyLook() {
    TQzCApplication* application = GetCApplication();
    if (!application) return;
    TQzCfgCalculator* look = application->CfgCalculator();
    FCForm->SetSetBackGround(look->SetBackGround());
    FFrame->SetSetBackGround(look->SetBackGround());
    FKeysPanel->SetSetBackGround(look->SetBackGround());
    FDisplayPanel->SetSetBackGround(look->SetBackGround());
    for (TQzLabel* label : {FDecimalsCaption, FDecimalsValue, FOperator}) {
        label->Text()->SetSetFont(look->SetFont());
        label->Text()->SetSetColText(look->SetColText());
    }
    for (TQzSpeedButton* key : FMainKeys) {
        TQzCfgMainTextButtons* main = look->MainButtons();
        key->Shape()->SetBorderStyle(main->BorderStyle());
        key->Shape()->Brush()->SetSetBackGround(main->SetBackGround());
        key->Text()->SetSetFont(main->SetFont());
        key->Text()->SetSetColText(main->SetColText());
        key->Shape()->Pen()->Assign(main->Pen());
        // The keys keep their own pen width.
        key->Shape()->Pen()->SetWidth(2);
        key->SetFlat(main->Flat());
    }
    // A copy, so the two decimals keys can share the plain look without joining FPlainKeys itself.
    std::vector<TQzSpeedButton*> plain = FPlainKeys;
    plain.push_back(FIncrement);
    plain.push_back(FDecrement);
    for (TQzSpeedButton* key : plain) {
        TQzCfgTextButtons* buttons = look->Buttons();
        key->Shape()->SetBorderStyle(buttons->BorderStyle());
        key->Shape()->Brush()->SetSetBackGround(buttons->SetBackGround());
        key->SetFlat(buttons->Flat());
        key->Text()->SetSetFont(buttons->SetFont());
        key->Text()->SetSetColText(buttons->SetColText());
    }
    for (TQzBitBtn* button : {FBtOk, FBtCancel}) {
        button->SetSetBackGround(look->Buttons()->SetBackGround());
        button->Text()->SetSetFont(look->Buttons()->SetFont());
        button->Text()->SetSetColText(look->Buttons()->SetColText());
    }
    FInnerDisplay->SetSetBackGround(look->Display()->SetBackGround());
    for (TQzLabel* label : {FNumber, FSign}) {
        label->Text()->SetSetFont(look->Display()->SetFont());
        label->Text()->SetSetColText(look->Display()->SetColText());
    }
}

// ---------------------------------------------------------------- engine

void TFrCalcu::SetDecimals(Integer decimals) {
    FEngine->SetDecimals(decimals);
    ShowEngine();
}

// In a new dialog the start value counts as finished, so OK can take it at once. A value too large
// to show appears as groups of asterisks, and the engine then takes no key but 'C'.
void TFrCalcu::SetValue(Extended value) {
    FEngine->SetValue(value);
    ShowEngine();
}

void TFrCalcu::CalculatorKey(char32_t key) {
    FEngine->KeyPress(key);
    ShowEngine();
}

void TFrCalcu::ShowEngine() {
    FNumber->SetValue(Variant(FEngine->Display()));
    FSign->SetValue(Variant(FEngine->SignText()));
    FOperator->SetValue(Variant(FEngine->OperatorText()));
    // Read back from the engine rather than counted here, because a step below 0 or above 10
    // leaves the old count.
    FDecimalsValue->SetValue(Variant(FEngine->Decimals()));
}

// Any modal result other than mrOk gives False. Value still returns a number then, so callers must
// test this answer first.
bool TFrCalcu::Execute() {
    FFrame->HandleNeeded();
    FFrame->UpdateState();
    return ShowModal() == mrOk;
}

// ---------------------------------------------------------------- keys

void TFrCalcu::KeyClick(TObject* sender) {
    if (const auto* key = dynamic_cast<TQzCustomSpeedButton*>(sender)) CalculatorKey(FirstCaptionChar(key->Caption()));
}

void TFrCalcu::DecimalsClick(TObject* sender) {
    FEngine->StepDecimals(sender == FIncrement ? 1 : -1);
    ShowEngine();
}

// Confirm answers False when it has only just completed a calculation and when a failure is shown;
// clearing the modal result then keeps the dialog open. After 5 + 3 the first OK shows 8 and the
// second closes.
void TFrCalcu::OkClick(TObject*) {
    const bool confirmed = FEngine->Confirm();
    ShowEngine();
    if (!confirmed) SetModalResult(mrNone);
}

// Enter takes the shown result as OK does, or completes the pending calculation.
void TFrCalcu::FormKeyDown(TObject*, Word& key, TShiftState shift) {
    if (key == VK_RETURN) {
        // A zeroed key counts as handled, so the default OK button does not act on the same Enter.
        key = 0;
        const bool confirmed = FEngine->Confirm();
        ShowEngine();
        if (confirmed) SetModalResult(mrOk);
        if (FBtOk->CanFocus()) FBtOk->SetFocus();
    } else if (key == '2' && shift.Contains(ssShift)) {
        // The code compared is that of the '2' key itself, whatever character Shift makes of it on
        // the keyboard layout.
        key = 0;
        CalculatorKey(CalculatorSignKey);
    }
}

void TFrCalcu::FormKeyPress(TObject*, char32_t& key) {
    const char32_t pressed = key;
    // Takes the character away from the focused control. The engine ignores those it has no use
    // for.
    key = 0;
    CalculatorKey(pressed);
}

// Guards the close itself, whatever set mrOk. Cancel passes even with a calculation pending.
void TFrCalcu::FormCloseQuery(TObject*, bool& canClose) {
    if (ModalResult() == mrOk && !FEngine->Done()) canClose = false;
}

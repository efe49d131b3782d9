// The edit's side buttons: the row of up to six speed buttons beside it on
// its parent, their images, hints and enabling, their clicks, and the
// built-in actions of the calculator and calendar buttons.
#include <cmath>

#include "lib/application/application.h"
#include "lib/controls/speed_button.h"
#include "lib/entry/edit.h"
#include "lib/foundation/masks/mask_convert.h"
#include "lib/foundation/masks/value_format.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/message_texts.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/placement.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/unicode.h"

namespace {

// "System" image and label of the four standard buttons, in kind order.
constexpr Integer StandardButtonImages[4] = {22, 23, 24, 25};
// The kind's own number is the index here and in StandardButtonImages, so the four standard kinds
// have to keep the values 0 to 3.
constexpr Integer StandardButtonLabels[4] = {21, 22, 23, 24};
// The images of the custom buttons while they have none of their own.
constexpr Integer CustomButtonImages[2] = {26, 27};
// "System" message: a calculator result longer than the edit takes.
constexpr Integer NumberTooLongMessage = 82;

// Marks the edit as running a side button's click for one scope.
class TSideButtonClickScope {
public:
    explicit TSideButtonClickScope(bool& flag) : FFlag(flag) { FFlag = true; }
    // Clears the flag rather than restoring it, so scopes on the same flag must not nest: the
    // inner one's end would clear it for the outer one too.
    ~TSideButtonClickScope() { FFlag = false; }
    TSideButtonClickScope(const TSideButtonClickScope&) = delete;
    TSideButtonClickScope& operator=(const TSideButtonClickScope&) = delete;

private:
    bool& FFlag;
};

}  // namespace

// ---------------------------------------------------------------- showing

void TQzCustomEdit::PlaceSideButtons() {
    const bool designing = ComponentState().Contains(csDesigning);
    const TQzEditButtons kinds = FButtons->Buttons();
    const bool shown = Parent() && !kinds.Empty() && (designing || IsEffectivelyVisible());
    if (!shown) {
        // The buttons are hidden and shrunk to nothing but kept, so showing the edit again reuses
        // them.
        for (TQzCustomSpeedButton* button : FSideButtons)
            if (button) {
                button->SetVisible(false);
                button->SetBounds(0, 0, 0, 0);
            }
        return;
    }
    Integer count = 0;
    for (size_t i = 0; i < FSideButtons.size(); ++i) {
        const auto kind = static_cast<TQzEditButton>(i);
        // A reference to the slot, so that deleting and creating below change the array itself.
        TQzCustomSpeedButton*& button = FSideButtons[i];
        if (!kinds.Contains(kind)) {
            delete button;
            button = nullptr;
            continue;
        }
        if (!button) {
            button = new TQzSpeedButton(this);
            // The button becomes a child of the edit's parent, which may free it before the edit
            // goes; the notice lets the edit learn of that.
            button->FreeNotification(this);
            button->SetVisible(false);
        }
        // Done on each pass, for old buttons as well as new ones, so that changed settings in
        // FButtons reach them all.
        ConfigureSideButton(kind, *button);
        ++count;
    }
    const Integer width = FButtons->Width(), height = FButtons->Height(), spacing = FButtons->Spacing();
    // Spacing lies between buttons only: three buttons 20 wide with a spacing of 2 give 3 * 20 + 2
    // * 2 = 64.
    const Integer rowWidth = count * width + (count - 1) * spacing;
    const TPoint screen =
        PlacePopupAtControl(this, rowWidth, height, FButtons->ExtSpacing(), false, 0, FButtons->ExtLayout());
    // The row is placed in screen coordinates, but the buttons are children of the edit's parent
    // and need its client coordinates.
    TPoint at = Parent()->ScreenToClient(screen);
    for (TQzCustomSpeedButton* button : FSideButtons) {
        if (!button) continue;
        button->SetBounds(at.X, at.Y, width, height);
        at.X += width + spacing;
        // Shown after the bounds are set, so a new button does not appear first at another place.
        button->SetVisible(true);
    }
}

void TQzCustomEdit::ConfigureSideButton(TQzEditButton kind, TQzCustomSpeedButton& button) {
    const auto index = static_cast<Integer>(kind);
    button.BeginUpdate();
    // SideButtonClick reads the kind back from the tag.
    button.SetTag(index);
    button.OnClick = TNotifyEvent(this, &TQzCustomEdit::SideButtonClick);
    button.SetFlat(FButtons->Flat());
    button.Text()->SetVisible(false);
    button.Image()->SetVisible(true);
    button.Shape()->Assign(FButtons->Shape());
    button.SetMargin(FButtons->Margin());
    button.SetCheckValuesPending(false);
    button.SetCursor(FButtons->Cursor());
    const bool custom = kind == edbCustom1 || kind == edbCustom2;
    const bool autoEnabled = custom ? FButtons->AutoEnabled() : FButtons->AutoEnabledStd();
    // What the program asks for this kind; whether it decides alone depends on autoEnabled below.
    bool wish = true;
    switch (kind) {
        case edbRelation: wish = FButtons->EnabledRelation(); break;
        case edbMaint: wish = FButtons->EnabledMaint(); break;
        case edbCalculator: wish = FButtons->EnabledCalculator(); break;
        case edbCalendar: wish = FButtons->EnabledCalendar(); break;
        case edbCustom1: wish = FButtons->Enabled1(); break;
        case edbCustom2: wish = FButtons->Enabled2(); break;
    }
    if (custom) {
        const bool first = kind == edbCustom1;
        TQzMemoryImage* image = first ? FButtons->Image1() : FButtons->Image2();
        // The program's own image goes first; without one the package image of the custom button
        // stands in.
        if (image->IsDefined()) button.Image()->Image()->Assign(image);
        else button.Image()->Image()->SetImage("System", CustomButtonImages[first ? 0 : 1]);
        TQzMemoryLabel* caption = first ? FButtons->CaptionId1() : FButtons->CaptionId2();
        // A caption taken by id wins over the plain hint text.
        button.SetHint(caption->IsDefined() ? caption->GetCaption() : first ? FButtons->Hint1() : FButtons->Hint2());
    } else {
        button.Image()->Image()->SetImage("System", StandardButtonImages[index]);
        button.SetHint(SystemLabelHint(StandardButtonLabels[index]));
    }
    button.SetParent(Parent());
    button.EndUpdate();
    // With automatic enabling the edit must also be enabled and not read-only; without it the wish
    // decides alone. A read-only edit with EnabledCalculator set thus has its calculator button
    // disabled in the first case and enabled in the second.
    button.SetEnabled(autoEnabled ? !IsEffectivelyReadOnly() && IsEffectivelyEnabled() && wish : wish);
}

// ---------------------------------------------------------------- acting

void TQzCustomEdit::SideButtonClick(TObject* sender) {
    const auto* button = dynamic_cast<TQzCustomSpeedButton*>(sender);
    if (!button) return;
    const auto kind = static_cast<TQzEditButton>(button->Tag());
    // The edit takes the focus before the action, so the action works on the edit as a focused one
    // where focusing succeeds.
    if (!ComponentState().Contains(csDesigning) && CanFocus()) SetFocus();
    bool runs = false;
    if (kind == edbCustom1 || kind == edbCustom2) {
        const bool wish = kind == edbCustom1 ? FButtons->Enabled1() : FButtons->Enabled2();
        // A custom button without automatic enabling runs even where the edit cannot be modified,
        // since its handler need not change the value.
        runs = FButtons->AutoEnabled() ? CanModify() : wish;
    } else {
        // The standard buttons need a modifiable edit even when AutoEnabledStd is off and the
        // button looks enabled.
        runs = CanModify();
    }
    if (!runs) return;
    // The flag is cleared when the scope ends, also if a handler throws.
    const TSideButtonClickScope clicking(FButtonClicking);
    DoButton(kind);
}

void TQzCustomEdit::DoButton(TQzEditButton button) {
    // Kinds without a built-in action leave this true and go straight to OnButtons. A calculator
    // or calendar that returns false suppresses the event.
    bool done = true;
    if (button == edbCalculator) done = RunCalculatorButton();
    else if (button == edbCalendar) done = RunCalendarButton();
    if (done && OnButtons) OnButtons(this, button);
}

bool TQzCustomEdit::RunCalculatorButton() {
    TQzCApplication* application = GetCApplication();
    if (!application) return false;
    // One locale serves both reading the typed text and measuring the result.
    const TQzFormatLocale locale = ActiveFormatLocale();
    Extended number = 0;
    try {
        // Starts from the text as it stands in the edit, so a number typed but not yet stored is
        // taken over.
        const Variant typed = MaskTextToValue(FMaskInfo, FValue, Text(), FMask->FixedYear(), FMask->DateYear(),
                                              FMask->Decimals(), MaxLength(), locale);
        if (!VarIsNull(typed)) number = double(VarToDataType(typed, dtyDouble));
    } catch (const Exception&) {
        // Text that is no number starts the calculator at 0.
    }
    const Integer decimals = FMask->Decimals();
    // On false the edit keeps its value and DoButton does not call OnButtons.
    if (!application->ExecuteCalculator(decimals, number)) return false;
    // A MaxLength of 0 sets no limit. The check comes before SetValue, so a result that is too
    // long raises the error and leaves the old value: with a MaxLength of 5, a result written as
    // 123456 has 6 characters and is refused.
    if (MaxLength() > 0) {
        const String text = FormatFloatEdit(static_cast<double>(number), ">-", 0, decimals, locale);
        if (Utf8CharCount(text) > MaxLength()) RaiseErrorId(Name(), "System", NumberTooLongMessage);
    }
    // An integer edit without decimals drops the fraction towards zero: 7.9 becomes 7 and -7.9
    // becomes -7.
    if (FDataType == dtyInteger && decimals == 0) SetValue(Variant(static_cast<Int64>(std::trunc(number))));
    else SetValue(Variant(static_cast<double>(number)));
    return true;
}

bool TQzCustomEdit::RunCalendarButton() {
    TQzCApplication* application = GetCApplication();
    if (!application) return false;
    // Today stays the start when the value is null or cannot be converted.
    TDateTime date = Date();
    try {
        // While the edit is focused its text may be newer than FValue, so the text is read;
        // otherwise the stored value is enough.
        const Variant start = FFocused
                                  ? MaskTextToValue(FMaskInfo, FValue, Text(), FMask->FixedYear(), FMask->DateYear(),
                                                    FMask->Decimals(), MaxLength(), ActiveFormatLocale())
                                  : FValue;
        if (!VarIsNull(start)) date = VarToDateTime(VarToDataType(start, dtyDateTime));
    } catch (const Exception&) {
        // A text that is no date starts the calendar at today.
    }
    if (!application->ExecuteCalendar(date, FMask->Text())) return false;
    SetValue(VarFromDateTime(date));
    return true;
}

/*
 * Turns a label's value into its caption and keeps the wishes of its user apart from what the
 * privilege permits. Setters store a wish and call RefreshState, which does nothing during an
 * update and otherwise ends in UpdateState or in the change hook. UpdateState sets the control's
 * real visibility, takes a package text if one is defined, rebuilds the mask info and then formats
 * the caption. The mask object and the label call each other: the mask holds the settings, the
 * label the info built from them.
 */
#include "lib/controls/label_basic.h"

#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/controls/label_clock.h"
#include "lib/foundation/masks/mask_convert.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/system_ids.h"
#include "lib/foundation/values/characters.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/format_locale.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/shape_groups.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/exceptions.h"

QZ_PUBLISHED(TQzLabelImage, TQzFullImage) { prop("Visible", &T::Visible, &T::SetVisible).def(true); }

QZ_DEFINE_CLASS(TQzMaskLabel)
QZ_DEFINE_CLASS(TQzBasicLabel)
QZ_DEFINE_CLASS(TQzSingleLabel)

// ---------------------------------------------------------------- mask

TQzMaskLabel::TQzMaskLabel(TQzBasicLabel& label) : TQzMask(&label), FLabel(label) {}

bool TQzMaskLabel::IsLoading() const { return FLabel.IsUpdating(); }

TQzDataType TQzMaskLabel::GetDataType() const { return FLabel.DataType(); }

void TQzMaskLabel::SetDataType(TQzDataType value) { FLabel.SetDataType(value); }

void TQzMaskLabel::Apply(const String& text, Integer size, TQzDateYear dateYear, Integer decimals) {
    // The label tries the new mask before the mask object stores it. If ApplyMask throws, the next
    // line is not reached and the old settings stay. During an update ApplyMask returns at once,
    // so the settings are just stored and take effect with the next UpdateState.
    FLabel.ApplyMask(text, size, dateYear, decimals);
    TQzMask::Apply(text, size, dateYear, decimals);
    FLabel.ApplyTypeInfo();
    FLabel.RefreshText();
}

// ---------------------------------------------------------------- label

TQzBasicLabel::TQzBasicLabel(TComponent* owner) : TCustomLabel(owner) {
    // A change of the picture, the shape or the background alone leaves the
    // caption as it was, and an unchanged caption repaints nothing.
    const TNotifyEvent changed = [this](TObject* sender) {
        SubObjectChanged(sender);
        if (!IsUpdating()) Invalidate();
    };
    FSetBackGround = std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_BackGround"));
    FSetBackGround->OnChange = changed;
    FCaptionId = std::make_unique<TQzMemoryLabel>("", false, -1);
    FCaptionId->OnChange = changed;
    FValueId = std::make_unique<TQzMemoryLabel>("", false, -1);
    FValueId->OnChange = changed;
    FMessageId = std::make_unique<TQzMemoryMessage>("", false, -1);
    FMessageId->OnChange = changed;
    FTextId = std::make_unique<TQzMemoryText>("", false, -1);
    FTextId->OnChange = changed;
    FText = std::make_unique<TQzLabelText>(this);
    FText->OnChange = changed;
    FShape = std::make_unique<TQzFullShape>();
    FShape->OnChange = changed;
    FImage = std::make_unique<TQzLabelImage>(this);
    FImage->OnChange = changed;
    FMask = std::make_unique<TQzMaskLabel>(*this);
    FPrivilege = std::make_unique<TQzPrivilege>();
    FPrivilege->OnChange = changed;
    FValue = String();
    // Gives FormatValue a usable mask info from the start, since ApplyMask does nothing while the
    // label loads.
    BuildMaskInfo(this, FMaskInfo, dtyString, "", dyeYear4, ActiveFormatLocale());

    // The inherited sizing is switched off because RefreshText adjusts the bounds itself. The
    // qualified call leaves FAutoSize, the wish of this class, as it is.
    TCustomLabel::SetAutoSize(false);
    SetShowAccelChar(false);
    SetTransparent(true);
    SetShowHint(true);
    SetColor(clBtnFace);
    SetParentColor(false);
    SetParentFont(false);
    SetParentShowHint(false);
}

TQzBasicLabel::~TQzBasicLabel() {
    // Called while the sub-objects still exist, so the hook still finds a complete label.
    if (FFreeHook) FFreeHook();
    FPrivilege.reset();
    FMask.reset();
    FImage.reset();
    FShape.reset();
    FText.reset();
    FTextId.reset();
    FMessageId.reset();
    FValueId.reset();
    FCaptionId.reset();
    FSetBackGround.reset();
}

void TQzBasicLabel::EndUpdate() {
    // A surplus call cannot take the count below zero. Nothing is refreshed here, so changes made
    // meanwhile show with the next refresh.
    if (FUpdateCount > 0) --FUpdateCount;
}

bool TQzBasicLabel::IsUpdating() const {
    if (FUpdateCount > 0 || ComponentState().Contains(csLoading)) return true;
    const auto* owner = As<TControl>(Owner());
    // A label owned by a control that is still loading waits as well, even if it is not being
    // loaded itself, as with a caption label created in code.
    return owner && owner->ComponentState().Contains(csLoading);
}

void TQzBasicLabel::RefreshState() {
    if (IsUpdating()) return;
    // With a hook set, the hook alone decides when the label is updated.
    if (FChangeHook) FChangeHook();
    else UpdateState();
}

void TQzBasicLabel::SubObjectChanged(TObject*) { RefreshState(); }

// ---------------------------------------------------------------- wishes and privilege

bool TQzBasicLabel::IsEnabledByPrivilege() const { return FEnabled && FPrivilege->Level() == 2; }

bool TQzBasicLabel::IsReadOnly() const { return FReadOnly || !FEnabled || FPrivilege->Level() < 2; }

bool TQzBasicLabel::IsVisibleByPrivilege() const {
    return FVisible && (FPrivilege->Level() == 1 || FPrivilege->Level() == 2);
}

void TQzBasicLabel::SetVisible(bool value) {
    if (value == FVisible) return;
    // Only the wish is stored; the control's real visibility follows in UpdateState. A value set
    // during an update is therefore kept and applied later.
    FVisible = value;
    RefreshState();
}

void TQzBasicLabel::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    RefreshState();
}

void TQzBasicLabel::SetReadOnly(bool value) {
    if (value == FReadOnly) return;
    FReadOnly = value;
    RefreshState();
}

// ---------------------------------------------------------------- plain setters

void TQzBasicLabel::SetSelected(bool value) {
    if (value == FSelected) return;
    FSelected = value;
    RefreshState();
}

void TQzBasicLabel::SetShadow(bool value) {
    if (value == FShadow) return;
    FShadow = value;
    RefreshState();
}

void TQzBasicLabel::SetTypeInfo(TQzTypeInfo value) {
    if (value == FTypeInfo) return;
    FTypeInfo = value;
    RefreshState();
}

void TQzBasicLabel::SetAutoSize(bool value) {
    if (value == FAutoSize) return;
    FAutoSize = value;
    RefreshState();
}

void TQzBasicLabel::SetMarginLeftRight(Integer value) {
    if (value == FMarginLeftRight) return;
    FMarginLeftRight = value;
    RefreshState();
}

void TQzBasicLabel::SetMarginTopBottom(Integer value) {
    if (value == FMarginTopBottom) return;
    FMarginTopBottom = value;
    RefreshState();
}

// These setters assign into the object made in the constructor instead of replacing it, so its
// OnChange stays connected.
void TQzBasicLabel::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzBasicLabel::SetShape(TQzFullShape* value) { FShape->Assign(value); }
void TQzBasicLabel::SetImage(TQzLabelImage* value) { FImage->Assign(value); }
void TQzBasicLabel::SetText(TQzLabelText* value) { FText->Assign(value); }
void TQzBasicLabel::SetMask(TQzMask* value) { FMask->Assign(value); }
void TQzBasicLabel::SetPrivilege(TQzPrivilege* value) { FPrivilege->Assign(value); }
void TQzBasicLabel::SetCaptionId(TQzMemoryLabel* value) { FCaptionId->Assign(value); }
void TQzBasicLabel::SetValueId(TQzMemoryLabel* value) { FValueId->Assign(value); }
void TQzBasicLabel::SetMessageId(TQzMemoryMessage* value) { FMessageId->Assign(value); }
void TQzBasicLabel::SetTextId(TQzMemoryText* value) { FTextId->Assign(value); }

void TQzBasicLabel::SetAlignHor(TQzAlignHor value) {
    FAlignHor = value;
    // The position is saved anew even when the alignment is set to the value it already has. While
    // loading it is not, as the bounds may not be final.
    if (!IsUpdating()) SaveAlignInfo(this, FAlignInfo);
}

void TQzBasicLabel::SetAlignVer(TQzAlignVer value) {
    FAlignVer = value;
    if (!IsUpdating()) SaveAlignInfo(this, FAlignInfo);
}

void TQzBasicLabel::SetRefValue(const String& value) {
    if (value == FRefValue) return;
    FRefValue = value;
    // RefreshText uses the reference text at design time alone, so a running form has nothing to
    // redraw.
    if (Designing() && !IsUpdating()) RefreshText();
}

void TQzBasicLabel::SetFocused(bool value) {
    if (value == FFocused) return;
    FFocused = value;
    if (FFocusFrame) Invalidate();
}

// ---------------------------------------------------------------- value pipeline

bool TQzBasicLabel::PackageValue(Variant& value) {
    // The first defined identifier wins, in the order value, message, text. With none defined,
    // `value` is left untouched, which SetValue relies on to keep the value it was given.
    if (FValueId->IsDefined()) value = FValueId->GetCaption();
    else if (FMessageId->IsDefined()) value = FMessageId->GetText();
    else if (FTextId->IsDefined()) value = FTextId->GetText();
    else return false;
    return true;
}

void TQzBasicLabel::SetValue(const Variant& value) {
    Variant v = value;
    // Live information goes before a package text, and that before the value passed in: with
    // timDateTime, setting "abc" stores the current time. If the conversion fails, FValue keeps
    // its former content.
    if (FTypeInfo == timDateTime) v = Variant(double(LabelClockNow()));
    else if (FTypeInfo != timDefault) v = GetTypeInfoValue(FTypeInfo);
    else PackageValue(v);
    FValue = VarToDataType(v, FDataType);
    if (!IsUpdating()) RefreshText();
}

void TQzBasicLabel::SetDataType(TQzDataType value) {
    if (IsUpdating()) {
        // While loading, the type is taken as it comes, since the type information it must agree
        // with may not have been read yet.
        FDataType = value;
        return;
    }
    // The type information may dictate another type, so the comparison and the blob test use the
    // adjusted one.
    value = TypeInfoDataType(FTypeInfo, value);
    if (value == FDataType) return;
    // Raised before the field changes, so a refused type leaves the label as it was.
    if (IsBlobDataType(value)) RaiseErrorId(Name(), "System", SystemMessageId::DataTypeIncorrect);
    FDataType = value;
    try {
        ApplyMaskOfMask();
        UpdateState();
    } catch (const Exception&) {
        // The old mask does not suit the new type: the label goes on without one.
        FMask->SetText("");
    }
}

// Rebuilds the mask info without touching the mask object or the caption. UpdateState uses this
// one, because ReapplyMask goes through the mask's Apply and so also runs ApplyTypeInfo and
// RefreshText.
void TQzBasicLabel::ApplyMaskOfMask() { ApplyMask(FMask->Text(), FMask->Size(), FMask->DateYear(), FMask->Decimals()); }

void TQzBasicLabel::ReapplyMask() { FMask->Apply(FMask->Text(), FMask->Size(), FMask->DateYear(), FMask->Decimals()); }

void TQzBasicLabel::ApplyMask(const String& text, Integer size, TQzDateYear dateYear, Integer decimals) {
    if (IsUpdating()) return;
    const TQzFormatLocale locale = ActiveFormatLocale();
    try {
        BuildMaskInfo(this, FMaskInfo, FDataType, text, dateYear, locale);
    } catch (const Exception&) {
        // A failed build may leave the info half changed, so it is rebuilt from the settings the
        // mask object still holds before the error goes on to the caller.
        BuildMaskInfo(this, FMaskInfo, FDataType, FMask->Text(), FMask->DateYear(), locale);
        throw;
    }
    FTextAlignment = FMaskInfo.Align == '%' ? aliCenter : FMaskInfo.Align == '>' ? aliRight : aliLeft;
    if (VarIsNull(FValue)) return;
    try {
        // A trial run whose result is dropped: a value the new mask cannot format becomes null
        // here, and FormatValue then shows the mask's blank text instead of failing.
        FormatMaskValue(FMaskInfo, FValue, size, dateYear, decimals, locale);
    } catch (const Exception&) {
        FValue = Null();
    }
}

void TQzBasicLabel::DoCurrencyFormat(String& currencyString, Byte& currencyFormat) {
    if (OnCurrencyFormat) OnCurrencyFormat(this, currencyString, currencyFormat);
}

void TQzBasicLabel::FormatValue(const Variant& value, String& text) {
    text.clear();
    // A text supplied here is final: neither the mask nor the password replacement touches it.
    if (GetDisplayText(text)) return;
    if (VarIsNull(value)) {
        text = MaskBlankText(FMaskInfo);
    } else {
        // A mask without a size falls back to the field's: mask size 0 and field size 12 give 12.
        const Integer size = FMask->Size() < 1 ? FFieldSize : FMask->Size();
        String currencyString = GetCurrencyString();
        Byte currencyFormat = GetCurrencyFormat();
        // The handler changes local copies, so its currency settings hold for this one formatting.
        DoCurrencyFormat(currencyString, currencyFormat);
        text = FormatMaskCurrency(FMaskInfo, VarToDataType(value, FDataType), size, currencyFormat, currencyString,
                                  FMask->DateYear(), FMask->Decimals(), ActiveFormatLocale());
    }
    // Replaced after formatting, one asterisk for each character counted, so "1,50" shows as
    // "****". The blank text of a null value is hidden in the same way.
    if (FMaskInfo.Password) text = String(CharCount(text), '*');
}

void TQzBasicLabel::RefreshText() {
    const TQzCForm* companion = Designing() ? FindCForm(GetParentForm(this)) : nullptr;
    // At design time the reference text stands in for the value while the form's companion asks
    // for it; FValue itself is not changed.
    if (companion && !FRefValue.empty() && companion->RefAdjust()) {
        SetCaption(FRefValue);
    } else {
        String text;
        FormatValue(FValue, text);
        SetCaption(text);
    }
    // Must follow the new caption, whose extent the bounds may depend on.
    AdjustBounds(true);
}

void TQzBasicLabel::UpdateState() {
    // The qualified calls set the real state of the control. The setters of this class would
    // overwrite the stored wishes and lead back into RefreshState.
    TControl::SetVisible(IsVisibleByPrivilege());
    TControl::SetEnabled(IsEnabledByPrivilege());
    Variant packaged;
    if (PackageValue(packaged)) {
        try {
            FValue = VarToDataType(packaged, FDataType);
        } catch (const Exception&) {
            // A package text the type cannot take shows blank here; the
            // label component then switches itself to text (ApplyTypeInfo).
            FValue = Null();
        }
    }
    // Comes after the package value, because ApplyMask tests the mask against FValue, and before
    // RefreshText, which formats with the info built here.
    ApplyMaskOfMask();
    RefreshText();
}

// ---------------------------------------------------------------- caption label

String TQzSingleLabel::MaskText() const { return Mask()->Text(); }

void TQzSingleLabel::SetMaskText(const String& value) { Mask()->SetText(value); }

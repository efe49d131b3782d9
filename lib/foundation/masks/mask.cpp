/*
 * Keeps a mask's text, size, decimals and year digits and decides where the last two come from:
 * the mask, the active locale or the form companion. Outside loading, the setters of these four
 * hand a complete set of values to the virtual Apply, which descendants extend with their parsing.
 * The getters for decimals and year digits look the source up at each call, so a changed locale
 * shows without any notice to the mask.
 */
#include "lib/foundation/masks/mask.h"

#include "lib/foundation/masks/mask_info.h"
#include "lib/foundation/runtime/application_hooks.h"
#include "lib/foundation/values/format_locale.h"
#include "platform/classes/component.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/control.h"

QZ_PUBLISHED(TQzMask, TPersistent) {
    prop("Take", &T::Take, &T::SetTake).def(mtaNone);
    prop("Size", &T::Size, &T::SetSize).def(0);
    // The getter gives the effective value, so without the stored condition a form would save
    // borrowed settings as the mask's own.
    prop("Decimals", &T::Decimals, &T::SetDecimals).def(0).stored(&T::StoresOwnSettings);
    prop("DateYear", &T::DateYear, &T::SetDateYear).def(dyeYear4).stored(&T::StoresOwnSettings);
    prop("Text", &T::Text, &T::SetText).def("");
}

namespace {

TQzMaskFormSettingsHook& MaskFormSettingsHook() {
    // Built on first use, so a hook can be installed during static initialisation whatever the
    // order of the units.
    static TQzMaskFormSettingsHook hook;
    return hook;
}

}  // namespace

void SetMaskFormSettingsHook(TQzMaskFormSettingsHook hook) { MaskFormSettingsHook() = std::move(hook); }

TQzMask::TQzMask(TComponent* owner) : FOwner(owner) {}

TQzMask::~TQzMask() = default;

TPersistent* TQzMask::GetOwner() const { return FOwner; }

const TQzMaskFormSettings* TQzMask::FormSettings() const {
    // The hook is called with null when the owner is no control, and must accept that.
    return MaskFormSettingsHook() ? MaskFormSettingsHook()(As<TControl>(FOwner)) : nullptr;
}

Integer TQzMask::Decimals() const {
    switch (FTake) {
        case mtaNone: return FDecimals;
        case mtaApplication: {
            const TQzPkgLanguageLocale* locale = ActiveLanguageLocale();
            // Without an active locale the answer is 0, not the mask's own FDecimals.
            return locale ? locale->CurrencyDecimals() : 0;
        }
        case mtaForm: {
            const TQzMaskFormSettings* form = FormSettings();
            return form ? form->MaskDecimals() : 0;
        }
    }
    return FDecimals;
}

TQzDateYear TQzMask::DateYear() const {
    switch (FTake) {
        case mtaNone: return FDateYear;
        case mtaApplication: {
            const TQzPkgLanguageLocale* locale = ActiveLanguageLocale();
            return locale ? locale->DateYear() : dyeYear4;
        }
        case mtaForm: {
            const TQzMaskFormSettings* form = FormSettings();
            return form ? form->MaskDateYear() : dyeYear4;
        }
    }
    return FDateYear;
}

Integer TQzMask::FixedYear() const {
    if (FTake == mtaForm) {
        const TQzMaskFormSettings* form = FormSettings();
        return form ? form->MaskDateYearFix() : 0;
    }
    // The mask has no fixed year of its own, so mtaNone uses the locale's as well.
    const TQzPkgLanguageLocale* locale = ActiveLanguageLocale();
    return locale ? locale->DateYearFix() : 0;
}

void TQzMask::SetTake(TQzMaskTake value) {
    if (value == FTake) return;
    FTake = value;
    // Both getters already read from the new source here, so its values land in the fields. After
    // a switch to a locale with 3 decimals, going back to mtaNone keeps 3, not the earlier number.
    if (!IsLoading()) Apply(FText, FSize, DateYear(), Decimals());
}

void TQzMask::SetSize(Integer value) {
    if (value == FSize) return;
    if (IsLoading()) {
        FSize = value;
        return;
    }
    Apply(FText, value, DateYear(), Decimals());
}

void TQzMask::SetDecimals(Integer value) {
    // Borrowed settings cannot be set from here; the call is ignored.
    if (FTake != mtaNone || value == Decimals()) return;
    if (IsLoading()) {
        FDecimals = value;
        return;
    }
    Apply(FText, FSize, DateYear(), value);
}

void TQzMask::SetDateYear(TQzDateYear value) {
    if (FTake != mtaNone || value == DateYear()) return;
    if (IsLoading()) {
        FDateYear = value;
        return;
    }
    Apply(FText, FSize, value, Decimals());
}

void TQzMask::SetText(const String& value) {
    if (value == FText) return;
    if (IsLoading()) {
        FText = value;
        return;
    }
    Apply(value, FSize, DateYear(), Decimals());
}

void TQzMask::Apply(const String& text, Integer size, TQzDateYear dateYear, Integer decimals) {
    // The text may be FText itself, as from SetSize; assigning it to itself changes nothing.
    FText = text;
    FSize = size;
    FDateYear = dateYear;
    FDecimals = decimals;
}

bool TQzMask::HasDatePart() const {
    TQzMaskInfo info;
    BuildMaskInfo(FOwner, info, GetDataType(), FText, DateYear(), ActiveFormatLocale());
    return HasDateParts(info);
}

void TQzMask::Assign(const TPersistent* source) {
    if (const TQzMask* mask = As<TQzMask>(source)) {
        // The data type goes first, so that an Apply which parses the text does so for the right
        // type.
        SetDataType(mask->GetDataType());
        Apply(mask->FText, mask->FSize, mask->DateYear(), mask->Decimals());
        return;
    }
    inherited::Assign(source);
}

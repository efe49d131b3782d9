// What a text panel of a status bar draws inside its frame: its image beside
// the caption prefix and the value read through the mask, in the colours of
// its text group, of its state and of the value's sign.
#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/bars/status_bar.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_text.h"
#include "lib/drawing/image_text_layout.h"
#include "lib/foundation/masks/mask_convert.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/values/characters.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/format_locale.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "platform/controls/core/win_control.h"

namespace {

// The alignment comes in as a parameter because it belongs to the panel: ApplyMask derives it from
// the mask, while the other options come from the text group.
TQzTextOptions StatusTextOptions(const TQzStatusBarTexts& texts, TQzAlignment alignment) {
    TQzTextOptions options;
    options.Width = texts.Width();
    options.Alignment = alignment;
    options.Layout = texts.Layout();
    options.WordWrap = texts.WordWrap();
    options.ShowAccelChar = texts.ShowAccelChar();
    options.Angle = texts.Angle();
    // Set for any angle that is not a multiple of 90, or when the group has a width of its own: 45
    // sets it, 180 with width 0 does not.
    options.BoxMarks = texts.Angle() % 90 != 0 || texts.Width() > 0;
    return options;
}

}  // namespace

// Lays out image and text first, then draws the image, then the text from DisplayText. The bar is
// dereferenced unchecked here, so the panel must belong to one.
void TQzStatusBarPanel::PaintContent(TCanvas& canvas, const TRect& rect) {
    const TQzCustomStatusBar& bar = *GetStatusBar();
    const TQzGroupImages& images = *bar.Images();
    TQzStatusBarTexts& texts = *EffectiveText();
    const bool imageShown = images.Visible() && FImage->IsDefined();
    TRect block = rect;
    TRect imageRect = imageShown ? TRect{0, 0, images.Width(), images.Height()} : TRect{};
    TRect textRect{};
    CalcImageTextLayout(images.Layout(), true, block, images.Spacing(), texts.Visible(), imageShown, textRect,
                        imageRect);
    if (imageShown) {
        TRect drawn;
        DrawMemoryImageEx(canvas, imageRect, FImage.get(), drawn, false, images.Height(), images.Width(),
                          images.Stretch(), images.Transparent(), FEnabled ? istUp : istDisabled, false,
                          DefaultColor("Dft_TextDisShadow"), DefaultColor("Dft_TextDisLight"));
    }
    TQzFontStyle fontStyle = texts.FontStyle();
    TQzSetColor *textSet = nullptr, *shadowSet = nullptr, *accelSet = nullptr;
    // Picks the colour sets for the font style and the hot state. The sign colours further down
    // replace textSet, so they have to come after this call.
    SelectFontStyleColors(fontStyle, textSet, shadowSet, accelSet, IsHot(), texts.SetColShadow(), texts.SetColText(),
                          texts.SetColLight(), texts.SetColAccelChar(), texts.SetColText());
    // Leaves only after the image is drawn, so a panel with hidden text still shows its image.
    if (!texts.Visible()) return;
    const bool fromRefValue = ShowsRefValue();
    // The sign counts only when the text really comes from FValue: a RefValue is just text, and
    // Null has no sign.
    if (!fromRefValue && IsNumberDataType(FDataType) && !IsNull()) {
        // Compared as a double so that fractions keep their sign: -0.5 is negative, while 0 takes
        // the colours for positives.
        const bool negative = VarToDataTypeOrZero(FValue, dtyDouble).AsDouble() < 0;
        TQzSetColor* signSet = negative ? texts.SetColNegatives() : texts.SetColPositives();
        // An undefined sign colour leaves the colour chosen for the font style in force.
        if (signSet->IsDefined()) textSet = signSet;
    }
    TRect drawn;
    DrawCaption(canvas, textRect, fontStyle, drawn, DisplayText(), texts.SetFont(), textSet, shadowSet, accelSet, false,
                texts.Spacing3D(), FEnabled, false, StatusTextOptions(texts, FTextAlignment));
}

// True only in the designer, with a RefValue given, and when the companion of the parent form has
// RefAdjust on. A form without a companion shows the real value. PaintContent and DisplayText both
// ask here, so colour and text agree.
bool TQzStatusBarPanel::ShowsRefValue() const {
    const TQzCustomStatusBar& bar = *GetStatusBar();
    if (!bar.IsDesigning() || FRefValue.empty()) return false;
    const TQzCForm* companion = FindCForm(GetParentForm(&bar));
    return companion && companion->RefAdjust();
}

String TQzStatusBarPanel::DisplayText() const {
    String text = FCaptionVisible ? FCaption + " " : String();
    if (ShowsRefValue()) text += FRefValue;
    else if (IsNull()) text += MaskBlankText(FMaskInfo);
    else
        text += FormatMaskValue(FMaskInfo, FValue, FMask->Size(), FMask->DateYear(), FMask->Decimals(),
                                ActiveFormatLocale());
    // Comes last, once the text is put together, and writes one asterisk for each character that
    // CharCount finds.
    if (FMaskInfo.Password) text = String(size_t(CharCount(text)), '*');
    return text;
}

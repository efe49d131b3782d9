#include "lib/groups/control_text_groups.h"

#include "lib/groups/group_support.h"
#include "lib/foundation/references/set_references.h"
#include "platform/classes/properties.h"

QZ_PUBLISHED(TQzLabelText, TQzBasicText) {
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Width", &T::Width, &T::SetWidth).def(0);
    prop("WordWrap", &T::WordWrap, &T::SetWordWrap).def(false);
    prop("Angle", &T::Angle, &T::SetAngle).def(0);
    prop("FontStyle", &T::FontStyle, &T::SetFontStyle).def(fosNormal);
    prop("Spacing3D", &T::Spacing3D, &T::SetSpacing3D).def(1);
    prop("Layout", &T::Layout, &T::SetLayout).def(layCenter);
    prop("ShowAccelChar", &T::ShowAccelChar, &T::SetShowAccelChar).def(false);
    prop("SetColLight", &T::SetColLight, &T::SetSetColLight);
    prop("SetColShadow", &T::SetColShadow, &T::SetSetColShadow);
    prop("SetColAccelChar", &T::SetColAccelChar, &T::SetSetColAccelChar);
    prop("SetColSelected", &T::SetColSelected, &T::SetSetColSelected);
    prop("SetColPositives", &T::SetColPositives, &T::SetSetColPositives);
    prop("SetColNegatives", &T::SetColNegatives, &T::SetSetColNegatives);
    prop("SetBGSelected", &T::SetBGSelected, &T::SetSetBGSelected);
    prop("SetBGPositives", &T::SetBGPositives, &T::SetSetBGPositives);
    prop("SetBGNegatives", &T::SetBGNegatives, &T::SetSetBGNegatives);
    prop("SetColDisabled", &T::SetColDisabled, &T::SetSetColDisabled);
    prop("SetColReadOnly", &T::SetColReadOnly, &T::SetSetColReadOnly);
}

QZ_PUBLISHED(TQzMemoText, TQzBasicText) {
    prop("WordWrap", &T::WordWrap, &T::SetWordWrap).def(true);
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(aliLeft);
}

QZ_PUBLISHED(TQzRichEditText, TQzBasicText) {
    prop("WordWrap", &T::WordWrap, &T::SetWordWrap).def(true);
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(aliLeft);
}

QZ_PUBLISHED(TQzStatusBarTexts, TQzBasicText) {
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Width", &T::Width, &T::SetWidth).def(0);
    prop("WordWrap", &T::WordWrap, &T::SetWordWrap).def(false);
    prop("Angle", &T::Angle, &T::SetAngle).def(0);
    prop("FontStyle", &T::FontStyle, &T::SetFontStyle).def(fosNormal);
    prop("Spacing3D", &T::Spacing3D, &T::SetSpacing3D).def(1);
    prop("Layout", &T::Layout, &T::SetLayout).def(layCenter);
    prop("ShowAccelChar", &T::ShowAccelChar, &T::SetShowAccelChar).def(false);
    prop("SetColLight", &T::SetColLight, &T::SetSetColLight);
    prop("SetColShadow", &T::SetColShadow, &T::SetSetColShadow);
    prop("SetColAccelChar", &T::SetColAccelChar, &T::SetSetColAccelChar);
    prop("SetColPositives", &T::SetColPositives, &T::SetSetColPositives);
    prop("SetColNegatives", &T::SetColNegatives, &T::SetSetColNegatives);
    prop("SetBGPositives", &T::SetBGPositives, &T::SetSetBGPositives);
    prop("SetBGNegatives", &T::SetBGNegatives, &T::SetSetBGNegatives);
}

QZ_PUBLISHED(TQzEditText, TQzBasicText) {
    prop("WordWrap", &T::WordWrap, &T::SetWordWrap).def(false);
    prop("SetColPositives", &T::SetColPositives, &T::SetSetColPositives);
    prop("SetColNegatives", &T::SetColNegatives, &T::SetSetColNegatives);
    prop("SetColDisabled", &T::SetColDisabled, &T::SetSetColDisabled);
    prop("SetColReadOnly", &T::SetColReadOnly, &T::SetSetColReadOnly);
    prop("SetColFocused", &T::SetColFocused, &T::SetSetColFocused);
    prop("SetBGPositives", &T::SetBGPositives, &T::SetSetBGPositives);
    prop("SetBGNegatives", &T::SetBGNegatives, &T::SetSetBGNegatives);
    prop("SetBGDisabled", &T::SetBGDisabled, &T::SetSetBGDisabled);
    prop("SetBGReadOnly", &T::SetBGReadOnly, &T::SetSetBGReadOnly);
    prop("SetBGFocused", &T::SetBGFocused, &T::SetSetBGFocused);
}

QZ_PUBLISHED(TQzButtonText, TQzBasicText) {
    prop("Visible", &T::Visible, &T::SetVisible);
    prop("Width", &T::Width, &T::SetWidth).def(0);
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(aliLeft);
    prop("Layout", &T::Layout, &T::SetLayout).def(layCenter);
    prop("Angle", &T::Angle, &T::SetAngle).def(0);
    prop("Spacing3D", &T::Spacing3D, &T::SetSpacing3D).def(1);
    prop("FontStyle", &T::FontStyle, &T::SetFontStyle).def(fosNormal);
    prop("SetColLight", &T::SetColLight, &T::SetSetColLight);
    prop("SetColShadow", &T::SetColShadow, &T::SetSetColShadow);
    prop("SetColAccelChar", &T::SetColAccelChar, &T::SetSetColAccelChar);
    prop("SetColDisabled", &T::SetColDisabled, &T::SetSetColDisabled);
}

QZ_PUBLISHED(TQzSmallText, TQzBasicText) {
    prop("Width", &T::Width, &T::SetWidth).def(0);
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(aliLeft);
    prop("Layout", &T::Layout, &T::SetLayout).def(layCenter);
    prop("Angle", &T::Angle, &T::SetAngle).def(0);
    prop("Spacing3D", &T::Spacing3D, &T::SetSpacing3D).def(1);
    prop("FontStyle", &T::FontStyle, &T::SetFontStyle).def(fosNormal);
    prop("SetColLight", &T::SetColLight, &T::SetSetColLight);
    prop("SetColShadow", &T::SetColShadow, &T::SetSetColShadow);
    prop("SetColAccelChar", &T::SetColAccelChar, &T::SetSetColAccelChar);
    prop("SetColSelected", &T::SetColSelected, &T::SetSetColSelected);
    prop("SetBGSelected", &T::SetBGSelected, &T::SetSetBGSelected);
}

QZ_PUBLISHED(TQzBoxText, TQzBasicText) {
    prop("Caption", &T::Caption, &T::SetCaption);
    prop("Width", &T::Width, &T::SetWidth).def(0);
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(aliLeft);
    prop("Layout", &T::Layout, &T::SetLayout).def(tblTopLeft);
    prop("Spacing3D", &T::Spacing3D, &T::SetSpacing3D).def(1);
    prop("FontStyle", &T::FontStyle, &T::SetFontStyle).def(fosNormal);
    prop("SetColLight", &T::SetColLight, &T::SetSetColLight);
    prop("SetColShadow", &T::SetColShadow, &T::SetSetColShadow);
    prop("SetColAccelChar", &T::SetColAccelChar, &T::SetSetColAccelChar);
    prop("SetColDisabled", &T::SetColDisabled, &T::SetSetColDisabled);
    prop("SetColReadOnly", &T::SetColReadOnly, &T::SetSetColReadOnly);
}

QZ_PUBLISHED(TQzGroupTexts, TQzBasicText) {
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("WordWrap", &T::WordWrap, &T::SetWordWrap).def(false);
    prop("Width", &T::Width, &T::SetWidth).def(0);
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(aliLeft);
    prop("Layout", &T::Layout, &T::SetLayout).def(layCenter);
    prop("Angle", &T::Angle, &T::SetAngle).def(0);
    prop("Spacing3D", &T::Spacing3D, &T::SetSpacing3D).def(1);
    prop("FontStyle", &T::FontStyle, &T::SetFontStyle).def(fosNormal);
    prop("SetColLight", &T::SetColLight, &T::SetSetColLight);
    prop("SetColShadow", &T::SetColShadow, &T::SetSetColShadow);
    prop("SetColSelected", &T::SetColSelected, &T::SetSetColSelected);
    prop("SetColDisabled", &T::SetColDisabled, &T::SetSetColDisabled);
    prop("SetBGSelected", &T::SetBGSelected, &T::SetSetBGSelected);
}

QZ_PUBLISHED(TQzRadioGroupTexts, TQzBasicText) {
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("WordWrap", &T::WordWrap, &T::SetWordWrap).def(false);
    prop("Width", &T::Width, &T::SetWidth).def(0);
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(aliLeft);
    prop("Layout", &T::Layout, &T::SetLayout).def(layCenter);
    prop("Angle", &T::Angle, &T::SetAngle).def(0);
    prop("Spacing3D", &T::Spacing3D, &T::SetSpacing3D).def(1);
    prop("FontStyle", &T::FontStyle, &T::SetFontStyle).def(fosNormal);
    prop("SetColLight", &T::SetColLight, &T::SetSetColLight);
    prop("SetColShadow", &T::SetColShadow, &T::SetSetColShadow);
    prop("SetColAccelChar", &T::SetColAccelChar, &T::SetSetColAccelChar);
    prop("SetColSelected", &T::SetColSelected, &T::SetSetColSelected);
    prop("SetBGSelected", &T::SetBGSelected, &T::SetSetBGSelected);
}

QZ_PUBLISHED(TQzTabsTexts, TQzBasicText) {
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Width", &T::Width, &T::SetWidth).def(0);
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(aliLeft);
    prop("Layout", &T::Layout, &T::SetLayout).def(layCenter);
    prop("Angle", &T::Angle, &T::SetAngle).def(0);
    prop("Spacing3D", &T::Spacing3D, &T::SetSpacing3D).def(1);
    prop("FontStyle", &T::FontStyle, &T::SetFontStyle).def(fosNormal);
    prop("SetColLight", &T::SetColLight, &T::SetSetColLight);
    prop("SetColShadow", &T::SetColShadow, &T::SetSetColShadow);
    prop("SetColAccelChar", &T::SetColAccelChar, &T::SetSetColAccelChar);
    prop("SetColDisabled", &T::SetColDisabled, &T::SetSetColDisabled);
    prop("SetColSelected", &T::SetColSelected, &T::SetSetColSelected);
    prop("SetColReadOnly", &T::SetColReadOnly, &T::SetSetColReadOnly);
}

// LabelText.

TQzLabelText::TQzLabelText(TObject* owner)
    : TQzBasicText(owner),
      FSetColLight(NewSetColor("Dft_EdColLight")),
      FSetColShadow(NewSetColor("Dft_ColShadow")),
      FSetColAccelChar(NewSetColor("Dft_EdAccelChar")),
      FSetColSelected(NewSetColor("Dft_EdSelectedText")),
      FSetColPositives(NewSetColor("Dft_ColText")),
      FSetColNegatives(NewSetColor("Dft_ColText")),
      FSetBGSelected(NewSetBackGround("Dft_EdSelectedBG")),
      FSetBGPositives(NewSetBackGround("Dft_EdBackGround")),
      FSetBGNegatives(NewSetBackGround("Dft_EdBackGround")),
      FSetColDisabled(NewSetColor("Dft_ColText")),
      FSetColReadOnly(NewSetColor("Dft_ColText")) {}

TQzLabelText::~TQzLabelText() = default;

void TQzLabelText::SetVisible(bool value) {
    if (StoreChanged(FVisible, value)) Changed();
}

void TQzLabelText::SetWidth(Integer value) {
    if (StoreChanged(FWidth, value)) Changed();
}

void TQzLabelText::SetWordWrap(bool value) {
    if (StoreChanged(FWordWrap, value)) Changed();
}

void TQzLabelText::SetAngle(Integer value) {
    if (StoreChanged(FAngle, value)) Changed();
}

void TQzLabelText::SetFontStyle(TQzFontStyle value) {
    if (StoreChanged(FFontStyle, value)) Changed();
}

void TQzLabelText::SetSpacing3D(Integer value) {
    if (StoreChanged(FSpacing3D, value)) Changed();
}

void TQzLabelText::SetLayout(TQzLayout value) {
    if (StoreChanged(FLayout, value)) Changed();
}

void TQzLabelText::SetShowAccelChar(bool value) {
    if (StoreChanged(FShowAccelChar, value)) Changed();
}

void TQzLabelText::SetSetColLight(TQzSetColor* value) { FSetColLight->Assign(value); }

void TQzLabelText::SetSetColShadow(TQzSetColor* value) { FSetColShadow->Assign(value); }

void TQzLabelText::SetSetColAccelChar(TQzSetColor* value) { FSetColAccelChar->Assign(value); }

void TQzLabelText::SetSetColSelected(TQzSetColor* value) { FSetColSelected->Assign(value); }

void TQzLabelText::SetSetColPositives(TQzSetColor* value) { FSetColPositives->Assign(value); }

void TQzLabelText::SetSetColNegatives(TQzSetColor* value) { FSetColNegatives->Assign(value); }

void TQzLabelText::SetSetBGSelected(TQzSetBackGround* value) { FSetBGSelected->Assign(value); }

void TQzLabelText::SetSetBGPositives(TQzSetBackGround* value) { FSetBGPositives->Assign(value); }

void TQzLabelText::SetSetBGNegatives(TQzSetBackGround* value) { FSetBGNegatives->Assign(value); }

void TQzLabelText::SetSetColDisabled(TQzSetColor* value) { FSetColDisabled->Assign(value); }

void TQzLabelText::SetSetColReadOnly(TQzSetColor* value) { FSetColReadOnly->Assign(value); }

// MemoText.

TQzMemoText::TQzMemoText(TObject* owner) : TQzBasicText(owner) {}

TQzMemoText::~TQzMemoText() = default;

void TQzMemoText::SetWordWrap(bool value) {
    if (StoreChanged(FWordWrap, value)) Changed();
}

void TQzMemoText::SetAlignment(TQzAlignment value) {
    if (StoreChanged(FAlignment, value)) Changed();
}

// RichEditText.

TQzRichEditText::TQzRichEditText(TObject* owner) : TQzBasicText(owner) {}

TQzRichEditText::~TQzRichEditText() = default;

void TQzRichEditText::SetWordWrap(bool value) {
    if (StoreChanged(FWordWrap, value)) Changed();
}

void TQzRichEditText::SetAlignment(TQzAlignment value) {
    if (StoreChanged(FAlignment, value)) Changed();
}

// StatusBarTexts.

TQzStatusBarTexts::TQzStatusBarTexts(TObject* owner)
    : TQzBasicText(owner),
      FSetColLight(NewSetColor("Dft_EdColLight")),
      FSetColShadow(NewSetColor("Dft_ColShadow")),
      FSetColAccelChar(NewSetColor("Dft_EdAccelChar")),
      FSetColPositives(NewSetColor("Dft_ColText")),
      FSetColNegatives(NewSetColor("Dft_ColText")),
      FSetBGPositives(NewSetBackGround("Dft_EdBackGround")),
      FSetBGNegatives(NewSetBackGround("Dft_EdBackGround")) {}

TQzStatusBarTexts::~TQzStatusBarTexts() = default;

void TQzStatusBarTexts::SetVisible(bool value) {
    if (StoreChanged(FVisible, value)) Changed();
}

void TQzStatusBarTexts::SetWidth(Integer value) {
    if (StoreChanged(FWidth, value)) Changed();
}

void TQzStatusBarTexts::SetWordWrap(bool value) {
    if (StoreChanged(FWordWrap, value)) Changed();
}

void TQzStatusBarTexts::SetAngle(Integer value) {
    if (StoreChanged(FAngle, value)) Changed();
}

void TQzStatusBarTexts::SetFontStyle(TQzFontStyle value) {
    if (StoreChanged(FFontStyle, value)) Changed();
}

void TQzStatusBarTexts::SetSpacing3D(Integer value) {
    if (StoreChanged(FSpacing3D, value)) Changed();
}

void TQzStatusBarTexts::SetLayout(TQzLayout value) {
    if (StoreChanged(FLayout, value)) Changed();
}

void TQzStatusBarTexts::SetShowAccelChar(bool value) {
    if (StoreChanged(FShowAccelChar, value)) Changed();
}

void TQzStatusBarTexts::SetSetColLight(TQzSetColor* value) { FSetColLight->Assign(value); }

void TQzStatusBarTexts::SetSetColShadow(TQzSetColor* value) { FSetColShadow->Assign(value); }

void TQzStatusBarTexts::SetSetColAccelChar(TQzSetColor* value) { FSetColAccelChar->Assign(value); }

void TQzStatusBarTexts::SetSetColPositives(TQzSetColor* value) { FSetColPositives->Assign(value); }

void TQzStatusBarTexts::SetSetColNegatives(TQzSetColor* value) { FSetColNegatives->Assign(value); }

void TQzStatusBarTexts::SetSetBGPositives(TQzSetBackGround* value) { FSetBGPositives->Assign(value); }

void TQzStatusBarTexts::SetSetBGNegatives(TQzSetBackGround* value) { FSetBGNegatives->Assign(value); }

// EditText.

TQzEditText::TQzEditText(TObject* owner)
    : TQzBasicText(owner),
      FSetColPositives(NewSetColor("Dft_ColText")),
      FSetColNegatives(NewSetColor("Dft_ColText")),
      FSetColDisabled(NewSetColor("Dft_TextDisShadow", true)),
      FSetColReadOnly(NewSetColor("Dft_ColText")),
      FSetColFocused(NewSetColor("Dft_ColText")),
      FSetBGPositives(NewSetBackGround("Dft_EdBackGround")),
      FSetBGNegatives(NewSetBackGround("Dft_EdBackGround")),
      FSetBGDisabled(NewSetBackGround("Dft_EdDisabledBG", true)),
      FSetBGReadOnly(NewSetBackGround("Dft_EdBackGround")),
      FSetBGFocused(NewSetBackGround("Dft_EdBackGround")) {}

TQzEditText::~TQzEditText() = default;

void TQzEditText::SetWordWrap(bool value) {
    if (StoreChanged(FWordWrap, value)) Changed();
}

void TQzEditText::SetSetColPositives(TQzSetColor* value) { FSetColPositives->Assign(value); }

void TQzEditText::SetSetColNegatives(TQzSetColor* value) { FSetColNegatives->Assign(value); }

void TQzEditText::SetSetColDisabled(TQzSetColor* value) { FSetColDisabled->Assign(value); }

void TQzEditText::SetSetColReadOnly(TQzSetColor* value) { FSetColReadOnly->Assign(value); }

void TQzEditText::SetSetColFocused(TQzSetColor* value) { FSetColFocused->Assign(value); }

void TQzEditText::SetSetBGPositives(TQzSetBackGround* value) { FSetBGPositives->Assign(value); }

void TQzEditText::SetSetBGNegatives(TQzSetBackGround* value) { FSetBGNegatives->Assign(value); }

void TQzEditText::SetSetBGDisabled(TQzSetBackGround* value) { FSetBGDisabled->Assign(value); }

void TQzEditText::SetSetBGReadOnly(TQzSetBackGround* value) { FSetBGReadOnly->Assign(value); }

void TQzEditText::SetSetBGFocused(TQzSetBackGround* value) { FSetBGFocused->Assign(value); }

// ButtonText.

TQzButtonText::TQzButtonText(TObject* owner)
    : TQzBasicText(owner),
      FSetColLight(NewSetColor("Dft_EdColLight")),
      FSetColShadow(NewSetColor("Dft_ColShadow")),
      FSetColAccelChar(NewSetColor("Dft_EdAccelChar")),
      FSetColDisabled(NewSetColor("Dft_ColText")) {}

TQzButtonText::~TQzButtonText() = default;

void TQzButtonText::SetVisible(bool value) {
    if (StoreChanged(FVisible, value)) Changed();
}

void TQzButtonText::SetWidth(Integer value) {
    if (StoreChanged(FWidth, value)) Changed();
}

void TQzButtonText::SetAlignment(TQzAlignment value) {
    if (StoreChanged(FAlignment, value)) Changed();
}

void TQzButtonText::SetLayout(TQzLayout value) {
    if (StoreChanged(FLayout, value)) Changed();
}

void TQzButtonText::SetAngle(Integer value) {
    if (StoreChanged(FAngle, value)) Changed();
}

void TQzButtonText::SetSpacing3D(Integer value) {
    if (StoreChanged(FSpacing3D, value)) Changed();
}

void TQzButtonText::SetFontStyle(TQzFontStyle value) {
    if (StoreChanged(FFontStyle, value)) Changed();
}

void TQzButtonText::SetSetColLight(TQzSetColor* value) { FSetColLight->Assign(value); }

void TQzButtonText::SetSetColShadow(TQzSetColor* value) { FSetColShadow->Assign(value); }

void TQzButtonText::SetSetColAccelChar(TQzSetColor* value) { FSetColAccelChar->Assign(value); }

void TQzButtonText::SetSetColDisabled(TQzSetColor* value) { FSetColDisabled->Assign(value); }

// SmallText.

TQzSmallText::TQzSmallText(TObject* owner)
    : TQzBasicText(owner),
      FSetColLight(NewSetColor("Dft_EdColLight")),
      FSetColShadow(NewSetColor("Dft_ColShadow")),
      FSetColAccelChar(NewSetColor("Dft_EdAccelChar")),
      FSetColSelected(NewSetColor("Dft_EdSelectedText")),
      FSetBGSelected(NewSetBackGround("Dft_EdSelectedBG")) {}

TQzSmallText::~TQzSmallText() = default;

void TQzSmallText::SetWidth(Integer value) {
    if (StoreChanged(FWidth, value)) Changed();
}

void TQzSmallText::SetAlignment(TQzAlignment value) {
    if (StoreChanged(FAlignment, value)) Changed();
}

void TQzSmallText::SetLayout(TQzLayout value) {
    if (StoreChanged(FLayout, value)) Changed();
}

void TQzSmallText::SetAngle(Integer value) {
    if (StoreChanged(FAngle, value)) Changed();
}

void TQzSmallText::SetSpacing3D(Integer value) {
    if (StoreChanged(FSpacing3D, value)) Changed();
}

void TQzSmallText::SetFontStyle(TQzFontStyle value) {
    if (StoreChanged(FFontStyle, value)) Changed();
}

void TQzSmallText::SetSetColLight(TQzSetColor* value) { FSetColLight->Assign(value); }

void TQzSmallText::SetSetColShadow(TQzSetColor* value) { FSetColShadow->Assign(value); }

void TQzSmallText::SetSetColAccelChar(TQzSetColor* value) { FSetColAccelChar->Assign(value); }

void TQzSmallText::SetSetColSelected(TQzSetColor* value) { FSetColSelected->Assign(value); }

void TQzSmallText::SetSetBGSelected(TQzSetBackGround* value) { FSetBGSelected->Assign(value); }

// BoxText.

TQzBoxText::TQzBoxText(TObject* owner)
    : TQzBasicText(owner),
      FSetColLight(NewSetColor("Dft_EdColLight")),
      FSetColShadow(NewSetColor("Dft_ColShadow")),
      FSetColAccelChar(NewSetColor("Dft_EdAccelChar")),
      FSetColDisabled(NewSetColor("Dft_ColText")),
      FSetColReadOnly(NewSetColor("Dft_ColText")) {}

TQzBoxText::~TQzBoxText() = default;

void TQzBoxText::SetCaption(const String& value) {
    if (StoreChanged(FCaption, value)) Changed();
}

void TQzBoxText::SetWidth(Integer value) {
    if (StoreChanged(FWidth, value)) Changed();
}

void TQzBoxText::SetAlignment(TQzAlignment value) {
    if (StoreChanged(FAlignment, value)) Changed();
}

void TQzBoxText::SetLayout(TQzTextBoxLayout value) {
    if (StoreChanged(FLayout, value)) Changed();
}

void TQzBoxText::SetSpacing3D(Integer value) {
    if (StoreChanged(FSpacing3D, value)) Changed();
}

void TQzBoxText::SetFontStyle(TQzFontStyle value) {
    if (StoreChanged(FFontStyle, value)) Changed();
}

void TQzBoxText::SetSetColLight(TQzSetColor* value) { FSetColLight->Assign(value); }

void TQzBoxText::SetSetColShadow(TQzSetColor* value) { FSetColShadow->Assign(value); }

void TQzBoxText::SetSetColAccelChar(TQzSetColor* value) { FSetColAccelChar->Assign(value); }

void TQzBoxText::SetSetColDisabled(TQzSetColor* value) { FSetColDisabled->Assign(value); }

void TQzBoxText::SetSetColReadOnly(TQzSetColor* value) { FSetColReadOnly->Assign(value); }

// GroupTexts.

TQzGroupTexts::TQzGroupTexts(TObject* owner)
    : TQzBasicText(owner),
      FSetColLight(NewSetColor("Dft_EdColLight")),
      FSetColShadow(NewSetColor("Dft_ColShadow")),
      FSetColSelected(NewSetColor("Dft_EdSelectedText")),
      FSetColDisabled(NewSetColor("Dft_ColText")),
      FSetBGSelected(NewSetBackGround("Dft_EdSelectedBG")) {}

TQzGroupTexts::~TQzGroupTexts() = default;

void TQzGroupTexts::SetVisible(bool value) {
    if (StoreChanged(FVisible, value)) Changed();
}

void TQzGroupTexts::SetWordWrap(bool value) {
    if (StoreChanged(FWordWrap, value)) Changed();
}

void TQzGroupTexts::SetWidth(Integer value) {
    if (StoreChanged(FWidth, value)) Changed();
}

void TQzGroupTexts::SetAlignment(TQzAlignment value) {
    if (StoreChanged(FAlignment, value)) Changed();
}

void TQzGroupTexts::SetLayout(TQzLayout value) {
    if (StoreChanged(FLayout, value)) Changed();
}

void TQzGroupTexts::SetAngle(Integer value) {
    if (StoreChanged(FAngle, value)) Changed();
}

void TQzGroupTexts::SetSpacing3D(Integer value) {
    if (StoreChanged(FSpacing3D, value)) Changed();
}

void TQzGroupTexts::SetFontStyle(TQzFontStyle value) {
    if (StoreChanged(FFontStyle, value)) Changed();
}

void TQzGroupTexts::SetSetColLight(TQzSetColor* value) { FSetColLight->Assign(value); }

void TQzGroupTexts::SetSetColShadow(TQzSetColor* value) { FSetColShadow->Assign(value); }

void TQzGroupTexts::SetSetColSelected(TQzSetColor* value) { FSetColSelected->Assign(value); }

void TQzGroupTexts::SetSetColDisabled(TQzSetColor* value) { FSetColDisabled->Assign(value); }

void TQzGroupTexts::SetSetBGSelected(TQzSetBackGround* value) { FSetBGSelected->Assign(value); }

void TQzGroupTexts::Assign(const TPersistent* source) {
    if (const auto* text = As<TQzGroupTexts>(source)) {
        TQzChangeHold hold(OnChange);
        FVisible = text->FVisible;
        FWordWrap = text->FWordWrap;
        FWidth = text->FWidth;
        FAlignment = text->FAlignment;
        FLayout = text->FLayout;
        FAngle = text->FAngle;
        FSpacing3D = text->FSpacing3D;
        FFontStyle = text->FFontStyle;
        FSetColLight->Assign(text->FSetColLight.get());
        FSetColShadow->Assign(text->FSetColShadow.get());
        FSetColSelected->Assign(text->FSetColSelected.get());
        FSetColDisabled->Assign(text->FSetColDisabled.get());
        FSetBGSelected->Assign(text->FSetBGSelected.get());
    }
    TQzBasicText::Assign(source);
}

// RadioGroupTexts.

TQzRadioGroupTexts::TQzRadioGroupTexts(TObject* owner)
    : TQzBasicText(owner),
      FSetColLight(NewSetColor("Dft_EdColLight")),
      FSetColShadow(NewSetColor("Dft_ColShadow")),
      FSetColAccelChar(NewSetColor("Dft_ColText")),
      FSetColSelected(NewSetColor("Dft_EdSelectedText")),
      FSetBGSelected(NewSetBackGround("Dft_EdSelectedBG")) {}

TQzRadioGroupTexts::~TQzRadioGroupTexts() = default;

void TQzRadioGroupTexts::SetVisible(bool value) {
    if (StoreChanged(FVisible, value)) Changed();
}

void TQzRadioGroupTexts::SetWordWrap(bool value) {
    if (StoreChanged(FWordWrap, value)) Changed();
}

void TQzRadioGroupTexts::SetWidth(Integer value) {
    if (StoreChanged(FWidth, value)) Changed();
}

void TQzRadioGroupTexts::SetAlignment(TQzAlignment value) {
    if (StoreChanged(FAlignment, value)) Changed();
}

void TQzRadioGroupTexts::SetLayout(TQzLayout value) {
    if (StoreChanged(FLayout, value)) Changed();
}

void TQzRadioGroupTexts::SetAngle(Integer value) {
    if (StoreChanged(FAngle, value)) Changed();
}

void TQzRadioGroupTexts::SetSpacing3D(Integer value) {
    if (StoreChanged(FSpacing3D, value)) Changed();
}

void TQzRadioGroupTexts::SetFontStyle(TQzFontStyle value) {
    if (StoreChanged(FFontStyle, value)) Changed();
}

void TQzRadioGroupTexts::SetSetColLight(TQzSetColor* value) { FSetColLight->Assign(value); }

void TQzRadioGroupTexts::SetSetColShadow(TQzSetColor* value) { FSetColShadow->Assign(value); }

void TQzRadioGroupTexts::SetSetColAccelChar(TQzSetColor* value) { FSetColAccelChar->Assign(value); }

void TQzRadioGroupTexts::SetSetColSelected(TQzSetColor* value) { FSetColSelected->Assign(value); }

void TQzRadioGroupTexts::SetSetBGSelected(TQzSetBackGround* value) { FSetBGSelected->Assign(value); }

void TQzRadioGroupTexts::Assign(const TPersistent* source) {
    if (const auto* text = As<TQzRadioGroupTexts>(source)) {
        TQzChangeHold hold(OnChange);
        FVisible = text->FVisible;
        FWordWrap = text->FWordWrap;
        FWidth = text->FWidth;
        FAlignment = text->FAlignment;
        FLayout = text->FLayout;
        FAngle = text->FAngle;
        FSpacing3D = text->FSpacing3D;
        FFontStyle = text->FFontStyle;
        FSetColLight->Assign(text->FSetColLight.get());
        FSetColShadow->Assign(text->FSetColShadow.get());
        FSetColAccelChar->Assign(text->FSetColAccelChar.get());
        FSetColSelected->Assign(text->FSetColSelected.get());
        FSetBGSelected->Assign(text->FSetBGSelected.get());
    }
    TQzBasicText::Assign(source);
}

// TabsTexts.

TQzTabsTexts::TQzTabsTexts(TObject* owner)
    : TQzBasicText(owner),
      FSetColLight(NewSetColor("Dft_EdColLight")),
      FSetColShadow(NewSetColor("Dft_ColShadow")),
      FSetColAccelChar(NewSetColor("Dft_EdAccelChar")),
      FSetColDisabled(NewSetColor("Dft_ColText")),
      FSetColSelected(NewSetColor("Dft_ColText")),
      FSetColReadOnly(NewSetColor("Dft_ColText")) {}

TQzTabsTexts::~TQzTabsTexts() = default;

void TQzTabsTexts::SetVisible(bool value) {
    if (StoreChanged(FVisible, value)) Changed();
}

void TQzTabsTexts::SetWidth(Integer value) {
    if (StoreChanged(FWidth, value)) Changed();
}

void TQzTabsTexts::SetAlignment(TQzAlignment value) {
    if (StoreChanged(FAlignment, value)) Changed();
}

void TQzTabsTexts::SetLayout(TQzLayout value) {
    if (StoreChanged(FLayout, value)) Changed();
}

void TQzTabsTexts::SetAngle(Integer value) {
    if (StoreChanged(FAngle, value)) Changed();
}

void TQzTabsTexts::SetSpacing3D(Integer value) {
    if (StoreChanged(FSpacing3D, value)) Changed();
}

void TQzTabsTexts::SetFontStyle(TQzFontStyle value) {
    if (StoreChanged(FFontStyle, value)) Changed();
}

void TQzTabsTexts::SetSetColLight(TQzSetColor* value) { FSetColLight->Assign(value); }

void TQzTabsTexts::SetSetColShadow(TQzSetColor* value) { FSetColShadow->Assign(value); }

void TQzTabsTexts::SetSetColAccelChar(TQzSetColor* value) { FSetColAccelChar->Assign(value); }

void TQzTabsTexts::SetSetColDisabled(TQzSetColor* value) { FSetColDisabled->Assign(value); }

void TQzTabsTexts::SetSetColSelected(TQzSetColor* value) { FSetColSelected->Assign(value); }

void TQzTabsTexts::SetSetColReadOnly(TQzSetColor* value) { FSetColReadOnly->Assign(value); }

/*
 * Gives each kind of control the text settings it exposes, all on top of one common class,
 * TQzControlText, which holds the fields and setters. A concrete group differs from the others in
 * two places that have to agree: its published list, which selects the properties, and its
 * constructor, which creates the colour and background sets those properties refer to. A set that
 * the constructor does not create stays null. Plain values report a change through Changed(),
 * while sets receive new contents through their own Assign. The groups for list items and radio
 * groups also copy themselves as a whole through AssignControlText.
 */
#include "lib/groups/control_text_groups.h"

#include "lib/groups/group_support.h"
#include "lib/foundation/references/set_references.h"
#include "platform/classes/properties.h"

// Every SetCol and SetBG property listed here has a set created in the TQzLabelText constructor.
// Adding one to the list without creating it there would leave its setter calling Assign on a null
// pointer. The same pairing holds for the other lists below.
QZ_PUBLISHED(TQzLabelText, TQzControlText) {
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

// The default of true for WordWrap mirrors the true that the constructor hands to TQzControlText.
// The two have to change together, or the declared default no longer matches a fresh object.
QZ_PUBLISHED(TQzMemoText, TQzControlText) {
    prop("WordWrap", &T::WordWrap, &T::SetWordWrap).def(true);
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(aliLeft);
}

// Same two properties as the memo text and the same link between def(true) and the constructor's
// argument. No colour or background sets are published, and none are created.
QZ_PUBLISHED(TQzRichEditText, TQzControlText) {
    prop("WordWrap", &T::WordWrap, &T::SetWordWrap).def(true);
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(aliLeft);
}

// The label's list without the selected, disabled and read-only sets. Those pointers stay null in
// this group, so publishing one of them also needs a line in the constructor.
QZ_PUBLISHED(TQzStatusBarTexts, TQzControlText) {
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

// The one group here with focused sets, and the one that pairs a background with the disabled and
// read-only colours. Visible, Width, Alignment and the other placement values exist in the base
// class but are not published for it.
QZ_PUBLISHED(TQzEditText, TQzControlText) {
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

QZ_PUBLISHED(TQzButtonText, TQzControlText) {
    // Visible has no declared default here, unlike in the other lists of this file that publish
    // it, where it is true.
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

// Like the button's list, but with the selected colour and background in place of the disabled
// colour, and without Visible.
QZ_PUBLISHED(TQzSmallText, TQzControlText) {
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

QZ_PUBLISHED(TQzBoxText, TQzControlText) {
    prop("Caption", &T::Caption, &T::SetCaption);
    prop("Width", &T::Width, &T::SetWidth).def(0);
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(aliLeft);
    // This is the group's own Layout of type TQzTextBoxLayout, which hides the TQzLayout property
    // of the base class. That is why the default is tblTopLeft and not layCenter.
    prop("Layout", &T::Layout, &T::SetLayout).def(tblTopLeft);
    prop("Spacing3D", &T::Spacing3D, &T::SetSpacing3D).def(1);
    prop("FontStyle", &T::FontStyle, &T::SetFontStyle).def(fosNormal);
    prop("SetColLight", &T::SetColLight, &T::SetSetColLight);
    prop("SetColShadow", &T::SetColShadow, &T::SetSetColShadow);
    prop("SetColAccelChar", &T::SetColAccelChar, &T::SetSetColAccelChar);
    prop("SetColDisabled", &T::SetColDisabled, &T::SetSetColDisabled);
    prop("SetColReadOnly", &T::SetColReadOnly, &T::SetSetColReadOnly);
}

// No SetColAccelChar here, in contrast to the radio group's list: the constructor leaves that set
// null.
QZ_PUBLISHED(TQzGroupTexts, TQzControlText) {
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

// Differs from the list items' texts in two sets: the accelerator colour is present and the
// disabled colour is not.
QZ_PUBLISHED(TQzRadioGroupTexts, TQzControlText) {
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

// Has a selected colour but no selected background, and WordWrap stays unpublished, so it keeps
// the value the base constructor gave it.
QZ_PUBLISHED(TQzTabsTexts, TQzControlText) {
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

// The common class is defined without a published list of its own, so each derived group decides
// which of its members appear as properties.
QZ_DEFINE_CLASS(TQzControlText)

TQzControlText::TQzControlText(TObject* owner, bool wordWrap) : TQzBasicText(owner), FWordWrap(wordWrap) {}

// Defaulted here because destroying the owned sets needs their complete types, which this file
// has.
TQzControlText::~TQzControlText() = default;

// The plain setters share one pattern: StoreChanged works on the field and its result decides
// whether Changed() runs. A new setter should keep to it, since a direct write to the field would
// pass without a report.
void TQzControlText::SetVisible(bool value) {
    if (StoreChanged(FVisible, value)) Changed();
}

void TQzControlText::SetWidth(Integer value) {
    if (StoreChanged(FWidth, value)) Changed();
}

void TQzControlText::SetWordWrap(bool value) {
    if (StoreChanged(FWordWrap, value)) Changed();
}

// The angle is stored as given, with no range check or reduction to a full turn; 450 stays 450.
// Width and Spacing3D are likewise taken without limits.
void TQzControlText::SetAngle(Integer value) {
    if (StoreChanged(FAngle, value)) Changed();
}

void TQzControlText::SetFontStyle(TQzFontStyle value) {
    if (StoreChanged(FFontStyle, value)) Changed();
}

void TQzControlText::SetSpacing3D(Integer value) {
    if (StoreChanged(FSpacing3D, value)) Changed();
}

void TQzControlText::SetLayout(TQzLayout value) {
    if (StoreChanged(FLayout, value)) Changed();
}

void TQzControlText::SetShowAccelChar(bool value) {
    if (StoreChanged(FShowAccelChar, value)) Changed();
}

void TQzControlText::SetAlignment(TQzAlignment value) {
    if (StoreChanged(FAlignment, value)) Changed();
}

// The set setters copy into the set the group already holds, so the pointer that the getter
// returned earlier stays valid and value does not change owner. They do not call Changed(); a
// report can only come out of the set's own Assign. There is no null check on the member, so a
// setter may be called only on a group whose constructor created that set. A TQzMemoText, for
// example, has none of them.
void TQzControlText::SetSetColLight(TQzSetColor* value) { FSetColLight->Assign(value); }

void TQzControlText::SetSetColShadow(TQzSetColor* value) { FSetColShadow->Assign(value); }

void TQzControlText::SetSetColAccelChar(TQzSetColor* value) { FSetColAccelChar->Assign(value); }

void TQzControlText::SetSetColSelected(TQzSetColor* value) { FSetColSelected->Assign(value); }

void TQzControlText::SetSetColPositives(TQzSetColor* value) { FSetColPositives->Assign(value); }

void TQzControlText::SetSetColNegatives(TQzSetColor* value) { FSetColNegatives->Assign(value); }

void TQzControlText::SetSetColDisabled(TQzSetColor* value) { FSetColDisabled->Assign(value); }

void TQzControlText::SetSetColReadOnly(TQzSetColor* value) { FSetColReadOnly->Assign(value); }

void TQzControlText::SetSetColFocused(TQzSetColor* value) { FSetColFocused->Assign(value); }

// The background setters follow the same rule as the colour setters: the set must exist, and its
// contents are replaced, not the object.
void TQzControlText::SetSetBGSelected(TQzSetBackGround* value) { FSetBGSelected->Assign(value); }

void TQzControlText::SetSetBGPositives(TQzSetBackGround* value) { FSetBGPositives->Assign(value); }

void TQzControlText::SetSetBGNegatives(TQzSetBackGround* value) { FSetBGNegatives->Assign(value); }

void TQzControlText::SetSetBGDisabled(TQzSetBackGround* value) { FSetBGDisabled->Assign(value); }

void TQzControlText::SetSetBGReadOnly(TQzSetBackGround* value) { FSetBGReadOnly->Assign(value); }

void TQzControlText::SetSetBGFocused(TQzSetBackGround* value) { FSetBGFocused->Assign(value); }

// Copies what TQzControlText itself holds. Fields that a derived class adds, such as the caption
// and the separate layout of TQzBoxText, are not touched, and neither is the TQzBasicText part,
// which the callers copy afterwards.
void TQzControlText::AssignControlText(const TQzControlText& source) {
    // The hold lasts until this function returns, so it spans the Assign calls on the sets below
    // but has ended before a caller goes on to TQzBasicText::Assign. The plain fields are written
    // directly and not through their setters, which would call Changed() once for each differing
    // value.
    const TQzChangeHold hold(OnChange);
    FVisible = source.FVisible;
    FWidth = source.FWidth;
    FWordWrap = source.FWordWrap;
    FAngle = source.FAngle;
    FFontStyle = source.FFontStyle;
    FSpacing3D = source.FSpacing3D;
    FLayout = source.FLayout;
    FShowAccelChar = source.FShowAccelChar;
    FAlignment = source.FAlignment;
    // Takes both smart pointers by reference and copies contents, so each group keeps its own set
    // objects. A set missing on either side is skipped, which lets one list of calls serve groups
    // with different sets.
    const auto assignShared = [](auto& mine, const auto& theirs) {
        if (mine && theirs) mine->Assign(theirs.get());
    };
    // All fifteen possible sets are tried. Between two TQzGroupTexts only five exist on both sides
    // (light, shadow, selected, disabled and the selected background), so five calls copy and ten
    // do nothing. A set added to TQzControlText needs a line here too, or it is silently left out
    // of the copy.
    assignShared(FSetColLight, source.FSetColLight);
    assignShared(FSetColShadow, source.FSetColShadow);
    assignShared(FSetColAccelChar, source.FSetColAccelChar);
    assignShared(FSetColSelected, source.FSetColSelected);
    assignShared(FSetColPositives, source.FSetColPositives);
    assignShared(FSetColNegatives, source.FSetColNegatives);
    assignShared(FSetColDisabled, source.FSetColDisabled);
    assignShared(FSetColReadOnly, source.FSetColReadOnly);
    assignShared(FSetColFocused, source.FSetColFocused);
    assignShared(FSetBGSelected, source.FSetBGSelected);
    assignShared(FSetBGPositives, source.FSetBGPositives);
    assignShared(FSetBGNegatives, source.FSetBGNegatives);
    assignShared(FSetBGDisabled, source.FSetBGDisabled);
    assignShared(FSetBGReadOnly, source.FSetBGReadOnly);
    assignShared(FSetBGFocused, source.FSetBGFocused);
}

// Positive, negative, disabled and read-only text all start from the same named colour,
// Dft_ColText, but in separate set objects, so changing one leaves the others alone.
TQzLabelText::TQzLabelText(TObject* owner) : TQzControlText(owner) {
    FSetColLight = NewSetColor("Dft_EdColLight");
    FSetColShadow = NewSetColor("Dft_ColShadow");
    FSetColAccelChar = NewSetColor("Dft_EdAccelChar");
    FSetColSelected = NewSetColor("Dft_EdSelectedText");
    FSetColPositives = NewSetColor("Dft_ColText");
    FSetColNegatives = NewSetColor("Dft_ColText");
    FSetBGSelected = NewSetBackGround("Dft_EdSelectedBG");
    FSetBGPositives = NewSetBackGround("Dft_EdBackGround");
    FSetBGNegatives = NewSetBackGround("Dft_EdBackGround");
    FSetColDisabled = NewSetColor("Dft_ColText");
    FSetColReadOnly = NewSetColor("Dft_ColText");
}

// Passes true for word wrap, which the base stores in FWordWrap; the groups that pass only the
// owner get the parameter's default.
TQzMemoText::TQzMemoText(TObject* owner) : TQzControlText(owner, true) {}

TQzRichEditText::TQzRichEditText(TObject* owner) : TQzControlText(owner, true) {}

// Creates exactly the seven sets that the published list names: five colours and two backgrounds.
TQzStatusBarTexts::TQzStatusBarTexts(TObject* owner) : TQzControlText(owner) {
    FSetColLight = NewSetColor("Dft_EdColLight");
    FSetColShadow = NewSetColor("Dft_ColShadow");
    FSetColAccelChar = NewSetColor("Dft_EdAccelChar");
    FSetColPositives = NewSetColor("Dft_ColText");
    FSetColNegatives = NewSetColor("Dft_ColText");
    FSetBGPositives = NewSetBackGround("Dft_EdBackGround");
    FSetBGNegatives = NewSetBackGround("Dft_EdBackGround");
}

// Five states, each with a colour and a background, so ten sets in all. Light, shadow, accelerator
// and selected sets stay null for an edit.
TQzEditText::TQzEditText(TObject* owner) : TQzControlText(owner) {
    FSetColPositives = NewSetColor("Dft_ColText");
    FSetColNegatives = NewSetColor("Dft_ColText");
    // The disabled colour and the disabled background are the only sets in this file created with
    // an explicit second argument. They also start from names of their own, where the other groups
    // use Dft_ColText for disabled text.
    FSetColDisabled = NewSetColor("Dft_TextDisShadow", true);
    FSetColReadOnly = NewSetColor("Dft_ColText");
    FSetColFocused = NewSetColor("Dft_ColText");
    FSetBGPositives = NewSetBackGround("Dft_EdBackGround");
    FSetBGNegatives = NewSetBackGround("Dft_EdBackGround");
    FSetBGDisabled = NewSetBackGround("Dft_EdDisabledBG", true);
    FSetBGReadOnly = NewSetBackGround("Dft_EdBackGround");
    FSetBGFocused = NewSetBackGround("Dft_EdBackGround");
}

TQzButtonText::TQzButtonText(TObject* owner) : TQzControlText(owner) {
    FSetColLight = NewSetColor("Dft_EdColLight");
    FSetColShadow = NewSetColor("Dft_ColShadow");
    FSetColAccelChar = NewSetColor("Dft_EdAccelChar");
    FSetColDisabled = NewSetColor("Dft_ColText");
}

// No disabled colour is created, so code that handles the groups alike has to expect a null
// pointer for it here.
TQzSmallText::TQzSmallText(TObject* owner) : TQzControlText(owner) {
    FSetColLight = NewSetColor("Dft_EdColLight");
    FSetColShadow = NewSetColor("Dft_ColShadow");
    FSetColAccelChar = NewSetColor("Dft_EdAccelChar");
    FSetColSelected = NewSetColor("Dft_EdSelectedText");
    FSetBGSelected = NewSetBackGround("Dft_EdSelectedBG");
}

// Sets only; the caption and the box layout are plain members of this class with setters of their
// own below.
TQzBoxText::TQzBoxText(TObject* owner) : TQzControlText(owner) {
    FSetColLight = NewSetColor("Dft_EdColLight");
    FSetColShadow = NewSetColor("Dft_ColShadow");
    FSetColAccelChar = NewSetColor("Dft_EdAccelChar");
    FSetColDisabled = NewSetColor("Dft_ColText");
    FSetColReadOnly = NewSetColor("Dft_ColText");
}

void TQzBoxText::SetCaption(const String& value) {
    if (StoreChanged(FCaption, value)) Changed();
}

// Writes the box's own FLayout. The base class has a separate FLayout of type TQzLayout, which
// this setter leaves unchanged.
void TQzBoxText::SetLayout(TQzTextBoxLayout value) {
    if (StoreChanged(FLayout, value)) Changed();
}

TQzGroupTexts::TQzGroupTexts(TObject* owner) : TQzControlText(owner) {
    FSetColLight = NewSetColor("Dft_EdColLight");
    FSetColShadow = NewSetColor("Dft_ColShadow");
    FSetColSelected = NewSetColor("Dft_EdSelectedText");
    FSetColDisabled = NewSetColor("Dft_ColText");
    FSetBGSelected = NewSetBackGround("Dft_EdSelectedBG");
}

// The group's own values go first, under the hold in AssignControlText, and the base's Assign runs
// last, after that hold has ended. Swapping the two would let the base part be assigned while the
// control text still has its old values.
void TQzGroupTexts::Assign(const TPersistent* source) {
    if (const auto* text = As<TQzGroupTexts>(source)) AssignControlText(*text);
    // Runs whatever the cast gave. A source of another kind, such as a TQzRadioGroupTexts, skips
    // the control text part and is left to the base class alone.
    TQzBasicText::Assign(source);
}

TQzRadioGroupTexts::TQzRadioGroupTexts(TObject* owner) : TQzControlText(owner) {
    FSetColLight = NewSetColor("Dft_EdColLight");
    FSetColShadow = NewSetColor("Dft_ColShadow");
    // The accelerator character starts in the ordinary text colour here; the other groups that
    // create this set use Dft_EdAccelChar.
    FSetColAccelChar = NewSetColor("Dft_ColText");
    FSetColSelected = NewSetColor("Dft_EdSelectedText");
    FSetBGSelected = NewSetBackGround("Dft_EdSelectedBG");
}

// Same two steps as in TQzGroupTexts, but the cast asks for this class, so the control text values
// are not copied between the two kinds of group.
void TQzRadioGroupTexts::Assign(const TPersistent* source) {
    if (const auto* text = As<TQzRadioGroupTexts>(source)) AssignControlText(*text);
    TQzBasicText::Assign(source);
}

TQzTabsTexts::TQzTabsTexts(TObject* owner) : TQzControlText(owner) {
    FSetColLight = NewSetColor("Dft_EdColLight");
    FSetColShadow = NewSetColor("Dft_ColShadow");
    FSetColAccelChar = NewSetColor("Dft_EdAccelChar");
    FSetColDisabled = NewSetColor("Dft_ColText");
    // The selected tab starts with the ordinary text colour and not with Dft_EdSelectedText, and
    // no selected background is created to go with it.
    FSetColSelected = NewSetColor("Dft_ColText");
    FSetColReadOnly = NewSetColor("Dft_ColText");
}

/*
 * Holds the look a bar gives its buttons and labels as two groups of owned settings objects. Both
 * constructors give the inner objects one shared handler, which calls Changed and so passes their
 * changes on to the group's OnChange. Setters for objects copy into the owned instance and leave
 * reporting to it, while setters for plain values compare, store and call Changed themselves.
 * Assign goes through the same setters, so copying a group reports like single edits.
 */
#include "lib/panels/navigator_groups.h"

#include "lib/groups/group_support.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "platform/classes/properties.h"

QZ_PUBLISHED(TQzNavigatorButtons, TPersistent) {
    prop("Shape", &T::Shape, &T::SetShape);
    // The defaults of Flat and Style repeat the field initialisers in the class; keep them equal.
    prop("Flat", &T::Flat, &T::SetFlat).def(true);
    prop("Style", &T::Style, &T::SetStyle).def(btsShape);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bos3D);
    prop("ImagesButton", &T::ImagesButton, &T::SetImagesButton);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
}

QZ_PUBLISHED(TQzNavigatorLabels, TPersistent) {
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
}

// ---------------------------------------------------------------- buttons

TQzNavigatorButtons::TQzNavigatorButtons() {
    // Captures this, so the group must stay at one address while its inner objects live. Changed
    // looks up OnChange at each call, so a handler set later is still reached.
    const TNotifyEvent changed = [this](TObject*) { Changed(); };
    FImagesButton = std::make_unique<TQzImagesButton>();
    FImagesButton->OnChange = changed;
    FShape = std::make_unique<TQzButtonShape>();
    // The button background starts from a default set of its own, not the one the labels use.
    FShape->Brush()->SetBackGround()->SetDefaultSet(FindDefaultSetBackGround("Dft_SBBackGround"));
    FShape->Brush()->SetBackGround()->SetDefaultName(true);
    FShape->OnChange = changed;
    FSetColBox = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_ColBox"));
    FSetColBox->OnChange = changed;
}

TQzNavigatorButtons::~TQzNavigatorButtons() = default;

void TQzNavigatorButtons::Changed() {
    if (OnChange) OnChange(this);
}

void TQzNavigatorButtons::SetImagesButton(TQzImagesButton* value) {
    // Null and the own object are ignored. Copying keeps the pointer returned by ImagesButton
    // valid; the setters for shape, colours, font and label background follow the same rule.
    if (value && value != FImagesButton.get()) FImagesButton->Assign(value);
}

void TQzNavigatorButtons::SetShape(TQzButtonShape* value) {
    if (value && value != FShape.get()) FShape->Assign(value);
}

void TQzNavigatorButtons::SetSetColBox(TQzSetColor* value) {
    if (value && value != FSetColBox.get()) FSetColBox->Assign(value);
}

void TQzNavigatorButtons::SetStyle(TQzButtonStyle value) {
    // An equal value is not reported, which spares the bar needless updates.
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

void TQzNavigatorButtons::SetFlat(bool value) {
    if (value == FFlat) return;
    FFlat = value;
    Changed();
}

void TQzNavigatorButtons::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TQzNavigatorButtons*>(source);
    // A source of another class is left to TPersistent::Assign.
    if (!other) return TPersistent::Assign(source);
    if (other == this) return;
    // Each setter reports for itself, so one Assign can raise OnChange several times: a source
    // that differs in both Style and Flat raises it at least twice. Handlers must cope with a
    // half-copied group.
    SetImagesButton(other->ImagesButton());
    SetShape(other->Shape());
    SetSetColBox(other->SetColBox());
    SetStyle(other->Style());
    SetFlat(other->Flat());
}

// Border style and background have no fields here; they are read from and written to FShape. An
// edit through Shape therefore shows up in these properties, and the other way round.
TQzBorderStyle TQzNavigatorButtons::BorderStyle() const { return FShape->BorderStyle(); }
void TQzNavigatorButtons::SetBorderStyle(TQzBorderStyle value) { FShape->SetBorderStyle(value); }
TQzSetBackGround* TQzNavigatorButtons::SetBackGround() const { return FShape->Brush()->SetBackGround(); }
void TQzNavigatorButtons::SetSetBackGround(TQzSetBackGround* value) { FShape->Brush()->SetSetBackGround(value); }

// ---------------------------------------------------------------- labels

TQzNavigatorLabels::TQzNavigatorLabels() {
    const TNotifyEvent changed = [this](TObject*) { Changed(); };
    FSetBackGround = std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_BackGround"));
    FSetBackGround->OnChange = changed;
    // The font receives the handler as it is created, so no OnChange is set for it afterwards.
    FSetFont = NewGroupSetFont("Dft_Font", true, changed);
    FSetColText = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_ColText"));
    FSetColText->OnChange = changed;
}

TQzNavigatorLabels::~TQzNavigatorLabels() = default;

void TQzNavigatorLabels::Changed() {
    if (OnChange) OnChange(this);
}

void TQzNavigatorLabels::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TQzNavigatorLabels*>(source);
    if (!other) return TPersistent::Assign(source);
    // Copying a group onto itself ends here, before any setter runs.
    if (other == this) return;
    SetSetBackGround(other->SetBackGround());
    SetSetFont(other->SetFont());
    SetSetColText(other->SetColText());
}

void TQzNavigatorLabels::SetSetBackGround(TQzSetBackGround* value) {
    if (value && value != FSetBackGround.get()) FSetBackGround->Assign(value);
}

void TQzNavigatorLabels::SetSetFont(TQzSetFont* value) {
    if (value && value != FSetFont.get()) FSetFont->Assign(value);
}

void TQzNavigatorLabels::SetSetColText(TQzSetColor* value) {
    if (value && value != FSetColText.get()) FSetColText->Assign(value);
}

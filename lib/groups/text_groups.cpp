/*
 * Builds the text and check mark groups of a control, publishes their properties and copies one
 * group into another. Owned references are created with a handler that leads to Changed, so a
 * change inside a reference surfaces as the group's own OnChange. Plain values are compared first
 * and report only when they differ. Each Assign silences the group while the parts are copied and
 * then reports once; the check text leaves that report, and the refusal of a foreign source, to
 * the basic text. The single check joins an image, a text and a shape group and forwards their
 * reports as its own.
 */
#include "lib/groups/text_groups.h"

#include "lib/groups/group_support.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/packages/text_references.h"
#include "platform/classes/properties.h"

QZ_PUBLISHED(TQzBasicText, TPersistent) {
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
}

QZ_PUBLISHED(TQzCheckText, TQzBasicText) {
    prop("UnChecked", &T::UnChecked, &T::SetUnChecked);
    prop("Grayed", &T::Grayed, &T::SetGrayed);
    prop("Checked", &T::Checked, &T::SetChecked);
    prop("UnCheckedId", &T::UnCheckedId, &T::SetUnCheckedId);
    prop("GrayedId", &T::GrayedId, &T::SetGrayedId);
    prop("CheckedId", &T::CheckedId, &T::SetCheckedId);
    prop("SetColUnChecked", &T::SetColUnChecked, &T::SetSetColUnChecked);
    prop("SetColGrayed", &T::SetColGrayed, &T::SetSetColGrayed);
    prop("SetColChecked", &T::SetColChecked, &T::SetSetColChecked);
    // The default repeats the initial value of FBox in the class, so the two have to change
    // together.
    prop("Box", &T::Box, &T::SetBox).def(true);
}

QZ_PUBLISHED(TQzSingleCheck, TPersistent) {
    prop("Style", &T::Style, &T::SetStyle).def(cksImage);
    prop("Image", &T::Image, &T::SetImage);
    prop("Text", &T::Text, &T::SetText);
    prop("Shape", &T::Shape, &T::SetShape);
}

// Basic text.

TQzBasicText::TQzBasicText(TObject* owner)
    : FOwner(owner),
      FSetFont(NewGroupSetFont("Dft_Font", true, TNotifyEvent(this, &TQzBasicText::ReferenceChanged))),
      FSetColText(NewSetColor("Dft_ColText")) {}

// The colour set goes before the font set.
TQzBasicText::~TQzBasicText() { FSetColText.reset(); }

// The handler is bound to this object, so sets that a descendant makes here report through the
// same OnChange as the font. The constructor already calls this from its initialiser list, so it
// must not read members that are set later.
std::unique_ptr<TQzSetColor> TQzBasicText::NewSetColor(const char* fallback, bool defaultName) {
    return NewGroupSetColor(fallback, defaultName, TNotifyEvent(this, &TQzBasicText::ReferenceChanged));
}

std::unique_ptr<TQzSetBackGround> TQzBasicText::NewSetBackGround(const char* fallback, bool defaultName) {
    return NewGroupSetBackGround(fallback, defaultName, TNotifyEvent(this, &TQzBasicText::ReferenceChanged));
}

void TQzBasicText::SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }

void TQzBasicText::SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }

// A descendant is accepted as a source too, but only its font and text colour are taken here. Any
// other source goes to TPersistent without a report.
void TQzBasicText::Assign(const TPersistent* source) {
    const auto* text = As<TQzBasicText>(source);
    if (!text) {
        TPersistent::Assign(source);
        return;
    }
    {
        // Both references call Changed while they are copied. The inner block ends the hold before
        // the Changed below, which would otherwise be silenced as well.
        TQzChangeHold hold(OnChange);
        FSetFont->Assign(text->FSetFont.get());
        FSetColText->Assign(text->FSetColText.get());
    }
    Changed();
}

void TQzBasicText::Changed() {
    if (OnChange) OnChange(this);
}

// Check text.

TQzCheckText::TQzCheckText(TObject* owner) : TQzBasicText(owner) {
    // The owner's class is matched by name, which avoids a dependency on its header. Such an owner
    // starts on labels 105, 104 and 103, any other on 28, 29 and 27.
    const bool privileges = InheritsFromClassName(owner, "TQzLBPrivileges");
    const TNotifyEvent changed(this, &TQzCheckText::ReferenceChanged);
    FIds[cksUnChecked] = NewGroupLabel(privileges ? 105 : 28, changed);
    FIds[cksGrayed] = NewGroupLabel(privileges ? 104 : 29, changed);
    FIds[cksChecked] = NewGroupLabel(privileges ? 103 : 27, changed);
    FSetColChecked = NewSetColor("Dft_ColText");
    FSetColGrayed = NewSetColor("Dft_ColText");
    FSetColUnChecked = NewSetColor("Dft_ColText");
}

TQzCheckText::~TQzCheckText() = default;

// Reading also stores: a defined label's caption overwrites the kept text without a report. If the
// caption "Yes" was read and the reference then becomes undefined, "Yes" is still returned; a
// caption that was never read leaves the older text.
String TQzCheckText::StateText(TQzCheckState state) const {
    TQzMemoryLabel& id = *FIds[state];
    if (id.IsDefined()) FTexts[state] = id.GetCaption();
    return FTexts[state];
}

void TQzCheckText::SetStateText(TQzCheckState state, const String& value) {
    // The write is dropped silently here, since the next read would replace the text with the
    // caption anyway.
    if (FIds[state]->IsDefined()) return;
    if (StoreChanged(FTexts[state], value)) Changed();
}

void TQzCheckText::SetUnCheckedId(TQzMemoryLabel* value) { FIds[cksUnChecked]->Assign(value); }
void TQzCheckText::SetGrayedId(TQzMemoryLabel* value) { FIds[cksGrayed]->Assign(value); }
void TQzCheckText::SetCheckedId(TQzMemoryLabel* value) { FIds[cksChecked]->Assign(value); }
void TQzCheckText::SetSetColUnChecked(TQzSetColor* value) { FSetColUnChecked->Assign(value); }
void TQzCheckText::SetSetColGrayed(TQzSetColor* value) { FSetColGrayed->Assign(value); }
void TQzCheckText::SetSetColChecked(TQzSetColor* value) { FSetColChecked->Assign(value); }

void TQzCheckText::SetBox(bool value) {
    if (StoreChanged(FBox, value)) Changed();
}

void TQzCheckText::Assign(const TPersistent* source) {
    if (const auto* text = As<TQzCheckText>(source)) {
        TQzChangeHold hold(OnChange);
        for (int state = 0; state < 3; ++state) {
            // Copied directly, because SetStateText would refuse the text while the target's own
            // label is defined. An outdated caption does no harm: StateText refreshes it on the
            // next read.
            FTexts[state] = text->FTexts[state];
            FIds[state]->Assign(text->FIds[state].get());
        }
        FBox = text->FBox;
        FSetColUnChecked->Assign(text->FSetColUnChecked.get());
        FSetColGrayed->Assign(text->FSetColGrayed.get());
        FSetColChecked->Assign(text->FSetColChecked.get());
    }
    // Runs after the hold above has ended, so its single report gets out. From a plain basic text
    // only font and text colour arrive, and the three states stay as they were.
    TQzBasicText::Assign(source);
}

// Single check.

TQzSingleCheck::TQzSingleCheck(TObject* owner)
    : FOwner(owner),
      FImage(std::make_unique<TQzCheckImage>(owner)),
      FText(std::make_unique<TQzCheckText>(owner)),
      FShape(std::make_unique<TQzCheckShape>()) {
    // Listeners get this check as the sender, not the part that changed. Capturing `this` is sound
    // because the three groups are owned and die with it.
    const TNotifyEvent changed([this](TObject*) { Changed(); });
    FImage->OnChange = changed;
    FText->OnChange = changed;
    FShape->OnChange = changed;
}

TQzSingleCheck::~TQzSingleCheck() = default;

void TQzSingleCheck::SetStyle(TQzCheckStyle value) {
    if (StoreChanged(FStyle, value)) Changed();
}

void TQzSingleCheck::SetImage(TQzCheckImage* value) { FImage->Assign(value); }
void TQzSingleCheck::SetText(TQzCheckText* value) { FText->Assign(value); }
void TQzSingleCheck::SetShape(TQzCheckShape* value) { FShape->Assign(value); }

void TQzSingleCheck::Assign(const TPersistent* source) {
    const auto* check = As<TQzSingleCheck>(source);
    if (!check) {
        TPersistent::Assign(source);
        return;
    }
    {
        // The hold is on the check's own OnChange. The parts still fire theirs, which reach
        // Changed here and stop there.
        TQzChangeHold hold(OnChange);
        FStyle = check->FStyle;
        FImage->Assign(check->FImage.get());
        FText->Assign(check->FText.get());
        FShape->Assign(check->FShape.get());
    }
    Changed();
}

void TQzSingleCheck::Changed() {
    if (OnChange) OnChange(this);
}

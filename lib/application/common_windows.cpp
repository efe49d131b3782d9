/*
 * Holds the look of window caption bars as a tree of persistent parts: a bar owns a title and five
 * buttons, and these own their text, shapes and images. A change travels upwards: a part calls its
 * OnChange, its owner's handler calls Changed, and so on up to the bar. The application's skin
 * adds settings for controls and backgrounds and also notifies the forms. Each Assign holds back
 * the reports of the single steps and sends one at the end. Object setters copy into the part that
 * is already there, so these links last as long as the owner.
 */
#include "lib/application/common_windows.h"

#include "lib/application/application.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/groups/group_support.h"
#include "platform/classes/properties.h"
#include "platform/rtl/scope_exit.h"

// Makes these properties known by name, each with its getter and setter; `def` gives the default
// value.
QZ_PUBLISHED(TQzCommonWndsText, TPersistent) {
    prop("FontStyle", &T::FontStyle, &T::SetFontStyle).def(fosNormal);
    prop("Spacing3D", &T::Spacing3D, &T::SetSpacing3D).def(1);
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(aliLeft);
    // The property itself is called SetFont, so T::SetFont is the getter and T::SetSetFont the
    // setter. The colour properties below follow the same pattern.
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetColLight", &T::SetColLight, &T::SetSetColLight);
    prop("SetColShadow", &T::SetColShadow, &T::SetSetColShadow);
    prop("SetColDisabled", &T::SetColDisabled, &T::SetSetColDisabled);
}

QZ_PUBLISHED(TQzCommonWndsTitle, TPersistent) {
    prop("Text", &T::Text, &T::SetText);
    prop("Shape", &T::Shape, &T::SetShape);
    // Registered without a setter, so putting in a handler does not itself count as a change.
    prop("OnChange", &T::OnChange);
}

QZ_PUBLISHED(TQzCommonWndsButton, TPersistent) {
    prop("Flat", &T::Flat, &T::SetFlat).def(false);
    prop("Style", &T::Style, &T::SetStyle).def(btsShape);
    prop("BGsButton", &T::BGsButton, &T::SetBGsButton);
    prop("Image", &T::Image, &T::SetImage);
    prop("ImagesButton", &T::ImagesButton, &T::SetImagesButton);
    prop("Shape", &T::Shape, &T::SetShape);
    prop("OnChange", &T::OnChange);
}

QZ_PUBLISHED(TQzCfgCommonWnds, TPersistent) {
    prop("Title", &T::Title, &T::SetTitle);
    prop("BtnMinimize", &T::BtnMinimize, &T::SetBtnMinimize);
    prop("BtnMaximize", &T::BtnMaximize, &T::SetBtnMaximize);
    prop("BtnRestore", &T::BtnRestore, &T::SetBtnRestore);
    prop("BtnClose", &T::BtnClose, &T::SetBtnClose);
    prop("BtnHelp", &T::BtnHelp, &T::SetBtnHelp);
    prop("OnChange", &T::OnChange);
}

// Adds to the properties of TQzCfgCommonWnds, named here as the parent. SetBackGround and
// PanelsSetBackGround are getters, as SetFont is in the text part.
QZ_PUBLISHED(TQzCfgCommonWndsSkin, TQzCfgCommonWnds) {
    prop("Skin", &T::Skin, &T::SetSkin);
    prop("BitBtns", &T::BitBtns, &T::SetBitBtns);
    prop("SpeedButtons", &T::SpeedButtons, &T::SetSpeedButtons);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("PanelsSetBackGround", &T::PanelsSetBackGround, &T::SetPanelsSetBackGround);
    prop("Labels", &T::Labels, &T::SetLabels);
    prop("Edits", &T::Edits, &T::SetEdits);
    prop("CheckBoxes", &T::CheckBoxes, &T::SetCheckBoxes);
}

// Title text.

TQzCommonWndsText::TQzCommonWndsText(TQzCfgCommonWnds* commonWnds) : FCommonWnds(commonWnds) {
    // One handler serves all five parts, so a change in the font or in a colour reports as a
    // change of the whole text. It captures `this`, which holds because the text owns these parts.
    const TNotifyEvent changed([this](TObject*) { Changed(); });
    FSetColDisabled = NewGroupSetColor("Dft_ColText", false, changed);
    FSetColLight = NewGroupSetColor("Dft_EdColLight", false, changed);
    FSetColShadow = NewGroupSetColor("Dft_ColShadow", false, changed);
    FSetColText = NewGroupSetColor("Dft_ColText", false, changed);
    FSetFont = NewGroupSetFont("Dft_Font", true, changed);
}

TQzCommonWndsText::~TQzCommonWndsText() = default;

void TQzCommonWndsText::SetFontStyle(TQzFontStyle value) {
    // Reports only when the stored value really changed, so setting the same style again is
    // silent. The other plain setters work alike.
    if (StoreChanged(FFontStyle, value)) Changed();
}

void TQzCommonWndsText::SetSpacing3D(Integer value) {
    if (StoreChanged(FSpacing3D, value)) Changed();
}

void TQzCommonWndsText::SetAlignment(TQzAlignment value) {
    if (StoreChanged(FAlignment, value)) Changed();
}

// Copies the settings into the text's own object; the caller keeps `value`. Nothing is reported
// here, because the part does so through the handler it got in the constructor.
void TQzCommonWndsText::SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }
void TQzCommonWndsText::SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
void TQzCommonWndsText::SetSetColLight(TQzSetColor* value) { FSetColLight->Assign(value); }
void TQzCommonWndsText::SetSetColShadow(TQzSetColor* value) { FSetColShadow->Assign(value); }
void TQzCommonWndsText::SetSetColDisabled(TQzSetColor* value) { FSetColDisabled->Assign(value); }

void TQzCommonWndsText::Assign(const TPersistent* source) {
    const auto* text = As<TQzCommonWndsText>(source);
    if (!text) {
        // A source of another type is left to the base class to deal with.
        TPersistent::Assign(source);
        return;
    }
    {
        // Up to eight steps below could each report. The hold covers just this block, so it has
        // ended when Changed is called after it.
        TQzChangeHold hold(OnChange);
        SetFontStyle(text->FFontStyle);
        SetSpacing3D(text->FSpacing3D);
        SetAlignment(text->FAlignment);
        FSetFont->Assign(text->FSetFont.get());
        FSetColText->Assign(text->FSetColText.get());
        FSetColLight->Assign(text->FSetColLight.get());
        FSetColShadow->Assign(text->FSetColShadow.get());
        FSetColDisabled->Assign(text->FSetColDisabled.get());
    }
    // Sent once for the whole copy, even when the source held the same values.
    Changed();
}

void TQzCommonWndsText::Changed() {
    if (OnChange) OnChange(this);
}

// Title.

TQzCommonWndsTitle::TQzCommonWndsTitle(TQzCfgCommonWnds* commonWnds)
    : FCommonWnds(commonWnds),
      FText(std::make_unique<TQzCommonWndsText>(commonWnds)),
      FShape(std::make_unique<TQzFullShape>()) {
    // The text and the shape have no direct link to the bar's handler: they report to the title,
    // and the title reports on through its own OnChange.
    FText->OnChange = [this](TObject*) { Changed(); };
    FShape->OnChange = [this](TObject*) { Changed(); };
}

TQzCommonWndsTitle::~TQzCommonWndsTitle() = default;

// Copies into the existing text object. Replacing the object instead would lose the handler set in
// the constructor.
void TQzCommonWndsTitle::SetText(TQzCommonWndsText* value) { FText->Assign(value); }
void TQzCommonWndsTitle::SetShape(TQzFullShape* value) { FShape->Assign(value); }

void TQzCommonWndsTitle::Assign(const TPersistent* source) {
    const auto* title = As<TQzCommonWndsTitle>(source);
    if (!title) {
        TPersistent::Assign(source);
        return;
    }
    {
        // Without the hold the text's own closing report and the shape's would each reach the bar
        // before the copy is complete.
        TQzChangeHold hold(OnChange);
        FText->Assign(title->FText.get());
        FShape->Assign(title->FShape.get());
    }
    Changed();
}

void TQzCommonWndsTitle::Changed() {
    if (OnChange) OnChange(this);
}

// Caption button.

TQzCommonWndsButton::TQzCommonWndsButton(TQzCfgCommonWnds* commonWnds)
    : FCommonWnds(commonWnds),
      FBGsButton(std::make_unique<TQzBGsButton>()),
      FImage(std::make_unique<TQzButtonImage>(commonWnds)),
      FImagesButton(std::make_unique<TQzImagesButton>()),
      FShape(std::make_unique<TQzButtonShape>()) {
    // The four parts share one handler, so the bar hears that a button changed, not which part of
    // it.
    const TNotifyEvent changed([this](TObject*) { Changed(); });
    FBGsButton->OnChange = changed;
    FImage->OnChange = changed;
    FImagesButton->OnChange = changed;
    FShape->OnChange = changed;
}

TQzCommonWndsButton::~TQzCommonWndsButton() = default;

void TQzCommonWndsButton::SetFlat(bool value) {
    if (StoreChanged(FFlat, value)) Changed();
}

void TQzCommonWndsButton::SetStyle(TQzButtonStyle value) {
    if (StoreChanged(FStyle, value)) Changed();
}

// Like the three setters below, copies the contents and leaves the reporting to the part.
void TQzCommonWndsButton::SetBGsButton(TQzBGsButton* value) { FBGsButton->Assign(value); }
void TQzCommonWndsButton::SetImage(TQzButtonImage* value) { FImage->Assign(value); }
void TQzCommonWndsButton::SetImagesButton(TQzImagesButton* value) { FImagesButton->Assign(value); }
void TQzCommonWndsButton::SetShape(TQzButtonShape* value) { FShape->Assign(value); }

void TQzCommonWndsButton::Assign(const TPersistent* source) {
    const auto* button = As<TQzCommonWndsButton>(source);
    if (!button) {
        TPersistent::Assign(source);
        return;
    }
    {
        // Holds the reports of both plain setters and all four parts until the copy is complete,
        // so no listener sees a button with half of its new look.
        TQzChangeHold hold(OnChange);
        SetFlat(button->FFlat);
        SetStyle(button->FStyle);
        FBGsButton->Assign(button->FBGsButton.get());
        FImage->Assign(button->FImage.get());
        FImagesButton->Assign(button->FImagesButton.get());
        FShape->Assign(button->FShape.get());
    }
    Changed();
}

void TQzCommonWndsButton::Changed() {
    if (OnChange) OnChange(this);
}

// Caption bar.

TQzCfgCommonWnds::TQzCfgCommonWnds(TComponent* owner) : FOwner(owner) {
    // Title and buttons all report to the same PartChanged, which gets the part as its argument.
    const TNotifyEvent changed(this, &TQzCfgCommonWnds::PartChanged);
    FTitle = std::make_unique<TQzCommonWndsTitle>(this);
    FTitle->OnChange = changed;
    // Refers to the member pointer itself, so the loop below fills the bar's own fields.
    struct TButtonPlace {
        std::unique_ptr<TQzCommonWndsButton>& Button;
        Integer ImageId;
    };
    // The image numbers do not follow the order of the fields: Restore has 89 and Maximize 90.
    // Keep each number with its button when changing this list.
    for (const TButtonPlace& place :
         {TButtonPlace{FBtnMinimize, 88}, TButtonPlace{FBtnMaximize, 90}, TButtonPlace{FBtnRestore, 89},
          TButtonPlace{FBtnClose, 91}, TButtonPlace{FBtnHelp, 92}}) {
        place.Button = std::make_unique<TQzCommonWndsButton>(this);
        // Set before the button's OnChange is connected, so giving a button its default image does
        // not reach the bar as a change.
        place.Button->Image()->Image()->SetDefault("System", place.ImageId);
        place.Button->OnChange = changed;
    }
}

TQzCfgCommonWnds::~TQzCfgCommonWnds() = default;

// The title and the five buttons are copied into and never replaced, which keeps the handlers and
// image defaults given in the constructor.
void TQzCfgCommonWnds::SetTitle(TQzCommonWndsTitle* value) { FTitle->Assign(value); }
void TQzCfgCommonWnds::SetBtnMinimize(TQzCommonWndsButton* value) { FBtnMinimize->Assign(value); }
void TQzCfgCommonWnds::SetBtnMaximize(TQzCommonWndsButton* value) { FBtnMaximize->Assign(value); }
void TQzCfgCommonWnds::SetBtnRestore(TQzCommonWndsButton* value) { FBtnRestore->Assign(value); }
void TQzCfgCommonWnds::SetBtnClose(TQzCommonWndsButton* value) { FBtnClose->Assign(value); }
void TQzCfgCommonWnds::SetBtnHelp(TQzCommonWndsButton* value) { FBtnHelp->Assign(value); }

void TQzCfgCommonWnds::Assign(const TPersistent* source) {
    const auto* commonWnds = As<TQzCfgCommonWnds>(source);
    if (!commonWnds) {
        TPersistent::Assign(source);
        return;
    }
    {
        // The parts' reports wait for the one Changed below, which a
        // descendant may broadcast.
        TQzChangeHold hold(OnChange);
        // Marks the time in which the parts are being copied, next to the hold on OnChange, which
        // covers only this object's event.
        FAssigning = true;
        // Clears the mark also when one of the copies throws; otherwise the bar would go on as if
        // it were still being assigned.
        TScopeExit undo([&] { FAssigning = false; });
        FTitle->Assign(commonWnds->FTitle.get());
        FBtnMinimize->Assign(commonWnds->FBtnMinimize.get());
        FBtnMaximize->Assign(commonWnds->FBtnMaximize.get());
        FBtnRestore->Assign(commonWnds->FBtnRestore.get());
        FBtnClose->Assign(commonWnds->FBtnClose.get());
        FBtnHelp->Assign(commonWnds->FBtnHelp.get());
    }
    // Comes after the block, when both the hold and the mark are gone. In the skin this call also
    // tells the forms, once for the whole copy.
    Changed();
}

void TQzCfgCommonWnds::Changed() {
    if (OnChange) OnChange(this);
}

// The application's caption bar.

TQzCfgCommonWndsSkin::TQzCfgCommonWndsSkin(TQzCApplication* application)
    : TQzCfgCommonWnds(application),
      FSkin(std::make_unique<TQzImageFormCommonSkin>()),
      FSetBackGround(
          NewGroupSetBackGround("Dft_BackGround", false, TNotifyEvent(this, &TQzCfgCommonWndsSkin::PartChanged))),
      FPanelsSetBackGround(
          NewGroupSetBackGround("Dft_BackGround", false, TNotifyEvent(this, &TQzCfgCommonWndsSkin::PartChanged))),
      FBitBtns(std::make_unique<TQzCfgMainTextButtons>()),
      FSpeedButtons(std::make_unique<TQzCfgTextButtons>()),
      FLabels(std::make_unique<TQzCfgLabels>()),
      FEdits(std::make_unique<TQzCfgEdits>()),
      FCheckBoxes(std::make_unique<TQzCfgCheckBoxes>()) {
    // The two backgrounds got the same handler when they were made; here the remaining six parts
    // are connected, so all of them report like the title and the buttons.
    const TNotifyEvent changed(this, &TQzCfgCommonWndsSkin::PartChanged);
    FSkin->OnChange = changed;
    FBitBtns->OnChange = changed;
    FSpeedButtons->OnChange = changed;
    FLabels->OnChange = changed;
    FEdits->OnChange = changed;
    FCheckBoxes->OnChange = changed;
}

TQzCfgCommonWndsSkin::~TQzCfgCommonWndsSkin() = default;

// As in the bar, these setters copy into parts the skin owns, and a difference is reported by the
// part through PartChanged.
void TQzCfgCommonWndsSkin::SetSkin(TQzImageFormCommonSkin* value) { FSkin->Assign(value); }
void TQzCfgCommonWndsSkin::SetBitBtns(TQzCfgMainTextButtons* value) { FBitBtns->Assign(value); }
void TQzCfgCommonWndsSkin::SetSpeedButtons(TQzCfgTextButtons* value) { FSpeedButtons->Assign(value); }
void TQzCfgCommonWndsSkin::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzCfgCommonWndsSkin::SetPanelsSetBackGround(TQzSetBackGround* value) { FPanelsSetBackGround->Assign(value); }
void TQzCfgCommonWndsSkin::SetLabels(TQzCfgLabels* value) { FLabels->Assign(value); }
void TQzCfgCommonWndsSkin::SetEdits(TQzCfgEdits* value) { FEdits->Assign(value); }
void TQzCfgCommonWndsSkin::SetCheckBoxes(TQzCfgCheckBoxes* value) { FCheckBoxes->Assign(value); }

// Extends the plain report with a message to all forms, so a change to the application's skin
// needs no handler to reach the windows.
void TQzCfgCommonWndsSkin::Changed() {
    // The message carries this object's address, so a receiver has to cast it back to
    // TQzCfgCommonWndsSkin and not to the base class.
    NotifyAllForms(mmcCommonWindowsSkinChanged, reinterpret_cast<LPARAM>(this));
    // OnChange comes second: its handler runs after the forms have been notified.
    TQzCfgCommonWnds::Changed();
}

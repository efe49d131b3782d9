/*
 * Holds the look settings of the message, help, calculator, calendar and editor windows and of a
 * form's main buttons, together with their property tables. A look owns its parts and ties their
 * change handlers to its own Changed, so a change inside a part climbs from owner to owner through
 * OnChange until nobody listens. The main buttons take a shorter way: their labels and images call
 * Changed of the form's button settings, which broadcasts to the forms. Setters pass the value to
 * Assign of the owned part and never replace the part, so the handlers tied at construction stay
 * in force.
 */
#include "lib/groups/config_dialogs.h"

#include "lib/groups/config_broadcast.h"
#include "lib/groups/group_support.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/classes/properties.h"

// The six properties are two sets of three, one for each TQzCfgBtnRole member of the class: a
// text, its label and its image.
QZ_PUBLISHED(TQzCfgBtnOk, TPersistent) {
    prop("StrOk", &T::StrOk, &T::SetStrOk);
    prop("StrOkId", &T::StrOkId, &T::SetStrOkId);
    prop("ImageOk", &T::ImageOk, &T::SetImageOk);
    prop("StrSaveRecord", &T::StrSaveRecord, &T::SetStrSaveRecord);
    prop("StrSaveRecordId", &T::StrSaveRecordId, &T::SetStrSaveRecordId);
    prop("ImageSaveRecord", &T::ImageSaveRecord, &T::SetImageSaveRecord);
}

// Three roles here, again with a text, a label and an image each; a new role needs all three
// entries.
QZ_PUBLISHED(TQzCfgBtnCancel, TPersistent) {
    prop("StrCancel", &T::StrCancel, &T::SetStrCancel);
    prop("StrCancelId", &T::StrCancelId, &T::SetStrCancelId);
    prop("ImageCancel", &T::ImageCancel, &T::SetImageCancel);
    prop("StrClose", &T::StrClose, &T::SetStrClose);
    prop("StrCloseId", &T::StrCloseId, &T::SetStrCloseId);
    prop("ImageClose", &T::ImageClose, &T::SetImageClose);
    prop("StrCancelChanges", &T::StrCancelChanges, &T::SetStrCancelChanges);
    prop("StrCancelChangesId", &T::StrCancelChangesId, &T::SetStrCancelChangesId);
    prop("ImageCancelChanges", &T::ImageCancelChanges, &T::SetImageCancelChanges);
}

// Only the two groups are published here; the texts and images are reached through them.
QZ_PUBLISHED(TQzCfgMainBtnsForm, TPersistent) {
    prop("BtnOk", &T::BtnOk, &T::SetBtnOk);
    prop("BtnCancel", &T::BtnCancel, &T::SetBtnCancel);
}

QZ_PUBLISHED(TQzCfgMessages, TQzCfgDialogTextLook) {
    // The property name itself begins with Set, so its setter has the word twice: SetSetBackGround
    // is the setter and SetBackGround the getter.
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("Buttons", &T::Buttons, &T::SetButtons);
    // The default of 75 is also the lowest width that SetButtonsWidth stores, so the two numbers
    // have to change together.
    prop("ButtonsWidth", &T::ButtonsWidth, &T::SetButtonsWidth).def(75);
}

QZ_PUBLISHED(TQzCfgHelps, TQzCfgDialogTextLook) {
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
}

QZ_PUBLISHED(TQzCfgCalculatorDisplay, TQzCfgDialogTextLook) {
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
}

// Display is a look of its own with its own background, colour and font, apart from the three
// listed here for the calculator as a whole.
QZ_PUBLISHED(TQzCfgCalculator, TQzCfgDialogTextLook) {
    prop("Buttons", &T::Buttons, &T::SetButtons);
    prop("MainButtons", &T::MainButtons, &T::SetMainButtons);
    prop("Display", &T::Display, &T::SetDisplay);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
}

// The background and text colour come from the base class; the fixed, selected and Sunday settings
// are this class's own.
QZ_PUBLISHED(TQzCfgCalendarCalendar, TQzCfgDialogTextLook) {
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetBGFixed", &T::SetBGFixed, &T::SetSetBGFixed);
    prop("SetColFixed", &T::SetColFixed, &T::SetSetColFixed);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetBGSelected", &T::SetBGSelected, &T::SetSetBGSelected);
    prop("SetColSelected", &T::SetColSelected, &T::SetSetColSelected);
    prop("SetColSunday", &T::SetColSunday, &T::SetSetColSunday);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
}

QZ_PUBLISHED(TQzCfgCalendar, TQzCfgDialogTextLook) {
    prop("Buttons", &T::Buttons, &T::SetButtons);
    prop("MainButtons", &T::MainButtons, &T::SetMainButtons);
    prop("Calendar", &T::Calendar, &T::SetCalendar);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
}

QZ_PUBLISHED(TQzCfgRichEdit, TQzCfgDialogTextLook) {
    prop("Buttons", &T::Buttons, &T::SetButtons);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("Edits", &T::Edits, &T::SetEdits);
}

QZ_PUBLISHED(TQzCfgMemoEditor, TQzCfgDialogTextLook) {
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
}

// Derived from the look without text, so there is a background to publish but no colour or font.
QZ_PUBLISHED(TQzCfgImageEditor, TQzCfgDialogLook) { prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround); }

// The two base looks are defined without a property table, which is why each concrete look lists
// the inherited background, colour and font again in its own.
QZ_DEFINE_CLASS(TQzCfgDialogLook)
QZ_DEFINE_CLASS(TQzCfgDialogTextLook)

TQzCfgDialogLook::TQzCfgDialogLook(const char* backGround)
    : FSetBackGround(NewGroupSetBackGround(backGround, false, [this](TObject*) { Changed(); })) {}

TQzCfgDialogLook::~TQzCfgDialogLook() = default;

// The handler made in the constructor sits on the owned object, so the value is assigned into it;
// swapping the pointer would lose the link to Changed.
void TQzCfgDialogLook::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }

void TQzCfgDialogLook::Changed() {
    // A handler is optional; without one the change ends here.
    if (OnChange) OnChange(this);
}

TQzCfgDialogTextLook::TQzCfgDialogTextLook(const char* backGround)
    : TQzCfgDialogLook(backGround),
      FSetColText(NewGroupSetColor("Dft_ColText", false, [this](TObject*) { Changed(); })),
      FSetFont(NewGroupSetFont("Dft_Font", true, [this](TObject*) { Changed(); })) {}

TQzCfgDialogTextLook::~TQzCfgDialogTextLook() = default;

// Changed is not called here, because the owned colour reports through the handler it was given at
// construction.
void TQzCfgDialogTextLook::SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }

void TQzCfgDialogTextLook::SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }

// gMessages.

TQzCfgMessages::TQzCfgMessages()
    : TQzCfgDialogTextLook("Dft_BackGround"), FButtons(std::make_unique<TQzCfgAccelButtons>()) {
    // The handler keeps this pointer, so the object must stay at its address for as long as it
    // owns the buttons.
    FButtons->OnChange = [this](TObject*) { Changed(); };
}

// Written here and not in the class body, because deleting through std::unique_ptr needs the
// complete type of the owned part. The same goes for the other looks that own button settings.
TQzCfgMessages::~TQzCfgMessages() = default;

void TQzCfgMessages::SetButtons(TQzCfgAccelButtons* value) { FButtons->Assign(value); }
void TQzCfgMessages::SetButtonsWidth(Integer value) {
    // The width is raised to 75 before it is compared and stored: 60 becomes 75, while 120 stays.
    // Whether Changed runs thus depends on the corrected width, not on the one passed in.
    if (StoreChanged(FButtonsWidth, value < 75 ? 75 : value)) Changed();
}

// gHelps.

TQzCfgHelps::TQzCfgHelps() : TQzCfgDialogTextLook("Dft_HelpBG") {}

// gCalculatorDisplay.

TQzCfgCalculatorDisplay::TQzCfgCalculatorDisplay() : TQzCfgDialogTextLook("Dft_BackGround") {}

// gCalculator.

TQzCfgCalculator::TQzCfgCalculator()
    : TQzCfgDialogTextLook("Dft_BackGround"),
      FButtons(std::make_unique<TQzCfgTextButtons>()),
      FMainButtons(std::make_unique<TQzCfgMainTextButtons>()),
      FDisplay(std::make_unique<TQzCfgCalculatorDisplay>()) {
    // Each owned part needs its own link to Changed; a part added without one could be edited
    // without the owner's listener hearing of it.
    FButtons->OnChange = [this](TObject*) { Changed(); };
    FMainButtons->OnChange = [this](TObject*) { Changed(); };
    // The display is a look itself, so a new display font first runs the display's Changed, then
    // through this handler the calculator's.
    FDisplay->OnChange = [this](TObject*) { Changed(); };
}

TQzCfgCalculator::~TQzCfgCalculator() = default;

void TQzCfgCalculator::SetButtons(TQzCfgTextButtons* value) { FButtons->Assign(value); }
void TQzCfgCalculator::SetMainButtons(TQzCfgMainTextButtons* value) { FMainButtons->Assign(value); }
// Takes over the settings of the given display only; the calculator keeps its own object, and the
// caller keeps the one passed in.
void TQzCfgCalculator::SetDisplay(TQzCfgCalculatorDisplay* value) { FDisplay->Assign(value); }

// gCalendarCalendar.

TQzCfgCalendarCalendar::TQzCfgCalendarCalendar()
    : TQzCfgDialogTextLook("Dft_EdBackGround"),
      FSetBGFixed(NewGroupSetBackGround("Dft_BackGround", false, [this](TObject*) { Changed(); })),
      FSetColFixed(NewGroupSetColor("Dft_ColText", false, [this](TObject*) { Changed(); })),
      FSetBGSelected(NewGroupSetBackGround("Dft_EdSelectedBG", false, [this](TObject*) { Changed(); })),
      FSetColSelected(NewGroupSetColor("Dft_EdSelectedText", false, [this](TObject*) { Changed(); })),
      FSetColSunday(NewGroupSetColor("Dft_StandOut", false, [this](TObject*) { Changed(); })) {}

TQzCfgCalendarCalendar::~TQzCfgCalendarCalendar() = default;

// These five parts were given their handlers when they were created, so the constructor needs no
// OnChange lines in its body.
void TQzCfgCalendarCalendar::SetSetBGFixed(TQzSetBackGround* value) { FSetBGFixed->Assign(value); }
void TQzCfgCalendarCalendar::SetSetColFixed(TQzSetColor* value) { FSetColFixed->Assign(value); }
void TQzCfgCalendarCalendar::SetSetBGSelected(TQzSetBackGround* value) { FSetBGSelected->Assign(value); }
void TQzCfgCalendarCalendar::SetSetColSelected(TQzSetColor* value) { FSetColSelected->Assign(value); }
void TQzCfgCalendarCalendar::SetSetColSunday(TQzSetColor* value) { FSetColSunday->Assign(value); }

// gCalendar.

TQzCfgCalendar::TQzCfgCalendar()
    : TQzCfgDialogTextLook("Dft_BackGround"),
      FButtons(std::make_unique<TQzCfgButtons>()),
      FMainButtons(std::make_unique<TQzCfgMainButtons>()),
      FCalendar(std::make_unique<TQzCfgCalendarCalendar>()) {
    FButtons->OnChange = [this](TObject*) { Changed(); };
    FMainButtons->OnChange = [this](TObject*) { Changed(); };
    // Joins the two levels: a change of the Sunday colour reaches the inner calendar's Changed
    // first and the outer listener only through this line.
    FCalendar->OnChange = [this](TObject*) { Changed(); };
}

TQzCfgCalendar::~TQzCfgCalendar() = default;

void TQzCfgCalendar::SetButtons(TQzCfgButtons* value) { FButtons->Assign(value); }
void TQzCfgCalendar::SetMainButtons(TQzCfgMainButtons* value) { FMainButtons->Assign(value); }
void TQzCfgCalendar::SetCalendar(TQzCfgCalendarCalendar* value) { FCalendar->Assign(value); }

// gRichEdit.

TQzCfgRichEdit::TQzCfgRichEdit()
    : TQzCfgDialogTextLook("Dft_BackGround"),
      FButtons(std::make_unique<TQzCfgButtons>()),
      FEdits(std::make_unique<TQzCfgEdits>()) {
    FButtons->OnChange = [this](TObject*) { Changed(); };
    // The edit settings report the same way as the buttons, so a listener learns that something
    // changed but not which part.
    FEdits->OnChange = [this](TObject*) { Changed(); };
}

TQzCfgRichEdit::~TQzCfgRichEdit() = default;

void TQzCfgRichEdit::SetButtons(TQzCfgButtons* value) { FButtons->Assign(value); }
void TQzCfgRichEdit::SetEdits(TQzCfgEdits* value) { FEdits->Assign(value); }

// gMemoEditor.

TQzCfgMemoEditor::TQzCfgMemoEditor() : TQzCfgDialogTextLook("Dft_BackGround") {}

// gImageEditor.

TQzCfgImageEditor::TQzCfgImageEditor() : TQzCfgDialogLook("Dft_EdBackGround") {}

// OK and Cancel buttons.

TQzCfgBtnRole::TQzCfgBtnRole(TQzCfgMainBtnsForm* mainBtnsForm, Integer labelId, Integer imageId) {
    // Label and image share this one handler. The form settings are still being constructed at
    // this point, so their pointer may be kept but their button groups must not be used yet. The
    // form settings own the roles through the button groups and therefore outlive the pointer's
    // use.
    const TNotifyEvent changed([mainBtnsForm](TObject*) { mainBtnsForm->Changed(); });
    FStrId = NewGroupLabel(labelId, changed);
    FImage = NewGroupImage(imageId, changed);
}

TQzCfgBtnRole::~TQzCfgBtnRole() = default;

// The label keeps its handler, so a new text id still reaches the form settings.
void TQzCfgBtnRole::SetStrId(TQzMemoryLabel* value) { FStrId->Assign(value); }
void TQzCfgBtnRole::SetImage(TQzMemoryImage* value) { FImage->Assign(value); }

// Each role takes its label id first and its image id second: OK has label 3 and image 9, saving a
// record has label 89 and image 82.
TQzCfgBtnOk::TQzCfgBtnOk(TQzCfgMainBtnsForm* mainBtnsForm)
    : FOk(mainBtnsForm, 3, 9), FSaveRecord(mainBtnsForm, 89, 82) {}

TQzCfgBtnOk::~TQzCfgBtnOk() = default;

// All three roles get the same form settings, so a change in any of them leads to the same
// broadcast.
TQzCfgBtnCancel::TQzCfgBtnCancel(TQzCfgMainBtnsForm* mainBtnsForm)
    : FCancel(mainBtnsForm, 4, 10), FClose(mainBtnsForm, 8, 14), FCancelChanges(mainBtnsForm, 90, 83) {}

TQzCfgBtnCancel::~TQzCfgBtnCancel() = default;

// The button groups receive this pointer and pass it on to their roles, which is how a change in a
// label finds its way back here.
TQzCfgMainBtnsForm::TQzCfgMainBtnsForm(TQzCApplication* application)
    : FApplication(application),
      FBtnOk(std::make_unique<TQzCfgBtnOk>(this)),
      FBtnCancel(std::make_unique<TQzCfgBtnCancel>(this)) {}

TQzCfgMainBtnsForm::~TQzCfgMainBtnsForm() = default;

// The group is kept and only assigned to, because its roles hold the pointer back to these
// settings.
void TQzCfgMainBtnsForm::SetBtnOk(TQzCfgBtnOk* value) { FBtnOk->Assign(value); }
void TQzCfgMainBtnsForm::SetBtnCancel(TQzCfgBtnCancel* value) { FBtnCancel->Assign(value); }

// No OnChange here: the change goes straight to the forms. BroadcastConfigChange drops it when
// there is no application, or when that one is updating, being destroyed or not active, and
// nothing here repeats a dropped one later.
void TQzCfgMainBtnsForm::Changed() { BroadcastConfigChange(FApplication, mmcMainButtonsSkinChanged); }

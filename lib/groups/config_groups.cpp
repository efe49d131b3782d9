/*
 * Declares the published properties of the button, label, edit, check-box and popup-menu looks,
 * and wires the parts of each group to its change report. A group creates its colours, fonts,
 * backgrounds and other parts in its constructor and owns them for life. A change inside a part
 * runs a callback that calls the group's Changed, which passes the group itself to OnChange.
 * Setters of parts hand the given object to Assign on the existing part, so the wiring stays in
 * place, while setters of plain values call Changed themselves. Derived button groups add parts
 * but report through the Changed they inherit from TQzCfgButtons.
 */
#include "lib/groups/config_groups.h"

#include "lib/groups/group_support.h"
#include "lib/foundation/references/set_references.h"
#include "platform/classes/properties.h"

// The default given here is the style that the TQzCfgMainPen constructor passes to TQzPen, so the
// two must be altered together.
QZ_PUBLISHED(TQzCfgMainPen, TQzPen) { prop("Style", &T::Style, &T::SetStyle).def(pesSolid); }

// The defaults bos3D and false repeat the initial values of FBorderStyle and FFlat in the header.
// Keep both places in step, or the declared default no longer describes a newly built group.
QZ_PUBLISHED(TQzCfgButtons, TPersistent) {
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bos3D);
    prop("Flat", &T::Flat, &T::SetFlat).def(false);
}

// Lists only what this level adds; SetBackGround, BorderStyle and Flat stay in the list of
// TQzCfgButtons, which is named here as the parent.
QZ_PUBLISHED(TQzCfgTextButtons, TQzCfgButtons) {
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
}

QZ_PUBLISHED(TQzCfgShapeButtons, TQzCfgTextButtons) { prop("Shape", &T::Shape, &T::SetShape); }

QZ_PUBLISHED(TQzCfgAccelButtons, TQzCfgShapeButtons) {
    prop("SetColAccelChar", &T::SetColAccelChar, &T::SetSetColAccelChar);
}

QZ_PUBLISHED(TQzCfgMainButtons, TQzCfgButtons) { prop("Pen", &T::Pen, &T::SetPen); }

// Pen is listed a second time because this class descends from TQzCfgTextButtons and not from
// TQzCfgMainButtons. A property added to one of the two framed groups does not reach the other.
QZ_PUBLISHED(TQzCfgMainTextButtons, TQzCfgTextButtons) { prop("Pen", &T::Pen, &T::SetPen); }

QZ_PUBLISHED(TQzCfgLabels, TPersistent) {
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
}

// BorderStyle is the only plain value among these properties, and its type is TQzEditBorderStyle,
// not the TQzBorderStyle of buttons. Its default ebs3D has to match the initial value of
// FBorderStyle.
QZ_PUBLISHED(TQzCfgEdits, TPersistent) {
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(ebs3D);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("SetColSelBox", &T::SetColSelBox, &T::SetSetColSelBox);
    prop("LabelSetFont", &T::LabelSetFont, &T::SetLabelSetFont);
    prop("LabelSetColText", &T::LabelSetColText, &T::SetLabelSetColText);
}

QZ_PUBLISHED(TQzCfgCheckBoxes, TPersistent) {
    prop("Check", &T::Check, &T::SetCheck);
    prop("LabelSetColText", &T::LabelSetColText, &T::SetLabelSetColText);
    prop("LabelSetFont", &T::LabelSetFont, &T::SetLabelSetFont);
}

QZ_PUBLISHED(TQzCfgPopupMenus, TPersistent) {
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("SetBGSelected", &T::SetBGSelected, &T::SetSetBGSelected);
    prop("SetColSelected", &T::SetColSelected, &T::SetSetColSelected);
    prop("SetColAccelChar", &T::SetColAccelChar, &T::SetSetColAccelChar);
}

// gButtons.

TQzCfgButtons::TQzCfgButtons()
    : FSetBackGround(NewGroupSetBackGround("Dft_BackGround", false, [this](TObject*) { Changed(); })) {}

// Defined here and not in the header, which only forward-declares TQzSetBackGround: unique_ptr
// needs the complete type to delete it.
TQzCfgButtons::~TQzCfgButtons() = default;

// The pointer passed in is not kept, so the caller still owns its object, and pointers obtained
// earlier from SetBackGround() stay valid. Nothing is reported here directly; a report comes only
// through the callback given to the background.
void TQzCfgButtons::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzCfgButtons::SetBorderStyle(TQzBorderStyle value) {
    if (StoreChanged(FBorderStyle, value)) Changed();
}
// Reports are not gathered: with a handler attached, moving BorderStyle away from bos3D and then
// Flat from false to true calls OnChange twice.
void TQzCfgButtons::SetFlat(bool value) {
    if (StoreChanged(FFlat, value)) Changed();
}

// The sender is the whole group, so a handler cannot tell from it which part changed. Without a
// handler the change is dropped, which also covers anything the parts report during construction,
// when OnChange is still empty.
void TQzCfgButtons::Changed() {
    if (OnChange) OnChange(this);
}

// gTextButtons.

TQzCfgTextButtons::TQzCfgTextButtons()
    : TQzCfgButtons(),
      FSetColText(NewGroupSetColor("Dft_ColText", false, [this](TObject*) { Changed(); })),
      FSetFont(NewGroupSetFont("Dft_Font", true, [this](TObject*) { Changed(); })) {}

// The colour and font go before the base class does, so the OnChange that their callbacks lead to
// outlives them.
TQzCfgTextButtons::~TQzCfgTextButtons() = default;

void TQzCfgTextButtons::SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
void TQzCfgTextButtons::SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }

// gShapeButtons.

TQzCfgShapeButtons::TQzCfgShapeButtons() : TQzCfgTextButtons(), FShape(std::make_unique<TQzBasicShape>()) {
    // The shape takes no callback when it is made, so it is connected here, once the base group
    // and the shape both exist. The lambda holds a bare this, which is sound because the group
    // owns the shape and outlives it.
    FShape->OnChange = [this](TObject*) { Changed(); };
}

TQzCfgShapeButtons::~TQzCfgShapeButtons() = default;

void TQzCfgShapeButtons::SetShape(TQzBasicShape* value) { FShape->Assign(value); }

// gAccelButtons.

TQzCfgAccelButtons::TQzCfgAccelButtons()
    : TQzCfgShapeButtons(),
      FSetColAccelChar(NewGroupSetColor("Dft_EdAccelChar", false, [this](TObject*) { Changed(); })) {}

TQzCfgAccelButtons::~TQzCfgAccelButtons() = default;

void TQzCfgAccelButtons::SetSetColAccelChar(TQzSetColor* value) { FSetColAccelChar->Assign(value); }

// gMainButtons.

TQzCfgMainButtons::TQzCfgMainButtons() : TQzCfgButtons(), FPen(std::make_unique<TQzCfgMainPen>()) {
    // Replacing this handler from outside would cut the pen off from the group, and its changes
    // would no longer reach OnChange.
    FPen->OnChange = [this](TObject*) { Changed(); };
}

TQzCfgMainButtons::~TQzCfgMainButtons() = default;

void TQzCfgMainButtons::SetPen(TQzCfgMainPen* value) { FPen->Assign(value); }

// gMainTextButtons.

TQzCfgMainTextButtons::TQzCfgMainTextButtons() : TQzCfgTextButtons(), FPen(std::make_unique<TQzCfgMainPen>()) {
    // Changed is inherited through TQzCfgTextButtons, so pen, text colour, font and background all
    // end in the same OnChange.
    FPen->OnChange = [this](TObject*) { Changed(); };
}

TQzCfgMainTextButtons::~TQzCfgMainTextButtons() = default;

void TQzCfgMainTextButtons::SetPen(TQzCfgMainPen* value) { FPen->Assign(value); }

// gLabels.

TQzCfgLabels::TQzCfgLabels()
    : FSetBackGround(NewGroupSetBackGround("Dft_BackGround", false, [this](TObject*) { Changed(); })),
      FSetColBox(NewGroupSetColor("Dft_ColText", false, [this](TObject*) { Changed(); })),
      FSetColText(NewGroupSetColor("Dft_ColText", false, [this](TObject*) { Changed(); })),
      FSetFont(NewGroupSetFont("Dft_Font", true, [this](TObject*) { Changed(); })) {}

TQzCfgLabels::~TQzCfgLabels() = default;

void TQzCfgLabels::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzCfgLabels::SetSetColBox(TQzSetColor* value) { FSetColBox->Assign(value); }
void TQzCfgLabels::SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
void TQzCfgLabels::SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }

// Labels do not descend from TQzCfgButtons, so they carry their own OnChange and Changed, as do
// the edit, check-box and popup-menu groups below.
void TQzCfgLabels::Changed() {
    if (OnChange) OnChange(this);
}

// gEdits.

TQzCfgEdits::TQzCfgEdits()
    : FSetBackGround(NewGroupSetBackGround("Dft_BackGround", false, [this](TObject*) { Changed(); })),
      FSetColText(NewGroupSetColor("Dft_ColText", false, [this](TObject*) { Changed(); })),
      FSetFont(NewGroupSetFont("Dft_Font", true, [this](TObject*) { Changed(); })),
      FSetColBox(NewGroupSetColor("Dft_ColBox", false, [this](TObject*) { Changed(); })),
      FSetColSelBox(NewGroupSetColor("Dft_ColBox", false, [this](TObject*) { Changed(); })),
      FLabelSetFont(NewGroupSetFont("Dft_Font", true, [this](TObject*) { Changed(); })),
      FLabelSetColText(NewGroupSetColor("Dft_ColText", false, [this](TObject*) { Changed(); })) {}

// Members are destroyed in reverse order of declaration: FLabelSetColText goes first and
// FSetBackGround last of the parts, with OnChange still alive behind them.
TQzCfgEdits::~TQzCfgEdits() = default;

void TQzCfgEdits::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzCfgEdits::SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
void TQzCfgEdits::SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }
// A plain value has no callback of its own, so the setter must report, and does so only when
// StoreChanged returns true.
void TQzCfgEdits::SetBorderStyle(TQzEditBorderStyle value) {
    if (StoreChanged(FBorderStyle, value)) Changed();
}
void TQzCfgEdits::SetSetColBox(TQzSetColor* value) { FSetColBox->Assign(value); }
void TQzCfgEdits::SetSetColSelBox(TQzSetColor* value) { FSetColSelBox->Assign(value); }
void TQzCfgEdits::SetLabelSetFont(TQzSetFont* value) { FLabelSetFont->Assign(value); }
void TQzCfgEdits::SetLabelSetColText(TQzSetColor* value) { FLabelSetColText->Assign(value); }

// Reached from the seven owned parts and from SetBorderStyle, so changes to the label's font and
// colour are reported just like those of the edit itself.
void TQzCfgEdits::Changed() {
    if (OnChange) OnChange(this);
}

// gCheckBoxes.

TQzCfgCheckBoxes::TQzCfgCheckBoxes()
    : FCheck(std::make_unique<TQzSingleCheck>(nullptr)),
      FLabelSetColText(NewGroupSetColor("Dft_ColText", false, [this](TObject*) { Changed(); })),
      FLabelSetFont(NewGroupSetFont("Dft_Font", true, [this](TObject*) { Changed(); })) {
    // The two label parts received their callbacks in the initialiser list; the check mark is
    // connected separately, and without this line its changes would stay unnoticed.
    FCheck->OnChange = [this](TObject*) { Changed(); };
}

TQzCfgCheckBoxes::~TQzCfgCheckBoxes() = default;

void TQzCfgCheckBoxes::SetCheck(TQzSingleCheck* value) { FCheck->Assign(value); }
void TQzCfgCheckBoxes::SetLabelSetColText(TQzSetColor* value) { FLabelSetColText->Assign(value); }
void TQzCfgCheckBoxes::SetLabelSetFont(TQzSetFont* value) { FLabelSetFont->Assign(value); }

void TQzCfgCheckBoxes::Changed() {
    if (OnChange) OnChange(this);
}

// gPopupMenus.

TQzCfgPopupMenus::TQzCfgPopupMenus()
    : FSetBackGround(NewGroupSetBackGround("Dft_BackGround", false, [this](TObject*) { Changed(); })),
      FSetColText(NewGroupSetColor("Dft_ColText", false, [this](TObject*) { Changed(); })),
      FSetFont(NewGroupSetFont("Dft_Font", true, [this](TObject*) { Changed(); })),
      FSetBGSelected(NewGroupSetBackGround("Dft_EdSelectedBG", false, [this](TObject*) { Changed(); })),
      FSetColSelected(NewGroupSetColor("Dft_EdSelectedText", false, [this](TObject*) { Changed(); })),
      FSetColAccelChar(NewGroupSetColor("Dft_EdAccelChar", false, [this](TObject*) { Changed(); })) {}

TQzCfgPopupMenus::~TQzCfgPopupMenus() = default;

void TQzCfgPopupMenus::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzCfgPopupMenus::SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
void TQzCfgPopupMenus::SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }
// Colours and background of the selected item are separate parts from the ordinary ones, so
// assigning this one leaves FSetBackGround as it is.
void TQzCfgPopupMenus::SetSetBGSelected(TQzSetBackGround* value) { FSetBGSelected->Assign(value); }
void TQzCfgPopupMenus::SetSetColSelected(TQzSetColor* value) { FSetColSelected->Assign(value); }
void TQzCfgPopupMenus::SetSetColAccelChar(TQzSetColor* value) { FSetColAccelChar->Assign(value); }

// All six parts lead here, and each report is passed on at once, so a handler that does costly
// work may run several times while a menu look is being set up.
void TQzCfgPopupMenus::Changed() {
    if (OnChange) OnChange(this);
}

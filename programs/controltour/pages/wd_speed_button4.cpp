/*
 * Builds a page of four buttons with a drop-down part and connects two handlers to each: the down
 * part changes the choice, the face reports it in a message box. The first button's choice lives
 * in the checked menu item, the colour and pen width live in page fields, and the shape lives in
 * the third button itself. The three pickers share one path: RunPicker shows the form, and the
 * handler copies the choice only after mrOk. The second and fourth buttons paint themselves from
 * the page fields, so a change to those fields has to be followed by Invalidate.
 */
#include "programs/controltour/pages/wd_speed_button4.h"

#include "lib/application/form_companion.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/placement.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/groups/shape_groups.h"
#include "lib/lists/list_utils.h"
#include "programs/controltour/pages/wd_tool1.h"
#include "programs/common/language_follower.h"

QZ_DEFINE_CLASS(TFrSpeedButton4)

namespace {

constexpr Integer DropOptionCount = 7;
// Option captions use consecutive labels counted up from this one: item 0 reads label 291 and item
// 6, the last, reads 297.
constexpr Integer FirstDropOptionLabel = 291;
constexpr Integer SelectedOptionLabel = 129;
constexpr Integer PenWidthTextId = 0;
// Kind 2 is the information box.
constexpr Byte InformationBox = 2;

TQzSpeedButton* NewDropButton(TContPage& page, const String& name, TRect bounds) {
    auto* button = new TQzSpeedButton(&page);
    button->SetName(name);
    button->SetParent(&page);
    button->SetBoundsRect(bounds);
    button->ButtonDown()->SetVisible(true);
    return button;
}

// The width button's message starts with "User" text 0; the English words
// stand in while the packages hold none.
String PenWidthCaption() {
    TQzMemoryText text("User", false, -1);
    text.SetPkgName("User");
    text.SetId(PenWidthTextId);
    const String caption = text.GetText();
    return caption.empty() ? String("Pen width") : caption;
}

void TellUser(const String& text) { StyledMessageBoxText(InformationBox, text, {bkiOK}, bkiOK); }

// The picker opens below the button. Made here rather than by the opening
// call, it outlives its close, so that its choice can still be read.
template <class TPicker>
std::unique_ptr<TPicker> RunPicker(TContPage& page, TQzSpeedButton* button, TModalResult& result) {
    auto picker = std::unique_ptr<TPicker>(CreateNewForm<TPicker>(&page));
    TCustomForm* opened = picker.get();
    // The modal result goes out through the reference while the form itself is returned, so a
    // caller can test for mrOk before it reads the picker's choice.
    result = ShowDropDownFormAt(&page, opened, TPicker::StaticClass(), eclBottomRight, button);
    return picker;
}

}  // namespace

TFrSpeedButton4::TFrSpeedButton4(TComponent* owner)
    : TContPage(owner, "FrSpeedButton4", "TQzSpeedButton (4)", 560, 330) {
    EnumNamesToList(FShapeNames, TQzBasicShape::StaticClass(), "Shape");

    PopupOptions = new TQzPopupMenu(this);
    PopupOptions->SetName("PopupOptions");
    for (Integer i = 0; i < DropOptionCount; ++i) {
        auto* item = new TQzMenuItem(this);
        item->SetName("QzMenuItem" + std::to_string(i + 1));
        // Item and index are captured by value because the caption is written again on a language
        // change, long after this loop has ended. For i = 2 the label is 293 and the fallback text
        // is "Option number 3".
        FollowLanguage(*this, [item, i] {
            item->SetCaption(UserCaption(FirstDropOptionLabel + i, "Option number " + std::to_string(i + 1)));
        });
        // The options are radio items of one group, which is why OptionClick only checks the new
        // item and does not clear the old one. The first option starts checked.
        item->SetRadioItem(true);
        item->SetGroupIndex(1);
        item->SetChecked(i == 0);
        item->OnClick = [this](TObject* sender) { OptionClick(sender); };
        PopupOptions->Items()->Add(item);
    }

    QzSpeedButton1 = NewDropButton(*this, "QzSpeedButton1", {16, 16, 196, 52});
    CaptionByUserLabel(*QzSpeedButton1, "Selected option", SelectedOptionLabel);
    QzSpeedButton1->OnDownClick = [this](TObject*) { QzSpeedButton1->DropDownMenu(PopupOptions, eclBottomLeft); };
    QzSpeedButton1->OnClick = [this](TObject*) { QzSpeedButton1Click(); };

    QzSpeedButton2 = NewDropButton(*this, "QzSpeedButton2", {16, 72, 96, 112});
    QzSpeedButton2->OnPaint = [this](TObject*) {
        PaintColorSwatch(*QzSpeedButton2->Canvas(), QzSpeedButton2->GetFaceRect(), ChosenColor);
    };
    QzSpeedButton2->OnDownClick = [this](TObject*) { QzSpeedButton2DownClick(); };
    QzSpeedButton2->OnClick = [this](TObject*) { TellUser(ColorToString(ChosenColor)); };

    QzSpeedButton3 = NewDropButton(*this, "QzSpeedButton3", {16, 128, 96, 188});
    QzSpeedButton3->SetShadow(true);
    QzSpeedButton3->OnDownClick = [this](TObject*) { QzSpeedButton3DownClick(); };
    QzSpeedButton3->OnClick = [this](TObject*) { TellUser(ShapeName(QzSpeedButton3->Shape()->Shape())); };

    QzSpeedButton4 = NewDropButton(*this, "QzSpeedButton4", {16, 204, 136, 244});
    QzSpeedButton4->OnPaint = [this](TObject*) {
        PaintWidthLine(*QzSpeedButton4->Canvas(), QzSpeedButton4->GetFaceRect(), PenWidth);
    };
    QzSpeedButton4->OnDownClick = [this](TObject*) { QzSpeedButton4DownClick(); };
    QzSpeedButton4->OnClick = [this](TObject*) { TellUser(PenWidthCaption() + " " + std::to_string(PenWidth)); };
}

String TFrSpeedButton4::CheckedOption() const {
    TQzMenuItem* items = PopupOptions->Items();
    for (int i = 0; i < items->Count(); ++i)
        if (items->Items(i)->Checked()) return items->Items(i)->Caption();
    return String();
}

// Uses the shape's number as an index into the names collected in the constructor. With n names
// the accepted range is 0 to n - 1; a negative or larger number gives an empty string instead of a
// bad read.
String TFrSpeedButton4::ShapeName(Integer shape) const {
    return shape >= 0 && shape < FShapeNames.Count() ? FShapeNames.Strings(shape) : String();
}

// One handler serves all the options, so the clicked item is taken from the sender, and a sender
// of another class is ignored.
void TFrSpeedButton4::OptionClick(TObject* sender) {
    if (auto* item = As<TQzMenuItem>(sender)) item->SetChecked(true);
}

void TFrSpeedButton4::QzSpeedButton1Click() {
    const String option = CheckedOption();
    // CheckedOption returns an empty string when nothing is checked, and then no box is shown.
    if (!option.empty()) TellUser(option);
}

void TFrSpeedButton4::QzSpeedButton2DownClick() {
    TModalResult result;
    const auto picker = RunPicker<TFrTool1>(*this, QzSpeedButton2, result);
    // Closing the picker without a pick ends here, leaving the colour and the button as they were.
    if (result != mrOk) return;
    // Read the choice before returning: the unique_ptr frees the form at the end of this method.
    ChosenColor = picker->ChosenColor;
    QzSpeedButton2->Invalidate();
}

void TFrSpeedButton4::QzSpeedButton3DownClick() {
    TModalResult result;
    const auto picker = RunPicker<TFrTool2>(*this, QzSpeedButton3, result);
    if (result != mrOk) return;
    // Shape and orientation have to be copied together, since the picker offers the arrow twice,
    // pointing left and right, and the shape alone would not tell them apart.
    QzSpeedButton3->Shape()->SetShape(picker->ChosenShape);
    QzSpeedButton3->Shape()->SetOrientation(picker->ChosenOrientation);
}

void TFrSpeedButton4::QzSpeedButton4DownClick() {
    TModalResult result;
    const auto picker = RunPicker<TFrTool3>(*this, QzSpeedButton4, result);
    if (result != mrOk) return;
    // This field feeds both the painted line and the text of the face click; the picker offers
    // widths 1 to 5.
    PenWidth = picker->ChosenWidth;
    QzSpeedButton4->Invalidate();
}

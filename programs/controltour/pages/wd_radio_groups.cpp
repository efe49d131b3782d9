/*
 * Builds three pages of radio groups and one of single radio buttons, all with numbered sample
 * options. NewSampleRadioGroup makes the groups and OptionCaption supplies the option texts, with
 * callbacks handed to FollowLanguage for captions put together in code. The second and third pages
 * attach their handlers in DoCreate, where a control's change is written straight to the sample
 * group.
 */
#include "programs/controltour/pages/wd_radio_groups.h"

#include "lib/bars/radio_group.h"
#include "lib/controls/check_box.h"
#include "lib/controls/radio_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_utils.h"
#include "programs/controltour/pages/cont_page.h"
#include "programs/controltour/pages/sample_labels.h"
#include "programs/common/language_follower.h"

QZ_DEFINE_CLASS(TFrRadioGroup1)
QZ_DEFINE_CLASS(TFrRadioGroup2)
QZ_DEFINE_CLASS(TFrRadioGroup3)
QZ_DEFINE_CLASS(TFrRadioButton1)

namespace {

// Options 0 to 6 have labels of their own, 291 to 297. Later options share one label and get their
// number added in code.
constexpr Integer FirstOptionLabel = 291;
constexpr Integer OptionLabels = 7;

// Index 2 asks for label 293 with "Option number 3" as the English text. Index 7 is past the
// labelled ones, so it joins the shared text and "8".
String OptionCaption(Integer index) {
    const String english = "Option number " + std::to_string(index + 1);
    if (index < OptionLabels) return UserCaption(FirstOptionLabel + index, english);
    return UserCaption(OptionNumberLabel, "Option number") + " " + std::to_string(index + 1);
}

// The page is both owner and parent of the group, so callers keep a plain pointer and do not
// delete it.
TQzRadioGroup* NewSampleRadioGroup(TCtEditPage& page, const String& name, Integer count, TRect bounds) {
    auto* group = new TQzRadioGroup(&page);
    group->SetName(name);
    group->SetParent(&page);
    group->SetBoundsRect(bounds);
    // The pointer is captured by value, so the callback does not depend on this function's locals
    // once it has returned.
    FollowLanguage(page, [group] { group->Title()->SetCaption(UserCaption(OptionsTitleLabel, "Options")); });
    for (Integer i = 0; i < count; ++i) {
        TQzRadioGroupItem* item = group->Items()->Add();
        item->SetValueAsInteger(i);
        if (i < OptionLabels) DescribeByUserLabel(*item, OptionCaption(i), FirstOptionLabel + i);
        else FollowLanguage(page, [item, i] { item->SetDescription(OptionCaption(i)); });
    }
    // Item values run from 0 to count - 1, so this selects the first option. It comes after the
    // loop so that an item with that value exists.
    group->SetValue(Variant(Integer(0)));
    return group;
}

}  // namespace

TFrRadioGroup1::TFrRadioGroup1(TComponent* owner) : TCtEditPage(owner, "TQzRadioGroup (1)") {
    NewSampleRadioGroup(*this, "QzRadioGroup1", 6, {10, 30, 300, 260});
    // Eight options go one past the labelled seven, so the last one takes the composed caption.
    NewSampleRadioGroup(*this, "QzRadioGroup2", 8, {320, 30, 620, 260})->SetColumns(2);
    AddHelpButton(28, 5, {590, 400, 620, 430});
}

TFrRadioGroup2::TFrRadioGroup2(TComponent* owner) : TCtEditPage(owner, "TQzRadioGroup (2)") {
    QzRadioGroup1 = NewSampleRadioGroup(*this, "QzRadioGroup1", 6, {10, 30, 300, 300});
    QzRadioGroup1->SetBorderStyle(bbs3DDoubleTop);
}

void TFrRadioGroup2::DoCreate() {
    CForm()->LockChecks();
    CBBorderStyle = AddEnumChoice("CBBorderStyle", "BorderStyle", TQzRadioGroup::StaticClass(), "BorderStyle",
                                  QzRadioGroup1->BorderStyle(), {330, 50, 560, 74});
    CForm()->UnlockChecks();
    // Attached after the combo box has its starting value, so filling it does not write the style
    // back to the group. The cast expects the combo box to hold the enum's number.
    CBBorderStyle->OnValidate = [this](TObject*) {
        QzRadioGroup1->SetBorderStyle(TQzTextBoxBorderStyle(EditInteger(*CBBorderStyle)));
    };
    TCtEditPage::DoCreate();
}

TFrRadioGroup3::TFrRadioGroup3(TComponent* owner) : TCtEditPage(owner, "TQzRadioGroup (3)") {
    QzRadioGroup1 = NewSampleRadioGroup(*this, "QzRadioGroup1", 5, {10, 30, 320, 380});
    QzRadioButton1 = Add<TQzRadioButton>("QzRadioButton1", {340, 40, 360, 60});
    QzRadioButton2 = Add<TQzRadioButton>("QzRadioButton2", {340, 70, 360, 90});
    FollowLanguage(*this, [this] {
        SetCheckCaption(*QzRadioButton1, UserCaption(-1, "Big radios"));
        SetCheckCaption(*QzRadioButton2, UserCaption(-1, "Small radios"));
    });
    CBTextAngle = AddCheck("CBTextAngle", "Text angle", -1, {340, 110, 360, 130});
    CBSelectBG = AddCheck("CBSelectBG", "Selected background", -1, {340, 140, 360, 160});
}

void TFrRadioGroup3::DoCreate() {
    // Each radio handler acts only while its own button is checked, so a button being let go does
    // not apply its images over those of the other.
    QzRadioButton1->OnValidate = [this](TObject*) {
        if (QzRadioButton1->Checked()) UseRadioImages(38, 102, 103);
    };
    QzRadioButton2->OnValidate = [this](TObject*) {
        if (QzRadioButton2->Checked()) UseRadioImages(15, 176, 175);
    };
    CBTextAngle->OnValidate = [this](TObject*) { QzRadioGroup1->Texts()->SetAngle(CBTextAngle->Checked() ? 10 : 0); };
    CBSelectBG->OnValidate = [this](TObject*) {
        QzRadioGroup1->Texts()->SetBGSelected()->SetName(CBSelectBG->Checked() ? "sb0004" : "");
    };
    TCtEditPage::DoCreate();
}

void TFrRadioGroup3::UseRadioImages(Integer size, Integer checkedId, Integer uncheckedId) {
    // Taken by reference, because the changes must reach the group's own image settings and not a
    // copy. One size serves for both width and height.
    TQzRadioImage& image = *QzRadioGroup1->Radios()->Image();
    image.SetWidth(size);
    image.SetHeight(size);
    image.Checked()->SetId(checkedId);
    image.UnChecked()->SetId(uncheckedId);
}

TFrRadioButton1::TFrRadioButton1(TComponent* owner) : TCtEditPage(owner, "TQzRadioButton") {
    // Ten buttons in two columns of five. For i = 7 the column is 1 and the row 2, which gives
    // left 310 and top 110.
    for (Integer i = 0; i < 10; ++i) {
        auto* radio =
            Add<TQzRadioButton>("QzRadioButton" + std::to_string(i + 1),
                                {10 + 300 * (i / 5), 30 + 40 * (i % 5), 30 + 300 * (i / 5), 50 + 40 * (i % 5)});
        FollowLanguage(*this, [radio, i] { SetCheckCaption(*radio, OptionCaption(i)); });
    }
}

/*
 * Shows one of four small forms in a scroll box, chosen by the tab control above it. The tab's
 * integer value is an index into a table of form classes, and PCValidate closes the hosted form
 * before it opens the next. It runs both when a tab is chosen and when the page is shown. The four
 * forms are plain pages built in their constructors, and the last one lists the same entries that
 * name the tabs.
 */
#include "programs/controltour/pages/wd_page_control2.h"

#include "lib/bars/radio_group.h"
#include "lib/controls/label.h"
#include "lib/controls/label_caption.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/lists/list_box.h"
#include "lib/panels/page_control.h"
#include "lib/panels/scroll_box.h"
#include "lib/panels/tab_items.h"
#include "programs/common/language_follower.h"

QZ_DEFINE_CLASS(TFrPageControl2)
QZ_DEFINE_CLASS(TFrFE1)
QZ_DEFINE_CLASS(TFrFE2)
QZ_DEFINE_CLASS(TFrFE3)
QZ_DEFINE_CLASS(TFrFE4)

namespace {

// A default caption and the user label number that goes with it, shared by the tabs and the list
// of the fourth form.
struct TEmbeddedEntry {
    const char* Caption;
    Integer LabelId;
};
// The order matters: an entry's position becomes its tab value and so picks the class at the same
// position in PCValidate.
constexpr TEmbeddedEntry EmbeddedForms[] = {{"Embedded form number 1", 410},
                                            {"Embedded form number 2", 411},
                                            {"Embedded form number 3", 412},
                                            {"Embedded form number 4", 413}};
constexpr Integer TabImageId = 61;

// A shaped caption label with its text turned, as the first and third forms show.
TQzLabel* ShapedLabel(TQzLabel* label, TQzShapes shape, Integer angle, const TRect& bounds) {
    // The shape fills the label's box.
    label->SetAutoSize(false);
    // The bounds are set again once auto size is off, so the box has the full size that the shape
    // is to fill.
    label->SetBoundsRect(bounds);
    label->Shape()->SetShape(shape);
    label->Shape()->SetVisible(true);
    label->Shape()->Brush()->SetBackGround()->SetName("sb0014");
    label->Text()->SetAngle(angle);
    label->Text()->SetWordWrap(false);
    return label;
}

}  // namespace

TFrPageControl2::TFrPageControl2(TComponent* owner)
    : TContPage(owner, "FrPageControl2", "TQzPageControl (2)", 820, 330) {
    // Wide enough for the four tabs side by side, their pictures beside
    // their captions, in every language.
    PC = Add<TQzPageControl>(this, "PC", {8, 8, 812, 40});
    PC->SetMode(pmoTabs);
    PC->SetDataType(dtyInteger);
    Integer value = 0;
    for (const TEmbeddedEntry& entry : EmbeddedForms) {
        TQzTabControl* tab = PC->Tabs()->Add();
        tab->SetValue(std::to_string(value++));
        DescribeByUserLabel(*tab, entry.Caption, entry.LabelId);
        tab->Image()->SetImage("FixImages", TabImageId);
    }
    PC->Images()->SetVisible(true);
    // OnValidate is not attached yet, so this choice embeds nothing; the first form comes with
    // OnShow.
    PC->SetValue(Variant(Integer(0)));
    SBox = Add<TQzScrollBox>(this, "SBox", {8, 44, 812, 322});
    PC->OnValidate = [this](TObject*) { PCValidate(); };
    // Showing the page again closes the hosted form and opens a new one for the current tab.
    OnShow = [this](TObject*) { PCValidate(); };
}

void TFrPageControl2::PCValidate() {
    // The pointer is cleared along with the form, so Embedded() returns null if the check below
    // finds no valid choice.
    if (FEmbedded) {
        SBox->CloseForm();
        FEmbedded = nullptr;
    }
    static const TClass Forms[] = {TFrFE1::StaticClass(), TFrFE2::StaticClass(), TFrFE3::StaticClass(),
                                   TFrFE4::StaticClass()};
    // The fallback of -1 ends in the early return and leaves the box empty. The third tab has
    // value 2 and opens TFrFE3.
    const Integer chosen = ValueAsInteger(PC->Value(), -1);
    if (chosen < 0 || chosen >= Integer(std::size(Forms))) return;
    SBox->ShowForm(nullptr, Forms[chosen], true);
    FEmbedded = SBox->HostedForm();
}

TFrFE1::TFrFE1(TComponent* owner) : TContPage(owner, "FrFE1", "WdFE1", 300, 200) {
    const TRect bounds{60, 30, 240, 170};
    ShapedLabel(AddLabel(this, "QzLabel1", bounds, "Users", 420), shaPentagon, 45, bounds);
}

TFrFE2::TFrFE2(TComponent* owner) : TContPage(owner, "FrFE2", "WdFE2", 300, 200) {
    // The group is made without choices and with a callback that does nothing, because the loop
    // adds the items itself to give each its own label, 291 to 294.
    TQzRadioGroup* group = AddRadioGroup(this, "QzRadioGroup1", {16, 16, 284, 184}, "Options", {}, 0, [](Integer) {});
    for (Integer i = 0; i < 4; ++i) {
        TQzRadioGroupItem* item = group->Items()->Add();
        item->SetValueAsInteger(i);
        DescribeByUserLabel(*item, "Option number " + std::to_string(i + 1), 291 + i);
    }
    // The first option is chosen only after the items exist.
    group->SetValue(Variant(Integer(0)));
}

TFrFE3::TFrFE3(TComponent* owner) : TContPage(owner, "FrFE3", "WdFE3", 300, 200) {
    const TRect bounds{8, 16, 98, 126};
    ShapedLabel(AddLabel(this, "QzLabel1", bounds, "Form", 423), shaKite, 0, bounds);
    auto* date = Add<TQzEdit>(this, "QzEdit1", {200, 40, 290, 64});
    date->SetDataType(dtyDateTime);
    // The caption is set inside the callback so that it can be fetched again when the language
    // changes.
    FollowLanguage(*this, [date] { date->ILabel()->SetCaption(UserCaption(272, "Date")); });
    auto* number = Add<TQzEdit>(this, "QzEdit2", {200, 100, 290, 124});
    number->SetDataType(dtyDouble);
    FollowLanguage(*this, [number] { number->ILabel()->SetCaption(UserCaption(422, "Amount")); });
}

TFrFE4::TFrFE4(TComponent* owner) : TContPage(owner, "FrFE4", "WdFE4", 300, 200) {
    auto* list = Add<TQzListBox>(this, "QzListBox1", {16, 16, 284, 184});
    // The items get the values 0 to 3, like the tabs, but choosing one here opens no form.
    Integer value = 0;
    for (const TEmbeddedEntry& entry : EmbeddedForms) {
        TQzStateItem* item = list->Items()->Add();
        item->SetValueAsInteger(value++);
        DescribeByUserLabel(*item, entry.Caption, entry.LabelId);
        item->Image()->SetImage("FixImages", TabImageId);
    }
}

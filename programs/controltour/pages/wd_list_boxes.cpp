/*
 * A family of list-box and combo-box pages that share one base, which fills the lists with
 * numbered sample items and carries the scroll bar check box. Derived constructors add their lists
 * through AddSampleList or AddSampleCombo and then set only what differs, such as columns,
 * selection mode or visible pictures. Check boxes are created in the constructors but get their
 * state and handlers in DoCreate, which must pass on to the base. The scroll bar style is kept in
 * the application object, not in a page.
 */
#include "programs/controltour/pages/wd_list_boxes.h"

#include "lib/application/application.h"
#include "lib/controls/check_box.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/groups/config_scroll_bars.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box.h"
#include "lib/lists/list_box_items.h"
#include "programs/controltour/pages/cont_page.h"
#include "programs/controltour/pages/sample_labels.h"
#include "programs/common/language_follower.h"

QZ_DEFINE_CLASS_EX(TCtScrollBarPage, nullptr, nullptr)
QZ_DEFINE_CLASS(TFrListBox1)
QZ_DEFINE_CLASS(TFrListBox2)
QZ_DEFINE_CLASS(TFrListBox3)
QZ_DEFINE_CLASS(TFrListBox4)
QZ_DEFINE_CLASS(TFrListBox5)
QZ_DEFINE_CLASS(TFrComboBox1)
QZ_DEFINE_CLASS(TFrComboBox2)

namespace {

// Gives null when there is no application object, so both callers test the result before using it.
TQzCfgHorzScrollBar* ProgramHorzScrollBar() {
    TQzCApplication* application = GetCApplication();
    return application ? application->CfgScrollBars()->HorzScrollBar() : nullptr;
}

// Item values count from 0 and the texts from 1: value 14 reads "Sample item 15". Pictures repeat
// after twenty, since 1 + 19 % 20 is 20 and 1 + 20 % 20 is 1 again.
void FillSampleItems(TComponent& page, TQzStateItems& items, Integer count) {
    for (Integer i = 0; i < count; ++i) {
        TQzStateItem* item = items.Add();
        item->SetValueAsInteger(i);
        item->Image()->SetImage("FixImages", 1 + i % 20);
    }
    // The callback keeps a reference to the items and a fixed count, so the collection must
    // outlive it and must not shrink below that count. It rewrites texts alone; values and
    // pictures stay.
    FollowLanguage(page, [&items, count] {
        const String word = UserCaption(SampleItemLabel, "Sample item");
        for (Integer i = 0; i < count; ++i) items.Items(i)->SetDescription(word + " " + std::to_string(i + 1));
    });
}

}  // namespace

TCtScrollBarPage::TCtScrollBarPage(TComponent* owner, const String& caption) : TCtEditPage(owner, caption) {
    CBCustomSB = AddCheck("CBCustomSB", "Custom scroll bars", -1, {10, 400, 30, 420});
}

void TCtScrollBarPage::DoCreate() {
    // The box is set before its handler is attached, so showing the current style does not write
    // it back. Without an application the box keeps its default state.
    if (const TQzCfgHorzScrollBar* bar = ProgramHorzScrollBar()) CBCustomSB->SetChecked(bar->Style() == sbsCustom);
    CBCustomSB->OnValidate = [this](TObject* sender) { CBCustomSBValidate(sender); };
    TCtEditPage::DoCreate();
}

void TCtScrollBarPage::CBCustomSBValidate(TObject*) {
    if (TQzCfgHorzScrollBar* bar = ProgramHorzScrollBar())
        bar->SetStyle(CBCustomSB->Checked() ? sbsCustom : sbsWindows);
}

TQzListBox* TCtScrollBarPage::AddSampleList(const String& name, Integer count, TRect bounds) {
    auto* list = Add<TQzListBox>(name, bounds);
    // The sample values run past 9: the lists that hold several of them in
    // one value need two characters for each.
    list->SetAlignValues(alv2Byte);
    // Its bars are the program's, which the page's "Custom scroll bars" switches.
    list->SetSyncScrollBars(true);
    FillSampleItems(*this, *list->Items(), count);
    return list;
}

TQzComboBox* TCtScrollBarPage::AddSampleCombo(const String& name, Integer count, TRect bounds) {
    auto* combo = Add<TQzComboBox>(name, bounds);
    // The integer type matches the items' values, so setting a number selects the item with that
    // value.
    combo->SetDataType(dtyInteger);
    // What is typed picks the item it begins, "Sample item 15" the fifteenth.
    combo->SetIncSearch(true);
    FillSampleItems(*this, *combo->Items(), count);
    return combo;
}

TFrListBox1::TFrListBox1(TComponent* owner) : TCtScrollBarPage(owner, "TQzListBox (1)") {
    AddSampleList("QzListBox1", 30, {10, 30, 200, 380});
    AddSampleList("QzListBox2", 30, {220, 30, 620, 200})->SetColumns(3);
}

TFrListBox2::TFrListBox2(TComponent* owner) : TCtScrollBarPage(owner, "TQzListBox (2)") {
    AddSampleList("QzListBox1", 20, {10, 30, 200, 380})->SetModeSelection(lmsCheck);
    // Chosen as in a file list: a click chooses one item, Shift a range, Ctrl one more.
    AddSampleList("QzListBox2", 20, {220, 30, 410, 380})->SetModeSelection(lmsExtended);
}

TFrListBox3::TFrListBox3(TComponent* owner) : TCtScrollBarPage(owner, "TQzListBox (3)") {
    AddSampleList("QzListBox1", 20, {10, 30, 200, 380})->Images()->SetVisible(true);
    AddSampleList("QzListBox2", 20, {220, 30, 410, 380})->Images()->SetVisible(true);
    // This list is not told to show its pictures, though its items have them, which sets it apart
    // from the two beside it.
    AddSampleList("QzListBox3", 12, {430, 30, 620, 380});
}

TFrListBox4::TFrListBox4(TComponent* owner) : TCtScrollBarPage(owner, "TQzListBox (4)") {
    TQzListBox* checks = AddSampleList("QzListBox1", 15, {10, 30, 300, 380});
    checks->SetModeSelection(lmsCheck);
    // Adds the grayed state to checked and unchecked.
    checks->SetAllowGrayed(true);
    checks->Images()->SetVisible(true);
    AddSampleList("QzListBox2", 40, {320, 30, 620, 380})->SetColumns(2);
}

TFrListBox5::TFrListBox5(TComponent* owner) : TCtScrollBarPage(owner, "TQzListBox (5)") {
    AddSampleList("QzListBox1", 25, {10, 30, 620, 170})->SetColumns(4);
    TQzListBox* multi = AddSampleList("QzListBox2", 25, {10, 190, 620, 380});
    multi->SetModeSelection(lmsMulti);
    multi->SetColumns(3);
}

TFrComboBox1::TFrComboBox1(TComponent* owner) : TCtScrollBarPage(owner, "TQzComboBox (1)") {
    // The combos hold 10, 15, 20, 25 and 30 items, in rows 50 pixels apart. Each opens on value i,
    // so the third shows "Sample item 3".
    for (Integer i = 0; i < 5; ++i) {
        TQzComboBox* combo =
            AddSampleCombo("QzComboBox" + std::to_string(i + 1), 10 + 5 * i, {10, 30 + 50 * i, 260, 54 + 50 * i});
        combo->SetValue(Variant(i));
    }
}

TFrComboBox2::TFrComboBox2(TComponent* owner) : TCtScrollBarPage(owner, "TQzComboBox (2)") {
    // Addresses of the members, so that the loop can fill them in; they hold nothing usable before
    // it has run.
    TQzComboBox** combos[] = {&QzComboBox1, &QzComboBox2, &QzComboBox3, &QzComboBox4, &QzComboBox5};
    // Lists 1, 3 and 5 show pictures. The starting values are 0, 4, 8, 12 and 16, which stay below
    // the 20 items; a larger step would have to keep to that limit.
    for (Integer i = 0; i < 5; ++i) {
        *combos[i] = AddSampleCombo("QzComboBox" + std::to_string(i + 1), 20, {10, 30 + 50 * i, 260, 54 + 50 * i});
        (*combos[i])->DownList()->Images()->SetVisible(i % 2 == 0);
        // Each opens on an item of its own, so its list opens scrolled to it.
        (*combos[i])->SetValue(Variant(4 * i));
    }
    CBSelectBorder = AddCheck("CBSelectBorder", "Select border", -1, {10, 370, 30, 390});
}

void TFrComboBox2::DoCreate() {
    // The first combo speaks for all five, which were built alike and are changed together by the
    // handler. As in the base, the state is set before the handler is attached.
    CBSelectBorder->SetChecked(QzComboBox1->DownList()->SelectBorder());
    CBSelectBorder->OnValidate = [this](TObject* sender) { CBSelectBorderValidate(sender); };
    TCtScrollBarPage::DoCreate();
}

void TFrComboBox2::CBSelectBorderValidate(TObject*) {
    for (TQzComboBox* combo : {QzComboBox1, QzComboBox2, QzComboBox3, QzComboBox4, QzComboBox5})
        combo->DownList()->SetSelectBorder(CBSelectBorder->Checked());
}

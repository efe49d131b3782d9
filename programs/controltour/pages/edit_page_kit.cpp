/*
 * Holds what the pages derived from TCtEditPage share: a page without a frame and a set of helpers
 * that make its option controls. The constructor sets up the companion form and the client size,
 * and AfterConstruction works over whatever components the page owns by then. AddCheck and
 * AddEnumChoice show the English caption first and bind a "User" label only if that label has
 * text, so a missing language package leaves the page readable. The free functions at the end work
 * on single controls and need no page.
 */
#include "programs/controltour/pages/edit_page_kit.h"

#include "lib/bars/radio_group.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/groups/control_text_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box.h"
#include "lib/lists/list_utils.h"
#include "programs/controltour/builder/page_texts.h"
#include "programs/controltour/pages/cont_page.h"
#include "programs/controltour/pages/english_labels.h"
#include "programs/common/language_follower.h"
#include "programs/controltour/pages/name_captions.h"

QZ_DEFINE_CLASS_EX(TCtEditPage, nullptr, nullptr)

TCtEditPage::TCtEditPage(TComponent* owner, const String& caption) : TForm(owner), FCForm(new TQzCForm(this)) {
    FCForm->SetName("CForm");
    FCForm->SetStyle(fmsNoBorder);
    // The lambda keeps its own copy of the caption, because it runs again at each change of
    // language, when the constructor's argument is gone.
    FollowLanguage(*this, [this, caption] { FCForm->SetCaption(UserCaption(-1, caption)); });
    SetClientWidth(640);
    SetClientHeight(440);
}

void TCtEditPage::AfterConstruction() {
    SetName(ClassName().substr(1));
    TForm::AfterConstruction();
    // Captions that only repeat a control's name go first. Were labels bound before, a name that
    // is also a known English text could change its wording and no longer be recognised as a name.
    HideNameCaptions(*this);
    LabelEnglishTexts(*this);
}

TQzLabel* TCtEditPage::AddUserLabel(const String& name, Integer labelId, TRect bounds, TWinControl* parent) {
    auto* label = Add<TQzLabel>(name, bounds, parent);
    label->ValueId()->SetLabel("User", labelId);
    return label;
}

TQzCheckBox* TCtEditPage::AddCheck(const String& name, const String& caption, Integer labelId, TRect bounds,
                                   TWinControl* parent) {
    auto* check = Add<TQzCheckBox>(name, bounds, parent);
    check->SetChecked(false);
    SetCheckCaption(*check, caption);
    // Without the packages the English caption stays showing.
    if (labelId < 0) labelId = UserLabelOfEnglish(caption);
    // A label passed in and one found by its text both go through this test. An empty caption
    // turns either back to -1, so the English text is not replaced by a blank.
    if (labelId >= 0 && UserLabel(labelId)->GetCaption().empty()) labelId = -1;
    if (labelId >= 0) SetCheckCaptionId(*check, labelId);
    return check;
}

TQzComboBox* TCtEditPage::AddEnumChoice(const String& name, const String& caption, TClass classType,
                                        const String& propName, Integer current, TRect bounds, TWinControl* parent) {
    auto* choice = Add<TQzComboBox>(name, bounds, parent);
    choice->SetDataType(dtyInteger);
    choice->ILabel()->SetExtLayout(eclTopLeft);
    choice->ILabel()->SetCaption(caption);
    const Integer labelId = UserLabelOfEnglish(caption);
    // The reference sits on the caption label, which is reached only through TQzCustomILabel. If
    // the cast or CaptionLabel() gives null, the caption set above simply stays.
    auto* label = dynamic_cast<TQzCustomILabel*>(choice->ILabel());
    if (labelId >= 0 && !UserLabel(labelId)->GetCaption().empty() && label && label->CaptionLabel())
        label->CaptionLabel()->ValueId()->SetLabel("User", labelId);
    FillEnumChoices(*choice, classType, propName, current);
    return choice;
}

TQzRadioGroup* TCtEditPage::AddColorTarget(TRect bounds) {
    auto* target = Add<TQzRadioGroup>("RGColor", bounds);
    FollowLanguage(*this, [target] { target->Title()->SetCaption(UserCaption(-1, "Color")); });
    for (const char* caption : {"Text", "Shadow"}) {
        TQzRadioGroupItem* item = target->Items()->Add();
        // Count() already includes the item just added, so "Text" gets 1 - 1 = 0 and "Shadow" 2 -
        // 1 = 1. The SetValue below picks "Text" by that 0.
        item->SetValueAsInteger(target->Items()->Count() - 1);
        item->SetDescription(caption);
    }
    target->Items()->Items(0)->DescriptionId()->SetLabel("User", 305);
    DescribeByUserLabel(*target->Items()->Items(1), "Shadow", UserLabelOfEnglish("Shadow"));
    target->SetValue(Variant(Integer(0)));
    return target;
}

TQzSpeedButton* TCtEditPage::AddHelpButton(Integer imageId, Integer textId, TRect bounds, TWinControl* parent) {
    auto* button = Add<TQzSpeedButton>("SBHelp", bounds, parent);
    button->SetCaption("?");
    button->OnClick = [imageId, textId](TObject*) { ShowHelpTextId("FixImages", imageId, "User", textId); };
    return button;
}

// A held -1 reads the same as no value; only Value() itself tells the two apart.
Integer EditInteger(const TQzCustomEdit& choice) { return VarIsNull(choice.Value()) ? -1 : choice.Value().AsInteger(); }

// The check box takes its state from the list before the handler is assigned. The handler refers
// to both controls without owning them, so the list must exist for as long as the check box can be
// validated.
void WireAutoColumns(TQzCheckBox& check, TQzCustomListBox& list, Integer width) {
    check.SetChecked(list.ColumnWidth() > 0);
    check.OnValidate = [&check, &list, width](TObject*) {
        list.SetColumnWidth(check.Checked() ? width : 0);
        // The column count is a setting apart from the width, so it is cleared too. With a width
        // of 120, checking sets 120, and unchecking sets width 0 and columns 0.
        if (!check.Checked()) list.SetColumns(0);
    };
}

void SetCheckCaption(TQzCustomCheckBox& check, const String& caption) {
    if (auto* label = dynamic_cast<TQzCustomILabel*>(check.ILabel())) label->SetCaption(caption);
}

// Does nothing when the check box has no such attached label, so the caller's English caption
// remains.
void SetCheckCaptionId(TQzCustomCheckBox& check, Integer labelId) {
    auto* label = dynamic_cast<TQzCustomILabel*>(check.ILabel());
    if (!label || !label->CaptionLabel()) return;
    label->CaptionLabel()->ValueId()->SetLabel("User", labelId);
}

/*
 * Gives example pages a common frame and helpers that put texts and buttons on its panel. The
 * constructor makes the companion form and the panel before a derived constructor runs, so derived
 * pages can call the helpers from their own constructors. AfterConstruction then goes over the
 * finished page to treat its captions and English texts. Screenshots are opened through a function
 * that the shell supplies.
 */
#include "programs/controltour/pages/component_page.h"

#include "lib/application/form_companion.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/groups/control_text_groups.h"
#include "lib/panels/custom_panel.h"
#include "programs/controltour/pages/shell_calls.h"
#include "programs/controltour/pages/name_captions.h"
#include "programs/controltour/pages/english_labels.h"

QZ_DEFINE_CLASS(TCtComponentPage)

TCtComponentPage::TCtComponentPage(TComponent* owner, const String& name, const String& title)
    : TForm(owner), FCForm(new TQzCForm(this)), FPanel(new TQzPanel(this)) {
    SetName(name);
    SetCaption(name);
    SetClientWidth(CtPageWidth);
    SetClientHeight(CtPageHeight);
    FCForm->SetName("CForm");
    FCForm->SetStyle(fmsNoBorder);
    FCForm->SetCaption(title);
    FPanel->SetName("Panel");
    FPanel->SetParent(this);
    FPanel->SetAlign(alClient);
}

TQzLabel* TCtComponentPage::AddText(const String& name, Integer labelId, TRect bounds) {
    auto* label = new TQzLabel(this);
    label->SetName(name);
    label->SetParent(FPanel);
    label->SetAutoSize(false);
    label->SetBoundsRect(bounds);
    label->Text()->SetWordWrap(true);
    label->ValueId()->SetLabel("User", labelId);
    return label;
}

// `first` is a copy that moves down by its own height after each label. Starting at top 10 and
// bottom 50, the labels begin at 10, 50, 90 and so on, with no gap. The label number is part of
// the component name, so use each number once per page.
void TCtComponentPage::AddTexts(std::initializer_list<Integer> labelIds, TRect first) {
    for (Integer labelId : labelIds) {
        AddText("LabText" + std::to_string(labelId), labelId, first);
        OffsetRect(first, 0, first.Height());
    }
}

TQzSpeedButton* TCtComponentPage::AddButton(const String& name, const String& caption, Integer labelId, TRect bounds) {
    auto* button = new TQzSpeedButton(this);
    button->SetName(name);
    button->SetParent(FPanel);
    button->SetBoundsRect(bounds);
    button->SetCaption(caption);
    // A negative number keeps the plain caption set above.
    if (labelId >= 0) button->CaptionId()->SetLabel("User", labelId);
    return button;
}

void TCtComponentPage::ShowScreenshot(const TCtScreenshot& shot) {
    // Does nothing while the shell has not supplied a viewer.
    if (const auto& show = CtShellCalls().ShowImagesView) show(this, shot.Caption, shot.Picture, shot.Text);
}

void TCtComponentPage::AfterConstruction() {
    TForm::AfterConstruction();
    // These passes belong here and not in the constructor, which runs before a derived page has
    // added any controls.
    HideNameCaptions(*this);
    LabelEnglishTexts(*this);
}

/*
 * Builds a demonstration page with five bars in different styles, each paired with a check box,
 * and one indeterminate bar with a check box of its own. The constructor creates and styles the
 * controls, and DoCreate then sets starting values and attaches the handlers. Button clicks change
 * Counter, and UpdateBars carries it to the label and to the checked bars. Check box changes go
 * through CBValidate, which also sends unchecked bars back to rest.
 */
#include "programs/controltour/pages/wd_progress_bar1.h"

#include "lib/bars/progress_bar.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/masks/mask.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/panels/group_box.h"

QZ_DEFINE_CLASS(TFrProgressBar1)

namespace {

// Where the bars rest while no check box holds them to the counter.
constexpr Integer ProgressRestPosition = 50;

struct TProgressSample {
    const char* Caption;
    TQzProgressBarOrientation Orientation;
    TRect Bounds;
};

// The index ties each entry to PB[i] and CB[i], so the table needs as many entries as those
// arrays. Left and right samples have wide bounds, up and down samples tall ones.
constexpr TProgressSample ProgressSamples[] = {
    {"BlockBar", pboRight, {10, 40, 330, 60}}, {"SolidBar", pboLeft, {10, 90, 330, 110}},
    {"ImageBar", pboUp, {360, 40, 390, 240}},  {"TransparentBar", pboDown, {450, 40, 480, 240}},
    {"MarginBar", pboUp, {540, 40, 580, 240}},
};

}  // namespace

TFrProgressBar1::TFrProgressBar1(TComponent* owner) : TCtEditPage(owner, "TQzProgressBar") {
    for (Integer i = 0; i < 5; ++i) {
        const TProgressSample& sample = ProgressSamples[i];
        TQzProgressBar* bar = PB[i] = Add<TQzProgressBar>("PB" + std::to_string(i + 1), sample.Bounds);
        // Turning upright swaps the sides, so the bounds come after the orientation.
        bar->SetOrientation(sample.Orientation);
        bar->SetBoundsRect(sample.Bounds);
        bar->SetPosition(ProgressRestPosition);
        // A label of another type, or none, gives null here, and the bar then simply goes without
        // the caption setup.
        if (auto* label = dynamic_cast<TQzCustomILabel*>(bar->ILabel())) {
            label->SetVisible(true);
            label->SetExtLayout(eclTopLeft);
            label->SetCaption(sample.Caption);
        }
        CB[i] = AddCheck("CB" + std::to_string(i + 1), sample.Caption, -1, {10, 150 + 26 * i, 30, 170 + 26 * i});
    }
    // These indices follow the order of ProgressSamples, so reordering the table would put a look
    // under the wrong caption.
    PB[0]->SetTypeBar(tbaBlock);
    PB[2]->SetBGProgress()->SetName("sb0047");
    PB[3]->SetTransparent(true);
    PB[4]->SetMarginLeftRight(6);
    PB[4]->SetMarginTopBottom(6);

    auto* group = Add<TQzGroupBox>("GBIndeterminate", {10, 300, 330, 360});
    group->Title()->SetCaption("IndeterminateBar");
    PBIn = Add<TQzProgressBar>("PBIn", {10, 24, 310, 44}, group);
    PBIn->SetTypeBar(tbaIndeterminate);
    // A band that rises and falls along the bar, so that its turning shows.
    PBIn->SetBGProgress()->SetName("sb0085");
    if (auto* label = dynamic_cast<TQzCustomILabel*>(PBIn->ILabel())) label->SetVisible(false);
    CBIndeterminate = AddCheck("CBIndeterminate", "Indeterminate", 444, {10, 370, 30, 390});

    LabPos = Add<TQzLabel>("LabPos", {200, 150, 280, 174});
    LabPos->SetDataType(dtyInteger);
    LabPos->Mask()->SetText("%");
    SBDec = Add<TQzSpeedButton>("SBDec", {100, 180, 195, 204});
    SBInc = Add<TQzSpeedButton>("SBInc", {205, 180, 300, 204});
    for (const auto& [button, hint, caption, labelId] :
         {std::tuple{SBDec, "Decrementar", "-", 434}, std::tuple{SBInc, "Incrementar", "+", 435}}) {
        button->SetHint(hint);
        button->SetCaption(caption);
        button->CaptionId()->SetLabel("User", labelId);
    }
    AddHelpButton(27, 6, {590, 400, 620, 430});
}

void TFrProgressBar1::DoCreate() {
    // Set before the handlers exist, so CBValidate does not run. PB[0] needs no update either:
    // Counter starts at 50, where the constructor has already put the bar.
    CB[0]->SetChecked(true);
    CBIndeterminate->SetChecked(true);
    // Matches what the handler below sets for a checked box.
    PBIn->SetPosition(1);
    LabPos->SetValue(Variant(Counter));
    SBDec->OnClick = [this](TObject*) { SBDecClick(); };
    SBInc->OnClick = [this](TObject*) { SBIncClick(); };
    for (TQzCheckBox* check : CB) check->OnValidate = [this](TObject* sender) { CBValidate(sender); };
    CBIndeterminate->OnValidate = [this](TObject*) { PBIn->SetPosition(CBIndeterminate->Checked() ? 1 : 0); };
    TCtEditPage::DoCreate();
}

// Counter starts at 50 and moves by 5, so it lands exactly on 0 after ten steps down, where the
// button turns itself off. Each click also enables the opposite button, since a step down leaves
// room to go up.
void TFrProgressBar1::SBDecClick() {
    if (Counter > 0) {
        Counter -= 5;
        UpdateBars();
        if (Counter <= 0) SBDec->SetEnabled(false);
    }
    SBInc->SetEnabled(true);
}

void TFrProgressBar1::SBIncClick() {
    if (Counter < 100) {
        Counter += 5;
        UpdateBars();
        if (Counter >= 100) SBInc->SetEnabled(false);
    }
    SBDec->SetEnabled(true);
}

// Unchecked bars are left where they are; moving them to rest is up to CBValidate.
void TFrProgressBar1::UpdateBars() {
    LabPos->SetValue(Variant(Counter));
    LabPos->Update();
    for (Integer i = 0; i < 5; ++i)
        if (CB[i]->Checked()) PB[i]->SetPosition(Counter);
}

// With Counter at 70, checking a box moves its bar to 70 through UpdateBars, and unchecking it
// moves the bar back to 50. The cast relies on this handler being attached to check boxes only.
void TFrProgressBar1::CBValidate(TObject* sender) {
    UpdateBars();
    if (static_cast<TQzCheckBox*>(sender)->Checked()) return;
    for (Integer i = 0; i < 5; ++i)
        if (!CB[i]->Checked()) PB[i]->SetPosition(ProgressRestPosition);
}

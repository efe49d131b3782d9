/*
 * Sets up a status bar from a table of five panels and ties check boxes, a type choice and panel
 * clicks to it. The constructor creates the panels and most of the controls; DoCreate adds the
 * type choice, sets the starting states and connects the handlers. Panels are found by position,
 * so the table, the index enum and the CBPanel array must keep the same order. Clicks on the
 * calculator and calendar panels pass a value through the application's variables, which carry it
 * from one click to the next.
 */
#include "programs/controltour/pages/wd_status_bar1.h"

#include "lib/application/application.h"
#include "lib/bars/status_bar.h"
#include "lib/groups/control_groups.h"
#include "lib/bars/status_panel.h"
#include "lib/bars/status_panel_progress.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label_basic.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/masks/mask.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/references/set_references.h"
#include "lib/lists/combo_box.h"
#include "platform/rtl/datetime.h"
#include "programs/common/language_follower.h"
#include "programs/controltour/pages/cont_page.h"

QZ_DEFINE_CLASS(TFrStatusBar1)

namespace {

struct TStatusSample {
    const char* Name;
    const char* Caption;
    Integer CaptionLabel;
    // The panel and its check box have separate "User" labels, although both start from the same
    // English caption.
    Integer CheckLabel;
    Integer Width;
};

// The loops below and the CBPanel array are fixed at five, so a new row also needs those and the
// enum extended.
constexpr TStatusSample StatusSamples[] = {
    {"CBCalendar", "Calendar", 455, 452, 41},       {"CBCalculator", "Calculator", 456, 448, 39},
    {"CBTextMultiline", "Text", 464, 449, 200},     {"CBProgressBar", "Progress bar", 465, 450, 144},
    {"CBInfoSystem", "Information", 466, 451, 107},
};

enum TStatusPanelIndex { spiCalendar, spiCalculator, spiText, spiProgress, spiInformation };

// Gives null when there is no application object and otherwise passes on what PkgVars() returns,
// so callers test the result before using it.
TQzPkgVars* ApplicationVariables() {
    TQzCApplication* application = GetCApplication();
    return application ? application->PkgVars() : nullptr;
}

}  // namespace

TFrStatusBar1::TFrStatusBar1(TComponent* owner) : TCtEditPage(owner, "TQzStatusBar") {
    SB = Add<TQzStatusBar>("SB", {0, 410, 640, 440});
    // The calendar, calculator and text panels show their pictures, fitted to the bar.
    SB->Images()->SetVisible(true);
    SB->Images()->SetStretch(true);
    for (Integer i = 0; i < 5; ++i) {
        const TStatusSample& sample = StatusSamples[i];
        TQzStatusBarPanel* panel = SB->Panels()->Add();
        panel->SetWidth(sample.Width);
        panel->SetCaption(sample.Caption);
        panel->CaptionId()->SetLabel("User", sample.CaptionLabel);
        // The check boxes are stacked 30 apart: the first spans 30 to 50 from the top, the fifth
        // 150 to 170.
        CBPanel[i] = AddCheck(sample.Name, sample.Caption, sample.CheckLabel, {10, 30 + 30 * i, 30, 50 + 30 * i});
    }
    // Settings that differ from panel to panel wait until the loop is done, because Panel() can
    // only reach panels already added to the bar.
    Panel(spiCalendar).Image()->SetImage("FixImages", 94);
    Panel(spiCalendar).SetBackGround()->SetName("sb0088");
    Panel(spiCalculator).Image()->SetImage("FixImages", 101);
    TQzStatusBarPanel& text = Panel(spiText);
    text.Image()->SetImage("FixImages", 53);
    text.ValueId()->SetLabel("User", 446);
    TQzStatusBarPanel& progress = Panel(spiProgress);
    progress.SetStyle(spsProgressBar);
    progress.ProgressBar()->SetTypeBar(tbaIndeterminate);
    progress.ProgressBar()->SetBackGround()->SetName("sb0085");
    progress.ProgressBar()->SetMargin(5);
    // The panel holds an integer that starts at 1; CBProgressBarON later overwrites it with its
    // own value through the handler set in DoCreate.
    progress.SetDataType(dtyInteger);
    progress.SetValue(Variant(Integer(1)));
    TQzStatusBarPanel& information = Panel(spiInformation);
    information.SetTypeInfo(timDateTime);
    information.Mask()->SetText("<dmyhns");

    CBProgressBarON = AddCheck("CBProgressBarON", "Progress bar on", 454, {250, 120, 270, 140});
    TQzSpeedButton* help = AddHelpButton(47, 8, {590, 30, 620, 60});
    // Hints keep no label of their own: they are written again in each language.
    FollowLanguage(*this, [this, help] {
        help->SetHint(UserCaption(-1, "Press on the button to obtain help"));
        Panel(spiText).SetHint(UserCaption(-1, "Long multiline text with image"));
        Panel(spiProgress).SetHint(UserCaption(-1, "Progress bar"));
        Panel(spiInformation).SetHint(UserCaption(-1, "System information"));
    });
}

// Does no range check of its own, so the index has to be that of a panel the constructor added, 0
// to 4.
TQzStatusBarPanel& TFrStatusBar1::Panel(Integer index) const { return *SB->Panels()->Items(index); }

// The type choice takes its first value from the information panel, which the constructor has
// already set to timDateTime. Each check box gets its state before its handler, so these first
// SetChecked calls do not run the handlers. The base class's DoCreate is called last, when the
// controls are complete.
void TFrStatusBar1::DoCreate() {
    CBTypeInfo = AddEnumChoice("CBTypeInfo", "Type of information", TQzStatusBarPanel::StaticClass(), "TypeInfo",
                               Panel(spiInformation).TypeInfo(), {250, 170, 500, 194});
    CBTypeInfo->ILabel()->CaptionLabel()->ValueId()->SetLabel("User", 453);
    for (Integer i = 0; i < 5; ++i) {
        CBPanel[i]->SetChecked(true);
        // The index is captured by value, so each handler keeps its own panel and check box after
        // the loop has moved on.
        CBPanel[i]->OnValidate = [this, i](TObject*) { Panel(i).SetVisible(CBPanel[i]->Checked()); };
    }
    CBProgressBarON->SetChecked(true);
    CBProgressBarON->OnValidate = [this](TObject*) { Panel(spiProgress).SetValue(CBProgressBarON->Value()); };
    CBTypeInfo->OnValidate = [this](TObject*) { CBTypeInfoValidate(); };
    SB->OnClickPanel = [this](TObject*, TQzStatusBarPanel* panel) { SBClickPanel(panel); };
    TCtEditPage::DoCreate();
}

void TFrStatusBar1::CBTypeInfoValidate() {
    TQzStatusBarPanel& information = Panel(spiInformation);
    const auto kind = TQzTypeInfo(EditInteger(*CBTypeInfo));
    information.SetTypeInfo(kind);
    // The mask has to suit the kind of information: both date kinds share one and the file size
    // has its own. timDefault changes nothing beyond the type itself.
    switch (kind) {
        case timDefault: break;
        case timDateTime:
        case timFileDateTime: information.Mask()->SetText("<dmyhns"); break;
        case timFileSize: information.Mask()->SetText(">."); break;
        // The remaining kinds are shown as text, so the value left by the earlier kind is cleared
        // before the panel turns to strings.
        default: information.ClearValue(); information.SetDataType(dtyString);
    }
}

// Only the calculator and calendar panels react to a click. Without an application object or its
// variables the click does nothing, as there would be nowhere to read or store the value.
void TFrStatusBar1::SBClickPanel(TQzStatusBarPanel* panel) {
    TQzCApplication* application = GetCApplication();
    TQzPkgVars* variables = ApplicationVariables();
    if (!application || !variables) return;
    if (panel->Index() == spiCalculator) {
        // Starts from the stored number, or 0 when none is stored, and writes the variable back
        // after the call whether or not it changed.
        Extended number = variables->ReadFloat("FrCalcu/SaveNumber", 0);
        application->ExecuteCalculator(2, number);
        variables->WriteFloat("FrCalcu/SaveNumber", number);
    } else if (panel->Index() == spiCalendar) {
        TDateTime date = variables->ReadFloat("FrCalen/SaveDate", 0);
        // Zero stands for "no date stored", so the first use starts from the current date and
        // time.
        if (date == 0) date = Now();
        application->ExecuteCalendar(date, String());
        variables->WriteFloat("FrCalen/SaveDate", date);
    }
}

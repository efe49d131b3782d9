/*
 * Builds a page of three numbered examples and runs the one clicked. The first opens the notebook
 * form modally. The other two read a value from the application's variables, offer it to the
 * calculator or calendar, and write the result back.
 */
#include "programs/controltour/pages/wd_examples1.h"

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/groups/shape_groups.h"
#include "platform/rtl/datetime.h"
#include "programs/controltour/pages/wd_ex1.h"

QZ_DEFINE_CLASS(TFrExamples1)

TFrExamples1::TFrExamples1(TComponent* owner) : TCtComponentPage(owner, "FrExamples1", "Examples") {
    CForm()->CaptionId()->SetLabel("User", 141);
    const TNotifyEvent clicks[] = {
        [this](TObject* sender) { SBEx1Click(sender); },
        [this](TObject* sender) { SBEx2Click(sender); },
        [this](TObject* sender) { SBEx3Click(sender); },
    };
    // Each pass makes a button and a text beside it that share one handler, so the order of clicks
    // must follow the numbering. For i = 1 the pair is SBEx2 and LabEx2, at top 160, with
    // SBEx2Click.
    for (int i = 0; i < 3; ++i) {
        const String number = std::to_string(i + 1);
        const int top = 40 + i * 120;
        TQzSpeedButton* button = AddButton("SBEx" + number, "Number " + number, 136 + i, {40, top, 200, top + 80});
        button->Shape()->SetShape(shaEllipse);
        button->OnClick = clicks[i];
        TQzLabel* label = AddText("LabEx" + number, 135, {230, top, 600, top + 80});
        label->OnClick = clicks[i];
    }
}

void TFrExamples1::SBEx1Click(TObject*) {
    TCustomForm* notebook = nullptr;
    ShowModalForm(this, notebook, TFrEx1::StaticClass(), ceoPriorWindow);
}

void TFrExamples1::SBEx2Click(TObject*) {
    TQzCApplication* application = GetCApplication();
    if (!application) return;
    Extended value = application->PkgVars()->ReadFloat(SaveNumberPath, 0);
    // A calculator handler may touch the value it is offered; only a confirmed one counts.
    Extended chosen = value;
    if (application->ExecuteCalculator(2, chosen)) value = chosen;
    application->PkgVars()->WriteFloat(SaveNumberPath, value);
}

// A stored 0 counts as no date, so the calendar then starts at the present moment. The date is
// written back even when the calendar is not confirmed, so that starting moment is stored as well.
void TFrExamples1::SBEx3Click(TObject*) {
    TQzCApplication* application = GetCApplication();
    if (!application) return;
    TDateTime date = application->PkgVars()->ReadFloat(SaveDatePath, 0);
    if (date == 0) date = Now();
    TDateTime chosen = date;
    if (application->ExecuteCalendar(chosen, "")) date = chosen;
    application->PkgVars()->WriteFloat(SaveDatePath, date);
}

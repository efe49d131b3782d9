#include "programs/common/program_run.h"

#include <exception>
#include <memory>

#include "lib/dialogs/message_dialog.h"
#include "platform/controls/core/application.h"
#include "programs/common/journey_channel.h"

namespace {

constexpr Byte ErrorBoxKind = 1;

// The packages that give the library's error box its title and picture may
// be the very files that failed to load: this box is titled with the
// program's name and has no picture.
void ShowErrorBox(Exception& error) {
    Application->ShowException(&error);
    try {
        const std::unique_ptr<TFrMessage> box(new TFrMessage(Application));
        box->Execute(true, ceoPriorWindow, ErrorBoxKind, Application->Title(), "", -1,
                     TApplication::ExceptionMessageText(error), "", 0, {bkiOK}, bkiOK);
    } catch (const std::exception&) {
        // The error stream has it already: a box that cannot be shown adds nothing.
    }
}

// Until the application component takes the reports over, an error of the
// start (a damaged package read by a form's deferred load) is shown too, not
// only written where a user who started the program from a desktop never
// looks.
void ReportUnhandled(TObject*, Exception* error) {
    if (!dynamic_cast<EAbort*>(error)) ShowErrorBox(*error);
}

// Runs `step`; an error that escapes it is shown, and the answer is false.
bool RunShowingErrors(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (Exception& error) {
        ShowErrorBox(error);
    } catch (const std::exception& error) {
        Exception wrapped(error.what());
        ShowErrorBox(wrapped);
    }
    return false;
}

}  // namespace

int RunProgram(const std::function<void()>& createForms) {
    Application->Initialize();
    StartJourneyChannel();
    Application->OnException = ReportUnhandled;
    if (!RunShowingErrors(createForms)) return 1;
    // The first showing of the main form runs the program's start outside any
    // window's message (a damaged table its first list opens): what escapes
    // it is shown like an error of the forms' making.
    return RunShowingErrors([] { Application->Run(); }) ? 0 : 1;
}

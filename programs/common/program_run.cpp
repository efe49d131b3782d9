#include "programs/common/program_run.h"

#include <exception>
#include <memory>

#include "lib/dialogs/message_dialog.h"
#include "platform/controls/core/application.h"
#include "programs/common/journey_channel.h"

namespace {

constexpr Byte ErrorBoxKind = 1;

void ReportStartFailure(Exception& error) {
    Application->ShowException(&error);
    // The packages that give the box its title and picture may be the very
    // files that failed to load: the box is titled with the program's name.
    try {
        const std::unique_ptr<TFrMessage> box(new TFrMessage(Application));
        box->Execute(true, ceoPriorWindow, ErrorBoxKind, Application->Title(), "", -1,
                     TApplication::ExceptionMessageText(error), "", 0, {bkiOK}, bkiOK);
    } catch (const std::exception&) {
        // The error stream has it already: a box that cannot be shown adds nothing.
    }
}

}  // namespace

int RunProgram(const std::function<void()>& createForms) {
    Application->Initialize();
    StartJourneyChannel();
    try {
        createForms();
    } catch (Exception& error) {
        ReportStartFailure(error);
        return 1;
    } catch (const std::exception& error) {
        Exception wrapped(error.what());
        ReportStartFailure(wrapped);
        return 1;
    }
    Application->Run();
    return 0;
}

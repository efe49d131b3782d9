// The active application reports the program's unhandled exceptions and
// chooses the window its hints show in.
#include "lib/application/application.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/runtime/data_error_texts.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/hint_window.h"

namespace {

// A static inside a function is made on first use, so it is ready even for a call made while other
// globals are still being initialised. The setter and the hint handler share it through the
// reference.
TQzSkinnedHintClassSource& SkinnedHintClassSource() {
    static TQzSkinnedHintClassSource source;
    return source;
}

}  // namespace

void SetSkinnedHintClassSource(TQzSkinnedHintClassSource source) { SkinnedHintClassSource() = std::move(source); }

void TQzCApplication::InstallExceptionHandler() {
    // These conditions make the call harmless for an application that is inactive or being
    // designed, so the load and the switch can call it without testing first.
    if (!Application || !ActiveAtRunTime() || !FHandleExceptions) return;
    Application->OnException = TExceptionEvent(this, &TQzCApplication::ApplicationException);
    FExceptionHandlerInstalled = true;
}

void TQzCApplication::RemoveExceptionHandler() {
    // Only the application that installed the handler may clear it. Without the flag, another
    // application's call would take away a handler that is not its own.
    if (!FExceptionHandlerInstalled) return;
    FExceptionHandlerInstalled = false;
    if (Application) Application->OnException = nullptr;
}

void TQzCApplication::InstallHintHandler() {
    if (!Application || !ActiveAtRunTime() || !FHandleHints) return;
    Application->OnShowHint = TShowHintEvent(this, &TQzCApplication::ShowHintHandler);
    FHintHandlerInstalled = true;
}

void TQzCApplication::RemoveHintHandler() {
    if (!FHintHandlerInstalled) return;
    FHintHandlerInstalled = false;
    if (Application) Application->OnShowHint = nullptr;
}

void TQzCApplication::ApplicationException(TObject* sender, Exception* error) { ReportException(sender, error); }

void TQzCApplication::ReportException(TObject*, Exception* error) {
    String text = UserErrorText(*error);
    // The event gets the text by reference, so the box below shows whatever it leaves there. The
    // box appears whether or not an event is assigned.
    if (OnException) OnException(this, error, text);
    StyledMessageBoxText(1, text, {bkiOK}, bkiOK);
}

void TQzCApplication::ShowHintHandler(String&, bool&, THintInfo& hintInfo) {
    // The platform's own hint window unless the display package asks for skinned hints.
    const TQzSkinnedHintClassSource& source = SkinnedHintClassSource();
    // Groups as (source && HintWinRgn()) ? source() : nullptr, so an unset source is never called.
    // The hint's text and its permission to show are left as they came.
    hintInfo.HintWindowClass = source && PkgDisplay()->HintWinRgn() ? source() : nullptr;
}

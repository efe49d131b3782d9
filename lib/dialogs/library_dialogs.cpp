/*
 * Connects the message-box routines to the dialog forms. The two message functions unpack a
 * request into a form's Execute and pass back the button kind it answers, and the third opens the
 * help window. Each form lives for one call, held by a unique_ptr that destroys it on return.
 */
#include "lib/dialogs/library_dialogs.h"

#include <memory>

#include "lib/dialogs/help_window.h"
#include "lib/dialogs/message_dialog.h"
#include "lib/dialogs/plain_message_dialog.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "platform/controls/core/application.h"

namespace {

bool libraryDialogsInstalled = false;

TQzButtonKind ShowStyledMessage(const TQzMessageBoxRequest& request) {
    const std::unique_ptr<TFrMessage> box(new TFrMessage(Application));
    return box->Execute(false, ceoPriorWindow, request.Kind, "", "", -1, request.Text, request.HelpString,
                        request.HelpContext, request.Buttons, request.Default);
}

TQzButtonKind ShowPlainMessage(const TQzMessageBoxRequest& request) {
    const std::unique_ptr<TFrMsg> box(new TFrMsg(Application));
    return box->Execute(request.Kind, request.Text, request.HelpString, request.HelpContext, request.Buttons,
                        request.Default);
}

void ShowStyledHelp(const String& imagePkgName, Integer imageId, const String& text) {
    const std::unique_ptr<TFrMessageHlp> help(new TFrMessageHlp(Application));
    help->Execute(imagePkgName, imageId, text);
}

}  // namespace

void InstallLibraryMessageDialogs() {
    // Dialogs that are already set stay in place and the flag stays false, so a later removal
    // leaves them alone too.
    if (MessageDialogsInstalled()) return;
    SetMessageDialogs(ShowStyledMessage, ShowPlainMessage, ShowStyledHelp);
    libraryDialogsInstalled = true;
}

void RemoveLibraryMessageDialogs() {
    if (!libraryDialogsInstalled) return;
    libraryDialogsInstalled = false;
    // The three are cleared together, as they were set.
    SetMessageDialogs(nullptr, nullptr, nullptr);
}

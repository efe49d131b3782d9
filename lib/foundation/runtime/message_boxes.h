#pragma once
// The one way the library asks a question or gives notice: a message box of a
// kind (0 to 3, which picks the title and the icon) with up to eight buttons,
// built from a text or a numbered message of a strings package, and the help
// window. The dialogs themselves are the built-in dialogs of the entry
// controls, which the application component installs here; while none is
// installed, the text is raised as an Exception instead of being shown.
#include <functional>
#include <initializer_list>
#include <vector>

#include "lib/foundation/runtime/button_kind.h"
#include "platform/rtl/format.h"
#include "platform/rtl/types.h"

// What a message dialog is asked to show. Only the first eight buttons are
// passed on.
struct TQzMessageBoxRequest {
    Byte Kind = 0;
    String Text;
    // Empty, a strings package's name (HelpContext numbers a text of it), or
    // "&" and a help file (HelpContext is its context).
    String HelpString;
    Integer HelpContext = 0;
    std::vector<TQzButtonKind> Buttons;
    TQzButtonKind Default = bkiNone;
};

// Shows the request modally and answers the button pressed.
using TQzMessageDialog = std::function<TQzButtonKind(const TQzMessageBoxRequest& request)>;
// Shows the text beside image imageId of the image package imagePkgName, modally.
using TQzHelpWindow = std::function<void(const String& imagePkgName, Integer imageId, const String& text)>;

// `styled` is the library's own dialog; `plain`, the dialog of standard
// controls that a design host gets; `help`, the help window. Empty functions
// uninstall.
void SetMessageDialogs(TQzMessageDialog styled, TQzMessageDialog plain, TQzHelpWindow help);
// A styled dialog is installed.
bool MessageDialogsInstalled();

// The styled dialog with EnsureFinalPeriod(text); with a design host, the plain one.
TQzButtonKind MessageBoxText(Byte kind, const String& text, const std::vector<TQzButtonKind>& buttons,
                             TQzButtonKind defaultButton);
// As MessageBoxText with message msgId of the strings package pkgName; a
// message that cannot be found shows "Message Unknown (pkgName) (msgId)" as
// it is, without a period added.
TQzButtonKind MessageBoxId(Byte kind, const String& pkgName, Integer msgId, const std::vector<TQzButtonKind>& buttons,
                           TQzButtonKind defaultButton);
// Always the styled dialog.
TQzButtonKind StyledMessageBoxText(Byte kind, const String& text, const std::vector<TQzButtonKind>& buttons,
                                   TQzButtonKind defaultButton);
TQzButtonKind StyledMessageBoxId(Byte kind, const String& pkgName, Integer msgId,
                                 const std::vector<TQzButtonKind>& buttons, TQzButtonKind defaultButton);
// The message formatted with args, and a help reference.
TQzButtonKind StyledMessageBoxIdFmt(Byte kind, const String& pkgName, Integer msgId,
                                    std::initializer_list<TVarRec> args, const String& helpString, Integer helpContext,
                                    const std::vector<TQzButtonKind>& buttons, TQzButtonKind defaultButton);

void ShowHelpText(const String& imagePkgName, Integer imageId, const String& text);
// Text textId of the strings package textPkgName; a missing or empty text
// shows "Message Unknown (textPkgName) (textId)".
void ShowHelpTextId(const String& imagePkgName, Integer imageId, const String& textPkgName, Integer textId);

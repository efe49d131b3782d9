/*
 * Turns a text or a numbered message into a request and hands it to one of three dialog functions
 * kept in a single static record. The unprefixed box functions choose the plain dialog while
 * DesignHostActive() is true and otherwise forward to the Styled ones. Every message box ends in
 * Show, whichever way its text was found, while help windows call their own function directly.
 */
#include "lib/foundation/runtime/message_boxes.h"

#include <algorithm>

#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "platform/rtl/exceptions.h"

namespace {

constexpr size_t MaxButtons = 8;

struct TDialogs {
    TQzMessageDialog Styled;
    TQzMessageDialog Plain;
    TQzHelpWindow Help;
};

// The record is built on the first call, so it can be used during static initialisation too; its
// three functions start out empty.
TDialogs& Dialogs() {
    static TDialogs dialogs;
    return dialogs;
}

TQzButtonKind Show(const TQzMessageDialog& dialog, Byte kind, const String& text, const String& helpString,
                   Integer helpContext, const std::vector<TQzButtonKind>& buttons, TQzButtonKind defaultButton) {
    // The only exit without an answer: callers get no button kind when the dialog is empty, so
    // they must be ready for the exception.
    if (!dialog) throw Exception(text);
    TQzMessageBoxRequest request;
    request.Kind = kind;
    request.Text = text;
    request.HelpString = helpString;
    request.HelpContext = helpContext;
    // The smaller of both counts keeps the end iterator inside the vector: 10 buttons are cut to
    // 8, while 3 are copied as 3.
    request.Buttons.assign(buttons.begin(), buttons.begin() + std::min(buttons.size(), MaxButtons));
    request.Default = defaultButton;
    return dialog(request);
}

TQzButtonKind ShowStyled(Byte kind, const String& text, const std::vector<TQzButtonKind>& buttons,
                         TQzButtonKind defaultButton) {
    return Show(Dialogs().Styled, kind, text, {}, 0, buttons, defaultButton);
}

TQzButtonKind ShowPlain(Byte kind, const String& text, const std::vector<TQzButtonKind>& buttons,
                        TQzButtonKind defaultButton) {
    return Show(Dialogs().Plain, kind, text, {}, 0, buttons, defaultButton);
}

// The message with a final period, or the unresolved text as it is.
String MessageText(const String& pkgName, Integer msgId) {
    String text;
    // Returning here skips EnsureFinalPeriod, so the closing bracket of the id stays the last
    // character.
    if (!FindMessageText(pkgName, msgId, text)) return MessageUnknownText(pkgName, msgId);
    return EnsureFinalPeriod(text);
}

}  // namespace

void SetMessageDialogs(TQzMessageDialog styled, TQzMessageDialog plain, TQzHelpWindow help) {
    // All three are replaced together, so a caller changing one dialog must pass the other two
    // again.
    Dialogs() = {std::move(styled), std::move(plain), std::move(help)};
}

bool MessageDialogsInstalled() { return static_cast<bool>(Dialogs().Styled); }

TQzButtonKind MessageBoxText(Byte kind, const String& text, const std::vector<TQzButtonKind>& buttons,
                             TQzButtonKind defaultButton) {
    // The period is added here because ShowPlain passes its text on untouched; the styled path
    // below adds it in StyledMessageBoxText.
    if (DesignHostActive()) return ShowPlain(kind, EnsureFinalPeriod(text), buttons, defaultButton);
    return StyledMessageBoxText(kind, text, buttons, defaultButton);
}

TQzButtonKind MessageBoxId(Byte kind, const String& pkgName, Integer msgId, const std::vector<TQzButtonKind>& buttons,
                           TQzButtonKind defaultButton) {
    if (DesignHostActive()) return ShowPlain(kind, MessageText(pkgName, msgId), buttons, defaultButton);
    return StyledMessageBoxId(kind, pkgName, msgId, buttons, defaultButton);
}

TQzButtonKind StyledMessageBoxText(Byte kind, const String& text, const std::vector<TQzButtonKind>& buttons,
                                   TQzButtonKind defaultButton) {
    return ShowStyled(kind, EnsureFinalPeriod(text), buttons, defaultButton);
}

TQzButtonKind StyledMessageBoxId(Byte kind, const String& pkgName, Integer msgId,
                                 const std::vector<TQzButtonKind>& buttons, TQzButtonKind defaultButton) {
    return ShowStyled(kind, MessageText(pkgName, msgId), buttons, defaultButton);
}

TQzButtonKind StyledMessageBoxIdFmt(Byte kind, const String& pkgName, Integer msgId,
                                    std::initializer_list<TVarRec> args, const String& helpString, Integer helpContext,
                                    const std::vector<TQzButtonKind>& buttons, TQzButtonKind defaultButton) {
    String message;
    // Formatting comes before the period, so the ending is judged on the finished text, including
    // an argument that stands last. The unknown text is used without args.
    const String text = FindMessageText(pkgName, msgId, message) ? EnsureFinalPeriod(Format(message, args))
                                                                 : MessageUnknownText(pkgName, msgId);
    // Calls Show directly because ShowStyled has no way to pass a help reference; it fixes an
    // empty string and 0.
    return Show(Dialogs().Styled, kind, text, helpString, helpContext, buttons, defaultButton);
}

void ShowHelpText(const String& imagePkgName, Integer imageId, const String& text) {
    // Tested first because calling an empty std::function throws bad_function_call, which would
    // lose the text.
    if (!Dialogs().Help) throw Exception(text);
    Dialogs().Help(imagePkgName, imageId, text);
}

void ShowHelpTextId(const String& imagePkgName, Integer imageId, const String& textPkgName, Integer textId) {
    String text;
    // Uses the text look-up, not the message one, and treats a found but empty entry as missing.
    // No period is added on this path.
    if (!FindPkgText(textPkgName, textId, text) || text.empty()) text = MessageUnknownText(textPkgName, textId);
    ShowHelpText(imagePkgName, imageId, text);
}

/*
 * Composes error texts and throws them as Exception. The raising functions lead to RaiseError, so
 * the context prefix and the final period are settled in one place. Numbered messages are looked
 * up first, and a text naming the unknown message stands in for one that is not found.
 */
#include "lib/foundation/runtime/errors.h"

#include "lib/foundation/runtime/numbered_texts.h"
#include "platform/rtl/exceptions.h"

namespace {

bool designHostActive = false;

String ComposeErrorText(const String& context, const String& msg) {
    String text = context.empty() ? msg : "(" + context + ") " + EnsureFinalPeriod(msg);
    // Applies without a context too, and takes off a single period: "Wait..." becomes "Wait..",
    // while "(Grid1) Stop!" stays as it is.
    if (designHostActive && !text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

bool DesignHostActive() { return designHostActive; }

void SetDesignHostActive(bool value) { designHostActive = value; }

String EnsureFinalPeriod(const String& text) {
    if (text.empty()) return text;
    switch (text.back()) {
        case '\n':
        case '\r':
        case ' ':
        case '!':
        case '%':
        case '&':
        case '.':
        case ':':
        case ';':
        case '>':
        case '?':
        case '\\': return text;
        default: return text + ".";
    }
}

void RaiseError(const String& context, const String& msg) { throw Exception(ComposeErrorText(context, msg)); }

void RaiseErrorFmt(const String& context, std::string_view fmt, std::initializer_list<TVarRec> args) {
    RaiseError(context, Format(fmt, args));
}

void RaiseErrorId(const String& context, const String& pkgName, Integer msgId) {
    String text;
    if (!FindMessageText(pkgName, msgId, text)) text = MessageUnknownText(pkgName, msgId);
    RaiseError(context, text);
}

void RaiseErrorIdFmt(const String& context, const String& pkgName, Integer msgId, std::initializer_list<TVarRec> args) {
    String text;
    // RaiseError does not return, so the fallback text is not run through Format with arguments
    // meant for another text.
    if (!FindMessageText(pkgName, msgId, text)) RaiseError(context, MessageUnknownText(pkgName, msgId));
    RaiseErrorFmt(context, text, args);
}

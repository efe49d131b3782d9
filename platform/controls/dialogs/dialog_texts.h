#pragma once
// The words the common dialogs show. The dialogs sit below the language
// packages, so they ask a source the library installs at start-up; without
// one, or where it has no word, they speak English.
#include <functional>

#include "platform/rtl/types.h"

enum class TDialogText {
    OkButton,
    CancelButton,
    YesButton,
    NoButton,
    OpenTitle,
    SaveTitle,
    FileNameLabel,
    FilesOfTypeLabel,
    FindTitle,
    ReplaceTitle,
    PrintTitle,
    FontTitle,
    HelpButton,
    // Takes the file's name for "%s".
    ReplacePrompt,
};

// Answers the text of a key, or '' to leave it English.
using TDialogTextSource = std::function<String(TDialogText key)>;

// Replaces the source; null puts the English back.
void SetDialogTextSource(TDialogTextSource source);

String DialogText(TDialogText key);
// The replace question about `fileName`.
String DialogReplacePrompt(const String& fileName);

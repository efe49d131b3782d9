#include "platform/controls/dialogs/dialog_texts.h"

#include <exception>

#include "platform/rtl/format.h"

namespace {

TDialogTextSource& Source() {
    static TDialogTextSource source;
    return source;
}

const char* EnglishText(TDialogText key) {
    switch (key) {
        case TDialogText::OkButton: return "OK";
        case TDialogText::CancelButton: return "Cancel";
        case TDialogText::YesButton: return "&Yes";
        case TDialogText::NoButton: return "&No";
        case TDialogText::OpenTitle: return "Open";
        case TDialogText::SaveTitle: return "Save As";
        case TDialogText::FileNameLabel: return "File name:";
        case TDialogText::FilesOfTypeLabel: return "Files of type:";
        case TDialogText::FindTitle: return "Find";
        case TDialogText::ReplaceTitle: return "Replace";
        case TDialogText::PrintTitle: return "Print";
        case TDialogText::FontTitle: return "Font";
        case TDialogText::HelpButton: return "&Help";
        case TDialogText::ReplacePrompt: return "%s already exists.\nDo you want to replace it?";
    }
    return "";
}

}  // namespace

void SetDialogTextSource(TDialogTextSource source) { Source() = std::move(source); }

String DialogText(TDialogText key) {
    if (Source()) {
        String text = Source()(key);
        if (!text.empty()) return text;
    }
    return EnglishText(key);
}

String DialogReplacePrompt(const String& fileName) {
    try {
        return Format(DialogText(TDialogText::ReplacePrompt), {fileName});
    } catch (const std::exception&) {
        // A translation whose "%" does not take a name must not cost the user the question.
        return Format(EnglishText(TDialogText::ReplacePrompt), {fileName});
    }
}

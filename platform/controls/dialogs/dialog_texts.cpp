/*
 * Turns a text key into words by asking the installed source first and the built-in English table
 * second. DialogText does this lookup on each call, and DialogTextFmt puts values into the result.
 * One source serves the whole program, and it has to be installed before a dialog is built for
 * that dialog's captions to use it.
 */
#include "platform/controls/dialogs/dialog_texts.h"

#include <exception>

#include "platform/rtl/format.h"

namespace {

TDialogTextSource& Source() {
    // Made on first use, so a source can be installed even while other static objects are still
    // being set up. It starts as an empty function, which means English, and the reference
    // returned lets SetDialogTextSource assign to it.
    static TDialogTextSource source;
    return source;
}

const char* EnglishText(TDialogText key) {
    // There is no default case, so a compiler that checks enum switches can point out a new key
    // that has no English text.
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
        // The "%" places are a contract with the callers of DialogTextFmt: their number, kinds and
        // order must match the values passed, here one string.
        case TDialogText::ReplacePrompt: return "%s already exists.\nDo you want to replace it?";
        // The letter after "&" is the access key. Within the find and replace texts the letters
        // all differ (n, p, w, c, u, d, f, r, a), and a new or changed text should keep it so.
        case TDialogText::FindWhatLabel: return "Fi&nd what:";
        case TDialogText::ReplaceWithLabel: return "Re&place with:";
        case TDialogText::WholeWordBox: return "Match &whole word only";
        case TDialogText::MatchCaseBox: return "Match &case";
        case TDialogText::DirectionLabel: return "Direction";
        case TDialogText::UpChoice: return "&Up";
        case TDialogText::DownChoice: return "&Down";
        case TDialogText::FindNextButton: return "&Find Next";
        case TDialogText::ReplaceButton: return "&Replace";
        case TDialogText::ReplaceAllButton: return "Replace &All";
        // The font texts form their own set of access keys: f, y, s, a, k, u and c. Letters may
        // repeat those of the find texts because the two sets belong to different dialogs.
        case TDialogText::FontNameLabel: return "&Font:";
        case TDialogText::FontStyleLabel: return "Font st&yle:";
        case TDialogText::FontSizeLabel: return "&Size:";
        case TDialogText::ApplyButton: return "&Apply";
        case TDialogText::SampleLabel: return "Sample";
        case TDialogText::EffectsLabel: return "Effects";
        case TDialogText::StrikeOutBox: return "Stri&keout";
        case TDialogText::UnderlineBox: return "&Underline";
        case TDialogText::FontColorLabel: return "&Color:";
        case TDialogText::RegularStyle: return "Regular";
        case TDialogText::ItalicStyle: return "Italic";
        case TDialogText::BoldStyle: return "Bold";
        case TDialogText::BoldItalicStyle: return "Bold Italic";
        case TDialogText::NoSuchFontNotice:
            return "There is no font with that name.\nChoose a font from the list of fonts.";
        case TDialogText::SizeNotNumberNotice: return "Size must be a number.";
        // The smallest size comes first, so the values 8 and 72 read "between 8 and 72 points".
        case TDialogText::SizeRangeNotice: return "Size must be between %d and %d points.";
        case TDialogText::ColorTitle: return "Color";
        // The colour texts use b, c, d, e, s, l, r, g, u and a, which is why Hue and Blue mark a
        // letter inside the word: their first letters are taken by &Help and &Basic.
        case TDialogText::BasicColorsLabel: return "&Basic colors:";
        case TDialogText::CustomColorsLabel: return "&Custom colors:";
        case TDialogText::DefineColorsButton: return "&Define Custom Colors >>";
        case TDialogText::HueLabel: return "Hu&e:";
        case TDialogText::SatLabel: return "&Sat:";
        case TDialogText::LumLabel: return "&Lum:";
        case TDialogText::RedLabel: return "&Red:";
        case TDialogText::GreenLabel: return "&Green:";
        case TDialogText::BlueLabel: return "Bl&ue:";
        case TDialogText::AddColorButton: return "&Add to Custom Colors";
        case TDialogText::PrinterLabel: return "Printer:";
        case TDialogText::PrintFileLabel: return "File:";
        case TDialogText::BrowseButton: return "Browse...";
        case TDialogText::PrintToFileTitle: return "Print to File";
        case TDialogText::PdfFilesType: return "PDF files";
        case TDialogText::AllFilesType: return "All files";
        case TDialogText::PrintToFileBox: return "Print to file";
        case TDialogText::PrintRangeLabel: return "Print range";
        case TDialogText::AllPagesChoice: return "All";
        case TDialogText::PagesChoice: return "Pages";
        case TDialogText::PagesToLabel: return "to";
        case TDialogText::SelectionChoice: return "Selection";
        case TDialogText::CopiesLabel: return "Copies";
        case TDialogText::NumberOfCopiesLabel: return "Number of copies:";
        case TDialogText::CollateBox: return "Collate";
        case TDialogText::PrintSetupTitle: return "Print Setup";
        case TDialogText::OrientationLabel: return "Orientation";
        case TDialogText::PortraitChoice: return "Portrait";
        case TDialogText::LandscapeChoice: return "Landscape";
        case TDialogText::PaperLabel: return "Paper";
        case TDialogText::PaperSizeLabel: return "Size:";
        case TDialogText::CopiesNotice: return "Enter a number of copies between 1 and %d.";
        case TDialogText::PageRangeNotice:
            // Two numbers, first page and then last: 1 and 12 give "from 1 to 12".
            return "The page range is not valid.\nEnter pages from %d to %d, the first not after the last.";
        case TDialogText::IsFolderNotice: return "%s\nThis is a folder.\nEnter the name of a file.";
        case TDialogText::NoFolderNotice: return "%s\nThe folder does not exist.\nCheck the path and try again.";
        case TDialogText::FileNotFoundNotice: return "%s\nFile not found.\nCheck the file name and try again.";
        case TDialogText::CreatePrompt: return "%s\nThis file does not exist.\nDo you want to create it?";
    }
    // Reached only by a value outside the enum's named keys, so the caller gets an empty text and
    // not a null pointer.
    return "";
}

}  // namespace

// Affects texts asked for from now on; a caption already copied into a control keeps its old
// words.
void SetDialogTextSource(TDialogTextSource source) { Source() = std::move(source); }

String DialogText(TDialogText key) {
    // Calling an empty std::function throws, so the source is tested first.
    if (Source()) {
        String text = Source()(key);
        // The fallback works key by key, so a partly translated source gives a mix of its own
        // words and English.
        if (!text.empty()) return text;
    }
    return EnglishText(key);
}

String DialogTextFmt(TDialogText key, std::initializer_list<TVarRec> args) {
    try {
        // The lookup is inside the try as well, so an exception from the source also ends in
        // English here, while a plain DialogText call lets it through. The second Format is not
        // guarded: values that do not fit the English text either raise an error in the caller.
        return Format(DialogText(key), args);
    } catch (const std::exception&) {
        // A translation whose "%" do not take the values must not cost the user the notice.
        return Format(EnglishText(key), args);
    }
}

// The name goes in as a value and is not joined to the text beforehand, so a "%" in a file name is
// not read as a place to fill.
String DialogReplacePrompt(const String& fileName) { return DialogTextFmt(TDialogText::ReplacePrompt, {fileName}); }

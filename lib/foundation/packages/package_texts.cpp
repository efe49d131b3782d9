/*
 * Answers requests for numbered messages and texts of a strings package, and supplies the common
 * dialogs' captions and the picture dialogs' format words from the "System" package.
 * InstallPackageTextLookups hands the four lookup functions to the code that asks for texts, and
 * they are reached only through it. The package is found anew on each request, so no pointer to it
 * is held between calls. The numbered lookups report a miss by returning false, the dialog ones by
 * returning an empty string.
 */
#include "lib/foundation/packages/package_texts.h"

#include <utility>

#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "lib/foundation/runtime/system_strings.h"
#include "platform/controls/dialogs/dialog_texts.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/text.h"

namespace {

// The library's own System texts stand in while there is no System package
// to ask: a program without an application component yet, or one whose
// language file is not read yet (its System package holds nothing), still
// speaks the library's own language. A language that was read and lacks a
// number reports it unknown.
bool StandardFallback(const String& pkgName, bool nothingToAsk) { return nothingToAsk && SameText(pkgName, "System"); }

// Fills text and returns true when the named package has the message. Otherwise the library's
// standard messages are asked, but only for "System" and only while that package is absent or
// holds no message at all. With five messages loaded and 99 not among them the result is false;
// with none loaded, the standard message 99 is looked up.
bool FindPackageMessage(const String& pkgName, Integer id, String& text) {
    const TQzPkgStrings* package = FindStringsPackage(pkgName);
    if (package) {
        if (const TQzPkgStringsMessage* message = package->Messages().FindById(id)) {
            text = message->Text();
            return true;
        }
    }
    return StandardFallback(pkgName, !package || package->Messages().GetCount() == 0) &&
           FindStandardSystemMessage(id, text);
}

// Works like FindPackageMessage on the package's texts. The fallback counts texts alone, so a
// System package that holds messages but no texts still gets the library's standard texts here.
bool FindPackageText(const String& pkgName, Integer id, String& text) {
    const TQzPkgStrings* package = FindStringsPackage(pkgName);
    if (package) {
        if (const TQzPkgStringsText* found = package->Texts().FindById(id)) {
            text = found->Text();
            return true;
        }
    }
    return StandardFallback(pkgName, !package || package->Texts().GetCount() == 0) && FindStandardSystemText(id, text);
}

// Named values for the IsMessage column, so that a table row shows which collection its number
// belongs to.
constexpr bool InLabels = false;
constexpr bool InMessages = true;

// Where the dialogs' inner texts stand among the System strings: a label's
// caption or a message.
struct TDialogTextPlace {
    TDialogText Key;
    bool IsMessage;
    // Searched in Labels or in Messages according to IsMessage; the number means nothing without
    // that flag.
    Integer Id;
};

// Labels run from 222 to 276, interrupted by messages 99 to 101 and followed by messages 102 to
// 107, so a row's number cannot be worked out from its position. Keys that SessionDialogText
// answers in its own switch have no row here, and a row added for one of them would not be
// reached.
const TDialogTextPlace DialogTextPlaces[] = {
    {TDialogText::FindWhatLabel, InLabels, 222},
    {TDialogText::ReplaceWithLabel, InLabels, 223},
    {TDialogText::WholeWordBox, InLabels, 224},
    {TDialogText::MatchCaseBox, InLabels, 225},
    {TDialogText::DirectionLabel, InLabels, 226},
    {TDialogText::UpChoice, InLabels, 227},
    {TDialogText::DownChoice, InLabels, 228},
    {TDialogText::FindNextButton, InLabels, 229},
    {TDialogText::ReplaceButton, InLabels, 230},
    {TDialogText::ReplaceAllButton, InLabels, 231},
    {TDialogText::FontNameLabel, InLabels, 232},
    {TDialogText::FontStyleLabel, InLabels, 233},
    {TDialogText::FontSizeLabel, InLabels, 234},
    {TDialogText::ApplyButton, InLabels, 235},
    {TDialogText::SampleLabel, InLabels, 236},
    {TDialogText::EffectsLabel, InLabels, 237},
    {TDialogText::StrikeOutBox, InLabels, 238},
    {TDialogText::UnderlineBox, InLabels, 239},
    {TDialogText::FontColorLabel, InLabels, 240},
    {TDialogText::RegularStyle, InLabels, 241},
    {TDialogText::ItalicStyle, InLabels, 242},
    {TDialogText::BoldStyle, InLabels, 243},
    {TDialogText::BoldItalicStyle, InLabels, 244},
    {TDialogText::NoSuchFontNotice, InMessages, 99},
    {TDialogText::SizeNotNumberNotice, InMessages, 100},
    {TDialogText::SizeRangeNotice, InMessages, 101},
    {TDialogText::ColorTitle, InLabels, 245},
    {TDialogText::BasicColorsLabel, InLabels, 246},
    {TDialogText::CustomColorsLabel, InLabels, 247},
    {TDialogText::DefineColorsButton, InLabels, 248},
    {TDialogText::HueLabel, InLabels, 249},
    {TDialogText::SatLabel, InLabels, 250},
    {TDialogText::LumLabel, InLabels, 251},
    {TDialogText::RedLabel, InLabels, 252},
    {TDialogText::GreenLabel, InLabels, 253},
    {TDialogText::BlueLabel, InLabels, 254},
    {TDialogText::AddColorButton, InLabels, 255},
    {TDialogText::PrinterLabel, InLabels, 256},
    {TDialogText::PrintFileLabel, InLabels, 257},
    {TDialogText::BrowseButton, InLabels, 258},
    {TDialogText::PrintToFileTitle, InLabels, 259},
    {TDialogText::PdfFilesType, InLabels, 260},
    {TDialogText::AllFilesType, InLabels, 261},
    {TDialogText::PrintToFileBox, InLabels, 262},
    {TDialogText::PrintRangeLabel, InLabels, 263},
    {TDialogText::AllPagesChoice, InLabels, 264},
    {TDialogText::PagesChoice, InLabels, 265},
    {TDialogText::PagesToLabel, InLabels, 266},
    {TDialogText::SelectionChoice, InLabels, 267},
    {TDialogText::CopiesLabel, InLabels, 268},
    {TDialogText::NumberOfCopiesLabel, InLabels, 269},
    {TDialogText::CollateBox, InLabels, 270},
    {TDialogText::PrintSetupTitle, InLabels, 271},
    {TDialogText::OrientationLabel, InLabels, 272},
    {TDialogText::PortraitChoice, InLabels, 273},
    {TDialogText::LandscapeChoice, InLabels, 274},
    {TDialogText::PaperLabel, InLabels, 275},
    {TDialogText::PaperSizeLabel, InLabels, 276},
    {TDialogText::CopiesNotice, InMessages, 102},
    {TDialogText::PageRangeNotice, InMessages, 103},
    {TDialogText::IsFolderNotice, InMessages, 104},
    {TDialogText::NoFolderNotice, InMessages, 105},
    {TDialogText::FileNotFoundNotice, InMessages, 106},
    {TDialogText::CreatePrompt, InMessages, 107},
};

// Scans the table and returns from the first row that matches the key. A key without a row and a
// number the package lacks both give an empty string, so the caller cannot tell them apart.
String PlacedDialogText(const TQzPkgStrings& system, TDialogText key) {
    for (const TDialogTextPlace& place : DialogTextPlaces) {
        if (place.Key != key) continue;
        if (place.IsMessage) {
            // The packages break a message's lines as the library's files do; the dialogs' boxes break on "\n".
            const TQzPkgStringsMessage* message = system.Messages().FindById(place.Id);
            return message ? StringReplace(message->Text(), "\r\n", "\n", TReplaceFlags{rfReplaceAll}) : String();
        }
        const TQzPkgStringsLabel* label = system.Labels().FindById(place.Id);
        return label ? label->Caption() : String();
    }
    return String();
}

// The common dialogs speak the session's language through its System
// package; without one they keep their own English, which the library's
// standard texts would only make stiffer ("Ok", "Save as...").
String SessionDialogText(TDialogText key) {
    const TQzPkgStrings* system = FindStringsPackage("System");
    if (!system) return String();
    // Gives an empty string for a label the package lacks, the same answer as for a missing
    // package.
    const auto label = [system](Integer id) {
        const TQzPkgStringsLabel* found = system->Labels().FindById(id);
        return found ? found->Caption() : String();
    };
    // These keys are answered outside the table, some because they need more than a plain caption:
    // the save title loses its dots, the font title comes from a hint and the replace prompt is a
    // message.
    switch (key) {
        case TDialogText::OkButton: return label(3);
        case TDialogText::CancelButton: return label(4);
        case TDialogText::YesButton: return label(6);
        case TDialogText::NoButton: return label(7);
        case TDialogText::OpenTitle: return label(30);
        case TDialogText::SaveTitle: {
            // A title names the dialog that is open; the menu's "..." promised it.
            String title = label(33);
            while (!title.empty() && title.back() == '.') title.pop_back();
            return title;
        }
        case TDialogText::FindTitle: return label(35);
        case TDialogText::ReplaceTitle: return label(36);
        case TDialogText::PrintTitle: return label(34);
        case TDialogText::FontTitle: {
            // The menu's "Font..." says in its hint what the dialog is.
            const TQzPkgStringsLabel* found = system->Labels().FindById(55);
            return found ? found->Hint() : String();
        }
        case TDialogText::HelpButton: return label(5);
        case TDialogText::FileNameLabel: return label(220);
        case TDialogText::FilesOfTypeLabel: return label(221);
        case TDialogText::ReplacePrompt: {
            const TQzPkgStringsMessage* message = system->Messages().FindById(51);
            return message ? message->Text() : String();
        }
        // A dialog text that is a plain caption or message needs only a table row, not a case
        // here.
        default: return PlacedDialogText(*system, key);
    }
}

// The picture dialogs' words for the formats, by their English.
const std::pair<const char*, Integer> GraphicWordLabels[] = {
    {"All", 277},
    {"Bitmaps", 278},
    {"Icons", 279},
    {"Metafiles", 280},
    {"Enhanced Metafiles", 281},
    {"JPEG Image File", 282},
    {"GIF Image", 283},
    {"Portable Network Graphics", 284},
    {"Lumatrix Image File", 285},
};

// Translates a format word through the System package. The English word itself is the key, so a
// spelling changed in the table or at the caller alone breaks the match and yields an empty
// string.
String SessionGraphicWord(const String& english) {
    const TQzPkgStrings* system = FindStringsPackage("System");
    if (!system) return String();
    for (const auto& [word, id] : GraphicWordLabels) {
        // The comparison is exact, letter case included: "Icons" gives the caption of label 279,
        // while "icons" matches no row.
        if (english != word) continue;
        const TQzPkgStringsLabel* found = system->Labels().FindById(id);
        return found ? found->Caption() : String();
    }
    return String();
}

}  // namespace

// Has to run before the first text is asked for if the packages are to be consulted. The lookups
// are plain functions without state of their own, so nothing has to be kept alive for them.
void InstallPackageTextLookups() {
    SetPackageMessageLookup(FindPackageMessage);
    SetPackageTextLookup(FindPackageText);
    SetDialogTextSource(SessionDialogText);
    SetGraphicWordSource(SessionGraphicWord);
}

#pragma once
// The words the common dialogs show. The dialogs sit below the language
// packages, so they ask a source the library installs at start-up; without
// one, or where it has no word, they speak English.
#include <functional>
#include <initializer_list>

#include "platform/rtl/format.h"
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
    // The find and replace dialogs.
    FindWhatLabel,
    ReplaceWithLabel,
    WholeWordBox,
    MatchCaseBox,
    DirectionLabel,
    UpChoice,
    DownChoice,
    FindNextButton,
    ReplaceButton,
    ReplaceAllButton,
    // The font dialog.
    FontNameLabel,
    FontStyleLabel,
    FontSizeLabel,
    ApplyButton,
    SampleLabel,
    EffectsLabel,
    StrikeOutBox,
    UnderlineBox,
    FontColorLabel,
    RegularStyle,
    ItalicStyle,
    BoldStyle,
    BoldItalicStyle,
    NoSuchFontNotice,
    SizeNotNumberNotice,
    // Takes the smallest and the largest size for its two "%d".
    SizeRangeNotice,
    // The colour dialog.
    ColorTitle,
    BasicColorsLabel,
    CustomColorsLabel,
    DefineColorsButton,
    HueLabel,
    SatLabel,
    LumLabel,
    RedLabel,
    GreenLabel,
    BlueLabel,
    AddColorButton,
    // The print and print setup dialogs.
    PrinterLabel,
    PrintFileLabel,
    BrowseButton,
    PrintToFileTitle,
    PdfFilesType,
    AllFilesType,
    PrintToFileBox,
    PrintRangeLabel,
    AllPagesChoice,
    PagesChoice,
    PagesToLabel,
    SelectionChoice,
    CopiesLabel,
    NumberOfCopiesLabel,
    CollateBox,
    PrintSetupTitle,
    OrientationLabel,
    PortraitChoice,
    LandscapeChoice,
    PaperLabel,
    PaperSizeLabel,
    // Takes the largest number of copies for "%d".
    CopiesNotice,
    // Takes the first and the last page for its two "%d".
    PageRangeNotice,
    // These take the path or the file's name for "%s".
    IsFolderNotice,
    NoFolderNotice,
    FileNotFoundNotice,
    CreatePrompt,
};

// Answers the text of a key, or '' to leave it English.
using TDialogTextSource = std::function<String(TDialogText key)>;

// Replaces the source; null puts the English back.
void SetDialogTextSource(TDialogTextSource source);

String DialogText(TDialogText key);
// The text of `key` with `args` in its "%" places; a translation whose "%"
// do not take them gives way to the English.
String DialogTextFmt(TDialogText key, std::initializer_list<TVarRec> args);
// The replace question about `fileName`.
String DialogReplacePrompt(const String& fileName);

/*
 * Builds the print and printer set-up forms in code and checks what is typed into them. The base
 * form lays out the printer and output file rows, and each derived constructor adds its own
 * controls from BodyTop down and then calls AddOkCancel. OK only calls OnAccept; the owner then
 * runs the checks here, which report a bad entry through Refuse and return false, so the form
 * stays open until the owner sets ModalResult. The forms read and write no printer settings
 * themselves.
 */
#include "platform/controls/dialogs/print_dialog_form.h"

#include <filesystem>
#include <system_error>

#include "platform/controls/dialogs/dialog_message.h"
#include "platform/controls/dialogs/dialog_parts.h"
#include "platform/controls/dialogs/dialog_texts.h"
#include "platform/controls/dialogs/file_dialogs.h"
#include "platform/controls/dialogs/print_dialogs.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/choice_box.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/label.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/text.h"

namespace fs = std::filesystem;

namespace {

const int FormWidth = 460;

// False for an empty box as well as for text that is no whole number; blanks around the figure are
// allowed. Range checks are left to the callers.
bool ReadNumber(const TEdit* edit, int& value) { return TryStrToInt(Trim(edit->Text()), value); }

}  // namespace

QZ_DEFINE_CLASS(TPrinterForm)
QZ_DEFINE_CLASS(TPrintDialogForm)
QZ_DEFINE_CLASS(TPrinterSetupForm)

// ---------------------------------------------------------------- TPrinterForm

TPrinterForm::TPrinterForm(TComponent* owner, const String& caption, int clientHeight) : TForm(owner) {
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetCaption(caption);
    SetClientWidth(FormWidth);
    SetClientHeight(clientHeight);

    AddDialogLabel(this, DialogText(TDialogText::PrinterLabel), 10, 10, 80);
    FPrinterList = AddDialogList(this, "PrinterList", 100, 8, 240, 40);

    AddDialogLabel(this, DialogText(TDialogText::PrintFileLabel), 10, 62, 80);
    FFileEdit = AddDialogEdit(this, "FileEdit", 100, 58, 240);
    FBrowseButton = AddDialogButton(this, "BrowseButton", DialogText(TDialogText::BrowseButton), 350, 57);
    FBrowseButton->OnClick = [this](TObject*) { Browse(); };
}

// Derived constructors call this after adding their own controls, as the position depends on the
// form's height. Both buttons are placed from the right edge: Cancel ends 10 short of it and OK
// ends 10 before Cancel.
void TPrinterForm::AddOkCancel(int top) {
    FOkButton = AddDialogOkButton(this, FormWidth - 2 * DialogButtonWidth - 20, top);
    // OnAccept is looked up at the press, so the owner can assign it after the form is built.
    FOkButton->OnClick = [this](TObject*) {
        if (OnAccept) OnAccept();
    };
    FCancelButton = AddDialogCancelButton(this, FormWidth - DialogButtonWidth - 10, top);
}

String TPrinterForm::OutputFile() const { return Trim(FFileEdit->Text()); }

// Checks only the place, not whether the file exists or can be written. An empty name passes,
// since the printer then picks its own.
bool TPrinterForm::MayTakeOutputFile() {
    const fs::path file(OutputFile());
    if (file.empty()) return true;
    std::error_code error;
    // With an error_code, a path that cannot be examined counts as no folder instead of raising an
    // exception out of the OK click.
    if (fs::is_directory(file, error)) {
        Refuse(DialogTextFmt(TDialogText::IsFolderNotice, {file.string()}), FFileEdit);
        return false;
    }
    // A bare name such as "report.pdf" has no parent path and passes here; "out/report.pdf" passes
    // only when "out" is an existing folder.
    if (file.has_parent_path() && !fs::is_directory(file.parent_path(), error)) {
        Refuse(DialogTextFmt(TDialogText::NoFolderNotice, {file.string()}), FFileEdit);
        return false;
    }
    return true;
}

// The notice comes first, and the focus moves once it has been shown. The whole text is selected
// so that typing replaces the bad entry.
void TPrinterForm::Refuse(const String& text, TEdit* edit) {
    ShowDialogNotice(Caption(), text);
    SetActiveControl(edit);
    edit->SelectAll();
}

void TPrinterForm::Browse() {
    TSaveDialog dialog(nullptr);
    dialog.SetTitle(DialogText(TDialogText::PrintToFileTitle));
    dialog.SetFilter(DialogText(TDialogText::PdfFilesType) + " (*.pdf)|*.pdf|" + DialogText(TDialogText::AllFilesType) +
                     " (*.*)|*.*");
    dialog.SetDefaultExt("pdf");
    // Choosing where a document goes must not move the program's current folder.
    dialog.SetOptions(TOpenOptions{ofOverwritePrompt, ofPathMustExist, ofNoChangeDir});
    // Browsing starts from what is typed now, and cancelling leaves the edit untouched.
    dialog.SetFileName(OutputFile());
    if (dialog.Execute()) FFileEdit->SetText(dialog.FileName());
}

// ---------------------------------------------------------------- TPrintDialogForm

TPrintDialogForm::TPrintDialogForm(TComponent* owner) : TPrinterForm(owner, DialogText(TDialogText::PrintTitle), 260) {
    FPrintToFileBox = AddDialogChoice(this, "PrintToFileBox", DialogText(TDialogText::PrintToFileBox), 100, 88, 240);

    AddDialogLabel(this, DialogText(TDialogText::PrintRangeLabel), 10, BodyTop, 200);
    FAllPagesBox =
        AddDialogChoice(this, "AllPagesBox", DialogText(TDialogText::AllPagesChoice), 20, BodyTop + 22, 200, true);
    FPagesBox = AddDialogChoice(this, "PagesBox", DialogText(TDialogText::PagesChoice), 20, BodyTop + 50, 64, true);
    FFromEdit = AddDialogEdit(this, "FromEdit", 90, BodyTop + 48, 50);
    AddDialogLabel(this, DialogText(TDialogText::PagesToLabel), 148, BodyTop + 52, 16);
    FToEdit = AddDialogEdit(this, "ToEdit", 168, BodyTop + 48, 50);
    FSelectionBox =
        AddDialogChoice(this, "SelectionBox", DialogText(TDialogText::SelectionChoice), 20, BodyTop + 78, 200, true);

    AddDialogLabel(this, DialogText(TDialogText::CopiesLabel), 250, BodyTop, 200);
    AddDialogLabel(this, DialogText(TDialogText::NumberOfCopiesLabel), 250, BodyTop + 26, 124);
    FCopiesEdit = AddDialogEdit(this, "CopiesEdit", 380, BodyTop + 22, 70);
    FCollateBox = AddDialogChoice(this, "CollateBox", DialogText(TDialogText::CollateBox), 250, BodyTop + 50, 200);

    AddOkCancel(224);
    FHelpButton = AddDialogButton(this, "HelpButton", DialogText(TDialogText::HelpButton), 10, 224);
    // Hidden until the owner shows it for a dialog that offers help.
    FHelpButton->SetVisible(false);
}

// Kept apart from the constructor so that the owner can put the starting page numbers in first;
// hooked up earlier, filling the edits could choose the page range by itself. The Enabled check
// keeps a range that is not offered from being chosen.
void TPrintDialogForm::ChoosePagesWhenTyped() {
    auto choosePages = [this](TObject*) {
        if (FPagesBox->Enabled()) FPagesBox->SetChecked(true);
    };
    FFromEdit->OnChange = choosePages;
    FToEdit->OnChange = choosePages;
}

void TPrintDialogForm::DoShow() {
    // The focus can only be placed once the form is on the screen.
    SetActiveControl(FCopiesEdit);
    TPrinterForm::DoShow();
}

// Accepts 1 to MaxCopies, both included: 999 is taken, while 0, 1000 and an empty box are refused.
// `copies` is written only on success.
bool TPrintDialogForm::ReadCopies(int& copies) {
    int value = 0;
    if (ReadNumber(FCopiesEdit, value) && value >= 1 && value <= TPrintDialog::MaxCopies) {
        copies = value;
        return true;
    }
    Refuse(DialogTextFmt(TDialogText::CopiesNotice, {TPrintDialog::MaxCopies}), FCopiesEdit);
    return false;
}

// Both ends must lie within minPage..maxPage, limits included, and `from` may equal `to` for a
// single page. The outputs are written together, and only when both figures are good.
bool TPrintDialogForm::ReadPages(int minPage, int maxPage, int& fromPage, int& toPage) {
    int from = 0, to = 0;
    const bool fromRead = ReadNumber(FFromEdit, from);
    const bool toRead = ReadNumber(FToEdit, to);
    const bool fromFits = fromRead && from >= minPage && from <= maxPage;
    const bool toFits = toRead && to >= minPage && to <= maxPage;
    if (fromFits && toFits && from <= to) {
        fromPage = from;
        toPage = to;
        return true;
    }
    // The focus goes to the first edit at fault. With limits 1 and 10, "0" to "5" points at the
    // from edit, while "8" to "3" has a fitting start and so points at the to edit.
    Refuse(DialogTextFmt(TDialogText::PageRangeNotice, {minPage, maxPage}), fromFits ? FToEdit : FFromEdit);
    return false;
}

// ---------------------------------------------------------------- TPrinterSetupForm

TPrinterSetupForm::TPrinterSetupForm(TComponent* owner)
    : TPrinterForm(owner, DialogText(TDialogText::PrintSetupTitle), 220) {
    AddDialogLabel(this, DialogText(TDialogText::OrientationLabel), 10, BodyTop, 200);
    FPortraitBox =
        AddDialogChoice(this, "PortraitBox", DialogText(TDialogText::PortraitChoice), 20, BodyTop + 22, 200, true);
    FLandscapeBox =
        AddDialogChoice(this, "LandscapeBox", DialogText(TDialogText::LandscapeChoice), 20, BodyTop + 50, 200, true);

    AddDialogLabel(this, DialogText(TDialogText::PaperLabel), 250, BodyTop, 200);
    AddDialogLabel(this, DialogText(TDialogText::PaperSizeLabel), 250, BodyTop + 24, 50);
    // A printer prints on the paper it is set up with, so the size is told,
    // not offered.
    FPaperLabel = AddDialogLabel(this, "", 300, BodyTop + 24, 150);
    // The label is made without a name, unlike the edits and boxes, so it is given one here.
    FPaperLabel->SetName("PaperLabel");

    // 184 in a client height of 220 leaves the same 36 from the button tops to the bottom edge as
    // 224 in 260 does on the print form.
    AddOkCancel(184);
}

void TPrinterSetupForm::DoShow() {
    // Focus starts on the orientation already chosen, so the owner must check one of the two boxes
    // before showing the form; with neither checked it falls to portrait.
    SetActiveControl(FLandscapeBox->Checked() ? FLandscapeBox : FPortraitBox);
    TPrinterForm::DoShow();
}

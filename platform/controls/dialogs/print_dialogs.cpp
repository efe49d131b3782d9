/*
 * Runs the print and printer set-up dialogs and passes their results to the application's printer.
 * Each Execute makes a fresh form, fills it from the printer and, for printing, from the dialog's
 * properties, and shows it modally. OK is checked while the form is still open, and only a choice
 * that passes closes it with mrOk. The printer and the properties are written after that, so
 * cancelling changes neither.
 */
#include "platform/controls/dialogs/print_dialogs.h"

#include <algorithm>
#include <memory>

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/controls/dialogs/dialog_list.h"
#include "platform/controls/dialogs/print_dialog_form.h"
#include "platform/controls/printing/printer.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/choice_box.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/label.h"
#include "platform/rtl/conversions.h"

namespace {

const bool printDialogsRegistered = [] {
    RegisterClasses({TPrintDialog::StaticClass(), TPrinterSetupDialog::StaticClass()});
    return true;
}();

std::vector<String> PrinterNames() {
    std::vector<String> names;
    TStrings* printers = Printer()->Printers();
    for (int i = 0; i < printers->Count(); ++i) names.push_back(printers->Strings(i));
    return names;
}

// The printer and output file rows, as the printer has them now.
void ShowPrinter(TPrinterForm& form) {
    form.PrinterList()->SetItems(PrinterNames());
    // A negative index, meaning no printer is picked, shows the first in the list.
    form.PrinterList()->SetItemIndex(std::max(0, Printer()->PrinterIndex()));
    form.FileEdit()->SetText(Printer()->FileName());
}

// What both dialogs give the printer on OK, before their own figures: a
// printer that is busy printing refuses, and the dialog is then left as it was.
void ApplyPrinter(const TPrinterForm& form) {
    Printer()->SetPrinterIndex(form.PrinterList()->ItemIndex());
    Printer()->SetFileName(form.OutputFile());
}

}  // namespace

// ---------------------------------------------------------------- TPrintDialog

QZ_PUBLISHED(TPrintDialog, TCommonDialog) {
    // Each def value equals the field's initial value in the header; change the two together.
    prop("Collate", &T::Collate, &T::SetCollate).def(false);
    prop("Copies", &T::Copies, &T::SetCopies).def(1);
    prop("FromPage", &T::FromPage, &T::SetFromPage).def(0);
    prop("MinPage", &T::MinPage, &T::SetMinPage).def(0);
    prop("MaxPage", &T::MaxPage, &T::SetMaxPage).def(0);
    prop("Options", &T::Options, &T::SetOptions).def(TPrintDialogOptions{});
    prop("PrintToFile", &T::PrintToFile, &T::SetPrintToFile).def(false);
    prop("PrintRange", &T::PrintRange, &T::SetPrintRange).def(prAllPages);
    prop("ToPage", &T::ToPage, &T::SetToPage).def(0);
}

// Out-of-range values are pulled to the nearest limit, not refused: 0 becomes 1 and 5000 becomes
// 999.
void TPrintDialog::SetCopies(int value) { FCopies = std::clamp(value, 1, MaxCopies); }

bool TPrintDialog::Execute() {
    auto form = std::make_unique<TPrintDialogForm>(nullptr);
    // Called by hand because make_unique only runs the constructor, whereas CreateNewForm would do
    // both.
    form->AfterConstruction();
    TPrintDialogForm& f = *form;
    Prepare(f);
    // Starts with the current values, so page numbers the user was not asked for stay as they
    // were. The OK handler refers to this local and to the form, and both last until RunModal has
    // returned.
    TFigures figures{FCopies, FFromPage, FToPage};
    f.OnAccept = [this, &f, &figures] {
        if (ReadFigures(f, figures)) f.SetModalResult(mrOk);
    };
    if (RunModal(f) != mrOk) return false;
    Accept(f, figures);
    return true;
}

void TPrintDialog::Prepare(TPrintDialogForm& form) {
    ShowPrinter(form);
    form.PrintToFileBox()->SetVisible(FOptions.Contains(poPrintToFile));
    form.PrintToFileBox()->SetEnabled(!FOptions.Contains(poDisablePrintToFile));
    form.PrintToFileBox()->SetChecked(FPrintToFile);

    const bool pages = FOptions.Contains(poPageNums);
    const bool selection = FOptions.Contains(poSelection);
    form.PagesBox()->SetEnabled(pages);
    form.FromEdit()->SetEnabled(pages);
    form.ToEdit()->SetEnabled(pages);
    form.SelectionBox()->SetEnabled(selection);
    // A range the options do not offer cannot be the one shown chosen.
    TChoiceBox* range = form.AllPagesBox();
    // If the program asks for prPageNums without poPageNums in the options, "all pages" is shown
    // chosen instead; prSelection works the same way with poSelection.
    if (FPrintRange == prPageNums && pages) range = form.PagesBox();
    else if (FPrintRange == prSelection && selection) range = form.SelectionBox();
    range->SetChecked(true);
    form.FromEdit()->SetText(IntToStr(FFromPage));
    form.ToEdit()->SetText(IntToStr(FToPage));
    // Must follow the two SetText calls above, or filling the edits could count as typing and
    // override the range just checked.
    form.ChoosePagesWhenTyped();

    form.CopiesEdit()->SetText(IntToStr(FCopies));
    form.CollateBox()->SetChecked(FCollate);

    form.HelpButton()->SetVisible(FOptions.Contains(poHelp));
    form.HelpButton()->OnClick = [this](TObject*) {
        if (Application) Application->HelpContext(HelpContext());
    };
}

// Works on a copy and hands it over only when every check has passed, so a refusal halfway through
// leaves no mixed figures behind. The checks stop at the first failure, which gives the user one
// notice at a time.
bool TPrintDialog::ReadFigures(TPrintDialogForm& form, TFigures& figures) {
    TFigures read = figures;
    if (!form.ReadCopies(read.Copies)) return false;
    // The page edits are read only when their range is chosen, so leftover text in them cannot
    // block printing everything. The limits are the dialog's MinPage and MaxPage, and their
    // defaults of 0 admit page 0 alone.
    if (form.PagesBox()->Checked() && !form.ReadPages(FMinPage, FMaxPage, read.FromPage, read.ToPage)) return false;
    if (!form.MayTakeOutputFile()) return false;
    figures = read;
    return true;
}

void TPrintDialog::Accept(const TPrintDialogForm& form, const TFigures& figures) {
    ApplyPrinter(form);
    Printer()->SetCopies(figures.Copies);
    Printer()->SetCollate(form.CollateBox()->Checked());

    FCopies = figures.Copies;
    FCollate = form.CollateBox()->Checked();
    // When the box was not offered, the property keeps the value the program gave it.
    if (form.PrintToFileBox()->Visible()) FPrintToFile = form.PrintToFileBox()->Checked();
    if (form.PagesBox()->Checked()) {
        FPrintRange = prPageNums;
        FFromPage = figures.FromPage;
        FToPage = figures.ToPage;
    } else {
        // FromPage and ToPage are left alone here, so the last page range is offered again next
        // time.
        FPrintRange = form.SelectionBox()->Checked() ? prSelection : prAllPages;
    }
}

// ---------------------------------------------------------------- TPrinterSetupDialog

QZ_DEFINE_CLASS(TPrinterSetupDialog)

bool TPrinterSetupDialog::Execute() {
    auto form = std::make_unique<TPrinterSetupForm>(nullptr);
    form->AfterConstruction();
    TPrinterSetupForm& f = *form;
    ShowPrinter(f);
    // Asks for the paper of the printer selected in the list, which need not be the one in use:
    // the printer itself is not switched until OK.
    auto showPaper = [&f](TObject*) { f.PaperLabel()->SetCaption(Printer()->PaperName(f.PrinterList()->ItemIndex())); };
    // Called once by hand for the printer shown at the start; after that the list's OnSelect keeps
    // the label up to date.
    showPaper(nullptr);
    f.PrinterList()->OnSelect = showPaper;
    (Printer()->Orientation() == poLandscape ? f.LandscapeBox() : f.PortraitBox())->SetChecked(true);
    f.OnAccept = [&f] {
        if (f.MayTakeOutputFile()) f.SetModalResult(mrOk);
    };
    if (RunModal(f) != mrOk) return false;
    ApplyPrinter(f);
    // Set after ApplyPrinter, so the orientation goes to the newly chosen printer and not to the
    // one before it.
    Printer()->SetOrientation(f.LandscapeBox()->Checked() ? poLandscape : poPortrait);
    return true;
}

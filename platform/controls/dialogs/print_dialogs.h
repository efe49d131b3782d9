#pragma once
// TPrintDialog and TPrinterSetupDialog: what to print and how many copies,
// and how the printer is set up. Both work on the application's printer
// (Printer()): accepting writes the choice to it, cancelling leaves it as it
// was.
#include "platform/classes/type_names.h"
#include "platform/controls/dialogs/common_dialog.h"
#include "platform/rtl/set.h"

class TPrintDialogForm;
class TPrinterSetupForm;

enum TPrintRange { prAllPages, prSelection, prPageNums };
QZ_ENUM_NAMES(TPrintRange, prAllPages, prSelection, prPageNums)

enum TPrintDialogOption { poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile };
QZ_ENUM_NAMES(TPrintDialogOption, poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile)
using TPrintDialogOptions = TSet<TPrintDialogOption>;

class TPrintDialog : public TCommonDialog {
    QZ_OBJECT(TPrintDialog, TCommonDialog)
public:
    static constexpr int MaxCopies = 999;

    explicit TPrintDialog(TComponent* owner) : TCommonDialog(owner) {}

    // Kept within 1..MaxCopies.
    int Copies() const { return FCopies; }
    void SetCopies(int value);
    // Whole copies one after the other rather than each page so many times.
    bool Collate() const { return FCollate; }
    void SetCollate(bool value) { FCollate = value; }
    int FromPage() const { return FFromPage; }
    void SetFromPage(int value) { FFromPage = value; }
    int ToPage() const { return FToPage; }
    void SetToPage(int value) { FToPage = value; }
    // The pages a user may ask for.
    int MinPage() const { return FMinPage; }
    void SetMinPage(int value) { FMinPage = value; }
    int MaxPage() const { return FMaxPage; }
    void SetMaxPage(int value) { FMaxPage = value; }
    TPrintRange PrintRange() const { return FPrintRange; }
    void SetPrintRange(TPrintRange value) { FPrintRange = value; }
    // The "Print to file" box, shown with poPrintToFile.
    bool PrintToFile() const { return FPrintToFile; }
    void SetPrintToFile(bool value) { FPrintToFile = value; }
    // poPageNums and poSelection offer those ranges; poHelp shows a Help
    // button that asks the application for HelpContext; poDisablePrintToFile
    // greys the "Print to file" box. poWarning is kept: the PDF file printer
    // is always there, so there is nothing to warn of.
    TPrintDialogOptions Options() const { return FOptions; }
    void SetOptions(TPrintDialogOptions value) { FOptions = value; }

    // On OK the choice is written back, and the printer takes the chosen
    // printer, the copies, collation and the output file.
    bool Execute() override;

private:
    // What the user typed, read when OK is pressed.
    struct TFigures {
        int Copies;
        int FromPage;
        int ToPage;
    };
    void Prepare(TPrintDialogForm& form);
    // False (after telling the user) when the typed figures or the output
    // file cannot be taken; `figures` is then left as it was.
    bool ReadFigures(TPrintDialogForm& form, TFigures& figures);
    void Accept(const TPrintDialogForm& form, const TFigures& figures);

    int FCopies = 1;
    bool FCollate = false;
    int FFromPage = 0;
    int FToPage = 0;
    int FMinPage = 0;
    int FMaxPage = 0;
    TPrintRange FPrintRange = prAllPages;
    bool FPrintToFile = false;
    TPrintDialogOptions FOptions;
};

class TPrinterSetupDialog : public TCommonDialog {
    QZ_OBJECT(TPrinterSetupDialog, TCommonDialog)
public:
    explicit TPrinterSetupDialog(TComponent* owner) : TCommonDialog(owner) {}

    // Shows the paper of the printer chosen in its list. On OK the printer
    // takes the chosen printer, orientation and output file.
    bool Execute() override;
};

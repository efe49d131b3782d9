#pragma once
// The forms the print and printer set-up dialogs show. Both start with the
// printer and the file it prints to (typed, or chosen with Browse) and end
// with OK and Cancel; the print form adds the pages and the copies, the
// set-up form the orientation and the paper.
#include <functional>

#include "platform/controls/core/form.h"

class TButton;
class TChoiceBox;
class TDialogList;
class TEdit;
class TLabel;

class TPrinterForm : public TForm {
    QZ_OBJECT(TPrinterForm, TForm)
public:
    TPrinterForm(TComponent* owner, const String& caption, int clientHeight);

    // The output file as typed, without surrounding blanks; empty for the
    // printer's own choice of name.
    String OutputFile() const;
    // False (after telling the user) when the output file is a folder or its
    // folder is not there.
    bool MayTakeOutputFile();

    TDialogList* PrinterList() const { return FPrinterList; }
    TEdit* FileEdit() const { return FFileEdit; }
    TButton* BrowseButton() const { return FBrowseButton; }
    TButton* OkButton() const { return FOkButton; }
    TButton* CancelButton() const { return FCancelButton; }

    // OK was pressed (button or Enter): the owner checks the choice and sets
    // ModalResult when the dialog may close.
    std::function<void()> OnAccept;

protected:
    // OK and Cancel at `top`, last in the tab order.
    void AddOkCancel(int top);
    // Tells the user what is wrong and gives `edit` the focus to mend it.
    void Refuse(const String& text, TEdit* edit);
    // Where the controls below the printer rows begin.
    static constexpr int BodyTop = 118;

private:
    void Browse();

    TDialogList* FPrinterList = nullptr;
    TEdit* FFileEdit = nullptr;
    TButton* FBrowseButton = nullptr;
    TButton* FOkButton = nullptr;
    TButton* FCancelButton = nullptr;
};

class TPrintDialogForm : public TPrinterForm {
    QZ_OBJECT(TPrintDialogForm, TPrinterForm)
public:
    explicit TPrintDialogForm(TComponent* owner);

    // Typing a page number chooses the page range.
    void ChoosePagesWhenTyped();

    TChoiceBox* PrintToFileBox() const { return FPrintToFileBox; }
    TChoiceBox* AllPagesBox() const { return FAllPagesBox; }
    TChoiceBox* PagesBox() const { return FPagesBox; }
    TChoiceBox* SelectionBox() const { return FSelectionBox; }
    TEdit* FromEdit() const { return FFromEdit; }
    TEdit* ToEdit() const { return FToEdit; }
    TEdit* CopiesEdit() const { return FCopiesEdit; }
    TChoiceBox* CollateBox() const { return FCollateBox; }
    TButton* HelpButton() const { return FHelpButton; }

    // Each takes the notice and the focus to the edit at fault and answers
    // false when its figures cannot be taken.
    bool ReadCopies(int& copies);
    bool ReadPages(int minPage, int maxPage, int& fromPage, int& toPage);

protected:
    void DoShow() override;

private:
    TChoiceBox* FPrintToFileBox = nullptr;
    TChoiceBox* FAllPagesBox = nullptr;
    TChoiceBox* FPagesBox = nullptr;
    TChoiceBox* FSelectionBox = nullptr;
    TEdit* FFromEdit = nullptr;
    TEdit* FToEdit = nullptr;
    TEdit* FCopiesEdit = nullptr;
    TChoiceBox* FCollateBox = nullptr;
    TButton* FHelpButton = nullptr;
};

class TPrinterSetupForm : public TPrinterForm {
    QZ_OBJECT(TPrinterSetupForm, TPrinterForm)
public:
    explicit TPrinterSetupForm(TComponent* owner);

    TChoiceBox* PortraitBox() const { return FPortraitBox; }
    TChoiceBox* LandscapeBox() const { return FLandscapeBox; }
    TLabel* PaperLabel() const { return FPaperLabel; }

protected:
    void DoShow() override;

private:
    TChoiceBox* FPortraitBox = nullptr;
    TChoiceBox* FLandscapeBox = nullptr;
    TLabel* FPaperLabel = nullptr;
};

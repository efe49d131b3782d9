// What the rich-text editor's tools do to its copy: the file commands with
// their question about unsaved changes, printing, and the formatting of the
// selection and its paragraphs.
#include "lib/application/form_companion.h"
#include "lib/bars/colour_palette.h"
#include "lib/bars/rich_text_editor.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/lists/combo_box.h"
#include "platform/controls/dialogs/file_dialogs.h"
#include "platform/controls/dialogs/print_dialogs.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/files.h"
#include "platform/windows/windows.h"

namespace {

constexpr Integer RecordChangesMessage = 74;

}  // namespace

// Each tool button's click ends here with its option. The refresh after the command brings the
// pressed and enabled states in line with the new selection; the combo boxes have handlers of
// their own, and their options fall to the default, which skips it.
void TFrRichEditE::RunTool(TQzRichEditorOption option) {
    switch (option) {
        case repBtnNew: NewDocument(); break;
        case repBtnOpen: OpenDocument(); break;
        case repBtnSave: SaveDocument(); break;
        case repBtnSaveAs: SaveDocumentAs(); break;
        case repBtnPrint: PrintDocument(); break;
        case repBtnSearch: FRichEdit->ExecuteFindDialog(); break;
        case repBtnReplace: FRichEdit->ExecuteReplaceDialog(); break;
        case repBtnCut: FRichEdit->Perform(WM_CUT, 0, 0); break;
        case repBtnCopy: FRichEdit->Perform(WM_COPY, 0, 0); break;
        case repBtnPaste: FRichEdit->Perform(WM_PASTE, 0, 0); break;
        case repBtnUndo:
            // StartEdit goes before the change, as in the formatting commands, so that the copy is
            // in an edit when its text alters.
            FRichEdit->StartEdit();
            FRichEdit->Undo();
            break;
        case repBtnInsertOLE:
            FRichEdit->StartEdit();
            FRichEdit->InsertObjectDialog();
            break;
        case repBtnFontDialog: FRichEdit->ExecuteFontDialog(); break;
        case repBtnFontColor: ColourClicked(); break;
        case repBtnBold:
        case repBtnItalic:
        case repBtnUnderline: StyleToggled(option); break;
        case repBtnAlignLeft: AlignmentChosen(taLeftJustify); break;
        case repBtnAlignCenter: AlignmentChosen(taCenter); break;
        case repBtnAlignRight: AlignmentChosen(taRightJustify); break;
        case repBtnBullets: BulletsToggled(); break;
        default: return;
    }
    RefreshTools();
}

// ---------------------------------------------------------------- files

bool TFrRichEditE::KeepUnsavedChanges() {
    // True means the caller may go on and replace the text; an unmodified copy needs no question.
    if (!FRichEdit->Modified()) return true;
    const TQzButtonKind answer = StyledMessageBoxIdFmt(3, "System", RecordChangesMessage, {FFileName}, "", 0,
                                                       {bkiYes, bkiNo, bkiCancel}, bkiYes);
    // The result of the save is passed on: Yes followed by Cancel in the file dialog gives false,
    // so New or Open stops and the text stays.
    if (answer == bkiYes) return SaveDocument();
    return answer == bkiNo;
}

void TFrRichEditE::NewDocument() {
    if (!KeepUnsavedChanges()) return;
    // Back to the caption that stands for "no file yet", so the next save asks for a name and
    // cannot overwrite the previous document.
    FFileName = DocumentCaption();
    FRichEdit->Blob()->Clear();
    FRichEdit->SetModified(false);
    ShowModified();
}

void TFrRichEditE::OpenDocument() {
    // The question comes first; the file dialog opens only once the present text may go.
    if (!KeepUnsavedChanges() || !FOpenDialog->Execute()) return;
    // Loaded before FFileName changes, so a file that fails to load with an exception leaves the
    // old name in place.
    FRichEdit->Blob()->LoadFromFile(FOpenDialog->FileName());
    FFileName = FOpenDialog->FileName();
    SetCaption(FTitle + " - " + ExtractFileName(FFileName));
    if (FRichEdit->CanFocus()) FRichEdit->SetFocus();
    // Reset after the load, which may itself mark the copy as modified.
    FRichEdit->SetModified(false);
    ShowModified();
}

// A document not saved yet still carries the "Document" caption as its name.
bool TFrRichEditE::SaveDocument() {
    if (FFileName == DocumentCaption()) return SaveDocumentAs();
    SaveTo(FFileName);
    return true;
}

bool TFrRichEditE::SaveDocumentAs() {
    // This false travels through SaveDocument and KeepUnsavedChanges up to the command that wanted
    // to replace the text.
    if (!FSaveDialog->Execute()) return false;
    FFileName = FSaveDialog->FileName();
    SaveTo(FFileName);
    SetCaption(FTitle + " - " + ExtractFileName(FFileName));
    return true;
}

void TFrRichEditE::SaveTo(const String& fileName) {
    FRichEdit->Lines()->SaveToFile(fileName);
    // Reached only when the file was written; an exception from SaveToFile leaves the copy marked
    // as modified. FWaitingToUpdate is left alone, since a file is not the control.
    FRichEdit->SetModified(false);
    ShowModified();
}

void TFrRichEditE::PrintDocument() {
    FPrintDialog->SetCollate(true);
    if (!FPrintDialog->Execute()) return;
    // The dialog gave the printer the copies, which go with the one job.
    FRichEdit->Print("RichEdit");
}

// ---------------------------------------------------------------- formatting

void TFrRichEditE::FontNameChosen() {
    // An empty name changes nothing, and the refresh below shows the selection's own font again.
    const String name = ComboText(repComboFont);
    if (!name.empty()) {
        FRichEdit->StartEdit();
        FRichEdit->SelAttributes()->SetName(name);
    }
    RefreshTools();
    // Focus returns to the text, so the user can go on typing in the chosen font.
    if (FRichEdit->CanFocus()) FRichEdit->SetFocus();
}

// A typed size that is no whole number above 0 changes nothing; the combo
// box shows the selection's size again.
void TFrRichEditE::FontSizeChosen() {
    Integer size = 0;
    // "12" sets size 12, while "0", "-3" and "abc" fail one of the two tests and leave the text as
    // it was.
    if (TryStrToInt(ComboText(repComboFontSize), size) && size > 0) {
        FRichEdit->StartEdit();
        FRichEdit->SelAttributes()->SetSize(size);
    }
    RefreshTools();
    if (FRichEdit->CanFocus()) FRichEdit->SetFocus();
}

void TFrRichEditE::StyleToggled(TQzRichEditorOption option) {
    // Anything but bold and italic counts as underline, which holds because RunTool passes just
    // these three options.
    const TFontStyle bit = option == repBtnBold ? fsBold : option == repBtnItalic ? fsItalic : fsUnderline;
    FRichEdit->StartEdit();
    // One bit is changed in the set read from the selection, so the others survive: bold and
    // italic with the italic button now up leaves bold.
    TFontStyles style = FRichEdit->SelAttributes()->Style();
    if (Button(option)->Down()) style.Include(bit);
    else style.Exclude(bit);
    FRichEdit->SelAttributes()->SetStyle(style);
}

void TFrRichEditE::AlignmentChosen(TAlignment alignment) {
    FRichEdit->StartEdit();
    FRichEdit->Paragraph()->SetAlignment(alignment);
}

void TFrRichEditE::BulletsToggled() {
    FRichEdit->StartEdit();
    // The button has already switched when its click arrives, so Down is the state the user wants.
    FRichEdit->Paragraph()->SetNumbering(Button(repBtnBullets)->Down() ? nsBullet : nsNone);
}

void TFrRichEditE::ColourClicked() {
    FRichEdit->StartEdit();
    // Applies the colour last picked in the palette, black until one has been picked.
    FRichEdit->SelAttributes()->SetColor(FCurrentColor);
}

void TFrRichEditE::ColourDropped() {
    // Made at the first drop and kept for later ones; the form owns it and destroys it.
    if (!FPalette) FPalette = new TFrToolFontColor(this);
    TCustomForm* palette = FPalette;
    const TModalResult answer =
        ShowDropDownFormAt(this, palette, TFrToolFontColor::StaticClass(), eclBottomLeft, Button(repBtnFontColor));
    // Closing the palette without a choice keeps both the current colour and the text.
    if (answer != mrOk) return;
    FRichEdit->StartEdit();
    FCurrentColor = static_cast<TFrToolFontColor*>(FPalette)->ChosenColor();
    FRichEdit->SelAttributes()->SetColor(FCurrentColor);
    // The button paints a bar in FCurrentColor, so it has to be drawn again to show the new one.
    Button(repBtnFontColor)->Invalidate();
    RefreshTools();
}

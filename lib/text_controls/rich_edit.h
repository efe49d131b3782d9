#pragma once
// The library's rich-text control, in two layers. TQzCustomRichEditOle adds
// to the rich edit what the library needs beyond it: embedded objects
// inserted from files, the find and replace dialogs, the font and colour
// dialogs, character formatting from a font, the location text and the
// clipboard and undo queries. TQzCustomRichEdit dresses it like the memo
// (caption label, named sets, frame, shadow, skinned scroll bars, privilege,
// required check, automatic popup menu by PopupOptions), stores its content
// as rich text in the form file ("Data") and moves it through its content
// adapter, TQzRichEditBlob. TQzRichEdit publishes it.
#include <functional>
#include <memory>
#include <vector>

#include "lib/text_controls/text_blob.h"
#include "lib/text_controls/text_control.h"
#include "lib/text_controls/text_popup.h"
#include "platform/controls/rich/rich_edit.h"

class TColorDialog;
class TFindDialog;
class TFontDialog;
class TQzCustomRichEdit;
class TQzRichEditText;
class TReplaceDialog;

enum TQzRichEditorOption {
    repBtnNew,
    repBtnOpen,
    repBtnSave,
    repBtnSaveAs,
    repBtnPrint,
    repBtnSearch,
    repBtnReplace,
    repBtnCut,
    repBtnCopy,
    repBtnPaste,
    repBtnUndo,
    repBtnInsertOLE,
    repComboFont,
    repComboFontSize,
    repBtnFontDialog,
    repBtnFontColor,
    repBtnBold,
    repBtnItalic,
    repBtnUnderline,
    repBtnAlignLeft,
    repBtnAlignCenter,
    repBtnAlignRight,
    repBtnBullets
};
QZ_ENUM_NAMES(TQzRichEditorOption, repBtnNew, repBtnOpen, repBtnSave, repBtnSaveAs, repBtnPrint, repBtnSearch,
              repBtnReplace, repBtnCut, repBtnCopy, repBtnPaste, repBtnUndo, repBtnInsertOLE, repComboFont,
              repComboFontSize, repBtnFontDialog, repBtnFontColor, repBtnBold, repBtnItalic, repBtnUnderline,
              repBtnAlignLeft, repBtnAlignCenter, repBtnAlignRight, repBtnBullets)
using TQzRichEditorOptions = TSet<TQzRichEditorOption>;

enum TQzRichPopupMenuOption { rppCut, rppCopy, rppPaste, rppDelete, rppOpen, rppSaveAs, rppEditor, rppSyncEditor };
QZ_ENUM_NAMES(TQzRichPopupMenuOption, rppCut, rppCopy, rppPaste, rppDelete, rppOpen, rppSaveAs, rppEditor,
              rppSyncEditor)
using TQzRichPopupMenuOptions = TSet<TQzRichPopupMenuOption>;

TQzRichEditorOptions AllRichEditorOptions();
TQzRichPopupMenuOptions AllRichPopupMenuOptions();

// The editor dialog open on a rich edit, as the rich edit sees it.
class TQzRichEditorLink {
public:
    virtual ~TQzRichEditorLink() = default;
    // The control's content comes into the dialog again.
    virtual void LoadFromSource() = 0;
    // The control is about to leave the content the copy was taken from (its
    // record is left): what the user changed in the copy is settled first.
    virtual void SourceLeaving() = 0;
};

class TQzCustomRichEditOle : public TCustomRichEdit {
    QZ_OBJECT(TQzCustomRichEditOle, TCustomRichEdit)
public:
    explicit TQzCustomRichEditOle(TComponent* owner);
    ~TQzCustomRichEditOle() override;

    // Enabled and not read-only.
    virtual bool CanEdit();
    virtual void StartEdit() {}

    // "(lines)   line:column" of the caret.
    String GetLocationText() const;
    void SetSelectionFormat(const CHARFORMAT& format);
    static void InitCharFormat(CHARFORMAT& format);
    // The selection takes the font's style, colour, face, pitch and size.
    void ApplyFont(const TFont& font);
    // The selection and the default attributes go back to plain black text.
    void ResetAttributes();
    bool ExecuteFontDialog();
    bool ExecuteColorDialog();
    void ExecuteFindDialog();
    void ExecuteReplaceDialog();
    // Embeds a picture file the user chooses as an object at the selection;
    // false when the user cancelled.
    bool InsertObjectDialog();
    bool CanCut();
    bool CanCopy() const { return SelLength() > 0; }
    bool CanPaste();
    void PostBarRefresh();

    TFindDialog* FindDialog() const { return FFindDialog.get(); }
    TReplaceDialog* ReplaceDialog() const { return FReplaceDialog.get(); }
    TFontDialog* FontDialog() const { return FFontDialog.get(); }
    TColorDialog* ColorDialog() const { return FColorDialog.get(); }

protected:
    // Set while the content is put back to plain: no edit starts then.
    bool FResetting = false;

private:
    void Find(TFindDialog& dialog);
    void Replace(TReplaceDialog& dialog);
    void DialogClosed();
    void ShowSearchDialog(TFindDialog& dialog);

    std::unique_ptr<TFontDialog> FFontDialog;
    std::unique_ptr<TColorDialog> FColorDialog;
    std::unique_ptr<TFindDialog> FFindDialog;
    std::unique_ptr<TReplaceDialog> FReplaceDialog;
    bool FSavedHideSelection = true;
};

// The rich edit's content travels as rich text, or as plain text when PlainText.
class TQzRichEditBlob : public TQzTextBlob<TQzCustomRichEdit> {
    QZ_OBJECT(TQzRichEditBlob, TQzTextBlob)
public:
    using TQzTextBlob::TQzTextBlob;

protected:
    void TakeBlob(TQzBlob& blob) override;
    void TakeStrings(const TStrings& strings) override;
    void GiveStrings(TStrings& strings) const override;
};

class TQzCustomRichEdit
    : public TQzTextControl<TQzCustomRichEditOle, TQzCustomRichEdit, TQzRichEditText, TQzRichEditBlob> {
    QZ_OBJECT(TQzCustomRichEdit, TQzTextControl)
    friend TQzTextInput;
    friend TQzTextControl;

public:
    explicit TQzCustomRichEdit(TComponent* owner);

    // ---- the overridable steps ----
    virtual void ShowEditor() { ExecuteEditor(true); }
    // The rich-text editor dialog on this control.
    virtual void ExecuteEditor(bool syncReadOnly);
    virtual void CheckRequired();
    virtual bool CanModify();
    // CanModify while the content is shown.
    bool CanEdit() override;
    void StartEdit() override;

    // An empty content in the control's font, the paragraph plain.
    void ResetContent();
    // The font set in the text colour set: the whole font of plain text,
    // the default and typing font of an empty rich text; and the
    // background set's colour.
    void ApplyTextSets();
    // The editor dialog while it runs on this control; nil otherwise.
    TQzRichEditorLink* Editor() const { return FEditor; }
    void SetEditor(TQzRichEditorLink* editor) { FEditor = editor; }

    // ---- published settings of the rich edit alone ----
    TQzRichEditorOptions EditorOptions() const { return FEditorOptions; }
    void SetEditorOptions(TQzRichEditorOptions value) { FEditorOptions = value; }
    TQzRichPopupMenuOptions PopupOptions() const { return FPopupOptions; }
    void SetPopupOptions(TQzRichPopupMenuOptions value) { FPopupOptions = value; }

protected:
    void DefineProperties(TFiler& filer) override;

private:
    // ---- parts and state (rich_edit.cpp) ----
    void AfterLoaded();
    bool HandleBusMessage(TMessage& message);
    void ReadData(TStream& stream);
    void WriteData(TStream& stream);
    bool DataStored(const TPersistent* ancestor);

    // ---- how input differs from the memo's, and the bars (rich_edit_input.cpp) ----
    bool ChangeAllowed() { return CanEdit(); }
    // Pasting and cutting by keys start an edit here, or are refused.
    static bool IsEditKey(Word key, TShiftState shift);
    bool WantsSpecialKey(Word key) const;
    bool ChecksRequiredOnCommit() const { return false; }
    bool NotifiesChange() const { return true; }
    // The window class paints the client; the library adds only the frame.
    bool PaintsOwnBackground() const { return false; }
    bool PrepareScroll(const TMessage&) const { return true; }
    void PlaceBars();
    void FollowBars();

    // ---- popup menu (rich_edit_popup.cpp) ----
    // The entries PopupOptions pick.
    std::vector<TQzTextMenuEntry> PopupEntries();
    const TQzTextFiles& Files() const { return RichTextFiles(); }
    void OpenEditor();

    TQzRichEditorLink* FEditor = nullptr;
    TQzRichEditorOptions FEditorOptions;
    TQzRichPopupMenuOptions FPopupOptions;
};

class TQzRichEdit : public TQzCustomRichEdit {
    QZ_OBJECT(TQzRichEdit, TQzCustomRichEdit)
public:
    explicit TQzRichEdit(TComponent* owner) : TQzCustomRichEdit(owner) {}
};

// The rich-text editor dialog, run modally with its title on the control;
// `syncReadOnly`: a control that may not be changed opens it read-only.
// The rich-text editor sets it when the library starts; without one the
// editor entry does nothing.
using TQzRichEditorDialog = std::function<void(const String& title, TQzCustomRichEdit& edit, bool syncReadOnly)>;
void SetRichEditorDialog(TQzRichEditorDialog dialog);

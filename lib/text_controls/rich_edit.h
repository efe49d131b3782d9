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

#include "lib/drawing/draw_shape_types.h"
#include "lib/foundation/graphics/align_info.h"
#include "lib/foundation/values/blob.h"
#include "lib/text_controls/text_input.h"
#include "lib/text_controls/text_scroll_bars.h"
#include "platform/controls/rich/rich_edit.h"

class TColorDialog;
class TFindDialog;
class TFontDialog;
class TQzCustomRichEdit;
class TQzILabel;
class TQzLinkEvt;
class TQzMemoryLabel;
class TQzPopupMenu;
class TQzPrivilege;
class TQzRichEditText;
class TQzSetBackGround;
class TQzSetColor;
class TQzSingleLabel;
class TQzTextBar;
class TReplaceDialog;
class TShape;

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

class TQzRichEditBlob : public TQzBlob {
    QZ_OBJECT(TQzRichEditBlob, TQzBlob)
public:
    explicit TQzRichEditBlob(TQzCustomRichEdit& edit) : FEdit(edit) {}

    // Each of these starts an edit of the control first.
    void Clear() override;
    void LoadFromFile(const String& fileName) override;
    // Another blob or a string list replaces the content; nil only empties it.
    void Assign(const TPersistent* source) override;

    bool IsEmpty() const override;
    // Rich text, or plain text when PlainText; without starting an edit.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;

protected:
    void AssignTo(TPersistent* dest) const override;

private:
    TQzCustomRichEdit& FEdit;
};

class TQzCustomRichEdit : public TQzTextInput<TQzCustomRichEditOle, TQzCustomRichEdit> {
    QZ_OBJECT(TQzCustomRichEdit, TQzTextInput)
    friend TQzTextInput;

public:
    explicit TQzCustomRichEdit(TComponent* owner);
    ~TQzCustomRichEdit() override;

    // ---- update protocol ----
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const;
    void SetName(const String& value) override;

    // ---- the overridable steps ----
    virtual void UpdateData() {}
    virtual void ResetData() {}
    virtual TObject* GetField() { return nullptr; }
    // Loads the content before the editor opens (the data-aware rich edit).
    virtual void LoadContent() {}
    virtual void UpdateState();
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
    void SyncBar();
    TQzRichEditBlob* Blob() const { return FBlob.get(); }
    // The editor dialog while it runs on this control; nil otherwise.
    TQzRichEditorLink* Editor() const { return FEditor; }
    void SetEditor(TQzRichEditorLink* editor) { FEditor = editor; }
    TQzTextBar* Bar() const { return FBar; }
    void AttachBar(TQzTextBar* bar);
    void DetachBar() { FBar = nullptr; }

    // ---- requested states; the window follows the effective ones ----
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) override;
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);

    // ---- published settings ----
    bool SyncScrollBars() const { return FSyncScrollBars; }
    TScrollStyle ScrollBars() const { return TCustomMemo::ScrollBars(); }
    TQzAlignHor AlignHor() const { return FAlignHor; }
    TQzAlignVer AlignVer() const { return FAlignVer; }
    const String& RegistryDirectory() const { return FRegistryDirectory; }
    void SetRegistryDirectory(const String& value) { FRegistryDirectory = value; }
    TQzRichEditText* TextGroup() const { return FText.get(); }
    void SetTextGroup(TQzRichEditText* value);
    TQzILabel* ILabel() const { return FILabel.get(); }
    void SetILabel(TQzILabel* value);
    TQzSingleLabel* CaptionLabel() const { return FCaptionLabel; }
    TQzMemoryLabel* CaptionId() const { return FCaptionId.get(); }
    void SetCaptionId(TQzMemoryLabel* value);
    Integer EditLines() const { return FEditLines; }
    void SetEditLines(Integer value);
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzSetBackGround* SetBackGroundCorner() const { return FSetBackGroundCorner.get(); }
    void SetSetBackGroundCorner(TQzSetBackGround* value);
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value);
    TQzSetColor* SetColSelBox() const { return FSetColSelBox.get(); }
    void SetSetColSelBox(TQzSetColor* value);
    TQzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBorderStyle value);
    bool Shadow() const { return FShadow; }
    void SetShadow(bool value);
    TShape* ShadowShape() const { return FShadowShape; }
    TQzRichEditorOptions EditorOptions() const { return FEditorOptions; }
    void SetEditorOptions(TQzRichEditorOptions value) { FEditorOptions = value; }
    TQzRichPopupMenuOptions PopupOptions() const { return FPopupOptions; }
    void SetPopupOptions(TQzRichPopupMenuOptions value) { FPopupOptions = value; }
    bool Required() const { return FRequired; }
    void SetRequired(bool value) { FRequired = value; }
    TQzPrivilege* Privilege() const { return FPrivilege.get(); }
    void SetPrivilege(TQzPrivilege* value);

    const TQzTextScrollBars& SkinnedBars() const { return FBars; }
    TQzPopupMenu* AutoPopupMenu() const { return FAutoMenu; }
    void RunPopupAction(Integer label);

    TNotifyEvent OnLabelClick;
    TNotifyEvent OnLabelDblClick;

protected:
    void DefineProperties(TFiler& filer) override;
    void Loaded() override;
    TPopupMenu* GetPopupMenu() const override;
    void Notification(TComponent* component, TOperation operation) override;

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
    TQzPopupMenu* BuildPopupMenu();

    std::unique_ptr<TQzLinkEvt> FLink;
    TQzSingleLabel* FCaptionLabel = nullptr;
    std::unique_ptr<TQzILabel> FILabel;
    std::unique_ptr<TQzRichEditText> FText;
    std::unique_ptr<TQzMemoryLabel> FCaptionId;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetBackGround> FSetBackGroundCorner;
    std::unique_ptr<TQzSetColor> FSetColBox;
    std::unique_ptr<TQzSetColor> FSetColSelBox;
    std::unique_ptr<TQzRichEditBlob> FBlob;
    std::unique_ptr<TQzPrivilege> FPrivilege;
    TQzTextScrollBars FBars;
    mutable TQzPopupMenu* FAutoMenu = nullptr;
    TShape* FShadowShape = nullptr;
    TQzTextBar* FBar = nullptr;
    TQzRichEditorLink* FEditor = nullptr;
    TQzAlignInfo FAlignInfo;

    bool FSyncScrollBars = false;
    TQzAlignHor FAlignHor = alhLeft;
    TQzAlignVer FAlignVer = alvTop;
    String FRegistryDirectory;
    Integer FEditLines = 0;
    TQzBorderStyle FBorderStyle = bos3D;
    bool FShadow = false;
    TQzRichEditorOptions FEditorOptions;
    TQzRichPopupMenuOptions FPopupOptions;
    bool FRequired = false;
    bool FVisible = true;
    bool FEnabled = true;
    bool FReadOnly = false;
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

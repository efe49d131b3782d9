#pragma once
// TQzCustomMemo: the library's multi-line plain-text control, a memo dressed
// like the other data controls: a caption label above it, colours and font
// from named sets, a frame it draws itself, an optional shadow and
// transparent look, skinned scroll bars, a privilege, a required check, a
// text from a package text (ValueId), the whole text in the form file as
// "Data", and an automatic popup menu. Everything that loads, saves or
// clears it from outside goes through its content adapter, TQzMemoBlob.
// TQzMemo publishes it.
#include <memory>

#include "lib/drawing/draw_shape_types.h"
#include "lib/foundation/graphics/align_info.h"
#include "lib/foundation/values/blob.h"
#include "lib/text_controls/text_input.h"
#include "lib/text_controls/text_scroll_bars.h"
#include "platform/controls/stock/memo.h"

class TQzCustomMemo;
class TQzILabel;
class TQzLinkEvt;
class TQzMemoText;
class TQzMemoryLabel;
class TQzMemoryMessage;
class TQzMemoryText;
class TQzPopupMenu;
class TQzPrivilege;
class TQzSetBackGround;
class TQzSetColor;
class TQzSingleLabel;
class TQzTextBar;
class TShape;

class TQzMemoBlob : public TQzBlob {
    QZ_OBJECT(TQzMemoBlob, TQzBlob)
public:
    explicit TQzMemoBlob(TQzCustomMemo& memo) : FMemo(memo) {}

    // Each of these starts an edit of the memo first.
    void Clear() override;
    void LoadFromFile(const String& fileName) override;
    // Another blob or a string list replaces the text; nil only empties it.
    void Assign(const TPersistent* source) override;

    bool IsEmpty() const override;
    // The lines, without starting an edit.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;

protected:
    void AssignTo(TPersistent* dest) const override;

private:
    TQzCustomMemo& FMemo;
};

class TQzCustomMemo : public TQzTextInput<TCustomMemo, TQzCustomMemo> {
    QZ_OBJECT(TQzCustomMemo, TQzTextInput)
    friend TQzTextInput;

public:
    explicit TQzCustomMemo(TComponent* owner);
    ~TQzCustomMemo() override;

    // ---- update protocol ----
    void BeginUpdate();
    void EndUpdate();
    // The link updating, or the memo being read.
    bool IsUpdating() const;
    void SetName(const String& value) override;

    // ---- the overridable steps ----
    // The data field behind the memo; none here.
    virtual TObject* GetField() { return nullptr; }
    // Writes the text to where it comes from; nowhere here.
    virtual void UpdateData() {}
    // Reloads the text from where it comes from; from nowhere here.
    virtual void ResetData() {}
    // Loads the content before the editor opens (the data-aware memo).
    virtual void LoadContent() {}
    // Applies every setting to the window and the attached parts.
    virtual void UpdateState();
    // Before the first change of an edit cycle.
    virtual void StartEdit();
    // Raises when a required memo is empty.
    virtual void CheckRequired();
    virtual bool CanModify();

    // The attached bar shows the memo's state again.
    void SyncBar();
    // "(lines) line:column" of the caret.
    String GetLocationText() const;
    TQzMemoBlob* Blob() const { return FBlob.get(); }
    // The bar bound to the memo; attaching makes a previous one let go.
    TQzTextBar* Bar() const { return FBar; }
    void AttachBar(TQzTextBar* bar);
    void DetachBar() { FBar = nullptr; }

    // The popup menu offers the editor only while set.
    bool EditorEntry() const { return FEditorEntry; }
    void SetEditorEntry(bool value) { FEditorEntry = value; }
    TNotifyEvent OnLabelClick;
    TNotifyEvent OnLabelDblClick;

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
    TQzMemoryText* ValueId() const { return FValueId.get(); }
    void SetValueId(TQzMemoryText* value);
    const String& RegistryDirectory() const { return FRegistryDirectory; }
    void SetRegistryDirectory(const String& value) { FRegistryDirectory = value; }
    TQzMemoText* TextGroup() const { return FText.get(); }
    void SetTextGroup(TQzMemoText* value);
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
    // Kept for form files: text here is Unicode, with no OEM code page to pass through.
    bool OEMConvert() const { return FOEMConvert; }
    void SetOEMConvert(bool value) { FOEMConvert = value; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool Required() const { return FRequired; }
    void SetRequired(bool value) { FRequired = value; }
    bool RequiredOnExit() const { return FRequiredOnExit; }
    void SetRequiredOnExit(bool value) { FRequiredOnExit = value; }
    bool RequiredName() const { return FRequiredName; }
    void SetRequiredName(bool value) { FRequiredName = value; }
    const String& RequiredText() const { return FRequiredText; }
    void SetRequiredText(const String& value) { FRequiredText = value; }
    TQzMemoryMessage* RequiredTextId() const { return FRequiredTextId.get(); }
    void SetRequiredTextId(TQzMemoryMessage* value);
    TQzPrivilege* Privilege() const { return FPrivilege.get(); }
    void SetPrivilege(TQzPrivilege* value);

    const TQzTextScrollBars& SkinnedBars() const { return FBars; }
    TQzPopupMenu* AutoPopupMenu() const { return FAutoMenu; }
    // The popup action of the entry with that label number.
    void RunPopupAction(Integer label);

protected:
    void DefineProperties(TFiler& filer) override;
    void Loaded() override;
    TPopupMenu* GetPopupMenu() const override;
    void PaintWindow(HDC dc) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    // ---- parts and state (memo.cpp) ----
    void AfterLoaded();
    bool HandleBusMessage(TMessage& message);
    void PostBarRefresh();
    void ReadData(TReader& reader);
    void WriteData(TWriter& writer);
    bool DataStored(const TPersistent* ancestor) const;

    // ---- how input differs from the rich edit's (memo_input.cpp) ----
    bool ChangeAllowed() { return CanModify(); }
    bool IsEditKey(Word key, TShiftState) const { return key == VK_DELETE || key == VK_BACK; }
    bool WantsSpecialKey(Word key) const;
    bool ChecksRequiredOnCommit() const { return FRequiredOnExit; }
    bool NotifiesChange() const { return !IsUpdating(); }
    void PlaceBars();
    void FollowBars();

    // ---- frame and painting (memo_paint.cpp) ----
    // The memo paints its background itself, over the parent's when transparent.
    bool PaintsOwnBackground() const { return true; }
    bool PrepareScroll(const TMessage& message);
    TQzSetBackGround* EffectiveBackGround();

    // ---- popup menu (memo_popup.cpp) ----
    TQzPopupMenu* BuildPopupMenu();

    std::unique_ptr<TQzLinkEvt> FLink;
    TQzSingleLabel* FCaptionLabel = nullptr;
    std::unique_ptr<TQzILabel> FILabel;
    std::unique_ptr<TQzMemoText> FText;
    std::unique_ptr<TQzMemoryLabel> FCaptionId;
    std::unique_ptr<TQzMemoryText> FValueId;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetBackGround> FSetBackGroundCorner;
    std::unique_ptr<TQzSetColor> FSetColBox;
    std::unique_ptr<TQzSetColor> FSetColSelBox;
    std::unique_ptr<TQzMemoryMessage> FRequiredTextId;
    std::unique_ptr<TQzMemoBlob> FBlob;
    std::unique_ptr<TQzPrivilege> FPrivilege;
    TQzTextScrollBars FBars;
    mutable TQzPopupMenu* FAutoMenu = nullptr;
    TShape* FShadowShape = nullptr;
    TQzTextBar* FBar = nullptr;
    TQzAlignInfo FAlignInfo;

    bool FPaintToDC = false;
    bool FEditorEntry = true;

    bool FSyncScrollBars = false;
    TQzAlignHor FAlignHor = alhLeft;
    TQzAlignVer FAlignVer = alvTop;
    String FRegistryDirectory;
    Integer FEditLines = 0;
    TQzBorderStyle FBorderStyle = bos3D;
    bool FShadow = false;
    bool FTransparent = false;
    bool FOEMConvert = false;
    bool FRequired = false;
    bool FRequiredOnExit = true;
    bool FRequiredName = true;
    String FRequiredText;
    bool FVisible = true;
    bool FEnabled = true;
    bool FReadOnly = false;
};

class TQzMemo : public TQzCustomMemo {
    QZ_OBJECT(TQzMemo, TQzCustomMemo)
public:
    explicit TQzMemo(TComponent* owner) : TQzCustomMemo(owner) {}
};

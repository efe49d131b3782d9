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
#include <vector>

#include "lib/text_controls/text_blob.h"
#include "lib/text_controls/text_control.h"
#include "lib/text_controls/text_popup.h"
#include "platform/controls/stock/memo.h"

class TQzCustomMemo;
class TQzMemoText;
class TQzMemoryMessage;
class TQzMemoryText;
class TQzSetBackGround;

// The memo's content travels as plain text.
class TQzMemoBlob : public TQzTextBlob<TQzCustomMemo> {
    QZ_OBJECT(TQzMemoBlob, TQzTextBlob)
public:
    using TQzTextBlob::TQzTextBlob;

protected:
    void TakeBlob(TQzBlob& blob) override;
    void TakeStrings(const TStrings& strings) override;
    void GiveStrings(TStrings& strings) const override;
};

class TQzCustomMemo : public TQzTextControl<TCustomMemo, TQzCustomMemo, TQzMemoText, TQzMemoBlob> {
    QZ_OBJECT(TQzCustomMemo, TQzTextControl)
    friend TQzTextInput;
    friend TQzTextControl;

public:
    explicit TQzCustomMemo(TComponent* owner);
    ~TQzCustomMemo() override;

    // ---- the overridable steps ----
    // Before the first change of an edit cycle.
    virtual void StartEdit();
    // Raises when a required memo is empty.
    virtual void CheckRequired();
    virtual bool CanModify();

    // "(lines) line:column" of the caret.
    String GetLocationText() const;

    // The popup menu offers the editor only while set.
    bool EditorEntry() const { return FEditorEntry; }
    void SetEditorEntry(bool value) { FEditorEntry = value; }

    // ---- published settings of the memo alone ----
    TQzMemoryText* ValueId() const { return FValueId.get(); }
    void SetValueId(TQzMemoryText* value);
    // Kept for form files: text here is Unicode, with no OEM code page to pass through.
    bool OEMConvert() const { return FOEMConvert; }
    void SetOEMConvert(bool value) { FOEMConvert = value; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool RequiredOnExit() const { return FRequiredOnExit; }
    void SetRequiredOnExit(bool value) { FRequiredOnExit = value; }
    bool RequiredName() const { return FRequiredName; }
    void SetRequiredName(bool value) { FRequiredName = value; }
    const String& RequiredText() const { return FRequiredText; }
    void SetRequiredText(const String& value) { FRequiredText = value; }
    TQzMemoryMessage* RequiredTextId() const { return FRequiredTextId.get(); }
    void SetRequiredTextId(TQzMemoryMessage* value);

protected:
    void DefineProperties(TFiler& filer) override;
    void PaintWindow(HDC dc) override;

private:
    // ---- parts and state (memo.cpp) ----
    void AfterLoaded();
    // The font set whole when it differs from the window's, its colours.
    void ApplyTextSets();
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
    std::vector<TQzTextMenuEntry> PopupEntries();
    const TQzTextFiles& Files() const { return MemoTextFiles(); }
    void OpenEditor();

    std::unique_ptr<TQzMemoryText> FValueId;
    std::unique_ptr<TQzMemoryMessage> FRequiredTextId;

    bool FPaintToDC = false;
    bool FEditorEntry = true;
    bool FTransparent = false;
    bool FOEMConvert = false;
    bool FRequiredOnExit = true;
    bool FRequiredName = true;
    String FRequiredText;
};

class TQzMemo : public TQzCustomMemo {
    QZ_OBJECT(TQzMemo, TQzCustomMemo)
public:
    explicit TQzMemo(TComponent* owner) : TQzCustomMemo(owner) {}
};

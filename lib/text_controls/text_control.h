#pragma once
// TQzTextControl: what the memo and the rich edit are dressed with, written
// once for both: the caption label, the text group (TTextGroup), the named
// sets, the privilege, the content adapter (TBlob), the skinned bars, the
// shadow and the bound bar; the settings that reach them, the requested
// states the window follows through its effective ones, and the refresh
// that applies them all. Where the two differ the control (TSelf) says, to
// this class as a friend:
//   void AfterLoaded()       the link's deferred first load
//   void ApplyTextSets()     the font and colour sets onto the window
//   PopupEntries()           the entries of the automatic popup menu now
//   Files()                  the files its popup entries open and save
//   void OpenEditor()        the editor entry's dialog
// Its methods are in text_control_methods.h, instantiated once per control.
#include <memory>

#include "lib/drawing/draw_shape_types.h"
#include "lib/foundation/graphics/align_info.h"
#include "lib/text_controls/text_input.h"
#include "lib/text_controls/text_scroll_bars.h"
#include "platform/rtl/events.h"
#include "platform/rtl/types.h"

class TQzILabel;
class TQzLinkEvt;
class TQzMemoryLabel;
class TPopupMenu;
class TQzPopupMenu;
class TQzPrivilege;
class TQzSetBackGround;
class TQzSetColor;
class TQzSingleLabel;
class TQzTextBar;
class TShape;

template <class TBase, class TSelf, class TTextGroup, class TBlob>
class TQzTextControl : public TQzTextInput<TBase, TSelf> {
    using TInput = TQzTextInput<TBase, TSelf>;
    friend TInput;

public:
    explicit TQzTextControl(TComponent* owner);
    ~TQzTextControl() override;

    // ---- update protocol ----
    void BeginUpdate();
    void EndUpdate();
    // The link updating, or the control or its owner being read.
    bool IsUpdating() const;
    void SetName(const String& value) override;

    // ---- the overridable steps ----
    // The data field behind the control; none here.
    virtual TObject* GetField() { return nullptr; }
    // Writes the content to where it comes from; nowhere here.
    virtual void UpdateData() {}
    // Reloads the content from where it comes from; from nowhere here.
    virtual void ResetData() {}
    // Loads the content before the editor opens (the data-aware controls).
    virtual void LoadContent() {}
    // Applies every setting to the window and the attached parts.
    virtual void UpdateState();

    // The attached bar shows the control's state again.
    void SyncBar();
    TBlob* Blob() const { return FBlob.get(); }
    // The bar bound to the control; attaching makes a previous one let go.
    TQzTextBar* Bar() const { return FBar; }
    void AttachBar(TQzTextBar* bar);
    void DetachBar() { FBar = nullptr; }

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
    const String& RegistryDirectory() const { return FRegistryDirectory; }
    void SetRegistryDirectory(const String& value) { FRegistryDirectory = value; }
    TTextGroup* TextGroup() const { return FText.get(); }
    void SetTextGroup(TTextGroup* value);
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
    bool Required() const { return FRequired; }
    void SetRequired(bool value) { FRequired = value; }
    TQzPrivilege* Privilege() const { return FPrivilege.get(); }
    void SetPrivilege(TQzPrivilege* value);

    const TQzTextScrollBars& SkinnedBars() const { return FBars; }
    // Made again on every request while no PopupMenu is assigned.
    TQzPopupMenu* AutoPopupMenu() const { return FAutoMenu; }
    // The popup action of the entry with that label number.
    void RunPopupAction(Integer label);

protected:
    void Loaded() override;
    TPopupMenu* GetPopupMenu() const override;
    void Notification(TComponent* component, TOperation operation) override;

    std::unique_ptr<TQzLinkEvt> FLink;
    TQzSingleLabel* FCaptionLabel = nullptr;
    std::unique_ptr<TQzILabel> FILabel;
    std::unique_ptr<TTextGroup> FText;
    std::unique_ptr<TQzMemoryLabel> FCaptionId;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetBackGround> FSetBackGroundCorner;
    std::unique_ptr<TQzSetColor> FSetColBox;
    std::unique_ptr<TQzSetColor> FSetColSelBox;
    std::unique_ptr<TBlob> FBlob;
    std::unique_ptr<TQzPrivilege> FPrivilege;
    TQzTextScrollBars FBars;
    mutable TQzPopupMenu* FAutoMenu = nullptr;
    TShape* FShadowShape = nullptr;
    TQzTextBar* FBar = nullptr;
    TQzAlignInfo FAlignInfo;

    bool FSyncScrollBars = false;
    TQzAlignHor FAlignHor = alhLeft;
    TQzAlignVer FAlignVer = alvTop;
    String FRegistryDirectory;
    Integer FEditLines = 0;
    TQzBorderStyle FBorderStyle = bos3D;
    bool FShadow = false;
    bool FRequired = false;
    bool FVisible = true;
    bool FEnabled = true;
    bool FReadOnly = false;

    // The content adapter holds the derived control, so that control makes it
    // first thing in its constructor, once it is one.
    void MakeBlob(TSelf& self) { FBlob = std::make_unique<TBlob>(self); }

private:
    TSelf& Self() { return static_cast<TSelf&>(*this); }
};

#pragma once
// TQzCustomFocusImage: the windowed, focusable counterpart of the image
// control. It shows its picture the same way inside the panel's bevels,
// takes the keyboard focus, answers the clipboard keys and messages, and
// keeps an edit state: the first change starts an edit, leaving the control
// posts it. A grid can use it as its in-place picture editor; loading a
// cell's picture then is no edit. TQzFocusImage publishes it.
#include <memory>

#include "lib/controls/image.h"
#include "lib/controls/image_host.h"
#include "lib/foundation/graphics/picture_holder.h"
#include "lib/panels/custom_panel.h"

class TQzMemoryMessage;
class TQzPopupMenu;

class TQzCustomFocusImage : public TQzCustomPanel, public TQzImageHost {
    QZ_OBJECT(TQzCustomFocusImage, TQzCustomPanel)
public:
    explicit TQzCustomFocusImage(TComponent* owner);
    ~TQzCustomFocusImage() override;

    // ---- settings ----
    TQzFocusImageImage* Image() const override { return FImage.get(); }
    void SetImage(TQzFocusImageImage* value);
    TQzImageBlob* Blob() const override { return FBlob.get(); }
    TQzPicture* Picture() const { return FPicture.get(); }
    void SetPicture(TPersistent* value);
    bool AutoDetect() const override;
    void SetAutoDetect(bool value);
    String GraphicClass() const;
    void SetGraphicClass(const String& value);
    bool IncrementalDisplay() const { return FIncrementalDisplay; }
    void SetIncrementalDisplay(bool value) { FIncrementalDisplay = value; }
    void SetAutoSize(bool value) override;
    const String& RegistryDirectory() const override { return FRegistryDirectory; }
    void SetRegistryDirectory(const String& value) { FRegistryDirectory = value; }
    bool PopupMenuAct() const { return FPopupMenuAct; }
    void SetPopupMenuAct(bool value) { FPopupMenuAct = value; }
    bool ShowEditItem() const { return FShowEditItem; }
    void SetShowEditItem(bool value) { FShowEditItem = value; }
    bool Required() const { return FRequired; }
    void SetRequired(bool value) { FRequired = value; }
    bool RequiredName() const { return FRequiredName; }
    void SetRequiredName(bool value) { FRequiredName = value; }
    const String& RequiredText() const { return FRequiredText; }
    void SetRequiredText(const String& value) { FRequiredText = value; }
    TQzMemoryMessage* RequiredTextId() const { return FRequiredTextId.get(); }
    void SetRequiredTextId(TQzMemoryMessage* value);
    bool RequiredOnExit() const { return FRequiredOnExit; }
    void SetRequiredOnExit(bool value) { FRequiredOnExit = value; }
    bool PaintFocus() const { return FPaintFocus; }
    void SetPaintFocus(bool value);
    TQzPopupMenu* AutoPopupMenu() const { return FAutoMenu; }

    // ---- edit state ----
    bool Modified() const { return FModified; }
    // The picture editor clears it before it shows its dialog.
    void SetModified(bool value) { FModified = value; }
    bool Editing() const { return FEditing; }
    // Set by a grid while it loads a cell's picture into the control.
    bool InplaceLoading() const { return FInplaceLoading; }
    void SetInplaceLoading(bool value) { FInplaceLoading = value; }
    TControl* InplaceOwner() const { return FInplaceOwner; }
    void SetInplaceOwner(TControl* value) { FInplaceOwner = value; }

    // ---- queries and the picture's life ----
    TRect GetImageRect();
    HPALETTE GetPalette() const;
    // A clipboard, picture, graphic or another control's adapter into the own adapter.
    void LoadFrom(const TPersistent* source);
    virtual void UpdateData() {}
    virtual void ResetData() {}
    void UpdatePopupItems() override;
    TQzPicture* GetPicture() const override { return FPicture.get(); }
    void StartEdit() override;
    virtual void CheckRequired();
    bool CanModify() override;
    void PostEdit();
    void CancelEdit();
    void NotifyImageBar();
    void UpdateState() override;
    TControl* HostControl() override { return this; }

    TQzNotifyCanModify OnCanModify;
    TProgressEvent OnProgress;
    TNotifyEvent OnStartEdit;
    TNotifyEvent OnInplaceStartEdit;

protected:
    void Changed() override;
    void AdjustLayout() override;
    bool IsFixedWidth() override;
    bool IsFixedHeight() override;
    void Paint() override;
    void WndProc(TMessage& message) override;
    void KeyPress(char32_t& key) override;
    TPopupMenu* GetPopupMenu() const override;

private:
    void DoAutoSize();
    void PictureChanged();
    void PictureAssigned();
    bool PaletteChanged();
    void PictureProgress(TObject* sender, TProgressStage stage, Byte percentDone, bool redrawNow, const TRect& r,
                         const String& msg);
    void PaintPicture();
    void Enter(TMessage& message);
    void Exit(TMessage& message);

    std::unique_ptr<TQzFocusImageImage> FImage;
    std::unique_ptr<TQzFocusImageBlob> FBlob;
    std::unique_ptr<TQzPicture> FPicture;
    bool FDrawing = false;
    bool FIncrementalDisplay = false;
    String FRegistryDirectory;
    bool FModified = false;
    bool FEditing = false;
    bool FPosting = false;
    mutable TQzPopupMenu* FAutoMenu = nullptr;
    bool FPopupMenuAct = true;
    bool FInplaceLoading = false;
    TControl* FInplaceOwner = nullptr;
    bool FShowEditItem = true;
    bool FRequired = false;
    bool FRequiredName = true;
    String FRequiredText;
    std::unique_ptr<TQzMemoryMessage> FRequiredTextId;
    bool FRequiredOnExit = true;
    bool FPaintFocus = false;
};

class TQzFocusImage : public TQzCustomFocusImage {
    QZ_OBJECT(TQzFocusImage, TQzCustomFocusImage)
public:
    explicit TQzFocusImage(TComponent* owner) : TQzCustomFocusImage(owner) {}
};

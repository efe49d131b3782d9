#pragma once
// TQzCustomFocusImage: the windowed, focusable counterpart of the image
// control. It shows its picture the same way inside the panel's bevels,
// takes the keyboard focus, answers the clipboard keys and messages, and
// keeps an edit state: the first change starts an edit, leaving the control
// posts it. A grid can use it as its in-place picture editor; loading a
// cell's picture then is no edit. TQzFocusImage publishes it.
#include <memory>

#include "lib/controls/image.h"
#include "lib/controls/picture_control.h"
#include "lib/panels/custom_panel.h"

class TQzCustomFocusImage : public TQzPictureControl<TQzCustomPanel, TQzCustomFocusImage> {
    QZ_OBJECT(TQzCustomFocusImage, TQzPictureControl)
    friend TQzPictureControl;

public:
    explicit TQzCustomFocusImage(TComponent* owner);
    ~TQzCustomFocusImage() override;

    // ---- settings ----
    TQzFocusImageImage* Image() const override { return FImage.get(); }
    void SetImage(TQzFocusImageImage* value);
    TQzImageBlob* Blob() const override { return FBlob.get(); }
    void SetAutoSize(bool value) override;
    bool ShowEditItem() const { return FShowEditItem; }
    void SetShowEditItem(bool value) { FShowEditItem = value; }
    bool RequiredOnExit() const { return FRequiredOnExit; }
    void SetRequiredOnExit(bool value) { FRequiredOnExit = value; }
    bool PaintFocus() const { return FPaintFocus; }
    void SetPaintFocus(bool value);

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
    // A clipboard, picture, graphic or another control's adapter into the own adapter.
    void LoadFrom(const TPersistent* source);
    virtual void UpdateData() {}
    virtual void ResetData() {}
    void StartEdit() override;
    virtual void CheckRequired();
    bool CanModify() override;
    void PostEdit();
    void CancelEdit();
    void NotifyImageBar();
    void UpdateState() override;

    TQzNotifyCanModify OnCanModify;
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

private:
    void DoAutoSize();
    // What TQzPictureControl asks of the focusable image.
    void SettingChanged() { Changed(); }
    bool OffersEditItem() const { return FShowEditItem; }
    void Enter(TMessage& message);
    void Exit(TMessage& message);

    std::unique_ptr<TQzFocusImageImage> FImage;
    std::unique_ptr<TQzFocusImageBlob> FBlob;
    bool FModified = false;
    bool FEditing = false;
    bool FPosting = false;
    bool FInplaceLoading = false;
    TControl* FInplaceOwner = nullptr;
    bool FShowEditItem = true;
    bool FRequiredOnExit = true;
    bool FPaintFocus = false;
};

class TQzFocusImage : public TQzCustomFocusImage {
    QZ_OBJECT(TQzFocusImage, TQzCustomFocusImage)
public:
    explicit TQzFocusImage(TComponent* owner) : TQzCustomFocusImage(owner) {}
};

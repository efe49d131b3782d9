#pragma once
// TQzCustomImage: the library's picture value control. It shows one picture
// of any registered graphic class inside an optional frame and shadow over
// a background set, fitted or stretched into its inner area or into a box of
// a fixed size, with a caption label beside it, a privilege, a required
// check and an automatic popup menu for the clipboard, the files and the
// picture editor. Everything that changes the picture from outside goes
// through its blob adapter. TQzImage publishes it.
#include <memory>

#include "lib/controls/image_host.h"
#include "lib/controls/label_caption.h"
#include "lib/foundation/graphics/align_info.h"
#include "lib/foundation/graphics/picture_holder.h"
#include "platform/controls/core/graphic_control.h"

class TQzLinkEvt;
class TQzMemoryLabel;
class TQzMemoryMessage;
class TQzPopupMenu;
class TQzPrivilege;
class TQzSetBackGround;
class TQzSetColor;
class TQzSingleLabel;

enum TQzImageBorderStyle { ibsNone, ibsSingle, ibs3DTop, ibs3DBottom, ibs3DTopBottom, ibs3DBottomTop };
QZ_ENUM_NAMES(TQzImageBorderStyle, ibsNone, ibsSingle, ibs3DTop, ibs3DBottom, ibs3DTopBottom, ibs3DBottomTop)

using TQzNotifyCanModify = TEvent<void(TObject* Sender, bool& CanModify)>;

class TQzCustomImage : public TGraphicControl, public TQzImageHost {
    QZ_OBJECT(TQzCustomImage, TGraphicControl)
public:
    explicit TQzCustomImage(TComponent* owner);
    ~TQzCustomImage() override;

    TQzLinkEvt& Link() const { return *FLink; }
    bool IsUpdating() const;

    // ---- settings ----
    TQzAlignHor AlignHor() const { return FAlignHor; }
    void SetAlignHor(TQzAlignHor value);
    TQzAlignVer AlignVer() const { return FAlignVer; }
    void SetAlignVer(TQzAlignVer value);
    TQzSingleLabel* CaptionLabel() const { return FCaptionLabel; }
    TQzTopILabel* ILabel() const { return FILabel.get(); }
    void SetILabel(TQzTopILabel* value);
    TQzImageImage* Image() const override { return FImage.get(); }
    void SetImage(TQzImageImage* value);
    TQzMemoryLabel* CaptionId() const { return FCaptionId.get(); }
    void SetCaptionId(TQzMemoryLabel* value);
    bool Shadow() const { return FShadow; }
    void SetShadow(bool value);
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value);
    TQzImageBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzImageBorderStyle value);
    TQzImageBlob* Blob() const override { return FBlob.get(); }
    TQzPrivilege* Privilege() const { return FPrivilege.get(); }
    void SetPrivilege(TQzPrivilege* value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) override;
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    TQzPicture* Picture() const { return FPicture.get(); }
    void SetPicture(TPersistent* value);
    bool AutoDetect() const override;
    void SetAutoDetect(bool value);
    String GraphicClass() const;
    void SetGraphicClass(const String& value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool IncrementalDisplay() const { return FIncrementalDisplay; }
    void SetIncrementalDisplay(bool value) { FIncrementalDisplay = value; }
    void SetAutoSize(bool value) override;
    const String& RegistryDirectory() const override { return FRegistryDirectory; }
    void SetRegistryDirectory(const String& value) { FRegistryDirectory = value; }
    bool PopupMenuAct() const { return FPopupMenuAct; }
    void SetPopupMenuAct(bool value) { FPopupMenuAct = value; }
    bool Required() const { return FRequired; }
    void SetRequired(bool value) { FRequired = value; }
    bool RequiredName() const { return FRequiredName; }
    void SetRequiredName(bool value) { FRequiredName = value; }
    const String& RequiredText() const { return FRequiredText; }
    void SetRequiredText(const String& value) { FRequiredText = value; }
    TQzMemoryMessage* RequiredTextId() const { return FRequiredTextId.get(); }
    void SetRequiredTextId(TQzMemoryMessage* value);
    // The automatic popup menu of the last right-click; nil before it.
    TQzPopupMenu* AutoPopupMenu() const { return FAutoMenu; }

    // ---- queries ----
    bool IsShown() const;
    bool IsAllowed();
    bool IsReadOnly() const;
    // The frame and the shadow as they are drawn.
    int FrameWidth() const;
    bool ShadowShown() const;
    int ShadowWidth() const { return ShadowShown() ? 2 : 0; }
    // Where the picture is drawn.
    TRect GetImageRect() const;
    // The halftone palette on an 8-bit display, else the graphic's.
    HPALETTE GetPalette() const;

    // ---- the picture's life ----
    virtual void UpdateData() {}
    virtual void ResetData() {}
    void UpdatePopupItems() override;
    TQzPicture* GetPicture() const override { return FPicture.get(); }
    virtual void UpdateState();
    void StartEdit() override;
    virtual void CheckRequired();
    bool CanModify() override;
    void PostEdit();
    void NotifyImageBar();
    void Refresh();

    TControl* HostControl() override { return this; }
    void SetName(const String& value) override;
    void SetBounds(int left, int top, int width, int height) override;

    TNotifyEvent OnLabelClick;
    TNotifyEvent OnLabelDblClick;
    TNotifyEvent OnStartEdit;
    TQzNotifyCanModify OnCanModify;
    TProgressEvent OnProgress;

protected:
    void Loaded() override;
    void Paint() override;
    void WndProc(TMessage& message) override;
    TPopupMenu* GetPopupMenu() const override;

private:
    bool Designing() const { return ComponentState().Contains(csDesigning); }
    bool Destroying() const { return ComponentState().Contains(csDestroying); }
    bool CaptionShown() const;
    void ShowCaption();
    void HideCaption();
    void ILabelChanged();
    void Realign();
    void DoAutoSize();
    void PictureChanged();
    void PictureAssigned();
    bool PaletteChanged();
    void PictureProgress(TObject* sender, TProgressStage stage, Byte percentDone, bool redrawNow, const TRect& r,
                         const String& msg);
    void PaintFrame(TRect& r);
    void PaintPicture();

    std::unique_ptr<TQzLinkEvt> FLink;
    TQzAlignHor FAlignHor = alhLeft;
    TQzAlignVer FAlignVer = alvTop;
    TQzAlignInfo FAlignInfo;
    TQzSingleLabel* FCaptionLabel;
    std::unique_ptr<TQzTopILabel> FILabel;
    std::unique_ptr<TQzImageImage> FImage;
    std::unique_ptr<TQzMemoryLabel> FCaptionId;
    bool FShadow = false;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetColor> FSetColBox;
    TQzImageBorderStyle FBorderStyle = ibs3DTopBottom;
    std::unique_ptr<TQzImageBlob> FBlob;
    std::unique_ptr<TQzPrivilege> FPrivilege;
    bool FVisible = true;
    bool FEnabled = true;
    bool FReadOnly = false;
    std::unique_ptr<TQzPicture> FPicture;
    bool FDrawing = false;
    bool FTransparent = false;
    bool FIncrementalDisplay = false;
    String FRegistryDirectory;
    bool FPosting = false;
    bool FPlacing = false;
    mutable TQzPopupMenu* FAutoMenu = nullptr;
    bool FPopupMenuAct = false;
    bool FRequired = false;
    bool FRequiredName = true;
    String FRequiredText;
    std::unique_ptr<TQzMemoryMessage> FRequiredTextId;
};

class TQzImage : public TQzCustomImage {
    QZ_OBJECT(TQzImage, TQzCustomImage)
public:
    explicit TQzImage(TComponent* owner) : TQzCustomImage(owner) {}
};

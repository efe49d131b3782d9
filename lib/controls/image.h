#pragma once
// TQzCustomImage: the library's picture value control. It shows one picture
// of any registered graphic class inside an optional frame and shadow over
// a background set, fitted or stretched into its inner area or into a box of
// a fixed size, with a caption label beside it, a privilege, a required
// check and an automatic popup menu for the clipboard, the files and the
// picture editor. Everything that changes the picture from outside goes
// through its blob adapter. TQzImage publishes it.
#include <memory>

#include "lib/controls/label_caption.h"
#include "lib/controls/picture_control.h"
#include "lib/foundation/graphics/align_info.h"
#include "platform/controls/core/graphic_control.h"

class TQzLinkEvt;
class TQzMemoryLabel;
class TQzPrivilege;
class TQzSetBackGround;
class TQzSetColor;
class TQzSingleLabel;

enum TQzImageBorderStyle { ibsNone, ibsSingle, ibs3DTop, ibs3DBottom, ibs3DTopBottom, ibs3DBottomTop };
QZ_ENUM_NAMES(TQzImageBorderStyle, ibsNone, ibsSingle, ibs3DTop, ibs3DBottom, ibs3DTopBottom, ibs3DBottomTop)

using TQzNotifyCanModify = TEvent<void(TObject* Sender, bool& CanModify)>;

class TQzCustomImage : public TQzPictureControl<TGraphicControl, TQzCustomImage> {
    QZ_OBJECT(TQzCustomImage, TQzPictureControl)
    friend TQzPictureControl;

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
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    void SetAutoSize(bool value) override;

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

    // ---- the picture's life ----
    virtual void UpdateData() {}
    virtual void ResetData() {}
    virtual void UpdateState();
    void StartEdit() override;
    virtual void CheckRequired();
    bool CanModify() override;
    void PostEdit();
    void NotifyImageBar();
    void Refresh();

    void SetName(const String& value) override;
    void SetBounds(int left, int top, int width, int height) override;

    TNotifyEvent OnLabelClick;
    TNotifyEvent OnLabelDblClick;
    TNotifyEvent OnStartEdit;
    TQzNotifyCanModify OnCanModify;

protected:
    void Loaded() override;
    void Paint() override;
    void WndProc(TMessage& message) override;

private:
    bool Designing() const { return ComponentState().Contains(csDesigning); }
    bool Destroying() const { return ComponentState().Contains(csDestroying); }
    bool CaptionShown() const;
    void ShowCaption();
    void HideCaption();
    void ILabelChanged();
    void Realign();
    void DoAutoSize();
    // What TQzPictureControl asks of the image control.
    void SettingChanged() { Refresh(); }
    bool OffersEditItem() const { return true; }
    void PaintFrame(TRect& r);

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
    bool FTransparent = false;
    bool FPosting = false;
    bool FPlacing = false;
};

class TQzImage : public TQzCustomImage {
    QZ_OBJECT(TQzImage, TQzCustomImage)
public:
    explicit TQzImage(TComponent* owner) : TQzCustomImage(owner) {}
};

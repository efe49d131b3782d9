#pragma once
// TQzPkgImage: a windowless control that shows one image of an image
// package on an optional background set with an optional frame, sized to
// the image by default and anchored in its parent (AlignHor, AlignVer). A
// nine-part skin image is painted as a skin, clipped to its region. Its hint
// can come from a label of a strings package. TQzCustomPkgImage holds the
// behaviour; TQzPkgImage publishes it.
#include <memory>

#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_shape_types.h"
#include "lib/foundation/graphics/align_info.h"
#include "platform/controls/core/graphic_control.h"

class TQzLinkEvt;
class TQzMemoryImage;
class TQzMemoryLabel;
class TQzSetBackGround;
class TQzSetColor;

class TQzCustomPkgImage : public TGraphicControl {
    QZ_OBJECT(TQzCustomPkgImage, TGraphicControl)
public:
    explicit TQzCustomPkgImage(TComponent* owner);
    ~TQzCustomPkgImage() override;

    TQzAlignHor AlignHor() const { return FAlignHor; }
    void SetAlignHor(TQzAlignHor value);
    TQzAlignVer AlignVer() const { return FAlignVer; }
    void SetAlignVer(TQzAlignVer value);
    // The control takes the size of its image (with frame and margins).
    void SetAutoSize(bool value) override;
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    // The colour of the single frame.
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value);
    TQzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBorderStyle value);
    TQzMemoryImage* Image() const { return FImage.get(); }
    void SetImage(TQzMemoryImage* value);
    // -1: the image's own size.
    Integer ImageWidth() const { return FImageWidth; }
    void SetImageWidth(Integer value);
    Integer ImageHeight() const { return FImageHeight; }
    void SetImageHeight(Integer value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // Which state frame of a multi-state image is drawn.
    TQzImageState ImageState() const { return FImageState; }
    void SetImageState(TQzImageState value);
    // A 3D frame drawn pressed.
    bool Down() const { return FDown; }
    void SetDown(bool value);
    bool Shadow() const { return FShadow; }
    void SetShadow(bool value);
    // While defined, its hint text replaces Hint.
    TQzMemoryLabel* HintId() const { return FHintId.get(); }
    void SetHintId(TQzMemoryLabel* value);
    Integer MarginLeftRight() const { return FMarginLeftRight; }
    void SetMarginLeftRight(Integer value);
    Integer MarginTopBottom() const { return FMarginTopBottom; }
    void SetMarginTopBottom(Integer value);
    // Skin images are clipped to their region.
    bool WinRgn() const { return FWinRgn; }
    void SetWinRgn(bool value);

    TQzLinkEvt& Link() const { return *FLink; }
    void SetBounds(int left, int top, int width, int height) override;
    // The hint from HintId when it is defined, the automatic size, a repaint.
    virtual void UpdateState();

protected:
    void Loaded() override;
    void WndProc(TMessage& message) override;
    void Paint() override;
    bool CanAutoSize(int& newWidth, int& newHeight) override;

private:
    void Changed();
    bool IsLoading() const;
    void Anchor();

    std::unique_ptr<TQzLinkEvt> FLink;
    TQzAlignInfo FAlignInfo;
    TQzAlignHor FAlignHor = alhLeft;
    TQzAlignVer FAlignVer = alvTop;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetColor> FSetColBox;
    TQzBorderStyle FBorderStyle = bosSingle;
    std::unique_ptr<TQzMemoryImage> FImage;
    Integer FImageWidth = -1;
    Integer FImageHeight = -1;
    bool FStretch = false;
    bool FTransparent = false;
    TQzImageState FImageState = istAll;
    bool FDown = false;
    bool FShadow = false;
    std::unique_ptr<TQzMemoryLabel> FHintId;
    Integer FMarginLeftRight = 0;
    Integer FMarginTopBottom = 0;
    bool FWinRgn = true;
    bool FPlacing = false;
};

class TQzPkgImage : public TQzCustomPkgImage {
    QZ_OBJECT(TQzPkgImage, TQzCustomPkgImage)
public:
    explicit TQzPkgImage(TComponent* owner) : TQzCustomPkgImage(owner) {}
};

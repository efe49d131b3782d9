/*
 * Shows a package image inside a background, frame and margins, and keeps the control's size and
 * anchoring in step with it. Setters and references report through FLink, whose OnChange handler
 * runs UpdateState; that adjusts the size by way of CanAutoSize and requests a repaint. SetBounds
 * adjusts and anchors again after a move or resize, with FPlacing stopping the recursion.
 * CanAutoSize and Paint must agree on the space taken by frame and margins.
 */
#include "lib/controls/pkg_image.h"

#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_design_marks.h"
#include "lib/drawing/draw_frames.h"
#include "lib/drawing/draw_skins.h"
#include "lib/foundation/graphics/paint_buffer.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/groups/group_support.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/menus.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"
#include "platform/rtl/scope_exit.h"

QZ_DEFINE_CLASS(TQzCustomPkgImage)

QZ_PUBLISHED(TQzPkgImage, TQzCustomPkgImage) {
    // The defaults listed here equal what the constructor and the field initialisers give a new
    // control; change both together.
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("AutoSize", &T::AutoSize, &T::SetAutoSize).def(true);
    prop("Image", &T::Image, &T::SetImage);
    prop("ImageWidth", &T::ImageWidth, &T::SetImageWidth).def(-1);
    prop("ImageHeight", &T::ImageHeight, &T::SetImageHeight).def(-1);
    prop("Stretch", &T::Stretch, &T::SetStretch).def(false);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    prop("ImageState", &T::ImageState, &T::SetImageState).def(istAll);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bosSingle);
    prop("Down", &T::Down, &T::SetDown).def(false);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(0);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(0);
    prop("WinRgn", &T::WinRgn, &T::SetWinRgn).def(true);
    prop("HintId", &T::HintId, &T::SetHintId);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
}

// FLink is made first because the event of FSetColBox holds its bare pointer. SetBounds comes
// last: it already runs this class's sizing, which reads FImage.
TQzCustomPkgImage::TQzCustomPkgImage(TComponent* owner)
    : TGraphicControl(owner), FLink(std::make_unique<TQzLinkEvt>(this, lnkControl)) {
    const TNotifyEvent changed([this](TObject*) { Changed(); });
    FSetBackGround = NewGroupSetBackGround("Dft_BackGround", false, changed);
    FSetColBox = NewGroupSetColor("Dft_ColBox", false, TNotifyEvent(FLink.get(), &TQzLinkEvt::Changed));
    FImage = NewGroupImage(-1, changed);
    FHintId = NewGroupLabel(-1, changed);
    FLink->OnChange = [this](TObject*) { UpdateState(); };
    // The size is brought up to date before the alignment data is saved, so that data describes
    // the adjusted control.
    FLink->OnLoaded = [this](TObject*) {
        UpdateState();
        SaveAlignInfo(this, FAlignInfo);
    };
    // The base version is called directly, so no change is reported during construction.
    TGraphicControl::SetAutoSize(true);
    SetBounds(Left(), Top(), 100, 50);
}

// The references go before the link they report to.
TQzCustomPkgImage::~TQzCustomPkgImage() {
    FHintId.reset();
    FImage.reset();
    FSetColBox.reset();
    FSetBackGround.reset();
    FLink.reset();
}

// Setting an alignment does not move the control; the value counts from the next Anchor. While
// loading, saving is left to the OnLoaded handler, when the bounds have been read.
void TQzCustomPkgImage::SetAlignHor(TQzAlignHor value) {
    FAlignHor = value;
    if (!IsLoading()) SaveAlignInfo(this, FAlignInfo);
}

void TQzCustomPkgImage::SetAlignVer(TQzAlignVer value) {
    FAlignVer = value;
    if (!IsLoading()) SaveAlignInfo(this, FAlignInfo);
}

void TQzCustomPkgImage::SetAutoSize(bool value) {
    if (value == AutoSize()) return;
    TGraphicControl::SetAutoSize(value);
    Changed();
}

// The reference objects stay and take the new value by Assign, so the change events given to them
// in the constructor remain connected.
void TQzCustomPkgImage::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzCustomPkgImage::SetSetColBox(TQzSetColor* value) { FSetColBox->Assign(value); }

void TQzCustomPkgImage::SetBorderStyle(TQzBorderStyle value) {
    if (StoreChanged(FBorderStyle, value)) Changed();
}

void TQzCustomPkgImage::SetImage(TQzMemoryImage* value) { FImage->Assign(value); }

void TQzCustomPkgImage::SetImageWidth(Integer value) {
    if (StoreChanged(FImageWidth, value)) Changed();
}

void TQzCustomPkgImage::SetImageHeight(Integer value) {
    if (StoreChanged(FImageHeight, value)) Changed();
}

void TQzCustomPkgImage::SetStretch(bool value) {
    if (StoreChanged(FStretch, value)) Changed();
}

void TQzCustomPkgImage::SetTransparent(bool value) {
    if (StoreChanged(FTransparent, value)) Changed();
}

void TQzCustomPkgImage::SetImageState(TQzImageState value) {
    if (StoreChanged(FImageState, value)) Changed();
}

void TQzCustomPkgImage::SetDown(bool value) {
    if (StoreChanged(FDown, value)) Changed();
}

void TQzCustomPkgImage::SetShadow(bool value) {
    if (StoreChanged(FShadow, value)) Changed();
}

void TQzCustomPkgImage::SetHintId(TQzMemoryLabel* value) { FHintId->Assign(value); }

void TQzCustomPkgImage::SetMarginLeftRight(Integer value) {
    if (StoreChanged(FMarginLeftRight, value)) Changed();
}

void TQzCustomPkgImage::SetMarginTopBottom(Integer value) {
    if (StoreChanged(FMarginTopBottom, value)) Changed();
}

void TQzCustomPkgImage::SetWinRgn(bool value) {
    if (StoreChanged(FWinRgn, value)) Changed();
}

void TQzCustomPkgImage::Changed() { FLink->Changed(this); }

// A control counts as loading while its owning control loads too, which covers parts created
// inside a larger control.
bool TQzCustomPkgImage::IsLoading() const {
    if (ComponentState().Contains(csLoading)) return true;
    const auto* owner = As<TControl>(Owner());
    return owner && owner->ComponentState().Contains(csLoading);
}

void TQzCustomPkgImage::UpdateState() {
    // Without a defined HintId the current hint is left alone, even one taken from a label
    // earlier.
    if (FHintId->IsDefined()) SetHint(FHintId->GetHint());
    AdjustSize();
    Invalidate();
}

void TQzCustomPkgImage::Loaded() {
    // The base call clears the control's own csLoading, so it must come before the link's OnLoaded
    // handler; SetBounds skips its placing while loading.
    TGraphicControl::Loaded();
    FLink->Loaded();
}

bool TQzCustomPkgImage::CanAutoSize(int& newWidth, int& newHeight) {
    // An aligned control gets its size from its parent, and an empty image has none to offer, so
    // the current size stays.
    if (Align() != alNone || FImage->IsEmpty()) return false;
    TRect measured;
    // The final true asks for measuring; Paint passes false to draw. Height goes before width in
    // this call.
    DrawMemoryImage(*Canvas(), TRect{}, FImage.get(), measured, FShadow, FImageHeight, FImageWidth, FStretch,
                    FTransparent, FImageState, true);
    // The frame takes one pixel on each side. A measured 32 by 16 image with a frame and margins
    // of 4 and 2 gives 32 + 2 + 8 = 42 by 16 + 2 + 4 = 22.
    const int frame = FBorderStyle == bosNone ? 0 : 2;
    newWidth = measured.Width() + frame + 2 * FMarginLeftRight;
    newHeight = measured.Height() + frame + 2 * FMarginTopBottom;
    return true;
}

// Works from the alignment data saved last, after a change of the control's own bounds or of its
// parent's size.
void TQzCustomPkgImage::Anchor() { ApplyAlignHorVer(this, FAlignInfo, FAlignHor, FAlignVer, AutoSize(), AutoSize()); }

// What a window's WM_WINDOWPOSCHANGED does: the size follows the image and
// the anchoring is applied again.
void TQzCustomPkgImage::SetBounds(int left, int top, int width, int height) {
    TGraphicControl::SetBounds(left, top, width, height);
    // AdjustSize and Anchor can set the bounds again; FPlacing lets such an inner call store them
    // and stop. The FLink test covers destruction, where the link is already gone.
    if (FPlacing || IsLoading() || ComponentState().Contains(csDestroying) || !FLink) return;
    FPlacing = true;
    TScopeExit undo([&] { FPlacing = false; });
    AdjustSize();
    Anchor();
}

void TQzCustomPkgImage::WndProc(TMessage& message) {
    // A parent's resize notice is fully handled here; other messages, including other master
    // messages, go on to the base.
    if (message.Msg == MasterMessage() && static_cast<Integer>(message.WParam) == mmcParentResized) {
        Anchor();
        return;
    }
    TGraphicControl::WndProc(message);
}

void TQzCustomPkgImage::Paint() {
    TCanvas& canvas = *Canvas();
    TRect r = ClientRect();
    // The background fills the whole client area first, so frame and image are drawn over it.
    if (FSetBackGround->IsDefined()) FillBackGround(canvas, r, FSetBackGround.get());
    if (FBorderStyle == bosSingle) {
        // The same colour on both edges turns the 3D frame into a plain single one.
        const TColor box = FSetColBox->GetColor();
        DrawFrame3D(canvas, r, box, box, false);
    } else if (FBorderStyle == bos3D) {
        DrawFrame3D(canvas, r, DefaultColor("Dft_3DMLight", clBlack), DefaultColor("Dft_3DShadow", clBlack), FDown);
    }
    // Takes off what CanAutoSize added: 42 by 22 becomes 40 by 20 inside the frame, then 32 by 16
    // inside margins of 4 and 2.
    if (FBorderStyle != bosNone) InflateRect(r, -1, -1);
    InflateRect(r, -FMarginLeftRight, -FMarginTopBottom);
    // Background and frame are already painted; the hatch only marks the empty area at design
    // time.
    if (FImage->IsEmpty()) {
        if (ComponentState().Contains(csDesigning)) {
            const TColor hatch = DefaultColor("Dft_3DMLight", clBlack);
            DrawDesignHatch(canvas, r, hatch, hatch, 8, true, false, false, false);
        }
        return;
    }
    TQzPkgImagesImage* image = FImage->GetImage();
    // The reference can be set and still yield no image, hence the null test. With FWinRgn off, a
    // skin is drawn by DrawMemoryImage like any other image.
    const bool skin = image && (image->HasRegion() || image->HasInnerRegion() || image->Skin());
    if (skin && FWinRgn) {
        TQzCanvasState state;
        SaveCanvasState(&canvas, state);
        TScopeExit restoreCanvas([&] { RestoreCanvasState(&canvas, state); });
        const TRegionHandle region(CreateSkinRegion(r, FImage.get(), true));
        // If no region could be made, the skin is still drawn, just unclipped.
        if (region) {
            // Clip regions are in device coordinates.
            TPoint windowOrigin, viewportOrigin;
            GetWindowOrgEx(canvas.Handle(), &windowOrigin);
            GetViewportOrgEx(canvas.Handle(), &viewportOrigin);
            // With window origin 0 and viewport origin 30, a region edge at x = 1 moves to 31,
            // where the control really lies on the device.
            OffsetRgn(region.Get(), viewportOrigin.X - windowOrigin.X, viewportOrigin.Y - windowOrigin.Y);
            SelectClipRgn(canvas.Handle(), region.Get());
        }
        // Declared last, so it runs first: the clip is removed before the region goes out of scope
        // and the canvas state is restored.
        TScopeExit unclip([&] {
            if (region) SelectClipRgn(canvas.Handle(), nullptr);
        });
        DrawSkin(r, canvas, FImage.get(), nullptr, FSetBackGround.get(), false, 0, 0);
        return;
    }
    TRect drawn;
    DrawMemoryImage(canvas, r, FImage.get(), drawn, FShadow, FImageHeight, FImageWidth, FStretch, FTransparent,
                    FImageState, false);
}

// The skinned frame's own surface: the skin as background, the title bar
// with icon, band and caption over it, the place left to the children, and
// the frame's answers to the mouse (its icon opens the system menu; every
// other point is the form's to answer).
#include <utility>

#include "lib/application/application.h"
#include "lib/drawing/draw_button_faces.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_shape_painters.h"
#include "lib/drawing/draw_skins.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/graphics/paint_buffer.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/groups/panel_skins.h"
#include "lib/groups/shape_groups.h"
#include "lib/panels/image_form.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/menus.h"
#include "platform/graphics/dc.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/metrics.h"
#include "platform/windows/windows.h"

namespace {

// Paints the title band as its shape group says.
void DrawBand(TCanvas& canvas, const TRect& band, const TQzFullShape& shape, TQzSetBackGround* setBackGround) {
    // The look below holds pointers to these two locals, so they must live until DrawFullShape
    // returns.
    const TQzBrushLook brush = shape.Brush()->Look();
    const TQzPenLook pen = shape.Pen()->Look();
    const TQzFullShapeLook look{shape.Shape(),
                                shape.Reflection(),
                                shape.Orientation(),
                                shape.BorderStyle(),
                                shape.BorderWidth(),
                                shape.Down(),
                                &brush,
                                &pen};
    DrawFullShape(canvas, band, look, setBackGround);
}

}  // namespace

// The skin needs an image for the active state that resolves. An MDI child goes without it while
// minimized, and also while maximized if the skin asks for a window region.
bool TQzImageForm::UseSkinBackground() const {
    if (!ResolvedImage(FSkin->ImageActivate())) return false;
    return !(IsMDIChild() && (OwnerIconic() || (OwnerZoomed() && FSkin->WinRgn())));
}

void TQzImageForm::PaintBackground(TCanvas& canvas) {
    if (!UseSkinBackground()) {
        inherited::PaintBackground(canvas);
        return;
    }
    // The inactive image is used when the form is inactive and that image resolves; otherwise the
    // active one stands in, which UseSkinBackground has already found.
    TQzMemoryImage* image =
        FActive || !ResolvedImage(FSkin->ImageDeactivate()) ? FSkin->ImageActivate() : FSkin->ImageDeactivate();
    DrawSkin(ClientRect(), canvas, image, nullptr, SetBackGround(), FSkin->Shadow(), FSkin->SmoothSh(),
             FSkin->MarginSh());
}

void TQzImageForm::Paint() {
    inherited::Paint();
    if (TitleVisible()) PaintTitle();
}

// Paints from back to front: icon, designer buttons, band, caption. The caption comes last because
// the band would cover it.
void TQzImageForm::PaintTitle() {
    TCanvas& canvas = *Canvas();
    TRect rect;
    if (ShowsIcon()) {
        GetHeaderRect(hrkIcon, rect);
        if (FLaidOutIcon) {
            TQzPkgImagesImage* icon = ResolvedImage(FLaidOutIcon);
            // An image with a region, an inner region or a skin goes through the region painter; a
            // plain or unresolved one is drawn as an ordinary picture.
            if (icon && (icon->HasRegion() || icon->HasInnerRegion() || icon->Skin()))
                DrawImageRegionFrame(canvas, rect, bosNone, nullptr, 0, FLaidOutIcon, FLaidOutIcon, nullptr,
                                     SetBackGround(), false);
            else {
                TRect drawn;
                DrawMemoryImage(canvas, rect, FLaidOutIcon, drawn, false, 0, 0, false, true, istAll, false);
            }
        }
    }
    // In the designer the buttons are painted onto the title as pictures, provided the partner
    // slot is filled. The table has no entry for cbkRestore, so that button is not painted here.
    if (Designing() && ImageFormPartners().PaintButton) {
        struct TPlace {
            TQzCaptionButtonKind Button;
            int Kind;
            TBorderIcon Icon;
            TQzCommonWndsButton* Source;
        };
        const TPlace places[] = {{cbkClose, hrkClose, biSystemMenu, FHeader->BtnClose()},
                                 {cbkHelp, hrkHelp, biHelp, FHeader->BtnHelp()},
                                 {cbkMaximize, hrkMaximize, biMaximize, FHeader->BtnMaximize()},
                                 {cbkMinimize, hrkMinimize, biMinimize, FHeader->BtnMinimize()}};
        for (const TPlace& place : places) {
            if (!FButtons[place.Button] || !BorderIcons().Contains(place.Icon)) continue;
            TRect buttonRect;
            GetHeaderRect(place.Kind, buttonRect);
            // Look and bounds are applied just before painting, so the picture follows the current
            // header settings.
            ApplyButtonSettings(FButtons[place.Button], place.Source, buttonRect);
            ImageFormPartners().PaintButton(FButtons[place.Button], canvas);
        }
    }
    GetHeaderRect(hrkTitle, rect);
    TQzCanvasState state;
    SaveCanvasState(&canvas, state);
    // The clip set next would otherwise stay on the canvas; the scope guard restores the saved
    // state on every way out, exceptions included.
    TScopeExit restoreCanvasState([&] { RestoreCanvasState(&canvas, state); });
    IntersectClipRect(canvas.Handle(), rect.Left, rect.Top, rect.Right, rect.Bottom);
    TQzCommonWndsText* text = FHeader->Title()->Text();
    const String caption = OwnerForm() ? OwnerForm()->Caption() : String();
    TQzTextOptions options;
    options.Alignment = text->Alignment();
    // Centred in the title's height, like its band.
    options.Layout = layCenter;
    // The band is sized from the caption, so the text is measured first with the same font,
    // spacing and options as the final drawing.
    if (FHeader->Title()->Shape()->Visible()) {
        TRect measured;
        DrawCaption(canvas, rect, text->FontStyle(), measured, caption, text->SetFont(), text->SetColText(),
                    text->SetColShadow(), nullptr, true, text->Spacing3D(), true, false, options);
        const int w = measured.Width(), h = measured.Height();
        int left = rect.Left;
        // The band is 4 pixels wider and 2 higher than the text. With a title from 30 to 230, a
        // text of 80 x 14, centred, a title height of 28 and no top margin, left is 30 + (200 -
        // 84) / 2 = 88, right 172, top (28 - 16) / 2 = 6 and bottom 22.
        if (text->Alignment() == aliCenter) left = rect.Left + (rect.Width() - w - 4) / 2;
        else if (text->Alignment() == aliRight) left = rect.Right - w - 4;
        TRect band{left, MarginTop() + (FHeader->TitleHeight() - h - 2) / 2, 0, 0};
        band.Right = band.Left + w + 4;
        band.Bottom = band.Top + h + 2;
        // A text taller than the title would push the band out of it, so top and bottom are
        // trimmed to the title; the sides are left to the clip.
        band.Top = std::max(band.Top, rect.Top);
        band.Bottom = std::min(band.Bottom, rect.Bottom);
        DrawBand(canvas, band, *FHeader->Title()->Shape(), SetBackGround());
    }
    TRect drawn;
    DrawCaption(canvas, rect, text->FontStyle(), drawn, caption, text->SetFont(), text->SetColText(),
                text->SetColShadow(), nullptr, false, text->Spacing3D(), FActive, false, options);
}

void TQzImageForm::AlignControls(TControl* control, TRect& rect) {
    TQzCApplication* application = GetCApplication();
    // Without the application object, or in the designer, the children are aligned below the title
    // and FContentRect keeps its old value.
    if (!application || Designing()) {
        if (TitleVisible()) rect.Top = FHeader->TitleHeight() + FHeader->MarginAfterTitle();
        inherited::AlignControls(control, rect);
        return;
    }
    // The title's share replaces the top instead of being added to it: with the defaults the
    // children start at 28 + 2 = 30.
    if (TitleVisible()) rect.Top = FHeader->TitleHeight() + FHeader->MarginAfterTitle();
    auto* mainForm = dynamic_cast<TForm*>(Application->MainForm());
    if (IsMDIChild() && OwnerZoomed() && FSkin->WinRgn() && mainForm && mainForm->ClientHandle()) {
        TRect client;
        GetWindowRect(mainForm->ClientHandle(), &client);
        // Only the size of the main form's client window is used, not its screen position. With
        // edges of 2, a caption of 23 and a client of 800 x 600 the result is left 4, top 27,
        // right 800, bottom 623; it overrides the title offset set above.
        rect = TRect{GetSystemMetrics(SM_CXEDGE) + 2, GetSystemMetrics(SM_CYEDGE) + GetSystemMetrics(SM_CYCAPTION) + 2,
                     client.Width(), client.Height() + GetSystemMetrics(SM_CYCAPTION)};
    }
    inherited::AlignControls(control, rect);
    // The inherited call has reduced rect to what the aligned children left over, so the content
    // rectangle has to be taken after it.
    FContentRect = rect;
    InflateRect(FContentRect, -application->MDIMargin(), -application->MDIMargin());
    TForm* form = OwnerForm();
    // The MDI client is a bare window that the alignment of controls does not reach, so it is
    // placed by hand once its handle exists.
    if (form && form->FormStyle() == fsMDIForm && form->ClientHandle())
        SetWindowPos(form->ClientHandle(), nullptr, FContentRect.Left, FContentRect.Top, FContentRect.Width(),
                     FContentRect.Height(), SWP_SHOWWINDOW);
}

// ---------------------------------------------------------------- mouse

bool TQzImageForm::PointOnIcon(TPoint clientPoint) {
    // A hidden icon yields an empty rectangle, which holds no point, so callers need not ask
    // ShowsIcon first.
    TRect icon;
    GetHeaderRect(hrkIcon, icon);
    return PtInRect(icon, clientPoint);
}

void TQzImageForm::WMNCHitTest(TMessage& message) {
    // Kept in screen coordinates, because the design hit test in Dispatch uses this point and not
    // one from its own message.
    FLastHitPoint = LParamToPoint(message.LParam);
    const TPoint point = ScreenToClient(FLastHitPoint);
    // The caption buttons and the other graphic controls that lie on the
    // frame take their own clicks; the form would start moving under them.
    if (Designing() || FIconPressed || PointOnIcon(point) || ControlAtPos(point, false)) {
        inherited::WMNCHitTest(message);
        return;
    }
    // The form beneath answers for every other point of the frame.
    message.Result = HTTRANSPARENT;
}

void TQzImageForm::Dispatch(TMessage& message) {
    if (message.Msg == CM_DESIGNHITTEST) {
        // A result of 1 lets the designer pass the mouse to the frame, so the icon can be clicked
        // at design time too.
        message.Result = FIconPressed || PointOnIcon(ScreenToClient(FLastHitPoint)) ? 1 : 0;
        return;
    }
    inherited::Dispatch(message);
}

void TQzImageForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (PointOnIcon(TPoint{x, y})) FIconPressed = true;
    inherited::MouseDown(button, shift, x, y);
}

void TQzImageForm::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    inherited::MouseUp(button, shift, x, y);
    // The menu opens when both press and release fall on the icon. The flag is read before it is
    // cleared, and it is cleared even after a release elsewhere, so that WMNCHitTest stops
    // claiming every point.
    const bool open = FIconPressed && PointOnIcon(TPoint{x, y});
    FIconPressed = false;
    if (!open) return;
    TPoint cursor;
    // Popup takes screen coordinates, while x and y are relative to the frame.
    GetCursorPos(&cursor);
    if (TPopupMenu* menu = GetSystemMenu()) menu->Popup(cursor.X, cursor.Y);
}

namespace {

// The local static is built on first use, so a maker may be set from another file's static
// initialisation.
TQzSystemMenuMaker& SystemMenuMaker() {
    static TQzSystemMenuMaker maker;
    return maker;
}

}  // namespace

void SetSystemMenuMaker(TQzSystemMenuMaker maker) { SystemMenuMaker() = std::move(maker); }

TPopupMenu* TQzImageForm::GetSystemMenu() {
    if (FHeader->SystemMenu()) return FHeader->SystemMenu();
    // The menu is made once and kept; while there is no maker the result stays nil, and a later
    // call tries again.
    if (!FDefaultSystemMenu && SystemMenuMaker()) FDefaultSystemMenu = SystemMenuMaker()(this);
    return FDefaultSystemMenu;
}

/*
 * Prepares graphics for display and draws them, keeping no state between calls. The palette
 * functions and the drawing branch on IsPaletteDisplay: with a palette display the halftone
 * palette is used and the form is not asked for anything, otherwise the graphic's own palette
 * counts and its PaletteModified flag tells whether the form still has to be asked. The fixed
 * class of a picture is compared and changed by name.
 */
#include "lib/controls/image_picture.h"

#include "lib/drawing/draw_palette.h"
#include "lib/controls/image_host.h"
#include "lib/foundation/graphics/graphic_formats.h"
#include "lib/foundation/graphics/picture_holder.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/controls/core/form.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/metafile.h"
#include "platform/rtl/text.h"
#include "platform/windows/windows.h"

void ApplyImageSettings(TGraphic& graphic, const TQzImageImage& settings) {
    SetJpegQuality(&graphic, settings.Quality());
    if (!Is<TMetafile>(&graphic) && !Is<TIcon>(&graphic)) graphic.SetTransparent(settings.Transparent());
}

bool RealizeGraphicPalette(const TControl& control, TGraphic* graphic, bool drawing) {
    if (IsPaletteDisplay() || !control.Visible() || control.ComponentState().Contains(csLoading) || !graphic ||
        !graphic->PaletteModified())
        return false;
    if (!graphic->Palette()) {
        // Without a palette there is nothing to realise, so the flag is cleared and later calls
        // stop at the first test.
        graphic->SetPaletteModified(false);
        return false;
    }
    TCustomForm* form = FindParentForm(&control);
    // The flag stays set here, so a later call can ask again once the form is active and has a
    // handle.
    if (!form || !form->Active() || !form->HandleAllocated()) return false;
    // SendMessage returns after the form has handled the message, so the palette is dealt with
    // before drawing goes on; PostMessage just queues it.
    if (drawing) SendMessage(form->Handle(), WM_QUERYNEWPALETTE, 0, 0);
    else PostMessage(form->Handle(), WM_QUERYNEWPALETTE, 0, 0);
    graphic->SetPaletteModified(false);
    return true;
}

HPALETTE PictureDisplayPalette(const TGraphic* graphic) {
    if (IsPaletteDisplay()) return GetHalftonePalette();
    return graphic ? graphic->Palette() : nullptr;
}

void DrawPicture(TCanvas& canvas, TGraphic& graphic, const TRect& target, bool transparent) {
    if (target.Width() <= 0 || target.Height() <= 0) return;
    if (!IsPaletteDisplay()) {
        canvas.StretchDraw(target, &graphic);
        return;
    }
    TBitmap bitmap;
    bitmap.SetWidth(target.Width());
    bitmap.SetHeight(target.Height());
    bitmap.SetPixelFormat(pf8bit);
    // The palette is selected before the graphic is stretched in, so that its colours are mapped
    // to the halftone entries.
    SelectBitmapPalette(bitmap);
    const TRect whole{0, 0, target.Width(), target.Height()};
    bitmap.Canvas()->StretchDraw(whole, &graphic);
    if (transparent) {
        canvas.Brush()->SetStyle(bsClear);
        canvas.BrushCopy(target, bitmap.Handle(), whole, bitmap.TransparentColor());
    } else {
        canvas.CopyRect(target, bitmap.Canvas(), whole);
    }
}

String FixedGraphicClassName(const TQzPicture& picture) {
    const TGraphicClass graphicClass = picture.DefaultGraphicClass();
    return graphicClass ? String(graphicClass->Name) : String();
}

bool ChangeFixedGraphicClass(TQzPicture& picture, const String& name) {
    if (name == FixedGraphicClassName(picture)) return false;
    // Emptied before the class changes, so no graphic of the former class stays under the new one.
    picture.SetGraphic(nullptr);
    picture.SetDefaultGraphicClass(Trim(name).empty() ? nullptr : FindGraphicClass(name));
    return true;
}

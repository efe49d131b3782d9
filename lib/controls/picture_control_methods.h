/*
 * Implements a control that owns one TQzPicture and paints it by the settings TSelf supplies
 * through Image(). MakePicture connects the picture's events, so a new graphic runs through
 * PictureAssigned and PictureChanged, and loading progress through PictureProgress. FDrawing, set
 * by PaintPicture, tells the change handlers that a paint is under way. FPicture and
 * FRequiredTextId are used unchecked by most methods, so MakePicture must run before them.
 */
#pragma once
// The methods of TQzPictureControl. Only the source that instantiates it for
// a control includes this: the others see the declarations alone.
#include "lib/controls/image_fit.h"
#include "lib/controls/image_menu.h"
#include "lib/controls/image_picture.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/picture_control.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/system_ids.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/scope_exit.h"

// Defaulted here rather than in the class, because std::unique_ptr needs the complete type of what
// it owns in order to delete it.
template <class TBase, class TSelf>
TQzPictureControl<TBase, TSelf>::~TQzPictureControl() = default;

template <class TBase, class TSelf>
void TQzPictureControl<TBase, TSelf>::MakePicture() {
    // The picture's own settings go in before the handlers, so nothing they might trigger reaches
    // the control.
    FPicture = std::make_unique<TQzPicture>();
    FPicture->SetStoreClassName(true);
    FPicture->SetDefaultGraphicClass(TBitmap::StaticClass());
    FPicture->OnChange = [this](TObject*) { PictureChanged(); };
    FPicture->OnPictureChanged = [this](TObject*) { PictureAssigned(); };
    FPicture->OnProgress = [this](TObject* sender, TProgressStage stage, Byte percent, bool redraw, const TRect& r,
                                  const String& msg) { PictureProgress(sender, stage, percent, redraw, r, msg); };
    FRequiredTextId = std::make_unique<TQzMemoryMessage>("", false, -1);
}

// ---------------------------------------------------------------- settings

template <class TBase, class TSelf>
void TQzPictureControl<TBase, TSelf>::SetPicture(TPersistent* value) {
    // The picture object itself stays, and with it the handlers set in MakePicture.
    FPicture->Assign(value);
}

template <class TBase, class TSelf>
bool TQzPictureControl<TBase, TSelf>::AutoDetect() const {
    // The control keeps no flag of its own; the picture's StoreClassName is the setting.
    return FPicture->StoreClassName();
}

template <class TBase, class TSelf>
void TQzPictureControl<TBase, TSelf>::SetAutoDetect(bool value) {
    if (value == AutoDetect()) return;
    FPicture->SetStoreClassName(value);
    Self().SettingChanged();
}

template <class TBase, class TSelf>
String TQzPictureControl<TBase, TSelf>::GraphicClass() const {
    return FixedGraphicClassName(*FPicture);
}

template <class TBase, class TSelf>
void TQzPictureControl<TBase, TSelf>::SetGraphicClass(const String& value) {
    // SettingChanged runs only when the helper reports a real change.
    if (ChangeFixedGraphicClass(*FPicture, value)) Self().SettingChanged();
}

template <class TBase, class TSelf>
void TQzPictureControl<TBase, TSelf>::SetRequiredTextId(TQzMemoryMessage* value) {
    FRequiredTextId->Assign(value);
}

template <class TBase, class TSelf>
void TQzPictureControl<TBase, TSelf>::RaiseRequired(const String& context) const {
    // A defined reference wins over FRequiredText even when its text is empty; an empty result
    // leads to the system message instead.
    const String text = FRequiredTextId->IsDefined() ? FRequiredTextId->GetText() : FRequiredText;
    if (text.empty()) RaiseErrorId(context, "System", SystemMessageId::RequiredValue);
    RaiseError(context, text);
}

// ---------------------------------------------------------------- the picture

template <class TBase, class TSelf>
TRect TQzPictureControl<TBase, TSelf>::FitPicture(const TRect& inner) const {
    // The box and stretch come from the image settings, the picture size from the loaded graphic;
    // FitPictureRect does the arithmetic.
    const TQzImageImage& image = *Self().Image();
    TQzPictureFit fit;
    fit.Inner = inner;
    fit.ClientWidth = this->ClientWidth();
    fit.ClientHeight = this->ClientHeight();
    fit.BoxWidth = image.Width();
    fit.BoxHeight = image.Height();
    fit.Stretch = image.Stretch();
    fit.PictureWidth = FPicture->Width();
    fit.PictureHeight = FPicture->Height();
    return FitPictureRect(fit);
}

template <class TBase, class TSelf>
void TQzPictureControl<TBase, TSelf>::PictureAssigned() {
    // Outside an update, the class of the latest graphic becomes the picture's default class. An
    // emptied picture leaves the previous default in place.
    if (Self().IsUpdating()) return;
    if (TGraphic* graphic = FPicture->Graphic()) FPicture->SetDefaultGraphicClass(graphic->ClassType());
}

template <class TBase, class TSelf>
void TQzPictureControl<TBase, TSelf>::PictureChanged() {
    // Nothing to show while the control is being made or taken down.
    if (!FPicture) return;
    // The size is settled first, then opacity, then the graphic's settings, so the repaint
    // requested below sees all of them.
    Self().DoAutoSize();
    TControlStyle style = this->ControlStyle();
    if (Self().Transparent()) style.Exclude(csOpaque);
    else style.Include(csOpaque);
    this->SetControlStyle(style);
    TGraphic* graphic = FPicture->Graphic();
    if (!Self().IsUpdating() && graphic) {
        ApplyImageSettings(*graphic, *Self().Image());
        // PaletteChanged stands first because it also realizes the palette, which must happen
        // whether or not a paint is running.
        if (PaletteChanged() && FDrawing) this->Update();
    }
    // A change raised by the drawing itself must not request another paint, or painting could keep
    // triggering itself.
    if (!FDrawing) this->Invalidate();
    Self().NotifyImageBar();
}

template <class TBase, class TSelf>
bool TQzPictureControl<TBase, TSelf>::PaletteChanged() {
    return RealizeGraphicPalette(*this, FPicture->Graphic(), FDrawing);
}

template <class TBase, class TSelf>
HPALETTE TQzPictureControl<TBase, TSelf>::GetPalette() const {
    return PictureDisplayPalette(FPicture->Graphic());
}

template <class TBase, class TSelf>
void TQzPictureControl<TBase, TSelf>::PictureProgress(TObject* sender, TProgressStage stage, Byte percentDone,
                                                      bool redrawNow, const TRect& r, const String& msg) {
    // Partial display needs both the redraw request and FIncrementalDisplay; OnProgress is told in
    // either case.
    if (redrawNow && FIncrementalDisplay) {
        if (PaletteChanged()) this->Update();
        else this->Paint();
    }
    if (OnProgress) OnProgress(sender, stage, percentDone, redrawNow, r, msg);
}

template <class TBase, class TSelf>
void TQzPictureControl<TBase, TSelf>::PaintPicture() {
    TGraphic* graphic = FPicture->Graphic();
    if (!graphic) return;
    // The earlier value is restored rather than false, so a nested paint leaves the outer one
    // marked as drawing, and the scope exit does so even if DrawPicture throws.
    const bool wasDrawing = FDrawing;
    FDrawing = true;
    TScopeExit undo([&] { FDrawing = wasDrawing; });
    DrawPicture(*this->Canvas(), *graphic, Self().GetImageRect(), Self().Image()->Transparent());
}

// ---------------------------------------------------------------- menu

template <class TBase, class TSelf>
void TQzPictureControl<TBase, TSelf>::UpdatePopupItems() {
    if (FAutoMenu) UpdateImagePopupItems(*this, *FAutoMenu);
}

template <class TBase, class TSelf>
TPopupMenu* TQzPictureControl<TBase, TSelf>::GetPopupMenu() const {
    // The base decides at design time, when a menu is assigned, or when the automatic menu is
    // switched off.
    if (this->ComponentState().Contains(csDesigning) || this->PopupMenu() || !FPopupMenuAct)
        return TBase::GetPopupMenu();
    auto& self = const_cast<TSelf&>(Self());
    // The menu is rebuilt on each request, so a pointer returned earlier is invalid after the next
    // call. Clearing the field before creating the new menu avoids a dangling pointer if creation
    // throws.
    delete FAutoMenu;
    FAutoMenu = nullptr;
    FAutoMenu = CreateImagePopupMenu(self, self.OffersEditItem());
    return FAutoMenu;
}

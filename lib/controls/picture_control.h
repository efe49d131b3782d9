#pragma once
// TQzPictureControl: the picture of the image control and of the focusable
// image, written once for both. It sits between the control's window class
// (TBase) and the control (TSelf) and holds the picture with its class
// settings, its drawing and palette, its progress, the required check's
// texts and the automatic popup menu. The control lends it its Image
// settings, its auto size and what it does when a setting changes; its
// methods are in picture_control_methods.h, instantiated once per control.
#include <memory>
#include <utility>

#include "lib/controls/image_host.h"
#include "lib/foundation/graphics/align_info.h"
#include "lib/foundation/graphics/picture_holder.h"
#include "platform/controls/core/control.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"

class TPopupMenu;
class TQzMemoryMessage;
class TQzPopupMenu;

// TSelf provides, to this class as a friend:
//   void SettingChanged()    a picture setting changed: the control is laid out again
//   bool OffersEditItem()    the automatic popup menu has the editor's entry
//   TRect GetImageRect()     where the picture is drawn
//   and its Image settings, DoAutoSize, Transparent, IsUpdating and NotifyImageBar.
template <class TBase, class TSelf>
class TQzPictureControl : public TBase, public TQzImageHost {
public:
    template <class... TArgs>
    explicit TQzPictureControl(TArgs&&... args) : TBase(std::forward<TArgs>(args)...) {}
    ~TQzPictureControl() override;

    // ---- settings ----
    TQzPicture* Picture() const { return FPicture.get(); }
    void SetPicture(TPersistent* value);
    bool AutoDetect() const override;
    void SetAutoDetect(bool value);
    String GraphicClass() const;
    void SetGraphicClass(const String& value);
    bool IncrementalDisplay() const { return FIncrementalDisplay; }
    void SetIncrementalDisplay(bool value) { FIncrementalDisplay = value; }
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

    // The halftone palette on an 8-bit display, else the graphic's.
    HPALETTE GetPalette() const;
    TQzPicture* GetPicture() const override { return FPicture.get(); }
    void UpdatePopupItems() override;
    TControl* HostControl() override { return this; }

    TProgressEvent OnProgress;

protected:
    TPopupMenu* GetPopupMenu() const override;

    // The picture and the required text, made where the control's
    // constructor has its settings ready.
    void MakePicture();
    // Where the picture goes inside `inner`, by the Image settings.
    TRect FitPicture(const TRect& inner) const;
    void PaintPicture();
    void PictureChanged();
    bool PaletteChanged();
    // Raises the required message, the own text or the standard one.
    void RaiseRequired(const String& context) const;

    std::unique_ptr<TQzPicture> FPicture;
    std::unique_ptr<TQzMemoryMessage> FRequiredTextId;
    mutable TQzPopupMenu* FAutoMenu = nullptr;
    bool FDrawing = false;
    bool FIncrementalDisplay = false;
    bool FPopupMenuAct = true;
    bool FRequired = false;
    bool FRequiredName = true;
    String FRequiredText;
    String FRegistryDirectory;

private:
    TSelf& Self() { return static_cast<TSelf&>(*this); }
    const TSelf& Self() const { return static_cast<const TSelf&>(*this); }
    void PictureAssigned();
    void PictureProgress(TObject* sender, TProgressStage stage, Byte percentDone, bool redrawNow, const TRect& r,
                         const String& msg);
};

// The properties both image controls publish alike, in the order their form
// files hold them.
template <class TBuilder>
void PublishPictureSettings(TBuilder& b) {
    using T = typename TBuilder::T;
    b.prop("Align", &T::Align, &T::SetAlign).def(alNone);
    b.prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    b.prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    b.prop("AutoDetect", &T::AutoDetect, &T::SetAutoDetect).def(true);
    b.prop("GraphicClass", &T::GraphicClass, &T::SetGraphicClass).def("TBitmap");
    b.prop("Picture", &T::Picture, &T::SetPicture);
    b.prop("IncrementalDisplay", &T::IncrementalDisplay, &T::SetIncrementalDisplay).def(false);
    b.prop("RegistryDirectory", &T::RegistryDirectory, &T::SetRegistryDirectory).def("");
    b.prop("Image", &T::Image, &T::SetImage);
    b.prop("ILabel", &T::ILabel, &T::SetILabel);
    b.prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    b.prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    b.prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
}

template <class TBuilder>
void PublishPictureLook(TBuilder& b) {
    using T = typename TBuilder::T;
    b.prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    b.prop("AutoSize", &T::AutoSize, &T::SetAutoSize).def(false);
    b.prop("Hint", &T::Hint, &T::SetHint).def("");
    b.prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    b.prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    b.prop("Required", &T::Required, &T::SetRequired).def(false);
    b.prop("RequiredName", &T::RequiredName, &T::SetRequiredName).def(true);
    b.prop("RequiredText", &T::RequiredText, &T::SetRequiredText).def("");
    b.prop("RequiredTextId", &T::RequiredTextId, &T::SetRequiredTextId);
}

template <class TBuilder>
void PublishPictureEvents(TBuilder& b) {
    using T = typename TBuilder::T;
    b.prop("OnLabelClick", &T::OnLabelClick);
    b.prop("OnLabelDblClick", &T::OnLabelDblClick);
    b.prop("OnStartEdit", &T::OnStartEdit);
    b.prop("OnCanModify", &T::OnCanModify);
    b.prop("OnProgress", &T::OnProgress);
    b.prop("OnClick", &T::OnClick);
    b.prop("OnDblClick", &T::OnDblClick);
}

// The image controls' settings group, blob adapters and shared queries.
#include "lib/controls/image_bar.h"
#include "lib/controls/image_host.h"
#include "lib/foundation/graphics/picture_holder.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/clipboard_object.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"

// The defaults for Quality and Transparent match what a new TQzImageImage starts with, and should
// change along with it.
QZ_PUBLISHED(TQzImageImage, TQzBasicImage) {
    prop("Quality", &T::Quality, &T::SetQuality).def(qugMiddle);
    prop("Width", &T::Width, &T::SetWidth).def(0);
    prop("Height", &T::Height, &T::SetHeight).def(0);
    prop("Stretch", &T::Stretch, &T::SetStretch).def(false);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
}

QZ_DEFINE_CLASS(TQzFocusImageImage)
QZ_DEFINE_CLASS(TQzImageBlob)
QZ_DEFINE_CLASS(TQzFocusImageBlob)

// ---------------------------------------------------------------- settings

TQzImageImage::TQzImageImage(TObject* owner) : TQzBasicImage(owner, 0, 0) { SetTransparent(false); }

void TQzImageImage::SetQuality(TQzQualityGraphic value) {
    if (value == FQuality) return;
    FQuality = value;
    Changed();
}

// ---------------------------------------------------------------- host

bool TQzImageHost::IsEmpty() const { return GetPicture()->Graphic() == nullptr; }

TGraphicClass TQzImageHost::DialogGraphicClass() const {
    const TQzPicture* picture = GetPicture();
    // With a fixed class the answer does not depend on the picture, so it is available while the
    // picture is empty.
    if (!AutoDetect()) return picture->DefaultGraphicClass();
    return picture->Graphic() ? picture->Graphic()->ClassType() : nullptr;
}

void TQzImageHost::SetImageBar(TQzImageBar* bar) {
    // The earlier bar drops its pointer to this control before the new one is stored. Setting the
    // same bar again leaves its binding alone.
    if (FImageBar && FImageBar != bar) FImageBar->ForgetImage();
    FImageBar = bar;
}

void TQzImageHost::DetachImageBar() {
    // The member is cleared before the bar is told, so the host already reports no bar while
    // ForgetImage runs.
    TQzImageBar* bar = FImageBar;
    FImageBar = nullptr;
    if (bar) bar->ForgetImage();
}

// The cast works from any object to the interface beside it; a null object gives null.
TQzImageHost* AsImageHost(TObject* object) { return dynamic_cast<TQzImageHost*>(object); }

// ---------------------------------------------------------------- blob adapter

void TQzImageBlob::Clear() {
    // Clearing an empty picture returns before StartEdit, so it does not begin an edit that
    // changes nothing.
    if (IsEmpty()) return;
    FHost.StartEdit();
    FHost.GetPicture()->SetGraphic(nullptr);
}

bool TQzImageBlob::IsEmpty() const { return FHost.IsEmpty(); }

void TQzImageBlob::LoadFromStream(TStream& stream) { FHost.GetPicture()->LoadFromStream(stream); }

void TQzImageBlob::SaveToStream(TStream& stream) { FHost.GetPicture()->SaveToStream(stream); }

void TQzImageBlob::LoadFromFile(const String& fileName) {
    // Stands before the guard below: if the edit cannot start and this raises, the earlier picture
    // is kept.
    FHost.StartEdit();
    TQzPicture* picture = FHost.GetPicture();
    TScopeFail undoOnError([&] {
        // A file that could not be read must not leave the earlier picture
        // looking as if it were the file's.
        picture->SetGraphic(nullptr);
    });
    picture->LoadFromFile(fileName);
}

void TQzImageBlob::SaveToFile(const String& fileName) { FHost.GetPicture()->SaveToFile(fileName); }

void TQzImageBlob::Assign(const TPersistent* source) {
    FHost.StartEdit();
    TQzPicture* picture = FHost.GetPicture();
    // The picture is emptied before the source is examined. A null source therefore works as a
    // clear, and an unsupported one leaves the picture empty when the inherited Assign rejects it.
    picture->SetGraphic(nullptr);
    if (!source) return;
    if (As<TQzBlob>(source)) {
        picture->Assign(source);  // the other adapter puts its picture into ours
    } else if (const auto* other = As<TPicture>(source)) {
        picture->SetGraphic(other->Graphic());
    } else if (const auto* graphic = As<TGraphic>(source)) {
        picture->SetGraphic(graphic);
    } else if (As<TClipboard>(source)) {
        // Clipboard data that fails halfway must not leave a partial picture behind.
        TScopeFail undoOnError([&] { picture->SetGraphic(nullptr); });
        picture->Assign(source);
    } else {
        TQzBlob::Assign(source);
    }
}

void TQzImageBlob::AssignTo(TPersistent* dest) const {
    if (auto* blob = As<TQzBlob>(dest)) {
        // The other blob's Assign hands its picture back to this method, which then takes the
        // TPicture branch below; a copy between two image controls thus passes here twice.
        blob->Assign(this);
    } else if (auto* picture = As<TPicture>(dest)) {
        picture->Assign(FHost.GetPicture());
    } else {
        TQzBlob::AssignTo(dest);
    }
}

void TQzFocusImageBlob::AssignTo(TPersistent* dest) const {
    if (auto* clipboard = As<TClipboard>(dest)) {
        // An empty picture leaves the clipboard's contents as they are.
        if (TGraphic* graphic = Host().GetPicture()->Graphic()) clipboard->Assign(graphic);
        return;
    }
    TQzImageBlob::AssignTo(dest);
}

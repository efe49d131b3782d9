/*
 * Implements what the picture classes share on top of their stream methods: files, the streamed
 * Data property and comparison all end in LoadFromStream or SaveToStream unless a class overrides
 * ReadData or WriteData. Changes are reported through Changed, which sets the modified flag before
 * it calls OnChange.
 */
#include "platform/graphics/graphic.h"

#include <cstring>

#include "platform/classes/filer.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/safe_save.h"
#include "platform/rtl/streams.h"

QZ_DEFINE_CLASS(TGraphic)

TGraphic::TGraphic() = default;

TGraphic::~TGraphic() = default;

void TGraphic::SetModified(bool value) {
    // Setting true fires OnChange even if the graphic is already modified; clearing the flag is
    // silent.
    if (value) Changed(this);
    else FModified = false;
}

void TGraphic::SetPalette(HPALETTE) {}

void TGraphic::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FTransparent = value;
    Changed(this);
}

void TGraphic::Changed(TObject*) {
    FModified = true;
    if (OnChange) OnChange(this);
}

void TGraphic::Progress(TObject* sender, TProgressStage stage, Byte percentDone, bool redrawNow, const TRect& r,
                        const String& msg) {
    if (OnProgress) OnProgress(sender, stage, percentDone, redrawNow, r, msg);
}

void TGraphic::DefineProperties(TFiler& filer) {
    filer.DefineBinaryProperty(
        "Data", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); }, !Empty());
}

void TGraphic::ReadData(TStream& stream) { LoadFromStream(stream); }

void TGraphic::WriteData(TStream& stream) { SaveToStream(stream); }

// Equal means the same class and the same written bytes. Two empty graphics are equal without
// writing anything, and an empty one never equals a filled one.
bool TGraphic::Equals(TGraphic* graphic) {
    if (!graphic || graphic->ClassType() != ClassType()) return false;
    if (Empty() || graphic->Empty()) return Empty() && graphic->Empty();
    TMemoryStream mine, theirs;
    WriteData(mine);
    graphic->WriteData(theirs);
    if (mine.Size() != theirs.Size()) return false;
    return mine.Size() == 0 || std::memcmp(mine.Memory(), theirs.Memory(), static_cast<size_t>(mine.Size())) == 0;
}

void TGraphic::LoadFromFile(const String& fileName) {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(stream);
}

void TGraphic::SaveToFile(const String& fileName) {
    // The picture is written to memory first, so a SaveToStream that throws does so before any
    // file is touched.
    TMemoryStream data;
    SaveToStream(data);
    WriteFileReplacing(fileName, [&](TStream& stream) { stream.WriteBuffer(data.Memory(), data.Size()); });
}

void TGraphic::AssignTo(TPersistent* dest) const {
    if (auto* bitmap = As<TBitmap>(dest)) {
        bitmap->AssignByDrawing(this);
        return;
    }
    TPersistent::AssignTo(dest);
}

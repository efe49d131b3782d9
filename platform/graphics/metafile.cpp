/*
 * Holds a metafile as raw bytes plus the size and format its header gave, and parses those bytes
 * again whenever they are drawn or converted. Stream, form and clipboard loading all end in
 * LoadFromStream; the saving counterparts go through SaveToStream, which translates records only
 * when the wanted format differs from that of the bytes. Drawing ignores the wanted format.
 */
#include "platform/graphics/metafile.h"

#include <algorithm>

#include "platform/graphics/canvas.h"
#include "platform/graphics/clipboard_formats.h"
#include "platform/graphics/codecs/stream_bytes.h"
#include "platform/graphics/global_memory_stream.h"
#include "platform/graphics/image_support.h"
#include "platform/graphics/metafile_dc_target.h"
#include "platform/graphics/metafile_format.h"
#include "platform/graphics/metafile_writers.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

QZ_DEFINE_CLASS(TMetafile)

TMetafile::TMetafile() = default;

TMetafile::~TMetafile() = default;

void TMetafile::Assign(const TPersistent* source) {
    if (!source) {
        FData.clear();
        FWidth = FHeight = FMMWidth = FMMHeight = 0;
        Changed(this);
        return;
    }
    if (const TMetafile* metafile = As<TMetafile>(source)) {
        if (metafile == this) return;
        FData = metafile->FData;
        // FDataEnhanced says what the bytes are and FEnhanced what to write, so both go with the
        // bytes: a copy with a pending change of format saves just as its source would.
        FDataEnhanced = metafile->FDataEnhanced;
        FEnhanced = metafile->FEnhanced;
        FWidth = metafile->FWidth;
        FHeight = metafile->FHeight;
        FMMWidth = metafile->FMMWidth;
        FMMHeight = metafile->FMMHeight;
        Changed(this);
        return;
    }
    TGraphic::Assign(source);
}

void TMetafile::SetWidth(int) { RaiseCannotResize(); }

void TMetafile::SetHeight(int) { RaiseCannotResize(); }

void TMetafile::SetEnhanced(bool value) {
    if (value == FEnhanced) return;
    // Only the wish changes here; FData stays as loaded, so switching back before saving writes
    // the original bytes again.
    FEnhanced = value;
    Changed(this);
}

void TMetafile::LoadFromStream(TStream& stream) {
    std::vector<Byte> data = ReadStreamRest(stream, InvalidMetafile);
    const TByteView file(data.data(), data.size(), InvalidMetafile);
    // Only damage to the file's structure refuses it; a record that cannot
    // be played is skipped when drawing.
    const TMetafileInfo info = ReadMetafileInfo(file);
    // ReadMetafileInfo raises on a damaged file before any member is touched, so a failed load
    // leaves the old picture whole.
    FData = std::move(data);
    FDataEnhanced = FEnhanced = info.Enhanced;
    FWidth = info.Width;
    FHeight = info.Height;
    FMMWidth = info.MMWidth;
    FMMHeight = info.MMHeight;
    Changed(this);
}

std::vector<Byte> TMetafile::Converted(bool enhanced) const {
    const TByteView file(FData.data(), FData.size(), InvalidMetafile);
    const TMetafileInfo info = ReadMetafileInfo(file);
    // Finer units than pixels keep the detail, as far as 16-bit WMF coordinates allow.
    const int side = std::max({info.Width, info.Height, 1});
    // An 800 x 600 picture gives 32767 / 800 = 40, cut to 16: 12800 x 9600 units at 1536 per inch,
    // the same physical size. A side of 5000 gives 6, so 30000 units; one above 32767 gives 0,
    // raised to 1.
    const int scale = std::clamp(32767 / side, 1, 16);
    const int width = std::max(info.Width, 1) * scale, height = std::max(info.Height, 1) * scale;
    if (enhanced) {
        TEmfWriter writer(width, height, 96 * scale);
        PlayMetafile(file, info, writer, Rect(0, 0, width, height));
        return writer.Finish();
    }
    TWmfWriter writer(width, height, 96 * scale);
    PlayMetafile(file, info, writer, Rect(0, 0, width, height));
    return writer.Finish();
}

void TMetafile::SaveToStream(TStream& stream) {
    if (FData.empty()) return;
    WriteStreamBytes(stream, FEnhanced == FDataEnhanced ? FData : Converted(FEnhanced));
}

void TMetafile::ReadData(TStream& stream) {
    Integer size = 0;
    stream.ReadBuffer(&size, sizeof size);
    TMemoryStream data;
    // LoadFromStream takes all that is left in its stream, so it gets a copy of just `size` bytes;
    // given the form's stream it would swallow what follows the picture.
    WriteStreamBytes(data, ReadStreamBytes(stream, size, InvalidMetafile));
    data.SetPosition(0);
    LoadFromStream(data);
}

void TMetafile::WriteData(TStream& stream) {
    // The length goes ahead of the bytes and is known only after any conversion, hence the buffer;
    // an empty picture writes a length of 0 alone.
    TMemoryStream data;
    SaveToStream(data);
    const Integer size = Integer(data.Size());
    stream.WriteBuffer(&size, sizeof size);
    if (size > 0) stream.WriteBuffer(data.Memory(), size);
}

void TMetafile::LoadFromClipboardFormat(Word format, uintptr_t data, HPALETTE) {
    if (format != CF_ENHMETAFILE && format != CF_METAFILEPICT) throw EInvalidGraphic("Unsupported clipboard format");
    TMemoryStream stream;
    ReadGlobalMemory(data, stream, String(InvalidMetafile) + ": no metafile on the clipboard");
    LoadFromStream(stream);
}

void TMetafile::SaveToClipboardFormat(Word& format, uintptr_t& data, HPALETTE& palette) {
    TMemoryStream stream;
    SaveToStream(stream);
    format = FEnhanced ? CF_ENHMETAFILE : CF_METAFILEPICT;
    palette = nullptr;
    data = GlobalMemoryOfStream(stream);
}

void TMetafile::Draw(TCanvas& canvas, const TRect& rect) {
    if (FData.empty()) return;
    const TByteView file(FData.data(), FData.size(), InvalidMetafile);
    TMetaDCTarget target(canvas.Handle());
    PlayMetafile(file, ReadMetafileInfo(file), target, rect);
}

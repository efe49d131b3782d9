/*
 * Holds one image of a package: the bytes of its graphic file, the graphic class, size, regions
 * and skin options. Loading fills an ownerless scratch image, and TakeContent moves the result in
 * under the package lock, so an unreadable file leaves the image as it was. ContentChanged then
 * gives a new stamp, refreshes the references and notifies the package, after the lock taken for
 * the move is released. ReadEntry and WriteEntry define one entry layout, which single-image
 * streams wrap in a header of their own.
 */
#include "lib/foundation/packages/image_entry.h"

#include <atomic>

#include "lib/foundation/graphics/graphic_formats.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/package_header.h"
#include "lib/foundation/packages/package_lock.h"
#include "lib/foundation/packages/single_image.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/system_ids.h"
#include "lib/foundation/values/string_value.h"
#include "platform/classes/filer.h"
#include "platform/controls/core/win_control.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/palettes.h"
#include "platform/graphics/regions.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/text.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TQzPkgImagesImage)

namespace {

constexpr int EntryHeadSize = 8;  // Id, reserved, width, height: unsigned 16-bit each

// ".imqz" files, "QZ_IMAGE" clipboard data and single-image graphics.
constexpr TQzPkgFormat SingleImageFormat{"QzPkgImage", 7, 39, 40};

// The caller owns the new graphic. A class without a Construct function cannot be created and
// raises an error instead.
std::unique_ptr<TGraphic> NewGraphic(TGraphicClass graphicClass) {
    if (!graphicClass->Construct) throw EInvalidGraphic("Invalid graphic class");
    return std::unique_ptr<TGraphic>(static_cast<TGraphic*>(graphicClass->Construct(nullptr)));
}

// Null gives null, so a missing region stays missing in the copy. The source's position is neither
// used nor moved.
std::unique_ptr<TMemoryStream> CopyOf(const TMemoryStream* source) {
    if (!source) return nullptr;
    auto copy = std::make_unique<TMemoryStream>();
    copy->WriteBuffer(source->Memory(), source->Size());
    copy->SetPosition(0);
    return copy;
}

// A block after its length; a length of 0 or less is no block.
std::unique_ptr<TMemoryStream> ReadBlock(TReader& reader) {
    const Integer length = reader.ReadInteger();
    if (length <= 0) return nullptr;
    // Tested before SetSize, so that a wrong length fails here and not in a huge allocation.
    if (length > reader.BytesLeft()) throw EReadError("Stream read error");
    auto block = std::make_unique<TMemoryStream>();
    block->SetSize(length);
    reader.Read(block->Memory(), length);
    return block;
}

// A missing block and an empty one are both written as length 0, and ReadBlock returns null for
// both.
void WriteBlock(TWriter& writer, const TMemoryStream* block) {
    const Int64 size = block ? block->Size() : 0;
    // The length is stored as a signed 32-bit integer, so a larger block cannot be described.
    if (size > INT32_MAX) throw EWriteError("Stream write error");
    writer.WriteInteger(static_cast<Integer>(size));
    if (size > 0) writer.Write(block->Memory(), size);
}

// Low byte first: the bytes 0x34 0x12 give 0x1234.
Word U16At(const Byte* bytes, int at) { return static_cast<Word>(bytes[at] | bytes[at + 1] << 8); }

// Keeps the low 16 bits, low byte first: 300 is stored as 44 and 1, and U16At gives 44 + 256 = 300
// again.
void PutU16(Byte* bytes, int at, Integer value) {
    bytes[at] = static_cast<Byte>(value & 0xFF);
    bytes[at + 1] = static_cast<Byte>((value >> 8) & 0xFF);
}

// Numbers start at 1 and rise through the whole process, across all images, so an unchanged stamp
// means unchanged content. The atomic counter keeps them distinct between threads.
UInt64 NextImageContentStamp() {
    static std::atomic<UInt64> last{0};
    return ++last;
}

// The caller owns the returned region; without data it is null.
HRGN RegionOf(const TMemoryStream* data) {
    if (!data) return nullptr;
    return ExtCreateRegion(nullptr, static_cast<uint32_t>(data->Size()), data->Memory());
}

std::unique_ptr<TMemoryStream> DataOfRegion(HRGN region) {
    if (!region) return nullptr;
    // Called without a buffer, GetRegionData returns the size it needs; the second call fills the
    // data.
    const uint32_t size = GetRegionData(region, 0, nullptr);
    auto data = std::make_unique<TMemoryStream>();
    data->SetSize(size);
    GetRegionData(region, size, data->Memory());
    return data;
}

}  // namespace

TQzPkgImagesImage::TQzPkgImagesImage(TQzPkgImagesImages* owner)
    : FOwner(owner), FContentStamp(NextImageContentStamp()) {
    ResetOptions();
}

TQzPkgImagesImage::~TQzPkgImagesImage() = default;

void TQzPkgImagesImage::SetId(Integer value) {
    if (value == FId) return;
    const TPackageLockGuard lock;
    // An ownerless image is in no Id table, so there is nothing to check or notify.
    if (!FOwner) {
        FId = value;
        return;
    }
    const bool loading = IsPkgLoading(FOwner->Package());
    // While loading only the range is checked: an Id beyond it would grow the
    // table without bound.
    if (loading) FOwner->CheckIdRange(value);
    else FOwner->CheckId(value);
    // Comes after the checks, so that a refused Id changes nothing, and before the assignment,
    // because the table still lists the image under the old FId.
    FOwner->MoveSlot(this, FId, value);
    FId = value;
    if (loading) return;
    // References that found nothing may be waiting for the new Id, while those to this image still
    // go by the old one; both kinds have to be looked up again.
    InvalidateUnresolvedImageRefs();
    InvalidateImageRefsOfImage(this);
    RefreshImageRefs();
    FOwner->Package()->Changed();
}

// The stream remains the image's own and is rewound for the caller. It is gone once the content is
// replaced, so it must not be kept.
TMemoryStream* TQzPkgImagesImage::GetData() const {
    if (!FFileData) return nullptr;
    FFileData->SetPosition(0);
    return FFileData.get();
}

// For a class that is not registered this gives the name read from the stream, so saving the image
// again does not lose it.
String TQzPkgImagesImage::GetGraphicClassName() const {
    return FGraphicClass ? FGraphicClass->Name : FGraphicClassName;
}

// Gives the image as bitmap data whatever its format. A bitmap returns its own bytes; another
// graphic is drawn onto a bitmap once and the result kept until the content changes. An empty
// image or an unknown class gives null. The stream belongs to the image.
TMemoryStream* TQzPkgImagesImage::GetBitmapStream() {
    if (IsEmpty() || !FGraphicClass) return nullptr;
    if (FGraphicClass == TBitmap::StaticClass()) return GetData();
    if (!FBitmapData) {
        std::unique_ptr<TGraphic> graphic = NewGraphic(FGraphicClass);
        graphic->LoadFromStream(*GetData());
        TBitmap bitmap;
        bitmap.SetSize(graphic->Width(), graphic->Height());
        if (PaletteDisplay()) bitmap.SetPixelFormat(pf8bit);
        bitmap.Canvas()->Draw(0, 0, graphic.get());
        // Filled completely before it becomes FBitmapData, so a failed save leaves no partial
        // result to be returned later.
        auto data = std::make_unique<TMemoryStream>();
        bitmap.SaveToStream(*data);
        FBitmapData = std::move(data);
    }
    FBitmapData->SetPosition(0);
    return FBitmapData.get();
}

// These values also stand for options that an old single-image stream lacks, since the scratch
// image that reads it starts with them.
void TQzPkgImagesImage::ResetOptions() {
    FSkin = false;
    FFlag2 = true;
    FFlag3 = true;
    for (Integer& corner : FSkinCorners) corner = 1;
}

HRGN TQzPkgImagesImage::CreateRegion() const { return RegionOf(FRegion.get()); }

HRGN TQzPkgImagesImage::CreateInnerRegion() const { return RegionOf(FInnerRegion.get()); }

void TQzPkgImagesImage::SetRegion(HRGN region) {
    // The region's data is copied; the handle remains the caller's.
    std::unique_ptr<TMemoryStream> data = DataOfRegion(region);
    {
        // Covers just the swap. ContentChanged runs OnChange handlers, so it is called after the
        // lock is released.
        const TPackageLockGuard lock;
        FRegion = std::move(data);
    }
    ContentChanged();
}

void TQzPkgImagesImage::SetInnerRegion(HRGN region) {
    std::unique_ptr<TMemoryStream> data = DataOfRegion(region);
    {
        const TPackageLockGuard lock;
        FInnerRegion = std::move(data);
    }
    ContentChanged();
}

void TQzPkgImagesImage::ApplyImageRegion(TWinControl* control, HRGN* region) const {
    // Null when the image has no region; passed on to SetWindowRgn, that takes any region off the
    // window. If there is neither a window nor a receiver, the handle frees the region itself. A
    // window with a handle goes first, and `region` is then not written.
    TRegionHandle outline(CreateRegion());
    // The window or the caller takes the region over.
    if (control && control->HandleAllocated()) SetWindowRgn(control->Handle(), outline.Release(), true);
    else if (region) *region = outline.Release();
}

void TQzPkgImagesImage::LoadFromGraphicStream(TStream* stream, TGraphicClass graphicClass) {
    if (!stream || !graphicClass) return;
    // Starts with default options and no regions, and TakeContent moves those in as well: a plain
    // graphic replaces the skin settings and regions too. Protection is copied over beforehand, so
    // it survives.
    TQzPkgImagesImage scratch(nullptr);
    scratch.FProtected = FProtected;
    scratch.FGraphicClass = graphicClass;
    scratch.FGraphicClassName = graphicClass->Name;
    scratch.FFileData = std::make_unique<TMemoryStream>();
    scratch.FFileData->LoadFromStream(*stream);
    // Also serves as the test that the data can be decoded: an error here comes before this image
    // is touched.
    scratch.ComputeSize();
    {
        const TPackageLockGuard lock;
        TakeContent(scratch);
    }
    ContentChanged();
}

void TQzPkgImagesImage::LoadFromFile(const String& fileName) {
    const String context = FOwner ? FOwner->Package()->Name() : String();
    if (Trim(fileName).empty()) RaiseErrorId(context, "System", SystemMessageId::FileTypeMissing);
    const String extension = ExtractFileExt(fileName);
    if (extension.empty()) RaiseErrorId(context, "System", SystemMessageId::ExtensionMissing);
    // Decided before the class lookup, because "imqz" is itself registered as a graphic extension.
    // Its stream holds a whole entry with options and regions, not just a graphic. Case does not
    // matter: ".ImQz" matches as well.
    if (UpperCase(extension) == ".IMQZ") {
        TFileStream file(fileName, fmOpenRead | fmShareExclusive);
        LoadFromStream(&file);
        return;
    }
    const TGraphicClass graphicClass = FindGraphicClassByExt(extension);
    if (!graphicClass) RaiseErrorIdFmt(context, "System", SystemMessageId::ExtensionNotSupported, {extension});
    TFileStream file(fileName, fmOpenRead | fmShareExclusive);
    LoadFromGraphicStream(&file, graphicClass);
}

void TQzPkgImagesImage::LoadFromStream(TStream* stream) {
    if (!stream) return;
    TQzPkgImagesImage scratch(nullptr);
    // Stands in for the protection flag, which streams before version 7 do not carry.
    scratch.FProtected = FProtected;
    {
        TReader reader(*stream, TFiler::DefaultBufferSize);
        ReadPkgStream(reader, SingleImageFormat, ErrorContext(), "Stream",
                      [&](Word version) { scratch.ReadEntry(reader, version, false); });
    }
    // The size of the decoded graphic replaces the stored one. If the class is unknown, the stored
    // size stands.
    scratch.ComputeSize();
    {
        const TPackageLockGuard lock;
        TakeContent(scratch);
    }
    ContentChanged();
}

void TQzPkgImagesImage::SaveToStream(TStream& stream) const {
    // An empty image writes nothing at all, not even a header.
    if (IsEmpty()) return;
    TWriter writer(stream, TFiler::DefaultBufferSize);
    WritePkgHeader(writer, SingleImageFormat);
    WriteEntry(writer);
}

// Reads everything into locals first and assigns afterwards, so an error midway leaves the entry
// unchanged. Parts that the version lacks keep their present values: version 4 brings the three
// flags and the region, but leaves corners, inner region and protection as they are.
void TQzPkgImagesImage::ReadEntry(TReader& reader, Integer version, bool takeId) {
    Byte head[EntryHeadSize];
    reader.Read(head, EntryHeadSize);
    // Any 16-bit Id is kept: Add limits the Ids programs give, but a file
    // may number its images up to 65535, which bounds the Id table.
    const Integer id = U16At(head, 0);
    const String className = reader.ReadString();
    // Read to keep the place in the stream; the value is not used, and WriteEntry puts false
    // there.
    if (version >= 2) reader.ReadBoolean();
    std::unique_ptr<TMemoryStream> fileData = ReadBlock(reader);
    std::unique_ptr<TMemoryStream> region;
    if (version >= 2) region = ReadBlock(reader);
    bool flags[3] = {FSkin, FFlag2, FFlag3};
    if (version >= 3)
        for (bool& flag : flags) flag = reader.ReadBoolean();
    Integer corners[SkinCornerCount];
    for (int i = 0; i < SkinCornerCount; ++i) corners[i] = version >= 5 ? reader.ReadInteger() : FSkinCorners[i];
    std::unique_ptr<TMemoryStream> innerRegion;
    if (version >= 6) innerRegion = ReadBlock(reader);
    const bool isProtected = version >= 7 ? reader.ReadBoolean() : FProtected;

    if (takeId) FId = id;
    FWidth = U16At(head, 4);
    FHeight = U16At(head, 6);
    FGraphicClassName = className;
    FGraphicClass = FindGraphicClass(className);
    // A single image does not hold another: its data could nest without end.
    if (FGraphicClass && FGraphicClass->InheritsFrom(TQzImageIMQZ::StaticClass())) FGraphicClass = nullptr;
    FFileData = std::move(fileData);
    // The cached bitmap was drawn from the old data.
    FBitmapData.reset();
    if (version >= 2) FRegion = std::move(region);
    FSkin = flags[0];
    FFlag2 = flags[1];
    FFlag3 = flags[2];
    for (int i = 0; i < SkinCornerCount; ++i) FSkinCorners[i] = corners[i];
    if (version >= 6) FInnerRegion = std::move(innerRegion);
    FProtected = isProtected;
    FContentStamp = NextImageContentStamp();
}

// Mirrors ReadEntry for the newest version, so the order must stay the same in both. Bytes 2 and 3
// of the head stay zero.
void TQzPkgImagesImage::WriteEntry(TWriter& writer) const {
    Byte head[EntryHeadSize] = {};
    PutU16(head, 0, FId);
    PutU16(head, 4, FWidth);
    PutU16(head, 6, FHeight);
    writer.Write(head, EntryHeadSize);
    WriteStringValue(writer, GetGraphicClassName());
    writer.WriteBoolean(false);
    WriteBlock(writer, FFileData.get());
    WriteBlock(writer, FRegion.get());
    writer.WriteBoolean(FSkin);
    writer.WriteBoolean(FFlag2);
    writer.WriteBoolean(FFlag3);
    for (Integer corner : FSkinCorners) writer.WriteInteger(corner);
    WriteBlock(writer, FInnerRegion.get());
    writer.WriteBoolean(FProtected);
}

// Makes `dest` a full copy with streams of its own. It keeps its own Id, owner and protection, and
// gets a new stamp although the content is equal. The cached bitmap is dropped and drawn again
// when asked for.
void TQzPkgImagesImage::CopyPkgImage(TQzPkgImagesImage& dest, const TQzPkgImagesImage& source) {
    if (&dest == &source) return;
    {
        const TPackageLockGuard lock;
        dest.FGraphicClass = source.FGraphicClass;
        dest.FGraphicClassName = source.FGraphicClassName;
        dest.FWidth = source.FWidth;
        dest.FHeight = source.FHeight;
        dest.FSkin = source.FSkin;
        dest.FFlag2 = source.FFlag2;
        dest.FFlag3 = source.FFlag3;
        for (int i = 0; i < SkinCornerCount; ++i) dest.FSkinCorners[i] = source.FSkinCorners[i];
        dest.FFileData = CopyOf(source.FFileData.get());
        dest.FRegion = CopyOf(source.FRegion.get());
        dest.FInnerRegion = CopyOf(source.FInnerRegion.get());
        dest.FBitmapData.reset();
    }
    dest.ContentChanged();
}

// Leaves `source` without its streams, so it suits a scratch image about to go. Id and owner are
// not taken. The callers hold the package lock.
void TQzPkgImagesImage::TakeContent(TQzPkgImagesImage& source) {
    FFileData = std::move(source.FFileData);
    FBitmapData = std::move(source.FBitmapData);
    FRegion = std::move(source.FRegion);
    FInnerRegion = std::move(source.FInnerRegion);
    FGraphicClassName = source.FGraphicClassName;
    FGraphicClass = source.FGraphicClass;
    FWidth = source.FWidth;
    FHeight = source.FHeight;
    FProtected = source.FProtected;
    FSkin = source.FSkin;
    FFlag2 = source.FFlag2;
    FFlag3 = source.FFlag3;
    for (int i = 0; i < SkinCornerCount; ++i) FSkinCorners[i] = source.FSkinCorners[i];
    FContentStamp = NextImageContentStamp();
}

void TQzPkgImagesImage::ComputeSize() {
    // Without a known class or data there is nothing to decode, and the present size stays.
    if (!FGraphicClass || !FFileData) return;
    std::unique_ptr<TGraphic> graphic = NewGraphic(FGraphicClass);
    graphic->LoadFromStream(*GetData());
    FWidth = graphic->Width();
    FHeight = graphic->Height();
}

// Names the source in stream errors; an ownerless image gives the name of the single-image class.
String TQzPkgImagesImage::ErrorContext() const {
    return FOwner ? String(FOwner->ClassName()) : String(TQzImageIMQZ::StaticClass()->Name);
}

// The new stamp comes first, so that references refreshed here already see it. An ownerless image
// refreshes its references but has no package to notify.
void TQzPkgImagesImage::ContentChanged() {
    FContentStamp = NextImageContentStamp();
    InvalidateImageRefsOfImage(this);
    RefreshImageRefs();
    if (FOwner) FOwner->Package()->Changed();
}

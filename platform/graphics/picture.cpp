/*
 * Holds one graphic and swaps it whole: each load or assignment builds a new graphic, fills it and
 * only then passes it to Replace, so an exception on the way leaves the old one in place. Which
 * class to build comes from a process-wide registry, searched by extension, by clipboard format or
 * by class name; a stream's first bytes are turned into an extension first. The registry's lock is
 * held for the search alone, never while a graphic is built or loaded. The dialog filter functions
 * at the end read the same registry and keep its order.
 */
#include "platform/graphics/picture.h"

#include <cstring>
#include <mutex>
#include <vector>

#include "platform/classes/filer.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/clipboard_formats.h"
#include "platform/graphics/codecs/png_codec.h"
#include "platform/graphics/gif_image.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/text.h"

QZ_DEFINE_CLASS(TPicture)

namespace {

struct TFileFormat {
    String Extension;
    String Description;
    TGraphicClass GraphicClass;
};

struct TClipboardFormat {
    Word Format;
    TGraphicClass GraphicClass;
};

// Lock guards both lists. Their order carries meaning: searches stop at the first match, and
// filters list the formats as they stand here.
struct TRegistry {
    std::mutex Lock;
    std::vector<TFileFormat> Files;
    std::vector<TClipboardFormat> Clipboard;

    TRegistry() {
        // The first entry of a class is its default extension in GraphicExtension: "jpg" for
        // TJPEGImage, "wmf" for TMetafile.
        Files = {
            {"bmp", "Bitmaps", TBitmap::StaticClass()},
            {"ico", "Icons", TIcon::StaticClass()},
            {"wmf", "Metafiles", TMetafile::StaticClass()},
            {"emf", "Enhanced Metafiles", TMetafile::StaticClass()},
            {"jpg", "JPEG Image File", TJPEGImage::StaticClass()},
            {"jpeg", "JPEG Image File", TJPEGImage::StaticClass()},
            {"gif", "GIF Image", TGIFImage::StaticClass()},
            {"png", "Portable Network Graphics", TPNGImage::StaticClass()},
        };
        Clipboard = {
            {CF_BITMAP, TBitmap::StaticClass()},
            {CF_METAFILEPICT, TMetafile::StaticClass()},
            {CF_ENHMETAFILE, TMetafile::StaticClass()},
            {GIFClipboardFormat(), TGIFImage::StaticClass()},
        };
    }
};

TRegistry& Registry() {
    // Constructed at the first call, so a registration made during static initialization already
    // finds the built-in formats in place.
    static TRegistry instance;
    return instance;
}

String WithoutDot(const String& extension) {
    // Strips blanks and a single dot: " .BMP " becomes "BMP". Letter case is left to the
    // comparisons.
    String e = Trim(extension);
    return !e.empty() && e[0] == '.' ? e.substr(1) : e;
}

// The extension registered for the format the first bytes show; "" when unknown.
String ExtensionBySignature(const Byte* b, size_t n) {
    // Both readers are little-endian and check the length. Past the end u16 gives -1 and u32 gives
    // 0, values that none of the tests below accept, so a short head is simply not recognised.
    auto u16 = [&](size_t at) { return at + 2 <= n ? b[at] | b[at + 1] << 8 : -1; };
    auto u32 = [&](size_t at) { return at + 4 <= n ? uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16 : 0u; };
    if (n >= 2 && b[0] == 'B' && b[1] == 'M') return "bmp";
    // The third word must be above zero, which also turns away a run of zero bytes and a head
    // shorter than six bytes.
    if (u16(0) == 0 && (u16(2) == 1 || u16(2) == 2) && u16(4) > 0) return "ico";
    if (u32(0) == 0x9AC6CDD7u) return "wmf";
    // Three words are tested together, since a first word of 1 or 2 alone is weak evidence. An
    // "emf" head cannot match: its first four bytes read as 1, so its second word is 0, not 9.
    if ((u16(0) == 1 || u16(0) == 2) && u16(2) == 9 && (u16(4) == 0x0300 || u16(4) == 0x0100)) return "wmf";
    if (u32(0) == 1 && u32(40) == 0x464D4520u) return "emf";
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xD8) return "jpg";
    if (n >= 4 && std::memcmp(b, "GIF8", 4) == 0) return "gif";
    if (IsPngSignature(b, n)) return "png";
    return {};
}

}  // namespace

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

std::unique_ptr<TGraphic> TPicture::NewGraphic(TGraphicClass graphicClass) {
    // A class without a Construct function cannot be instantiated and is refused like one that is
    // no graphic.
    if (!graphicClass || !graphicClass->InheritsFrom(TGraphic::StaticClass()) || !graphicClass->Construct)
        throw EInvalidGraphic("Invalid graphic class");
    std::unique_ptr<TGraphic> graphic(static_cast<TGraphic*>(graphicClass->Construct(nullptr)));
    // Connected before any loading, so progress reaches the picture's handler while the old
    // graphic is still held. The handlers point at this picture, so the graphic must not outlive
    // it.
    graphic->OnChange = TNotifyEvent(this, &TPicture::Changed);
    graphic->OnProgress = TProgressEvent(this, &TPicture::Progress);
    return graphic;
}

// Destroys the old graphic, so pointers got from Graphic() or Bitmap() go stale here. The change
// is announced after the swap, and a handler already sees the new graphic.
void TPicture::Replace(std::unique_ptr<TGraphic> graphic) {
    FGraphic = std::move(graphic);
    Changed(this);
}

// Backs accessors that look like plain getters but may change the picture: Bitmap() on a picture
// holding a TPNGImage discards that image, fires OnChange and returns an empty TBitmap.
template <class G>
G* TPicture::ForceType() {
    if (!::Is<G>(FGraphic.get())) Replace(NewGraphic(G::StaticClass()));
    return static_cast<G*>(FGraphic.get());
}

TBitmap* TPicture::Bitmap() { return ForceType<TBitmap>(); }

TIcon* TPicture::Icon() { return ForceType<TIcon>(); }

TMetafile* TPicture::Metafile() { return ForceType<TMetafile>(); }

void TPicture::SetGraphic(const TGraphic* value) {
    if (!value) {
        Replace(nullptr);
        return;
    }
    // The copy is complete before Replace frees the old graphic, so `value` may be the picture's
    // own graphic.
    std::unique_ptr<TGraphic> copy = NewGraphic(value->ClassType());
    copy->Assign(value);
    Replace(std::move(copy));
}

void TPicture::LoadFromFile(const String& fileName) {
    // The dot is taken off here because the message adds its own: "photo.xyz" is reported as
    // (.xyz). The content is not looked at, so a PNG file named .bmp goes to the class for "bmp".
    const String extension = WithoutDot(ExtractFileExt(fileName));
    TGraphicClass graphicClass = FindGraphicClassByExtension(extension);
    if (!graphicClass) throw EInvalidGraphic("Unknown picture file extension (." + extension + ")");
    std::unique_ptr<TGraphic> graphic = NewGraphic(graphicClass);
    graphic->LoadFromFile(fileName);
    Replace(std::move(graphic));
}

void TPicture::SaveToFile(const String& fileName) {
    if (FGraphic) FGraphic->SaveToFile(fileName);
}

void TPicture::LoadFromStream(TStream& stream) {
    // The picture may begin in the middle of a stream, so the start is remembered rather than
    // taken as 0.
    const Int64 start = stream.Position();
    // 44 bytes are as far as ExtensionBySignature looks: its last test reads four bytes at offset
    // 40.
    Byte head[44] = {};
    const Int64 got = stream.Read(head, sizeof head);
    // The graphic's own loader needs to see the signature too, so the bytes read ahead are given
    // back.
    stream.SetPosition(start);
    const String extension = ExtensionBySignature(head, size_t(got > 0 ? got : 0));
    // Going through the extension means a class registered anew for "jpg" also takes over JPEG
    // streams.
    TGraphicClass graphicClass = extension.empty() ? nullptr : FindGraphicClassByExtension(extension);
    if (!graphicClass) throw EInvalidGraphic("Unknown picture format");
    std::unique_ptr<TGraphic> graphic = NewGraphic(graphicClass);
    graphic->LoadFromStream(stream);
    Replace(std::move(graphic));
}

void TPicture::SaveToStream(TStream& stream) {
    if (FGraphic) FGraphic->SaveToStream(stream);
}

void TPicture::Assign(const TPersistent* source) {
    if (!source) {
        SetGraphic(nullptr);
    } else if (const TPicture* picture = As<TPicture>(source)) {
        // Assigning a picture to itself is skipped, so it makes no copy and fires no OnChange. A
        // source picture with no graphic passes null and clears this one.
        if (picture != this) SetGraphic(picture->Graphic());
    } else if (const TGraphic* graphic = As<TGraphic>(source)) {
        SetGraphic(graphic);
    } else {
        TPersistent::Assign(source);
    }
}

void TPicture::AssignTo(TPersistent* dest) const {
    if (auto* graphic = As<TGraphic>(dest)) {
        graphic->Assign(FGraphic.get());
        return;
    }
    TPersistent::AssignTo(dest);
}

void TPicture::LoadFromClipboardFormat(Word format, uintptr_t data, HPALETTE palette) {
    TGraphicClass graphicClass = nullptr;
    {
        // The block ends the lock before the graphic is built. The mutex is not recursive, so an
        // event handler that called the registry during loading would otherwise deadlock.
        TRegistry& r = Registry();
        std::lock_guard<std::mutex> guard(r.Lock);
        for (const TClipboardFormat& f : r.Clipboard)
            if (f.Format == format) {
                graphicClass = f.GraphicClass;
                break;
            }
    }
    if (!graphicClass) throw EInvalidGraphic("Unsupported clipboard format");
    std::unique_ptr<TGraphic> graphic = NewGraphic(graphicClass);
    graphic->LoadFromClipboardFormat(format, data, palette);
    Replace(std::move(graphic));
}

void TPicture::SaveToClipboardFormat(Word& format, uintptr_t& data, HPALETTE& palette) {
    // Without a graphic the three outputs keep the values the caller gave them.
    if (FGraphic) FGraphic->SaveToClipboardFormat(format, data, palette);
}

bool TPicture::SupportsClipboardFormat(Word format) {
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    for (const TClipboardFormat& f : r.Clipboard)
        if (f.Format == format) return true;
    return false;
}

void TPicture::Changed(TObject*) {
    // Handlers get the picture, whichever object changed; Progress below passes its sender on
    // unchanged.
    if (OnChange) OnChange(this);
}

void TPicture::Progress(TObject* sender, TProgressStage stage, Byte percentDone, bool redrawNow, const TRect& r,
                        const String& msg) {
    if (OnProgress) OnProgress(sender, stage, percentDone, redrawNow, r, msg);
}

void TPicture::DefineProperties(TFiler& filer) {
    // The last argument says whether there is anything to store. It is false without a graphic,
    // and WriteData counts on that, as it uses FGraphic unchecked.
    filer.DefineBinaryProperty(
        "Data", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); },
        FGraphic != nullptr && !FGraphic->Empty());
}

// Mirrors WriteData: for a TBitmap it reads the byte 7, the seven letters of the name, then hands
// the stream to the new graphic for the rest.
void TPicture::ReadData(TStream& stream) {
    Byte length = 0;
    stream.ReadBuffer(&length, 1);
    String name(length, '\0');
    if (length) stream.ReadBuffer(name.data(), length);
    // The name is looked up among the file formats, so a class must have an extension registered
    // before stored pictures of it can be read.
    TGraphicClass graphicClass = FindGraphicClassByName(name);
    if (!graphicClass) throw EInvalidGraphic("Unknown picture class " + name);
    std::unique_ptr<TGraphic> graphic = NewGraphic(graphicClass);
    graphic->ReadData(stream);
    Replace(std::move(graphic));
}

void TPicture::WriteData(TStream& stream) {
    // Cut to 255 characters so that the size fits the single length byte.
    const String name = FGraphic->ClassName().substr(0, 255);
    const Byte length = Byte(name.size());
    stream.WriteBuffer(&length, 1);
    stream.WriteBuffer(name.data(), length);
    FGraphic->WriteData(stream);
}

void TPicture::RegisterFileFormat(const String& extension, const String& description, TGraphicClass graphicClass) {
    const String bare = WithoutDot(extension);
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    // A known extension is updated in place, so it keeps its position in the filters; ".BMP"
    // updates the entry "bmp".
    for (TFileFormat& f : r.Files)
        if (AnsiSameText(f.Extension, bare)) {
            f.Description = description;
            f.GraphicClass = graphicClass;
            return;
        }
    r.Files.push_back({bare, description, graphicClass});
}

void TPicture::RegisterClipboardFormat(Word format, TGraphicClass graphicClass) {
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    // Appended without a search for the same format. Loading takes the first match, so an earlier
    // registration keeps precedence until its class is unregistered.
    r.Clipboard.push_back({format, graphicClass});
}

void TPicture::UnregisterGraphicClass(TGraphicClass graphicClass) {
    TRegistry& r = Registry();
    // Both lists are cleared under one lock, so no other thread finds the class gone from one and
    // still in the other. Graphics already held are not touched.
    std::lock_guard<std::mutex> guard(r.Lock);
    std::erase_if(r.Files, [&](const TFileFormat& f) { return f.GraphicClass->InheritsFrom(graphicClass); });
    std::erase_if(r.Clipboard, [&](const TClipboardFormat& f) { return f.GraphicClass->InheritsFrom(graphicClass); });
}

TGraphicClass TPicture::FindGraphicClassByExtension(const String& extension) {
    const String bare = WithoutDot(extension);
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    for (const TFileFormat& f : r.Files)
        if (AnsiSameText(f.Extension, bare)) return f.GraphicClass;
    return nullptr;
}

TGraphicClass TPicture::FindGraphicClassByName(const String& className) {
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    // Searches the file formats only; a class registered just for the clipboard is not found by
    // name.
    for (const TFileFormat& f : r.Files)
        if (AnsiSameText(f.GraphicClass->Name, className)) return f.GraphicClass;
    return nullptr;
}

namespace {

// The formats of the class and its descendants, in registration order.
std::vector<TFileFormat> FormatsOf(TGraphicClass graphicClass) {
    // Returns copies, so callers assemble their strings after the lock is released. GraphicFilter
    // needs this, as it calls the installed word source, which may use the registry itself. A null
    // class matches nothing.
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    std::vector<TFileFormat> found;
    for (const TFileFormat& f : r.Files)
        if (graphicClass && f.GraphicClass->InheritsFrom(graphicClass)) found.push_back(f);
    return found;
}

}  // namespace

namespace {

TGraphicWordSource& GraphicWordSource() {
    static TGraphicWordSource source;
    return source;
}

String GraphicWord(const String& english) {
    if (const TGraphicWordSource& source = GraphicWordSource()) {
        String word = source(english);
        // An empty answer means there is no translation, and the English word is used.
        if (!word.empty()) return word;
    }
    return english;
}

}  // namespace

void SetGraphicWordSource(TGraphicWordSource source) { GraphicWordSource() = std::move(source); }

// Each choice is a label and a mask, parted by "|". With the built-in formats TMetafile gives "All
// (*.wmf;*.emf)|*.wmf;*.emf|Metafiles (*.wmf)|*.wmf|Enhanced Metafiles (*.emf)|*.emf". Only labels
// are translated, never masks, and no formats give "" instead of an "All" with an empty mask.
String GraphicFilter(TGraphicClass graphicClass) {
    const std::vector<TFileFormat> formats = FormatsOf(graphicClass);
    if (formats.empty()) return {};
    const String all = GraphicFileMask(graphicClass);
    String filter = GraphicWord("All") + " (" + all + ")|" + all;
    for (const TFileFormat& f : formats)
        filter += "|" + GraphicWord(f.Description) + " (*." + f.Extension + ")|*." + f.Extension;
    return filter;
}

String GraphicExtension(TGraphicClass graphicClass) {
    const std::vector<TFileFormat> formats = FormatsOf(graphicClass);
    return formats.empty() ? String() : formats.front().Extension;
}

String GraphicFileMask(TGraphicClass graphicClass) {
    String mask;
    // The semicolon goes in front of each extension but the first, so TJPEGImage gives
    // "*.jpg;*.jpeg".
    for (const TFileFormat& f : FormatsOf(graphicClass)) mask += (mask.empty() ? "*." : ";*.") + f.Extension;
    return mask;
}

/*
 * Keeps a skin's sets, notes, images and frame settings, and moves them to and from a versioned
 * stream. ReadData parses into a detached package with ReadBody, then empties this one and fills
 * it with TakeOver, so an error while parsing costs nothing. References are invalidated before the
 * contents are replaced and refreshed once the new ones are in place, inside a global update.
 * ReadBody and WriteData must agree on the order of the fields; a field added later needs a
 * version constant and a test in ReadBody.
 */
#include "lib/foundation/packages/display_package.h"

#include <optional>

#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/package_lock.h"
#include "lib/foundation/packages/package_values.h"
#include "lib/foundation/packages/set_names.h"
#include "lib/foundation/packages/strings_brackets.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/values/string_value.h"
#include "platform/classes/filer.h"
#include "platform/classes/string_list.h"
#include "platform/controls/core/screen.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/streams.h"

QZ_DEFINE_CLASS(TQzPkgDisplay)

const TQzPkgFormat TQzPkgDisplay::Format{"QzPkgDisplay", 9, 18, 19};

namespace {

// The smallest body of a set: its name, caption, caption package (empty
// strings of two bytes each) and caption Id (two bytes).
constexpr Integer MinSetSize = 8;

// The first version that carries each part of the body.
constexpr Word FontHeightVersion = 2;
constexpr Word PixelsPerInchVersion = 3;
constexpr Word UpdateDateVersion = 4;
constexpr Word UpdateFileNameVersion = 5;
constexpr Word WndMarginsVersion = 6;
constexpr Word WndButtonsVersion = 7;
constexpr Word WndWinRgnVersion = 8;
constexpr Word HintVersion = 9;

// "Dft_Font" is scaled to the screen once per run, by the first display
// package of the active application that is read.
bool libraryFontScaled = false;

// Returns a reference to the stored function pointer, so that SetLibraryFontSource can assign
// through it. The first source returns null, which lets ReadData call it without testing the
// pointer.
TFont* (*&LibraryFontSource())() {
    static TFont* (*source)() = [] { return static_cast<TFont*>(nullptr); };
    return source;
}

// Falls back to 96 pixels per inch when there is no screen object.
Integer ScreenPixelsPerInch() { return Screen ? Screen->PixelsPerInch() : 96; }

[[noreturn]] void InvalidValue() { throw EReadError("Invalid property value"); }

// Reads what follows the name. The caller has read the name already, since Add needs it to make
// the set; WriteSetHead writes the name as well.
void ReadSetHead(TReader& reader, TQzPkgDisplaySet& set) {
    set.SetCaption(reader.ReadString());
    // Read in a statement of its own: C++ leaves the order of evaluating arguments open, and the
    // stream holds the package name before the Id.
    const String captionPkg = reader.ReadString();
    set.CaptionId().SetLabel(captionPkg, reader.ReadInteger());
}

void WriteSetHead(TWriter& writer, const TQzPkgDisplaySet& set) {
    WriteStringValue(writer, set.Name());
    WriteStringValue(writer, set.Caption());
    WriteStringValue(writer, set.CaptionId().PkgName());
    writer.WriteInteger(set.CaptionId().Id());
}

// Copies by writing one package out and reading it into the other, so the two share no image data
// afterwards.
void CopyImages(TQzPkgImages& from, TQzPkgImages& to) {
    TMemoryStream stream;
    from.WriteStream(stream);
    to.ReadStream(stream);
}

}  // namespace

TQzPkgDisplay::TQzPkgDisplay(TComponent* owner)
    : TQzPkgInfo(owner),
      FSetsFont(std::make_unique<TQzPkgDisplaySetsFont>(this)),
      FSetsBackGround(std::make_unique<TQzPkgDisplaySetsBackGround>(this)),
      FSetsColor(std::make_unique<TQzPkgDisplaySetsColor>(this)),
      FNotes(std::make_unique<TStringList>()),
      FSystemImages(new TQzPkgImages(this)),
      FUserImages(new TQzPkgImages(this)) {
    // Edits of the lines reach Changed through this handler, and stay silent while the package is
    // loading.
    FNotes->OnChange = TNotifyEvent(this, &TQzPkgDisplay::NotesChanged);
    SetDefaultExt("dis");
}

TQzPkgDisplay::~TQzPkgDisplay() {
    // Being freed, the package tells nobody of its emptying.
    BeginUpdate();
    // Has to come before the deletes, as Clear uses both image packages.
    Clear();
    // Deleted while this object is still whole: their owner chain leads back to it, and the base
    // destructor would free them only after the sets and notes were gone.
    delete FUserImages;
    delete FSystemImages;
    // The notes are destroyed after this body has ended, and must not call back into the package
    // then.
    FNotes->OnChange = nullptr;
}

bool TQzPkgDisplay::GetModified() const {
    return TQzPkgInfo::GetModified() || FSystemImages->Modified() || FUserImages->Modified();
}

void TQzPkgDisplay::SetModified(bool value) {
    TQzPkgInfo::SetModified(value);
    FSystemImages->SetModified(value);
    FUserImages->SetModified(value);
}

void SetLibraryFontSource(TFont* (*source)()) { LibraryFontSource() = source; }

void TQzPkgDisplay::LoadInitial() { RefreshCaptions(); }

void TQzPkgDisplay::RefreshCaptions() {
    const auto refresh = [](const TQzPkgDisplaySets& sets) {
        for (Integer i = 0; i < sets.Count(); ++i) {
            TQzPkgDisplaySet* set = sets.Set(i);
            // A set without a defined CaptionId keeps the caption it has.
            if (set->CaptionId().IsDefined()) set->SetCaption(set->CaptionId().GetCaption());
        }
    };
    refresh(*FSetsFont);
    refresh(*FSetsBackGround);
    refresh(*FSetsColor);
}

void TQzPkgDisplay::NotesChanged(TObject*) { Changed(); }

void TQzPkgDisplay::Clear() {
    const TPackageLockGuard lock;
    // Decided before the update below opens, since inside that update IsPkgLoading is true. When
    // it is false, as in the destructor or inside ReadData, the contents go without any notice,
    // and ReadData looks after the references itself.
    const bool notify = !IsPkgLoading(this) && !ApplicationDestroying();
    std::optional<TQzGlobalUpdate> globalUpdate;
    if (notify) {
        globalUpdate.emplace();
        // Done while the sets and images still exist; the references are looked up again after the
        // emptying.
        FSetsColor->InvalidateRefs();
        FSetsFont->InvalidateRefs();
        FSetsBackGround->InvalidateRefs();
        InvalidateImageRefs(&FSystemImages->Images());
        InvalidateImageRefs(&FUserImages->Images());
    }
    {
        // Holds back the notices of the single steps, such as the one FNotes->Clear raises through
        // NotesChanged. It has to close before the Changed call at the end, which would otherwise
        // be silent too.
        const TQzPkgUpdate update(*this);
        FSetsColor->Clear();
        FSetsFont->Clear();
        FSetsBackGround->Clear();
        FSystemImages->Clear();
        FUserImages->Clear();
        FNotes->Clear();
    }
    if (!notify) return;
    FSetsColor->RefreshRefs();
    FSetsFont->RefreshRefs();
    FSetsBackGround->RefreshRefs();
    RefreshImageRefs();
    // Closes the global update first, so that OnChange handlers run outside it.
    globalUpdate.reset();
    Changed();
}

void TQzPkgDisplay::ReadData(TReader& reader) {
    const TPackageLockGuard lock;
    ReadPackage(reader, Format, [&](Word version) {
        // Read aside: a stream that is refused leaves this package as it was.
        TQzPkgDisplay read(nullptr);
        // Stays open for the life of the detached package, so filling it announces nothing.
        read.BeginUpdate();
        // Settings that the stream is too old to carry keep their present values. A version 5
        // stream has no frame margins: ReadBody leaves the copied ones alone, and TakeOver brings
        // them back unchanged.
        read.CopySettings(*this);
        read.ReadBody(reader, version, *this);

        // Asked before the update below opens, for the same reason as in Clear: afterwards the
        // answer would be true for any package.
        const bool loading = IsPkgLoading(this);
        std::optional<TQzGlobalUpdate> globalUpdate;
        if (!loading) globalUpdate.emplace();
        {
            const TQzPkgUpdate update(*this);
            TQzDisplayHost* const host = ActiveDisplayHost();
            TFont* const libraryFont = LibraryFontSource()();
            // Only the display package of the active host scales the font, and the flag lets it
            // happen once. A second read would otherwise scale a height that is already scaled.
            if (!libraryFontScaled && host && host->PkgDisplay() == this && libraryFont) {
                libraryFontScaled = true;
                libraryFont->SetHeight(host->ScaleSize(libraryFont->Height()));
            }
            // Clear leaves these steps out here, because the open update makes this package count
            // as loading.
            FSetsColor->InvalidateRefs();
            FSetsFont->InvalidateRefs();
            FSetsBackGround->InvalidateRefs();
            InvalidateImageRefs(&FSystemImages->Images());
            InvalidateImageRefs(&FUserImages->Images());
            Clear();
            TakeOver(read);
        }
        if (!loading) {
            // The new contents are in and the update is closed. Captions are brought up to date
            // first; then references that had found no target are invalidated as well, since the
            // new contents may hold one, and at last all are refreshed.
            RefreshCaptions();
            FSetsFont->InvalidateUnresolvedRefs();
            FSetsBackGround->InvalidateUnresolvedRefs();
            FSetsColor->InvalidateUnresolvedRefs();
            InvalidateUnresolvedImageRefs();
            FSetsFont->RefreshRefs();
            FSetsBackGround->RefreshRefs();
            FSetsColor->RefreshRefs();
            RefreshImageRefs();
        }
        // One notice for the whole read. If an outer load is still going on, Changed returns
        // without doing anything.
        Changed();
    });
}

// Used in both directions by ReadData: into the detached package before parsing, and back through
// TakeOver. A setting left out here would be read from the stream and then lost.
void TQzPkgDisplay::CopySettings(const TQzPkgDisplay& other) {
    FWndMarginLeft = other.FWndMarginLeft;
    FWndMarginTop = other.FWndMarginTop;
    FWndMarginRight = other.FWndMarginRight;
    FWndMarginBottom = other.FWndMarginBottom;
    FWndMarginAfterTitle = other.FWndMarginAfterTitle;
    FWndTitleHeight = other.FWndTitleHeight;
    FWndButtonsWidth = other.FWndButtonsWidth;
    FWndButtonsHeight = other.FWndButtonsHeight;
    FWndButtonsSpacing = other.FWndButtonsSpacing;
    FWndButtonsMargin = other.FWndButtonsMargin;
    FWndWinRgn = other.FWndWinRgn;
    FHintMarginLeft = other.FHintMarginLeft;
    FHintMarginTop = other.FHintMarginTop;
    FHintMarginRight = other.FHintMarginRight;
    FHintMarginBottom = other.FHintMarginBottom;
    FHintWinRgn = other.FHintWinRgn;
}

// Expects an open update, as ReadData has: assigning the notes fires their OnChange, which would
// otherwise send a notice halfway through the move.
void TQzPkgDisplay::TakeOver(TQzPkgDisplay& read) {
    FDescription = read.FDescription;
    FNotes->Assign(read.FNotes.get());
    CopyImages(*read.FSystemImages, *FSystemImages);
    CopyImages(*read.FUserImages, *FUserImages);
    FSetsColor->TakeOver(*read.FSetsColor);
    FSetsFont->TakeOver(*read.FSetsFont);
    FSetsBackGround->TakeOver(*read.FSetsBackGround);
    FUpdateDate = read.FUpdateDate;
    FUpdateFileName = read.FUpdateFileName;
    CopySettings(read);
}

// Reads the fields in the order WriteData gives them, and leaves out those the version does not
// carry. It may throw at any point, which is why it runs on a detached package.
void TQzPkgDisplay::ReadBody(TReader& reader, Word version, const TQzPkgInfo& outer) {
    FDescription = reader.ReadString();
    FNotes->SetText(reader.ReadString());
    FSystemImages->ReadNested(reader, outer);
    FUserImages->ReadNested(reader, outer);

    // The extra 2 bytes are the smallest colour value, a stored integer.
    for (Integer n = ReadPkgCount(reader, MinSetSize + 2); n > 0; --n) {
        TQzPkgDisplaySetColor* set = FSetsColor->Add(reader.ReadString());
        ReadSetHead(reader, *set);
        set->SetColor(reader.ReadInteger());
    }

    // Versions before 3 do not say at which density their heights were made, so they are taken as
    // made for the present screen.
    Integer pixelsPerInch = ScreenPixelsPerInch();
    if (version >= PixelsPerInchVersion) {
        pixelsPerInch = reader.ReadInteger();
        // Refuses the whole stream: the density is the base from which the host scales the font
        // heights.
        if (pixelsPerInch <= 0) InvalidValue();
    }
    TQzDisplayHost* const host = ActiveDisplayHost();

    // The extra 14 bytes are name 2, charset 2, pitch 2, size 2, four style flags 4 and colour 2.
    // The height is not counted, as version 1 sets end without it.
    for (Integer n = ReadPkgCount(reader, MinSetSize + 14); n > 0; --n) {
        TQzPkgDisplaySetFont* set = FSetsFont->Add(reader.ReadString());
        ReadSetHead(reader, *set);
        TFont& font = set->Font();
        font.SetName(reader.ReadString());
        font.SetCharset(static_cast<TFontCharset>(reader.ReadInteger()));
        const Integer pitch = reader.ReadInteger();
        // Checked before the cast, so that the font gets no pitch outside the enumeration.
        if (pitch < fpDefault || pitch > fpFixed) InvalidValue();
        font.SetPitch(static_cast<TFontPitch>(pitch));
        const Integer size = reader.ReadInteger();
        TFontStyles style;
        // All four flags are in the stream whether set or not, in this order, which WriteData
        // repeats.
        for (const TFontStyle s : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
            if (reader.ReadBoolean()) style.Include(s);
        font.SetStyle(style);
        font.SetColor(reader.ReadInteger());
        // Before version 2 the size is all there is. Later versions hold both; the size is still
        // read, to keep the place in the stream, but the height decides. Without a host the height
        // is used as stored, whatever density it was made for.
        if (version < FontHeightVersion) {
            font.SetSize(size);
        } else {
            const Integer height = reader.ReadInteger();
            font.SetHeight(host ? host->ScaleSizeFrom(height, pixelsPerInch) : height);
        }
    }

    // The extra 13 bytes are style 2, three colours 6, image package 2, image Id 2 and the
    // transparent flag 1.
    for (Integer n = ReadPkgCount(reader, MinSetSize + 13); n > 0; --n) {
        TQzPkgDisplaySetBackGround* set = FSetsBackGround->Add(reader.ReadString());
        ReadSetHead(reader, *set);
        // Held as a byte, as the painter knows only styles up to 20.
        set->SetStyle(static_cast<Byte>(reader.ReadInteger()));
        set->SetColor1(reader.ReadInteger());
        set->SetColor2(reader.ReadInteger());
        set->SetColor(reader.ReadInteger());
        // Kept apart from the Id for the same reason as in ReadSetHead: the package name comes
        // first in the stream.
        const String imagePkg = reader.ReadString();
        set->Image().SetImage(imagePkg, reader.ReadInteger());
        set->SetTransparent(reader.ReadBoolean());
    }

    // Unlike the frame settings, a missing date or file name does not keep its old value but
    // becomes 0 or empty, as the contents now come from another stream.
    FUpdateDate = version >= UpdateDateVersion ? static_cast<TDateTime>(reader.ReadFloat()) : 0;
    FUpdateFileName = version >= UpdateFileNameVersion ? reader.ReadString() : String();
    if (version >= WndMarginsVersion) {
        // The stream order is left, right, top, bottom, not the order in which the fields are
        // declared. The hint margins below follow the same order.
        FWndMarginLeft = reader.ReadInteger();
        FWndMarginRight = reader.ReadInteger();
        FWndMarginTop = reader.ReadInteger();
        FWndMarginBottom = reader.ReadInteger();
        FWndMarginAfterTitle = reader.ReadInteger();
        FWndTitleHeight = reader.ReadInteger();
    }
    if (version >= WndButtonsVersion) {
        FWndButtonsWidth = reader.ReadInteger();
        FWndButtonsHeight = reader.ReadInteger();
        FWndButtonsSpacing = reader.ReadInteger();
        FWndButtonsMargin = reader.ReadInteger();
    }
    if (version >= WndWinRgnVersion) FWndWinRgn = reader.ReadBoolean();
    if (version >= HintVersion) {
        FHintMarginLeft = reader.ReadInteger();
        FHintMarginRight = reader.ReadInteger();
        FHintMarginTop = reader.ReadInteger();
        FHintMarginBottom = reader.ReadInteger();
        FHintWinRgn = reader.ReadBoolean();
    }
}

// Writes every field of the current layout without conditions. An insertion or a swap here shifts
// all that follows, so it needs the matching step in ReadBody.
void TQzPkgDisplay::WriteData(TWriter& writer) {
    WritePackageHeader(writer, Format);
    WriteStringValue(writer, FDescription);
    WriteStringValue(writer, FNotes->Text());
    FSystemImages->WriteData(writer);
    FUserImages->WriteData(writer);

    writer.WriteInteger(FSetsColor->Count());
    for (Integer i = 0; i < FSetsColor->Count(); ++i) {
        const TQzPkgDisplaySetColor* set = FSetsColor->Items(i);
        WriteSetHead(writer, *set);
        writer.WriteInteger(set->Color());
    }

    // Stands before the fonts because ReadBody needs it to scale their heights.
    writer.WriteInteger(ScreenPixelsPerInch());

    writer.WriteInteger(FSetsFont->Count());
    for (Integer i = 0; i < FSetsFont->Count(); ++i) {
        const TQzPkgDisplaySetFont* set = FSetsFont->Items(i);
        WriteSetHead(writer, *set);
        const TFont& font = set->Font();
        WriteStringValue(writer, font.Name());
        writer.WriteInteger(font.Charset());
        writer.WriteInteger(font.Pitch());
        // Readers of version 2 and later use the height below instead, but the size must stay to
        // keep the layout.
        writer.WriteInteger(font.Size());
        for (const TFontStyle s : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
            writer.WriteBoolean(font.Style().Contains(s));
        writer.WriteInteger(font.Color());
        writer.WriteInteger(font.Height());
    }

    writer.WriteInteger(FSetsBackGround->Count());
    for (Integer i = 0; i < FSetsBackGround->Count(); ++i) {
        const TQzPkgDisplaySetBackGround* set = FSetsBackGround->Items(i);
        WriteSetHead(writer, *set);
        writer.WriteInteger(set->Style());
        writer.WriteInteger(set->Color1());
        writer.WriteInteger(set->Color2());
        writer.WriteInteger(set->Color());
        WriteStringValue(writer, set->Image().PkgName());
        writer.WriteInteger(set->Image().Id());
        writer.WriteBoolean(set->Transparent());
    }

    writer.WriteFloat(FUpdateDate);
    WriteStringValue(writer, FUpdateFileName);
    for (const Integer value :
         {FWndMarginLeft, FWndMarginRight, FWndMarginTop, FWndMarginBottom, FWndMarginAfterTitle, FWndTitleHeight,
          FWndButtonsWidth, FWndButtonsHeight, FWndButtonsSpacing, FWndButtonsMargin})
        writer.WriteInteger(value);
    writer.WriteBoolean(FWndWinRgn);
    for (const Integer value : {FHintMarginLeft, FHintMarginRight, FHintMarginTop, FHintMarginBottom})
        writer.WriteInteger(value);
    writer.WriteBoolean(FHintWinRgn);
}

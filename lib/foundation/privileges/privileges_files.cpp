// The access ("QzAccess") and visibility ("QzVisibles") formats. After the
// package header both carry the package's Description, three scrambled
// strings (the application's PrivilegesKey, the bare name of the file they
// were written to, from version 2 the package's Key) and a count of pairs:
// Id and level for access, Id and flag for visibility.
#include <vector>

#include "lib/foundation/packages/package_values.h"
#include "lib/foundation/privileges/privileges_host.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/values/string_value.h"
#include "platform/classes/filer.h"
#include "platform/rtl/ansi.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/rtl/safe_save.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/text.h"

namespace {

// The number after the name is the version WriteFileHead puts in the header; ReadFileHead is
// handed the version found in the data, so it must go on reading older layouts.
constexpr TQzPkgFormat AccessFormat{"QzAccess", 2, 62, 63};
constexpr TQzPkgFormat VisiblesFormat{"QzVisibles", 6, 62, 63};
// "System" message 90: the file was written for another file name or application.
constexpr Integer InvalidKeyMsgId = 90;

// Every byte of the three strings, both ways; files are readable only with
// the value they were written with.
constexpr Byte ScrambleMask = 0xA7;

// XOR with a fixed mask undoes itself, so the writer and the reader share this one function: 0x41
// becomes 0xE6, and 0xE6 becomes 0x41 again. The length never changes.
std::string Scrambled(std::string bytes) {
    for (char& c : bytes) c = static_cast<char>(static_cast<Byte>(c) ^ ScrambleMask);
    return bytes;
}

// The text is converted to ANSI before it is measured, so the length counts the bytes really
// written, not the UTF-8 ones. Only the text is masked; the type byte and the length stay plain,
// which lets ReadScrambled find the end.
void WriteScrambled(TWriter& writer, const String& text) {
    const std::string bytes = Scrambled(Utf8ToAnsi(text));
    const auto length = static_cast<uint32_t>(bytes.size());
    if (length < 256) {
        const Byte head[2] = {vaString, static_cast<Byte>(length)};
        writer.Write(head, 2);
    } else {
        // The length goes out low byte first: 300 is 0x12C and is written as 2C 01 00 00. A text
        // of 255 bytes still takes the short form, one of 256 this one.
        const Byte head[5] = {vaLString, static_cast<Byte>(length), static_cast<Byte>(length >> 8),
                              static_cast<Byte>(length >> 16), static_cast<Byte>(length >> 24)};
        writer.Write(head, 5);
    }
    writer.Write(bytes.data(), static_cast<Int64>(bytes.size()));
}

// Accepts both forms WriteScrambled produces and refuses any other value type. Unmasking comes
// before the conversion back to UTF-8, the reverse of the writing order.
String ReadScrambled(TReader& reader) {
    Int64 length;
    switch (reader.ReadValue()) {
        case vaString: {
            Byte b = 0;
            reader.Read(&b, 1);
            length = b;
            break;
        }
        case vaLString: {
            Byte b[4] = {};
            reader.Read(b, 4);
            // Each byte is widened before its shift, so a top byte of 0x80 gives 2147483648 and
            // not a negative length that would pass the check below.
            length = Int64{b[0]} | Int64{b[1]} << 8 | Int64{b[2]} << 16 | Int64{b[3]} << 24;
            break;
        }
        default: throw EReadError("Invalid property value");
    }
    // Checked before the buffer is allocated, so a damaged length raises instead of asking for up
    // to 4 GB.
    if (length > reader.BytesLeft()) throw EReadError("Stream read error");
    std::string bytes(static_cast<size_t>(length), '\0');
    if (length > 0) reader.Read(bytes.data(), length);
    return AnsiToUtf8(Scrambled(std::move(bytes)));
}

// Two keys match only when the application has one.
bool SameKey(const String& appKey, const String& storedAppKey) {
    const String key = Trim(appKey);
    return !key.empty() && key == Trim(storedAppKey);
}

// Without a host or an active application the key is blank, which CheckStoredAppKey accepts only
// for data whose stored key is blank too.
String ApplicationKey() {
    const TQzPrivilegesHost* host = PrivilegesHost();
    return host && host->ActiveApplication() ? host->PrivilegesKey() : String();
}

String OwnerNameOf(const TComponent& component) { return component.Owner() ? component.Owner()->Name() : String(); }

}  // namespace

// Owner() can be used unchecked here because OwnedByApplication is true only when there is one.
void TQzPkgPrivileges::RaiseInvalidKey() const {
    RaiseErrorId(OwnedByApplication() ? Owner()->Name() : Name(), "System", InvalidKeyMsgId);
}

// The comparison is exact, letter case included. The stream and field methods pass String() on
// both sides, so what they write matches when they read it.
void TQzPkgPrivileges::CheckStoredFileName(const String& storedFileName, const String& fileName) const {
    if (storedFileName != fileName) RaiseInvalidKey();
}

void TQzPkgPrivileges::CheckStoredAppKey(const String& storedAppKey) const {
    // A file that names no application must not open a program that has a
    // key, or anyone could write one that grants every privilege.
    const String appKey = ApplicationKey();
    // Only two blank keys pass here. If just one is blank, SameKey is false and the data is
    // refused; a stored " K1 " still matches "K1", since both sides are trimmed.
    if (Trim(appKey).empty() && Trim(storedAppKey).empty()) return;
    if (!SameKey(appKey, storedAppKey)) RaiseInvalidKey();
}

// Must read the strings in the order WriteFileHead writes them. Results go to the caller's
// variables and not to the package, so a failed check changes nothing in it. For version 1 `key`
// keeps the value the caller gave it.
void TQzPkgPrivileges::ReadFileHead(TReader& reader, Word version, const String& fileName, String& description,
                                    String& key) const {
    description = reader.ReadString();
    const String storedAppKey = ReadScrambled(reader);
    const String storedFileName = ReadScrambled(reader);
    CheckStoredFileName(storedFileName, fileName);
    if (version >= 2) key = ReadScrambled(reader);
    CheckStoredAppKey(storedAppKey);
}

void TQzPkgPrivileges::WriteFileHead(TWriter& writer, const TQzPkgFormat& format, const String& fileName) const {
    WritePkgHeader(writer, format);
    WriteStringValue(writer, Description());
    WriteScrambled(writer, ApplicationKey());
    WriteScrambled(writer, fileName);
    WriteScrambled(writer, FKey);
}

// Works in two stages: the whole input is decoded and checked into local variables, and only then
// are the package and its items touched. An error raised while reading therefore leaves the old
// levels, description and key in place.
void TQzPkgPrivileges::ReadAccess(TReader& reader, const String& fileName) {
    struct TPair {
        Integer Id;
        Byte Level;
    };
    String description;
    // Starts from the present key because version 1 data has none to replace it.
    String key = FKey;
    std::vector<TPair> pairs;
    ReadPkgStream(reader, AccessFormat, OwnerNameOf(*this), fileName, [&](Word version) {
        ReadFileHead(reader, version, fileName, description, key);
        // A pair is two integers of at least two bytes each, hence 4 as its least size.
        pairs.resize(static_cast<size_t>(ReadPkgCount(reader, 4)));
        for (TPair& pair : pairs) {
            pair.Id = reader.ReadInteger();
            const Integer level = reader.ReadInteger();
            // Tested while still an Integer: narrowed first, 256 would turn into level 0 and be
            // accepted.
            if (level < 0 || level > HighestPrivilegeLevel) throw EReadError("Invalid property value");
            pair.Level = static_cast<Byte>(level);
        }
    });
    FDescription = description;
    FKey = key;
    // Ids unknown to this package are skipped, items without a pair keep their level, and of two
    // pairs with one Id the later wins. The `true` marks the change as values only, so packages
    // copying from this one need not rebuild their trees.
    InItemsUpdate(true, [&] {
        for (const TPair& pair : pairs)
            if (TQzPkgPrivilegesItem* item = FindById(pair.Id)) item->SetLevel(pair.Level);
    });
}

void TQzPkgPrivileges::WriteAccess(TWriter& writer, const String& fileName) {
    WriteFileHead(writer, AccessFormat, fileName);
    writer.WriteInteger(Count());
    for (const auto& item : FItems) {
        writer.WriteInteger(item->Id());
        writer.WriteInteger(Integer{item->Level()});
    }
}

// The name of the current file must equal the stored one, so data saved under one name is refused
// under another.
void TQzPkgPrivileges::ReadData(TReader& reader) { ReadAccess(reader, CurrentFile()); }

void TQzPkgPrivileges::WriteData(TWriter& writer) { WriteAccess(writer, CurrentFile()); }

// Follows the same two stages as ReadAccess, with flags in place of levels.
void TQzPkgPrivileges::ReadVisibles(TReader& reader, const String& fileName) {
    struct TPair {
        Integer Id;
        bool Visible;
    };
    String description;
    String key = FKey;
    std::vector<TPair> pairs;
    ReadPkgStream(reader, VisiblesFormat, OwnerNameOf(*this), fileName, [&](Word version) {
        ReadFileHead(reader, version, fileName, description, key);
        // An integer of at least two bytes and a one-byte flag make 3.
        pairs.resize(static_cast<size_t>(ReadPkgCount(reader, 3)));
        for (TPair& pair : pairs) {
            pair.Id = reader.ReadInteger();
            pair.Visible = reader.ReadBoolean();
        }
    });
    FDescription = description;
    FKey = key;
    InItemsUpdate(true, [&] {
        for (const TPair& pair : pairs) {
            TQzPkgPrivilegesItem* item = FindById(pair.Id);
            // SetVisible also sets every descendant, so an item that already has its flag must be
            // left alone. Take a visible parent with children 2 on and 3 off: if the parent's pair
            // came last, setting it again would turn 3 back on.
            if (item && item->Visible() != pair.Visible) item->SetVisible(pair.Visible);
        }
    });
}

void TQzPkgPrivileges::WriteVisibles(TWriter& writer, const String& fileName) {
    WriteFileHead(writer, VisiblesFormat, fileName);
    writer.WriteInteger(Count());
    for (const auto& item : FItems) {
        writer.WriteInteger(item->Id());
        writer.WriteBoolean(item->Visible());
    }
}

// Rewinds first, so the stream is read from its start wherever the caller left it.
void TQzPkgPrivileges::LoadVisiblesFromStream(TStream& stream) {
    stream.SetPosition(0);
    TReader reader(stream, TFiler::DefaultBufferSize);
    ReadVisibles(reader, String());
}

void TQzPkgPrivileges::SaveVisiblesToStream(TStream& stream) {
    stream.SetPosition(0);
    TWriter writer(stream, TFiler::DefaultBufferSize);
    WriteVisibles(writer, String());
}

void TQzPkgPrivileges::LoadVisiblesFromFile(const String& fileName) {
    if (Trim(fileName).empty()) RaiseErrorId(Name(), "System", MissingFileNameMsgId);
    // Others may read the file meanwhile, but not write to it.
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    TReader reader(stream, TFiler::DefaultBufferSize);
    // Only the bare name is compared: a file may move to another folder but not be renamed.
    ReadVisibles(reader, ExtractFileName(fileName));
}

void TQzPkgPrivileges::SaveVisiblesToFile(const String& fileName) {
    if (Trim(fileName).empty()) RaiseErrorId(Name(), "System", MissingFileNameMsgId);
    // The writer is local to the callback, so its buffer is flushed into the stream before the
    // callback returns.
    WriteFileReplacing(fileName, [&](TStream& stream) {
        TWriter writer(stream, TFiler::DefaultBufferSize);
        WriteVisibles(writer, ExtractFileName(fileName));
    });
}

/*
 * Reads and writes the tagged values of a binary form stream through a byte buffer placed between
 * the caller and a TStream. When reading, typed methods take a kind byte and decode the payload
 * after it, pulling bytes through calls that refill the buffer once it is used up. When writing,
 * typed methods put a kind byte and payload together and pass them to one routine, which empties a
 * full buffer into the stream. The stream's own position therefore agrees with the logical one
 * only after FlushBuffer, which the reader's and writer's destructors also call. Property
 * callbacks run in the middle of this flow and work on the same reader or writer.
 */
#include "platform/classes/filer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>
#include <limits>

#include "platform/classes/extended.h"
#include "platform/classes/little_endian.h"
#include "platform/rtl/ansi.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/text.h"
#include "platform/rtl/unicode.h"

namespace {

const char Signature[4] = {'T', 'P', 'F', '0'};

[[noreturn]] void InvalidValue() { throw EReadError("Invalid property value"); }
[[noreturn]] void ReadError() { throw EReadError("Stream read error"); }

// Writes exactly sizeof(T) bytes, low byte first whatever the host's byte order, so the argument's
// type fixes the stored width and callers cast to it beforehand.
template <class T>
void ToLittleEndian(T value, Byte* bytes) {
    // The unsigned type keeps the bit pattern of a negative value: int16_t -2 becomes 0xFFFE and
    // is stored as FE FF.
    auto u = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i, u = static_cast<decltype(u)>(u >> 8)) bytes[i] = static_cast<Byte>(u);
}

// Runs a stream operation from a destructor: its error travels on, unless the
// destructor runs because another exception is already unwinding the stack.
template <class F>
void RunInDestructor(F&& f) {
    try {
        f();
    } catch (...) {
        // Once this handler is entered, the caught exception no longer counts as uncaught, so a
        // count above zero means another one is unwinding. Letting a second one out then would end
        // the program through std::terminate.
        if (std::uncaught_exceptions() == 0) throw;
    }
}

}  // namespace

// ---- TFiler ----

TFiler::TFiler(TStream& stream, int bufSize) : FStream(stream), FBuffer(static_cast<size_t>(std::max(bufSize, 16))) {}

// Does not flush: by now the derived part is gone and FlushBuffer is pure at this level, so each
// derived class flushes in its own destructor.
TFiler::~TFiler() noexcept(false) = default;

void TFiler::SetRoot(TComponent* value) {
    FRoot = value;
    FLookupRoot = value;
}

// ---- TReader ----

TReader::TReader(TStream& stream, int bufSize) : TFiler(stream, bufSize) {}

TReader::~TReader() noexcept(false) {
    RunInDestructor([this] { FlushBuffer(); });
}

// The stream is ahead by whatever is still unread in the buffer: with 4096 bytes fetched and 100
// consumed, it seeks back 3996. The buffer is emptied before the seek, so a second call does
// nothing.
void TReader::FlushBuffer() {
    const auto ahead = static_cast<Int64>(FBufEnd - FBufPos);
    FBufPos = FBufEnd = 0;
    if (ahead > 0) FStream.Seek(-ahead, soCurrent);
}

void TReader::ReadBuffer() {
    FBufPos = 0;
    // A short read is normal near the end of the stream; only a read of nothing is an error. A
    // negative result is raised to 0 first, or it would become a huge size_t.
    FBufEnd = static_cast<size_t>(std::max<Int64>(0, FStream.Read(FBuffer.data(), static_cast<Int64>(FBuffer.size()))));
    if (FBufEnd == 0) ReadError();
}

Byte TReader::ReadByte() {
    if (FBufPos == FBufEnd) ReadBuffer();
    return FBuffer[FBufPos++];
}

// Copies in pieces no larger than what the buffer holds, so a big count takes several refills. If
// the stream ends first it raises, with part of the destination already filled.
void TReader::Read(void* buf, Int64 count) {
    auto* out = static_cast<Byte*>(buf);
    while (count > 0) {
        if (FBufPos == FBufEnd) ReadBuffer();
        const size_t n = std::min(FBufEnd - FBufPos, static_cast<size_t>(count));
        std::memcpy(out, FBuffer.data() + FBufPos, n);
        FBufPos += n;
        out += n;
        count -= static_cast<Int64>(n);
    }
}

Int64 TReader::BytesLeft() const {
    // Bytes waiting in the buffer are already behind the stream's position, so they are added
    // back: 3996 buffered and 1000 still in the stream make 4996.
    return static_cast<Int64>(FBufEnd - FBufPos) + std::max<Int64>(0, FStream.Size() - FStream.Position());
}

// Meant to run before memory is sized by a length from the stream, so that a length near 4 GB in a
// tiny file raises instead of being allocated.
void TReader::CheckAvailable(Int64 count) const {
    if (count < 0 || count > BytesLeft()) ReadError();
}

void TReader::SetPropName(const String& name) {
    FPropName = name;
    // Without this reset, DefineProperty would ignore every name after the first one handled.
    FPropHandled = false;
}

// Consumes nothing unless the name matches, so an object can offer its properties one after
// another. The callback has to read the whole value, because nothing here skips a remainder.
void TReader::DefineProperty(const String& name, std::function<void(TReader&)> readData, std::function<void(TWriter&)>,
                             bool) {
    if (FPropHandled || !readData || !SameText(name, FPropName)) return;
    readData(*this);
    // Done after the callback, so an exception from it leaves the property unhandled.
    FPropName.clear();
    FPropHandled = true;
}

// Copies the whole block into memory before the callback sees it, so this reader ends up just
// behind the block however little the callback takes.
void TReader::DefineBinaryProperty(const String& name, std::function<void(TStream&)> readData,
                                   std::function<void(TStream&)>, bool) {
    if (FPropHandled || !readData || !SameText(name, FPropName)) return;
    CheckValue(vaBinary);
    Byte sizeBytes[4];
    Read(sizeBytes, 4);
    const Int64 size = FromLittleEndian<uint32_t>(sizeBytes);
    CheckAvailable(size);
    TMemoryStream data;
    data.SetSize(size);
    Read(data.Memory(), size);
    data.SetPosition(0);
    readData(data);
    FPropName.clear();
    FPropHandled = true;
}

// Stepping back is possible even right after a refill: ReadByte then took index 0 and left the
// position at 1.
TValueType TReader::NextValue() {
    const Byte b = ReadByte();
    --FBufPos;
    return static_cast<TValueType>(b);
}

TValueType TReader::ReadValue() { return static_cast<TValueType>(ReadByte()); }

void TReader::CheckValue(TValueType value) {
    if (ReadValue() != value) InvalidValue();
}

// Expects the kind byte to be consumed already and extends the sign from the stored width: FE
// under vaInt8 gives -2. Any other kind raises, which ReadFloat relies on.
Int64 TReader::ReadIntegerBody(TValueType kind) {
    Byte b[8];
    switch (kind) {
        case vaInt8: Read(b, 1); return FromLittleEndian<int8_t>(b);
        case vaInt16: Read(b, 2); return FromLittleEndian<int16_t>(b);
        case vaInt32: Read(b, 4); return FromLittleEndian<int32_t>(b);
        case vaInt64: Read(b, 8); return FromLittleEndian<int64_t>(b);
        default: InvalidValue();
    }
}

Integer TReader::ReadInteger() {
    const TValueType kind = ReadValue();
    // The refusal goes by kind, not by value: a 5 tagged vaInt64 fails here too. The kinds that
    // remain fit Integer, so the cast loses nothing.
    if (kind == vaInt64) InvalidValue();
    return static_cast<Integer>(ReadIntegerBody(kind));
}

Int64 TReader::ReadInt64() { return ReadIntegerBody(ReadValue()); }

bool TReader::ReadBoolean() {
    switch (ReadValue()) {
        case vaTrue: return true;
        case vaFalse: return false;
        default: InvalidValue();
    }
}

char TReader::ReadChar() {
    // The length byte is read only after the kind has matched. A long string of one character is
    // refused as well.
    if (ReadValue() != vaString || ReadByte() != 1) InvalidValue();
    return static_cast<char>(ReadByte());
}

// The length is one byte for vaString and four for the others. It counts bytes, except under
// vaWString, where it counts 16-bit units.
String TReader::ReadStringBody(TValueType kind) {
    Byte b[4];
    Int64 length;
    if (kind == vaString) {
        length = ReadByte();
    } else {
        Read(b, 4);
        length = FromLittleEndian<uint32_t>(b);
    }
    switch (kind) {
        case vaString:
        case vaLString: {
            CheckAvailable(length);
            std::string bytes(static_cast<size_t>(length), '\0');
            Read(bytes.data(), length);
            return AnsiToUtf8(bytes);
        }
        case vaUTF8String: {
            CheckAvailable(length);
            std::string bytes(static_cast<size_t>(length), '\0');
            Read(bytes.data(), length);
            return WellFormedUtf8(bytes);
        }
        case vaWString: {
            // Ten units need twenty bytes. The length is held as Int64, so doubling a 32-bit value
            // cannot overflow.
            CheckAvailable(length * 2);
            std::u16string units(static_cast<size_t>(length), u'\0');
            for (auto& unit : units) {
                Read(b, 2);
                unit = FromLittleEndian<uint16_t>(b);
            }
            return Utf16ToUtf8(units);
        }
        default: InvalidValue();
    }
}

String TReader::ReadString() {
    const TValueType kind = ReadValue();
    switch (kind) {
        case vaString:
        case vaLString:
        case vaWString:
        case vaUTF8String: return ReadStringBody(kind);
        default: InvalidValue();
    }
}

Extended TReader::ReadFloat() {
    const TValueType kind = ReadValue();
    switch (kind) {
        case vaExtended: {
            TExtended80 bytes;
            Read(bytes.data(), 10);
            return Extended80ToExtended(bytes);
        }
        case vaSingle: {
            Byte b[4];
            Read(b, 4);
            // The payload is the bit pattern of the float, so it is reinterpreted and not
            // converted as a number.
            return std::bit_cast<float>(FromLittleEndian<uint32_t>(b));
        }
        case vaDate: {
            Byte b[8];
            Read(b, 8);
            return std::bit_cast<double>(FromLittleEndian<uint64_t>(b));
        }
        case vaCurrency: {
            Byte b[8];
            Read(b, 8);
            return static_cast<Extended>(Currency::FromRaw(FromLittleEndian<int64_t>(b)));
        }
        // Whole numbers are accepted as floats, and ReadIntegerBody raises for whatever is not a
        // number at all.
        default: return static_cast<Extended>(ReadIntegerBody(kind));
    }
}

// Undoes WriteIdent, which gives four words kinds of their own. Their spelling is not kept: TRUE
// written there comes back as True.
String TReader::ReadIdent() {
    switch (ReadValue()) {
        case vaIdent: return ReadStr();
        case vaFalse: return "False";
        case vaTrue: return "True";
        case vaNil: return "nil";
        case vaNull: return "Null";
        default: InvalidValue();
    }
}

std::vector<String> TReader::ReadSet() {
    CheckValue(vaSet);
    std::vector<String> names;
    // A zero length byte ends the set, so an empty name can never be a member.
    for (String name = ReadStr(); !name.empty(); name = ReadStr()) names.push_back(std::move(name));
    return names;
}

// A length byte allows 255 bytes at most, so nothing is checked before allocating; Read raises if
// the stream is too short.
String TReader::ReadStr() {
    const Byte length = ReadByte();
    std::string bytes(length, '\0');
    Read(bytes.data(), length);
    return AnsiToUtf8(bytes);
}

// Each pass closes the innermost level, opens a collection item or steps over one value, and the
// loop ends when no level is open. For a list holding one Int8, the first pass opens the list, the
// second skips the number and the third takes the end mark.
void TReader::SkipValue() {
    // An explicit stack instead of recursion: nesting in hostile input is
    // bounded only by its length.
    enum TNesting : Byte { inList, inCollection, inItem };
    std::vector<TNesting> nesting;
    auto skip = [this](Int64 count) {
        // The whole count is checked first, then read through a small fixed area, so a large block
        // costs no memory.
        CheckAvailable(count);
        Byte scratch[256];
        while (count > 0) {
            const Int64 n = std::min<Int64>(count, sizeof scratch);
            Read(scratch, n);
            count -= n;
        }
    };
    auto length32 = [this] {
        Byte b[4];
        Read(b, 4);
        return static_cast<Int64>(FromLittleEndian<uint32_t>(b));
    };
    do {
        if (!nesting.empty()) {
            const TNesting top = nesting.back();
            // The end mark closes all three kinds of level. In an item it is really the zero
            // length byte of an empty property name, which has the same value as vaNull.
            if (NextValue() == vaNull) {
                ReadValue();
                nesting.pop_back();
                // Goes to the loop's test, so closing the outermost level ends the skip.
                continue;
            }
            if (top == inCollection) {
                const TValueType next = NextValue();
                // An item may have an integer before its property list; it is dropped.
                if (next == vaInt8 || next == vaInt16 || next == vaInt32) ReadIntegerBody(ReadValue());
                CheckValue(vaList);
                nesting.push_back(inItem);
                continue;
            }
            if (top == inItem) skip(ReadByte());  // the property name
        }
        // In an item the name has just been passed, so this is the kind of that property's value.
        // A vaNull seen here is a value and not an end mark.
        switch (ReadValue()) {
            case vaNull:
            case vaFalse:
            case vaTrue:
            case vaNil: break;
            case vaList: nesting.push_back(inList); break;
            case vaCollection: nesting.push_back(inCollection); break;
            case vaInt8: skip(1); break;
            case vaInt16: skip(2); break;
            case vaInt32:
            case vaSingle: skip(4); break;
            case vaInt64:
            case vaCurrency:
            case vaDate: skip(8); break;
            case vaExtended: skip(10); break;
            case vaString:
            case vaIdent: skip(ReadByte()); break;
            case vaLString:
            case vaUTF8String:
            case vaBinary: skip(length32()); break;
            case vaWString: skip(length32() * 2); break;
            case vaSet:
                for (Byte n = ReadByte(); n != 0; n = ReadByte()) skip(n);
                break;
            default: InvalidValue();
        }
    } while (!nesting.empty());
}

// Some form designers store a binary form file as a 16-bit resource: its
// header (the type RT_RCDATA, a name, memory flags and the data's size) comes
// before the signature.
void TReader::SkipResourceHeader() {
    // The signature begins with T, so any first byte but 0xFF means there is no header, and
    // nothing has been consumed.
    if (static_cast<Byte>(NextValue()) != 0xFF) return;
    Byte type[3];
    Read(type, 3);
    // After the FF comes the type as a 16-bit number, low byte first; 10 is RT_RCDATA.
    if (type[1] != 10 || type[2] != 0) throw EReadError("Invalid stream format");
    // The name is either FF and a two-byte ordinal or text closed by a zero, whose first byte this
    // test has already taken.
    if (ReadByte() == 0xFF) {
        Byte ordinal[2];
        Read(ordinal, 2);
    } else {
        while (ReadByte() != 0) {}
    }
    Byte flagsAndSize[6];
    Read(flagsAndSize, 6);
}

void TReader::ReadSignature() {
    SkipResourceHeader();
    char bytes[4];
    Read(bytes, 4);
    if (std::memcmp(bytes, Signature, 4) != 0) throw EReadError("Invalid stream format");
}

void TReader::ReadPrefix(TFilerFlags& flags, Integer& childPos) {
    // Cleared before the early return, so flags left from an earlier component do not survive.
    flags.Clear();
    // Without a prefix the class name's length byte stands here, so the byte is only looked at
    // until its high half shows which one it is.
    if ((static_cast<Byte>(NextValue()) & 0xF0) != 0xF0) return;
    flags = TFilerFlags::FromBits(ReadByte() & 0x07);
    if (flags.Contains(ffChildPos)) childPos = ReadInteger();
}

// ---- TWriter ----

TWriter::TWriter(TStream& stream, int bufSize) : TFiler(stream, bufSize) {}

TWriter::~TWriter() noexcept(false) {
    RunInDestructor([this] { FlushBuffer(); });
}

// The position is reset before the write, so bytes whose write raised are not tried again by the
// destructor.
void TWriter::FlushBuffer() {
    const auto count = static_cast<Int64>(FBufPos);
    FBufPos = 0;
    if (count > 0) FStream.WriteBuffer(FBuffer.data(), count);
}

// A full buffer is flushed only when more bytes arrive. With 4 bytes free, a write of 10 copies 4,
// flushes and copies 6, which then wait for the next flush.
void TWriter::Write(const void* buf, Int64 count) {
    const auto* in = static_cast<const Byte*>(buf);
    while (count > 0) {
        if (FBufPos == FBuffer.size()) FlushBuffer();
        const size_t n = std::min(FBuffer.size() - FBufPos, static_cast<size_t>(count));
        std::memcpy(FBuffer.data() + FBufPos, in, n);
        FBufPos += n;
        in += n;
        count -= static_cast<Int64>(n);
    }
}

// The callback must write exactly one value; a reader would take anything extra for the next
// property's name.
void TWriter::DefineProperty(const String& name, std::function<void(TReader&)>, std::function<void(TWriter&)> writeData,
                             bool hasData) {
    if (!hasData || !writeData) return;
    WritePropName(name);
    writeData(*this);
}

void TWriter::DefineBinaryProperty(const String& name, std::function<void(TStream&)>,
                                   std::function<void(TStream&)> writeData, bool hasData) {
    if (!hasData || !writeData) return;
    TMemoryStream data;
    // Runs before the name is written, so if it raises, nothing of this property reaches the
    // stream. The block's size also has to be known before its bytes go out.
    writeData(data);
    WritePropName(name);
    WriteBinary(data.Memory(), data.Size());
}

void TWriter::WritePropName(const String& name) { WriteStr(FPropPath + name); }

void TWriter::WriteValue(TValueType value) {
    const Byte b = value;
    Write(&b, 1);
}

// 200 is too large for Int8, so it goes out as vaInt16 followed by C8 00.
void TWriter::WriteInteger(Integer value) {
    Byte b[5];
    size_t size;
    if (value >= -128 && value <= 127) {
        b[0] = vaInt8;
        ToLittleEndian(static_cast<int8_t>(value), b + 1);
        size = 2;
    } else if (value >= -32768 && value <= 32767) {
        b[0] = vaInt16;
        ToLittleEndian(static_cast<int16_t>(value), b + 1);
        size = 3;
    } else {
        b[0] = vaInt32;
        ToLittleEndian(value, b + 1);
        size = 5;
    }
    Write(b, static_cast<Int64>(size));
}

void TWriter::WriteInteger(Int64 value) {
    if (value >= std::numeric_limits<Integer>::min() && value <= std::numeric_limits<Integer>::max()) {
        // The cast picks the other overload; without it this one would call itself forever.
        WriteInteger(static_cast<Integer>(value));
        return;
    }
    Byte b[9] = {vaInt64};
    ToLittleEndian(value, b + 1);
    Write(b, 9);
}

void TWriter::WriteBoolean(bool value) { WriteValue(value ? vaTrue : vaFalse); }

void TWriter::WriteChar(char value) {
    const Byte b[3] = {vaString, 1, static_cast<Byte>(value)};
    Write(b, 3);
}

void TWriter::WriteString(const String& value) {
    // Converting back is the test for loss: if the text differs, some character had no byte.
    const std::string bytes = Utf8ToAnsi(value);
    // Text that Windows-1252 cannot hold goes as UTF-16, so no character becomes '?'.
    if (AnsiToUtf8(bytes) != value) {
        const std::u16string units = Utf8ToUtf16(value);
        if (units.size() > std::numeric_limits<uint32_t>::max()) throw EWriteError("Stream write error");
        Byte head[5] = {vaWString};
        ToLittleEndian(static_cast<uint32_t>(units.size()), head + 1);
        Write(head, 5);
        for (const char16_t unit : units) {
            Byte b[2];
            ToLittleEndian(static_cast<uint16_t>(unit), b);
            Write(b, 2);
        }
        return;
    }
    // 255 is the largest length one byte can hold; 256 bytes already need vaLString.
    if (bytes.size() < 256) {
        const Byte head[2] = {vaString, static_cast<Byte>(bytes.size())};
        Write(head, 2);
    } else {
        if (bytes.size() > std::numeric_limits<uint32_t>::max()) throw EWriteError("Stream write error");
        Byte head[5] = {vaLString};
        ToLittleEndian(static_cast<uint32_t>(bytes.size()), head + 1);
        Write(head, 5);
    }
    Write(bytes.data(), static_cast<Int64>(bytes.size()));
}

void TWriter::WriteFloat(Extended value) {
    WriteValue(vaExtended);
    const TExtended80 bytes = ExtendedToExtended80(value);
    Write(bytes.data(), 10);
}

void TWriter::WriteSingle(Single value) {
    Byte b[5] = {vaSingle};
    ToLittleEndian(std::bit_cast<uint32_t>(value), b + 1);
    Write(b, 5);
}

void TWriter::WriteCurrency(Currency value) {
    Byte b[9] = {vaCurrency};
    ToLittleEndian(value.Raw(), b + 1);
    Write(b, 9);
}

void TWriter::WriteDate(TDateTime value) {
    Byte b[9] = {vaDate};
    ToLittleEndian(std::bit_cast<uint64_t>(value), b + 1);
    Write(b, 9);
}

void TWriter::WriteIdent(const String& ident) {
    if (SameText(ident, "False")) {
        WriteValue(vaFalse);
    } else if (SameText(ident, "True")) {
        WriteValue(vaTrue);
    } else if (SameText(ident, "nil")) {
        WriteValue(vaNil);
    } else if (SameText(ident, "Null")) {
        WriteValue(vaNull);
    } else {
        WriteValue(vaIdent);
        WriteStr(ident);
    }
}

void TWriter::WriteSet(const std::vector<String>& names) {
    WriteValue(vaSet);
    for (const String& name : names) WriteStr(name);
    // Writes the zero length byte at which ReadSet stops. An empty string among the names would
    // end the set early.
    WriteStr({});
}

void TWriter::WriteBinary(const void* data, Int64 count) {
    // Checked before any output, so a refused block leaves no half-written value.
    if (count < 0 || count > std::numeric_limits<uint32_t>::max()) throw EWriteError("Stream write error");
    Byte head[5] = {vaBinary};
    ToLittleEndian(static_cast<uint32_t>(count), head + 1);
    Write(head, 5);
    Write(data, count);
}

void TWriter::WriteSignature() { Write(Signature, 4); }

void TWriter::WritePrefix(TFilerFlags flags, Integer childPos) {
    if (flags.Empty()) return;
    const Byte prefix = static_cast<Byte>(0xF0 | (flags.Bits() & 0x07));
    Write(&prefix, 1);
    if (flags.Contains(ffChildPos)) WriteInteger(childPos);
}

void TWriter::WriteStr(const String& value) {
    const std::string bytes = Utf8ToAnsi(value);
    // The limit applies to the converted bytes: an accented letter counts as one here, though it
    // takes two in UTF-8.
    if (bytes.size() > 255) throw EWriteError("Identifier too long");
    const Byte length = static_cast<Byte>(bytes.size());
    Write(&length, 1);
    Write(bytes.data(), length);
}

/*
 * Implements the stream base class and the two streams held in memory. Derived classes supply
 * Read, Write, Seek and SetSize, and TStream builds position, size, all-or-nothing transfers and
 * copying on them. Both memory streams take their limits from SeekTarget and FitsInMemory, and let
 * the position pass the end until a write fills the gap with zeros. TMemoryStream manages its own
 * block through Reserve, while TStringStream leaves growth to its string.
 */
#include "platform/rtl/streams.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include "platform/rtl/exceptions.h"

QZ_DEFINE_CLASS(TStream)
QZ_DEFINE_CLASS(TMemoryStream)
QZ_DEFINE_CLASS(TStringStream)

namespace {
// Streams held in memory stop here, so that a wild position or size read from
// bad data raises instead of exhausting memory.
constexpr Int64 MaxMemorySize = 0x7FFFFFFF;

[[noreturn]] void ExpandError() { throw EStreamError("Out of memory while expanding memory stream"); }

// The position a seek leads to in a stream held in memory.
Int64 SeekTarget(Int64 position, Int64 size, Int64 offset, TSeekOrigin origin) {
    Int64 base = 0;
    switch (origin) {
        case soBeginning: base = 0; break;
        case soCurrent: base = position; break;
        case soEnd: base = size; break;
        default: throw EStreamError("Invalid stream position");
    }
    Int64 target;
    // The sum is checked for overflow before its sign is looked at. A target past the end is
    // accepted: size 10 with offset 5 from soEnd gives 15.
    if (__builtin_add_overflow(base, offset, &target) || target < 0) throw EStreamError("Invalid stream position");
    return target;
}

// Whether count bytes written at position stay within the limit.
bool FitsInMemory(Int64 position, Int64 count) {
    // Written as a subtraction because position + count could overflow; the first test keeps the
    // difference from going negative.
    return position <= MaxMemorySize && count <= MaxMemorySize - position;
}
}  // namespace

// ---- TStream ----

// Seeking to where the stream already is leaves it as it was, so asking for
// the position or the size does not change the stream.
Int64 TStream::Position() const { return const_cast<TStream*>(this)->Seek(0, soCurrent); }

Int64 TStream::Size() const {
    auto* self = const_cast<TStream*>(this);
    const Int64 position = self->Seek(0, soCurrent);
    const Int64 size = self->Seek(0, soEnd);
    self->Seek(position, soBeginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, Int64 count) {
    // A count of 0 never reaches Read, so buffer may then be null. A negative count raises,
    // because Read returns 0 for it.
    if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, Int64 count) {
    if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

Int64 TStream::CopyFrom(TStream& source, Int64 count) {
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    // Must come before the buffer is sized, where a negative count would turn into a huge size_t.
    if (count < 0) throw EReadError("Stream read error");
    constexpr Int64 chunkSize = 64 * 1024;
    // The buffer is no larger than the copy needs: 100 bytes take 100, while 150000 go through as
    // 65536, 65536 and 18928. An error midway leaves the chunks already written in the target.
    std::vector<Byte> chunk(static_cast<size_t>(std::min(count, chunkSize)));
    for (Int64 left = count; left > 0;) {
        const Int64 n = std::min(left, chunkSize);
        source.ReadBuffer(chunk.data(), n);
        WriteBuffer(chunk.data(), n);
        left -= n;
    }
    return count;
}

// ---- TMemoryStream ----

TMemoryStream::TMemoryStream() = default;
TMemoryStream::~TMemoryStream() = default;

Int64 TMemoryStream::Read(void* buffer, Int64 count) {
    // A seek may have put the position past the end; without this test the subtraction below would
    // give a negative length.
    if (count <= 0 || FPosition >= FSize) return 0;
    const Int64 n = std::min(count, FSize - FPosition);
    std::memcpy(buffer, FMemory.get() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

Int64 TMemoryStream::Write(const void* buffer, Int64 count) {
    if (count <= 0) return 0;
    if (!FitsInMemory(FPosition, count)) ExpandError();
    const Int64 end = FPosition + count;
    // The old block outlives the copy: buffer may point into it.
    std::unique_ptr<Byte[]> previous;
    if (end > FSize) {
        previous = Reserve(end);
        // A write past the end leaves a gap of unset or stale bytes. With size 10 and position 15,
        // bytes 10 to 14 are cleared here.
        if (FPosition > FSize) std::memset(FMemory.get() + FSize, 0, static_cast<size_t>(FPosition - FSize));
        FSize = end;
    }
    std::memcpy(FMemory.get() + FPosition, buffer, static_cast<size_t>(count));
    FPosition = end;
    return count;
}

Int64 TMemoryStream::Seek(Int64 offset, TSeekOrigin origin) {
    // SeekTarget throws before the assignment, so a failed seek keeps the old position.
    FPosition = SeekTarget(FPosition, FSize, offset, origin);
    return FPosition;
}

void TMemoryStream::SetSize(Int64 newSize) {
    if (newSize < 0) throw EStreamError("Invalid stream size");
    if (newSize > MaxMemorySize) ExpandError();
    if (newSize > FSize) {
        Reserve(newSize);
        // Clearing is needed even when Reserve did nothing: shrinking keeps the block, so old
        // bytes may still lie beyond FSize.
        std::memset(FMemory.get() + FSize, 0, static_cast<size_t>(newSize - FSize));
    }
    FSize = newSize;
    if (FPosition > FSize) FPosition = FSize;
}

std::unique_ptr<Byte[]> TMemoryStream::Reserve(Int64 needed) {
    if (needed <= FCapacity) return nullptr;
    // Half as much again each time keeps appending linear; 256-byte steps keep
    // small streams small.
    Int64 capacity = std::max({needed, FCapacity + FCapacity / 2, Int64{256}});
    // Rounds up to a multiple of 256: with capacity 512, a need of 700 takes 768 (half as much
    // again), and a need of 800 becomes 1024. The cap cannot fall below needed, since callers have
    // checked that against MaxMemorySize.
    capacity = std::min((capacity + 255) & ~Int64{255}, MaxMemorySize);
    std::unique_ptr<Byte[]> memory(new (std::nothrow) Byte[static_cast<size_t>(capacity)]);
    // Nothing has changed yet, so a failed allocation leaves the contents intact.
    if (!memory) ExpandError();
    if (FSize > 0) std::memcpy(memory.get(), FMemory.get(), static_cast<size_t>(FSize));
    // Afterwards memory holds the old block. Write keeps it until its copy is done; SetSize lets
    // it go at once.
    std::swap(FMemory, memory);
    FCapacity = capacity;
    return memory;
}

// Gives the block back, unlike SetSize(0), which keeps the capacity for later writes.
void TMemoryStream::Clear() {
    FMemory.reset();
    FSize = 0;
    FCapacity = 0;
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
    if (&stream == this) {
        FPosition = 0;
        return;
    }
    // Read into a fresh stream first: a failing source leaves this one as it was.
    TMemoryStream loaded;
    stream.SetPosition(0);
    loaded.SetSize(stream.Size());
    // For an empty source the block is null and the count 0, which ReadBuffer accepts.
    stream.ReadBuffer(loaded.FMemory.get(), loaded.FSize);
    // Nothing from here on can throw; loaded takes over the old block and frees it on return.
    std::swap(FMemory, loaded.FMemory);
    std::swap(FSize, loaded.FSize);
    std::swap(FCapacity, loaded.FCapacity);
    FPosition = 0;
}

void TMemoryStream::LoadFromFile(const String& fileName) {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(stream);
}

void TMemoryStream::SaveToStream(TStream& stream) const { stream.WriteBuffer(FMemory.get(), FSize); }

void TMemoryStream::SaveToFile(const String& fileName) const {
    TFileStream stream(fileName, fmCreate);
    SaveToStream(stream);
}

// ---- TStringStream ----

TStringStream::TStringStream(String data) : FDataString(std::move(data)) {}

Int64 TStringStream::Read(void* buffer, Int64 count) {
    const Int64 size = Size();
    if (count <= 0 || FPosition >= size) return 0;
    const Int64 n = std::min(count, size - FPosition);
    std::memcpy(buffer, FDataString.data() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

Int64 TStringStream::Write(const void* buffer, Int64 count) {
    if (count <= 0) return 0;
    if (!FitsInMemory(FPosition, count)) ExpandError();
    const Int64 end = FPosition + count;
    if (end > Size()) {
        // Growing may move the string, and buffer may point into it.
        const char* bytes = static_cast<const char*>(buffer);
        // The built-in <= on pointers into different objects has no guaranteed order;
        // std::less_equal does.
        const std::less_equal<const char*> notAfter;
        if (notAfter(FDataString.data(), bytes) && notAfter(bytes, FDataString.data() + FDataString.size())) {
            const String copy(bytes, static_cast<size_t>(count));
            // The copy lies outside FDataString, so the nested call skips this branch and recurses
            // no further.
            return Write(copy.data(), count);
        }
        FDataString.resize(static_cast<size_t>(end), '\0');
    }
    std::memcpy(FDataString.data() + FPosition, buffer, static_cast<size_t>(count));
    FPosition = end;
    return count;
}

Int64 TStringStream::Seek(Int64 offset, TSeekOrigin origin) {
    FPosition = SeekTarget(FPosition, Size(), offset, origin);
    return FPosition;
}

void TStringStream::SetSize(Int64 newSize) {
    if (newSize < 0) throw EStreamError("Invalid stream size");
    if (newSize > MaxMemorySize) ExpandError();
    FDataString.resize(static_cast<size_t>(newSize), '\0');
    if (FPosition > newSize) FPosition = newSize;
}

String TStringStream::ReadString(Int64 count) {
    const Int64 size = Size();
    if (count <= 0 || FPosition >= size) return {};
    // Clamped before the string is made, so a huge count allocates only what is left to read.
    const Int64 n = std::min(count, size - FPosition);
    String result = FDataString.substr(static_cast<size_t>(FPosition), static_cast<size_t>(n));
    FPosition += n;
    return result;
}

// The position advances by bytes, not characters, and an empty string changes nothing.
void TStringStream::WriteString(const String& s) { Write(s.data(), static_cast<Int64>(s.size())); }

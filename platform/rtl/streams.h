#pragma once
// Streams: sequential and random access to bytes in memory, in files and in
// strings. Sizes and positions are 64-bit; a position may lie past the end,
// where reading yields nothing and writing extends the stream.
#include <memory>

#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
    QZ_OBJECT(TStream, TObject)
public:
    // Both return the number of bytes moved, which may be fewer than count (0 at
    // the end or on an error); a count of 0 or below moves nothing.
    virtual Int64 Read(void* buffer, Int64 count) = 0;
    virtual Int64 Write(const void* buffer, Int64 count) = 0;
    // Returns the new position; one before the start raises EStreamError
    // "Invalid stream position".
    virtual Int64 Seek(Int64 offset, TSeekOrigin origin) = 0;

    virtual Int64 Position() const;
    void SetPosition(Int64 value) { Seek(value, soBeginning); }
    virtual Int64 Size() const;
    // Bytes added by growing are zero; the position is kept unless it was past
    // the new end, where it moves to the end.
    virtual void SetSize(Int64 newSize) = 0;

    // All or nothing: raise EReadError "Stream read error" / EWriteError
    // "Stream write error" when fewer than count bytes could be moved.
    void ReadBuffer(void* buffer, Int64 count);
    void WriteBuffer(const void* buffer, Int64 count);
    // Copies count bytes from the source's position; a count of 0 copies the
    // whole source from its start. Returns the bytes copied.
    Int64 CopyFrom(TStream& source, Int64 count);
};

class TMemoryStream : public TStream {
    QZ_OBJECT(TMemoryStream, TStream)
public:
    TMemoryStream();
    ~TMemoryStream() override;

    Int64 Read(void* buffer, Int64 count) override;
    Int64 Write(const void* buffer, Int64 count) override;
    Int64 Seek(Int64 offset, TSeekOrigin origin) override;
    Int64 Position() const override { return FPosition; }
    Int64 Size() const override { return FSize; }
    void SetSize(Int64 newSize) override;

    // The bytes, valid until the next change of size; nullptr while empty.
    void* Memory() { return FMemory.get(); }
    const void* Memory() const { return FMemory.get(); }
    // Bytes reserved; grows ahead of the size so that many small writes stay cheap.
    Int64 Capacity() const { return FCapacity; }

    void Clear();
    // Replace the contents with the whole of the source (read from its start)
    // or of the file; the position ends at 0.
    void LoadFromStream(TStream& stream);
    void LoadFromFile(const String& fileName);
    void SaveToStream(TStream& stream) const;
    void SaveToFile(const String& fileName) const;

private:
    // Grows the block to hold needed bytes; returns the block it replaced.
    std::unique_ptr<Byte[]> Reserve(Int64 needed);

    std::unique_ptr<Byte[]> FMemory;
    Int64 FSize = 0;
    Int64 FCapacity = 0;
    Int64 FPosition = 0;
};

// TFileStream modes: one access mode, or fmCreate, combined with one sharing mode.
enum : Word {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    // Creates the file, or empties an existing one; opened for reading and writing.
    fmCreate = 0xFF00,

    // No sharing mode given: nobody else may open the file.
    fmShareCompat = 0x0000,
    fmShareExclusive = 0x0010,
    fmShareDenyWrite = 0x0020,
    fmShareDenyRead = 0x0030,
    fmShareDenyNone = 0x0040,
};

// A file on disk. The sharing mode is enforced among all the file streams of
// this process (an open that conflicts with one already open raises
// EFOpenError); other processes see it as an advisory lock (flock).
class TFileStream : public TStream {
    QZ_OBJECT(TFileStream, TStream)
public:
    // Raises EFCreateError "Cannot create file \"%s\". %s" or EFOpenError
    // "Cannot open file \"%s\". %s" with the reason.
    TFileStream(const String& fileName, Word mode);
    ~TFileStream() override;

    Int64 Read(void* buffer, Int64 count) override;
    Int64 Write(const void* buffer, Int64 count) override;
    Int64 Seek(Int64 offset, TSeekOrigin origin) override;
    Int64 Size() const override;
    // Raises EStreamError with the reason when the file cannot be resized.
    void SetSize(Int64 newSize) override;

    const String& FileName() const { return FFileName; }
    // The file descriptor.
    int Handle() const { return FHandle; }

    // How this stream shares its file; public only to the code that keeps the
    // sharing modes.
    struct TShareEntry;

private:
    String FFileName;
    int FHandle = -1;
    std::unique_ptr<TShareEntry> FShare;
};

// A stream over a string held by the stream.
class TStringStream : public TStream {
    QZ_OBJECT(TStringStream, TStream)
public:
    explicit TStringStream(String data = {});

    Int64 Read(void* buffer, Int64 count) override;
    Int64 Write(const void* buffer, Int64 count) override;
    Int64 Seek(Int64 offset, TSeekOrigin origin) override;
    Int64 Position() const override { return FPosition; }
    Int64 Size() const override { return static_cast<Int64>(FDataString.size()); }
    void SetSize(Int64 newSize) override;

    const String& DataString() const { return FDataString; }
    // Reads up to count bytes from the position.
    String ReadString(Int64 count);
    // Writes s at the position.
    void WriteString(const String& s);

private:
    String FDataString;
    Int64 FPosition = 0;
};

#pragma once
// Form files at the value level. A binary form stream is a sequence of tagged
// values: one kind byte (TValueType), then its payload, little-endian. TWriter
// writes them and TReader reads them, each through a buffer over a TStream.
// Strings travel as Windows-1252 bytes and are UTF-8 on this side of the edge.
#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/currency.h"
#include "platform/rtl/set.h"
#include "platform/rtl/types.h"

class TStream;
class TPersistent;
class TComponent;
class TCollection;
class TReader;
class TWriter;

enum TValueType : Byte {
    vaNull,
    vaList,
    vaInt8,
    vaInt16,
    vaInt32,
    vaExtended,
    vaString,
    vaIdent,
    vaFalse,
    vaTrue,
    vaBinary,
    vaSet,
    vaLString,
    vaNil,
    vaCollection,
    vaSingle,
    vaCurrency,
    vaDate,
    vaWString,
    vaInt64,
    vaUTF8String
};

// The prefix byte before a component's class name: 0xF0 plus these bits.
enum TFilerFlag { ffInherited, ffChildPos, ffInline };
using TFilerFlags = TSet<TFilerFlag, 8>;

class TFiler {
public:
    static constexpr int DefaultBufferSize = 4096;

    TFiler(TStream& stream, int bufSize);
    TFiler(const TFiler&) = delete;
    TFiler& operator=(const TFiler&) = delete;
    // Destructors of filers touch the stream (the writer flushes, the reader
    // gives back what it read ahead), so a failing stream raises from them.
    virtual ~TFiler() noexcept(false);

    TStream& Stream() const { return FStream; }

    TComponent* Root() const { return FRoot; }
    // Also makes the root the lookup root.
    void SetRoot(TComponent* value);
    TComponent* LookupRoot() const { return FLookupRoot; }
    void SetLookupRoot(TComponent* value) { FLookupRoot = value; }
    TPersistent* Ancestor() const { return FAncestor; }
    void SetAncestor(TPersistent* value) { FAncestor = value; }
    bool IgnoreChildren() const { return FIgnoreChildren; }
    void SetIgnoreChildren(bool value) { FIgnoreChildren = value; }

    // A property the object streams itself. A reader calls `readData` when the
    // property it is reading has this name; a writer writes the name and calls
    // `writeData` when `hasData`.
    virtual void DefineProperty(const String& name, std::function<void(TReader&)> readData,
                                std::function<void(TWriter&)> writeData, bool hasData) = 0;
    // The same for a block of bytes (vaBinary): the procedures get a memory
    // stream holding the block (reading, at position 0) or to fill (writing).
    virtual void DefineBinaryProperty(const String& name, std::function<void(TStream&)> readData,
                                      std::function<void(TStream&)> writeData, bool hasData) = 0;

    // Writer: writes out the buffer. Reader: gives back the bytes read ahead,
    // so the stream stands just after what has been consumed.
    virtual void FlushBuffer() = 0;

protected:
    TStream& FStream;
    std::vector<Byte> FBuffer;
    size_t FBufPos = 0;
    size_t FBufEnd = 0;

private:
    TComponent* FRoot = nullptr;
    TComponent* FLookupRoot = nullptr;
    TPersistent* FAncestor = nullptr;
    bool FIgnoreChildren = false;
};

// What the component layer keeps while it reads a tree of components (the
// references still to resolve, the components loaded); it derives its own.
struct TReaderFixups {
    virtual ~TReaderFixups() = default;
};

class TReader : public TFiler {
public:
    explicit TReader(TStream& stream, int bufSize = DefaultBufferSize);
    ~TReader() noexcept(false) override;

    void DefineProperty(const String& name, std::function<void(TReader&)> readData,
                        std::function<void(TWriter&)> writeData, bool hasData) override;
    void DefineBinaryProperty(const String& name, std::function<void(TStream&)> readData,
                              std::function<void(TStream&)> writeData, bool hasData) override;
    void FlushBuffer() override;

    // The property being read. A DefineProperty or DefineBinaryProperty of the
    // same name (any letter case) reads its value and marks it handled.
    const String& PropName() const { return FPropName; }
    void SetPropName(const String& name);
    bool PropHandled() const { return FPropHandled; }

    // The kind of the next value, without consuming it.
    TValueType NextValue();
    TValueType ReadValue();
    // Reads a kind byte that must be `value`.
    void CheckValue(TValueType value);
    bool EndOfList() { return NextValue() == vaNull; }
    void ReadListBegin() { CheckValue(vaList); }
    void ReadListEnd() { CheckValue(vaNull); }

    Integer ReadInteger();  // Int8, Int16 or Int32
    Int64 ReadInt64();      // those and Int64
    bool ReadBoolean();
    char ReadChar();       // a string of one Windows-1252 byte, returned as that byte
    String ReadString();   // String, LString, WString and UTF8String
    Extended ReadFloat();  // Extended, and the integer, Single, Currency and Date kinds
    // An identifier; False, True, nil and Null come back by those names.
    String ReadIdent();
    // The names of a set, in stream order.
    std::vector<String> ReadSet();
    // Skips one value of any kind, lists, sets and collections included.
    void SkipValue();

    // "TPF0", after the resource header some files put before it.
    void ReadSignature();
    // The optional prefix before a component: its flags, and its child
    // position when ffChildPos is among them (else childPos is left alone).
    void ReadPrefix(TFilerFlags& flags, Integer& childPos);
    // A short string without a kind byte: a length byte, then the bytes.
    String ReadStr();
    // Raw bytes without a kind byte.
    void Read(void* buf, Int64 count);
    // The bytes between the reading point and the end of the stream; a reader
    // of a length taken from the stream checks it against this first.
    Int64 BytesLeft() const;

    // ---- Components (implemented in component_streaming.cpp) ----
    TComponent* ReadRootComponent(TComponent* root);
    TComponent* ReadComponent(TComponent* component);
    void ReadComponents(TComponent* owner, TComponent* parent, std::function<void(TComponent*)> proc);
    void ReadData(TComponent* instance);
    void ReadProperty(TPersistent* instance);
    void ReadCollection(TCollection* collection);

    TComponent* Owner() const { return FOwner; }
    void SetOwner(TComponent* value) { FOwner = value; }
    TComponent* Parent() const { return FParent; }
    void SetParent(TComponent* value) { FParent = value; }
    TReaderFixups* Fixups() const { return FFixups.get(); }
    void SetFixups(std::unique_ptr<TReaderFixups> value) { FFixups = std::move(value); }

private:
    void SkipResourceHeader();
    void ReadBuffer();
    Byte ReadByte();
    // Raises "Stream read error" unless `count` bytes are left.
    void CheckAvailable(Int64 count) const;
    String ReadStringBody(TValueType kind);
    Int64 ReadIntegerBody(TValueType kind);

    String FPropName;
    bool FPropHandled = false;
    TComponent* FOwner = nullptr;
    TComponent* FParent = nullptr;
    std::unique_ptr<TReaderFixups> FFixups;
};

class TWriter : public TFiler {
public:
    explicit TWriter(TStream& stream, int bufSize = DefaultBufferSize);
    // Flushes the buffer.
    ~TWriter() noexcept(false) override;

    void DefineProperty(const String& name, std::function<void(TReader&)> readData,
                        std::function<void(TWriter&)> writeData, bool hasData) override;
    void DefineBinaryProperty(const String& name, std::function<void(TStream&)> readData,
                              std::function<void(TStream&)> writeData, bool hasData) override;
    void FlushBuffer() override;

    // The dotted path of the sub-object whose properties are being written
    // ("Font."); property names are written behind it.
    const String& PropPath() const { return FPropPath; }
    void SetPropPath(const String& value) { FPropPath = value; }
    void WritePropName(const String& name);

    void WriteValue(TValueType value);
    void WriteListBegin() { WriteValue(vaList); }
    void WriteListEnd() { WriteValue(vaNull); }

    // The smallest of Int8, Int16 and Int32 that holds the value; the 64-bit
    // one uses Int64 only when the value does not fit in 32 bits.
    void WriteInteger(Integer value);
    void WriteInteger(Int64 value);
    void WriteBoolean(bool value);
    void WriteChar(char value);  // a Windows-1252 byte, as a string of one
    // String below 256 bytes, LString from 256, converted to Windows-1252;
    // WString (UTF-16) for text that Windows-1252 cannot hold.
    void WriteString(const String& value);
    void WriteFloat(Extended value);
    void WriteSingle(Single value);
    void WriteCurrency(Currency value);
    void WriteDate(TDateTime value);
    // False, True, nil and Null (any case) take their own kinds.
    void WriteIdent(const String& ident);
    void WriteSet(const std::vector<String>& names);
    void WriteBinary(const void* data, Int64 count);

    void WriteSignature();  // "TPF0"
    // Nothing for no flags; else 0xF0 + flags, then childPos when ffChildPos.
    void WritePrefix(TFilerFlags flags, Integer childPos);
    // A short string without a kind byte; longer than 255 bytes raises EWriteError.
    void WriteStr(const String& value);
    void Write(const void* buf, Int64 count);

    // ---- Components (implemented in component_streaming.cpp) ----
    void WriteRootComponent(TComponent* root);
    void WriteComponent(TComponent* component);
    void WriteDescendent(TComponent* root, TComponent* ancestor);
    void WriteData(TComponent* instance);
    void WriteProperties(TPersistent* instance);
    void WriteCollection(TCollection* collection);

    TComponent* RootAncestor() const { return FRootAncestor; }
    void SetRootAncestor(TComponent* value) { FRootAncestor = value; }

private:
    friend class TComponentStreaming;

    String FPropPath;
    TComponent* FRootAncestor = nullptr;
    // The position among its siblings of the component written next, when it
    // must be written (it differs from where reading would put it); else -1.
    Integer FChildPos = -1;
};

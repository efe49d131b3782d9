// A field's value in the form-stream value encoding.
#include <memory>

#include "lib/record_store/memory_field.h"
#include "platform/classes/filer.h"
#include "platform/rtl/numeric.h"
#include "platform/rtl/streams.h"

// Writes a field's value in the encoding of its type, and reads it back in the same shape. Both
// methods switch on FDataType, so a value must be read by a field whose type encodes it the same
// way. Binary data goes out as a byte count followed by the bytes, and a missing stream is written
// as count 0, which ReadValue turns into a cleared field.
void TQzCustomMemoryField::WriteValue(TWriter& writer) const {
    CheckValueField();
    switch (FDataType) {
        case dtyInteger: writer.WriteInteger(AsLargeInt()); break;
        case dtyCurrency: writer.WriteFloat(static_cast<Extended>(AsCurrency()) / Currency::Scale); break;
        case dtyDouble:
        case dtyDateTime: writer.WriteFloat(AsFloat()); break;
        case dtyString:
        case dtyMemo: writer.WriteString(AsString()); break;
        case dtyBinary: {
            const TMemoryStream* stream = GetBlobStream();
            const Int64 size = stream ? stream->Size() : 0;
            writer.WriteInteger(size);
            if (size > 0) writer.Write(stream->Memory(), size);
            break;
        }
    }
}

void TQzCustomMemoryField::ReadValue(TReader& reader) {
    CheckValueField();
    switch (FDataType) {
        case dtyInteger: SetAsLargeInt(reader.ReadInt64()); break;
        // WriteValue divided the scaled integer by Scale; rounding the product recovers that
        // integer even when the fraction was not exact in floating point.
        case dtyCurrency: SetAsCurrency(Round(reader.ReadFloat() * Currency::Scale)); break;
        case dtyDouble:
        case dtyDateTime: SetAsFloat(static_cast<double>(reader.ReadFloat())); break;
        case dtyString:
        case dtyMemo: SetAsString(reader.ReadString()); break;
        case dtyBinary: {
            const Int64 size = reader.ReadInt64();
            // The size comes from outside: it must be covered by the bytes that
            // are really there before anything is allocated for it.
            if (size < 0 || size > reader.BytesLeft()) throw EReadError("Stream read error");
            if (size == 0) {
                Clear();
                break;
            }
            Byte* record = Record();
            // Until StoreStream takes it, the new stream belongs to this pointer, so a read that
            // raises frees it and leaves the old value in place.
            auto stream = std::make_unique<TMemoryStream>();
            stream->SetSize(size);
            reader.Read(stream->Memory(), size);
            StoreStream(record, stream.release());
            break;
        }
    }
}

#pragma once
// The stream TDataSet::CreateBlobStream answers by default: the bytes of a
// blob field's value in the current record. A stream opened for writing
// (bmWrite starts empty, bmReadWrite with the value) stores its bytes into the
// field when it is freed, if anything was written.
#include "platform/data/fields.h"
#include "platform/rtl/streams.h"

class TDataSetBlobStream : public TMemoryStream {
    QZ_OBJECT(TDataSetBlobStream, TMemoryStream)
public:
    TDataSetBlobStream(TField* field, TBlobStreamMode mode);
    ~TDataSetBlobStream() override;

    Int64 Write(const void* buffer, Int64 count) override;
    void SetSize(Int64 newSize) override;

    // Stores the bytes now (also done when the stream is freed).
    void Flush();

private:
    TField* FField;
    TBlobStreamMode FMode;
    bool FModified = false;
};

// Stores what `stream` holds into its field now when it is a field's blob
// stream (a server's own stream stores as it goes), so a value the field
// refuses raises to the writer instead of being dropped when the stream goes.
void FlushFieldStream(TStream& stream);

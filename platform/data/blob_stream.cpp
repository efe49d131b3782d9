/*
 * Edits a blob field's value in memory and stores it back in one piece. The constructor loads the
 * bytes unless the mode is bmWrite, writes and size changes set FModified, and Flush hands the
 * whole buffer to the field if that mark is set. The field must outlive the stream, and the
 * dataset must still be editing when the bytes are stored.
 */
#include "platform/data/blob_stream.h"

#include "platform/data/dataset.h"

TDataSetBlobStream::TDataSetBlobStream(TField* field, TBlobStreamMode mode) : FField(field), FMode(mode) {
    if (mode != bmWrite) {
        const String bytes = field->AsString();
        // The base method is named because this class's own Write refuses bmRead and would mark
        // the value as modified.
        TMemoryStream::Write(bytes.data(), static_cast<Int64>(bytes.size()));
        Seek(0, soBeginning);
    }
    // Opening for writing alone empties the value, written or not.
    FModified = mode == bmWrite;
}

TDataSetBlobStream::~TDataSetBlobStream() {
    try {
        Flush();
    } catch (...) {
        // The dataset left edit mode before the stream was freed; Flush
        // called while it still edits reports the error.
    }
}

Int64 TDataSetBlobStream::Write(const void* buffer, Int64 count) {
    if (FMode == bmRead) return 0;
    const Int64 written = TMemoryStream::Write(buffer, count);
    if (written > 0) FModified = true;
    return written;
}

void TDataSetBlobStream::SetSize(Int64 newSize) {
    if (FMode == bmRead) return;
    TMemoryStream::SetSize(newSize);
    FModified = true;
}

void TDataSetBlobStream::Flush() {
    if (!FModified) return;
    // Cleared before storing, so if the field raises, the destructor does not try the same bytes
    // again.
    FModified = false;
    const char* bytes = static_cast<const char*>(Memory());
    FField->SetAsString(bytes ? String(bytes, static_cast<size_t>(Size())) : String());
}

QZ_DEFINE_CLASS(TDataSetBlobStream)

void FlushFieldStream(TStream& stream) {
    if (auto* fieldStream = dynamic_cast<TDataSetBlobStream*>(&stream)) fieldStream->Flush();
}

std::unique_ptr<TStream> TDataSet::CreateBlobStream(TField* field, TBlobStreamMode mode) {
    if (!field->IsBlob()) DatabaseErrorFmt(SNotABlobField, {field->DisplayName()});
    // Only writing needs the dataset in edit or insert state; reading skips both checks.
    if (mode != bmRead) {
        if (FState != dsEdit && FState != dsInsert) DatabaseError(SNotEditing, this);
        if (field->ReadOnly()) DatabaseErrorFmt(SFieldReadOnly, {field->DisplayName()});
    }
    return std::make_unique<TDataSetBlobStream>(field, mode);
}

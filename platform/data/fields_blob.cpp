/*
 * Keeps blob, memo and graphic contents as one String of raw bytes. Strings, streams and files are
 * written through SetAsString, where ConvertValue prepares the value for SetData. Saving goes the
 * other way, from AsString to a stream, and null reads as an empty string.
 */
#include <cctype>

#include "platform/data/db_errors.h"
#include "platform/data/fields.h"
#include "platform/rtl/safe_save.h"
#include "platform/rtl/streams.h"

TBlobField::TBlobField(TComponent* owner) : TField(owner) { SetDataType(ftBlob); }

TMemoField::TMemoField(TComponent* owner) : TBlobField(owner) { SetDataType(ftMemo); }

TGraphicField::TGraphicField(TComponent* owner) : TBlobField(owner) { SetDataType(ftGraphic); }

void TBlobField::SetBlobType(TFieldType value) {
    if (!IsBlobFieldType(value)) DatabaseErrorFmt(SUnknownFieldType, {DisplayName()});
    SetDataType(value);
}

Variant TBlobField::ConvertValue(const Variant& value) const {
    if (VarIsNull(value) || VarIsEmpty(value)) return Null();
    String bytes = value.AsString();
    // Zero bytes and null are one state, so loading an empty file leaves the field null.
    if (bytes.empty()) return Null();
    return Variant(std::move(bytes));
}

String TBlobField::AsString() const {
    const Variant* value = Data();
    return value ? value->AsString() : String();
}

void TBlobField::SetAsString(const String& value) { SetData(ConvertValue(Variant(value))); }

String TBlobField::GetText(bool displayText) const {
    // Editing text is the whole content; only display text is the short marker.
    if (!displayText) return AsString();
    String name = KindName();
    // "(MEMO)" with data, "(Memo)" without.
    if (IsNull())
        for (size_t i = 1; i < name.size(); ++i) name[i] = static_cast<char>(std::tolower(name[i]));
    return "(" + name + ")";
}

String TBlobField::KindName() const { return "BLOB"; }

void TBlobField::LoadFromStream(TStream& stream) {
    // Rewinds so that the whole stream is loaded wherever the caller left it.
    stream.SetPosition(0);
    const Int64 size = stream.Size();
    String bytes(static_cast<size_t>(size), '\0');
    stream.ReadBuffer(bytes.data(), size);
    SetAsString(bytes);
}

void TBlobField::SaveToStream(TStream& stream) const {
    // Writes at the stream's current position without rewinding; a null field writes zero bytes.
    const String bytes = AsString();
    stream.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
}

void TBlobField::LoadFromFile(const String& fileName) {
    // Other writers are shut out, so the size stays true while the bytes are read.
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TBlobField::SaveToFile(const String& fileName) const {
    WriteFileReplacing(fileName, [this](TStream& stream) { SaveToStream(stream); });
}

// A privileges package bound to a BLOB field of the current record: the
// field holds the access or visibility format, read whenever the record
// changes and written when the record is posted.
#include <functional>

#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/values/field_types.h"
#include "platform/classes/filer.h"
#include "platform/data/blob_stream.h"
#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/streams.h"

namespace {

// "System" message 1: the bound field does not hold binary data.
constexpr Integer DataTypeIncorrectMsgId = 1;

bool HasData(const TField* field) { return field && !field->IsNull(); }

// The field takes the written bytes before the stream goes, so a value it
// refuses raises to the caller instead of being dropped.
void WriteBlob(TField& field, const std::function<void(TWriter&)>& write) {
    const auto stream = field.DataSet()->CreateBlobStream(&field, bmWrite);
    {
        TWriter writer(*stream, TFiler::DefaultBufferSize);
        write(writer);
    }
    FlushFieldStream(*stream);
}

}  // namespace

TDataSource* TQzPkgPrivileges::DataSource() const { return FDataLink->DataSource(); }

void TQzPkgPrivileges::SetDataSource(TDataSource* value) {
    FDataLink->SetDataSource(value);
    if (value) value->FreeNotification(this);
}

const String& TQzPkgPrivileges::DataField() const { return FDataLink->FieldName(); }

void TQzPkgPrivileges::SetDataField(const String& value) { FDataLink->SetFieldName(value); }

void TQzPkgPrivileges::LoadAccessFromField(TField* field) {
    InItemsUpdate(true, [&] {
        if (HasData(field)) {
            const auto stream = field->DataSet()->CreateBlobStream(field, bmRead);
            TReader reader(*stream, TFiler::DefaultBufferSize);
            ReadAccess(reader, String());
        } else {
            ResetAccess();
        }
        NotifyChange(nullptr, opeRebuild);
    });
}

void TQzPkgPrivileges::LoadVisiblesFromField(TField* field) {
    InItemsUpdate(true, [&] {
        if (HasData(field)) {
            const auto stream = field->DataSet()->CreateBlobStream(field, bmRead);
            TReader reader(*stream, TFiler::DefaultBufferSize);
            ReadVisibles(reader, String());
        } else {
            ResetVisibles();
        }
        NotifyChange(nullptr, opeRebuild);
    });
}

void TQzPkgPrivileges::SaveAccessToField(TField* field) {
    if (!field) return;
    field->DataSet()->Edit();
    WriteBlob(*field, [this](TWriter& writer) { WriteAccess(writer, String()); });
}

void TQzPkgPrivileges::SaveVisiblesToField(TField* field) {
    if (!field) return;
    field->DataSet()->Edit();
    WriteBlob(*field, [this](TWriter& writer) { WriteVisibles(writer, String()); });
}

void TQzPkgPrivileges::LoadFromField(TField* field) {
    if (FInfoType == pitAccess) LoadAccessFromField(field);
    else LoadVisiblesFromField(field);
}

void TQzPkgPrivileges::SaveToField(TField* field) {
    if (FInfoType == pitAccess) SaveAccessToField(field);
    else SaveVisiblesToField(field);
}

void TQzPkgPrivileges::FieldDataChange(TObject*) {
    const bool previous = FFieldLoading;
    FFieldLoading = true;
    TScopeExit undo([&] { FFieldLoading = previous; });
    TField* field = FDataLink->Field();
    if (field && FieldDataType(*field) != dtyBinary) RaiseErrorId(Name(), "System", DataTypeIncorrectMsgId);
    if (!HasData(field)) {
        ResetValues();
    } else {
        // A record whose data cannot be read grants nothing.
        try {
            LoadFromField(field);
        } catch (const Exception&) {
            ResetValues();
        }
    }
}

void TQzPkgPrivileges::FieldUpdateData(TObject*) { SaveToField(FDataLink->Field()); }

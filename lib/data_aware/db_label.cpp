/*
 * Keeps a label in step with one field of a data set. Naming the field sets the label's type,
 * decimals, caption and mask, from the field itself or, failing that, from its definition. Each
 * data change then loads the value, and a missing field gives null. Painted copies format the
 * field's value directly, without storing it in the label.
 */
#include "lib/data_aware/db_label.h"

#include <utility>

#include "lib/controls/label_caption.h"
#include "lib/data_aware/field_binding.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/values/field_types.h"
#include "platform/classes/properties.h"
#include "platform/data/field_defs.h"
#include "platform/data/fields.h"
#include "platform/rtl/scope_exit.h"

QZ_PUBLISHED(TQzDbLabel, TQzDbLabelBase) { PublishFieldControlProperties(*this); }

namespace {

constexpr const char* LabelBlobText = "(BLOB)";

}  // namespace

TQzDbLabel::TQzDbLabel(TComponent* owner) : TQzDbLabelBase(owner) {
    SetAutoSize(false);
    SetIgnoreStoredValue(!DesignHostActive());
    DataLink()->OnDataChange = [this](TObject*) {
        if (Field()) LoadFromField();
        else SetValue(Null());
    };
}

void TQzDbLabel::FieldAssigned() {
    // During an update the set-up is put off; LoadFromField() then takes the decimals with the
    // first value.
    FDecimalsPending = IsUpdating();
    if (!FDecimalsPending) ConfigureFromField();
}

void TQzDbLabel::ConfigureFromField() {
    const TQzNamedField named = FindNamedField(DataLink()->DataSet(), Field(), DataField());
    FDecimalsPending = !named.Field && !named.Def;
    if (FDecimalsPending) return;
    const TQzDataType type = named.Field ? FieldDataType(*named.Field) : FieldTypeToDataType(named.Def->DataType());
    if (type == dtyBinary) {
        ShowBlob();
        return;
    }
    SetDataType(type == dtyMemo ? dtyString : type);
    // With only a definition at hand there is no display label, so the caption is the field's
    // name.
    if (!named.Field) {
        if (type == dtyCurrency || type == dtyDouble) Mask()->SetDecimals(DefinitionDecimals(*named.Def));
        ILabel()->SetCaption(DataField());
        return;
    }
    TField* field = named.Field;
    ApplyFieldDecimals(*Mask(), *field);
    ILabel()->SetCaption(field->DisplayLabel());
    const String maskText = FieldMaskText(*field, DataType());
    if (!maskText.empty()) Mask()->SetText(maskText);
}

void TQzDbLabel::LoadFromField() {
    TField* field = Field();
    if (!field) return;
    const TQzDataType type = FieldDataType(*field);
    if (type == dtyBinary) {
        ShowBlob();
        return;
    }
    SetDataType(type == dtyMemo ? dtyString : type);
    SetFieldSize(type == dtyString ? field->Size() : 0);
    // Named before its data source had a data set, the label takes the
    // field's decimals with its first value.
    if (std::exchange(FDecimalsPending, false)) ApplyFieldDecimals(*Mask(), *field);
    SetValue(FieldToVariant(field));
}

void TQzDbLabel::ShowBlob() {
    SetDataType(dtyString);
    SetFieldSize(0);
    SetValue(Variant(String(LabelBlobText)));
}

bool TQzDbLabel::GetDisplayText(String& text) {
    TField* field = Field();
    if (!field) return false;
    // The flag stops a loop: if FormatValue() asks for the display text again, that inner call
    // skips this branch.
    if (ControlState().Contains(csPaintCopy) && !FFormattingCopy) {
        if (FieldDataType(*field) == dtyBinary) {
            text = LabelBlobText;
            return true;
        }
        FFormattingCopy = true;
        const TScopeExit done([this] { FFormattingCopy = false; });
        FormatValue(FieldToVariant(field), text);
        return true;
    }
    // Without an OnGetText handler the result is false, and text is left untouched.
    if (!field->OnGetText) return false;
    text = field->DisplayText();
    return true;
}

#pragma once
// TQzFieldEdit: the data edit, or a control built on it, bound to one field
// through a field data link. Assigning DataField configures the control from
// the field (type, decimals, caption, required, read-only, mask); every data
// change loads the field's value without edit events; typing starts an edit
// of the data set, and an applied value is written into the field. The data
// edit and the data combo box are this binding over their published bases;
// they differ only in the default maximum length a field gives.
#include <utility>

#include "lib/controls/label_caption.h"
#include "lib/data_aware/field_binding.h"
#include "lib/data_aware/field_control.h"
#include "lib/entry/edit.h"
#include "lib/foundation/values/field_types.h"
#include "lib/foundation/values/text_utils.h"
#include "platform/data/field_defs.h"
#include "platform/data/fields.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"

template <class TBase, class TLink>
class TQzFieldEdit : public TQzFieldEditor<TBase, TLink> {
    using TBound = TQzFieldEditor<TBase, TLink>;

public:
    explicit TQzFieldEdit(TComponent* owner) : TBound(owner), FDataLink(TBound::DataLink()) {
        FDataLink->OnDataChange = [this](TObject*) { DataChanged(); };
        FDataLink->OnEditingChange = [this](TObject*) { EditingChanged(); };
        FDataLink->OnUpdateData = [this](TObject*) { this->CheckValuePending(); };
        FDataLink->OnActiveChange = [this](TObject*) { this->ApplyPackages(); };
        FDataLink->OnLayout = [this](TObject*) { this->ApplyPackages(); };
        FDataLink->OnRecord = [this](TField* field) {
            if (field && field == FDataLink->Field()) LoadFromField();
        };
    }
    bool ReadOnlyOnEdit() const { return FReadOnlyOnEdit; }
    void SetReadOnlyOnEdit(bool value) {
        FReadOnlyOnEdit = value;
        if (!this->ComponentState().Contains(csLoading)) UpdateReadOnly();
    }
    void ConfigureFromField() {
        const TQzNamedField named = FindNamedField(FDataLink->DataSet(), FDataLink->Field(), this->DataField());
        FDecimalsPending = !named.Field && !named.Def;
        if (FDecimalsPending) return;
        const TQzDataType type = named.Field ? FieldDataType(*named.Field) : FieldTypeToDataType(named.Def->DataType());
        if (type == dtyBinary) {
            ShowBlob();
            return;
        }
        this->SetDataType(type == dtyMemo ? dtyString : type);
        if (!named.Field) {
            if (type == dtyCurrency || type == dtyDouble) this->Mask()->SetDecimals(DefinitionDecimals(*named.Def));
            this->ILabel()->SetCaption(ProperCase(this->DataField()));
            this->SetRequired(named.Def->Required());
            return;
        }
        TField* field = named.Field;
        ApplyFieldDecimals(*this->Mask(), *field);
        this->ILabel()->SetCaption(ProperCase(field->DisplayLabel()));
        this->SetRequired(field->Required());
        this->SetReadOnly(field->ReadOnly());
        const String maskText = FieldMaskText(*field, this->DataType());
        if (!maskText.empty()) this->Mask()->SetText(maskText);
    }

    void LoadFromField() {
        TField* field = FDataLink->Field();
        if (!field) {
            this->LoadValue(Null());
            return;
        }
        const TQzDataType type = FieldDataType(*field);
        if (type == dtyBinary) {
            ShowBlob();
            return;
        }
        this->SetDataType(type == dtyMemo ? dtyString : type);
        this->SetDefaultMaxLength(type == dtyMemo ? 0 : FieldMaxLength(*field, type));
        // An edit made in code may be given its field before its data source
        // has a data set: its first value brings the field's decimals, or an
        // amount would show and store no cents.
        if (std::exchange(FDecimalsPending, false)) ApplyFieldDecimals(*this->Mask(), *field);
        this->LoadValue(FieldToVariant(field));
    }

protected:
    void FieldAssigned() override {
        FDecimalsPending = this->IsUpdating();
        if (!FDecimalsPending) ConfigureFromField();
    }

    // The edit's maximum length when its mask sets none.
    virtual Integer FieldMaxLength(const TField& field, TQzDataType type) const {
        switch (type) {
            case dtyString: return field.Size();
            case dtyInteger:
            case dtyCurrency:
            case dtyDouble: return field.DisplayWidth();
            default: return 0;
        }
    }

    void ValueApplied() override {
        FDataLink->UpdateRecord();
        {
            // A value its field refuses stays pending, and out of the field:
            // the next post applies it again and is refused with it, instead
            // of storing the old value under the typed text.
            const TScopeFail pending([this] { FDataLink->Modified(); });
            VariantToField(FDataLink->Field(), this->Value());
        }
        TBase::ValueApplied();
    }
    void ResetValue() override { FDataLink->Reset(); }
    bool GetCustomText(String& text, bool display) override {
        TField* field = FDataLink->Field();
        if (!field || !field->OnGetText) return false;
        text = display ? field->DisplayText() : field->Text();
        return true;
    }
    void GetDisplayText(String& text) override {
        TField* field = FDataLink->Field();
        if (!this->PaintingCopy() || !field) {
            TBase::GetDisplayText(text);
            return;
        }
        if (FieldDataType(*field) == dtyBinary) {
            text = BlobText;
            return;
        }
        this->FormatValue(FieldToVariant(field), text);
    }
    bool IsDataReadOnly() const override {
        return !CanEditField(*FDataLink, *this) || (FReadOnlyOnEdit && !DataSetInserting(*FDataLink));
    }

private:
    static constexpr const char* BlobText = "(BLOB)";

    void ShowBlob() {
        this->SetDataType(dtyString);
        this->SetDefaultMaxLength(0);
        this->LoadValue(Variant(String(BlobText)));
    }
    void DataChanged() {
        if (FDataLink->Field()) LoadFromField();
        else this->LoadValue(Null());
    }
    void UpdateReadOnly() {
        this->TCustomEdit::SetReadOnly(this->IsEffectivelyReadOnly());
        this->UpdateLook();
    }
    void EditingChanged() {
        UpdateReadOnly();
        if (!FDataLink->Editing()) {
            this->CancelEdit();
            if (this->Focused()) this->SelectAll();
        }
        UpdateReadOnly();
        this->PlaceCompanions();
    }

    TLink* FDataLink;
    bool FReadOnlyOnEdit = false;
    // The field was named while no field or definition could configure the edit.
    bool FDecimalsPending = false;
};

// The published properties the binding adds to its control's.
template <class TBuilder>
void PublishFieldEditProperties(TBuilder& builder) {
    using T = typename TBuilder::T;
    PublishFieldControlProperties(builder);
    builder.prop("ReadOnlyOnEdit", &T::ReadOnlyOnEdit, &T::SetReadOnlyOnEdit).def(false);
}

/*
 * Gathers the rules that data-aware controls share about their field. It finds a field or its
 * definition by name, derives mask and decimals from it, and answers whether the control may edit.
 * The notify link passes data set events on to handlers, and WriteFieldBlob stores content in a
 * blob field.
 */
#include "lib/data_aware/field_binding.h"

#include <memory>

#include "lib/foundation/masks/mask.h"
#include "platform/classes/component.h"
#include "platform/data/blob_stream.h"
#include "platform/data/data_source.h"
#include "platform/data/field_defs.h"
#include "platform/data/fields.h"
#include "platform/rtl/exceptions.h"

QZ_DEFINE_CLASS(TQzFieldNotifyLink)

TQzNamedField FindNamedField(TDataSet* dataSet, TField* bound, const String& fieldName) {
    TQzNamedField named;
    if (!dataSet || fieldName.empty()) return named;
    // A field already bound wins over a search by name. The definitions are consulted only when
    // neither gives a field.
    named.Field = bound ? bound : dataSet->FindField(fieldName);
    if (named.Field) return named;
    try {
        dataSet->FieldDefs().Update();
    } catch (const Exception&) {
        // A data set that cannot read its definitions now leaves the control unconfigured.
        return named;
    }
    named.Def = dataSet->FieldDefs().FindDef(fieldName);
    return named;
}

namespace {

// Gives a mask only when the alignment differs from the usual one for the type, which is right for
// numbers and left for texts and dates. A centred dtyDouble gives "%.-", a right-aligned one an
// empty mask.
String AlignmentMaskText(TQzDataType dataType, TAlignment alignment) {
    switch (dataType) {
        case dtyInteger: return alignment == taLeftJustify ? "<" : alignment == taCenter ? "%" : "";
        case dtyCurrency:
        case dtyDouble: return alignment == taLeftJustify ? "<.-" : alignment == taCenter ? "%.-" : "";
        case dtyString: return alignment == taRightJustify ? ">sadw" : alignment == taCenter ? "%sadw" : "";
        case dtyDateTime: return alignment == taRightJustify ? ">dmy" : alignment == taCenter ? "%dmy" : "";
        default: return "";
    }
}

}  // namespace

// The field's own format wins, and its alignment is then not consulted. Numeric fields keep that
// format in EditFormat, others in EditMask.
String FieldMaskText(const TField& field, TQzDataType dataType) {
    const auto* numeric = dynamic_cast<const TNumericField*>(&field);
    const String own = numeric ? numeric->EditFormat() : field.EditMask();
    return own.empty() ? AlignmentMaskText(dataType, field.Alignment()) : own;
}

// Fields of other types leave the mask's decimals unchanged.
void ApplyFieldDecimals(TQzMask& mask, const TField& field) {
    if (const auto* floatField = dynamic_cast<const TFloatField*>(&field)) mask.SetDecimals(floatField->Precision());
    if (const auto* bcdField = dynamic_cast<const TBCDField*>(&field)) mask.SetDecimals(bcdField->Precision());
}

Integer DefinitionDecimals(const TFieldDef& def) {
    // A float column that names no precision makes a float field of the
    // default one; its 0 taken as decimals would round every amount shown
    // and typed to a whole number, and store it so.
    if (def.Precision() == 0 && (def.DataType() == ftFloat || def.DataType() == ftCurrency))
        return TFloatField(nullptr).Precision();
    // A zero is kept for all other types, and a float column that names 2 returns 2.
    return def.Precision();
}

bool CanEditField(const TFieldDataLink& link, const TComponent& control) {
    // Comes first, so in the designer the answer is yes even without a data source.
    if (control.ComponentState().Contains(csDesigning)) return true;
    if (!link.CanModify()) return false;
    // With AutoEdit a keystroke may start the edit; without it the data set has to be in edit mode
    // already.
    return (link.DataSource() && link.DataSource()->AutoEdit()) || link.Editing();
}

bool DataSetEditing(const TDataLink& link) {
    // Tested before DataSet() is used, which may be null on an inactive link.
    if (!link.Active()) return false;
    const TDataSetState state = link.DataSet()->State();
    return state == dsEdit || state == dsInsert;
}

bool DataSetInserting(const TDataLink& link) { return link.Active() && link.DataSet()->State() == dsInsert; }

void TQzFieldNotifyLink::LayoutChanged() {
    // The inherited link handles the event first, so the handler finds it up to date.
    inherited::LayoutChanged();
    if (OnLayout) OnLayout(this);
}

void TQzFieldNotifyLink::RecordChanged(TField* field) {
    inherited::RecordChanged(field);
    if (OnRecord) OnRecord(field);
}

void WriteFieldBlob(TField& field, const std::function<void(TStream&)>& write) {
    const std::unique_ptr<TStream> stream = field.DataSet()->CreateBlobStream(&field, bmWrite);
    write(*stream);
    // Flushed explicitly while an exception can still reach the caller, which a destructor could
    // not pass on. If write throws, this step is skipped.
    FlushFieldStream(*stream);
}

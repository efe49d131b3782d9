#pragma once
// What every control bound to one field decides the same way: which field or
// field definition a DataField names, whether the field may be edited now,
// and where the data set stands.
#include <functional>

#include "platform/data/data_link.h"
#include "platform/rtl/types.h"

#include "lib/foundation/values/data_type.h"

class TComponent;
class TField;
class TFieldDef;
class TQzMask;
class TStream;

// The field a link is bound to or names, or only its definition when the
// data set has no such field (yet); both nil when neither exists.
struct TQzNamedField {
    TField* Field = nullptr;
    TFieldDef* Def = nullptr;
};

// A missing definition is no error: a control is then left unconfigured.
TQzNamedField FindNamedField(TDataSet* dataSet, TField* bound, const String& fieldName);

// True in the designer; otherwise the link can modify its field and either
// the data source starts edits by itself (AutoEdit) or the link is editing.
bool CanEditField(const TFieldDataLink& link, const TComponent& control);

// Writes the field's blob through `write` and stores it at once: a value the
// field or its data set refuses raises here, where the stream alone would
// drop the error when it goes.
void WriteFieldBlob(TField& field, const std::function<void(TStream&)>& write);

// The link's data set is editing or inserting a record.
bool DataSetEditing(const TDataLink& link);
bool DataSetInserting(const TDataLink& link);

// The mask text of a field: its EditFormat when it is a number, else its
// EditMask, else what its alignment gives `dataType`; empty leaves the mask
// as it is.
String FieldMaskText(const TField& field, TQzDataType dataType);
// Float and BCD fields give their precision as the mask's decimals.
void ApplyFieldDecimals(TQzMask& mask, const TField& field);
// The decimals of the field a definition makes, for a control bound before
// its data set made its fields.
Integer DefinitionDecimals(const TFieldDef& def);

// A field data link that also reports a layout change and the change of a
// single field to its control, after the link itself has followed them.
class TQzFieldNotifyLink : public TFieldDataLink {
    QZ_OBJECT(TQzFieldNotifyLink, TFieldDataLink)
public:
    TQzFieldNotifyLink() = default;

    TNotifyEvent OnLayout;
    TEvent<void(TField* Field)> OnRecord;

protected:
    void LayoutChanged() override;
    void RecordChanged(TField* field) override;
};

// The published properties of datasets, data sources and definitions, and
// the classes form files may name.
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/data/data_source.h"
#include "platform/data/field_defs.h"

// Describes datasets, data sources and definitions to the property system, and registers classes
// by name for form files. Each QZ_PUBLISHED block ties a class to its base and gives, per
// property, a name, how it is read and, where needed, a setter, with def stating a default. The
// blocks do no data work themselves: a value set by name goes through the same setter that code
// calls. Registration is separate and runs as the program's globals are initialised.
QZ_PUBLISHED(TDataSet, TComponent) {
    // Order matters around this one: TDBDataSet runs CheckInactive before it takes a new
    // DatabaseName or SessionName, so those belong before the opening.
    prop("Active", &T::Active, &T::SetActive).def(false);
    prop("AutoCalcFields", &T::AutoCalcFields, &T::SetAutoCalcFields).def(true);
    prop("Filter", &T::Filter, &T::SetFilter).def("");
    prop("Filtered", &T::Filtered, &T::SetFiltered).def(false);
    prop("FilterOptions", &T::FilterOptions, &T::SetFilterOptions);
    // Events without a setter are published as the member itself, so assigning a handler runs no
    // further code.
    prop("BeforeOpen", &T::BeforeOpen);
    prop("AfterOpen", &T::AfterOpen);
    prop("BeforeClose", &T::BeforeClose);
    prop("AfterClose", &T::AfterClose);
    prop("BeforeInsert", &T::BeforeInsert);
    prop("AfterInsert", &T::AfterInsert);
    prop("BeforeEdit", &T::BeforeEdit);
    prop("AfterEdit", &T::AfterEdit);
    prop("BeforePost", &T::BeforePost);
    prop("AfterPost", &T::AfterPost);
    prop("BeforeCancel", &T::BeforeCancel);
    prop("AfterCancel", &T::AfterCancel);
    prop("BeforeDelete", &T::BeforeDelete);
    prop("AfterDelete", &T::AfterDelete);
    prop("BeforeScroll", &T::BeforeScroll);
    prop("AfterScroll", &T::AfterScroll);
    prop("BeforeRefresh", &T::BeforeRefresh);
    prop("AfterRefresh", &T::AfterRefresh);
    prop("OnCalcFields", &T::OnCalcFields);
    prop("OnDeleteError", &T::OnDeleteError);
    prop("OnEditError", &T::OnEditError);
    // Unlike the other events here, a new filter handler passes through a setter.
    prop("OnFilterRecord", &T::OnFilterRecord, &T::SetOnFilterRecord);
    prop("OnNewRecord", &T::OnNewRecord);
    prop("OnPostError", &T::OnPostError);
}

QZ_PUBLISHED(TDataSource, TComponent) {
    prop("AutoEdit", &T::AutoEdit, &T::SetAutoEdit).def(true);
    prop("DataSet", &T::DataSet, &T::SetDataSet);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("OnDataChange", &T::OnDataChange);
    prop("OnStateChange", &T::OnStateChange);
    prop("OnUpdateData", &T::OnUpdateData);
}

QZ_PUBLISHED(TFieldDef, TCollectionItem) {
    prop("Name", &T::Name, &T::SetName).def("");
    // For a written column, ftAutoInc makes TDBDataSet::InsertRow number a Null value: with 7 the
    // largest stored it gives 8, in an empty table 1.
    prop("DataType", &T::DataType, &T::SetDataType).def(ftUnknown);
    prop("Precision", &T::Precision, &T::SetPrecision).def(0);
    prop("Required", &T::Required, &T::SetRequired).def(false);
    prop("Size", &T::Size, &T::SetSize).def(0);
}
// The collection publishes nothing of its own here; the properties belong to its items.
QZ_DEFINE_CLASS(TFieldDefs)

QZ_PUBLISHED(TIndexDef, TCollectionItem) {
    prop("Name", &T::Name, &T::SetName).def("");
    prop("Fields", &T::Fields, &T::SetFields).def("");
    prop("Options", &T::Options, &T::SetOptions);
}
QZ_DEFINE_CLASS(TIndexDefs)

namespace {
// Form files name the field kinds and data sources inside data modules and forms.
const bool FieldsRegistered = [] {
    RegisterClasses({TStringField::StaticClass(), TSmallintField::StaticClass(), TIntegerField::StaticClass(),
                     TWordField::StaticClass(), TAutoIncField::StaticClass(), TLargeintField::StaticClass(),
                     TFloatField::StaticClass(), TCurrencyField::StaticClass(), TBCDField::StaticClass(),
                     TBooleanField::StaticClass(), TDateField::StaticClass(), TTimeField::StaticClass(),
                     TDateTimeField::StaticClass(), TBlobField::StaticClass(), TMemoField::StaticClass(),
                     TGraphicField::StaticClass(), TDataSource::StaticClass()});
    // The value only gives the constant an initialiser, which is what makes the registration run.
    return true;
}();
}  // namespace

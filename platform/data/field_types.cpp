/*
 * Maps field types to two facts: whether the type is a blob, and which field class represents it.
 * The two switches are separate, so a new type has to be considered in both.
 */
#include "platform/data/fields.h"

// ftBytes and ftVarBytes are not counted as blobs here, although DefaultFieldClass gives them
// TBlobField. The type and the class's IsBlob can therefore give different answers.
bool IsBlobFieldType(TFieldType type) {
    switch (type) {
        case ftBlob:
        case ftMemo:
        case ftGraphic:
        case ftFmtMemo:
        case ftParadoxOle:
        case ftDBaseOle:
        case ftTypedBinary:
        case ftOraBlob:
        case ftOraClob: return true;
        default: return false;
    }
}

// Several types share a class, so the class alone does not tell the type; TFieldDef::CreateField
// stores the exact type in the field afterwards. It also turns the nullptr for an unsupported type
// into an error.
TClass DefaultFieldClass(TFieldType type) {
    switch (type) {
        case ftString:
        case ftFixedChar:
        case ftWideString:
        case ftGuid: return TStringField::StaticClass();
        case ftSmallint: return TSmallintField::StaticClass();
        case ftInteger: return TIntegerField::StaticClass();
        case ftWord: return TWordField::StaticClass();
        case ftAutoInc: return TAutoIncField::StaticClass();
        case ftLargeint: return TLargeintField::StaticClass();
        case ftBoolean: return TBooleanField::StaticClass();
        case ftFloat: return TFloatField::StaticClass();
        case ftCurrency: return TCurrencyField::StaticClass();
        case ftBCD:
        case ftFMTBcd: return TBCDField::StaticClass();
        case ftDate: return TDateField::StaticClass();
        case ftTime: return TTimeField::StaticClass();
        case ftDateTime:
        case ftTimeStamp: return TDateTimeField::StaticClass();
        case ftMemo:
        case ftFmtMemo:
        case ftOraClob: return TMemoField::StaticClass();
        case ftGraphic: return TGraphicField::StaticClass();
        case ftBlob:
        case ftBytes:
        case ftVarBytes:
        case ftParadoxOle:
        case ftDBaseOle:
        case ftTypedBinary:
        case ftOraBlob: return TBlobField::StaticClass();
        default: return nullptr;
    }
}

/*
 * Converts between Variant and TValueView in both directions. ViewOf picks the kind of view from
 * the type code, and MakeVariant builds a Variant back through AssignVariant.
 */
#include "platform/data/value_view.h"

Variant MakeVariant(const TValueView& view) {
    Variant value;
    AssignVariant(value, view);
    return value;
}

// Keep this list in step with ViewOf, whose default branch reads a type it does not name as an
// integer.
bool IsViewable(TVarType type) {
    switch (type) {
        case varEmpty:
        case varNull:
        case varSmallint:
        case varInteger:
        case varShortInt:
        case varByte:
        case varWord:
        case varLongWord:
        case varInt64:
        case varBoolean:
        case varCurrency:
        case varSingle:
        case varDouble:
        case varDate:
        case varString: return true;
        default: return false;
    }
}

TValueView ViewOf(const Variant& value, String& textHolder) {
    const TVarType type = VarType(value);
    switch (type) {
        case varEmpty: return TValueView::Ordinal(varEmpty, 0);
        case varNull: return TValueView::Null();
        case varBoolean: return TValueView::Ordinal(type, value.AsBoolean() ? -1 : 0);
        case varCurrency: return TValueView::Ordinal(type, value.AsCurrency().Raw());
        case varSingle:
        case varDouble: return TValueView::Real(type, value.AsDouble());
        case varDate: return TValueView::Real(type, value.AsDateTime());
        // The text is put in textHolder and the view points there, so it holds only while that
        // string lives unchanged.
        case varString: textHolder = value.AsString(); return TValueView::String(textHolder.data(), textHolder.size());
        default: return TValueView::Ordinal(type, value.AsInt64());
    }
}

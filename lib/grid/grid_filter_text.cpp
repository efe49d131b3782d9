// The active column filters as text: the display dialect the filter bar
// shows, and the data-set dialect a bound data set filters with.
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/values/sql_literal.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_filter_settings.h"

// Turns the active column filters into one text, either for display or for a bound data set.
// BuildFilter walks the columns, has FilterCondition word each condition, and joins the results
// with AND. FilterCondition takes its name from FilterName and its value as an SQL literal or as
// the column's own text, by dialect. The setup flag read here, false while no setup is active,
// chooses between the LIKE and IS NULL forms and the plain comparisons.
bool SetupWantsSqlSyntax() {
    const TQzPkgSetup* setup = ActiveSetup();
    return setup && setup->DataBase().GetSqlSyntax();
}

namespace {

String FilterName(const TQzCustomGridColumn& column, TQzGridFilterDialect dialect) {
    if (dialect == gfdDisplay) return column.Caption();
    // A column without a field name falls back to its caption. Brackets go only around a name with
    // a space, so Order Date becomes [Order Date].
    const String name = column.FieldName().empty() ? column.Caption() : column.FieldName();
    return name.find(' ') == String::npos ? name : "[" + name + "]";
}

// Puts a wildcard at both ends of a value, inside the quotes of a quoted one.
String WithWildcards(const String& value, char wildcard) {
    // The size test keeps a lone quote from counting as both ends. With % the value 'abc' becomes
    // '%abc%'; with * the bare abc becomes *abc*.
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
        return "'" + String(1, wildcard) + value.substr(1, value.size() - 2) + wildcard + "'";
    return wildcard + value + wildcard;
}

}  // namespace

String TQzCustomGrid::FilterCondition(TQzCustomGridColumn* column, TQzGridFilterOperator op, const Variant& operand,
                                      TQzGridFilterDialect dialect) {
    const String name = FilterName(*column, dialect);
    const bool sqlSetting = SetupWantsSqlSyntax();
    // LIKE is for string columns only; the blank tests below follow the setting alone, whatever
    // the column's type.
    const bool sql = sqlSetting && column->DataType() == dtyString;
    auto valueText = [&] {
        return dialect == gfdDataSet ? VarToSqlLiteral(operand, column->DataType()) : ColumnValueText(column, operand);
    };
    auto masked = [&] {
        String text = valueText();
        DoFilterMask(column, name, op, text);
        return text;
    };
    String part;
    switch (op) {
        case gfoNone: return String();
        case gfoEqual: part = sql ? " LIKE " + masked() : " = " + valueText(); break;
        case gfoNotEqual: part = sql ? " NOT LIKE " + masked() : " <> " + valueText(); break;
        case gfoLess: part = " < " + valueText(); break;
        case gfoLessEqual: part = " <= " + valueText(); break;
        case gfoGreater: part = " > " + valueText(); break;
        case gfoGreaterEqual: part = " >= " + valueText(); break;
        case gfoBlanks: part = dialect == gfdDisplay ? " Is NULL" : sqlSetting ? " IS NULL" : " = NULL"; break;
        case gfoNonBlanks:
            // The negation encloses the name, so this form cannot be built as name plus part and
            // returns early.
            if (dialect == gfdDisplay) return "(NOT (" + name + " Is NULL))";
            part = sqlSetting ? " IS NOT NULL" : " <> NULL";
            break;
        case gfoContains:
            part = sql ? " LIKE " + WithWildcards(valueText(), '%') : " = " + WithWildcards(valueText(), '*');
            break;
    }
    return "(" + name + part + ")";
}

String TQzCustomGrid::BuildFilter(TQzGridFilterDialect dialect) {
    String result;
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        TQzCustomGridColumn* column = FColumns->Items(i);
        if (!column->FilterAct() || column->FilterOperator1() == gfoNone) continue;
        String text = FilterCondition(column, column->FilterOperator1(), column->FilterOperand1(), dialect);
        if (column->FilterOperator2() != gfoNone) {
            const char* joiner = column->FilterOperator() == gfxOr ? " OR " : " AND ";
            // The outer parentheses hold an OR pair together, because AND binds tighter: ((Age <
            // 5) OR (Age > 9)) AND (Size = 3).
            text = "(" + text + joiner +
                   FilterCondition(column, column->FilterOperator2(), column->FilterOperand2(), dialect) + ")";
        }
        // A column without a condition adds no separator: " AND " before
        // nothing would make the text unreadable.
        result += (result.empty() ? "" : " AND ") + text;
    }
    return result;
}

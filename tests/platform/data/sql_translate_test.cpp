// The dialect as SQL text, and the names of result columns, without a
// database: the schema is a fixed table of two tables, whose engine writes a
// date's part and a column without letter case as calls of its own.
#include <gtest/gtest.h>

#include "platform/data/engine_errors.h"
#include "platform/data/sql_translate.h"
#include "platform/rtl/text.h"

namespace {

class FixedSchema : public TSQLSchema {
public:
    String ResolveTable(const String& name) const override {
        const String bare = BareTableName(name);
        for (const char* table : {"Invoicing", "Customers"})
            if (SameText(bare, table)) return table;
        return {};
    }
    std::vector<TColumnInfo> Columns(const String& table) const override {
        if (table == "Invoicing")
            return {{"Code", "INTEGER", true, 1},
                    {"DateI", "DATE", false, 0},
                    {"Customer", "INTEGER", false, 0},
                    {"Total", "FLOAT", false, 0}};
        return {{"Code", "INTEGER", true, 1}, {"Name", "VARCHAR(60)", false, 0}};
    }
    String DatePart(const String& part, const String& value) const override {
        return "date_part_of(" + part + ", " + value + ")";
    }
    String CaseInsensitive(const String& column) const override { return "no_case(" + column + ")"; }
};

TTranslatedSQL Translate(const String& sql) { return TranslateSQL(sql, FixedSchema()); }

TEST(SqlTranslate, DialectConstructsBecomeSQLite) {
    struct Case {
        const char* dialect;
        const char* sqlite;
    };
    const Case cases[] = {
        {"select Code from Invoicing.db", "select \"Code\" from \"Invoicing\""},
        {"select Code from \"invoicing.DB\" i where i.Code = 1",
         "select \"Code\" from \"Invoicing\" i where i.\"Code\" = 1"},
        {"select Name from Customers where Name = \"Acme\"",
         "select \"Name\" from \"Customers\" where \"Name\" = 'Acme'"},
        {"select \"Name\" from Customers", "select \"Name\" from \"Customers\""},
        // Columns as stored, whatever the case they are named in; a table alias as written.
        {"select code, NAME as Label from Customers Name where name.code > 1",
         "select \"Code\", \"Name\" as \"Label\" from \"Customers\" Name where name.\"Code\" > 1"},
        {"select Code from Invoicing where Extract(Year from DateI) = 2023",
         "select \"Code\" from \"Invoicing\" where date_part_of(YEAR, \"DateI\") = 2023"},
        {"select SUBSTRING(Name FROM 2 FOR 3) from Customers", "select substr(\"Name\", 2, 3) from \"Customers\""},
        {"select TRIM(TRAILING 'x' FROM Name) from Customers", "select rtrim(\"Name\", 'x') from \"Customers\""},
        {"select Code from Invoicing where DateI = '12/31/1999'",
         "select \"Code\" from \"Invoicing\" where \"DateI\" = '1999-12-31'"},
        {"select Code from Invoicing where Code = :a or Customer = :B or Total > :A",
         "select \"Code\" from \"Invoicing\" where \"Code\" = ?1 or \"Customer\" = ?2 or \"Total\" > ?1"},
        {"update \"Invoicing.DB\" set Total = :Total where Code = :OLD_Code",
         "update \"Invoicing\" set \"Total\" = ?1 where \"Code\" = ?2"},
        {"select Name from Customers c order by c.Name collate nocase desc, Name COLLATE NOCASE",
         "select \"Name\" from \"Customers\" c order by no_case(c.\"Name\") desc, no_case(\"Name\")"},
        {"select a.Code, b.Name from Invoicing.db a left outer join Customers.db b on b.Code = a.Customer",
         "select a.\"Code\", b.\"Name\" from \"Invoicing\" a left outer join \"Customers\" b on b.\"Code\" = "
         "a.\"Customer\""},
    };
    for (const Case& c : cases) EXPECT_EQ(Translate(c.dialect).Text, c.sqlite) << c.dialect;
}

TEST(SqlTranslate, ResultColumnsAreNamedAndTyped) {
    struct Case {
        const char* sql;
        std::vector<String> names;
    };
    const Case cases[] = {
        {"select Max(code) from Invoicing", {"MAX OF Code"}},
        {"select count(*), avg(Total), sum(Total) from Invoicing", {"COUNT OF *", "AVG OF Total", "SUM OF Total"}},
        {"select distinct(extract(month from i.DateI)) from Invoicing i", {"EXTRACT MONTH FROM DateI"}},
        {"select a.Code, b.Code, b.Code from Invoicing a, Customers b", {"Code", "Code_1", "Code_2"}},
        {"select b.*, a.Total Amount from Invoicing a, Customers b", {"Code", "Name", "Amount"}},
        {"select * from Customers", {"Code", "Name"}},
        {"select Name || '!' from Customers", {"Name || '!'"}},
    };
    for (const Case& c : cases) {
        std::vector<String> names;
        for (const TResultColumn& column : Translate(c.sql).Columns) names.push_back(column.Name);
        EXPECT_EQ(names, c.names) << c.sql;
    }
    const TTranslatedSQL typed = Translate("select max(DateI), sum(Code), count(*), Name from Invoicing, Customers");
    EXPECT_EQ(typed.Columns[0].Type.DataType, ftDate);
    EXPECT_EQ(typed.Columns[1].Type.DataType, ftInteger);
    EXPECT_EQ(typed.Columns[2].Type.DataType, ftInteger);
    EXPECT_EQ(typed.Columns[3].Type.DataType, ftString);
    EXPECT_EQ(typed.Columns[3].Type.Size, 60);
}

TEST(SqlTranslate, OnlyPlainColumnsOfOneTableAreUpdatable) {
    const TTranslatedSQL plain = TranslateSQL("select Name, Code from Customers where Code > 1", FixedSchema(), true);
    EXPECT_TRUE(plain.Updatable);
    EXPECT_EQ(plain.Text, "select \"Customers\".rowid, \"Name\", \"Code\" from \"Customers\" where \"Code\" > 1");
    EXPECT_EQ(plain.Columns[0].SourceColumn, "Name");
    for (const char* sql : {"select distinct Name from Customers", "select max(Code) from Customers",
                            "select a.Code from Invoicing a, Customers b", "select Code from Customers group by Code",
                            "select Name || 'x' from Customers"})
        EXPECT_FALSE(TranslateSQL(sql, FixedSchema(), true).Updatable) << sql;
}

struct TKeysetCase {
    const char* Sql;
    const char* Where;  // nullptr: the select cannot be read a window at a time
    const char* Order;  // each column as "Name", "Name desc", "Name nocase"
};

TEST(SqlTranslate, ASelectOfOneTableOrderedByItsColumnsExposesItsConditionAndOrder) {
    const TKeysetCase cases[] = {
        {"select Name, Code from Customers c where c.Code > :low order by c.Name desc, Code", "c.\"Code\" > ?1",
         "Name desc, Code"},
        {"select * from Invoicing order by Total collate nocase asc", "", "Total nocase"},
        {"select Code from Customers", "", ""},
        {"select Code from Customers order by 1", nullptr, ""},
        {"select Code from Customers order by Code limit 5", nullptr, ""},
        {"select Code from Customers order by Code + 1", nullptr, ""},
        {"select Code as Name from Customers order by Name", nullptr, ""},
        {"select Code from Customers order by Code collate rtrim", nullptr, ""},
        {"select Code from Customers order by Code nulls last", nullptr, ""},
        {"select Code from Customers where Code in (select Customer from Invoicing) order by Code", nullptr, ""},
        {"select Code from Customers union select Code from Invoicing", nullptr, ""},
    };
    for (const TKeysetCase& c : cases) {
        SCOPED_TRACE(c.Sql);
        const TTranslatedSQL result = TranslateSQL(c.Sql, FixedSchema(), true);
        EXPECT_EQ(result.Pageable, c.Where != nullptr);
        if (!c.Where) continue;
        EXPECT_EQ(result.Where, c.Where);
        String order;
        for (const TKeysetColumn& column : result.Order)
            order += (order.empty() ? "" : ", ") + column.Name + (column.Descending ? " desc" : "") +
                     (column.CaseInsensitive ? " nocase" : "");
        EXPECT_EQ(order, c.Order);
        EXPECT_EQ(result.Order.size(), result.OrderTypes.size());
    }
}

TEST(SqlTranslate, ParameterNamesSkipQuotesAndComments) {
    EXPECT_EQ(
        SQLParamNames("select ':no', \":nor\" from T -- :neither\n where a = :First and b = :second or c = :FIRST"),
        (std::vector<String>{"First", "second"}));
    EXPECT_EQ(SQLParamNames("select '12:30' /* :x */ from T where t = :t"), (std::vector<String>{"t"}));
    EXPECT_TRUE(SQLParamNames("select 'unterminated :p").empty());
}

TEST(SqlTranslate, TextThatCannotBeReadIsAnEngineError) {
    struct Case {
        const char* sql;
        Word code;
    };
    const Case cases[] = {
        {"select Code from Suppliers.db", eeTableNotFound},
        {"select 'open", eeSQLError},
        {"select Code from Invoicing where Extract(week from DateI) = 1", eeSQLError},
        {"select (Code from Invoicing", eeSQLError},
        {"", eeSQLError},
    };
    const String deep = "select " + String(300, '(') + "1" + String(300, ')') + " from Customers";
    EXPECT_THROW(Translate(deep), EDBEngineError);
    EXPECT_THROW(Translate("select Code) from Customers"), EDBEngineError);
    for (const Case& c : cases) {
        try {
            Translate(c.sql);
            ADD_FAILURE() << c.sql;
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.Errors(0).ErrorCode(), c.code) << c.sql;
        }
    }
}

}  // namespace

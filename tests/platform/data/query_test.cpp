// The SQL texts the programs run, on real tables, and the names they read
// the result columns by.
#include <gtest/gtest.h>

#include <memory>

#include "platform/data/data_source.h"
#include "platform/data/query.h"
#include "platform/rtl/datetime.h"
#include "engine_fixture.h"

namespace {

// The tests run SQL texts on the tables InvoicingTables sets up and check what comes back: column
// names, field types, values, row counts and errors. MakeQuery ties a query to the test database
// and gives it its text, which already creates the parameters, so a test binds them by name before
// it calls Open for a result set or ExecSQL for a change. FieldNames and Column then reduce an
// open query to lists that can be compared whole. Column moves the cursor and leaves it past the
// last record, so a test that goes on reading fields has to position the query again. Changes are
// checked a second time through Scalar and Joined, which take their own SQL with quoted names.
class QueryTest : public InvoicingTables {
protected:
    // The query has no owner component, so the returned pointer alone keeps it alive. It comes
    // back closed, with its parameters known but without values.
    std::unique_ptr<TQuery> MakeQuery(const String& text) {
        auto query = std::make_unique<TQuery>(nullptr);
        query->SetDatabaseName(TestAlias);
        query->SQL().SetText(text);
        return query;
    }

    // Reads only the field list, so the cursor stays where it is; the names come in the order of
    // the select list.
    static std::vector<String> FieldNames(const TDataSet& data) {
        std::vector<String> names;
        for (Integer i = 0; i < data.FieldCount(); ++i) names.push_back(data.Fields(i)->FieldName());
        return names;
    }

    // Every value of one column, as text.
    static std::vector<String> Column(TDataSet& data, const String& field) {
        std::vector<String> values;
        // First makes the result independent of where the cursor stood. The loop ends at Eof, and
        // a result without rows gives an empty list.
        for (data.First(); !data.Eof(); data.Next()) values.push_back(data.FieldByName(field)->AsString());
        return values;
    }
};

// An aggregate without an alias is named by its function in capitals, "OF" and the column, so even
// the lower-case "min(Code)" comes back as "MIN OF Code". Programs read the column by that name,
// so a change in the naming would break them.
TEST_F(QueryTest, MaxOfANumberingQueryIsNamedAsTheEngineNamesIt) {
    struct Case {
        const char* sql;
        const char* field;
        Integer max;
    };
    const Case cases[] = {
        {"Select Max(Code) from Customers.db", "MAX OF Code", 3},
        {"Select Max(Code) from Cities.db", "MAX OF Code", 4},
        {"Select Max(Code) from Countries.db", "MAX OF Code", 2},
        {"Select Max(Code) from Payments.db", "MAX OF Code", 2},
        {"Select Max(Code) from Products.db", "MAX OF Code", 3},
        {"Select Max(Code) from Invoicing.db", "MAX OF Code", 3},
        {"Select min(Code) from Customers.db", "MIN OF Code", 1},
    };
    for (const Case& c : cases) {
        auto query = MakeQuery(c.sql);
        query->Open();
        // Stops the test here if the count is wrong, since the lines below read Fields(0).
        ASSERT_EQ(query->FieldCount(), 1) << c.sql;
        EXPECT_EQ(query->Fields(0)->FieldName(), c.field) << c.sql;
        EXPECT_EQ(query->Fields(0)->DataType(), ftInteger) << c.sql;
        EXPECT_EQ(query->Fields(0)->AsInteger(), c.max) << c.sql;
    }
}

TEST_F(QueryTest, NextGroupNumberFollowsTheHighestOfItsAdministrator) {
    auto query = MakeQuery("Select Max(CODE) from UsersGroups.db where ADMIN = :admin and CREATEADMIN = :createadmin");
    ASSERT_EQ(query->ParamCount(), 2);
    query->ParamByName("admin")->SetAsString("N");
    query->ParamByName("createadmin")->SetAsString("boss");
    query->Open();
    // The table's column is CODE; a field is found by name in any letter case.
    EXPECT_EQ(query->FieldByName("MAX OF Code")->AsInteger(), 5);
    // The new value takes effect when the statement runs again, so the query is closed before the
    // parameter changes and then reopened.
    query->Close();
    query->ParamByName("createadmin")->SetAsString("nobody");
    query->Open();
    // An aggregate without "group by" gives one row even when nothing matches. The highest number
    // of an administrator without groups is therefore a Null field in an existing record, not an
    // empty result.
    EXPECT_TRUE(query->FieldByName("MAX OF Code")->IsNull());
}

TEST_F(QueryTest, NextLineOfAnInvoice) {
    auto query = MakeQuery("Select max(Line) from InvoicingL.db where Code = :Code");
    query->ParamByName("Code")->SetAsInteger(1);
    query->Open();
    // Invoice 1 has two lines, yet the answer is 1: it is the highest line number, not a count of
    // lines.
    EXPECT_EQ(query->FieldByName("MAX OF Line")->AsInteger(), 1);
}

TEST_F(QueryTest, ReferenceQueriesFindTheRecordsThatUseACode) {
    struct Case {
        const char* sql;
        const char* param;
        Integer value;
        std::vector<String> codes;
    };
    // Each text lists the records that still use a code. The city text tests two columns with one
    // parameter, so customers 1 and 3 are found whether the code stands in City or in State.
    const Case cases[] = {
        {"Select Code from Invoicing.db where Customer = :CustomerCode", "CustomerCode", 1, {"1", "2"}},
        {"Select Code from Invoicing.db where Payment = :PaymentCode", "PaymentCode", 2, {"2"}},
        {"Select Code from Customers.db where City = :CityCode or State = :CityCode", "CityCode", 1, {"1", "3"}},
        {"Select Code from Customers.db where Country = :CountryCode", "CountryCode", 2, {"2"}},
        {"Select Code from InvoicingL.db where Product = :ProductCode", "ProductCode", 3, {"3"}},
        {"Select CODE from Users.db where ADMIN = :admin and CREATEADMIN = :createadmin and CODEGROUP = :group",
         "group",
         2,
         {"bob"}},
    };
    for (const Case& c : cases) {
        auto query = MakeQuery(c.sql);
        // FindParam gives null for a name the text does not have, where ParamByName throws, so one
        // loop can serve texts with and without the administrator's parameters.
        if (query->Params().FindParam("admin")) {
            query->ParamByName("admin")->SetAsString("N");
            query->ParamByName("createadmin")->SetAsString("boss");
        }
        // A parameter used twice is one parameter.
        EXPECT_EQ(query->ParamCount(), String(c.param) == "group" ? 3 : 1) << c.sql;
        query->ParamByName(c.param)->SetAsInteger(c.value);
        query->Open();
        // The column is asked for by the name the query gave it, because the texts spell it both
        // "Code" and "CODE".
        EXPECT_EQ(Column(*query, query->Fields(0)->FieldName()), c.codes) << c.sql;
    }
}

// The steps build on each other: the updates hand the users and groups of "boss" to "chief", and
// the deletes then remove what "chief" has. The deletes report the same counts as the updates, 2
// and 3, so nothing else belonged to "chief".
TEST_F(QueryTest, AdministratorStatementsChangeOnlyHisUsersAndGroups) {
    auto change = MakeQuery(
        "Update Users.db set CREATEADMIN = :newcreateadmin where ADMIN = 'N' and CREATEADMIN = :oldcreateadmin");
    change->ParamByName("newcreateadmin")->SetAsString("chief");
    change->ParamByName("oldcreateadmin")->SetAsString("boss");
    change->ExecSQL();
    EXPECT_EQ(change->RowsAffected(), 2);
    auto changeGroups = MakeQuery(
        "Update UsersGroups.db set CREATEADMIN = :newcreateadmin where ADMIN = 'N' and CREATEADMIN = :oldcreateadmin");
    changeGroups->ParamByName("newcreateadmin")->SetAsString("chief");
    changeGroups->ParamByName("oldcreateadmin")->SetAsString("boss");
    changeGroups->ExecSQL();
    EXPECT_EQ(changeGroups->RowsAffected(), 3);

    auto deleteUsers = MakeQuery("Delete from Users.db where ADMIN = 'N' and CREATEADMIN = :createadmin");
    deleteUsers->ParamByName("createadmin")->SetAsString("chief");
    deleteUsers->ExecSQL();
    EXPECT_EQ(deleteUsers->RowsAffected(), 2);
    auto deleteGroups = MakeQuery("Delete from UsersGroups.db where ADMIN = 'N' and CREATEADMIN = :createadmin");
    deleteGroups->ParamByName("createadmin")->SetAsString("chief");
    deleteGroups->ExecSQL();
    EXPECT_EQ(deleteGroups->RowsAffected(), 3);

    // The users "boss" and "cid" and two groups fall outside the conditions on ADMIN and
    // CREATEADMIN, and have to survive all four statements.
    EXPECT_EQ(Joined(R"(SELECT "CODE" FROM "Users" ORDER BY "CODE")"), "boss,cid");
    EXPECT_EQ(Scalar(R"(SELECT count(*) FROM "UsersGroups")").AsInteger(), 2);
}

// Two selected columns are called Name. The first keeps its name and the second gets "_1", so the
// order of the select list decides that "Name" is the customer and "Name_1" the product. "Products
// d" also shows that a table is found without its ".db" ending.
TEST_F(QueryTest, JoinNamesASecondNameColumnName_1) {
    auto query = MakeQuery(
        "Select a.Code, a.DateI, b.Payment, c.Name, d.Name, a.ExtPrice\n"
        "from InvoicingL.db a, Invoicing.db b, Customers.db c, Products d\n"
        "where b.Code = a.Code and\n"
        "c.Code = b.Customer and\n"
        "d.Code = a.Product\n");
    query->Open();
    EXPECT_EQ(FieldNames(*query), (std::vector<String>{"Code", "DateI", "Payment", "Name", "Name_1", "ExtPrice"}));
    EXPECT_EQ(query->RecordCount(), 4);
    EXPECT_EQ(query->FieldByName("DateI")->DataType(), ftDate);
    // The field names are split at the semicolon and matched in order with the array: Code 1 and
    // ExtPrice 25.5. Both are needed, since invoice 1 has two lines.
    ASSERT_TRUE(query->Locate("Code;ExtPrice", VarArrayOf({1, 25.5}), {}));
    EXPECT_EQ(query->FieldByName("Name")->AsString(), "Acme");
    EXPECT_EQ(query->FieldByName("Name_1")->AsString(), "Bolt M6");
    EXPECT_EQ(query->FieldByName("DateI")->AsDateTime(), EncodeDate(2023, 3, 5));
}

// Cities is joined twice, because both the city and the state of a customer are codes in that
// table. The joins are inner ones, so a customer lacking a match for any of the three codes drops
// out, as customer 3 does here.
TEST_F(QueryTest, CustomersWithTheirPlaceNamesLeaveOutUnmatchedOnes) {
    auto query = MakeQuery(
        "Select a.*,\nb.Name as NameCity,\nc.Name as NameState,\nd.Name as NameCountry\n"
        "from Customers.db a, Cities.db b, Cities.db c, Countries.db d\n"
        "where b.Code = a.City and\nc.Code = a.State and\nd.Code = a.Country\n");
    query->Open();
    const std::vector<String> names = FieldNames(*query);
    // Eleven columns come from "a.*" (Active, at index 10, is the last) and three from the
    // aliases. The check must stop the test on failure, because the code below indexes the list
    // and counts back from its end.
    ASSERT_EQ(names.size(), 14u);
    EXPECT_EQ(names[0], "Code");
    EXPECT_EQ(names[10], "Active");
    EXPECT_EQ((std::vector<String>(names.end() - 3, names.end())),
              (std::vector<String>{"NameCity", "NameState", "NameCountry"}));
    EXPECT_EQ(query->FieldByName("Memo")->DataType(), ftMemo);
    EXPECT_EQ(query->FieldByName("Active")->DataType(), ftBoolean);
    EXPECT_EQ(Column(*query, "Code"), (std::vector<String>{"1", "2"}));
    // Column left the query past its last record.
    query->First();
    EXPECT_EQ(query->FieldByName("NameCity")->AsString(), "Madrid");
    EXPECT_EQ(query->FieldByName("NameState")->AsString(), "Barcelona");
    EXPECT_EQ(query->FieldByName("NameCountry")->AsString(), "Spain");
}

// Customer 1 has invoices 1 and 2, both of 2023, so Distinct leaves one row. The column name drops
// the parentheses and puts the words of the extract in capitals, while DateI keeps its spelling.
TEST_F(QueryTest, YearsOfACustomerAreDistinctAndNamedByTheExtract) {
    auto query =
        MakeQuery("Select Distinct(Extract(year from DateI))\nfrom Invoicing.db\nwhere\nCustomer = :Customer\n");
    query->ParamByName("Customer")->SetAsInteger(1);
    query->Open();
    EXPECT_EQ(FieldNames(*query), (std::vector<String>{"EXTRACT YEAR FROM DateI"}));
    EXPECT_EQ(Column(*query, "EXTRACT YEAR FROM DateI"), (std::vector<String>{"2023"}));
}

TEST_F(QueryTest, ProductsOfACustomerInAYearAreSummed) {
    auto query = MakeQuery(
        "Select distinct(a.Product), Sum(a.ExtPrice), Sum(a.Qty), c.Name\n"
        "from InvoicingL.db a, Invoicing.db b, Products.db c\n"
        "where\nb.Code = a.Code and\na.Product = c.Code and\nb.Customer = :Customer and\n"
        "Extract(Year from b.DateI) = :Year\ngroup by\na.Product, c.Name\n");
    query->ParamByName("Customer")->SetAsInteger(1);
    query->ParamByName("Year")->SetAsInteger(2023);
    query->Open();
    // "distinct(a.Product)" is no function call, so that column is plainly "Product"; only the
    // sums get the "SUM OF" form.
    EXPECT_EQ(FieldNames(*query), (std::vector<String>{"Product", "SUM OF ExtPrice", "SUM OF Qty", "Name"}));
    EXPECT_EQ(query->FieldByName("SUM OF ExtPrice")->DataType(), ftFloat);
    ASSERT_EQ(query->RecordCount(), 2);
    query->First();
    EXPECT_EQ(query->FieldByName("Product")->AsInteger(), 1);
    // Product 1 stands on invoices 1 and 2, both of customer 1: 25.5 on the first and 10 on the
    // second make 35.5.
    EXPECT_DOUBLE_EQ(query->FieldByName("SUM OF ExtPrice")->AsFloat(), 35.5);
    EXPECT_DOUBLE_EQ(query->FieldByName("SUM OF Qty")->AsFloat(), 4);
    EXPECT_EQ(query->FieldByName("Name")->AsString(), "Bolt M6");
}

TEST_F(QueryTest, TreeQueriesAreOrderedByProductCustomerAndInvoice) {
    auto query = MakeQuery(
        "Select d.Code as CodeProduct, d.Name as NameProduct, \n"
        "c.Code as CodeCustomer, c.Name as NameCustomer, \n"
        "a.Code as Invoicing, a.DateI as DateInvoicing, \n"
        "b.Payment as Payment, a.ExtPrice as Price, a.Qty\n"
        "from InvoicingL.db a, Invoicing.db b, Customers.db c, Products.db d\n"
        "where b.Code = a.Code and c.Code = b.Customer and d.Code = a.Product\n"
        "order by d.Code, c.Code, a.Code");
    query->Open();
    EXPECT_EQ(FieldNames(*query), (std::vector<String>{"CodeProduct", "NameProduct", "CodeCustomer", "NameCustomer",
                                                       "Invoicing", "DateInvoicing", "Payment", "Price", "Qty"}));
    // Product 1 fills two rows because it stands on two invoices; the next check shows them as
    // invoices 1 and 2, sorted by the last key of the "order by".
    EXPECT_EQ(Column(*query, "CodeProduct"), (std::vector<String>{"1", "1", "2", "3"}));
    EXPECT_EQ(Column(*query, "Invoicing"), (std::vector<String>{"1", "2", "1", "3"}));
    EXPECT_EQ(query->FieldByName("DateInvoicing")->DataType(), ftDate);
}

TEST_F(QueryTest, APictureComesBackAsItsBytes) {
    // The length is given because the third byte is zero: without it the string would end after
    // "BM".
    const String bytes("BM\0\x01\xff\x10", 6);
    auto products = TestTable("Products");
    products->Open();
    ASSERT_TRUE(products->Locate("Code", 2, {}));
    products->Edit();
    products->FieldByName("Picture")->SetAsString(bytes);
    // The picture has to be posted before the query below can read it from the table.
    products->Post();
    auto query = MakeQuery("Select Picture from Products.db where Code = :Code");
    query->ParamByName("Code")->SetAsInteger(2);
    query->Open();
    EXPECT_EQ(query->FieldByName("Picture")->DataType(), ftGraphic);
    EXPECT_EQ(query->FieldByName("Picture")->AsString(), bytes);
}

TEST_F(QueryTest, ParametersAreTyped) {
    auto query = MakeQuery("Select Code from Invoicing.db where DateI >= :From and Total > :Amount and Code <> :Skip");
    query->ParamByName("From")->SetAsDate(EncodeDate(2023, 4, 1));
    query->ParamByName("Amount")->SetAsFloat(5);
    // The value is bound as a string although Code is an integer column.
    query->ParamByName("Skip")->SetAsString("3");
    query->Open();
    EXPECT_EQ(Column(*query, "Code"), (std::vector<String>{"2"}));
}

TEST_F(QueryTest, DialectTextRunsOnTheStoredTables) {
    struct Case {
        const char* sql;
        const char* expected;
    };
    // The texts use forms the stored tables must accept: string constants in double quotes, dates
    // with slashes and the year last, a number joined to text, and a quoted table name with its
    // ending in capitals. SUBSTRING counts from 1, so three characters from the second of "Madrid"
    // are "adr". LIKE heeds letter case: 'Ma%' finds Madrid and 'ma%' finds nothing.
    const Case cases[] = {
        {"Select Name from Cities.db where Name = \"Paris\"", "Paris"},
        {"Select UPPER(Name) from Cities.db where Code = 4", "AVILA"},
        {"Select SUBSTRING(Name FROM 2 FOR 3) from Cities.db where Code = 1", "adr"},
        {"Select TRIM(LEADING 'M' FROM Name) from Cities.db where Code = 1", "adrid"},
        {"Select Name || '/' || Code from Cities.db where Code = 2", "Barcelona/2"},
        {"Select Name from Cities.db where Name LIKE 'Ma%'", "Madrid"},
        {"Select count(*) from Cities.db where Name LIKE 'ma%'", "0"},
        {"Select Code from Invoicing.db where DateI = '4/10/2023'", "2"},
        {"Select count(*) from Invoicing.db where DateI < \"1/1/2024\"", "2"},
        {"Select Code from \"Invoicing.DB\" where Code = 3", "3"},
    };
    for (const Case& c : cases) {
        auto query = MakeQuery(c.sql);
        query->Open();
        EXPECT_EQ(query->Fields(0)->AsString(), c.expected) << c.sql;
    }
}

TEST_F(QueryTest, CountOfEverythingIsNamedWithTheStar) {
    auto query = MakeQuery("Select count(*) from Cities.db");
    query->Open();
    EXPECT_EQ(query->Fields(0)->FieldName(), "COUNT OF *");
    EXPECT_EQ(query->Fields(0)->AsInteger(), 4);
}

TEST_F(QueryTest, ErrorsNameWhatIsWrong) {
    auto missingTable = MakeQuery("Select * from Nowhere.db");
    EXPECT_EQ(EngineErrorCode([&] { missingTable->Open(); }), eeTableNotFound);
    // The query is opened again to look at the exception itself. FAIL returns from the test
    // instead of throwing, so the handler below cannot hide it.
    try {
        missingTable->Open();
        FAIL();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Errors(0).Message(), "Table does not exist.");
        // The first error entry holds only the general text; the table's name is found in the
        // message of the whole exception.
        EXPECT_NE(e.Message().find("Nowhere"), String::npos);
    }
    auto badSyntax = MakeQuery("Select from where");
    EXPECT_EQ(EngineErrorCode([&] { badSyntax->Open(); }), eeSQLError);
    // With neither a value nor a data source to take one from, the parameter stops Open, and the
    // query stays closed.
    auto unbound = MakeQuery("Select Code from Cities.db where Code = :Code");
    EXPECT_THROW(unbound->Open(), EDatabaseError);
    EXPECT_FALSE(unbound->Active());
    // A Delete yields no result set, so Open refuses it; such statements go through ExecSQL.
    auto noRows = MakeQuery("Delete from Cities.db where Code = 99");
    EXPECT_THROW(noRows->Open(), EDatabaseError);
    auto unterminated = MakeQuery("Select 'abc from Cities.db");
    EXPECT_EQ(EngineErrorCode([&] { unterminated->Open(); }), eeSQLError);
}

TEST_F(QueryTest, ChangingTheTextKeepsParameterValuesByName) {
    auto query = MakeQuery("Select Code from Cities.db where Code = :Code");
    query->ParamByName("Code")->SetAsInteger(2);
    query->Open();
    // A new text closes the query and builds the parameters anew. A name found in both texts keeps
    // its value, so Code is still 2, while Other starts unbound.
    query->SQL().SetText("Select Name from Cities.db where Code = :Code or Code = :Other");
    EXPECT_FALSE(query->Active());
    ASSERT_EQ(query->ParamCount(), 2);
    EXPECT_EQ(query->ParamByName("Code")->AsInteger(), 2);
    EXPECT_FALSE(query->ParamByName("Other")->Bound());
    EXPECT_THROW(query->ParamByName("Missing"), EDatabaseError);
}

TEST_F(QueryTest, AParameterWithoutValueComesFromTheMasterAndFollowsIt) {
    auto master = MakeQuery("Select Code from Invoicing.db order by Code");
    master->Open();
    // Locals are destroyed in reverse order, so the detail query goes first, then the source it
    // listens to, then the master.
    TDataSource source(nullptr);
    source.SetDataSet(master.get());
    auto lines = MakeQuery("Select Line from InvoicingL.db where Code = :Code order by Line");
    lines->SetDataSource(&source);
    // Code was never given a value, so it is taken from the field of that name in the master's
    // current record. Invoice 1 gives two lines, and moving the master to invoice 2 runs the
    // detail again and gives one.
    lines->Open();
    EXPECT_EQ(lines->RecordCount(), 2);
    master->Next();
    EXPECT_EQ(lines->RecordCount(), 1);
    // The source's dataset is the master itself, which would then wait on its own record for
    // values.
    EXPECT_THROW(master->SetDataSource(&source), EDatabaseError);  // circular
}

TEST_F(QueryTest, ALiveQueryOfOneTableWritesItsRows) {
    auto query = MakeQuery("Select Code, Name from Cities.db where Code > 1 order by Name");
    // Asks for a result that can be edited. It is only a request: the join at the end of this test
    // opens all the same, but read-only, and Edit throws.
    query->SetRequestLive(true);
    query->Open();
    EXPECT_TRUE(query->CanModify());
    EXPECT_EQ(Column(*query, "Name"), (std::vector<String>{"Avila", "Barcelona", "Paris"}));
    // Column left the cursor at the end; the first record by name is Avila, code 4.
    query->First();
    query->Edit();
    query->FieldByName("Name")->SetAsString("Ávila");
    query->Post();
    // Read from the table by a separate statement, which shows that Post wrote the row and did not
    // just change the query's own copy.
    EXPECT_EQ(Scalar(R"(SELECT "Name" FROM "Cities" WHERE "Code" = 4)").AsString(), "Ávila");
    query->Append();
    query->FieldByName("Code")->SetAsInteger(7);
    query->FieldByName("Name")->SetAsString("Lyon");
    query->Post();
    EXPECT_EQ(Scalar(R"(SELECT "Name" FROM "Cities" WHERE "Code" = 7)").AsString(), "Lyon");

    auto joined = MakeQuery("Select a.Code, b.Name from Invoicing.db a, Customers.db b where b.Code = a.Customer");
    joined->SetRequestLive(true);
    joined->Open();
    EXPECT_FALSE(joined->CanModify());
    EXPECT_THROW(joined->Edit(), EDatabaseError);
}

// Each computed column takes its kind from its own values, whatever the
// columns beside it hold.
TEST_F(QueryTest, ComputedColumnsTakeTheKindOfTheirOwnValues) {
    // Big passes the range of 32 bits, as 3 * 3000000000 is 9000000000, and becomes ftLargeint.
    // Seven, beside it, stays ftInteger, and Twice is ftFloat even though its values 20, 4 and 2
    // are whole.
    auto query = MakeQuery(
        "Select Code, Name || '!' as Shout, SellPrice * 2 as Twice, Code * 3000000000 as Big, "
        "Code * 0 + 7 as Seven from Products.db order by Code");
    query->Open();
    EXPECT_EQ(query->FieldByName("Code")->DataType(), ftInteger);
    EXPECT_EQ(query->FieldByName("Shout")->DataType(), ftString);
    // The size follows the longest value in the column: 8 characters here, against 7 in "Washer!".
    EXPECT_EQ(query->FieldByName("Shout")->Size(), 8);  // "Bolt M6!"
    EXPECT_EQ(query->FieldByName("Twice")->DataType(), ftFloat);
    EXPECT_EQ(query->FieldByName("Big")->DataType(), ftLargeint);
    EXPECT_EQ(query->FieldByName("Seven")->DataType(), ftInteger);
    EXPECT_EQ(Column(*query, "Shout"), (std::vector<String>{"Bolt M6!", "Nut!", "Washer!"}));
    EXPECT_EQ(Column(*query, "Twice"), (std::vector<String>{"20", "4", "2"}));
    query->Last();
    EXPECT_EQ(query->FieldByName("Big")->AsString(), "9000000000");
    EXPECT_EQ(query->FieldByName("Seven")->AsInteger(), 7);
    EXPECT_EQ(query->RecordCount(), 3);
}

}  // namespace

// A data module's database, table, query and update statements as a form
// file holds them.
#include <gtest/gtest.h>

#include "platform/data/database.h"
#include "platform/data/query.h"
#include "platform/data/session.h"
#include "platform/data/table.h"
#include "platform/data/update_sql.h"
#include "engine_fixture.h"
#include "tests/platform/controls/form_file_text.h"

namespace {

// Gives the test database a second, fixed alias that the form text can name, whichever engine
// holds the tables.
class DataModuleTest : public InvoicingTables {
protected:
    void SetUp() override {
        InvoicingTables::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself before it uses Location.
        if (IsSkipped()) return;
        Session()->AddAlias("QzModuleAlias", Location.Driver, Location.Target);
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when the alias was not added, hence the check.
        if (Session()->IsAlias("QzModuleAlias")) Session()->DeleteAlias("QzModuleAlias");
        InvoicingTables::TearDown();
    }
};

TEST_F(DataModuleTest, ComponentsReadFromAFormFileWorkTogether) {
    TComponent module(nullptr);
    module.SetName("Module");
    // TaCities names UpdateCities before that object appears in the text, so the reference can be
    // settled only once the later object has been read.
    ReadFormText(&module,
                 "object Module: TComponent\n"
                 "  object Database1: TDatabase\n"
                 "    AliasName = 'QzModuleAlias'\n"
                 "    Connected = True\n"
                 "    DatabaseName = 'ModuleDB'\n"
                 "    TransIsolation = tiDirtyRead\n"
                 "  end\n"
                 "  object TaCities: TTable\n"
                 "    Active = True\n"
                 "    CachedUpdates = True\n"
                 "    DatabaseName = 'ModuleDB'\n"
                 "    IndexName = 'IdxName'\n"
                 "    TableName = 'Cities.DB'\n"
                 "    UpdateObject = UpdateCities\n"
                 "  end\n"
                 "  object QuNextCity: TQuery\n"
                 "    DatabaseName = 'ModuleDB'\n"
                 "    Params = <\n"
                 "      item\n"
                 "        DataType = ftInteger\n"
                 "        Name = 'Limit'\n"
                 "        ParamType = ptInput\n"
                 "      end>\n"
                 "    SQL.Strings = (\n"
                 "      'Select Max(Code) from Cities.db'\n"
                 "      'where Code < :Limit')\n"
                 "  end\n"
                 "  object UpdateCities: TUpdateSQL\n"
                 "    ModifySQL.Strings = (\n"
                 "      'update \"Cities.DB\" set Name = :Name where Code = :OLD_Code')\n"
                 "  end\n"
                 "end\n");
    auto* database = As<TDatabase>(module.FindComponent("Database1"));
    auto* cities = As<TTable>(module.FindComponent("TaCities"));
    auto* next = As<TQuery>(module.FindComponent("QuNextCity"));
    auto* update = As<TUpdateSQL>(module.FindComponent("UpdateCities"));
    ASSERT_TRUE(database && cities && next && update);
    EXPECT_TRUE(database->Connected());
    EXPECT_EQ(database->TransIsolation(), tiDirtyRead);
    ASSERT_TRUE(cities->Active());
    EXPECT_EQ(cities->Database(), database);
    // IdxName orders by Name, so the first record is Avila with Code 4, not Madrid with Code 1.
    EXPECT_EQ(cities->FieldByName("Name")->AsString(), "Avila");
    EXPECT_EQ(cities->UpdateObject(), update);
    EXPECT_EQ(update->DataSet(), cities);

    // Text() ends every line with CR LF, the last one included.
    EXPECT_EQ(next->SQL().Text(), "Select Max(Code) from Cities.db\r\nwhere Code < :Limit\r\n");
    // The parameter read before the text keeps its kind.
    ASSERT_EQ(next->ParamCount(), 1);
    EXPECT_EQ(next->ParamByName("Limit")->DataType(), ftInteger);
    next->ParamByName("Limit")->SetAsInteger(4);
    next->Open();
    // The codes run from 1 to 4 and the limit of 4 is exclusive, so the maximum is 3. The unnamed
    // aggregate is reached as "MAX OF Code".
    EXPECT_EQ(next->FieldByName("MAX OF Code")->AsInteger(), 3);

    EXPECT_EQ(update->ModifySQL().Count(), 1);
    // The cursor still stands on Avila. With CachedUpdates the posted change waits in the table
    // until ApplyUpdates runs ModifySQL, where :OLD_Code is the 4 the record was read with.
    cities->Edit();
    cities->FieldByName("Name")->SetAsString("Ávila");
    cities->Post();
    database->ApplyUpdates({cities});
    // Scalar reads past the datasets, so it sees the new name only if the update statement reached
    // the database.
    EXPECT_EQ(Scalar(R"(SELECT "Name" FROM "Cities" WHERE "Code" = 4)").AsString(), "Ávila");
}

}  // namespace

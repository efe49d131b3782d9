// The sample the builder loads into a server is the folder's: every table
// with the same kinds of fields, the same rows and the same figures
// (passwords aside, whose salt differs at every build).
#include <filesystem>
#include <memory>

#include "gridtour_program.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "platform/rtl/text.h"
#include "programs/gridtour/data/data_connection.h"
#include "programs/gridtour/data/gridtour_tables.h"

namespace {

class GridTourServerSample : public GridTourProgram {
protected:
    // Every field's kind, then every row, "|" after each value, as the
    // datasets read them; salted password hashes left out.
    static String DatasetText(const String& databaseName, const String& tableName) {
        TTable table(nullptr);
        table.SetDatabaseName(databaseName);
        table.SetTableName(tableName);
        table.SetReadOnly(true);
        table.Open();
        String text;
        for (Integer i = 0; i < table.FieldCount(); ++i)
            text += table.Fields(i)->FieldName() + ":" + std::to_string(table.Fields(i)->DataType()) + ":" +
                    std::to_string(table.Fields(i)->Size()) + "|";
        for (table.First(); !table.Eof(); table.Next()) {
            text += "\n";
            for (Integer i = 0; i < table.FieldCount(); ++i)
                if (!SameText(table.Fields(i)->FieldName(), "PASSWORD")) text += table.Fields(i)->AsString() + "|";
        }
        return text;
    }
};

TEST_F(GridTourServerSample, HoldsTheFoldersTablesRowsAndFigures) {
    if (!std::getenv(GridTourServerVariable)) GTEST_SKIP() << "the sample on a server is compared with the folder's";
    const String folder = (std::filesystem::path(QZ_GRIDTOUR_FILES) / GridTourDatabaseFolder).string();
    for (const char* name : {"customers", "Cities", "Countries", "Payments", "Products", "Invoicing", "InvoicingL",
                             "InvoicingI", "CustomersI", "ProductsI", "Users", "UsersGroups", "BIOLIFE"}) {
        const String onServer = DatasetText(GridTourDatabaseName, name);
        EXPECT_NE(onServer.find('\n'), String::npos) << name << " has rows";
        EXPECT_EQ(onServer, DatasetText(folder, name)) << name;
    }
}

}  // namespace

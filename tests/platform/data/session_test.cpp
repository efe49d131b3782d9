// Aliases, databases and transactions.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/classes/string_list.h"
#include "platform/data/database.h"
#include "platform/data/session.h"
#include "platform/data/table.h"
#include "error_text.h"
#include "engine_fixture.h"

namespace {

// Aliases of folders are SQLite's; only the transaction test holds on every engine.
class SessionTest : public InvoicingTables {
protected:
    void TearDown() override {
        for (const char* alias : {"QzTestAlias", "LumatrixGAlias", "QzServerAlias"})
            if (Session()->IsAlias(alias)) Session()->DeleteAlias(alias);
        InvoicingTables::TearDown();
    }
};

TEST_F(SessionTest, AnAliasNamesAFolderForTheWholeProcess) {
    TSession* session = Session();
    EXPECT_EQ(session->SessionName(), "Default");
    EXPECT_EQ(FindSession(""), session);
    session->AddStandardAlias("QzTestAlias", Folder, "PARADOX");
    EXPECT_TRUE(session->IsAlias("qztestalias"));
    EXPECT_THROW(session->AddStandardAlias("QZTESTALIAS", Folder, "PARADOX"), EDatabaseError);
    EXPECT_THROW(session->AddStandardAlias("Other", Folder, "ORACLE"), EDatabaseError);
    EXPECT_FALSE(session->IsAlias("Other"));

    // Another session sees the same aliases.
    TSession other(nullptr);
    other.SetSessionName("Second");
    EXPECT_TRUE(other.IsAlias("QzTestAlias"));
    EXPECT_EQ(FindSession("second"), &other);

    TTable table(nullptr);
    table.SetDatabaseName("QzTestAlias");
    table.SetTableName("Cities.DB");
    table.Open();
    EXPECT_EQ(table.RecordCount(), 4);
    EXPECT_TRUE(table.Database()->Temporary());
    table.Close();

    // The connection kept for the alias gives way to a database of that name.
    ASSERT_NE(session->FindDatabase("QzTestAlias"), nullptr);
    {
        TDatabase named(nullptr);
        named.SetDatabaseName("QzTestAlias");
        EXPECT_FALSE(named.Temporary());
        EXPECT_EQ(session->FindDatabase("QzTestAlias"), &named);
    }

    session->DeleteAlias("QzTestAlias");
    EXPECT_FALSE(session->IsAlias("QzTestAlias"));
    EXPECT_EQ(EngineErrorCode([&] { session->DeleteAlias("QzTestAlias"); }), eeUnknownDatabase);
}

TEST_F(SessionTest, TheProgramsOpeningSequenceConnectsTheNamedDatabase) {
    TSession* session = Session();
    session->SetConfigMode(cmSession);
    if (session->IsAlias("LumatrixGAlias")) session->DeleteAlias("LumatrixGAlias");
    session->AddStandardAlias("LumatrixGAlias", Folder, "PARADOX");
    TDatabase database(nullptr);
    database.SetDatabaseName("DBEx");
    database.SetTransIsolation(tiDirtyRead);
    database.Close();
    database.SetAliasName("LumatrixGAlias");
    database.Open();
    session->SetConfigMode(cmAll);
    EXPECT_EQ(session->ConfigMode(), cmAll);
    EXPECT_TRUE(database.Connected());
    EXPECT_EQ(session->FindDatabase("dbex"), &database);

    TTable table(nullptr);
    table.SetDatabaseName("DBEx");
    table.SetTableName("customers.DB");
    table.Open();
    EXPECT_EQ(table.Database(), &database);
    EXPECT_EQ(database.DataSetCount(), 1);
    // Closing the database closes what uses it.
    database.Close();
    EXPECT_FALSE(table.Active());
    EXPECT_EQ(database.DataSetCount(), 0);

    TDatabase twin(nullptr);
    EXPECT_THROW(twin.SetDatabaseName("DBEx"), EDatabaseError);
}

TEST_F(SessionTest, AFolderMayBeWrittenWithBackslashes) {
    String backslashed = Folder;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    TTable table(nullptr);
    table.SetDatabaseName(backslashed);
    table.SetTableName("Cities.DB");
    table.Open();
    EXPECT_EQ(table.RecordCount(), 4);
}

TEST_F(SessionTest, UnknownNamesAndFoldersAreEngineErrors) {
    TTable table(nullptr);
    table.SetDatabaseName("NoSuchAliasOrFolder");
    table.SetTableName("Cities.DB");
    EXPECT_EQ(EngineErrorCode([&] { table.Open(); }), eeUnknownDatabase);
    TDatabase database(nullptr);
    database.SetDatabaseName("Broken");
    database.SetAliasName("NoSuchAlias");
    EXPECT_EQ(EngineErrorCode([&] { database.Open(); }), eeUnknownDatabase);
    database.SetAliasName("");
    database.Params().SetValues("PATH", Folder + "/missing");
    EXPECT_EQ(EngineErrorCode([&] { database.Open(); }), eeFolderNotFound);
    EXPECT_FALSE(database.Connected());
}

TEST_F(SessionTest, ATransactionHoldsPostsUntilCommitOrRollback) {
    TDatabase database(nullptr);
    database.SetDatabaseName("TxDB");
    database.SetAliasName(TestAlias);
    TTable table(nullptr);
    table.SetDatabaseName("TxDB");
    table.SetTableName("Cities");
    table.Open();
    database.StartTransaction();
    EXPECT_TRUE(database.InTransaction());
    EXPECT_EQ(EngineErrorCode([&] { database.StartTransaction(); }), eeTransactionActive);
    table.Append();
    table.FieldByName("Code")->SetAsInteger(20);
    table.Post();
    table.Delete();
    table.Append();
    table.FieldByName("Code")->SetAsInteger(21);
    table.Post();
    database.Rollback();
    EXPECT_EQ(Scalar(R"(SELECT count(*) FROM "Cities")").AsInteger(), 4);
    table.Refresh();
    EXPECT_EQ(table.RecordCount(), 4);

    database.StartTransaction();
    table.Append();
    table.FieldByName("Code")->SetAsInteger(22);
    table.Post();
    database.Commit();
    EXPECT_EQ(Scalar(R"(SELECT count(*) FROM "Cities" WHERE "Code" = 22)").AsInteger(), 1);
    EXPECT_EQ(EngineErrorCode([&] { database.Commit(); }), eeNoTransaction);
    EXPECT_EQ(EngineErrorCode([&] { database.Rollback(); }), eeNoTransaction);
}

TEST_F(SessionTest, AServerAliasKeepsItsConnectionStringButNeverAPassword) {
    struct TCase {
        const char* Connection;
        bool HasPassword;
    };
    const TCase cases[] = {
        {"host=db1 dbname=invoicing user=clerk", false},
        {"host=db1 password=secret dbname=invoicing", true},
        {"host=db1 PASSWORD = 'with \\' quote' user=clerk", true},
        {"application_name='password=x' dbname=invoicing", false},
        {"postgresql://clerk@db1/invoicing", false},
        {"postgresql://clerk:secret@db1/invoicing", true},
        {"postgres://db1/invoicing?user=clerk&password=secret", true},
        {"postgresql://db1:5433/invoicing?sslmode=require", false},
    };
    TSession* session = Session();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Connection);
        EXPECT_EQ(ConnectionHasPassword(c.Connection), c.HasPassword);
        const String error = ErrorOf([&] { session->AddAlias("QzServerAlias", "postgresql", c.Connection); });
        EXPECT_EQ(error, c.HasPassword ? "Connection of alias 'QzServerAlias' holds a password" : "no error");
        EXPECT_EQ(session->IsAlias("QzServerAlias"), !c.HasPassword);
        if (!c.HasPassword) {
            EXPECT_EQ(session->ResolveFolder("qzserveralias"), c.Connection);
        }
        if (session->IsAlias("QzServerAlias")) session->DeleteAlias("QzServerAlias");
    }
    EXPECT_EQ(ErrorOf([&] { session->AddAlias("QzServerAlias", "ORACLE", "dbname=x"); }),
              "Driver 'ORACLE' is not available");
    // A folder driver takes a folder, as a standard alias does.
    session->AddAlias("QzServerAlias", "STANDARD", Folder);
    TDatabase database(nullptr);
    database.SetDatabaseName("QzServerDB");
    database.SetAliasName("QzServerAlias");
    database.Open();
    EXPECT_TRUE(database.Connected());
}

}  // namespace

// What a random-input run calls a fault, headless: the texts of a box that
// a user should never read, English left in another language's session,
// the session's language read from captions, and GridTour's and Biolife's
// stored data that no longer hold together.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "monkey/monkey_database.h"
#include "monkey/monkey_texts.h"

namespace {

struct TCase {
    const char* Text;
    // True if InternalTextIn must find something in the text, false if it must give back an empty
    // string.
    bool Internal;
};

// The rows that pass are chosen close to the ones that fail: a table's name inside a question is
// fine, and so is a word with a colon such as "Tax: 21%", although "TaUsers:" in front of a
// message is not.
const TCase BoxCases[] = {
    {"Key violation.", true},
    {"List index out of bounds (5)", true},
    {"'[Custom]' is not a valid integer value.", true},
    {"Field 'Code' must have a value", true},
    {"Dataset not in edit or insert mode", true},
    {"Record was changed or deleted by another user. Table: Users.", true},
    {"TQzDbGrid cannot focus a disabled window", true},
    {"TaUsers: cannot perform this operation on a closed dataset", true},
    {"UNIQUE constraint failed: Users.CODE", true},
    {"Every line needs a product.", false},
    {"Ce code existe d\u00e9j\u00e0", false},
    {"Do you want to record changes of Customers?", false},
    {"The Total of 12.50 is kept. Tax: 21%", false},
};

TEST(MonkeyBoxTexts, InternalTextsAreFoundAndAUsersTextsPass) {
    for (const TCase& row : BoxCases)
        EXPECT_EQ(!InternalTextIn(row.Text).empty(), row.Internal) << row.Text << ": " << InternalTextIn(row.Text);
}

struct TLanguageCase {
    const char* Text;
    TMonkeyProgram Program;
    // An index into MonkeyLanguages; 0 is English, where English text is no fault.
    int Language;
    // True if EnglishTextIn must report the text for that program and language. The first two rows
    // hold the same sentence and differ in the language alone: reported in 2, passed in 0.
    bool English;
};

const TLanguageCase LanguageCases[] = {
    {"Every line needs a product.", TMonkeyProgram::GridTour, 2, true},
    {"Every line needs a product.", TMonkeyProgram::GridTour, 0, false},
    {"Chaque ligne doit avoir un produit.", TMonkeyProgram::GridTour, 2, false},
    // A system message with its %s filled in, on a line of its own.
    {"Do you want to record changes of Customers?", TMonkeyProgram::GridTour, 3, true},
    {"Voulez-vous enregistrer les modifications de Customers ?", TMonkeyProgram::GridTour, 2, false},
    {"Note\nDo you want to record changes of Biolife?", TMonkeyProgram::ControlTour, 4, true},
    // A name the program stores is no English text.
    {"Newcomer", TMonkeyProgram::GridTour, 2, false},
};

TEST(MonkeyBoxTexts, EnglishInAnotherLanguagesSessionIsFound) {
    for (const TLanguageCase& row : LanguageCases)
        EXPECT_EQ(!EnglishTextIn(row.Text, row.Program, row.Language).empty(), row.English)
            << row.Text << " in " << MonkeyLanguages[row.Language];
}

// Captions that do not settle the question must not mislead the search: "Options" stands in both
// the French and the English list, and one caption is empty.
TEST(MonkeyBoxTexts, TheSessionsLanguageIsReadFromItsCaptions) {
    EXPECT_EQ(SessionLanguage({"Fran\u00e7ais", "Th\u00e8mes", "Options", ""}, TMonkeyProgram::GridTour), 2);
    EXPECT_EQ(SessionLanguage({"Deutsch", "Schemata"}, TMonkeyProgram::GridTour), 3);
    EXPECT_EQ(SessionLanguage({"English", "Schemes", "Options"}, TMonkeyProgram::GridTour), 0);
}

// A GridTour database of the tables and columns the checks read, holding
// one sound invoice of two lines, its product, and a user in his group.
class MonkeyDatabaseTest : public ::testing::Test {
protected:
    // Builds the sound database from nothing, so it can be called again in the middle of a test to
    // undo a change. The process id in the name keeps test processes running side by side off each
    // other's file.
    void SetUp() override {
        File = std::filesystem::temp_directory_path() / ("monkey-checks-" + std::to_string(::getpid()) + ".db");
        // SQLite would open a file left from before, and the "create table" statements would then
        // fail on the tables already in it.
        std::filesystem::remove(File);
        Run("create table Products (Code integer primary key, Name text, SellPrice real, Discount real);"
            "create table Invoicing (Code integer primary key, SubTotal real, Tax real, TaxImport real, "
            "Freight real, Total real);"
            "create table InvoicingL (Code integer, Line integer, Product integer, SellPrice real, Qty real, "
            "Discount real, ExtPrice real, primary key (Code, Line));"
            "create table Users (ADMIN text, CREATEADMIN text, CODE text, CODEGROUP integer);"
            "create table UsersGroups (ADMIN text, CREATEADMIN text, CODE integer);"
            "create table biolife (\"Species No\" real, Common_Name text);"
            "insert into Products values (1, 'Tea', 12.5, 0);"
            // 2 x 12.50 = 25.00; 3 x 10.00 less 10% = 27.00; 52.00 + 21% + 5 freight = 67.92.
            "insert into InvoicingL values (7, 1, 1, 12.5, 2, 0, 25);"
            "insert into InvoicingL values (7, 2, 1, 10, 3, 10, 27);"
            "insert into Invoicing values (7, 52, 21, 10.92, 5, 67.92);"
            "insert into UsersGroups values ('N', 'admin', 3);"
            "insert into Users values ('N', 'admin', 'john', 3);"
            "insert into biolife values (90020, 'Clown Triggerfish');"
            "insert into biolife values (90030, 'Red Emperor');");
    }
    void TearDown() override { std::filesystem::remove(File); }

    // Runs one or more statements on a connection of its own and closes it again, so that the
    // checks find a finished file when they open it. sqlite3_open creates the file if it is
    // missing, which is how SetUp gets a new one.
    void Run(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // Puts all faults into one string, one per line. It is empty when there are none, so comparing
    // it with "" prints the faults themselves when a check fails.
    static std::string Joined(const std::vector<std::string>& faults) {
        std::string all;
        for (const std::string& fault : faults) all += fault + "\n";
        return all;
    }

    std::filesystem::path File;
};

TEST_F(MonkeyDatabaseTest, ASoundDatabasePasses) {
    EXPECT_EQ(Joined(GridTourFaults(File)), "");
    EXPECT_EQ(Joined(BiolifeFaults(File)), "");
}

struct TBreakCase {
    const char* Sql;
    // A part of the expected message, not the whole of it, as one change can cause several faults:
    // without products, both invoice lines are told.
    const char* Told;
};

const TBreakCase BreakCases[] = {
    {"delete from Products", "names the product 1, which does not exist"},
    {"delete from Invoicing", "has no invoice"},
    {"delete from UsersGroups", "is in the group 3, which does not exist"},
    // A discount of 150 stored as a line of -12.50.
    {"update InvoicingL set Discount = 150, ExtPrice = -12.5 where Line = 1", "holds the subtotal 52.0"},
    {"update InvoicingL set Qty = 20 where Line = 1", "holds the amount 25.0"},
    {"update Invoicing set Total = 62.92", "and the total 62.92"},
    {"update Invoicing set Freight = 6", "a total of 68.92"},
    {"update Invoicing set Total = 67.93", "and the total 67.93"},
};

TEST_F(MonkeyDatabaseTest, EachBrokenReferenceOrSumIsTold) {
    for (const TBreakCase& row : BreakCases) {
        // Starts each row from the sound database again; otherwise the damage of earlier rows
        // would pile up and could supply the expected text.
        SetUp();
        Run(row.Sql);
        EXPECT_NE(Joined(GridTourFaults(File)).find(row.Told), std::string::npos) << row.Sql << " gave:\n"
                                                                                  << Joined(GridTourFaults(File));
    }
}

TEST_F(MonkeyDatabaseTest, TwoFishesOfOneNumberAreTold) {
    Run("insert into biolife values (90020, 'Another')");
    // The column is a real, so the message reads "90020.0"; the searched text is the beginning of
    // that.
    EXPECT_NE(Joined(BiolifeFaults(File)).find("Species No 90020"), std::string::npos);
}

TEST_F(MonkeyDatabaseTest, AFileThatIsNoDatabaseIsTold) {
    // Removes the sound database first, so that plain text takes its place under the same name.
    // The fixture calls TearDown once more after the test and deletes that file too.
    TearDown();
    {
        std::FILE* file = std::fopen(File.c_str(), "w");
        ASSERT_TRUE(file);
        std::fputs("not a database at all, but long enough to be read as one's header......", file);
        std::fclose(file);
    }
    // SQLite does not read the file on opening it, so the fault comes from the first query, which
    // cannot be prepared.
    EXPECT_NE(Joined(GridTourFaults(File)), "");
}

}  // namespace

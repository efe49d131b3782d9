// A write the database refuses, typed into the data-aware grid: the
// application shows the system's message for it in the library's message
// box, naming the field where the database names one, and
// both the record being edited and the stored row stay as they were until a
// later write goes through.
#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include "data_controls_fixture.h"
#include "lib/data_aware/db_grid.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "support/driver.h"

namespace {

// A second connection to the folder's tables, as another program holds one.
class TOtherConnection {
public:
    explicit TOtherConnection(const String& folder) {
        const String file = (std::filesystem::path(folder) / TableFileName).string();
        if (sqlite3_open(file.c_str(), &FHandle) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
    }
    ~TOtherConnection() { sqlite3_close(FHandle); }
    TOtherConnection(const TOtherConnection&) = delete;
    TOtherConnection& operator=(const TOtherConnection&) = delete;
    void Exec(const char* sql) { EXPECT_EQ(sqlite3_exec(FHandle, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

private:
    sqlite3* FHandle = nullptr;
};

// SQLite only: another program locks the whole file, and a unique index is made in its SQL.
class DbGridErrorsTest : public DataControlsTest {
protected:
    void SetUp() override {
        DataControlsTest::SetUp();
        // The active application reports what a key press raised.
        UseApplication()->SetHandleExceptions(true);
        SetMessageDialogs(
            [this](const TQzMessageBoxRequest& request) {
                Boxes.push_back(request.Text);
                return bkiOK;
            },
            nullptr, nullptr);
        Form = NewForm(480, 240);
        Form->SetName("Form1");
        Customers = OpenTable(Form, "customers");
        Grid = new TQzDbGrid(Form);
        Grid->SetName("DbGrid1");
        Grid->SetParent(Form);
        Grid->SetBounds(10, 10, 440, 200);
        Grid->SetDataSource(SourceOf(Form, Customers));
        Ui = std::make_unique<TDriver>(*Form);
        Ui->TypeInto("Form1/DbGrid1", "");
    }
    void TearDown() override {
        Ui.reset();
        SetMessageDialogs(nullptr, nullptr, nullptr);
        DataControlsTest::TearDown();
    }

    void ClickCell(Integer col, Integer row) {
        const TQzGridColumnGeometry& column = Grid->ColumnGeometry(col);
        const TQzGridNodeGeometry& node = Grid->RowGeometry(row);
        Ui->Click("Form1/DbGrid1", TPoint{(column.Left + column.Right) / 2, (node.Top + node.Bottom) / 2});
        Settle();
    }
    Integer ColumnOf(const char* fieldName) const {
        for (Integer i = 0; i < Grid->Columns()->Count(); ++i)
            if (Grid->GetColumns()->GetItem(i)->FieldName() == fieldName) return i;
        ADD_FAILURE() << "no column " << fieldName;
        return 0;
    }
    String StoredRow(Integer code) {
        return VarToStr(Scalar("SELECT Code || ' ' || Name FROM customers WHERE rowid = " + std::to_string(code)));
    }

    TForm* Form = nullptr;
    TTable* Customers = nullptr;
    TQzDbGrid* Grid = nullptr;
    std::unique_ptr<TDriver> Ui;
    std::vector<String> Boxes;
};

TEST_F(DbGridErrorsTest, AWriteToALockedFileIsShownAndLeavesTheRecordUntilTheLockIsGone) {
    ClickCell(ColumnOf("Name"), 1);
    Type("Bolton");
    TOtherConnection other(Folder);
    // The wait for the lock is cut short.
    TSQLiteDatabase::Open(Folder)->Exec("PRAGMA busy_timeout = 50");
    other.Exec("BEGIN IMMEDIATE");
    Press(VK_DOWN);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], "The data is in use by another user. Try again later.");
    EXPECT_EQ(Customers->State(), dsEdit);
    EXPECT_EQ(Customers->FieldByName("Name")->AsString(), "Bolton");
    EXPECT_EQ(Grid->GetFocusedNode()->RowIndex(), 1);
    other.Exec("ROLLBACK");
    EXPECT_EQ(StoredRow(2), "2 Bolt");
    // Once the lock is gone the same edit goes through.
    Press(VK_DOWN);
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(StoredRow(2), "2 Bolton");
}

TEST_F(DbGridErrorsTest, AKeyViolationIsShownAndLeavesTheRecordAndTheRowsAsTheyWere) {
    Exec("CREATE UNIQUE INDEX \"customers.ByName\" ON customers (Name)");
    ClickCell(ColumnOf("Name"), 1);
    Type("Acme");
    Press(VK_DOWN);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], "(Name) This value already exists in another record.");
    EXPECT_EQ(Customers->State(), dsEdit);
    EXPECT_EQ(Customers->FieldByName("Name")->AsString(), "Acme");
    EXPECT_EQ(Grid->GetFocusedNode()->RowIndex(), 1);
    EXPECT_EQ(StoredRow(1), "1 Acme");
    EXPECT_EQ(StoredRow(2), "2 Bolt");
    // The editor's text, the editor, then the record's edit are given up.
    for (int i = 0; i < 3; ++i) Press(VK_ESCAPE);
    EXPECT_EQ(Customers->State(), dsBrowse);
    EXPECT_EQ(Customers->FieldByName("Name")->AsString(), "Bolt");
}

}  // namespace

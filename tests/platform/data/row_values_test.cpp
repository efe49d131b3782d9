// The values a table keeps beside its row list: what it shows after its own
// writes, after writes through other datasets on the same database, after a
// refresh, and while it scrolls a window with a filter or an edit.
#include <gtest/gtest.h>

#include <memory>

#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/data/database.h"
#include "platform/data/field_defs.h"
#include "platform/data/table.h"
#include "platform/rtl/datetime.h"
#include "sqlite_fixture.h"

namespace {

class TWindowLink : public TDataLink {
public:
    explicit TWindowLink(Integer buffers) { SetBufferCount(buffers); }
    // The `field` of every record of the window, as a grid paints it.
    std::vector<String> Window(const String& field) {
        std::vector<String> texts;
        const Integer active = ActiveRecord();
        for (Integer i = 0; i < RecordCount(); ++i) {
            SetActiveRecord(i);
            texts.push_back(DataSet()->FieldByName(field)->AsString());
        }
        SetActiveRecord(active);
        return texts;
    }
};

// SQLite only: most of these are about what its file holds (affinity, triggers, its row id, stored text).
class RowValuesTest : public SqliteFolderTest {
protected:
    void SetUp() override {
        SqliteFolderTest::SetUp();
        Exec(
            "CREATE TABLE Items (Code INTEGER NOT NULL, Name VARCHAR(20), Amount FLOAT, Day TIMESTAMP, "
            "PRIMARY KEY (Code));"
            "CREATE INDEX \"Items.ByName\" ON Items (Name);"
            "INSERT INTO Items VALUES (10, 'ten', 1.5, '2024-01-10 08:00:00'), (20, 'twenty', 2.5, NULL), "
            "(30, 'thirty', 3.5, NULL), (40, 'forty', 4.5, NULL), (50, 'fifty', 5.5, NULL);");
    }

    std::unique_ptr<TTable> Open(const String& name = "Items") {
        auto table = std::make_unique<TTable>(nullptr);
        table->SetDatabaseName(Folder);
        table->SetTableName(name);
        table->Open();
        return table;
    }

    static std::vector<String> Column(TDataSet& data, const String& field) {
        std::vector<String> values;
        for (data.First(); !data.Eof(); data.Next()) values.push_back(data.FieldByName(field)->AsString());
        return values;
    }
};

TEST_F(RowValuesTest, ChangesThroughTheSameDatabaseShowWithoutARefresh) {
    auto table = Open();
    auto other = Open();
    ASSERT_TRUE(other->Locate("Code", 30, {}));
    other->Edit();
    other->FieldByName("Name")->SetAsString("THIRTY");
    other->Post();
    Exec("UPDATE Items SET Amount = 9 WHERE Code = 50");
    EXPECT_EQ(Column(*table, "Name"), (std::vector<String>{"ten", "twenty", "THIRTY", "forty", "fifty"}));
    table->Last();
    EXPECT_EQ(table->FieldByName("Amount")->AsFloat(), 9);
    // A row deleted elsewhere leaves the list when the cursor comes to it.
    Exec("DELETE FROM Items WHERE Code = 20");
    EXPECT_EQ(Column(*table, "Code"), (std::vector<String>{"10", "30", "40", "50"}));
}

TEST_F(RowValuesTest, APostedRecordShowsWhatAReopenedTableReads) {
    auto table = Open();
    const TDateTime day = EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 10, 250) + 0.3 / MSecsPerDay;
    table->Append();
    table->FieldByName("Code")->SetAsInteger(25);
    table->FieldByName("Name")->SetAsString("twenty-five");
    table->FieldByName("Amount")->SetAsFloat(0.1);
    table->FieldByName("Day")->SetAsDateTime(day);
    table->Post();
    const std::vector<String> fields{"Code", "Name", "Amount", "Day"};
    std::vector<Variant> shown;
    for (const String& name : fields) shown.push_back(table->FieldByName(name)->AsVariant());
    auto reopened = Open();
    ASSERT_TRUE(reopened->Locate("Code", 25, {}));
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(VarCompareValue(shown[i], reopened->FieldByName(fields[i])->AsVariant()), vrEqual) << fields[i];
    // The fraction of a millisecond is not stored.
    EXPECT_NE(table->FieldByName("Day")->AsDateTime(), day);
}

TEST_F(RowValuesTest, PostedRecordsTakeTheirPlaceInTheOrder) {
    auto table = Open();
    table->SetIndexName("ByName");
    struct TCase {
        const char* action;
        Integer code;
        const char* name;
        std::vector<String> order;
        Integer recNo;
    };
    const TCase cases[] = {
        {"append", 60, "eighty", {"eighty", "fifty", "forty", "ten", "thirty", "twenty"}, 1},
        {"insert", 70, "sixty", {"eighty", "fifty", "forty", "sixty", "ten", "thirty", "twenty"}, 4},
        {"rename", 10, "zero", {"eighty", "fifty", "forty", "sixty", "thirty", "twenty", "zero"}, 7},
    };
    for (const TCase& c : cases) {
        const String action = c.action;
        if (action == "append") {
            table->Append();
        } else if (action == "insert") {
            table->First();
            table->Insert();
        } else {
            ASSERT_TRUE(table->Locate("Code", c.code, {}));
            table->Edit();
        }
        table->FieldByName("Code")->SetAsInteger(c.code);
        table->FieldByName("Name")->SetAsString(c.name);
        table->Post();
        EXPECT_EQ(table->FieldByName("Name")->AsString(), c.name) << action;
        EXPECT_EQ(table->RecNo(), c.recNo) << action;
        EXPECT_EQ(Column(*table, "Name"), c.order) << action;
    }
}

// A run of appends places each record against the one appended before it;
// whatever changed that record in between decides the place instead.
TEST_F(RowValuesTest, AnAppendAfterTheLastRecordChangedTakesItsPlaceByTheChange) {
    Exec(
        "CREATE TRIGGER ItemsRename AFTER INSERT ON Items WHEN NEW.Code = 102 "
        "BEGIN UPDATE Items SET Name = 'zz' WHERE Code = 100; END;");
    const std::vector<String> before{"fifty", "forty", "ten", "thirty", "twenty"};
    auto plus = [&](std::vector<String> names) {
        names.insert(names.begin(), before.begin(), before.end());
        return names;
    };
    // "y" is appended last in the order, then changed, then "z" follows.
    struct TCase {
        const char* change;
        Integer nextCode;  // 102 fires the trigger that renames "y"
        std::vector<String> order;
    };
    const TCase cases[] = {
        {"none", 101, plus({"y", "z"})},           {"own edit", 101, plus({"z", "zz"})},
        {"other dataset", 101, plus({"z", "zz"})}, {"statement", 101, plus({"z", "zz"})},
        {"trigger", 102, plus({"z", "zz"})},       {"own delete", 101, plus({"z"})},
    };
    for (const TCase& c : cases) {
        const String change = c.change;
        Exec("DELETE FROM Items WHERE Code >= 100");
        auto table = Open();
        table->SetIndexName("ByName");
        table->Append();
        table->FieldByName("Code")->SetAsInteger(100);
        table->FieldByName("Name")->SetAsString("y");
        table->Post();
        if (change == "own edit") {
            table->Edit();
            table->FieldByName("Name")->SetAsString("zz");
            table->Post();
        } else if (change == "other dataset") {
            auto other = Open();
            ASSERT_TRUE(other->Locate("Code", 100, {}));
            other->Edit();
            other->FieldByName("Name")->SetAsString("zz");
            other->Post();
        } else if (change == "statement") {
            Exec("UPDATE Items SET Name = 'zz' WHERE Code = 100");
        } else if (change == "own delete") {
            table->Delete();
        }
        table->Append();
        table->FieldByName("Code")->SetAsInteger(c.nextCode);
        table->FieldByName("Name")->SetAsString("z");
        table->Post();
        EXPECT_EQ(table->FieldByName("Name")->AsString(), "z") << change;
        EXPECT_EQ(Column(*table, "Name"), c.order) << change;
        auto reopened = Open();
        reopened->SetIndexName("ByName");
        EXPECT_EQ(Column(*reopened, "Name"), c.order) << change;
    }
}

// Appends in falling order each go first; the record placed last stays last.
TEST_F(RowValuesTest, AppendsOutOfOrderTakeTheirPlaces) {
    Exec("DELETE FROM Items");
    auto table = Open();
    table->SetIndexName("ByName");
    Integer code = 0;
    for (const char* name : {"m", "z", "c", "b", "zz", "a"}) {
        table->Append();
        table->FieldByName("Code")->SetAsInteger(++code);
        table->FieldByName("Name")->SetAsString(name);
        table->Post();
        EXPECT_EQ(table->FieldByName("Name")->AsString(), name);
    }
    const std::vector<String> order{"a", "b", "c", "m", "z", "zz"};
    EXPECT_EQ(Column(*table, "Name"), order);
    EXPECT_EQ(Column(*table, "Code"), (std::vector<String>{"6", "4", "3", "1", "2", "5"}));
}

// A field left empty is written as empty, so a column's default does not
// apply: the record shows what the table holds without reading it back.
TEST_F(RowValuesTest, AFieldLeftEmptyIsStoredEmptyDespiteAColumnDefault) {
    Exec(
        "CREATE TABLE Defaults (Id INTEGER NOT NULL, Note VARCHAR(10) DEFAULT 'none', Day DATE DEFAULT "
        "'2001-02-03', Qty FLOAT DEFAULT 7, PRIMARY KEY (Id))");
    auto table = Open("Defaults");
    table->Append();
    table->FieldByName("Id")->SetAsInteger(1);
    table->Post();
    const std::vector<String> fields{"Id", "Note", "Day", "Qty"};
    auto reopened = Open("Defaults");
    ASSERT_EQ(reopened->RecordCount(), 1);
    for (const String& name : fields) {
        EXPECT_EQ(VarCompareValue(table->FieldByName(name)->AsVariant(), reopened->FieldByName(name)->AsVariant()),
                  vrEqual)
            << name;
    }
    EXPECT_TRUE(reopened->FieldByName("Note")->IsNull());
    EXPECT_TRUE(reopened->FieldByName("Day")->IsNull());
}

TEST_F(RowValuesTest, AnIntegerKeyLeftEmptyShowsTheNumberItGot) {
    Exec("CREATE TABLE Tags (Id INTEGER PRIMARY KEY, Label VARCHAR(10)); INSERT INTO Tags VALUES (7, 'seven')");
    auto table = Open("Tags");
    table->Append();
    table->FieldByName("Label")->SetAsString("next");
    table->Post();
    EXPECT_EQ(table->FieldByName("Id")->AsInteger(), 8);
    table->First();
    table->Last();
    EXPECT_EQ(table->FieldByName("Label")->AsString(), "next");
    EXPECT_EQ(table->RecordCount(), 2);
}

TEST_F(RowValuesTest, WhatTheDatabaseChangesOnWritingIsShown) {
    // A trigger rewrites the row, and a column of number affinity turns
    // text into a number: the record shows what was stored.
    Exec(
        "CREATE TABLE Notes (Id INTEGER NOT NULL, Note MEMO, Tag VARCHAR(10), PRIMARY KEY (Id));"
        "CREATE TRIGGER NotesTag AFTER INSERT ON Notes BEGIN UPDATE Notes SET Tag = upper(NEW.Tag) "
        "WHERE Id = NEW.Id; END;");
    auto table = Open("Notes");
    table->Append();
    table->FieldByName("Id")->SetAsInteger(1);
    table->FieldByName("Note")->SetAsString("007");
    table->FieldByName("Tag")->SetAsString("low");
    table->Post();
    EXPECT_EQ(table->FieldByName("Note")->AsString(), "7");
    EXPECT_EQ(table->FieldByName("Tag")->AsString(), "LOW");
}

TEST_F(RowValuesTest, ADeletedRecordTakesItsValuesAlong) {
    auto table = Open();
    ASSERT_TRUE(table->Locate("Code", 20, {}));
    table->Delete();
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "thirty");
    table->Prior();
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "ten");
    EXPECT_EQ(Column(*table, "Name"), (std::vector<String>{"ten", "thirty", "forty", "fifty"}));
}

TEST_F(RowValuesTest, BookmarksSurviveARefreshThatRereadsTheRows) {
    auto table = Open();
    ASSERT_TRUE(table->Locate("Code", 40, {}));
    const TBookmark mark = table->GetBookmark();
    Exec("UPDATE Items SET Name = 'FORTY' WHERE Code = 40; INSERT INTO Items VALUES (5, 'five', 0, NULL)");
    table->Refresh();
    table->First();
    EXPECT_EQ(table->FieldByName("Code")->AsInteger(), 5);
    table->GotoBookmark(mark);
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "FORTY");
    EXPECT_EQ(table->RecNo(), 5);
}

TEST_F(RowValuesTest, AFilteredWindowScrollsBothWays) {
    auto table = Open();
    TDataSource source(nullptr);
    TWindowLink link(2);
    link.SetDataSource(&source);
    source.SetDataSet(table.get());
    table->SetFilter("Amount > 2");
    table->SetFiltered(true);
    EXPECT_EQ(link.Window("Name"), (std::vector<String>{"twenty", "thirty"}));
    table->Next();
    table->Next();
    EXPECT_EQ(link.Window("Name"), (std::vector<String>{"thirty", "forty"}));
    table->Next();
    EXPECT_EQ(link.Window("Name"), (std::vector<String>{"forty", "fifty"}));
    table->Last();
    table->Prior();
    table->Prior();
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "thirty");
    EXPECT_EQ(link.Window("Name"), (std::vector<String>{"thirty", "forty"}));
    // A change of filter shows the records it now lets through.
    table->SetFilter("Amount < 3");
    EXPECT_EQ(link.Window("Name"), (std::vector<String>{"ten", "twenty"}));
}

TEST_F(RowValuesTest, EditingTheLastRecordOfTheWindowKeepsTheWindow) {
    auto table = Open();
    TDataSource source(nullptr);
    TWindowLink link(3);
    link.SetDataSource(&source);
    source.SetDataSet(table.get());
    table->MoveBy(2);
    ASSERT_EQ(link.ActiveRecord(), 2);
    table->Edit();
    table->FieldByName("Name")->SetAsString("THIRTY");
    table->Post();
    EXPECT_EQ(link.Window("Name"), (std::vector<String>{"ten", "twenty", "THIRTY"}));
    table->Next();
    EXPECT_EQ(link.Window("Name"), (std::vector<String>{"twenty", "THIRTY", "forty"}));
    table->Prior();
    table->Prior();
    table->Prior();
    EXPECT_EQ(link.Window("Name"), (std::vector<String>{"ten", "twenty", "THIRTY"}));
}

TEST_F(RowValuesTest, LookupAnswersWithoutMovingAndSeesCalculatedFields) {
    auto table = std::make_unique<TTable>(nullptr);
    table->SetDatabaseName(Folder);
    table->SetTableName("Items");
    table->FieldDefs().Update();
    for (Integer i = 0; i < table->FieldDefs().Count(); ++i)
        table->FieldDefs()[i]->CreateField(table.get(), table.get());
    auto* twice = new TFloatField(table.get());
    twice->SetFieldName("Twice");
    twice->SetFieldKind(fkCalculated);
    twice->SetDataSet(table.get());
    table->OnCalcFields = [](TDataSet* data) {
        data->FieldByName("Twice")->SetAsFloat(data->FieldByName("Amount")->AsFloat() * 2);
    };
    table->Open();
    table->Next();
    EXPECT_EQ(table->Lookup("Name", "forty", "Code").AsInteger(), 40);
    EXPECT_EQ(table->Lookup("Name", "forty", "Twice").AsDouble(), 9.0);
    EXPECT_TRUE(VarIsNull(table->Lookup("Name", "none", "Code")));
    const Variant both = table->Lookup("Code", 30, "Name;Amount");
    EXPECT_EQ(VarArrayGet(both, 0).AsString(), "thirty");
    EXPECT_EQ(VarArrayGet(both, 1).AsDouble(), 3.5);
    EXPECT_EQ(table->RecNo(), 2);
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "twenty");
}

// Values read with the row list are kept in a compact form of their own;
// rows read one by one (after a write by another dataset) are not.
TEST_F(RowValuesTest, EveryKindShowsTheSameKeptOrReadAlone) {
    Exec(
        "CREATE TABLE Kinds (Id INTEGER NOT NULL, S SMALLINT, B BOOLEAN, F FLOAT, C MONEY, N BCD(12,4), "
        "L LARGEINT, D DATE, T TIME, TS TIMESTAMP, M MEMO TEXT, V VARCHAR(30), PRIMARY KEY (Id));"
        "INSERT INTO Kinds VALUES (1, -7, 1, 0.1, 2.5, 1234.5678, 9000000000, '2024-02-29', '13:45:10', "
        "'2024-02-29 13:45:10.250', 'a memo longer than the short string buffer', 'caf\xC3\xA9');"
        "INSERT INTO Kinds (Id) VALUES (2);");
    auto table = Open("Kinds");
    auto shownRows = [&] {
        std::vector<Variant> values;
        for (table->First(); !table->Eof(); table->Next())
            for (Integer i = 0; i < table->FieldCount(); ++i) values.push_back(table->Fields(i)->AsVariant());
        return values;
    };
    const std::vector<Variant> kept = shownRows();
    // A write through the same database by another dataset: the rows are read again as they show.
    Exec("CREATE TABLE Other (X INTEGER)");
    auto other = Open("Items");
    other->Edit();
    other->FieldByName("Name")->SetAsString("TEN");
    other->Post();
    const std::vector<Variant> reread = shownRows();
    ASSERT_EQ(kept.size(), reread.size());
    ASSERT_EQ(kept.size(), 2u * 12u);
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(VarType(kept[i]), VarType(reread[i])) << table->Fields(static_cast<Integer>(i % 12))->FieldName();
        EXPECT_EQ(VarCompareValue(kept[i], reread[i]), vrEqual)
            << table->Fields(static_cast<Integer>(i % 12))->FieldName();
    }
    EXPECT_EQ(kept[1].AsInteger(), -7);
    EXPECT_EQ(kept[6].AsInt64(), 9000000000);
    EXPECT_EQ(kept[7].AsDateTime(), EncodeDate(2024, 2, 29));
    EXPECT_EQ(kept[11].AsString(), "caf\xC3\xA9");
    for (size_t i = 13; i < kept.size(); ++i) EXPECT_TRUE(VarIsNull(kept[i])) << i;
}

// A number column reads as Null only where it holds none: a stored zero is
// the number 0, kept with the rows or read alone.
TEST_F(RowValuesTest, AZeroNumberIsAValueAndOnlyNullIsNull) {
    Exec(
        "CREATE TABLE Zeros (Id INTEGER NOT NULL, S SMALLINT, F FLOAT, L LARGEINT, PRIMARY KEY (Id));"
        "INSERT INTO Zeros VALUES (1, 0, 0.0, 0), (2, NULL, NULL, NULL), (3, 0, -0.0, 0);");
    auto table = Open("Zeros");
    const std::vector<String> numbers{"S", "F", "L"};
    auto nulls = [&] {
        std::vector<bool> shown;
        for (table->First(); !table->Eof(); table->Next()) {
            for (const String& name : numbers) {
                TField* field = table->FieldByName(name);
                shown.push_back(field->IsNull());
                if (!field->IsNull()) {
                    EXPECT_EQ(field->AsFloat(), 0.0) << name;
                }
            }
        }
        return shown;
    };
    const std::vector<bool> expected{false, false, false, true, true, true, false, false, false};
    EXPECT_EQ(nulls(), expected);
    // A write through the same database by another dataset: the rows are read again as they show.
    auto other = Open("Items");
    other->Edit();
    other->FieldByName("Name")->SetAsString("TEN");
    other->Post();
    EXPECT_EQ(nulls(), expected);
}

// The row id of a table with an INTEGER key is that key, taken from the row
// as it is read; it stays whole beyond 32 bits.
TEST_F(RowValuesTest, AKeyBeyond32BitsStillFindsItsRow) {
    Exec("INSERT INTO Items VALUES (5000000000, 'big', 0, NULL)");
    auto table = Open();
    table->Last();
    ASSERT_EQ(table->FieldByName("Name")->AsString(), "big");
    const TBookmark mark = table->GetBookmark();
    // A write by another dataset: the row is read again by its id as it shows.
    auto other = Open();
    other->Edit();
    other->FieldByName("Name")->SetAsString("TEN");
    other->Post();
    table->First();
    table->GotoBookmark(mark);
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "big");
    EXPECT_EQ(table->RecNo(), 6);
    EXPECT_EQ(table->RecordCount(), 6);
}

// Such a key shows cut to 32 bits in its Integer field; editing another
// field of the record, or the key itself, writes what the user meant.
TEST_F(RowValuesTest, EditingARecordWhoseKeyIsBeyond32BitsKeepsOrMovesTheKeyAsAsked) {
    Exec("INSERT INTO Items VALUES (5000000000, 'big', 0, NULL)");
    auto table = Open();
    table->Last();
    ASSERT_EQ(table->FieldByName("Name")->AsString(), "big");
    table->Edit();
    table->FieldByName("Name")->SetAsString("BIG");
    table->Post();
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "BIG");
    EXPECT_EQ(Scalar("SELECT Name FROM Items WHERE Code = 5000000000").AsString(), "BIG");
    EXPECT_EQ(Scalar("SELECT count(*) FROM Items").AsInteger(), 6);
    // A key typed in is written as typed.
    table->Edit();
    table->FieldByName("Code")->SetAsInteger(60);
    table->Post();
    EXPECT_EQ(Scalar("SELECT Name FROM Items WHERE Code = 60").AsString(), "BIG");
    EXPECT_TRUE(VarIsNull(Scalar("SELECT Name FROM Items WHERE Code = 5000000000")));
    EXPECT_EQ(table->FieldByName("Code")->AsInteger(), 60);
}

// The values kept of rows written in a transaction go with its rollback.
TEST_F(RowValuesTest, ARolledBackTransactionLeavesTheRowsAsTheyWere) {
    auto table = Open();
    table->Database()->StartTransaction();
    table->Edit();
    table->FieldByName("Name")->SetAsString("TEN");
    table->Post();
    table->Append();
    table->FieldByName("Code")->SetAsInteger(60);
    table->FieldByName("Name")->SetAsString("sixty");
    table->Post();
    ASSERT_EQ(Column(*table, "Name"), (std::vector<String>{"TEN", "twenty", "thirty", "forty", "fifty", "sixty"}));
    table->Database()->Rollback();
    EXPECT_EQ(Column(*table, "Name"), (std::vector<String>{"ten", "twenty", "thirty", "forty", "fifty"}));
}

TEST_F(RowValuesTest, AnUnreadableValueIsOnlyItsOwnRecordsError) {
    // The key is not the first column, and is the row id.
    Exec(
        "CREATE TABLE Late (Name VARCHAR(10), Code INTEGER NOT NULL, Day DATE, PRIMARY KEY (Code));"
        "INSERT INTO Late VALUES ('one', 101, '2024-01-01'), ('two', 102, 'never'), ('three', 103, '2024-01-03'),"
        " ('four', 104, '2024-01-04');");
    auto table = Open("Late");
    EXPECT_EQ(table->RecordCount(), 4);
    table->Last();
    EXPECT_EQ(table->FieldByName("Code")->AsInteger(), 104);
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "four");
    EXPECT_EQ(table->FieldByName("Day")->AsDateTime(), EncodeDate(2024, 1, 4));
    // A record read with an unreadable neighbour shows, and the unreadable
    // value is reported when its own record is shown.
    table->Prior();
    EXPECT_EQ(table->FieldByName("Code")->AsInteger(), 103);
    EXPECT_EQ(table->FieldByName("Day")->AsDateTime(), EncodeDate(2024, 1, 3));
    EXPECT_EQ(EngineErrorCode([&] { table->Prior(); }), eeInvalidValue);
    table->First();
    EXPECT_EQ(table->FieldByName("Code")->AsInteger(), 101);
    EXPECT_EQ(EngineErrorCode([&] { table->Next(); }), eeInvalidValue);
}

TEST_F(RowValuesTest, StoredDateTextIsReadInEveryFormItTakes) {
    struct TCase {
        const char* stored;
        const char* type;
        TDateTime expected;
    };
    const TCase cases[] = {
        {"2024-02-29", "DATE", EncodeDate(2024, 2, 29)},
        {"0001-01-01", "DATE", EncodeDate(1, 1, 1)},
        {"2024-2-5", "DATE", EncodeDate(2024, 2, 5)},
        {"2024-02-29 13:45:10", "TIMESTAMP", EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 10, 0)},
        {"1899-12-29 06:00:00", "TIMESTAMP", EncodeDate(1899, 12, 29) - EncodeTime(6, 0, 0, 0)},
        {"13:45", "TIME", EncodeTime(13, 45, 0, 0)},
    };
    int n = 0;
    for (const TCase& c : cases) {
        const String name = "D" + std::to_string(++n);
        Exec("CREATE TABLE " + name + " (V " + c.type + "); INSERT INTO " + name + " VALUES ('" + c.stored + "')");
        auto table = Open(name);
        EXPECT_EQ(table->Fields(0)->AsDateTime(), c.expected) << c.stored;
    }
    for (const char* bad : {"2023-02-29", "2024-13-01", "2024-00-10", "2024-0a-01", "2024-01-1x", "20240-1-01"}) {
        const String name = "D" + std::to_string(++n);
        Exec("CREATE TABLE " + name + " (V DATE); INSERT INTO " + name + " VALUES ('" + bad + "')");
        TTable table(nullptr);
        table.SetDatabaseName(Folder);
        table.SetTableName(name);
        EXPECT_EQ(EngineErrorCode([&] { table.Open(); }), eeInvalidValue) << bad;
    }
}

}  // namespace

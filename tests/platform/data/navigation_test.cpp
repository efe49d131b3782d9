#include <gtest/gtest.h>

#include "data_fixtures.h"
#include "platform/classes/string_list.h"

TEST(DataSetNavigation, ClosedDataSetRefusesToMove) {
    auto data = MakeNumbers(3);
    try {
        data->RecordCount();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Numbers: Cannot perform this operation on a closed dataset");
    }
    EXPECT_THROW(data->First(), EDatabaseError);
    EXPECT_FALSE(data->Active());
}

TEST(DataSetNavigation, OpenShowsTheFirstRecordAtBof) {
    auto data = MakeNumbers(3);
    data->Open();
    EXPECT_EQ(data->State(), dsBrowse);
    EXPECT_TRUE(data->Bof());
    EXPECT_FALSE(data->Eof());
    EXPECT_EQ(CurrentId(*data), 1);
    EXPECT_EQ(data->RecNo(), 1);
    EXPECT_EQ(data->FieldCount(), 3);
    EXPECT_TRUE(data->DefaultFields());
}

TEST(DataSetNavigation, MoveByAnswersTheDistanceMovedAndStopsAtTheEnds) {
    struct TCase {
        int start;  // RecNo before
        int distance;
        int moved;
        int endId;
        bool bof, eof;
    };
    const TCase cases[] = {
        {1, 3, 3, 4, false, false},    {1, 9, 9, 10, false, false},   {1, 20, 9, 10, false, true},
        {10, -4, -4, 6, false, false}, {10, -30, -9, 1, true, false}, {5, 0, 0, 5, false, false},
        {10, 1, 0, 10, false, true},   {1, -1, 0, 1, true, false},
    };
    for (const TCase& c : cases) {
        auto data = MakeNumbers(10);
        data->Open();
        data->SetRecNo(c.start);
        EXPECT_EQ(data->MoveBy(c.distance), c.moved) << c.start << " by " << c.distance;
        EXPECT_EQ(CurrentId(*data), c.endId) << c.start << " by " << c.distance;
        EXPECT_EQ(data->Bof(), c.bof) << c.start << " by " << c.distance;
        EXPECT_EQ(data->Eof(), c.eof) << c.start << " by " << c.distance;
    }
}

TEST(DataSetNavigation, WalkingForwardVisitsEveryRecordOnce) {
    auto data = MakeNumbers(25);
    data->Open();
    std::vector<Integer> seen;
    for (data->First(); !data->Eof(); data->Next()) seen.push_back(CurrentId(*data));
    ASSERT_EQ(seen.size(), 25u);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(seen[i], i + 1);

    seen.clear();
    for (data->Last(); !data->Bof(); data->Prior()) seen.push_back(CurrentId(*data));
    ASSERT_EQ(seen.size(), 25u);
    EXPECT_EQ(seen.front(), 25);
    EXPECT_EQ(seen.back(), 1);
}

TEST(DataSetNavigation, EmptyDataSetIsBofAndEof) {
    auto data = MakeNumbers(0);
    data->Open();
    EXPECT_TRUE(data->IsEmpty());
    EXPECT_TRUE(data->Bof());
    EXPECT_TRUE(data->Eof());
    EXPECT_EQ(data->RecordCount(), 0);
    EXPECT_EQ(data->RecNo(), -1);
    EXPECT_EQ(data->MoveBy(1), 0);
    EXPECT_TRUE(data->FieldByName("ID")->IsNull());
}

// An engine that cannot count leaves counting and numbering to the dataset.
TEST(DataSetNavigation, RecordNumbersWithoutTheEnginesHelp) {
    for (bool sequenced : {true, false}) {
        auto data = MakeNumbers(12);
        data->SetSequenced(sequenced);
        data->Open();
        EXPECT_EQ(data->IsSequenced(), sequenced);
        EXPECT_EQ(data->RecordCount(), 12) << sequenced;
        data->SetRecNo(7);
        EXPECT_EQ(CurrentId(*data), 7) << sequenced;
        EXPECT_EQ(data->RecNo(), 7) << sequenced;
        data->Next();
        EXPECT_EQ(data->RecNo(), 8) << sequenced;
        // Counting walked the cursor; moving on must still be right.
        data->Next();
        EXPECT_EQ(CurrentId(*data), 9) << sequenced;
        data->SetRecNo(100);
        EXPECT_EQ(CurrentId(*data), 12) << sequenced;
    }
}

TEST(DataSetNavigation, ScrollEventsSurroundEveryMove) {
    auto data = MakeNumbers(5);
    std::vector<String> log;
    data->BeforeScroll = [&](TDataSet* d) { log.push_back("before " + IntToStr(CurrentId(*d))); };
    data->AfterScroll = [&](TDataSet* d) { log.push_back("after " + IntToStr(CurrentId(*d))); };
    data->Open();
    data->Next();
    data->Last();
    EXPECT_EQ(log, (std::vector<String>{"after 1", "before 1", "after 2", "before 2", "after 5"}));
}

TEST(DataSetNavigation, FieldByNameNamesTheDataSetAndTheField) {
    auto data = MakeNumbers(1);
    data->Open();
    EXPECT_EQ(data->FindField("name"), data->FieldByName("NAME"));
    try {
        data->FieldByName("Missing");
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Numbers: Field 'Missing' not found");
    }
}

TEST(DataSetNavigation, ClosingDropsDefaultFieldsAndKeepsPersistentOnes) {
    auto data = MakeNumbers(2);
    data->Open();
    data->Close();
    EXPECT_EQ(data->FieldCount(), 0);

    auto* name = new TStringField(nullptr);
    name->SetFieldName("NAME");
    name->SetDataSet(data.get());
    data->Open();
    EXPECT_FALSE(data->DefaultFields());
    ASSERT_EQ(data->FieldCount(), 1);
    EXPECT_EQ(data->Fields(0)->AsString(), "Name 1");
    EXPECT_EQ(name->FieldNo(), 2);
    EXPECT_THROW(name->SetFieldName("ID"), EDatabaseError);
    data->Close();
    EXPECT_EQ(data->FieldCount(), 1);
    EXPECT_EQ(name->FieldNo(), 0);
}

TEST(DataSetNavigation, PersistentFieldWithoutDefinitionFailsTheOpen) {
    auto data = MakeNumbers(2);
    auto* ghost = new TIntegerField(nullptr);
    ghost->SetFieldName("GHOST");
    ghost->SetDataSet(data.get());
    try {
        data->Open();
        FAIL() << "opened";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Numbers: Field 'GHOST' not found");
    }
    EXPECT_FALSE(data->Active());
    EXPECT_EQ(data->State(), dsInactive);
}

TEST(DataSetNavigation, FieldDefsUpdateWhileClosed) {
    auto data = MakeNumbers(2);
    data->FieldDefs().Update();
    ASSERT_EQ(data->FieldDefs().Count(), 3);
    EXPECT_EQ(data->FieldDefs()[1]->Name(), "NAME");
    EXPECT_EQ(data->FieldDefs()[1]->Size(), 20);
    EXPECT_EQ(data->FieldDefs().Find("amount")->DataType(), ftFloat);
    // A second Update asks the engine only after something changed.
    data->FieldDefs().Update();
    EXPECT_EQ(data->InitFieldDefsCalls(), 1);
}

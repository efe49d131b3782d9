// A privileges package bound to a BLOB field: the record's levels or flags
// come in with the record, and go out with its post.
#include <filesystem>
#include <unistd.h>

#include "platform/data/data_source.h"
#include "platform/data/field_defs.h"
#include "platform/data/table.h"
#include "privileges_fixture.h"

namespace {

// Two users, Ann and Bob, whose ACCESS field is null; packages with the
// items 1 > 2 and 3.
class PrivilegesFieldTest : public PrivilegesTest {
protected:
    // The process id and the test name make the folder unique to this run of this test. The fields
    // must be defined before CreateTable, and the table must exist before Open.
    PrivilegesFieldTest()
        : FFolder(std::filesystem::temp_directory_path() /
                  ("privileges-field-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(FFolder);
        std::filesystem::create_directories(FFolder);
        Users.SetDatabaseName(FFolder.string());
        Users.SetTableName("users");
        Users.FieldDefs().Add("NAME", ftString, 20);
        Users.FieldDefs().Add("ACCESS", ftBlob);
        Users.CreateTable();
        Users.Open();
        for (const char* name : {"Ann", "Bob"}) {
            Users.Append();
            Users.FieldByName("NAME")->SetAsString(name);
            Users.Post();
        }
        // Back to Ann, as the tests store their first levels in the current record.
        Users.First();
        Source.SetDataSet(&Users);
        Bound.SetName("PkgUser");
        for (TQzPkgPrivileges* package : {&Writer, &Bound}) Define(*package);
    }
    // The table is closed before its files are removed. The error_code form keeps a failed removal
    // from throwing out of a destructor.
    ~PrivilegesFieldTest() override {
        Users.Close();
        std::error_code ec;
        std::filesystem::remove_all(FFolder, ec);
    }

    static void Define(TQzPkgPrivileges& package) {
        for (Integer id : {1, 2, 3}) package.AddItem(id);
        package.FindById(2)->SetParent(package.FindById(1));
    }
    // Levels are listed by position, so two packages compare well only if both were filled by
    // Define.
    static std::vector<int> Levels(const TQzPkgPrivileges& package) {
        std::vector<int> levels;
        for (Integer i = 0; i < package.Count(); ++i) levels.push_back(package.Items(i)->Level());
        return levels;
    }
    TField* Access() { return Users.FieldByName("ACCESS"); }
    // The current record's ACCESS written by an unbound package.
    void StoreLevels(Byte one, Byte two, Byte three) {
        Writer.FindById(1)->SetLevel(one);
        Writer.FindById(2)->SetLevel(two);
        Writer.FindById(3)->SetLevel(three);
        Writer.SaveAccessToField(Access());
        Users.Post();
    }
    // Binding reads the current record at once, with no move needed; the tests check the levels
    // right after it.
    void Bind() {
        Bound.SetDataSource(&Source);
        Bound.SetDataField("ACCESS");
    }

    std::filesystem::path FFolder;
    TTable Users{nullptr};
    TDataSource Source{nullptr};
    // Created with FForm as owner and not deleted by this class, so both packages are still there
    // when Users and Source are destroyed.
    TQzPkgPrivileges& Writer = *new TQzPkgPrivileges(&FForm);
    TQzPkgPrivileges& Bound = *new TQzPkgPrivileges(&FForm);
};

TEST_F(PrivilegesFieldTest, EachRecordBringsItsLevelsAndANullOneGrantsNothing) {
    StoreLevels(1, 2, 0);
    // Recording starts after StoreLevels and before Bind, so the single notice expected is the one
    // from the first read of the record.
    Record(Bound);
    Bind();
    EXPECT_EQ(Levels(Bound), (std::vector<int>{1, 2, 0}));
    // A rebuild that the record caused is told apart from any other.
    EXPECT_EQ(FNotices, (std::vector<TNotice>{{nullptr, opeFieldRebuild}}));
    Users.Next();
    EXPECT_EQ(Levels(Bound), (std::vector<int>{0, 0, 0}));
    Users.First();
    EXPECT_EQ(Levels(Bound), (std::vector<int>{1, 2, 0}));
}

TEST_F(PrivilegesFieldTest, ChangedLevelsGoOutWithThePost) {
    StoreLevels(2, 2, 2);
    Bind();
    Users.Edit();
    Bound.FindById(3)->SetLevel(1);
    Users.Post();
    // Leaving the record and coming back makes Bound load what was stored. The unbound reader then
    // checks the field on its own, so a value that merely stayed in Bound could not pass.
    Users.Next();
    Users.First();
    TQzPkgPrivileges reader(&FForm);
    Define(reader);
    reader.LoadAccessFromField(Access());
    EXPECT_EQ(Levels(reader), (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(Levels(Bound), (std::vector<int>{2, 2, 1}));
}

TEST_F(PrivilegesFieldTest, AnUnreadableRecordGrantsNothingWithoutAMessage) {
    StoreLevels(2, 2, 2);
    Users.Next();
    Users.Edit();
    Access()->SetAsString("not privileges");
    Users.Post();
    // Binding on Ann's good record first gives levels of 2, so the zeros on Bob's record show that
    // old rights are cleared and not left standing.
    Users.First();
    Bind();
    EXPECT_EQ(Levels(Bound), (std::vector<int>{2, 2, 2}));
    Users.Next();
    EXPECT_EQ(Levels(Bound), (std::vector<int>{0, 0, 0}));
    // Read directly, the same bytes are an error.
    EXPECT_EQ(RaisedText([&] { Bound.LoadAccessFromField(Access()); }),
              "(Form1) Incorrect identification (Privileges).");
}

TEST_F(PrivilegesFieldTest, OnlyABinaryFieldCanBeBound) {
    Bound.SetDataSource(&Source);
    // The check is made when the field is named, as the table is already open; NAME is a text
    // field.
    EXPECT_EQ(RaisedText([&] { Bound.SetDataField("NAME"); }), "(PkgUser) Data type incorrect.");
}

TEST_F(PrivilegesFieldTest, AVisibilityPackageHidesEveryRootOnANullRecord) {
    Writer.FindById(2)->SetVisible(false);
    Writer.FindById(3)->SetVisible(true);
    Writer.SaveVisiblesToField(Access());
    Users.Post();
    // Set before Bind, so that the first read already takes the field as visibility flags and not
    // as levels.
    Bound.SetInfoType(pitVisibles);
    Bind();
    std::vector<bool> flags;
    for (Integer id : {1, 2, 3}) flags.push_back(Bound.FindById(id)->Visible());
    EXPECT_EQ(flags, (std::vector<bool>{false, false, true}));
    Users.Next();
    flags.clear();
    for (Integer id : {1, 2, 3}) flags.push_back(Bound.FindById(id)->Visible());
    // Item 3 was visible on the record before, so its False shows that the null field hides it and
    // does not keep the old flag.
    EXPECT_EQ(flags, (std::vector<bool>{false, false, false}));
}

}  // namespace

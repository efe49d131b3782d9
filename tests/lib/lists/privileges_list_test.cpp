// The privileges check list shows the levels of a privileges package and
// writes the levels a user checks back into it.
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/lists/privileges_list.h"
#include "platform/windows/messages.h"
#include "tests/lib/lists/pickers_fixture.h"

namespace {

// Runs the check list against a package of three privileges and checks both directions: clicks
// change the package's levels, and changes to the package show in the rows. Levels 0, 1 and 2
// stand for unchecked, grayed and checked, and rows are the visible privileges in order of Id. The
// tests click through ClickCheckOfRow, read the marks through States and the levels from the
// package itself.
class PrivilegesList : public PickersTest {
protected:
    void SetUp() override {
        PickersTest::SetUp();
        FPackage = new TQzPkgPrivileges(&FOwner);
        // The Ids are added out of order, so the expected rows prove sorting by Id. Hiding 20
        // leaves a gap in the middle that a later test fills.
        for (Integer id : {10, 30, 20}) FPackage->AddItem(id)->SetCaption("Privilege " + std::to_string(id));
        FPackage->FindById(10)->SetLevel(0);
        FPackage->FindById(30)->SetLevel(1);
        FPackage->FindById(20)->SetVisible(false);
        TForm* form = NewForm();
        FList = NewPicker<TQzLBPrivileges>(form, 10, 10, 200, 120);
        FList->SetPkgPrivileges(FPackage);
    }
    void TearDown() override {
        // The package goes before the base teardown. Deleting it also takes it off FOwner's list,
        // so FOwner does not destroy it again.
        delete FPackage;
        PickersTest::TearDown();
    }
    std::vector<TQzCheckState> States() const {
        std::vector<TQzCheckState> states;
        for (Integer i = 0; i < FList->Items()->Count(); ++i) states.push_back(FList->Items()->Items(i)->State());
        return states;
    }
    void ClickCheckOfRow(Integer row) {
        const TRect rect = FList->ItemRect(row);
        // Ten pixels in from the row's left edge is where the click meets the check mark, not the
        // text.
        const TPoint centre{rect.Left + 10, rect.Top + rect.Height() / 2};
        ClickAt(*FList, centre.X, centre.Y);
    }

    TComponent FOwner{nullptr};
    TQzPkgPrivileges* FPackage = nullptr;
    TQzLBPrivileges* FList = nullptr;
};

TEST_F(PrivilegesList, OneRowPerVisibleDefinitionShowsItsLevel) {
    EXPECT_EQ(FList->ModeSelection(), lmsCheck);
    EXPECT_TRUE(FList->AllowGrayed());
    EXPECT_EQ(Values(*FList->Items()), (std::vector<String>{"10", "30"}));
    EXPECT_EQ(States(), (std::vector<TQzCheckState>{cksUnChecked, cksGrayed}));
    EXPECT_EQ(String(FList->Items()->Items(1)->Description()), "Privilege 30");
}

TEST_F(PrivilegesList, ClicksCycleTheLevelsAndWriteThemBack) {
    // If the first row began below the visible area, the clicks would miss it and the levels would
    // say nothing about the list.
    ASSERT_LT(FList->ItemRect(0).Top, FList->ClientHeight());
    Byte levels[3];
    for (Byte& level : levels) {
        // Starting at level 0, three clicks go through 1 and 2 and back to 0; the level is read
        // from the package after each click, so every write is seen.
        ClickCheckOfRow(0);
        level = FPackage->FindById(10)->Level();
    }
    EXPECT_EQ(levels[0], 1);
    EXPECT_EQ(levels[1], 2);
    EXPECT_EQ(levels[2], 0);
    // The package's echo of each write rebuilds nothing: the rows stay the ones there were.
    EXPECT_EQ(Values(*FList->Items()), (std::vector<String>{"10", "30"}));
}

TEST_F(PrivilegesList, AUserWhoMayOnlyReadCannotChangeALevel) {
    // Two packages are in play: the application's privilege 1 governs the list as a control, while
    // FPackage holds the levels it shows. Neither the stored level nor the mark may move.
    FApplication->Privileges()->AddItem(1)->SetLevel(1);
    FApplication->Privileges()->SetReadStateDisableControl(false);
    FList->Privilege()->SetId(1);
    Settle();
    ClickCheckOfRow(0);
    EXPECT_EQ(FPackage->FindById(10)->Level(), 0);
    EXPECT_EQ(FList->Items()->Items(0)->State(), cksUnChecked);
}

TEST_F(PrivilegesList, ThePackagesChangesComeBack) {
    FPackage->FindById(20)->SetVisible(true);
    EXPECT_EQ(Values(*FList->Items()), (std::vector<String>{"10", "20", "30"}));
    // With 20 visible again, privilege 30 has moved from row 1 to row 2, which is the row checked
    // next.
    FPackage->FindById(30)->SetLevel(2);
    EXPECT_EQ(FList->Items()->Items(2)->State(), cksChecked);
    FPackage->AddItem(5)->SetCaption("First");
    EXPECT_EQ(Values(*FList->Items()), (std::vector<String>{"5", "10", "20", "30"}));
    FPackage->DeleteItem(FPackage->FindById(10));
    EXPECT_EQ(Values(*FList->Items()), (std::vector<String>{"5", "20", "30"}));

    // The pointer is kept to compare identity: equal values alone would not tell updated rows from
    // rebuilt ones.
    TQzStateItem* first = Item(*FList, 0);
    FPackage->ResetAccess();
    EXPECT_EQ(States(), (std::vector<TQzCheckState>{cksUnChecked, cksUnChecked, cksUnChecked}));
    EXPECT_EQ(Item(*FList, 0), first) << "the rows are not made anew";
    // Without a package the list is empty; it does not fall back to the application's, as the
    // image and set pickers do.
    FList->SetPkgPrivileges(nullptr);
    EXPECT_EQ(FList->Items()->Count(), 0);
}

TEST_F(PrivilegesList, ItKeepsNoValueAndAnswersThePackagesDataLink) {
    ClickCheckOfRow(0);
    EXPECT_EQ(FormText(FList).find("xValue"), String::npos);
    EXPECT_EQ(FList->Perform(CM_GETDATALINK), reinterpret_cast<LRESULT>(FPackage->FieldDataLink()));
    // If the package had no data link, both sides of the check above would be zero and equal; this
    // one rules that out.
    EXPECT_NE(FList->Perform(CM_GETDATALINK), 0);
    FList->SetPkgPrivileges(nullptr);
    EXPECT_EQ(FList->Perform(CM_GETDATALINK), 0);
}

}  // namespace

// The settings store: the key a form's settings live under, the placement
// saved when the form's window goes and restored when it is first shown, and
// a stored placement that is damaged, foreign or hostile.
#include "companion_fixture.h"

#include "lib/foundation/runtime/placement.h"
#include "platform/classes/string_list.h"

namespace {

using CompanionSettings = CompanionTest;

// Splits a stored placement into its fields. An empty text gives an empty vector, so a missing
// entry, read with the default "", fails the checks for ten values.
std::vector<String> InfoValues(const String& text) {
    TStringList list;
    list.SetCommaText(text);
    std::vector<String> values;
    for (int i = 0; i < list.Count(); ++i) values.push_back(list[i]);
    return values;
}

// IdentName takes the place of the form's name when it is set. A number at the end of the name
// gives way to IdentInt, so FrOrder_2 with 7 becomes FrOrder_7, while other names have the number
// appended. Fr_Orders_ has no digits after its last underscore, so nothing is replaced and it
// keeps both underscores. The shared rows, with IdentInt 0, expect neither a number nor the
// __Show__ part.
TEST_F(CompanionSettings, TheKeyIsTheFormsIdentityWithItsNumberAndMode) {
    struct TCase {
        const char* FormName;
        const char* IdentName;
        Integer IdentInt;
        bool Shared;
        const char* Path;
    };
    const TCase cases[] = {
        {"FrOrder_2", "", 7, false, "FrOrder_7\\__Show__/"},  // a number the name carries is replaced
        {"Fr_Orders", "", 3, false, "Fr_Orders_3\\__Show__/"},
        {"Fr_Customers", "", 3, false, "Fr_Customers_3\\__Show__/"},  // not the same key as Fr_Orders
        {"Fr_Orders_", "", 3, false, "Fr_Orders__3\\__Show__/"},
        {"FrMain", "Orders", 3, false, "Orders_3\\__Show__/"},
        {"FrMain", "", 0, true, "FrMain\\"},
        {"FrMain", "Orders", 0, true, "Orders\\"},
    };
    MakeMainForm();
    for (const TCase& c : cases) {
        auto* form = Adopt(new TForm(nullptr));
        form->SetName(c.FormName);
        auto* companion = new TQzCForm(form);
        companion->SetIdentName(c.IdentName);
        companion->SetIdentInt(c.IdentInt);
        EXPECT_EQ(companion->KeyPath(c.Shared), c.Path) << c.FormName << " " << c.IdentInt;
    }
}

TEST_F(CompanionSettings, AFormShownModallyKeepsItsPlacementUnderTheModalPath) {
    MakeMainForm();
    FMain->Show();
    auto* form = MakeForm<TCompanionFormA>("FrOrders", "    IdentName = 'Orders'\n    IdentInt = 3\n");
    // Setting the result while the form is being shown ends the modal loop at once, so ShowModal
    // returns without any input.
    form->OnShow = [form](TObject*) { form->SetModalResult(mrOk); };
    EXPECT_EQ(form->ShowModal(), mrOk);
    // The companion still reports the modal mode after ShowModal has returned. The placement
    // written when the form is deleted depends on it to land under __Modal__.
    EXPECT_TRUE(form->CForm->Modal());
    // Taken off the fixture's list before the delete, so the list keeps no pointer to a deleted
    // form. This removes the last entry, so the form must be the one made most recently.
    FForms.pop_back();
    delete form;
    EXPECT_EQ(InfoValues(UserVars()->ReadString("Orders_3\\__Modal__/__Info__", "")).size(), 10u);
    EXPECT_EQ(UserVars()->FindPath("Orders_3\\__Show__/__Info__"), nullptr);
}

TEST_F(CompanionSettings, ClosingSavesThePlacementAndTheNextFormOfThatNameTakesItBack) {
    MakeMainForm();
    FMain->Show();
    auto* form = MakeForm<TCompanionFormA>("FrCustomers");
    form->Show();
    form->SetBounds(321, 234, 360, 250);
    ProcessPendingMessages();
    // The stored size is that of the client area, not the 360 by 250 given to SetBounds, so it is
    // read here while the window still exists.
    const int clientWidth = form->ClientWidth(), clientHeight = form->ClientHeight();
    form->Close();
    FForms.pop_back();
    delete form;
    const std::vector<String> saved = InfoValues(UserVars()->ReadString("FrCustomers\\__Show__/__Info__", ""));
    ASSERT_EQ(saved.size(), 10u);
    EXPECT_EQ(saved[0], "321");
    EXPECT_EQ(saved[1], "234");
    EXPECT_EQ(saved[2], std::to_string(clientWidth));
    EXPECT_EQ(saved[3], std::to_string(clientHeight));
    // Field 4 is the window state, 0 for normal. Field 9 is the pixels per inch in force when the
    // placement was saved.
    EXPECT_EQ(saved[4], "0");
    EXPECT_EQ(saved[9], std::to_string(Screen->PixelsPerInch()));

    // The same name gives the same key, which is how the new form finds the placement. It is read
    // on the first Show and not on creation, so Left goes from 200 to 321 only then.
    auto* again = MakeForm<TCompanionFormA>("FrCustomers");
    EXPECT_EQ(again->Left(), 200) << "the designed place until it is shown";
    again->Show();
    EXPECT_EQ(again->Left(), 321);
    EXPECT_EQ(again->Top(), 234);
    EXPECT_EQ(again->ClientWidth(), clientWidth);
    EXPECT_EQ(again->ClientHeight(), clientHeight);
}

TEST_F(CompanionSettings, WithoutSettingsTheFormIsCentredAndTakesItsInitialState) {
    MakeMainForm();
    FMain->Show();
    auto* form = MakeForm<TCompanionFormA>("FrNew", "    CenterOptions = ceoScreen\n    InitState = wsMaximized\n");
    form->Show();
    ProcessPendingMessages();
    EXPECT_EQ(form->WindowState(), wsMaximized);
    // The centred position can only be seen once the form leaves the maximised state. For the 300
    // by 200 form on a 1920 by 1080 screen it is (810, 440).
    form->SetWindowState(wsNormal);
    ProcessPendingMessages();
    EXPECT_EQ(form->Left(), (1920 - 300) / 2);
    EXPECT_EQ(form->Top(), (1080 - 200) / 2);
}

TEST_F(CompanionSettings, AFormNeverShownLeavesTheStoredPlacementAlone) {
    MakeMainForm();
    UserVars()->WriteString("FrQuiet\\__Show__/__Info__", "11,22,333,244,0,-1,-1,-1,-1,96");
    auto* form = MakeForm<TCompanionFormA>("FrQuiet");
    // Deleted without a Show. Its designed bounds were never the user's choice, so the entry must
    // stay as it was, character for character.
    FForms.pop_back();
    delete form;
    EXPECT_EQ(UserVars()->ReadString("FrQuiet\\__Show__/__Info__", ""), "11,22,333,244,0,-1,-1,-1,-1,96");
}

TEST_F(CompanionSettings, DamagedOrHostileSettingsShowTheFormOnAMonitorAndLoseNothingElse) {
    // Each row spoils one aspect of the ten fields. Where only the position, the state or the
    // pixels per inch is out of range, the stored client width of 350 is still used. With a wrong
    // number of fields, text in place of numbers, or an absurd or negative size, the form keeps
    // its designed width.
    struct TCase {
        const char* Info;
        bool SizeKept;  // the stored client size (above the designed minimum) is taken
    };
    const TCase cases[] = {
        {"a,b,c,d,e,f,g,h,i,j", false},
        {"10,20,300,200,0,-1,-1,-1", false},          // too few
        {"10,20,300,200,0,-1,-1,-1,-1,96,5", false},  // too many
        {"10,20,99999999,99999999,0,-1,-1,-1,-1,96", false},
        {"-50000,-50000,350,250,0,-1,-1,-1,-1,96", true},
        {"60000,40000,350,250,0,-1,-1,-1,-1,96", true},
        {"10,20,350,250,7,-1,-1,-1,-1,0", true},
        {"10,20,-250,-150,0,-1,-1,-1,-1,96", false},
    };
    MakeMainForm();
    FMain->Show();
    for (const TCase& c : cases) {
        // Written anew for each row, because deleting the form in the previous round stored a
        // fresh placement over it.
        UserVars()->WriteString("FrHurt\\__Show__/__Info__", c.Info);
        // A neighbouring entry under the same key, to show that a bad placement does not cause the
        // rest of the form's settings to be dropped.
        UserVars()->WriteString("FrHurt\\__Show__/Grid", "kept");
        auto* form = MakeForm<TCompanionFormA>("FrHurt", "    CenterOptions = ceoScreen\n");
        const int designedWidth = form->ClientWidth();
        EXPECT_NO_THROW(form->Show()) << c.Info;
        EXPECT_EQ(form->WindowState(), wsNormal) << c.Info;
        EXPECT_EQ(form->ClientWidth(), c.SizeKept ? 350 : designedWidth) << c.Info;
        const TRect onScreen = Screen->Monitors(0)->WorkareaRect();
        TRect shared;
        // An overlap alone would allow a form whose caption is out of reach above or to the left,
        // so the two checks below also require its top left corner not to lie before that of the
        // work area.
        EXPECT_TRUE(IntersectRect(shared, form->BoundsRect(), onScreen)) << c.Info;
        EXPECT_GE(form->Left(), onScreen.Left) << c.Info;
        EXPECT_GE(form->Top(), onScreen.Top) << c.Info;
        EXPECT_EQ(UserVars()->ReadString("FrHurt\\__Show__/Grid", ""), "kept") << c.Info;
        FForms.pop_back();
        delete form;
        EXPECT_EQ(InfoValues(UserVars()->ReadString("FrHurt\\__Show__/__Info__", "")).size(), 10u)
            << "closing writes a sound placement again: " << c.Info;
    }
}

// Placements a maximised or moved window left behind, partly or wholly off
// the screen, come back whole on the work area.
TEST_F(CompanionSettings, ARestoredPlacementStaysWholeOnTheWorkArea) {
    // The position is stored for the normal state even where the state field is 2, maximised. In
    // the third row 1800 + 350 passes the right edge of a 1920 wide screen, so the form has to
    // move left; the last two rows cross the left and the top edge.
    struct TCase {
        const char* Info;
        TWindowState State;
    };
    const TCase cases[] = {
        {"-1000,-972,1920,1080,0,-1,-1,-1,-1,96", wsNormal}, {"-457,-304,1920,1080,2,-1,-1,-1,-1,96", wsMaximized},
        {"1800,1000,350,250,0,-1,-1,-1,-1,96", wsNormal},    {"-200,100,350,250,0,-1,-1,-1,-1,96", wsNormal},
        {"300,-15,350,250,0,-1,-1,-1,-1,96", wsNormal},
    };
    MakeMainForm();
    FMain->Show();
    const TRect area = Screen->Monitors(0)->WorkareaRect();
    for (const TCase& c : cases) {
        UserVars()->WriteString("FrMoved\\__Show__/__Info__", c.Info);
        auto* form = MakeForm<TCompanionFormA>("FrMoved");
        form->Show();
        ProcessPendingMessages();
        EXPECT_EQ(form->WindowState(), c.State) << c.Info;
        // Leaving the maximised state brings out the normal bounds, which are the ones being
        // checked. For the other rows this changes nothing.
        form->SetWindowState(wsNormal);
        ProcessPendingMessages();
        // These are the outer bounds, while the stored size is the client's. All four edges must
        // lie inside, so a stored size larger than the work area has to be reduced as well as
        // moved.
        const TRect placed = form->BoundsRect();
        EXPECT_GE(placed.Left, area.Left) << c.Info;
        EXPECT_GE(placed.Top, area.Top) << c.Info;
        EXPECT_LE(placed.Right, area.Right) << c.Info;
        EXPECT_LE(placed.Bottom, area.Bottom) << c.Info;
        FForms.pop_back();
        delete form;
    }
}

// A form made in code while the program loads (a splash) and shown at once
// has its companion loaded only with the next form read: that load must not
// take it off the screen again.
TEST_F(CompanionSettings, AFormShownBeforeItsCompanionLoadedStaysShown) {
    MakeMainForm();
    FMain->Show();
    auto* early = new TForm(nullptr);
    early->SetName("FrEarly");
    early->SetBorderStyle(bsNone);
    early->SetBounds(100, 100, 200, 120);
    auto* companion = new TQzCForm(early);
    companion->SetName("CForm");
    // Keeps stored placements out of this test, which is only about visibility.
    companion->SetRegisterOptions(reoNone);
    early->Show();
    ProcessPendingMessages();
    ASSERT_TRUE(IsWindowVisible(early->Handle()));
    // The next form read runs the deferred loads, the early companion's too.
    MakeForm<TCompanionFormA>("FrNext");
    ProcessPendingMessages();
    // The form's own flag and the state of its window are checked separately, since one could
    // change without the other.
    EXPECT_TRUE(early->Visible());
    EXPECT_TRUE(IsWindowVisible(early->Handle()));
    // Made with plain new and not given to the fixture, so the test deletes it itself. The
    // companion, created with the form as owner, goes with it.
    delete early;
}

TEST_F(CompanionSettings, WithRegisterOptionsNoneNothingIsRestoredOrSaved) {
    MakeMainForm();
    FMain->Show();
    UserVars()->WriteString("FrFree\\__Show__/__Info__", "11,22,333,244,0,-1,-1,-1,-1,96");
    // CenterOptions is ceoNone as well, since centring would also move the form. Left can then
    // only be 200, the designed value, unless the stored 11 was taken.
    auto* form = MakeForm<TCompanionFormA>("FrFree", "    RegisterOptions = reoNone\n    CenterOptions = ceoNone\n");
    int loaded = 0;
    form->CForm->OnLoadRegistry = [&](TObject*) { ++loaded; };
    form->Show();
    EXPECT_EQ(form->Left(), 200);
    EXPECT_EQ(loaded, 0);
    // Moves the form away from both the designed and the stored place, so that a save on closing
    // would change the entry and be noticed.
    form->SetLeft(500);
    FForms.pop_back();
    delete form;
    EXPECT_EQ(UserVars()->ReadString("FrFree\\__Show__/__Info__", ""), "11,22,333,244,0,-1,-1,-1,-1,96");
}

}  // namespace

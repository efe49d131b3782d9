// GridTour as a new user meets it: started as built, logged in as the README
// says, every command of its menu, its options, pickers and window, and the
// data typed, posted and read back, with real mouse and keys.
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

#include "journeys/journey_fixture.h"
#include "journeys/gridtour_steps.h"

namespace {

// The menu of the main form: its group, the entry and the form it opens,
// and the sub-group between them, if any.
struct TCase {
    const char* Group;
    const char* Entry;
    const char* Form;
    const char* SubGroup = nullptr;
};

const TCase MenuCases[] = {
    {"miTQzDbGrid", "miExDbGrid1", "FrExDbGrid1"},
    {"miTQzDbGrid", "miExDbGrid2", "FrExDbGrid2"},
    {"miTQzDbGrid", "miExDbGrid3", "FrExDbGrid3"},
    {"miTQzDbGrid", "miExDbGrid4", "FrExDbGrid4"},
    {"miTQzDbGrid", "miExDbGrid5", "FrExDbGrid5"},
    {"miTQzDbGrid", "miExDbGrid6", "FrExDbGrid6"},
    {"miTQzGrid", "miExGrid1", "FrExGrid1"},
    {"miTQzGrid", "miExGrid2", "FrExGrid2"},
    {"miTQzGrid", "miExGrid3", "FrExGrid3"},
    {"miTQzGrid", "miExGrid4", "FrExGrid4"},
    {"miTQzTree", "miExTree1", "FrExTree1"},
    {"miTQzTree", "miExTree2", "FrExTree2"},
    {"miTQzTree", "miExTreePrivileges1", "FrTreePrivileges1"},
    {"miTQzDbLookupComboBox", "miExDbLookup1", "FrExDbLookup1"},
    {"miTQzDbLookupComboBox", "miExDbLookup2", "FrExDbLookup2"},
    {"miForm", "miExample1", "FrCustomer1", "MiCustomers"},
    {"miForm", "miExample2", "FrCustomer2", "MiCustomers"},
    {"miForm", "miCities", "FrCities1"},
    {"miForm", "miCountries", "FrCountries1"},
    {"miForm", "miPayments", "FrPayments1"},
    {"miForm", "miInvoicing", "FrInvoicing1"},
    {"miForm", "miProducts", "FrProducts1"},
};

// The number a text shows, read as a user reads it: digits, the sign and the
// decimal point; group separators are left out.
double ShownNumber(const std::string& text) {
    std::string digits;
    for (const char c : text)
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') digits += c;
    return digits.empty() ? -1 : std::strtod(digits.c_str(), nullptr);
}

class GridTourJourney : public JourneyTest {
protected:
    void SetUp() override {
        Open("QZ_JOURNEY_GRIDTOUR", "gridtour");
        Program->Start("FrUsers1T");
        Program->Step("login_list");
    }

    bool LoggedIn() { return Program->Control("FrDemoMain/SBOptions").Visible; }

    void LogInWithClicks() {
        LogInAsJohnWithClicks(*Program);
        Program->Step("logged_in");
    }

    void OpenFromMenu(const TCase& entry) {
        ::OpenFromMenu(*Program, entry.Group, entry.Entry, entry.Form, entry.SubGroup);
    }

    // What the layout checker finds on the main form and the example it holds.
    std::string LayoutFaultsOf(const std::string& example) {
        std::string found;
        for (const std::string& form : {std::string("FrDemoMain"), example})
            for (const TJourneyLayoutFault& fault : Program->LayoutFaults(form))
                found += "\n  " + fault.Form + "/" + fault.Control + ": " + fault.What;
        return found;
    }

    // "12,5" typed over the first product's price in the session of
    // `language` (the picker's entry) and stored with "Update record", each
    // box the program shows answered with Enter; what the database then holds
    // for that price.
    std::string TypeCommaPrice(int language) {
        if (language != 0) Pick("SBLanguage", "FrTool2", "LBLang", language);
        OpenFromMenu(MenuCases[21]);
        Program->Click("FrProducts1/EdSellPrice");
        Program->Key("ctrl+a");
        Program->Type("12,5");
        Program->SetBoxesAllowed(true);
        Program->Key("Tab");
        Program->Step("comma_price_typed");
        Program->Click("FrProducts1/BtOk");
        // A refusal may come at the Tab and again at the button.
        for (int quiet = 0, boxes = 0; quiet < 20 && boxes < 5; ++quiet) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!Program->ErrorBox()) continue;
            Program->Step("comma_price_box");
            Program->Key("Return");
            quiet = 0;
            ++boxes;
        }
        Program->SetBoxesAllowed(false);
        return StoredRows(*Program, "Select SellPrice from Products where Code = 1");
    }

    void CloseActiveList(const std::string& form) {
        Program->Click("FrDemoMain/SBCloseListActive");
        Program->WaitForNoForm(form);
    }

    // Opens a picker from its button and clicks its entry `index`.
    void Pick(const std::string& button, const std::string& picker, const std::string& list, int index) {
        Program->Click("FrDemoMain/" + button);
        Program->WaitForForm(picker);
        Program->Step(picker + "_open");
        const TJourneyControl entries = Program->Control(picker + "/" + list);
        // Entries of 40 pixels below a margin of 4.
        Program->ClickAt(entries.Rect.CentreX(), entries.Rect.Top + 4 + 40 * index + 20);
        Program->WaitForNoForm(picker);
    }
};

TEST_F(GridTourJourney, TheReadmesLoginsWorkAsTyped) {
    // An administrator keeps his users: his password leads to their form.
    Program->Click("FrUsers1T/RBAdmins");
    ChoosePerson(*Program, "Admin");
    Program->Step("admin_password");
    Program->Type("admin");
    Program->Key("Return");
    Program->WaitForForm("FrUsers2");
    Program->Step("admin_users");
    Program->Click("FrUsers2/BtCancel");
    Program->WaitForForm("FrUsers1T");

    // A user reaches the tour with his password and Enter.
    Program->Click("FrUsers1T/RBUsers");
    ChoosePerson(*Program, "John");
    Program->Type("john");
    Program->Key("Return");
    Program->WaitFor("the tour after john's login", [&] { return LoggedIn(); });
    Program->Step("john_logged_in");
}

TEST_F(GridTourJourney, EveryMenuCommandOpensAndCloses) {
    LogInWithClicks();
    for (const TCase& entry : MenuCases) {
        OpenFromMenu(entry);
        Program->Step(entry.Form);
        CloseActiveList(entry.Form);
    }
    Program->Click("FrDemoMain/SBAbout");
    Program->WaitForForm("FrAbout1");
    Program->Step("about");
    CloseActiveList("FrAbout1");
}

// Each form of the menu as the layout checker sees it on the real screen.
TEST_F(GridTourJourney, EveryMenuFormIsLaidOutCleanly) {
    LogInWithClicks();
    for (const TCase& entry : MenuCases) {
        OpenFromMenu(entry);
        std::string found;
        for (const TJourneyLayoutFault& fault : Program->LayoutFaults(entry.Form))
            found += "\n  " + fault.Form + "/" + fault.Control + ": " + fault.What;
        EXPECT_EQ(found, "") << entry.Form;
        CloseActiveList(entry.Form);
    }
}

// The examples whose buttons once cut their longer French and German
// captions, in each language of the picker after English.
TEST_F(GridTourJourney, LongerTextsFitInEveryLanguage) {
    LogInWithClicks();
    const TCase examples[] = {MenuCases[4], MenuCases[12]};
    for (int language = 1; language <= 4; ++language) {
        Pick("SBLanguage", "FrTool2", "LBLang", language);
        const std::string shown = Program->Control("FrDemoMain/SBLanguage").Text;
        for (const TCase& entry : examples) {
            OpenFromMenu(entry);
            std::string found;
            for (const TJourneyLayoutFault& fault : Program->LayoutFaults(entry.Form))
                found += "\n  " + fault.Form + "/" + fault.Control + ": " + fault.What;
            EXPECT_EQ(found, "") << entry.Form << " in " << shown;
            CloseActiveList(entry.Form);
        }
    }
}

TEST_F(GridTourJourney, OptionsOkAndCancelKeepTheOpenForms) {
    LogInWithClicks();
    OpenFromMenu(MenuCases[0]);
    for (const char* button : {"BtOk", "BtCancel"}) {
        Program->Click("FrDemoMain/SBOptions");
        Program->WaitForForm("FrOptions1");
        Program->Step(std::string("options_before_") + button);
        Program->Click(std::string("FrOptions1/") + button);
        Program->WaitForNoForm("FrOptions1");
        Program->Step(std::string("options_after_") + button);
        EXPECT_TRUE(Program->FindForm(MenuCases[0].Form)) << button << " closed the example too";
        EXPECT_TRUE(LoggedIn()) << button << " ended the session";
    }
}

TEST_F(GridTourJourney, SchemesAndLanguagesArePickedTwice) {
    LogInWithClicks();
    OpenFromMenu(MenuCases[0]);
    for (int round = 0; round < 2; ++round) {
        Pick("SBConfig", "FrTool1", "LBConfig", 1 - round);
        Program->Step("scheme_" + std::to_string(round));
    }
    const std::string english = Program->Control("FrDemoMain/SBLanguage").Text;
    Pick("SBLanguage", "FrTool2", "LBLang", 1);
    Program->Step("spanish");
    EXPECT_NE(Program->Control("FrDemoMain/SBLanguage").Text, english) << "the language button names the language";
    Pick("SBLanguage", "FrTool2", "LBLang", 0);
    Program->Step("english_again");
    EXPECT_EQ(Program->Control("FrDemoMain/SBLanguage").Text, english);
}

// Dragged by the titles on its band, the window follows the pointer, and the
// pickers then drop from their buttons where the window now stands.
TEST_F(GridTourJourney, TheBandMovesTheWindowAndThePickersFollowIt) {
    LogInWithClicks();
    struct TCase {
        const char* Title;
        int Dx, Dy;
    };
    const TCase drags[] = {{"LaTitle", 160, 90}, {"LaSubTitle", -160, -90}, {"LaTitle", 120, -60}};
    for (const TCase& drag : drags) {
        const TJourneyRect before = Program->FindForm("FrDemoMain")->Rect;
        const TJourneyRect title = Program->Control(std::string("FrDemoMain/") + drag.Title).Rect;
        Program->DragFromTo(title.CentreX(), title.CentreY(), title.CentreX() + drag.Dx, title.CentreY() + drag.Dy);
        Program->WaitFor(std::string("the window to follow a drag of ") + drag.Title, [&] {
            const TJourneyRect now = Program->FindForm("FrDemoMain")->Rect;
            return now.Left == before.Left + drag.Dx && now.Top == before.Top + drag.Dy;
        });
        for (const auto& [button, picker] : {std::pair{"SBConfig", "FrTool1"}, std::pair{"SBLanguage", "FrTool2"}}) {
            const TJourneyRect under = Program->Control(std::string("FrDemoMain/") + button).Rect;
            Program->Click(std::string("FrDemoMain/") + button);
            Program->WaitForForm(picker);
            Program->Step(std::string("moved_") + picker);
            const TJourneyRect dropped = Program->FindForm(picker)->Rect;
            EXPECT_EQ(dropped.Left, under.Left) << picker << " after dragging " << drag.Title;
            EXPECT_EQ(dropped.Top, under.Top + under.Height + 1) << picker << " after dragging " << drag.Title;
            Program->Key("Escape");
            Program->WaitForNoForm(picker);
        }
    }
}

TEST_F(GridTourJourney, TheWindowFollowsItsSizeAndKeepsItAfterARestart) {
    LogInWithClicks();
    OpenFromMenu(MenuCases[6]);
    const TJourneyRect before = Program->FindForm("FrDemoMain")->Rect;
    const TJourneyRect hostedBefore = Program->FindForm("FrExGrid1")->Rect;

    Program->Click("FrDemoMain/SBMaximize");
    Program->WaitFor("the main form to fill the screen",
                     [&] { return Program->FindForm("FrDemoMain")->Rect.Width >= TJourneyDisplay::ScreenWidth - 8; });
    Program->Step("maximised");
    EXPECT_GT(Program->FindForm("FrExGrid1")->Rect.Width, hostedBefore.Width) << "the example follows the window";
    EXPECT_EQ(LayoutFaultsOf("FrExGrid1"), "") << "maximised";

    // The restore button, shown in the maximise button's place, gives the
    // window its size back.
    Program->Click("FrDemoMain/SBRestore");
    Program->WaitFor("the main form back to its size",
                     [&] { return Program->FindForm("FrDemoMain")->Rect.Width == before.Width; });
    Program->Step("restored");

    // The size grip at the bottom right corner, dragged as a user does.
    const int gripX = before.Left + before.Width - 4, gripY = before.Top + before.Height - 4;
    Program->DragFromTo(gripX, gripY, gripX + 200, gripY + 120);
    Program->WaitFor("the main form to take the dragged size",
                     [&] { return Program->FindForm("FrDemoMain")->Rect.Width >= before.Width + 150; });
    Program->WaitFor("the example to follow the dragged size",
                     [&] { return Program->FindForm("FrExGrid1")->Rect.Width >= hostedBefore.Width + 150; });
    Program->Step("resized");
    EXPECT_EQ(LayoutFaultsOf("FrExGrid1"), "") << "resized";
    const TJourneyRect resized = Program->FindForm("FrDemoMain")->Rect;

    Program->Click("FrDemoMain/SBClose");
    EXPECT_EQ(Program->WaitForExit("GridTour closes by its close button"), 0);
    Program->Start("FrUsers1T");
    const TJourneyRect again = Program->FindForm("FrDemoMain")->Rect;
    Program->Step("restarted");
    EXPECT_EQ(again.Width, resized.Width);
    EXPECT_EQ(again.Height, resized.Height);
    EXPECT_EQ(again.Left, resized.Left);
    EXPECT_EQ(again.Top, resized.Top);
}

TEST_F(GridTourJourney, APriceAndANumberKeepTheirDecimals) {
    LogInWithClicks();
    const TCase& products = MenuCases[21];
    for (const std::string typed : {"39.90", "1234.5"}) {
        OpenFromMenu(products);
        Program->Click("FrProducts1/EdSellPrice");
        Program->Key("End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace");
        Program->Type(typed);
        Program->Step("typed_" + typed);
        Program->Click("FrProducts1/BtOk");
        // A record left unposted would ask before its form closes.
        CloseActiveList("FrProducts1");
        OpenFromMenu(products);
        Program->Step("read_back_" + typed);
        const std::string shown = Program->Control("FrProducts1/EdSellPrice").Text;
        EXPECT_DOUBLE_EQ(ShownNumber(shown), std::strtod(typed.c_str(), nullptr)) << "shown: " << shown;
        CloseActiveList("FrProducts1");
    }
}

// "12,5" typed as the first product's price and stored with "Update record"
// in the session of `language` (the picker's entry); what the database then
// holds for that price.
// In an English session the comma is no decimal separator: "12,5" is refused,
// never taken as 125.
TEST_F(GridTourJourney, APriceWithACommaIsRefusedInAnEnglishSession) {
    LogInWithClicks();
    const std::string before = StoredRows(*Program, "Select SellPrice from Products where Code = 1");
    EXPECT_EQ(TypeCommaPrice(0), before);
}

// In a German session the comma is the decimal separator: "12,5" is 12.5.
TEST_F(GridTourJourney, APriceWithACommaIsTakenInAGermanSession) {
    LogInWithClicks();
    EXPECT_EQ(TypeCommaPrice(3), "12.5");
}

TEST_F(GridTourJourney, TheWheelScrollsAGrid) {
    LogInWithClicks();
    OpenFromMenu(MenuCases[6]);
    const std::vector<TJourneyCell> before = Program->Cells("FrExGrid1/QzGrid");
    ASSERT_FALSE(before.empty());
    const TJourneyControl grid = Program->Control("FrExGrid1/QzGrid");
    Program->Wheel(grid.Rect.CentreX(), grid.Rect.CentreY(), true, 3);
    Program->WaitFor("the grid to scroll down under the wheel",
                     [&] { return Program->Cells("FrExGrid1/QzGrid").front().Row > before.front().Row; });
    Program->Step("wheel_down");
    Program->Wheel(grid.Rect.CentreX(), grid.Rect.CentreY(), false, 3);
    Program->WaitFor("the grid to scroll back under the wheel",
                     [&] { return Program->Cells("FrExGrid1/QzGrid").front().Row == before.front().Row; });
    Program->Step("wheel_up");
}

TEST_F(GridTourJourney, ARowIsEditedAppendedAndDeleted) {
    LogInWithClicks();
    OpenFromMenu(MenuCases[0]);
    const std::string grid = "FrExDbGrid1/DbGrid";
    const TJourneyGrid before = Program->Grid(grid);
    ASSERT_GE(before.Cells.size(), 2u);
    // The second cell of the first row: a text of the record, not its key.
    const TJourneyCell target = before.Cells[1];
    const auto cellText = [&](int row) {
        for (const TJourneyCell& cell : Program->Cells(grid))
            if (cell.Row == row && cell.Field == target.Field) return cell.Text;
        return std::string();
    };

    Program->ClickAt(target.Rect.CentreX(), target.Rect.CentreY());
    Program->Key("F2 End");
    Program->Type("Q");
    Program->Key("Return Down Up");
    Program->WaitFor("the edited cell to keep its text", [&] { return cellText(0) == target.Text + "Q"; });
    Program->Step("edited");

    Program->Key("ctrl+End Down");
    Program->WaitFor("a row appended below the last", [&] { return Program->Grid(grid).Rows == before.Rows + 1; });
    Program->Type("Journey");
    Program->Key("Up");
    Program->Step("appended");
    Program->Key("Down");
    Program->SetBoxesAllowed(true);
    Program->Key("ctrl+Delete");
    Program->WaitFor("the question before the delete", [&] { return Program->ErrorBox().has_value(); });
    Program->Step("delete_asked");
    Program->Key("Return");
    Program->WaitFor("the question to go", [&] { return !Program->ErrorBox().has_value(); });
    Program->SetBoxesAllowed(false);
    Program->WaitFor("the appended row deleted", [&] { return Program->Grid(grid).Rows == before.Rows; });
    Program->Step("deleted");
}

TEST_F(GridTourJourney, ATitleDraggedAboveTheGridGroupsIt) {
    LogInWithClicks();
    OpenFromMenu(MenuCases[6]);
    const std::string grid = "FrExGrid1/QzGrid";
    const TJourneyGrid before = Program->Grid(grid);
    ASSERT_EQ(before.GroupLevels, 0);
    const TJourneyTitle* customer = nullptr;
    for (const TJourneyTitle& title : before.Titles)
        if (title.Caption == "Customer") customer = &title;
    ASSERT_NE(customer, nullptr) << "no Customer title";
    const TJourneyControl box = Program->Control(grid);
    // The grouping panel heads the grid's client area.
    Program->DragFromTo(customer->Rect.CentreX(), customer->Rect.CentreY(), box.Rect.Left + 40, box.Rect.Top + 6);
    Program->WaitFor("the grid grouped by the customer", [&] { return Program->Grid(grid).GroupLevels == 1; });
    Program->Step("grouped");
}

// The examples whose grids show pictures: their cells are read, and the
// request after them is answered as ever.
TEST_F(GridTourJourney, TheCellsOfGridsWithPicturesAreRead) {
    LogInWithClicks();
    const std::pair<const TCase&, std::string> examples[] = {
        {MenuCases[7], "FrExGrid2/QzGrid"}, {MenuCases[8], "FrExGrid3/QzGrid"}, {MenuCases[11], "FrExTree2/QzTree"}};
    for (const auto& [entry, grid] : examples) {
        OpenFromMenu(entry);
        for (int round = 0; round < 2; ++round) {
            const std::vector<TJourneyCell> cells = Program->Cells(grid);
            EXPECT_FALSE(cells.empty()) << grid;
            EXPECT_TRUE(Program->Control(grid).Visible) << grid;
        }
        CloseActiveList(entry.Form);
    }
}

}  // namespace

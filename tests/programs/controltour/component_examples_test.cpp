// The examples page and the mini-notebook: records filed under the letter
// of their surname, moved into the package as they change letter, kept in
// the notebook's own file between openings; the calculator and calendar
// examples remembering their last value.
#include <atomic>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

#include "component_fixture.h"
#include "lib/application/application.h"
#include "lib/controls/label.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/panels/move_form.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/datetime.h"
#include "programs/common/system_pictures.h"
#include "programs/controltour/pages/wd_ex1.h"
#include "programs/controltour/pages/wd_examples1.h"
#include "lib/controls/speed_button.h"

namespace {

namespace fs = std::filesystem;

// Outer spaces are dropped, then a first character from A to Z is the letter itself: "  Zola "
// gives 'Z'. Lower case is not raised, so "smith" goes under '+', as do digits, signs and accented
// capitals. A blank surname gives '\0', which is no tab at all and must stay distinct from '+'.
TEST(NotebookLetters, ASurnameIsFiledUnderItsTrimmedCapitalInitialOrPlus) {
    const std::pair<const char*, char> cases[] = {
        {"Smith", 'S'}, {"  Zola ", 'Z'}, {"smith", '+'}, {"9 lives", '+'}, {"\u00c9bano", '+'},
        {"-Ann", '+'},  {"", '\0'},       {"   ", '\0'},  {"A", 'A'},
    };
    for (const auto& [surname, letter] : cases) EXPECT_EQ(NotebookLetter(surname), letter) << surname;
}

// Gives each test an application whose variables are stored in a folder of its own, and answers
// message dialogs in place of a user. Questions counts the dialogs asked and Answer is the button
// returned, so a test sets Answer before the click that asks.
class ComponentNotebook : public ComponentPageTest {
protected:
    void SetUp() override {
        ComponentPageTest::SetUp();
        // The counter is shared by the tests of one process and the process id separates processes
        // running side by side. The second test in process 4711 works in "notebook-4711-2".
        static std::atomic<int> counter{0};
        Folder =
            fs::path(OutputFile("")) / ("notebook-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // A process id can come round again, so a folder left by an earlier run is emptied first;
        // otherwise its stored records would appear in a notebook expected to be empty.
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        Application = &NewApplication();
        Application->SetRegisterVars(true);
        // Set before a test opens a page, so that the notebook's file lands in Folder, where the
        // tests look for it.
        Application->SetPathPkgVars(Folder.string());
        SetMessageDialogs(
            [this](const TQzMessageBoxRequest&) {
                ++Questions;
                return Answer;
            },
            nullptr, nullptr);
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it is taken out before the fixture goes.
        // The folder is deleted last, so that a file written during the base class's tear-down is
        // removed as well.
        SetMessageDialogs(nullptr, nullptr, nullptr);
        ComponentPageTest::TearDown();
        fs::remove_all(Folder);
    }

    TFrEx1& OpenNotebook() { return OpenPage<TFrEx1>(); }
    // Closes the notebook as its window goes, which writes its file.
    void CloseNotebook() {
        // The driver goes before the page it works on. A TFrEx1 reference obtained earlier dangles
        // after this call, so a test must take a new one from OpenNotebook.
        Driver.reset();
        Page.reset();
    }
    // The letters take tabs 0 to 25 and '+' takes tab 26, so 'S' is tab 18. The tests expect
    // picture 45 for a letter with records and 46 for an empty one.
    Integer TabImage(TFrEx1& notebook, char letter) {
        return notebook.PC->Tabs()->Items(letter == '+' ? 26 : letter - 'A')->Image()->Id();
    }
    // Looks up the tab's rectangle at the time of the click and aims at its middle, in the page
    // control's own coordinates: a tab from 10 to 30 is clicked at 20.
    void ClickLetter(TFrEx1& notebook, char letter) {
        const TRect r = notebook.PC->GetTabRect(notebook.PC->Tabs()->Items(letter == '+' ? 26 : letter - 'A'));
        Driver->Click("FrEx1/PC", {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        TDriver::Settle();
    }
    // Works as a user does, through the buttons and fields. The notebook may show another letter
    // afterwards: with A active, adding "Muster" leaves M active, so tests that need A click its
    // tab again.
    void AddRecord(const String& surname, const String& name) {
        Driver->Click("FrEx1/SBAdd");
        Driver->TypeInto("FrEx1/EdLastName", surname);
        Driver->TypeInto("FrEx1/EdFirstName", name);
        Driver->Click("FrEx1/SBOk");
    }

    fs::path Folder;
    TQzCApplication* Application = nullptr;
    int Questions = 0;
    TQzButtonKind Answer = bkiYes;
};

TEST_F(ComponentNotebook, ARecordOfAnotherLetterMovesIntoThePackageUnderThatLetter) {
    TFrEx1& notebook = OpenNotebook();
    EXPECT_EQ(notebook.ActiveLetter, 'A');
    EXPECT_EQ(TabImage(notebook, 'S'), 46);
    AddRecord("Smith", "John");
    // The fallback of -1 differs from the expected 0, so a count that was never written fails the
    // test instead of passing as an empty letter. Records lie under letter, index and field, as in
    // "S/0/LastName".
    EXPECT_EQ(notebook.QzPkgVars->ReadInteger("A/Count", -1), 0) << "the record left the tab of A";
    EXPECT_EQ(notebook.QzPkgVars->ReadInteger("S/Count", 0), 1);
    EXPECT_EQ(notebook.QzPkgVars->ReadString("S/0/LastName", ""), "Smith");
    EXPECT_EQ(notebook.QzPkgVars->ReadString("S/0/FirstName", ""), "John");
    EXPECT_EQ(TabImage(notebook, 'S'), 45);
    EXPECT_EQ(TabImage(notebook, 'A'), 46);
}

// Every letter's tab lies within the notebook, so a record filed under a
// later letter is a click away.
TEST_F(ComponentNotebook, EveryLetterTabCanBeClickedAndShowsItsRecords) {
    TFrEx1& notebook = OpenNotebook();
    AddRecord("Muster", "Max");
    // Adding Muster has left M active, so A is chosen first; without that, the later click on M
    // would prove nothing, as its record would already be showing.
    ClickLetter(notebook, 'A');
    ASSERT_TRUE(notebook.Records.empty());
    const TRect inside{0, 0, notebook.PC->Width(), notebook.PC->Height()};
    for (Integer tab = 0; tab < notebook.PC->Tabs()->Count(); ++tab) {
        const TRect rect = notebook.PC->GetTabRect(notebook.PC->Tabs()->Items(tab));
        TRect shown;
        // The intersection equals the tab's rectangle just when the tab lies wholly inside. A tab
        // one pixel over the edge yields a smaller rectangle, and one fully outside yields no
        // intersection.
        EXPECT_TRUE(IntersectRect(shown, rect, inside) && shown == rect) << "tab " << tab << " is cut or hidden";
    }
    const TRect m = notebook.PC->GetTabRect(notebook.PC->Tabs()->Items('M' - 'A'));
    Driver->Click("FrEx1/PC", {(m.Left + m.Right) / 2, (m.Top + m.Bottom) / 2});
    TDriver::Settle();
    EXPECT_EQ(notebook.ActiveLetter, 'M');
    EXPECT_EQ(VarToStr(notebook.EdLastName->Value()), "Muster");
    Driver->SavePng("FrEx1", OutputFile("controltour_notebook.png"));
}

// A record stored with "Update record" under another letter than the one
// shown is shown where it went, as the last of that letter: the user sees it
// kept, not an empty notebook.
TEST_F(ComponentNotebook, UpdateRecordShowsTheRecordUnderTheLetterItWentTo) {
    TFrEx1& notebook = OpenNotebook();
    // Puts one record under M beforehand, so that Muster becomes the second there. The expected "2
    // of 2" then shows that the notebook went to the last record of the letter and not to its
    // first.
    AddRecord("Meier", "Anna");
    ClickLetter(notebook, 'A');
    ASSERT_EQ(notebook.ActiveLetter, 'A');
    AddRecord("Muster", "Max");
    EXPECT_EQ(notebook.ActiveLetter, 'M');
    EXPECT_EQ(VarToStr(notebook.PC->Value()), "M");
    EXPECT_EQ(VarToStr(notebook.EdLastName->Value()), "Muster");
    EXPECT_EQ(VarToStr(notebook.EdFirstName->Value()), "Max");
    EXPECT_EQ(VarToStr(notebook.QzLabel2->Value()), "2 of 2");
    EXPECT_EQ(notebook.EditState, 0);
}

// The index reads A-I, J-R, S-Z from left to right, and its columns stay
// where they are whichever letter is chosen.
TEST_F(ComponentNotebook, TheIndexReadsInOrderAndStaysInPlace) {
    TFrEx1& notebook = OpenNotebook();
    const auto tab = [&](char letter) { return notebook.PC->GetTabRect(notebook.PC->Tabs()->Items(letter - 'A')); };
    const TRect firstA = tab('A');
    // J, S and C lie in three different columns, so a layout that shifts the column of the chosen
    // tab is caught wherever it happens. Equal left edges mean one column, and a strictly smaller
    // one means a column further left.
    for (const char letter : {'J', 'S', 'C'}) {
        ClickLetter(notebook, letter);
        ASSERT_EQ(notebook.ActiveLetter, letter);
        EXPECT_EQ(tab('A'), firstA) << letter << " chosen";
        EXPECT_EQ(tab('I').Left, tab('A').Left) << letter << " chosen";
        EXPECT_LT(tab('A').Left, tab('J').Left) << letter << " chosen";
        EXPECT_EQ(tab('R').Left, tab('J').Left) << letter << " chosen";
        EXPECT_LT(tab('J').Left, tab('S').Left) << letter << " chosen";
        EXPECT_EQ(tab('Z').Left, tab('S').Left) << letter << " chosen";
    }
}

// Sized or maximised, the notebook keeps its caption buttons, its system
// menu button and its index at the right edge, its caption band moving it
// across the width, and lets its fields and index take the room.
TEST_F(ComponentNotebook, TheCaptionAndTheContentFollowTheWindowsSize) {
    TFrEx1& notebook = OpenNotebook();
    // These controls keep their distance from the right edge, so their left edges move by the full
    // 200. MoveTop and EdAddress are measured by width instead, because they stretch, and the
    // index also gains the 100 in height.
    const char* followers[] = {"SBMinimize", "SBMaximize", "SBRestore", "SBClose", "SBSystemMenu", "PC"};
    const auto lefts = [&] {
        std::vector<Integer> found;
        for (const char* name : followers) found.push_back(Driver->Find<TControl>(String("FrEx1/") + name).Left());
        return found;
    };
    const std::vector<Integer> before = lefts();
    const Integer moveWidth = notebook.MoveTop->Width(), indexHeight = notebook.PC->Height();
    const Integer fieldWidth = notebook.EdAddress->Width();
    notebook.SetBounds(notebook.Left(), notebook.Top(), notebook.Width() + 200, notebook.Height() + 100);
    TDriver::Settle();
    const std::vector<Integer> after = lefts();
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i] + 200) << followers[i];
    EXPECT_EQ(notebook.MoveTop->Width(), moveWidth + 200);
    EXPECT_EQ(notebook.PC->Height(), indexHeight + 100);
    EXPECT_EQ(notebook.EdAddress->Width(), fieldWidth + 200);
}

// The notebook paints a background of its own, that of ControlTour's other
// windows: the page it opens over does not show in its gaps.
TEST_F(ComponentNotebook, TheNotebookPaintsTheBackgroundOfControlToursWindows) {
    const TColor windows = RGB(170, 200, 230);
    // The colour is given to the set before the notebook opens, so finding it in the gaps shows
    // that the notebook paints from this set and not from a fixed colour or another set.
    Application->PkgDisplay()->SetsBackGround().Add("sb0015")->SetColor(windows);
    TFrEx1& notebook = OpenNotebook();
    const std::unique_ptr<TBitmap> shot = Driver->Capture("FrEx1");
    // Between the fields and the index, and below the record buttons.
    const TPoint gaps[] = {{notebook.PC->Left() - 8, notebook.PC->Top() + 100},
                           {notebook.EdAddress->Left(), notebook.ClientHeight() - 12}};
    for (const TPoint& gap : gaps)
        EXPECT_EQ(ColorToRGB(shot->Canvas()->Pixels(gap.X, gap.Y)), windows) << gap.X << "," << gap.Y;
}

// The notebook's skinned frame is its border, with all four caption buttons.
TEST_F(ComponentNotebook, TheFrameCarriesTheCaptionButtons) {
    TFrEx1& notebook = OpenNotebook();
    EXPECT_EQ(notebook.BorderStyle(), bsNone);
    struct TCase {
        const char* Path;
        TQzDefaultAction Action;
    };
    for (const TCase& c :
         {TCase{"FrEx1/SBMinimize", btaMinimize}, TCase{"FrEx1/SBMaximize", btaMaximize},
          TCase{"FrEx1/SBRestore", btaRestore}, TCase{"FrEx1/SBClose", btaClose}, TCase{"FrEx1/SBSystemMenu", btaMenu}})
        EXPECT_EQ(Driver->Find<TQzSpeedButton>(c.Path).DefaultAction(), c.Action) << c.Path;
}

// The previous and the next record buttons point their own ways: in the
// same state their faces differ.
TEST_F(ComponentNotebook, ThePreviousAndNextButtonsPointOppositeWays) {
    TFrEx1& notebook = OpenNotebook();
    // A disabled button may be drawn differently from an enabled one, so unequal states could make
    // the faces differ even if both arrows pointed the same way.
    ASSERT_EQ(notebook.SBPrior->Enabled(), notebook.SBNext->Enabled());
    const auto face = [&](const char* name) {
        const std::unique_ptr<TBitmap> shot = Driver->Capture(String("FrEx1/") + name);
        std::vector<TColor> pixels;
        for (int y = 0; y < shot->Height(); ++y)
            for (int x = 0; x < shot->Width(); ++x) pixels.push_back(shot->Canvas()->Pixels(x, y));
        return pixels;
    };
    EXPECT_NE(face("SBPrior"), face("SBNext"));
}

// A letter's tab shows whether the letter holds records: its picture
// changes once a record is filed under it.
TEST_F(ComponentNotebook, ALettersTabShowsWhetherItHoldsRecords) {
    // The two tab pictures, a dark and a light square.
    TQzPkgImages pictures(nullptr);
    // The pictures are stored under the two Ids the tabs use, and before the notebook opens, so
    // that the tab has something different to paint in its two states.
    pictures.SetPkgName("FixImages");
    for (const auto& [id, colour] : {std::pair<Integer, TColor>{45, clBlack}, {46, clWhite}}) {
        TBitmap bitmap;
        bitmap.SetSize(16, 16);
        // Its bottom-left pixel is the colour left transparent.
        bitmap.Canvas()->Brush()->SetColor(clFuchsia);
        bitmap.Canvas()->FillRect(TRect{0, 0, 16, 16});
        bitmap.Canvas()->Brush()->SetColor(colour);
        // FillRect leaves out the right and bottom edges, so the square covers pixels 2 to 13 and
        // a margin of two pixels keeps the transparent colour, including the bottom-left corner.
        bitmap.Canvas()->FillRect(TRect{2, 2, 14, 14});
        StorePackageBitmap(pictures, id, bitmap);
    }
    TFrEx1& notebook = OpenNotebook();
    const TQzTabControl* s = notebook.PC->Tabs()->Items('S' - 'A');
    // Settles before capturing and asks for the tab's rectangle again each time, so both readings
    // cover the tab where it is painted at that moment.
    const auto tabPixels = [&] {
        TDriver::Settle();
        const std::unique_ptr<TBitmap> shot = Driver->Capture("FrEx1/PC");
        const TRect r = notebook.PC->GetTabRect(s);
        std::vector<TColor> pixels;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) pixels.push_back(shot->Canvas()->Pixels(x, y));
        return pixels;
    };
    const std::vector<TColor> empty = tabPixels();
    AddRecord("Smith", "John");
    // Checks the picture's Id first, so that a failure in the next line points to the painting and
    // not to the filing of the record.
    ASSERT_EQ(TabImage(notebook, 'S'), 45);
    EXPECT_NE(tabPixels(), empty);
}

// With no surname there is no letter to file under, as NotebookLetter gives '\0', so the record
// has to remain under A, the active letter, and end the edit like any other.
TEST_F(ComponentNotebook, ARecordWithoutSurnameStaysUnderTheTabItWasEnteredIn) {
    TFrEx1& notebook = OpenNotebook();
    Driver->Click("FrEx1/SBAdd");
    Driver->TypeInto("FrEx1/EdFirstName", "Nobody");
    Driver->Click("FrEx1/SBOk");
    ASSERT_EQ(notebook.Records.size(), 1u);
    EXPECT_EQ(notebook.Records[0].FirstName, "Nobody");
    EXPECT_EQ(notebook.EditState, 0);
    EXPECT_EQ(TabImage(notebook, 'A'), 45);
}

TEST_F(ComponentNotebook, TheRecordsOfALetterAreKeptInTheNotebooksFileBetweenOpenings) {
    {
        // The block ends the life of this reference together with the notebook it refers to, so
        // the checks below can use just the reopened one.
        TFrEx1& notebook = OpenNotebook();
        AddRecord("Adams", "Ann");
        AddRecord("Allen", "Al");
        EXPECT_EQ(notebook.Records.size(), 2u);
        EXPECT_EQ(notebook.QzLabel2->Caption(), "2 of 2");
        CloseNotebook();
    }
    ASSERT_TRUE(fs::exists(Folder / "Notebook.pva"));
    TFrEx1& again = OpenNotebook();
    ASSERT_EQ(again.Records.size(), 2u);
    EXPECT_EQ(again.Records[1].LastName, "Allen");
    // Allen was showing when the notebook closed, but an opened letter begins with its first
    // record, so Adams is expected here while Allen is found at index 1.
    EXPECT_EQ(again.EdLastName->Text(), "Adams");
    EXPECT_EQ(TabImage(again, 'A'), 45);
}

TEST_F(ComponentNotebook, DeletingTheLastRecordOfALetterEmptiesItInTheFile) {
    OpenNotebook();
    AddRecord("Adams", "Ann");
    CloseNotebook();
    {
        TFrEx1& notebook = OpenNotebook();
        // Answer is still its default, bkiYes, so the one question asked is confirmed and the
        // record goes.
        Driver->Click("FrEx1/SBDelete");
        EXPECT_EQ(Questions, 1);
        EXPECT_TRUE(notebook.Records.empty());
        EXPECT_EQ(TabImage(notebook, 'A'), 46);
        CloseNotebook();
    }
    TFrEx1& again = OpenNotebook();
    // Read after reopening, so the values come from the file. The count must be there as 0, not
    // missing, which would read as -1, and the node of the deleted record must be gone too.
    EXPECT_EQ(again.QzPkgVars->ReadInteger("A/Count", -1), 0);
    EXPECT_EQ(again.QzPkgVars->FindPath("A/0"), nullptr);
}

TEST_F(ComponentNotebook, CancellingAnInsertRemovesTheEmptyRecordAndShowsTheLast) {
    TFrEx1& notebook = OpenNotebook();
    AddRecord("Adams", "Ann");
    AddRecord("Allen", "Al");
    // Steps back to Adams before adding, so that the record shown before the insert is not the
    // last one. After the insert is cancelled, the notebook must show Allen at index 1, which
    // tells "go to the last" from "go back to where it was".
    Driver->Click("FrEx1/SBPrior");
    Driver->Click("FrEx1/SBAdd");
    EXPECT_EQ(notebook.Records.size(), 3u);
    // No declines the cancelling, so the third record stays in place; the same button with Yes
    // then removes it and ends the edit.
    Answer = bkiNo;
    Driver->Click("FrEx1/SBCancel");
    EXPECT_EQ(notebook.Records.size(), 3u) << "No keeps the new record";
    Answer = bkiYes;
    Driver->Click("FrEx1/SBCancel");
    EXPECT_EQ(notebook.Records.size(), 2u);
    EXPECT_EQ(notebook.RecordIndex, 1);
    EXPECT_EQ(notebook.EdLastName->Text(), "Allen");
    EXPECT_EQ(notebook.EditState, 0);
}

TEST_F(ComponentNotebook, ChoosingATabSavesTheLetterAndTheLetterShownLastIsRemembered) {
    TFrEx1& notebook = OpenNotebook();
    AddRecord("Adams", "Ann");
    // The value is set in code and the page control's handler called directly, with no mouse
    // involved. Leaving A must store its record and load the empty B.
    notebook.PC->SetValue(Variant(String("B")));
    notebook.PCValidate(notebook.PC);
    EXPECT_EQ(notebook.ActiveLetter, 'B');
    EXPECT_TRUE(notebook.Records.empty());
    EXPECT_EQ(notebook.QzPkgVars->ReadInteger("A/Count", 0), 1);
    // The last letter is kept in the application's variables, not in the notebook's file, so it is
    // saved through this handler before the notebook closes and is read back at the next opening.
    notebook.CFormSaveRegistry(&notebook);
    EXPECT_EQ(Application->PkgVars()->ReadString(ActiveLetterPath, ""), "B");
    CloseNotebook();
    TFrEx1& again = OpenNotebook();
    EXPECT_EQ(again.ActiveLetter, 'B');
}

TEST_F(ComponentNotebook, TheCalculatorExampleKeepsTheValueOnlyWhenConfirmed) {
    OpenPage<TFrExamples1>();
    Application->PkgVars()->WriteFloat(SaveNumberPath, 2.5);
    Extended offered = 0;
    bool confirm = false;
    // Stands in for the calculator window: value comes in as the stored number and goes out as the
    // new one, and result says whether the user confirmed. The first click changes value to 7.25
    // without confirming, so 2.5 must stay stored; the second confirms, and 7.25 is stored.
    Application->OnCalculator = [&](TObject*, bool& result, Integer decimals, Extended& value) {
        EXPECT_EQ(decimals, 2);
        offered = value;
        value = 7.25;
        result = confirm;
    };
    Driver->Click("FrExamples1/SBEx2");
    EXPECT_EQ(offered, 2.5);
    EXPECT_EQ(Application->PkgVars()->ReadFloat(SaveNumberPath, -1), 2.5);
    confirm = true;
    Driver->Click("FrExamples1/LabEx2");
    EXPECT_EQ(Application->PkgVars()->ReadFloat(SaveNumberPath, -1), 7.25);
}

TEST_F(ComponentNotebook, TheCalendarExampleOpensOnNowWithoutAStoredDateAndStoresTheChoice) {
    OpenPage<TFrExamples1>();
    TDateTime offered = 0;
    // The time runs on during the click, so the offered date is held between two readings of Now
    // instead of being compared with one.
    const TDateTime before = Now();
    Application->OnCalendar = [&](TObject*, bool& result, TDateTime& date) {
        offered = date;
        date = EncodeDate(2024, 2, 29);
        result = true;
    };
    Driver->Click("FrExamples1/SBEx3");
    EXPECT_GE(offered, before);
    EXPECT_LE(offered, Now());
    // A TDateTime is a floating-point count of days, so the date is read back as a float. The
    // fallback of -1 would show that nothing was stored.
    EXPECT_EQ(Application->PkgVars()->ReadFloat(SaveDatePath, -1), EncodeDate(2024, 2, 29));
}

}  // namespace

// The customers example keeps its look, its order and its customer between
// runs, deletes a customer with the grid's key and is not closed over a
// change not saved yet; the pictures example
// holds the fishes' pictures the build drew and opens a fish's record from
// its row.
#include <algorithm>
#include <memory>

#include "examples_fixture.h"
#include "lib/application/application.h"
#include "lib/controls/speed_button.h"
#include "lib/data_aware/db_edit.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/keys.h"
#include "platform/windows/headless_backend.h"
#include "programs/gridtour/data/master_modules.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/ex_db_grid1.h"
#include "programs/gridtour/forms/ex_db_grid6.h"
#include "programs/gridtour/forms/gt_db_grid.h"
#include "tests/lib/drawing/picture_compare.h"

namespace {

// Works the customers example as a user would, by menu, title and button, and checks the outcome
// in three places: the form's own objects, the stored variables and the database.
class GridTourCustomersExample : public GridTourExamples {
protected:
    TFrExDbGrid1& OpenExample1() {
        ChooseMenu("miExDbGrid1");
        auto& example = Driver->Find<TFrExDbGrid1>("FrExDbGrid1");
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(Hosted(), &example);
        return example;
    }
    // The column's title clicked where it shows.
    void ClickTitle(TFrExDbGrid1& example, Integer id) {
        // The rectangle is taken in the grid's own coordinates, as the click is aimed at the grid.
        // A title from 40 to 100 is clicked at x = 70. It is read afresh for each click, so a
        // moved or resized column is still hit.
        const TRect title = example.Grid()->GetColumns()->ColumnById(id)->GetTitleRect();
        Driver->Click("FrExDbGrid1/DbGrid", {(title.Left + title.Right) / 2, (title.Top + title.Bottom) / 2});
        TDriver::Settle();
    }
    bool Down(const String& button) { return Driver->Find<TQzSpeedButton>("FrExDbGrid1/" + button).Down(); }
    TQzPkgVars& Vars() const { return *Main->CApplication->PkgVars(); }
};

TEST_F(GridTourCustomersExample, SortingByCodeDescendingIsStoredAndSetsItsIndex) {
    TFrExDbGrid1& example = OpenExample1();
    ClickTitle(example, 11);
    // The first click may land on either order, depending on the state the column was in; a second
    // click is made just when it did not give descending.
    if (example.Grid()->GetColumns()->ColumnById(11)->OrderType() != gotDescending) ClickTitle(example, 11);
    // The defaults are chosen to fail: a missing entry reads as -1 here and as true on the next
    // line, and neither passes.
    EXPECT_EQ(Vars().ReadInteger("General/Example1/ActiveIndex", -1), 11);
    EXPECT_FALSE(Vars().ReadBool("General/Example1/ActiveIndexO", true));
    EXPECT_EQ(example.Customers()->IndexName(), "idxCodeDesc");
    example.Customers()->First();
    // With the descending index in force the first record must hold the highest code, which the
    // database is asked for separately.
    EXPECT_EQ(example.Customers()->FieldByName("Code")->AsString(), Stored("Select Max(Code) from customers.db"));
}

TEST_F(GridTourCustomersExample, ReopeningRestoresTheSwitchesTheOrderAndTheCustomerInThePicture) {
    TFrExDbGrid1& example = OpenExample1();
    EXPECT_TRUE(Down("SBHeaders") && Down("SBRowVer") && Down("SBCustomInd")) << "the defaults";
    // Ordered while the titles show, then the switches.
    ClickTitle(example, 12);
    // A click toggles its button, so the three that were down go up and SBCustomOrder is expected
    // down afterwards. SBBands is left alone and has to come back unchanged.
    for (const char* button : {"SBHeaders", "SBRowVer", "SBCustomInd", "SBCustomOrder"})
        Driver->Click(String("FrExDbGrid1/") + button);
    // Customer 5 is current when the example closes, and is the one the reopened example must
    // stand on.
    ASSERT_TRUE(example.Customers()->Locate("Code", Variant(5), {}));
    example.CForm()->CloseForm(mrCancel);
    TDriver::Settle();
    // The cast gives null both for no hosted form and for a form of another class, so this does
    // not touch the closed `example`.
    ASSERT_EQ(dynamic_cast<TFrExDbGrid1*>(Hosted()), nullptr);

    // `example` belongs to the closed form; from here on the checks go through `again`.
    TFrExDbGrid1& again = OpenExample1();
    EXPECT_FALSE(Down("SBHeaders"));
    EXPECT_FALSE(Down("SBRowVer"));
    EXPECT_TRUE(Down("SBBands"));
    EXPECT_FALSE(Down("SBCustomInd"));
    EXPECT_TRUE(Down("SBCustomOrder"));
    // The buttons alone would not prove the restore, so the grid's own settings are checked as
    // well.
    EXPECT_FALSE(again.Grid()->HeaderCfg()->Visible());
    EXPECT_FALSE(again.Grid()->RowsCfg()->VertLines());
    EXPECT_EQ(again.Grid()->Indicator()->RowImage()->Id(), 37);
    EXPECT_EQ(again.Grid()->Order()->ImageAsc()->Id(), 46);
    TQzDbGridColumn* name = again.Grid()->GetColumns()->ColumnById(12);
    EXPECT_TRUE(name->OrderAct());
    // One click on the title does not fix the direction, so the expected index is derived from the
    // order found: "idxNameDesc" for descending, otherwise "idxName".
    EXPECT_EQ(again.Customers()->IndexName(), name->OrderType() == gotDescending ? "idxNameDesc" : "idxName");
    EXPECT_EQ(again.Customers()->FieldByName("Code")->AsInteger(), 5);
    ExpectPicture("FrExDbGrid1", "gridtour_db_grid_customers");
}

TEST_F(GridTourCustomersExample, TheFishesHaveTheirPicturesAndARowOpensItsRecordPicture) {
    ChooseMenu("miExDbGrid6");
    auto& example = Driver->Find<TFrExDbGrid6>("FrExDbGrid6");
    ASSERT_EQ(Hosted(), &example);
    TTable* fishes = example.Module()->TaBiolife();
    for (fishes->First(); !fishes->Eof(); fishes->Next())
        EXPECT_FALSE(fishes->FieldByName("Graphic")->IsNull()) << fishes->FieldByName("Common_Name")->AsString();
    // The loop ends past the last record. The record form opened below shows the current fish, so
    // the table goes back to the first one.
    fishes->First();
    TDriver::Settle();
    // The record button and the record form's buttons have their "System" glyphs.
    TQzGridInpButton* recordButton = example.Grid()->Columns()->ColumnById(8)->InpButton();
    EXPECT_NE(ResolvedImage(recordButton->ImageUp()), nullptr);
    EXPECT_NE(ResolvedImage(recordButton->ImageOver()), nullptr);
    // The record form is closed before the checks run, so what it showed is copied out into these
    // variables.
    String shownName, shownButtons, shownCaption;
    std::unique_ptr<TBitmap> recordPicture;
    // RunWhileShown marks its handler as run when the handler returns, so an idle call nested
    // inside it would enter it a second time. This flag is set before any other work to stop that.
    bool shown = false;
    ASSERT_TRUE(WhileShown<TFrExDbGrid61>([&] { example.ShowRecord(); },
                                          [&](TFrExDbGrid61& record) {
                                              // Capturing lets the modal loop idle into this again.
                                              if (shown) return;
                                              shown = true;
                                              auto& nameEdit = Driver->Find<TQzDbEdit>("FrExDbGrid61/EdCommonName");
                                              shownName = nameEdit.Text();
                                              shownCaption = nameEdit.ILabel()->Caption();
                                              // Nothing edited: the record's buttons only close.
                                              shownButtons = Driver->FindControl("FrExDbGrid61/BtOk").Caption() + "|" +
                                                             Driver->FindControl("FrExDbGrid61/BtCancel").Caption();
                                              // Captured before the close below, while the form is
                                              // still on screen.
                                              recordPicture = Driver->Capture("FrExDbGrid61");
                                              record.CForm()->CloseForm(mrCancel);
                                          }));
    // The table still stands on the first fish, so its field is the value the record form should
    // have shown.
    EXPECT_EQ(shownName, fishes->FieldByName("Common_Name")->AsString());
    EXPECT_EQ(shownButtons, "Ok|Cancel");
    EXPECT_EQ(shownCaption, "Common name") << "a caption, not the field's name";
    // Stays null if the handler ended before its capture, and is dereferenced on the next line.
    ASSERT_NE(recordPicture, nullptr);
    EXPECT_TRUE(MatchesReferencePicture(*recordPicture, "gridtour_db_grid_fish_record"));
    // Every row shows its record button, the fish's picture and its notes.
    ExpectPicture("FrExDbGrid6", "gridtour_db_grid_fishes");
}

TEST_F(GridTourCustomersExample, AClickedTitleShowsTheArrowOfItsOrder) {
    TFrExDbGrid1& example = OpenExample1();
    TQzDbGridColumn* name = example.Grid()->GetColumns()->ColumnById(12);
    // Turns the title's pixels into text, row by row, so that two states can be compared as
    // strings: pixels 0, 255, 0 become "0,255,0,". The grid is captured on its own, which makes
    // the title's rectangle valid in the picture.
    const auto titlePicture = [&] {
        const TRect title = name->GetTitleRect();
        std::unique_ptr<TBitmap> grid = Driver->Capture("FrExDbGrid1/DbGrid");
        String pixels;
        for (int y = title.Top; y < title.Bottom; ++y)
            for (int x = title.Left; x < title.Right; ++x) pixels += std::to_string(grid->Canvas()->Pixels(x, y)) + ",";
        return pixels;
    };
    ClickTitle(example, 12);
    ASSERT_TRUE(name->OrderAct());
    // Which order comes first is not assumed; it is enough that the second click gives a different
    // one.
    const TQzGridOrderType first = name->OrderType();
    const String firstTitle = titlePicture();
    ClickTitle(example, 12);
    ASSERT_NE(name->OrderType(), first);
    // Caption and background stay: only the arrow tells the two orders apart.
    EXPECT_NE(titlePicture(), firstTitle);
}

TEST_F(GridTourCustomersExample, CtrlDeleteDeletesTheCustomerAfterAsking) {
    // Inserted before the example opens, so that its table already holds the row. A customer of
    // the test's own also keeps the sample customers out of the deletion.
    Execute("Insert into customers.db (Code, Name) values (99, 'Passing Trade')");
    TFrExDbGrid1& example = OpenExample1();
    ASSERT_TRUE(example.Grid()->GetDataSet()->Locate("Code", Variant(99), {}));
    example.Grid()->SetFocus();
    TDriver::Settle();
    // Ctrl has to be down for the whole key press and is released right after, or later input
    // would count as Ctrl combinations.
    Driver->Display().KeyDown(VK_CONTROL);
    Driver->Press(VK_DELETE);
    Driver->Display().KeyUp(VK_CONTROL);
    TDriver::Settle();
    EXPECT_EQ(Messages.size(), 1u) << "the deletion is confirmed first";
    // Asked of the database, because a row gone from the grid would not prove that it was deleted
    // there.
    EXPECT_EQ(Stored("Select Count(*) from customers.db where Code = 99"), "0");
}

// Text typed into a cell, whether still in its editor or already in the
// customer, is not dropped by closing the example: the close is refused
// with the program's message until the change is saved or cancelled.
TEST_F(GridTourCustomersExample, ClosingIsRefusedWhileACellHoldsAChangeNotSaved) {
    struct TCase {
        const char* Name;
        bool Enter;  // the typed text handed to the customer first
    };
    // Both rounds begin and end with the example closed, so the second can open it again from the
    // menu.
    for (const TCase& c : {TCase{"typed into the editor", false}, TCase{"given to the customer", true}}) {
        SCOPED_TRACE(c.Name);
        // The counts below are for one round, so messages of the round before must go.
        Messages.clear();
        TFrExDbGrid1& example = OpenExample1();
        TGtDbGrid* grid = example.Grid();
        ASSERT_TRUE(example.Customers()->Locate("Code", Variant(1), {}));
        // Taken before anything is typed, to be compared with the stored value at the end.
        const String zip = example.Customers()->FieldByName("Zip")->AsString();
        grid->SetFocus();
        TQzDbGridColumn* column = grid->GetColumns()->ColumnById(14);
        // The column is looked up by its id but focused by its index, and the two need not be the
        // same number.
        grid->FocusCell(column->Index(), grid->FocusedRowIndex());
        TDriver::Settle();
        Driver->Display().TypeText("77");
        TDriver::Settle();
        // Typing, not a separate call, is what opens the editor; without it the case "typed into
        // the editor" would test nothing.
        ASSERT_TRUE(grid->IsEditorOpen());
        if (c.Enter) Driver->Press(VK_RETURN);
        Driver->Click("FrDemoMain/SBCloseListActive");
        TDriver::Settle();
        // Fatal, because the next line reads Messages[0] and the steps after it need the example
        // still open.
        ASSERT_EQ(Messages.size(), 1u) << "the close is refused";
        EXPECT_NE(Messages[0].find(UserMessage(0)), String::npos) << Messages[0];
        ASSERT_EQ(Hosted(), &example);

        // Escape drops the change (asking first, the grid confirms a
        // cancel); the example then closes, the customer as it was.
        grid->SetFocus();
        // The same two presses have to serve both cases, text still in the editor and text already
        // handed to the customer.
        Driver->Press(VK_ESCAPE);
        Driver->Press(VK_ESCAPE);
        Driver->Click("FrDemoMain/SBCloseListActive");
        TDriver::Settle();
        // The question about cancelling adds a message of its own, so just the refusals are
        // counted. Exactly one means that the second close was not refused.
        EXPECT_EQ(std::count_if(Messages.begin(), Messages.end(),
                                [&](const String& text) { return text.find(UserMessage(0)) != String::npos; }),
                  1);
        EXPECT_EQ(dynamic_cast<TFrExDbGrid1*>(Hosted()), nullptr);
        // The typed "77" must not have reached the database in either case.
        EXPECT_EQ(Stored("Select Zip from customers.db where Code = 1"), zip);
    }
}

}  // namespace

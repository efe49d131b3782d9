// The Biolife forms over a table of their own: the record form follows the
// table and writes edits into it; stacked in a scroll box, the search form
// picks a species and the record form moves to it; opened modally from the
// data controls page, the search is a modal dialog over the record form.
#include <memory>
#include <stdexcept>
#include <vector>

#include "container_biolife_folder.h"
#include "lib/application/application.h"
#include "lib/application/windows_lists.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/button.h"
#include "lib/data_aware/db_buttons.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/data_aware/db_edit.h"
#include "lib/data_aware/db_focus_image.h"
#include "lib/data_aware/db_navigator.h"
#include "lib/panels/custom_panel.h"
#include "lib/data_aware/db_rich_edit.h"
#include "lib/entry/edit.h"
#include "lib/lists/list_box.h"
#include "lib/panels/scroll_box.h"
#include "lib/panels/splitter.h"
#include "container_page_fixture.h"
#include "modal_actor.h"
#include "platform/classes/string_list.h"
#include "platform/data/database.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"
#include "programs/controltour/pages/page_registration.h"
#include "programs/controltour/pages/wd_compo_db1.h"
#include "programs/controltour/pages/wd_scroll_box3.h"
#include "programs/controltour/pages/wd_scroll_box_simple_da.h"

namespace {

// Drives the Biolife record form and its search form against a table written afresh for each test,
// and checks both what the forms show and what reaches the file. The base fixture points a
// database name at the test's folder; stored values are read back through a second table opened by
// path, so an edit still pending in a form does not count as stored. The stack fixture hosts the
// record form in a scroll box with the search over it. The modal fixture opens it from the data
// controls page, where each click returns only after the form closes, so the steps run in an actor
// prepared beforehand.
class BiolifeFormsTest : public ContainerPageTest {
protected:
    // FFolder is a member, so the table is already on disk when this runs. PATH= ties the sample
    // database name to that folder, which must be done before a test opens a page that looks the
    // name up.
    void SetUp() override {
        ContainerPageTest::SetUp();
        FDatabase.SetDatabaseName(SampleDatabaseName);
        FDatabase.Params().Add("PATH=" + FFolder.Path());
        FDatabase.Open();
    }
    // The base class tears down first, so the database is closed only after the page's turn is
    // over.
    void TearDown() override {
        ContainerPageTest::TearDown();
        FDatabase.Close();
    }
    // The stored fish, read through a table of the test's own.
    String StoredName(double species) {
        TTable table(nullptr);
        table.SetDatabaseName(FFolder.Path());
        table.SetTableName(BiolifeTableName);
        table.Open();
        // A key that is not found gives "<missing>" instead of a name, so a failed expectation
        // shows that the record is absent rather than that its text differs.
        if (!table.FindKey({species})) return "<missing>";
        return table.FieldByName("Common_Name")->AsString();
    }
    String StoredCategory(double species) {
        TTable table(nullptr);
        table.SetDatabaseName(FFolder.Path());
        table.SetTableName(BiolifeTableName);
        table.Open();
        if (!table.FindKey({species})) return "<missing>";
        return table.FieldByName("Category")->AsString();
    }
    static String Shown(TQzCustomEdit* edit) { return VarToStr(edit->Value()); }

    // Declared before FDatabase and so destroyed after it: the files are removed once the database
    // object that points at them is gone.
    TBiolifeFolder FFolder;
    TDatabase FDatabase{nullptr};
};

// Each line of the search list shows the fish's number above its name.
TEST_F(BiolifeFormsTest, TheSearchListShowsNumberAndNameOnTwoLines) {
    auto& search = OpenPage<TFrScrollBoxSimple2da>();
    ASSERT_GT(search.LB->Items()->Count(), 0);
    // The carriage return parts the number from the name within one description; without it the
    // row would hold a single line.
    EXPECT_NE(search.LB->Items()->Items(0)->Description().find('\r'), String::npos);
    const Integer lineHeight = search.LB->Canvas()->TextHeight("0");
    // The row must also be tall enough. The list's own canvas measures one line, so the check
    // follows whatever font the list uses.
    EXPECT_GE(search.LB->ItemRect(0).Height(), 2 * lineHeight);
}

// The search only moves to the chosen fish: its accept button says OK, as
// any dialog's does, not "Update record", which stores a change.
TEST_F(BiolifeFormsTest, TheSearchsAcceptButtonSaysOkNotUpdateRecord) {
    auto& search = OpenPage<TFrScrollBoxSimple2da>();
    // A fresh button set to bkiOK supplies the expected caption, so the test does not spell the
    // text out. The check that it is not empty keeps two blank captions from passing as equal.
    TQzBitBtn ok(nullptr);
    ok.SetKind(bkiOK);
    ASSERT_FALSE(ok.Caption().empty());
    EXPECT_EQ(search.BtOk->Caption(), ok.Caption());
    EXPECT_EQ(search.BtOk->Kind(), bkiOK);
}

TEST_F(BiolifeFormsTest, TheRecordFormFollowsTheTable) {
    auto& page = OpenPage<TFrScrollBoxSimple1da>();
    ASSERT_TRUE(page.Table1->Active());
    EXPECT_EQ(Shown(page.EdCommonName), "Clown Triggerfish");
    EXPECT_EQ(page.EdSpeciesNo->Value().AsDouble(), 90020.0);
    page.Table1->Next();
    // The edits are read only after the pending messages have been dealt with, here and after each
    // later move of the table.
    TDriver::Settle();
    EXPECT_EQ(Shown(page.EdCommonName), "Red Emperor");
    EXPECT_EQ(Shown(page.EdSpeciesName), "Lutjanus sebae");
    EXPECT_EQ(page.EdLengthCm->Value().AsDouble(), 60.0);
    page.Table1->Last();
    TDriver::Settle();
    EXPECT_EQ(Shown(page.EdCommonName), "Longspine Squirrelfish");
}

// The notes wrap inside their box: no record asks for a bar across, and the
// box right of the text shows the edit's own background.
TEST_F(BiolifeFormsTest, TheNotesWrapWithoutABarAcross) {
    auto& page = OpenPage<TFrScrollBoxSimple1da>();
    for (double species : {90020.0, 90050.0, 90090.0}) {
        page.Table1->FindKey({species});
        TDriver::Settle();
        EXPECT_FALSE(GetWindowLongPtr(page.RENotes->Handle(), GWL_STYLE) & WS_HSCROLL) << species;
        // The sampled pixel lies two in from the bottom right corner of the client area, where a
        // bar across or a stray background would show. It is turned into screen coordinates
        // because the display is read by screen position.
        const TRect client = page.RENotes->ClientRect();
        const TPoint origin = page.RENotes->ClientToScreen(TPoint{0, 0});
        EXPECT_EQ(Driver->Display().GetScreenPixel(origin.X + client.Right - 2, origin.Y + client.Bottom - 2),
                  ColorToRGB(page.RENotes->Color()))
            << species;
    }
}

// The splitter stands between the fields and the fish's picture: dragging it
// resizes the picture and the edits, never so far that one covers the other
// or the navigator below the picture is cut.
TEST_F(BiolifeFormsTest, TheSplitterResizesThePictureBesideTheFields) {
    auto& page = OpenPage<TFrScrollBoxSimple1da>();
    // Edges are compared in screen coordinates, so it does not matter whether the controls share a
    // parent.
    const auto right = [](const TControl& control) { return control.ClientToScreen(TPoint{control.Width(), 0}).X; };
    const auto left = [](const TControl& control) { return control.ClientToScreen(TPoint{0, 0}).X; };
    // Grabs the splitter two pixels from its left edge at half its height, moves it sideways, and
    // checks the layout after each drag. A negative distance moves it left. The returned pair is
    // the width of the picture, then that of the species number edit.
    const auto drag = [&](Integer moved) {
        const Integer middle = page.Splitter1->Height() / 2;
        Driver->Drag("FrScrollBoxSimple1da/Splitter1", {2, middle}, {2 + moved, middle});
        TDriver::Settle();
        EXPECT_LE(right(*page.EdSpeciesNo), left(*page.Splitter1)) << "the edits reach the picture after " << moved;
        EXPECT_EQ(right(*page.Splitter1), left(*page.ImGraphic)) << moved;
        EXPECT_LE(right(*page.Navigator), right(*page.ImGraphic) + 4) << "the navigator is cut after " << moved;
        return std::pair{page.ImGraphic->Width(), page.EdSpeciesNo->Width()};
    };
    // A drag of zero leaves the splitter in place and yields the starting widths that the later
    // drags are measured against.
    const auto [picture, edit] = drag(0);
    // Sixty pixels to the left go over whole: the picture gains 60 and the edit loses 60.
    EXPECT_EQ(drag(-60), std::pair(picture + 60, edit - 60));
    // This drag starts from the place the last one left. Moved the full 300, the picture would end
    // at its first width less 240, so the limits may stop it earlier. The two comparisons
    // therefore ask only that it moved back to the right, while the checks inside drag hold the
    // limits themselves.
    const auto [narrowest, widest] = drag(300);
    EXPECT_LT(narrowest, picture + 60);
    EXPECT_GT(widest, edit - 60);
}

TEST_F(BiolifeFormsTest, AnEditConfirmedWithUpdateRecordReachesTheTable) {
    auto& page = OpenPage<TFrScrollBoxSimple1da>();
    page.Table1->FindKey({90050.0});
    TDriver::Settle();
    // Typing nothing goes to the edit without altering its text; End then puts the caret behind
    // the last letter, so " Jr" is added to "Giant Maori Wrasse" and does not replace it.
    Driver->TypeInto("FrScrollBoxSimple1da/EdCommonName", "");
    Driver->Press(VK_END);
    Driver->TypeInto("FrScrollBoxSimple1da/EdCommonName", " Jr");
    Driver->Click("FrScrollBoxSimple1da/BtOk");
    // Back in dsBrowse, the table has no edit pending. The stored name is then read through a
    // separate table, which shows that the change was posted and not just displayed.
    EXPECT_EQ(page.Table1->State(), dsBrowse);
    EXPECT_EQ(StoredName(90050.0), "Giant Maori Wrasse Jr");
    EXPECT_EQ(StoredName(90030.0), "Red Emperor") << "only the edited fish changed";
}

TEST_F(BiolifeFormsTest, CancelChangesLeavesTheTableAsItWas) {
    auto& page = OpenPage<TFrScrollBoxSimple1da>();
    // The table stands on its first fish, 90020, so the text becomes "Triggerfishxyz" before
    // Cancel drops it.
    Driver->TypeInto("FrScrollBoxSimple1da/EdCategory", "");
    Driver->Press(VK_END);
    Driver->TypeInto("FrScrollBoxSimple1da/EdCategory", "xyz");
    Driver->Click("FrScrollBoxSimple1da/BtCancel");
    EXPECT_EQ(page.Table1->State(), dsBrowse);
    EXPECT_EQ(page.Table1->FieldByName("Category")->AsString(), "Triggerfish");
}

class BiolifeStackTest : public BiolifeFormsTest {
protected:
    // The record form stacked in the third scroll-box page by its menu item.
    TFrScrollBoxSimple1da& StackRecordForm() {
        auto& page = OpenPage<TFrScrollBox3>();
        page.StackItem(2)->Click();
        TDriver::Settle();
        // HostedForm gives the form on top of the stack, which right after the menu click is the
        // record form.
        auto* records = As<TFrScrollBoxSimple1da>(page.SB1->HostedForm());
        EXPECT_NE(records, nullptr);
        return *records;
    }
    TFrScrollBox3& Host() { return static_cast<TFrScrollBox3&>(*Page); }
    // Null when the form on top is of another type, such as the record form after the search has
    // closed.
    TFrScrollBoxSimple2da* SearchForm() { return As<TFrScrollBoxSimple2da>(Host().SB1->HostedForm()); }
    // The record form's search, stacked over it.
    TFrScrollBoxSimple2da& OpenSearch(TFrScrollBoxSimple1da& records) {
        // Calls the search button's handler directly. Outside a modal loop it returns at once,
        // with the search stacked over the record form.
        records.SBSearchClick();
        TDriver::Settle();
        TFrScrollBoxSimple2da* search = SearchForm();
        // The helper returns a reference, so it has to leave by an exception when there is no
        // search; a mere failed expectation would go on to use a null pointer.
        if (!search) throw std::runtime_error("the search form is not on top of the stack");
        return *search;
    }
};

TEST_F(BiolifeStackTest, TheMenuOpensTheRecordFormOnceOwnedByThePage) {
    TFrScrollBoxSimple1da& records = StackRecordForm();
    // The page owns the stacked form, so the form's lifetime is bound to the page and the test
    // must not delete it.
    EXPECT_EQ(records.Owner(), Page.get());
    EXPECT_EQ(records.CForm()->RegisterOptions(), reoNone);
    // The second click on the same menu item must find the form already there: the same address
    // stays on top and the count of stacks stays at one.
    Host().StackItem(2)->Click();
    TDriver::Settle();
    EXPECT_EQ(Host().SB1->HostedForm(), &records) << "the existing stack comes forward";
    EXPECT_EQ(Host().SB1->WindowsLists()->Count(), 1);
}

TEST_F(BiolifeStackTest, TheSearchFormOpensOnTheCurrentFishAndTheChoiceMovesTheRecordForm) {
    TFrScrollBoxSimple1da& records = StackRecordForm();
    // Moved off the first fish before the search opens; otherwise a list that simply started on
    // its first row would pass as well.
    records.Table1->FindKey({90070.0});
    TFrScrollBoxSimple2da* search = &OpenSearch(records);
    EXPECT_EQ(search->LB->Items()->Count(), BiolifeRecordCount);
    EXPECT_EQ(search->LB->Value().AsDouble(), 90070.0) << "the list starts on the record form's fish";

    // Makes the choice through the form's methods, without keys or mouse. ApplyChoice comes before
    // CloseForm because the search has to be alive to hand its fish over, and the pointer is not
    // used again once the form is closed.
    search->LB->SetValue(Variant(90250.0));
    search->ApplyChoice();
    search->CForm()->CloseForm(mrOk);
    TDriver::Settle();
    EXPECT_EQ(Host().SB1->HostedForm(), &records);
    EXPECT_EQ(records.Table1->FieldByName("Common_Name")->AsString(), "Bluehead Wrasse");
}

TEST_F(BiolifeStackTest, CancellingTheSearchKeepsTheRecord) {
    TFrScrollBoxSimple1da& records = StackRecordForm();
    TFrScrollBoxSimple2da* search = &OpenSearch(records);
    // Another fish is picked first, so that Cancel has a choice to discard; the record form must
    // still stand on 90020.
    search->LB->SetValue(Variant(90250.0));
    Driver->Click("FrScrollBoxSimple2da/BtCancel");
    TDriver::Settle();
    EXPECT_EQ(Host().SB1->HostedForm(), &records) << "only the search form closed";
    EXPECT_EQ(records.Table1->FieldByName("Common_Name")->AsString(), "Clown Triggerfish");
}

TEST_F(BiolifeStackTest, TypingASpeciesNumberMovesTheListSelection) {
    TFrScrollBoxSimple1da& records = StackRecordForm();
    TFrScrollBoxSimple2da* search = &OpenSearch(records);
    // The typed number selects the matching row in the list, with no further key needed.
    Driver->TypeInto("FrScrollBoxSimple2da/EdSpeciesNo", "90160");
    EXPECT_EQ(search->LB->Value().AsDouble(), 90160.0);
    // The double click is aimed at the middle of the selected row. A row from 40 to 80 down and 0
    // to 200 across would be hit at (100, 60). The rectangle is asked for after typing, since the
    // selection, and with it the row, has changed by then.
    const TRect row = search->LB->ItemRect(search->LB->ItemIndex());
    Driver->DoubleClick("FrScrollBoxSimple2da/LB", {(row.Left + row.Right) / 2, (row.Top + row.Bottom) / 2});
    TDriver::Settle();
    EXPECT_EQ(Host().SB1->HostedForm(), &records);
    EXPECT_EQ(records.Table1->FieldByName("Common_Name")->AsString(), "Atlantic Spadefish");
}

// Stacked at the page's first size, the record form shows every control
// whole, its OK, Cancel and Close among them, with no scroll bar to reach one.
TEST_F(BiolifeStackTest, TheStackedRecordFormShowsEveryControlWhole) {
    TFrScrollBoxSimple1da& records = StackRecordForm();
    TQzScrollBox& area = *Host().SB1;
    const TPoint areaTopLeft = area.ClientToScreen({0, 0});
    // The visible part of the scroll box in screen coordinates, the common ground for comparing it
    // with controls placed on the hosted form.
    const TRect shown{areaTopLeft.X, areaTopLeft.Y, areaTopLeft.X + area.ClientWidth(),
                      areaTopLeft.Y + area.ClientHeight()};
    for (Integer i = 0; i < records.ControlCount(); ++i) {
        TControl& control = *records.Controls(i);
        // A hidden control has no place a user needs to reach, so its bounds are not held to the
        // area.
        if (!control.Visible()) continue;
        const TPoint topLeft = control.ClientToScreen({0, 0});
        const TPoint bottomRight = control.ClientToScreen({control.Width(), control.Height()});
        // Both corners must lie inside; a control that ends exactly on the area's edge still
        // counts as whole.
        EXPECT_TRUE(topLeft.X >= shown.Left && topLeft.Y >= shown.Top && bottomRight.X <= shown.Right &&
                    bottomRight.Y <= shown.Bottom)
            << control.Name() << " at " << topLeft.X - shown.Left << ", " << topLeft.Y - shown.Top << " reaches "
            << bottomRight.X - shown.Left << ", " << bottomRight.Y - shown.Top << " in an area of "
            << area.ClientWidth() << " x " << area.ClientHeight();
    }
}

TEST_F(BiolifeStackTest, TheStackedSearchFitsThePageAndEscapeClosesItAlone) {
    TFrScrollBoxSimple1da& records = StackRecordForm();
    TFrScrollBoxSimple2da* search = &OpenSearch(records);
    // The lower left corner of Cancel goes through screen coordinates into those of the scroll
    // box, because the button sits on the form and not directly in the box.
    const TPoint cancelBottom = search->BtCancel->ClientToScreen({0, search->BtCancel->Height()});
    EXPECT_LE(Host().SB1->ScreenToClient(cancelBottom).Y, Host().SB1->ClientHeight()) << "Cancel shows whole";
    // Escape is pressed with the focus in the list, so the key has to find its way from there to
    // closing the search, and must stop short of the record form under it.
    search->LB->SetFocus();
    TDriver::Settle();
    Driver->Press(VK_ESCAPE);
    TDriver::Settle();
    EXPECT_EQ(Host().SB1->HostedForm(), &records) << "only the search form closed";
    EXPECT_EQ(Host().SB1->WindowsLists()->Count(), 1);
}

class BiolifeModalTest : public BiolifeFormsTest {
protected:
    // The program's application component stands behind the forms, with the
    // language whose "System" labels the record buttons show.
    void SetUp() override {
        // The base fixture comes first, so the database is open before the pages are registered.
        BiolifeFormsTest::SetUp();
        RegisterExamplePages();
        FAppHolder.reset(CreateNewForm<TForm>(nullptr));
        // The holder form owns the component, so it is freed with FAppHolder and needs no delete
        // of its own.
        new TQzCApplication(FAppHolder.get());
    }
    // The other tests find the button opening nothing, as before the pages registered.
    void TearDown() override {
        // The opener is withdrawn first, then the page goes, and the application component last,
        // so that it outlives the forms it stands behind.
        SetBiolifeFormOpener(nullptr);
        BiolifeFormsTest::TearDown();
        FAppHolder.reset();
    }
    // Presses the data controls page's button; `inRecords` runs on the
    // record form while it is shown modally, with the driver on it.
    void OpenFromDataControls(const std::function<void(TFrScrollBoxSimple1da&)>& inRecords) {
        OpenPage<TFrCompoDB1>();
        // The actor must exist before the click, which does not return while the record form is
        // modal. For the same reason inRecords has to close the form itself, or the test would
        // never get past the click.
        TModalActor<TFrScrollBoxSimple1da> actor(
            [&](TFrScrollBoxSimple1da& records) { DriveForm(records, [&] { inRecords(records); }); });
        Driver->Click("FrCompoDB1/SBBiolife");
        TDriver::Settle();
        ASSERT_TRUE(actor.Acted()) << "the record form did not open";
    }
    static String Fish(TFrScrollBoxSimple1da& records) {
        return records.Table1->FieldByName("Common_Name")->AsString();
    }

    std::unique_ptr<TForm> FAppHolder;
};

TEST_F(BiolifeModalTest, TheDataControlsPageShowsTheRecordFormModallyUntilItIsClosed) {
    bool modal = false;
    OpenFromDataControls([&](TFrScrollBoxSimple1da& records) {
        // Read while the form is open and kept in a local variable, because the form is closed by
        // the time the expectations after the call run.
        modal = records.FormState().Contains(fsModal);
        // Stacked in the scroll box the same form registers with reoNone; on its own it uses
        // reoAll.
        EXPECT_EQ(records.CForm()->RegisterOptions(), reoAll);
        records.Table1->FindKey({90050.0});
        TDriver::Settle();
        Driver->TypeInto("FrScrollBoxSimple1da/EdCommonName", "");
        Driver->Press(VK_END);
        Driver->TypeInto("FrScrollBoxSimple1da/EdCommonName", " Jr");
        Driver->Click("FrScrollBoxSimple1da/BtOk");
        Driver->Click("FrScrollBoxSimple1da/BtClose");
    });
    EXPECT_TRUE(modal);
    EXPECT_EQ(StoredName(90050.0), "Giant Maori Wrasse Jr");
    // The closed form may be gone or merely hidden. Either passes; only one that is still visible
    // fails.
    for (int i = 0; i < Screen->CustomFormCount(); ++i)
        EXPECT_FALSE(dynamic_cast<TFrScrollBoxSimple1da*>(Screen->CustomForms(i)) && Screen->CustomForms(i)->Visible())
            << "the closed record form is still shown";
}

// Standing on its own, the record form shows its caption, one a user can
// drag, above the whole of its content.
TEST_F(BiolifeModalTest, TheModalRecordFormShowsItsCaption) {
    String caption;
    // HTNOWHERE stands until the hit test is made, so a form that did not open cannot pass for one
    // with a caption.
    LRESULT topHit = HTNOWHERE;
    String cut;
    OpenFromDataControls([&](TFrScrollBoxSimple1da& records) {
        caption = records.Caption();
        for (int i = 0; i < records.ControlCount(); ++i) {
            const TControl& control = *records.Controls(i);
            const TRect bounds = control.BoundsRect();
            // Collects the names of controls that reach past the right or bottom edge, so a
            // failure lists all of them at once.
            if (bounds.Right > records.ClientWidth() || bounds.Bottom > records.ClientHeight())
                cut += " " + control.Name();
        }
        TRect window;
        GetWindowRect(records.Handle(), &window);
        // The client area's top left corner in screen coordinates. With the window's top at 100
        // and this at 130, the probe lands at 115, inside the caption.
        TPoint origin{0, 0};
        ClientToScreen(records.Handle(), &origin);
        // Half way between the window's top and its content.
        const TPoint above{(window.Left + window.Right) / 2, (window.Top + origin.Y) / 2};
        // WM_NCHITTEST takes a screen position. HTCAPTION is the answer that makes the system
        // treat a press there as the start of a window drag.
        topHit = SendMessage(records.Handle(), WM_NCHITTEST, 0, PointToLParam(above));
        Driver->SavePng("FrScrollBoxSimple1da", OutputFile("controltour_biolife_modal.png"));
        Driver->Click("FrScrollBoxSimple1da/BtClose");
    });
    EXPECT_EQ(caption, "Biolife");
    EXPECT_EQ(topHit, LRESULT(HTCAPTION));
    EXPECT_EQ(cut, "") << "the content runs past the frame";
}

TEST_F(BiolifeModalTest, TheModalSearchMovesTheRecordWhenConfirmedAndKeepsItWhenCancelled) {
    // One way of leaving the search: the number typed, the step that closes the form, and the fish
    // the record form must then show.
    struct TModalSearchCase {
        const char* What;
        const char* Typed;
        std::function<void(TFrScrollBoxSimple2da&)> Close;
        const char* Fish;
    };
    // The first two rows type the same number and differ only in the button, so the fish shown
    // tells confirming from cancelling. Cancel must leave the first fish, 90020.
    const TModalSearchCase cases[] = {
        {"Update record", "90250", [this](TFrScrollBoxSimple2da&) { Driver->Click("FrScrollBoxSimple2da/BtOk"); },
         "Bluehead Wrasse"},
        {"Cancel", "90250", [this](TFrScrollBoxSimple2da&) { Driver->Click("FrScrollBoxSimple2da/BtCancel"); },
         "Clown Triggerfish"},
        {"a double click", "90160",
         [this](TFrScrollBoxSimple2da& search) {
             const TRect row = search.LB->ItemRect(search.LB->ItemIndex());
             Driver->DoubleClick("FrScrollBoxSimple2da/LB", {(row.Left + row.Right) / 2, (row.Top + row.Bottom) / 2});
         },
         "Atlantic Spadefish"},
    };
    for (const TModalSearchCase& c : cases) {
        String shown;
        bool searchModal = false;
        OpenFromDataControls([&](TFrScrollBoxSimple1da& records) {
            // A second actor inside the first: the search is modal over a record form that is
            // itself modal, so its steps too must be ready before the click that opens it.
            TModalActor<TFrScrollBoxSimple2da> actor([&](TFrScrollBoxSimple2da& search) {
                DriveForm(search, [&] {
                    searchModal = search.FormState().Contains(fsModal);
                    // Holds in every pass, since each opens a new record form and a search moves
                    // the record without changing the table.
                    EXPECT_EQ(search.LB->Value().AsDouble(), 90020.0) << "the list starts on the record's fish";
                    Driver->TypeInto("FrScrollBoxSimple2da/EdSpeciesNo", c.Typed);
                    c.Close(search);
                });
            });
            Driver->Click("FrScrollBoxSimple1da/SBSearch");
            TDriver::Settle();
            EXPECT_TRUE(actor.Acted()) << c.What;
            // Read between the search's end and the click on Close, while the record form is still
            // there.
            shown = Fish(records);
            Driver->Click("FrScrollBoxSimple1da/BtClose");
        });
        EXPECT_TRUE(searchModal) << c.What;
        EXPECT_EQ(shown, c.Fish) << c.What;
    }
}

// While a fish is edited, "Update record" and "Cancel changes" post or drop
// the change and the form stays; with nothing edited they close it.
TEST_F(BiolifeModalTest, UpdateAndCancelCloseTheRecordFormOnlyWhileNothingIsEdited) {
    struct TCase {
        const char* Button;
        bool Edited;
        // The form's modal result right after the button is clicked; mrNone means that the form
        // stayed open.
        TModalResult Result;
        const char* Stored;
        // The "System" label the button shows while the fish is edited.
        Integer EditedLabel;
    };
    const TCase cases[] = {
        {"BtCancel", false, mrCancel, "Clown Triggerfish", 90},
        {"BtCancel", true, mrNone, "Clown Triggerfish", 90},
        {"BtOk", false, mrOk, "Clown Triggerfish", 89},
        // Last: the fish it stores stays changed.
        {"BtOk", true, mrNone, "Clown Triggerfish Jr", 89},
    };
    for (const TCase& c : cases) {
        const String what = String(c.Button) + (c.Edited ? " while edited" : " with nothing edited");
        TModalResult result = mrNone;
        OpenFromDataControls([&](TFrScrollBoxSimple1da& records) {
            if (c.Edited) {
                Driver->TypeInto("FrScrollBoxSimple1da/EdCommonName", "");
                Driver->Press(VK_END);
                Driver->TypeInto("FrScrollBoxSimple1da/EdCommonName", " Jr");
                // Compares the caption's text reference by number, so the check does not depend on
                // the language of the label.
                EXPECT_EQ(Driver->Find<TQzDbBitBtn>(String("FrScrollBoxSimple1da/") + c.Button).CaptionId()->Id(),
                          c.EditedLabel)
                    << what;
            }
            Driver->Click(String("FrScrollBoxSimple1da/") + c.Button);
            result = records.ModalResult();
            // The form must close in every case for the opening click to return. With " Jr" typed,
            // BtCancel drops the edit and leaves mrNone; nothing is being edited any more, so
            // BtClose then closes the form. With nothing edited, the button has already set a
            // result and no second click is made.
            if (result == mrNone) Driver->Click("FrScrollBoxSimple1da/BtClose");
        });
        EXPECT_EQ(result, c.Result) << what;
        EXPECT_EQ(StoredName(90020.0), c.Stored) << what;
    }
}

// Raised as a window manager raises a window clicked, the page that waits for
// the modal record form leaves it on top: the form is the page's own window.
TEST_F(BiolifeModalTest, TheModalRecordFormStaysAboveThePageThatOpenedIt) {
    HWND owner = nullptr;
    bool above = false;
    OpenFromDataControls([&](TFrScrollBoxSimple1da& records) {
        owner = GetWindow(records.Handle(), GW_OWNER);
        // Raises the page to the top without moving, sizing or activating it, so that only the
        // stacking order could change.
        if (owner) SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // Climbs from the page towards the top of the stacking order, as GW_HWNDPREV gives the
        // window above. It ends on meeting the record form, or with null at the top, which leaves
        // the flag false.
        for (HWND window = owner; window && !above; window = GetWindow(window, GW_HWNDPREV))
            above = window == records.Handle();
        Driver->Click("FrScrollBoxSimple1da/BtClose");
    });
    EXPECT_EQ(owner, Page->Handle());
    EXPECT_TRUE(above);
}

// A search closed frees itself; the next one is a search of its own.
TEST_F(BiolifeModalTest, ASecondModalSearchOpensAfreshAndMovesTheRecordAgain) {
    std::vector<String> shown;
    OpenFromDataControls([&](TFrScrollBoxSimple1da& records) {
        for (const char* typed : {"90250", "90160"}) {
            // The actor lives for one pass, so the second search is driven by an actor of its own
            // and cannot be answered by the first.
            TModalActor<TFrScrollBoxSimple2da> actor([&](TFrScrollBoxSimple2da& search) {
                DriveForm(search, [&] {
                    Driver->TypeInto("FrScrollBoxSimple2da/EdSpeciesNo", typed);
                    Driver->Click("FrScrollBoxSimple2da/BtOk");
                });
            });
            Driver->Click("FrScrollBoxSimple1da/SBSearch");
            TDriver::Settle();
            EXPECT_TRUE(actor.Acted()) << typed;
            shown.push_back(Fish(records));
        }
        Driver->Click("FrScrollBoxSimple1da/BtClose");
    });
    // The order matters: 90250 is the first choice and 90160 the second, both made from the same
    // open record form.
    EXPECT_EQ(shown, (std::vector<String>{"Bluehead Wrasse", "Atlantic Spadefish"}));
}

}  // namespace

namespace {

// Closing the record form while a fish is being changed asks before the
// change goes: Cancel keeps the form and the change, OK drops the change.
TEST_F(BiolifeFormsTest, ClosingDuringAnEditAsksBeforeTheChangeGoes) {
    auto& page = OpenPage<TFrScrollBoxSimple1da>();
    std::vector<String> asked;
    // Captured by reference in the handler, so changing it between the two clicks changes the
    // answer to the next question.
    TQzButtonKind answer = bkiCancel;
    SetMessageDialogs(
        [&](const TQzMessageBoxRequest& request) {
            asked.push_back(request.Text);
            return answer;
        },
        nullptr, nullptr);
    // The handler refers to the local variables above, so it must be taken out before they go.
    // Being declared after them, this guard runs first, also when the test leaves early.
    TScopeExit restore([] { SetMessageDialogs(nullptr, nullptr, nullptr); });
    Driver->TypeInto("FrScrollBoxSimple1da/EdCategory", "");
    Driver->Press(VK_END);
    Driver->TypeInto("FrScrollBoxSimple1da/EdCategory", "xyz");
    // Keeps the form object after it closes; the test still reads the page's table once the second
    // click has gone through.
    page.CForm()->SetFormDestroy(false);
    Driver->Click("FrScrollBoxSimple1da/BtClose");
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(page.Visible()) << "closed with the change though the answer kept it";
    // After the Cancel answer the table is still in its edit, with "Triggerfishxyz" pending.
    EXPECT_NE(page.Table1->State(), dsBrowse);
    answer = bkiOK;
    Driver->Click("FrScrollBoxSimple1da/BtClose");
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(page.Table1->State(), dsBrowse);
    // The file still holds the old category, so the OK answer dropped the change instead of
    // posting it.
    EXPECT_EQ(StoredCategory(90020.0), "Triggerfish");
}

}  // namespace

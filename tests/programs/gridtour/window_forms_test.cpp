// The example forms inside the main window and a dock form as a user sizes
// them: their grids take the room the window gives, quitting with lists open
// asks before any of them closes, and the examples' cells read as what they
// are.
#include <algorithm>
#include <vector>

#include "lib/application/application.h"
#include "lib/application/windows_lists.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_node.h"
#include "lib/grid/memory_grid.h"
#include "lib/groups/sets_group.h"
#include "lib/panels/scroll_box.h"
#include "module_forms_fixture.h"
#include "platform/data/table.h"
#include "platform/rtl/keys.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"
#include "programs/common/layout_check.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/dock_form.h"
#include "programs/gridtour/forms/ex_db_grid1.h"
#include "programs/gridtour/forms/ex_db_grid5.h"
#include "programs/gridtour/forms/ex_grid1.h"
#include "programs/gridtour/forms/gt_db_grid.h"
#include "programs/gridtour/forms/module_form.h"

namespace {

class GridTourWindowForms : public GridTourModuleForms {
protected:
    // Every list of the main form and of the dock forms, by key, in order.
    std::vector<Integer> OpenListKeys() const {
        std::vector<Integer> keys;
        std::vector<TQzWindowsLists*> everyLists{Main->ScrollBox()->WindowsLists()};
        for (TFrDockForm* dock : DockFormsOnScreen()) everyLists.push_back(dock->ScrollBoxDock()->WindowsLists());
        for (TQzWindowsLists* lists : everyLists)
            for (Integer i = 0; i < lists->Count(); ++i) keys.push_back(lists->GetList(i)->Key());
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    // Example 5 with one invoice selected, which it will not close with.
    TFrExDbGrid5& OpenExample5WithASelection() {
        ChooseMenu("miExDbGrid5");
        auto& example = Driver->Find<TFrExDbGrid5>("FrExDbGrid5");
        example.Grid()->SelectedBookmarks()->SetCurrentRowSelected(true);
        EXPECT_EQ(example.Grid()->GetSelectedCount(), 1);
        return example;
    }
    void CloseMainWindow() {
        SendMessage(Main->Handle(), WM_CLOSE, 0, 0);
        TDriver::Settle();
    }
};

// Maximised or dragged larger, the window's form area grows and the grid of
// the form in it grows as much; smaller again, the grid shrinks back.
TEST_F(GridTourWindowForms, TheGridOfTheFormShownGrowsAndShrinksWithTheMainWindow) {
    struct TCase {
        const char* Item;
        const char* Grid;
    };
    const TCase cases[] = {{"miExDbGrid1", "FrExDbGrid1/DbGrid"},
                           {"miExDbGrid2", "FrExDbGrid2/DbGrid"},
                           {"miExGrid2", "FrExGrid2/QzGrid"},
                           {"miExTree1", "FrExTree1/QzTree"},
                           {"miExTreePrivileges1", "FrTreePrivileges1/TreePri"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item);
        ChooseMenu(c.Item);
        const TControl& grid = Driver->FindControl(c.Grid);
        const TControl& area = *Main->ScrollBox();
        const Integer builtWidth = grid.Width();
        const Integer builtHeight = grid.Height();
        const Integer areaWidth = area.ClientWidth();
        const Integer areaHeight = area.ClientHeight();
        Main->SetClientWidth(Main->ClientWidth() + 400);
        Main->SetClientHeight(Main->ClientHeight() + 200);
        TDriver::Settle();
        EXPECT_EQ(grid.Width() - builtWidth, area.ClientWidth() - areaWidth);
        EXPECT_EQ(grid.Height() - builtHeight, area.ClientHeight() - areaHeight);
        Main->SetClientWidth(Main->ClientWidth() - 400);
        Main->SetClientHeight(Main->ClientHeight() - 200);
        TDriver::Settle();
        EXPECT_EQ(grid.Width(), builtWidth);
        EXPECT_EQ(grid.Height(), builtHeight);
    }
}

TEST_F(GridTourWindowForms, TheGridOfAnUndockedListGrowsWithItsDockForm) {
    ChooseMenu("miExDbGrid1");
    Driver->Click("FrDemoMain/SBUnDockActiveList");
    TDriver::Settle();
    const auto docks = DockFormsOnScreen();
    ASSERT_EQ(docks.size(), 1u);
    TFrDockForm& dock = *docks[0];
    const TControl& grid = Driver->FindControl("FrExDbGrid1/DbGrid");
    const Integer builtWidth = grid.Width();
    const Integer areaWidth = dock.ScrollBoxDock()->ClientWidth();
    dock.SetBounds(dock.Left(), dock.Top(), dock.Width() + 500, dock.Height() + 100);
    TDriver::Settle();
    EXPECT_EQ(grid.Width() - builtWidth, dock.ScrollBoxDock()->ClientWidth() - areaWidth);
    EXPECT_GT(grid.Width(), builtWidth + 400);
}

// A form that will not close is asked first, before any list has gone: its
// refusal is the one question, and every list stays as it was.
TEST_F(GridTourWindowForms, QuittingAsksOnceBeforeAnyListCloses) {
    struct TCase {
        const char* Name;
        bool Undocked;  // Example 5 taken out into a dock form of its own
    };
    for (const TCase& c : {TCase{"in the main window", false}, TCase{"in a dock form", true}}) {
        SCOPED_TRACE(c.Name);
        for (const char* item : {"miCities", "miExDbGrid1", "miExGrid2", "miCountries"}) ChooseMenu(item);
        OpenExample5WithASelection();
        ChooseMenu("miExTree1");
        if (c.Undocked) {
            ChooseMenu("miExDbGrid5");
            Driver->Click("FrDemoMain/SBUnDockActiveList");
            TDriver::Settle();
            ASSERT_EQ(DockFormsOnScreen().size(), 1u);
        }
        const std::vector<Integer> before = OpenListKeys();
        Messages.clear();
        CloseMainWindow();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_NE(Messages[0].find(UserMessage(7)), String::npos) << Messages[0];
        EXPECT_EQ(OpenListKeys(), before) << "no list closed";
        EXPECT_TRUE(Main->Visible());
        auto& example = Driver->Find<TFrExDbGrid5>("FrExDbGrid5");
        EXPECT_TRUE(example.Visible()) << "the form that asks is shown";
        example.Grid()->ClearSelection();
        for (TFrDockForm* dock : DockFormsOnScreen()) dock->ScrollBoxDock()->WindowsLists()->CloseAll();
        ASSERT_TRUE(Main->ScrollBox()->WindowsLists()->CloseAll());
        TDriver::Settle();
    }
}

// The invoice numbers of the multi-selection example are no negative
// amounts: they do not wear the red the statistics give those.
TEST_F(GridTourWindowForms, TheInvoiceNumbersOfTheSelectionAreNotInTheColourOfNegativeAmounts) {
    auto& example = OpenExample5WithASelection();
    TGtDbGrid& grid = *example.Grid();
    TQzDbGridColumn* code = grid.GetColumns()->ColumnById(6);
    Integer color = -1, background = -1, font = -1;
    grid.OnCellAttributes(&grid, grid.SetsGroup(), grid.GetFocusedNode(), code, color, background, font);
    ASSERT_EQ(color, 0);
    EXPECT_NE(grid.SetsGroup()->SetsColor()->Items(color)->SetColor()->Name(), "sc17");
    grid.ClearSelection();
}

// The in-place edit of a date has no drop-down: Alt with Down, a drop-down's
// key, leaves the date alone.
TEST_F(GridTourWindowForms, AltDownInADateCellLeavesTheDate) {
    ChooseMenu("miExGrid1");
    auto& example = Driver->Find<TFrExGrid1>("FrExGrid1");
    TQzGrid& grid = *example.Grid();
    grid.SetFocus();
    const Integer dateColumn = grid.Columns()->ColumnById(1)->Index();
    grid.FocusCell(dateColumn, 0);
    grid.ShowEditor(dateColumn, 0);
    TDriver::Settle();
    ASSERT_TRUE(grid.IsEditorOpen());
    auto* editor = grid.EditorControl();
    ASSERT_NE(editor, nullptr);
    const String before = editor->Text();
    THeadlessBackend& display = Driver->Display();
    display.KeyDown(VK_MENU);
    display.KeyDown(VK_DOWN);
    display.KeyUp(VK_DOWN);
    display.KeyUp(VK_MENU);
    TDriver::Settle();
    ASSERT_TRUE(grid.IsEditorOpen());
    EXPECT_EQ(editor->Text(), before);
}

// The examples' switches show a letter or a line each: their hints say in
// the language chosen what they switch.
TEST_F(GridTourWindowForms, EveryLetterOfTheExamplesToolsSaysWhatItSwitches) {
    Main->CApplication->PkgSetup()->SetLanguageFileName("Spanish");
    TDriver::Settle();
    struct TCase {
        const char* Item;
        const char* Form;
    };
    const TCase cases[] = {{"miExDbGrid1", "FrExDbGrid1"},    {"miExDbGrid2", "FrExDbGrid2"},
                           {"miExDbGrid5", "FrExDbGrid5"},    {"miExGrid1", "FrExGrid1"},
                           {"miExGrid2", "FrExGrid2"},        {"miExTree1", "FrExTree1"},
                           {"miExDbLookup2", "FrExDbLookup2"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Form);
        ChooseMenu(c.Item);
        auto& form = Driver->Find<TCustomForm>(c.Form);
        Integer letters = 0;
        for (Integer i = 0; i < form.ComponentCount(); ++i) {
            const auto* button = dynamic_cast<TQzSpeedButton*>(form.Components(i));
            if (!button || button->Caption().empty() || button->Caption().size() > 2) continue;
            ++letters;
            EXPECT_FALSE(button->Hint().empty()) << button->Name() << " \"" << button->Caption() << "\"";
        }
        EXPECT_GT(letters, 0);
    }
    EXPECT_EQ(Driver->Find<TQzSpeedButton>("FrExDbGrid1/SBHeaders").Hint(), UserLabel(400));
}

// While a record is edited its buttons say "Update record" and "Cancel
// changes" in the language chosen: whole in each.
TEST_F(GridTourWindowForms, TheRecordButtonsShowTheirCaptionsWholeWhileEditing) {
    for (const char* language : {"German", "French", "Spanish", "Italian"}) {
        SCOPED_TRACE(language);
        Main->CApplication->PkgSetup()->SetLanguageFileName(language);
        TDriver::Settle();
        ChooseMenu("miExample2");
        auto* record = dynamic_cast<TGtModuleForm*>(Hosted());
        ASSERT_NE(record, nullptr);
        record->MasterTable()->Edit();
        TDriver::Settle();
        String faults;
        for (const TLayoutFault& fault : CheckLayout(*Main))
            if (fault.Control == "BtOk" || fault.Control == "BtCancel") faults += "\n" + DescribeLayoutFault(fault);
        EXPECT_EQ(faults, "");
        record->MasterTable()->Cancel();
        ASSERT_TRUE(Main->ScrollBox()->WindowsLists()->CloseAll());
        TDriver::Settle();
    }
}

// The grid examples whose sort symbols can be picked order their rows by
// the title clicked, and show its arrow.
TEST_F(GridTourWindowForms, ATitleClickedOrdersTheGridExamplesRows) {
    struct TCase {
        const char* Item;
        const char* Grid;
        Integer Column;
    };
    for (const TCase& c : {TCase{"miExGrid1", "FrExGrid1/QzGrid", 2}, TCase{"miExGrid2", "FrExGrid2/QzGrid", 1}}) {
        SCOPED_TRACE(c.Item);
        ChooseMenu(c.Item);
        auto& grid = Driver->Find<TQzGrid>(c.Grid);
        TQzCustomGridColumn* column = grid.Columns()->ColumnById(c.Column);
        const TRect title = column->GetTitleRect();
        Driver->Click(c.Grid, {(title.Left + title.Right) / 2, (title.Top + title.Bottom) / 2});
        TDriver::Settle();
        EXPECT_TRUE(column->OrderAct());
        std::vector<String> shown;
        for (TQzCustomGridNode* row : grid.VisibleRows())
            if (row->Count() == 0) shown.push_back(row->GetValue(c.Column).AsString());
        ASSERT_GT(shown.size(), 2u);
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << shown.front() << " ... " << shown.back();
    }
}

// A refused delete says why once: the refusal ends the delete without a
// second box of its own.
TEST_F(GridTourWindowForms, ARefusedDeleteSaysWhyOnce) {
    ChooseMenu("miExDbGrid1");
    auto& example = Driver->Find<TFrExDbGrid1>("FrExDbGrid1");
    ASSERT_NE(Stored("Select Count(*) from Invoicing.db where Customer = 1"), "0") << "customer 1 has invoices";
    ASSERT_TRUE(example.Customers()->Locate("Code", Variant(1), {}));
    Messages.clear();
    example.Grid()->SetFocus();
    TDriver::Settle();
    Driver->Display().KeyDown(VK_CONTROL);
    Driver->Press(VK_DELETE);
    Driver->Display().KeyUp(VK_CONTROL);
    TDriver::Settle();
    ASSERT_EQ(Messages.size(), 2u) << "the question, then the refusal";
    EXPECT_NE(Messages[1].find(UserMessage(4)), String::npos) << Messages[1];
    EXPECT_EQ(Stored("Select Count(*) from customers.db where Code = 1"), "1");
}

}  // namespace

// The in-place editor driven by keys: the control each column kind gets,
// typing into a cell, Enter and Escape, a value the cell refuses keeping the
// editor open, the commit guard, and the keys a memo keeps for itself.
#include <gtest/gtest.h>

#include <functional>

#include "lib/controls/focus_image.h"
#include "lib/entry/edit.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/lists/combo_box.h"
#include "lib/text_controls/memo.h"
#include "lib/text_controls/rich_edit.h"
#include "platform/graphics/bitmap.h"
#include "tests/lib/drawing/picture_compare.h"
#include "tests/lib/grid/grid_keys_fixture.h"

namespace {

using GridInplaceTest = GridKeysTest;

// One grid and one column serve all the cases, so each pass sets the data type and the kind anew
// and must close its editor before the next pass changes them.
TEST_F(GridInplaceTest, EachColumnKindOpensItsOwnEditorOrNone) {
    struct TCase {
        TQzGridInplaceType Kind;
        TQzDataType Type;
        // The predicate is also handed a null control, for the kinds that open without one, so
        // each lambda has to cope with null. The lookup case tests the pointer before it asks for
        // the class name.
        std::function<bool(TWinControl*)> Expected;
    };
    const TCase cases[] = {
        {gitEdit, dtyString, [](TWinControl* c) { return Is<TQzEdit>(c); }},
        {gitEdit, dtyInteger, [](TWinControl* c) { return Is<TQzEdit>(c); }},
        {gitComboBox, dtyString, [](TWinControl* c) { return Is<TQzComboBox>(c); }},
        {gitMemo, dtyMemo, [](TWinControl* c) { return Is<TQzMemo>(c); }},
        {gitRichEdit, dtyBinary, [](TWinControl* c) { return Is<TQzRichEdit>(c); }},
        {gitImage, dtyBinary, [](TWinControl* c) { return Is<TQzFocusImage>(c); }},
        {gitCheckBox, dtyString, [](TWinControl* c) { return c == nullptr; }},
        {gitProgressBar, dtyInteger, [](TWinControl* c) { return c == nullptr; }},
        // The data-aware lookup combo box, which the library's start-up gives
        // every grid whether or not the program names it.
        {gitLookup, dtyString, [](TWinControl* c) { return c && c->ClassName() == "TQzDbLookupComboBox"; }},
    };
    TQzGrid* grid = ShownGrid({dtyString}, {{"one"}, {"two"}});
    TQzGridColumn* column = grid->Columns()->Items(0);
    for (const TCase& c : cases) {
        SCOPED_TRACE(GetEnumName(c.Kind) + " " + GetEnumName(c.Type));
        column->SetDataType(c.Type);
        column->SetInplaceType(c.Kind);
        // Read back after the kind is set, so a kind that changed the data type behind the test's
        // back would stop the case here.
        ASSERT_EQ(column->DataType(), c.Type);
        grid->FocusCell(0, 1);
        grid->ShowEditor(0, 1);
        // This holds for the check box and the progress bar too, whose control is null: being open
        // is a state of the grid and does not depend on a control being there.
        EXPECT_TRUE(grid->IsEditorOpen());
        EXPECT_TRUE(grid->IsEditMode());
        EXPECT_TRUE(c.Expected(grid->EditorControl()));
        if (TWinControl* control = grid->EditorControl()) {
            EXPECT_TRUE(control->Visible());
        }
        EXPECT_TRUE(grid->CloseEditor());
        EXPECT_FALSE(grid->IsEditorOpen());
    }
}

TEST_F(GridInplaceTest, TypingOpensTheEditorEnterKeepsTheValueAndEscapeDropsIt) {
    TQzGrid* grid = ShownGrid({dtyString, dtyString}, {{"Apple", "red"}, {"Banana", "yellow"}});
    grid->FocusCell(0, 1);
    Integer ends = 0;
    grid->OnEndEditing = TNotifyEvent([&ends](TObject*) { ++ends; });

    // No F2 comes first: the first letter opens the editor on "Banana". The typed text replaces
    // the old value instead of extending it, so the cell ends as "kiwi".
    Type("kiwi");
    ASSERT_TRUE(grid->IsEditorOpen());
    EXPECT_EQ(grid->GetState(), gesEdit);
    Press(VK_RETURN);
    EXPECT_FALSE(grid->IsEditorOpen());
    EXPECT_EQ(CellText(grid, 0, 1), "kiwi");
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Form->ActiveControl(), grid);

    // F2 reaches the grid only because Enter gave the focus back to it, which the check above
    // establishes.
    Press(VK_F2);
    ASSERT_TRUE(grid->IsEditorOpen());
    Type("xyz");
    // The edit takes the first Escape for its typed text, the grid the next.
    Press(VK_ESCAPE);
    EXPECT_TRUE(grid->IsEditorOpen());
    Press(VK_ESCAPE);
    EXPECT_FALSE(grid->IsEditorOpen());
    // "xyz" never reached the cell, which still holds what the earlier Enter committed.
    EXPECT_EQ(CellText(grid, 0, 1), "kiwi");
}

TEST_F(GridInplaceTest, AValueTheCellRefusesKeepsTheEditorOpenWithTheTypedText) {
    TQzGrid* grid = ShownGrid({dtyString}, {{"one"}, {"two"}});
    TQzGridColumn* column = grid->Columns()->Items(0);
    column->SetVirtualValue(true);
    bool refuse = true;
    // The handler holds the flag by reference, so clearing it later turns the same handler from
    // refusing to accepting. With handled set to false the grid stores the value itself, which is
    // how "three" gets into the cell.
    grid->OnSetValue = [&refuse](TObject*, Integer, Integer, Variant&, bool& handled) {
        if (refuse) throw Exception("not this one");
        handled = false;
    };
    grid->FocusCell(0, 0);
    Press(VK_F2);
    Type("three");

    // Down has to commit before it may leave the row. The exception stops the move, so the focus
    // stays on row 0, and the message reaches Errors through the application's OnException.
    Press(VK_DOWN);
    EXPECT_EQ(Errors, std::vector<String>{"not this one"});
    EXPECT_TRUE(grid->IsEditorOpen());
    EXPECT_EQ(grid->FocusedRowIndex(), 0);
    EXPECT_TRUE(grid->EditorModified());
    // A direct close meets the same refusal and answers false instead of letting the exception out
    // to its caller.
    EXPECT_FALSE(grid->CloseEditor());

    // Nothing is typed again: the text kept in the open editor is what the second Down commits,
    // and only then does the focus move to row 1.
    refuse = false;
    Press(VK_DOWN);
    EXPECT_EQ(grid->FocusedRowIndex(), 1);
    EXPECT_EQ(CellText(grid, 0, 0), "three");
}

TEST_F(GridInplaceTest, ACommitReenteredFromTheCellsOwnEventsRunsOnce) {
    TQzGrid* grid = ShownGrid({dtyString}, {{"one"}});
    grid->Columns()->Items(0)->SetVirtualValue(true);
    Integer stores = 0;
    grid->OnSetValue = [&stores, grid](TObject*, Integer, Integer, Variant&, bool& handled) {
        ++stores;
        // This call arrives while the outer commit is still running. It must answer true without
        // raising OnSetValue again, or the handler would call itself without end; the count of one
        // store proves that it does not.
        EXPECT_TRUE(grid->CommitEditorValue());
        handled = false;
    };
    grid->FocusCell(0, 0);
    Press(VK_F2);
    Type("two");
    EXPECT_TRUE(grid->CloseEditor());
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(CellText(grid, 0, 0), "two");
}

TEST_F(GridInplaceTest, AMemoKeepsTabOnlyWhenItWantsTabs) {
    TQzGrid* grid = ShownGrid({dtyString, dtyString}, {{"note", "x"}});
    TQzGridColumn* column = grid->Columns()->Items(0);
    column->SetInplaceType(gitMemo);
    grid->FocusCell(0, 0);

    // The column's memo still has its default settings here, so Tab goes to the grid and moves the
    // focus from column 0 to column 1.
    Press(VK_F2);
    ASSERT_TRUE(Is<TQzMemo>(grid->EditorControl()));
    Press(VK_TAB);
    EXPECT_EQ(grid->FocusedColumnIndex(), 1);

    // The setting is made on the column's own memo while the focus is in the other column, and it
    // shows in the editor that the next F2 opens.
    column->InpMemo()->SetWantTabs(true);
    grid->FocusCell(0, 0);
    Press(VK_F2);
    auto* memo = As<TQzMemo>(grid->EditorControl());
    ASSERT_NE(memo, nullptr);
    // The opened memo selects its text, which the tab then replaces.
    Press(VK_TAB);
    EXPECT_EQ(grid->FocusedColumnIndex(), 0);
    EXPECT_EQ(memo->Text(), "\t");
    // Enter belongs to a memo that wants returns.
    Press(VK_RETURN);
    EXPECT_TRUE(grid->IsEditorOpen());
}

TEST_F(GridInplaceTest, SpaceTogglesACheckBoxCellThatShowsNoEditor) {
    TQzGrid* grid = ShownGrid({dtyString, dtyString}, {{"a", "0"}, {"b", "1"}});
    grid->Columns()->Items(1)->SetInplaceType(gitCheckBox);
    grid->FocusCell(1, 0);
    Press(VK_SPACE);
    EXPECT_EQ(CellText(grid, 1, 0), "1");
    // Toggling puts the grid in edit state although no editor control is involved. The value flips
    // between the texts "0" and "1", since the column holds strings.
    EXPECT_EQ(grid->GetState(), gesEdit);
    Press(VK_SPACE);
    EXPECT_EQ(CellText(grid, 1, 0), "0");
}

TEST_F(GridInplaceTest, PictureOfAnOpenComboEditor) {
    TQzGrid* grid = ShownGrid({dtyString, dtyString}, {{"Anna", "1"}, {"Bert", "2"}, {"Cleo", "3"}});
    grid->SetBounds(10, 10, 260, 110);
    TQzGridColumn* column = grid->Columns()->Items(1);
    auto* combo = new TQzComboBox(Form.get());
    // The name is what the driver's path at the end looks up. The combo box starts as a child of
    // the form, but once it is open the path finds it under the grid.
    combo->SetName("Levels");
    combo->SetParent(Form.get());
    for (const auto& [value, text] : {std::pair{"1", "Low"}, {"2", "Medium"}, {"3", "High"}}) {
        TQzStateItem* item = combo->Items()->Add();
        item->SetValue(value);
        item->SetDescription(text);
    }
    column->SetInplaceEdit(combo);
    grid->Columns()->Items(0)->SetCaption("Name");
    column->SetCaption("Level");
    grid->FocusCell(1, 1);
    Press(VK_F2);
    // The column uses this very combo box as its editor, not a copy, so its items and name are
    // there for the checks below.
    ASSERT_EQ(grid->EditorControl(), combo);
    // Over the cell's inner rectangle, its side button inside the cell.
    const TRect cell = grid->Columns()->Items(1)->GetInnerRect(grid->NodeAtRowIndex(1));
    EXPECT_EQ(combo->BoundsRect(), grid->InplaceEditorRect(1, 1));
    EXPECT_EQ(combo->Left(), cell.Left);
    EXPECT_EQ(combo->Top(), cell.Top);
    EXPECT_LE(combo->Left() + combo->Width(), cell.Right);
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture("Form1/Grid1/Levels"), "grid_inplace_combo"));
}

}  // namespace

namespace {

TEST_F(GridInplaceTest, OnInpValidateReadsTheRowWithTheTypedValueInIt) {
    TQzGrid* grid = ShownGrid({dtyInteger, dtyInteger}, {{1, 0}, {2, 0}});
    // The application keeps the second column at twice the first.
    grid->OnInpValidate = [grid](TObject*) {
        TQzGridNode* row = static_cast<TQzGridNode*>(grid->FocusedNode());
        const Variant first = row->GetValue(grid->Columns()->Items(0)->Id());
        // With 7 typed over the 2 in row 1, the handler reads 7 and stores 14 beside it. Had it
        // run before the typed value was in the row, it would have read 2 and stored 4. The null
        // test keeps an emptied cell from being doubled.
        if (!VarIsNull(first)) row->SetValue(grid->Columns()->Items(1)->Id(), first.AsInteger() * 2);
    };
    grid->FocusCell(0, 1);
    Type("7");
    Press(VK_RETURN);
    EXPECT_EQ(CellText(grid, 0, 1), "7");
    EXPECT_EQ(CellText(grid, 1, 1), "14");
}

// A handler that deletes the row whose value it validates leaves the rows
// that remain as they were, whichever key committed the value.
TEST_F(GridInplaceTest, ARowOnInpValidateDeletesGoesAndTheOthersStay) {
    struct TCase {
        const char* Name;
        Word Key;
    };
    const TCase cases[] = {{"Enter", VK_RETURN}, {"Tab", VK_TAB}, {"Down", VK_DOWN}, {"Up", VK_UP}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQzGrid* grid = ShownGrid({dtyString, dtyString}, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
        // Delete takes out the focused row, which is the one being committed, so the key's own
        // move afterwards has to do without that row.
        grid->OnInpValidate = [grid](TObject*) { grid->Delete(); };
        grid->FocusCell(0, 0);
        Type("x");
        Press(c.Key);
        EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? "" : Errors.front());
        ASSERT_EQ(grid->Root()->Count(), 2);
        // Row "b" has moved up to index 0. Joining both columns shows in one comparison that
        // neither the typed "x" nor a value of the deleted row landed in it.
        EXPECT_EQ(CellText(grid, 0, 0) + CellText(grid, 1, 0), "b2");
        EXPECT_EQ(CellText(grid, 0, 1) + CellText(grid, 1, 1), "c3");
        Errors.clear();
        // The driver goes before the grid it drove. The next pass builds both again through
        // ShownGrid, on a form that no longer holds the old grid.
        Driver.reset();
        delete grid;
    }
}

}  // namespace

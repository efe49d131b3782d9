// The application validates a cell's new value in its row: the value is
// there when OnInpValidate reads it, whichever editor and key commit it, and
// a value the handler refuses leaves the row as it was while the editor
// stays open with the typed text.
#include <gtest/gtest.h>

#include "lib/grid/grid_column.h"
#include "lib/lists/combo_box.h"
#include "platform/controls/stock/custom_edit.h"
#include "tests/lib/grid/grid_keys_fixture.h"

namespace {

using GridInplaceValidateTest = GridKeysTest;

TEST_F(GridInplaceValidateTest, TheHandlerReadsTheTypedValueInTheRowAndARefusalLeavesTheRowAsItWas) {
    struct TCase {
        const char* Name;
        TQzGridInplaceType Kind;
        Word Commit;
        bool Refuse;
    };
    const TCase cases[] = {
        {"edit, Enter", gitEdit, VK_RETURN, false},     {"edit, Tab", gitEdit, VK_TAB, false},
        {"edit, refused", gitEdit, VK_RETURN, true},    {"combo box, Enter", gitComboBox, VK_RETURN, false},
        {"combo box, Tab", gitComboBox, VK_TAB, false}, {"combo box, refused", gitComboBox, VK_RETURN, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Errors.clear();
        TQzGrid* grid = ShownGrid({dtyString, dtyString}, {{"a0", "Lyon"}, {"a1", "Paris"}});
        // A combo box that takes typed text as well as its items.
        TQzComboBox* combo = nullptr;
        if (c.Kind == gitComboBox) {
            combo = new TQzComboBox(Form.get());
            combo->SetParent(Form.get());
            for (const char* city : {"Lyon", "Paris"}) combo->Items()->Add()->SetDescription(city);
            combo->SetEdition(true);
            combo->SetShowValues(true);
            grid->Columns()->Items(1)->SetInplaceEdit(combo);
        }
        std::vector<String> seen;
        grid->OnInpValidate = [&](TObject*) {
            seen.push_back(CellText(grid, 1, 0));
            if (c.Refuse) throw Exception("Not here");
        };
        Press(VK_RIGHT);
        ASSERT_EQ(grid->FocusedColumnIndex(), 1);
        Press(VK_F2);
        ASSERT_TRUE(grid->IsEditorOpen());
        auto* edit = As<TCustomEdit>(grid->EditorControl());
        ASSERT_NE(edit, nullptr);
        edit->SelectAll();
        Type("Brest");
        Press(c.Commit);
        ASSERT_FALSE(seen.empty()) << "every commit is validated";
        EXPECT_EQ(seen.back(), "Brest") << "the value is in the row first";
        if (c.Refuse) {
            ASSERT_FALSE(Errors.empty());
            EXPECT_EQ(Errors.front(), "Not here");
            EXPECT_EQ(CellText(grid, 1, 0), "Lyon");
            EXPECT_TRUE(grid->IsEditorOpen());
            EXPECT_EQ(edit->Text(), "Brest");
            // Given up, the typed text goes and the row keeps its value.
            Press(VK_ESCAPE);
            EXPECT_EQ(CellText(grid, 1, 0), "Lyon");
        } else {
            EXPECT_TRUE(Errors.empty()) << Errors.front();
            EXPECT_EQ(CellText(grid, 1, 0), "Brest");
        }
        grid->OnInpValidate = nullptr;
        delete grid;
    }
}

}  // namespace

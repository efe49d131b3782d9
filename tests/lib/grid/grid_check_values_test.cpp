// Check-box cells: their texts by state and the cycle of their values.
#include <vector>

#include "grid_fixture.h"
#include "lib/application/application.h"
#include "lib/controls/check_box.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/groups/text_groups.h"
#include "platform/rtl/exceptions.h"

namespace {

// Reads the state of a check-box column out of stored values, and steps a cell through its states.
// CheckValueText matches a value with the values set in InpCheckBox, and takes the words from the
// language package unless an attached TQzCheckBox has its own. ToggleCheckValue finds the state of
// the row's stored value and writes the value of the next state back to the row.
TEST_F(GridTest, CheckTextsFollowTheStateAndNullHasNone) {
    // The texts are "System" labels, which an active application resolves.
    std::unique_ptr<TForm> appForm(CreateNewForm<TForm>(nullptr));
    auto* application = new TQzCApplication(appForm.get());
    application->PkgLanguage()->LoadFromFile(QZ_ENGLISH_LANGUAGE);
    TQzGrid* grid = GridWithColumns({dtyString});
    TQzGridColumn* column = grid->Columns()->Items(0);
    column->SetInplaceType(gitCheckBox);
    EXPECT_EQ(column->CheckValueText("1"), "Active");
    EXPECT_EQ(column->CheckValueText("0"), "Inactive");
    EXPECT_EQ(column->CheckValueText("N"), "Inactive") << "any other text counts as unchecked";
    column->InpCheckBox()->SetAllowGrayed(true);
    column->InpCheckBox()->SetValueGrayed("{NULL}");
    EXPECT_EQ(column->CheckValueText(Null()), "") << "a Null value names no state, even where {NULL} is grayed";
    // "2" is neither the checked value nor the grayed one, now {NULL}, so it counts as unchecked
    // even with the grayed state allowed.
    EXPECT_EQ(column->CheckValueText("2"), "Inactive");

    // A check box that edits the column names the states its own way, where
    // it has a text for them.
    auto* box = new TQzCheckBox(Form.get());
    box->SetParent(Form.get());
    box->Check()->Text()->CheckedId()->SetId(-1);
    box->Check()->Text()->SetChecked("Yes");
    column->SetInplaceEdit(box);
    EXPECT_EQ(column->InplaceType(), gitCheckBox);
    EXPECT_EQ(column->CheckValueText("1"), "Yes");
    box->Check()->Text()->UnCheckedId()->SetId(-1);
    box->Check()->Text()->SetUnChecked("");
    EXPECT_EQ(column->CheckValueText("0"), "Inactive") << "an empty text gives the library's";
}

TEST_F(GridTest, CheckValuesCycleAndAValueThatCannotBeStoredLeavesTheOld) {
    struct TCase {
        const char* what;
        bool allowGrayed;
        const char* grayed;
        std::vector<String> cycle;
    };
    // The row starts as checked, so the first toggle gives N. With the grayed state allowed the
    // order is checked, unchecked, grayed and checked again; without it the grayed value "2" is
    // passed over.
    const TCase cases[] = {
        {"two states", false, "2", {"N", "Y", "N", "Y"}},
        {"three states with Null", true, "{NULL}", {"N", "{NULL}", "Y", "N"}},
    };
    for (const TCase& c : cases) {
        TQzGrid* grid = GridWithColumns({dtyString});
        TQzGridColumn* column = grid->Columns()->Items(0);
        column->SetInplaceType(gitCheckBox);
        column->InpCheckBox()->SetValueChecked("Y");
        column->InpCheckBox()->SetValueUnChecked("N");
        column->InpCheckBox()->SetAllowGrayed(c.allowGrayed);
        column->InpCheckBox()->SetValueGrayed(c.grayed);
        TQzGridNode* row = grid->Root()->AddChild();
        row->SetValue(0, "y");  // any letter case counts as checked
        std::vector<String> seen;
        for (int i = 0; i < 4; ++i) {
            column->ToggleCheckValue(row);
            const Variant value = row->GetValue(0);
            // A Null has no text of its own, so it is written as {NULL} to compare with the cycle.
            seen.push_back(VarIsNull(value) ? String("{NULL}") : value.AsString());
        }
        EXPECT_EQ(seen, c.cycle) << c.what;
        EXPECT_EQ(column->InpCheckBox()->ValueDblClick(), "1") << "keeps the first checked value";
    }

    TQzGrid* grid = GridWithColumns({dtyInteger});
    TQzGridColumn* column = grid->Columns()->Items(0);
    column->SetInplaceType(gitCheckBox);
    column->InpCheckBox()->SetValueUnChecked("off");
    TQzGridNode* row = grid->Root()->AddChild();
    // 1 counts as checked, so the toggle must write "off", which an integer column cannot hold.
    // The conversion throws before anything is stored, and the cell keeps its 1.
    row->SetValue(0, 1);
    EXPECT_THROW(column->ToggleCheckValue(row), EConvertError);
    EXPECT_EQ(row->GetValue(0).AsInteger(), 1);
}

}  // namespace

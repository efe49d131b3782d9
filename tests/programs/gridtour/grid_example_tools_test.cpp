// The tools of the grid and tree examples: the colour chooser of the grouped
// rows, which remembers its last choice, the image pickers, and the rows
// written out as text.
#include <functional>

#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label_basic.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "lib/grid/memory_grid.h"
#include "lib/grid/tree.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/text_controls/rich_edit.h"
#include "module_forms_fixture.h"
#include "platform/classes/string_list.h"
#include "platform/controls/core/application.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/ex_grid1.h"
#include "programs/gridtour/forms/ex_tree1.h"
#include "programs/gridtour/forms/fill_memo.h"
#include "programs/gridtour/forms/tool3.h"

namespace {

// Drives the first grid example and the first tree example by menu choices and clicks, then checks
// what the tools show and what they leave behind in the grid. The colour chooser runs a loop of
// its own, so the click that opens it comes back only once it is closed, and the test's work
// inside it is done from the application's idle handler. The written-out text is instead hosted in
// the example's place and can be read after the click. Each test chooses the menu entry first,
// because the helpers find their buttons by the example's form name.
class GridTourExampleTools : public GridTourModuleForms {
protected:
    // The idle handler refers to locals of ChooseRowColor, so it is taken off before the base
    // class takes the application down, even when a test ended early.
    void TearDown() override {
        Application->OnIdle = nullptr;
        GridTourModuleForms::TearDown();
    }
    // The colour chooser dropped down from `formName`'s SBRowColor, where
    // `inTool` looks and chooses.
    void ChooseRowColor(const String& formName, const std::function<void(TFrTool3&)>& inTool) {
        bool opened = false;
        Application->OnIdle = [&](TObject*, bool& done) {
            // Idle calls can come before the chooser is on top. The cast then gives null, `done`
            // stays false and the handler is called again.
            auto* tool = dynamic_cast<TFrTool3*>(TopPaletteForm());
            // Idle again at once: nothing else wakes the chooser's loop.
            done = opened;
            if (!tool || opened) return;
            // Set before `inTool` runs, so that an idle call raised by a click inside it returns
            // at once and does not run it a second time.
            opened = true;
            // A failure here must still end the chooser, or its loop waits for ever.
            try {
                inTool(*tool);
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
            }
            // A result already set by a click in `inTool` is kept. mrCancel is filled in only when
            // there is none, as after a callback that just looks.
            if (!tool->ModalResult()) tool->SetModalResult(mrCancel);
        };
        Driver->Click(formName + "/SBRowColor");
        // The handler holds `opened` and `inTool` by reference, so it must be gone before this
        // method returns.
        Application->OnIdle = nullptr;
        TDriver::Settle();
        // Fails when the chooser never came up, in which case none of the checks in `inTool` ran.
        // The assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(opened);
    }
    // The tag must belong to one of the tool's speed buttons, as 3 does to "SB3", since the cast
    // does not check. A solid pen marks the colour chosen, a clear one the others.
    static TQzPenStyle Outline(TFrTool3& tool, Integer tag) {
        return static_cast<TQzSpeedButton*>(tool.FindComponent("SB" + std::to_string(tag)))->Shape()->Pen()->Style();
    }
    // The lines of the memo that the example's export button opened.
    std::vector<String> ExportedLines(const String& formName) {
        Driver->Click(formName + "/QzSpeedButton2");
        TDriver::Settle();
        auto* memo = dynamic_cast<TFrFillMemo*>(Hosted());
        // An assertion cannot leave a method that returns a value, so a missing memo gives an
        // empty list. Callers must check the size before they index the lines.
        EXPECT_NE(memo, nullptr) << "the text opens over the example";
        std::vector<String> lines;
        if (!memo) return lines;
        TStrings* text = memo->Memo()->Lines();
        for (Integer i = 0; i < text->Count(); ++i) lines.push_back(text->Strings(i));
        return lines;
    }
};

TEST_F(GridTourExampleTools, TheChosenRowColourIsOutlinedWhenTheChooserOpensAgain) {
    ChooseMenu("miExGrid1");
    auto& example = Driver->Find<TFrExGrid1>("FrExGrid1");
    ChooseRowColor("FrExGrid1", [this](TFrTool3& tool) {
        EXPECT_EQ(Outline(tool, 1), pesSolid) << "the first colour at the start";
        EXPECT_EQ(Outline(tool, 3), pesClear);
        EXPECT_FALSE(tool.CBGradient()->Checked());
        // The click comes last in the callback: the outlines above must be read while the first
        // colour is still the chosen one.
        Driver->Click("FrTool3/SB3");
    });
    EXPECT_EQ(example.RowColorChoice, 3);
    TQzGrid* grid = example.Grid();
    // One choice reaches three places: the grouped rows, the groups and the brush of the button
    // that opened the chooser.
    EXPECT_EQ(grid->Grouping()->Rows()->SetBackGround()->Name(), "sb65");
    EXPECT_EQ(grid->Grouping()->Groups()->SetBackGround()->Name(), "sb65");
    EXPECT_EQ(Driver->Find<TQzSpeedButton>("FrExGrid1/SBRowColor").Shape()->Brush()->SetBackGround()->Name(), "sb65");
    EXPECT_FALSE(grid->Grouping()->Rows()->Gradient());

    ChooseRowColor("FrExGrid1", [this](TFrTool3& tool) {
        EXPECT_EQ(Outline(tool, 3), pesSolid);
        EXPECT_EQ(Outline(tool, 1), pesClear);
        Driver->Click("FrTool3/CBGradient");
    });
    EXPECT_TRUE(grid->Grouping()->Rows()->Gradient());
    EXPECT_EQ(grid->Grouping()->Rows()->SetBackGround()->Name(), "sb65") << "the gradient keeps the colour";
    // This third opening only looks, so the helper cancels it.
    ChooseRowColor("FrExGrid1", [](TFrTool3& tool) { EXPECT_TRUE(tool.CBGradient()->Checked()); });
}

TEST_F(GridTourExampleTools, TheRowColourChooserSpeaksTheLanguageChosen) {
    // The language is set before the example is opened, so the form is built with Spanish already
    // chosen.
    Main->CApplication->PkgSetup()->SetLanguageFileName("Spanish");
    TDriver::Settle();
    ChooseMenu("miExGrid1");
    String gradient;
    ChooseRowColor("FrExGrid1", [&](TFrTool3& tool) {
        // If the caption is not a basic label, `gradient` stays empty and the comparison below
        // fails, so the check cannot be skipped unnoticed.
        if (auto* label = dynamic_cast<TQzBasicLabel*>(tool.CBGradient()->CaptionLabel()->Control()))
            gradient = VarToStr(label->Value());
    });
    EXPECT_EQ(gradient, "Degradado");
}

TEST_F(GridTourExampleTools, AnImageChosenInAPickerGoesToTheGridAndItsButton) {
    ChooseMenu("miExGrid1");
    auto& example = Driver->Find<TFrExGrid1>("FrExGrid1");
    // Ties a picker's menu item to the grid image it must change, the button that must show it and
    // the image's number in the package.
    struct TPickCase {
        const char* Item;
        std::function<TQzMemoryImage*(TQzGrid&)> GridImage;
        const char* Button;
        Integer Image;
    };
    const TPickCase cases[] = {
        {"miTreeIm2", [](TQzGrid& g) { return g.Tree()->ImageContract(); }, "SBImageTree", 56},
        {"miIndIm1", [](TQzGrid& g) { return g.Indicator()->RowImage(); }, "SBImageIndicator", 57},
        {"miOrderIm1", [](TQzGrid& g) { return g.Order()->ImageDes(); }, "SBImageOrder", 61},
    };
    for (const TPickCase& c : cases) {
        Driver->Find<TQzMenuItem>(String("FrExGrid1/") + c.Item).Click();
        TQzMemoryImage* image = c.GridImage(*example.Grid());
        // An image is known by its package and its number together, so both are compared; for the
        // button the package is enough here.
        EXPECT_EQ(image->PkgName(), "FixImages") << c.Item;
        EXPECT_EQ(image->Id(), c.Image) << c.Item;
        EXPECT_EQ(Driver->Find<TQzSpeedButton>(String("FrExGrid1/") + c.Button).Image()->Image()->PkgName(),
                  "FixImages");
    }
}

TEST_F(GridTourExampleTools, TheGroupedInvoiceLinesAreWrittenOutWithTheirGroupSummaries) {
    ChooseMenu("miExGrid1");
    auto& example = Driver->Find<TFrExGrid1>("FrExGrid1");
    TQzGrid* grid = example.Grid();
    // Grouping by column 2 makes the root's items group nodes, so `first->Count()` below is the
    // number of rows in the first group.
    grid->Columns()->ColumnById(2)->SetGroupIndex(0);
    TQzGridNode* first = grid->Root()->Items(0);
    String caption;
    grid->GetGroupText(first, caption);
    const std::vector<String> lines = ExportedLines("FrExGrid1");
    // A group of 4 rows needs 6 lines: the caption at 0, the rows at 1 to 4 and the summary at 5.
    ASSERT_GE(lines.size(), size_t(first->Count()) + 2);
    EXPECT_EQ(lines[0], caption);
    for (Integer i = 1; i <= first->Count(); ++i) {
        EXPECT_EQ(lines[i].substr(0, 3), " - ") << lines[i];
        // The customer must have a name in the sample: an empty text would be found at position 0
        // and fail the check.
        String customer;
        grid->Columns()->ColumnById(2)->GetDisplayText(first->Items(i - 1), customer);
        EXPECT_EQ(lines[i].find(customer), String::npos) << "the grouped column is in the caption only";
    }
    const String summary = lines[first->Count() + 1];
    EXPECT_EQ(summary.substr(0, 3), " - ") << "the group's summaries follow its rows";
    // The summary must contain the group's row count somewhere in its text; its exact wording is
    // left open.
    EXPECT_NE(summary.find(std::to_string(first->Count())), String::npos) << summary;
}

// The text is named as the button that opened it, and its Cancel button
// takes it away and shows the example again.
TEST_F(GridTourExampleTools, TheWrittenOutTextIsNamedAndItsCancelButtonClosesIt) {
    ChooseMenu("miExGrid1");
    // Kept to show at the end that the very same form comes back, not a new one of the same kind.
    TCustomForm* example = Hosted();
    ASSERT_FALSE(ExportedLines("FrExGrid1").empty());
    auto* memo = dynamic_cast<TFrFillMemo*>(Hosted());
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->CForm()->CaptionId()->GetCaption(), UserLabel(324));
    EXPECT_NE(memo->Caption(), memo->Name());
    Driver->Click("FrFillMemo/BtnCancel");
    TDriver::Settle();
    EXPECT_EQ(Hosted(), example) << "Cancel closed the text";
}

TEST_F(GridTourExampleTools, TheProductTreeIsWrittenOutNodeByNode) {
    ChooseMenu("miExTree1");
    auto& example = Driver->Find<TFrExTree1>("FrExTree1");
    TQzTreeNode* product = example.Tree()->Root()->GetItem(0);
    TQzTreeNode* customer = product->GetItem(0);
    const std::vector<String> lines = ExportedLines("FrExTree1");
    // The first three lines go down one branch: product, customer, then that customer's first
    // invoice, which alone carries the " - " prefix.
    ASSERT_GE(lines.size(), size_t(3));
    EXPECT_EQ(lines[0], product->GetValue(0).AsString());
    EXPECT_EQ(lines[1], customer->GetValue(0).AsString());
    EXPECT_EQ(lines[2].substr(0, 3), " - ");
    EXPECT_NE(lines[2].find(customer->GetItem(0)->GetValue(1).AsString()), String::npos) << "the invoice's number";
}

}  // namespace

// A navigator bar linked to the grid: it shows the grid's state on its
// buttons after every move and every change of the edit state, and acts on
// the grid; a bar or a grid that goes leaves the other intact.
#include "grid_keys_fixture.h"
#include "lib/controls/speed_button.h"
#include "lib/panels/navigator.h"

namespace {

// The bar an application builds for its grid: "Row" names the focused row,
// "Post" posts the edited row and is enabled only while there is one.
class TGridLinkedBar : public TQzNavigator {
    QZ_OBJECT(TGridLinkedBar, TQzNavigator)
public:
    TGridLinkedBar(TComponent* owner, TQzCustomGrid* grid) : TQzNavigator(owner), FGrid(grid) {}
    TQzCustomSpeedButton* Button(int index) const { return static_cast<TQzCustomSpeedButton*>(GetElement(index)); }

protected:
    int GetElementCount() override { return 2; }
    TControl* CreateElement(int index) override {
        auto* button = new TQzSpeedButton(this);
        button->SetName(index == 0 ? "Row" : "Post");
        return button;
    }
    void UpdateElement(int index, TControl* element) override {
        element->SetBounds(0, 0, 60, 20);
        if (index == 0) Button(0)->SetCaption("Row " + std::to_string(FGrid->FocusedRowIndex()));
        else element->SetEnabled(FGrid->IsEditing());
    }
    void ElementClick(int index, TObject*) override {
        if (index == 1) FGrid->Post();
    }

private:
    TQzCustomGrid* FGrid;
};
QZ_DEFINE_CLASS(TGridLinkedBar)

using GridNavigatorsTest = GridKeysTest;

TEST_F(GridNavigatorsTest, ALinkedBarFollowsTheGridAndPostsItsRow) {
    Form->SetBounds(50, 50, 480, 360);
    TQzGrid* grid = ShownGrid({dtyString}, {{"a"}, {"b"}, {"c"}});
    auto* bar = new TGridLinkedBar(Form.get(), grid);
    bar->SetName("Bar");
    bar->SetParent(Form.get());
    bar->SetBounds(10, 300, 200, 30);
    bar->CreateElements();
    grid->AttachNavigator(bar);
    grid->FocusCell(0, 0);
    TDriver::Settle();
    EXPECT_EQ(bar->Button(0)->Caption(), "Row 0");
    EXPECT_FALSE(bar->Button(1)->Enabled());

    Press(VK_DOWN);
    EXPECT_EQ(bar->Button(0)->Caption(), "Row 1");
    Type("x");
    Press(VK_RETURN);
    ASSERT_EQ(grid->GetState(), gesEdit);
    EXPECT_TRUE(bar->Button(1)->Enabled()) << "a row to post";

    Driver->Click("Form1/Bar/Post");
    EXPECT_EQ(grid->GetState(), gesBrowse);
    EXPECT_EQ(CellText(grid, 0, 1), "x");
    EXPECT_FALSE(bar->Button(1)->Enabled());

    delete bar;
    EXPECT_TRUE(grid->Navigators().empty()) << "the grid forgets a bar that went";
    Press(VK_DOWN);
    EXPECT_EQ(grid->FocusedRowIndex(), 2);
}

TEST_F(GridNavigatorsTest, AGridThatGoesLetsItsBarsGo) {
    TQzGrid* grid = ShownGrid({dtyString}, {{"a"}});
    auto* bar = new TGridLinkedBar(Form.get(), grid);
    bar->SetParent(Form.get());
    bar->CreateElements();
    grid->AttachNavigator(bar);
    grid->AttachNavigator(bar);
    EXPECT_EQ(grid->Navigators().size(), 1u) << "a bar is linked once";
    Driver.reset();
    delete grid;
    // The bar no longer asks the grid that went to tell it of its going.
    delete bar;
}

}  // namespace

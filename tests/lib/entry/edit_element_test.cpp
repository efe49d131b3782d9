// An edit as an element of an element bar: the bar shows it, gives it its
// place in the row and hears of every value it validates.
#include <vector>

#include "lib/panels/navigator.h"
#include "tests/lib/entry/edit_fixture.h"

namespace {

// Element 0 an edit, element 1 a separator, element 2 an edit.
class TEditsBar : public TQzNavigator {
    QZ_OBJECT(TEditsBar, TQzNavigator)
public:
    explicit TEditsBar(TComponent* owner) : TQzNavigator(owner) { CreateElements(); }
    std::vector<int> Clicks;

protected:
    int GetElementCount() override { return 3; }
    TControl* CreateElement(int index) override {
        if (index == 1) return nullptr;
        return new TQzEdit(this);
    }
    void UpdateElement(int, TControl* element) override { element->SetBounds(0, 0, 60, 20); }
    void ElementClick(int index, TObject*) override { Clicks.push_back(index); }
};

}  // namespace

QZ_DEFINE_CLASS(TEditsBar)

namespace {

using EditElementTest = EditTest;

TEST_F(EditElementTest, ABarShowsPlacesAndHearsItsEdits) {
    TForm* form = NewForm();
    auto* bar = new TEditsBar(form);
    bar->SetParent(form);
    Settle();
    bar->LayoutElements();
    auto* first = dynamic_cast<TQzEdit*>(bar->GetElement(0));
    auto* last = dynamic_cast<TQzEdit*>(bar->GetElement(2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(bar->GetElementVisible(0));
    EXPECT_TRUE(bar->GetElementVisible(2));
    // 3 + 60 + 2 + 2 + 2 + 60 + 3 wide; the 20-pixel edits centred in the 22-pixel row.
    EXPECT_EQ(first->BoundsRect(), (TRect{3, 4, 63, 24}));
    EXPECT_EQ(last->BoundsRect(), (TRect{69, 4, 129, 24}));
    EXPECT_EQ(bar->Width(), 132);

    bar->SetElementVisible(0, false);
    EXPECT_FALSE(first->Visible());
    EXPECT_FALSE(bar->GetElementVisible(0));
    EXPECT_EQ(first->BoundsRect(), (TRect{0, 0, 0, 0}));
    bar->SetElementEnabled(2, false);
    EXPECT_FALSE(last->Enabled());
    bar->SetElementEnabled(2, true);

    Focus(last);
    Type("abc");
    Press(VK_RETURN);
    EXPECT_EQ(bar->Clicks, (std::vector<int>{2}));
    EXPECT_EQ(VarToStr(last->Value()), "abc");
}

}  // namespace

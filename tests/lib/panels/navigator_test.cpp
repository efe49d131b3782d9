// The element bar: its elements made by the descendant, separators where it
// gives none, clicks routed by index, and its layouts as the bar is aligned;
// the look groups it hands to its buttons and labels.
#include <optional>

#include "lib/groups/shape_groups.h"
#include "lib/foundation/references/set_references.h"
#include "lib/panels/navigator.h"
#include "lib/panels/navigator_groups.h"
#include "panels_fixture.h"
#include "platform/classes/properties.h"
#include "platform/controls/stock/button.h"

namespace {

// Buttons of the class library stand in for the library's speed buttons,
// which come with the buttons; element 2 is a separator.
class TTestBar : public TQzNavigator {
    QZ_OBJECT(TTestBar, TQzNavigator)
public:
    // The elements are created here and not in the base constructor, because virtual calls made
    // during that constructor would not reach the overrides below.
    explicit TTestBar(TComponent* owner) : TQzNavigator(owner) { CreateElements(); }
    std::vector<int> Clicks;

protected:
    // The separator counts as an element, so indices 0, 1, 3 and 4 are the buttons.
    int GetElementCount() override { return 5; }
    TControl* CreateElement(int index) override {
        if (index == 2) return nullptr;
        return new TButton(this);
    }
    // The bar places its elements at zero size: their size comes here.
    void UpdateElement(int, TControl* element) override { element->SetBounds(0, 0, 20, 20); }
    void ElementClick(int index, TObject*) override { Clicks.push_back(index); }
};
QZ_DEFINE_CLASS(TTestBar)

class NavigatorTest : public PanelsTest {
protected:
    // The bar asks about its elements through these four functions, so they must be installed
    // before a test creates a bar.
    void SetUp() override {
        PanelsTest::SetUp();
        TQzNavigatorElementAccess access;
        access.IsSpeedButton = [](TControl* c) { return dynamic_cast<TButton*>(c) != nullptr; };
        // No value means that the control is not a button and has no requested visibility to
        // report, as with the separator.
        access.RequestedVisible = [](TControl* c) -> std::optional<bool> {
            if (dynamic_cast<TButton*>(c)) return c->Visible();
            return std::nullopt;
        };
        // The result tells the bar whether the control was handled here; false leaves it
        // untouched.
        access.SetVisible = [](TControl* c, bool value) {
            if (!dynamic_cast<TButton*>(c)) return false;
            c->SetVisible(value);
            return true;
        };
        access.RouteClick = [](TControl* c, TNotifyEvent route) {
            if (auto* button = dynamic_cast<TButton*>(c)) button->OnClick = route;
        };
        SetNavigatorElementAccess(access);
    }
    void TearDown() override {
        // The functions are set through a free function and would outlive this fixture, so they
        // are reset before the base class cleans up.
        SetNavigatorElementAccess({});
        PanelsTest::TearDown();
    }
};

TEST_F(NavigatorTest, ABarSizesItselfToItsRowAndRoutesClicksByIndex) {
    TForm* form = NewForm();
    auto* bar = new TTestBar(form);
    bar->SetParent(form);
    form->Show();
    bar->LayoutElements();
    ASSERT_EQ(bar->ElementCount(), 5);
    // CreateElement gave nullptr for index 2, and the bar put a TBreak there.
    EXPECT_NE(dynamic_cast<TBreak*>(bar->GetElement(2)), nullptr);
    // 3 + 20 + 2 + 20 + 2 + 2 + 2 + 20 + 2 + 20 + 3.
    EXPECT_EQ(bar->Width(), 96);
    EXPECT_EQ(bar->Height(), 28);
    // The separator starts after two buttons and their gaps, 3 + 22 + 22 = 47, and spans the whole
    // row from 3 to 25.
    EXPECT_EQ(bar->GetElement(2)->BoundsRect(), (TRect{47, 3, 49, 25}));
    const TPoint p = bar->GetElement(3)->ClientToScreen(TPoint{5, 5});
    Display->Click(p.X, p.Y);
    Settle();
    // The third button reports 3, not 2, because the separator has an index too.
    EXPECT_EQ(bar->Clicks, (std::vector<int>{3}));
}

TEST_F(NavigatorTest, HidingAnElementClosesTheGap) {
    TForm* form = NewForm();
    auto* bar = new TTestBar(form);
    bar->SetParent(form);
    form->Show();
    bar->LayoutElements();
    // No layout call follows: the bar lays itself out again when an element is hidden. It loses 20
    // pixels of button and one gap of 2.
    bar->SetElementVisible(1, false);
    EXPECT_EQ(bar->Width(), 96 - 22);
    EXPECT_EQ(bar->GetElement(3)->Left(), 3 + 22 + 4);
}

TEST_F(NavigatorTest, AligningTheBarChoosesHowItStretches) {
    TForm* form = NewForm();
    auto* bar = new TTestBar(form);
    bar->SetParent(form);
    bar->SetAlign(alRight);
    EXPECT_EQ(bar->ElementsAutoSize(), nasVert);
    // alClient does not choose a direction itself; the vertical one from alRight stays in force.
    bar->SetAlign(alClient);
    EXPECT_EQ(bar->ElementsAutoSize(), nasVert);
    bar->SetAlign(alTop);
    EXPECT_EQ(bar->ElementsAutoSize(), nasHorz);
    form->Show();
    bar->LayoutElements();
    // Four buttons share 400 - 6 - 4 - 3 x 2 - 2 x 2 pixels.
    const int share = (400 + 2 - (3 + 2 + 2 + 4 + 2 + 2) - 3) / 4;
    // The insets take 6, the separator 2 and the four gaps 8, which leaves 384 of the 400 pixels,
    // or 96 for each button.
    EXPECT_EQ(bar->GetElement(0)->Width(), share);
    EXPECT_EQ(bar->Width(), 400);
}

}  // namespace

namespace {

TEST_F(NavigatorTest, TheButtonAndLabelGroupsStartWithTheirDesignedLook) {
    TQzNavigatorButtons buttons;
    EXPECT_TRUE(buttons.Flat()) << "bar buttons are flat unless set otherwise";
    EXPECT_EQ(buttons.SetColBox()->DefaultSet(), FindDefaultSetColor("Dft_ColBox"));
    for (const char* name : {"Shape", "Flat", "Style", "BorderStyle", "ImagesButton", "SetColBox", "SetBackGround"})
        EXPECT_NE(GetPropInfo(&buttons, name), nullptr) << name;
    // Flat's starting value was checked above; this is the default declared in the property
    // information, and the two must agree.
    EXPECT_EQ(GetPropInfo(&buttons, "Flat")->OrdDefault(), 1);
    EXPECT_EQ(GetPropInfo(&buttons, "BorderStyle")->OrdDefault(), bos3D);
    buttons.SetBorderStyle(bosSingle);
    // The value set through the method is read back through the property information, which shows
    // that both reach the same setting.
    EXPECT_EQ(GetPropInfo(&buttons, "BorderStyle")->GetOrd(&buttons), bosSingle);
    // The group hands out the very object of its shape's brush, so a change made through either is
    // seen by both.
    EXPECT_EQ(GetPropInfo(&buttons, "SetBackGround")->GetObject(&buttons), buttons.Shape()->Brush()->SetBackGround());

    TQzNavigatorLabels labels;
    EXPECT_EQ(labels.SetBackGround()->DefaultSet(), FindDefaultSetBackGround("Dft_BackGround"));
    EXPECT_EQ(labels.SetFont()->Name(), "<Default>");
    EXPECT_EQ(labels.SetFont()->DefaultSet(), FindDefaultSetFont("Dft_Font"));
}

}  // namespace

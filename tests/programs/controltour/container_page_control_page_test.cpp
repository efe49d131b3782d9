// The first page-control page: the options reach the first page control, its
// tabs, its scroll buttons and its tab buttons; the second keeps its look.
#include "container_page_fixture.h"
#include "lib/controls/check_box.h"
#include "lib/entry/edit.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "programs/controltour/pages/wd_page_control1.h"
#include "programs/controltour/pages/wd_page_control2.h"
#include "lib/controls/label.h"

namespace {

// Sets options on the page-control page and reads them back from the first page control and the
// parts it owns: texts, buttons and scroll buttons. The second control on the page is read too, to
// show that the options leave it alone. Other tests click a tab at its drawn place and open two of
// the embedded forms to check their labels. Every test opens the page it needs first, and toggles
// are judged against the state the page started in.
TEST_F(ContainerPageTest, PageControlOptionsReachTheFirstPageControl) {
    auto& page = OpenPage<TFrPageControl1>();
    TQzPageControl& pc = *page.QzPageControl1;
    const bool penShown = page.CBBPen->Checked();
    ChooseNumber("FrPageControl1/CBStyle", pcsButton);
    ChooseNumber("FrPageControl1/CBTabsPosition", tapBottom);
    ChooseNumber("FrPageControl1/CBBorderStyle", bosNone);
    ChooseNumber("FrPageControl1/CBTextAlign", aliCenter);
    ChooseNumber("FrPageControl1/CBBShapes", shaEllipse);
    ChooseNumber("FrPageControl1/CBSBBorderStyle", bosNone);
    Retype("FrPageControl1/EdAngle", "45");
    Driver->Click("FrPageControl1/CBMultiLine");
    Driver->Click("FrPageControl1/CBBFlat");
    Driver->Click("FrPageControl1/CBBPen");
    // All options are set before any is read, so an option that undoes an earlier one is noticed
    // as well.
    EXPECT_EQ(pc.Style(), pcsButton);
    EXPECT_EQ(pc.TabsPosition(), tapBottom);
    EXPECT_EQ(pc.BorderStyle(), bosNone);
    EXPECT_EQ(pc.Texts()->Alignment(), aliCenter);
    EXPECT_EQ(pc.Buttons()->Shape(), shaEllipse);
    EXPECT_EQ(pc.ScrollButtons()->BorderStyle(), bosNone);
    EXPECT_EQ(pc.Texts()->Angle(), 45);
    EXPECT_TRUE(pc.MultiLine());
    EXPECT_TRUE(pc.Buttons()->Flat());
    // The click toggles the pen: shown before, it must now be pesClear, otherwise pesSolid. That
    // is why the box was read before the click.
    EXPECT_EQ(pc.Buttons()->Pen()->Style(), penShown ? pesClear : pesSolid);
    EXPECT_EQ(page.QzPageControl2->TabsPosition(), tapLeft) << "the second control keeps its own look";
    EXPECT_EQ(page.QzPageControl2->Style(), pcsButton);
}

TEST_F(ContainerPageTest, TheScrollShapeGoesToAllFourScrollButtons) {
    auto& page = OpenPage<TFrPageControl1>();
    ChooseNumber("FrPageControl1/CBSBShapes", shaEllipse);
    TQzScrollButtons& buttons = *page.QzPageControl1->ScrollButtons();
    // One choice has to reach four separate shape objects, so each is checked by itself.
    for (TQzBasicShape* shape : {buttons.ButtonUp(), buttons.ButtonDown(), buttons.ButtonLeft(), buttons.ButtonRight()})
        EXPECT_EQ(shape->Shape(), shaEllipse);
    Driver->Click("FrPageControl1/CBDefaultDraw");
    // One click has to turn default drawing off, so this relies on it being on when the page
    // opens.
    EXPECT_FALSE(buttons.DefaultDraw());
}

TEST_F(ContainerPageTest, AClickedTabOfTheFirstPageControlBecomesItsValue) {
    auto& page = OpenPage<TFrPageControl1>();
    TQzPageControl& pc = *page.QzPageControl1;
    // The first tab must be the current one, or the click on the second would prove nothing.
    ASSERT_EQ(pc.Value().AsInteger(), 0);
    // The rectangle is in the control's own coordinates, the same ones the click takes, so its
    // centre needs no conversion.
    const TRect tab = pc.GetTabRect(pc.Tabs()->Items(1));
    Driver->Click("FrPageControl1/QzPageControl1", {(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2});
    EXPECT_EQ(pc.Value().AsInteger(), 1);
}

// The embedded forms' shaped labels fill the box they were given, their
// shape drawn.
TEST_F(ContainerPageTest, TheEmbeddedFormsShowTheirShapedLabelsWhole) {
    struct TCase {
        const char* Path;
        TQzShapes Shape;
        Integer Width;
        const char* Text;
        // The forms are of different types and OpenPage takes the type as a template argument, so
        // each case carries a function that opens its own form.
        std::function<void()> Open;
    };
    const TCase cases[] = {
        {"FrFE1/QzLabel1", shaPentagon, 180, "Users", [this] { OpenPage<TFrFE1>(); }},
        {"FrFE3/QzLabel1", shaKite, 134, "Form", [this] { OpenPage<TFrFE3>(); }},
    };
    for (const TCase& c : cases) {
        // The form has to be open before its label can be found by path.
        c.Open();
        auto& label = Driver->Find<TQzLabel>(c.Path);
        EXPECT_TRUE(label.Shape()->Visible()) << c.Path;
        EXPECT_EQ(label.Shape()->Shape(), c.Shape) << c.Path;
        // The full width is expected with the shape drawn: 180 for the pentagon and 134 for the
        // kite. A label shrunk to fit its short text would fail here.
        EXPECT_EQ(label.Width(), c.Width) << c.Path;
        EXPECT_EQ(VarToStr(label.Value()), c.Text) << c.Path;
    }
}

}  // namespace

// Group boxes: the twelve title places, the rectangle left to the children,
// and the background a transparent box answers.
#include "lib/drawing/draw_parent_background.h"
#include "lib/groups/shape_groups.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/panels/group_box.h"
#include "panels_fixture.h"

namespace {

// Checks the arithmetic of the box first and then a live box on a form. The geometry tests call
// free functions on plain numbers, so they need neither a window nor a fixture. The later tests
// see the same rules at work from outside: an aligned child shows which rectangle the box leaves,
// and a query message shows which box answers for the background.
TEST(GroupBoxGeometry, TheTitleTakesOneOfTwelvePlacesOnTheFrame) {
    struct TCase {
        TQzTextBoxLayout layout;
        TPoint at;
    };
    // A 40 x 10 title in a 185 x 105 box.
    const TCase cases[] = {
        {tblTopLeft, {12, 0}},     {tblTopCenter, {72, 0}},     {tblTopRight, {133, 0}},
        {tblBottomLeft, {12, 95}}, {tblBottomCenter, {72, 95}}, {tblBottomRight, {133, 95}},
        {tblLeftTop, {0, 12}},     {tblLeftCenter, {0, 47}},    {tblLeftBottom, {0, 83}},
        {tblRightTop, {145, 12}},  {tblRightCenter, {145, 47}}, {tblRightBottom, {145, 83}},
    };
    // The title keeps 12 pixels from a corner and is centred with the fraction cut off.
    // tblTopCenter gives (185 - 40) / 2 = 72, tblTopRight 185 - 40 - 12 = 133 and tblLeftBottom
    // 105 - 10 - 12 = 83.
    for (const TCase& c : cases) EXPECT_EQ(GroupBoxTitlePlace(c.layout, 185, 105, 40, 10), c.at) << c.layout;
}

TEST(GroupBoxGeometry, TheFrameAndTheTitleSideLeaveTheInnerRectangle) {
    EXPECT_EQ(GroupBoxFrameWidth(bbsNone, false, 3), 0);
    EXPECT_EQ(GroupBoxFrameWidth(bbsSingle, true, 2), 3);
    EXPECT_EQ(GroupBoxFrameWidth(bbs3DBottom, false, 2), 2);
    EXPECT_EQ(GroupBoxFrameWidth(bbs3DDoubleTop, false, 1), 5);

    // A 20-pixel title on top of a 3D frame: the client starts 20 pixels down.
    TRect r{0, 0, 185, 105};
    // The rectangle is cut down in place, so r is set anew before each call. The title covers the
    // top frame, so the top moves by 20 and not by 22; the other sides lose the frame's 2.
    GroupBoxInnerRect(r, tblTopLeft, true, 50, 20, 2, 0, 0);
    EXPECT_EQ(r, (TRect{2, 20, 183, 103}));
    // Without a title only the frame and the margins.
    r = TRect{0, 0, 185, 105};
    // The last two arguments add to the frame: 2 + 3 = 5 at left and right, 2 + 1 = 3 at top and
    // bottom.
    GroupBoxInnerRect(r, tblTopLeft, false, 0, 0, 2, 3, 1);
    EXPECT_EQ(r, (TRect{5, 3, 180, 102}));
    // A title on the right side takes its width.
    r = TRect{0, 0, 185, 105};
    // The title lies over the frame, so only the part wider than the frame counts extra: 12 - 5 =
    // 7, and the right edge is 185 - 7 - 5 = 173.
    GroupBoxInnerRect(r, tblRightCenter, true, 12, 40, 5, 0, 0);
    EXPECT_EQ(r, (TRect{5, 5, 185 - (12 - 5) - 5, 100}));
}

class GroupBoxTest : public PanelsTest {};

TEST_F(GroupBoxTest, ABoxStartsWithItsSizeAndAnUndefinedBackground) {
    TForm* form = NewForm();
    auto* box = new TQzGroupBox(form);
    box->SetParent(form);
    EXPECT_EQ(box->Width(), 185);
    EXPECT_EQ(box->Height(), 105);
    EXPECT_EQ(box->BorderStyle(), bbs3DBottom);
    EXPECT_TRUE(box->FullRepaint());
    EXPECT_EQ(box->SetBackGround()->Name(), "");
}

TEST_F(GroupBoxTest, ChildrenAlignBelowTheTitle) {
    TForm* form = NewForm();
    auto* box = new TQzGroupBox(form);
    box->SetParent(form);
    box->Title()->SetCaption("Orders");
    auto* child = new TPanel(box);
    child->SetParent(box);
    child->SetAlign(alClient);
    form->Show();
    box->Realign();
    TRect title;
    box->GetTitleRect(title);
    EXPECT_EQ(title.Left, 12);
    EXPECT_GT(title.Height(), 0);
    const int h = title.Height();
    // For a title of 13 pixels this is max(13, 2 + 6) - 2 + 2 = 13: the child starts right under
    // the title.
    EXPECT_EQ(child->Top(), std::max(h, 2 + h / 2) - 2 + 2);
    EXPECT_EQ(child->Left(), 2);
}

TEST_F(GroupBoxTest, ATransparentBoxWithoutASetAsksItsParent) {
    NewApplication();  // names are defined only with an application
    TForm* form = NewForm();
    auto* outer = new TQzGroupBox(form);
    outer->SetParent(form);
    outer->SetBackGround()->SetName("Outer");
    auto* box = new TQzGroupBox(outer);
    box->SetParent(outer);
    box->SetTransparent(true);
    // The query starts out empty so that a filled Control proves who answered. It is emptied again
    // before the second message, or the first answer could pass for the new one.
    TQzBackGroundQuery query{nullptr, nullptr, false};
    SendMasterMessage(box, mmcBackGroundQuery, reinterpret_cast<LPARAM>(&query));
    EXPECT_EQ(query.Control, outer);
    EXPECT_EQ(query.SetBackGround, outer->SetBackGround());
    // Naming its own set is enough to make the box answer for itself, although it is still
    // transparent.
    box->SetBackGround()->SetName("Own");
    query = TQzBackGroundQuery{nullptr, nullptr, false};
    SendMasterMessage(box, mmcBackGroundQuery, reinterpret_cast<LPARAM>(&query));
    EXPECT_EQ(query.Control, box);
}

}  // namespace

/*
 * Places small controls in panels and compares their bounds with rectangles worked out by hand,
 * given as left, top, right and bottom. Alignment takes effect inside the calls that change
 * bounds, alignment, visibility or constraints, so nothing here waits for messages; DisableAlign
 * holds it back until EnableAlign. A panel has an outer bevel by default, so the tests that share
 * out its whole area turn the bevel off first. Controls have no owner and live in the test itself,
 * with children declared after their parent so that they are destroyed first.
 */
#include <memory>

#include "tests/platform/controls/controls_fixture.h"

namespace {

struct TAlignCase {
    const char* name;
    TAlign align;
    TRect expected;  // in a 300 x 200 parent
};

}  // namespace

// Each edge takes its strip of what the earlier ones left; the client child
// gets the rest.
TEST_F(TControlsTest, AlignedChildrenShareTheParentInEdgeOrder) {
    TPanel parent(nullptr);
    parent.SetBevelOuter(bvNone);
    parent.SetBounds(0, 0, 300, 200);
    // Added in the reverse of the order in which they are served, so the result cannot come from
    // the order of adding. Top takes 0 to 20, bottom 170 to 200, left and right take 40 and 50 of
    // the height between, and the client gets 40 to 250.
    const TAlignCase cases[] = {
        {"client", alClient, {40, 20, 250, 170}}, {"right", alRight, {250, 20, 300, 170}},
        {"left", alLeft, {0, 20, 40, 170}},       {"bottom", alBottom, {0, 170, 300, 200}},
        {"top", alTop, {0, 0, 300, 20}},
    };
    std::vector<std::unique_ptr<TSpot>> children;
    for (const auto& c : cases) {
        auto child = std::make_unique<TSpot>(nullptr);
        child->SetBounds(5, 5, 40, 20);  // top and left keep 20 and 40
        if (c.align == alBottom) child->SetHeight(30);
        if (c.align == alRight) child->SetWidth(50);
        child->SetParent(&parent);
        child->SetAlign(c.align);
        children.push_back(std::move(child));
    }
    // Checked only after the last child is in, because each new strip moves the children added
    // before it.
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->BoundsRect(), cases[i].expected) << cases[i].name;

    // The parent growing moves the right and bottom strips and stretches the rest.
    parent.SetBounds(0, 0, 400, 300);
    // The indexes follow `cases`: 0 is the client, 1 right and 3 bottom. With 100 more each way,
    // the right strip starts at 400 - 50 = 350 and the bottom one at 300 - 30 = 270.
    EXPECT_EQ(children[0]->BoundsRect(), (TRect{40, 20, 350, 270}));
    EXPECT_EQ(children[1]->BoundsRect(), (TRect{350, 20, 400, 270}));
    EXPECT_EQ(children[3]->BoundsRect(), (TRect{0, 270, 400, 300}));
}

TEST_F(TControlsTest, TwoTopChildrenStackInTheOrderOfTheirTops) {
    TPanel parent(nullptr);
    parent.SetBevelOuter(bvNone);
    parent.SetBounds(0, 0, 100, 100);
    TSpot lower(nullptr), upper(nullptr);
    lower.SetBounds(0, 50, 10, 10);
    upper.SetBounds(0, 5, 10, 20);
    lower.SetParent(&parent);
    upper.SetParent(&parent);
    // Both must be aligned in one pass, while their tops are still 50 and 5. Otherwise `lower`
    // would move to top 0 on its own and then count as the higher one.
    parent.DisableAlign();
    lower.SetAlign(alTop);
    upper.SetAlign(alTop);
    parent.EnableAlign();
    EXPECT_EQ(upper.BoundsRect(), (TRect{0, 0, 100, 20}));
    EXPECT_EQ(lower.BoundsRect(), (TRect{0, 20, 100, 30}));
    // Hiding one lets the other take its place.
    upper.SetVisible(false);
    EXPECT_EQ(lower.BoundsRect(), (TRect{0, 0, 100, 10}));
}

TEST_F(TControlsTest, PanelBevelsAndBorderNarrowTheAlignedArea) {
    TPanel parent(nullptr);
    parent.SetBounds(0, 0, 100, 80);
    // The outer bevel keeps its default here, so the bevel width of 2 counts twice, once for each
    // bevel.
    parent.SetBevelInner(bvLowered);
    parent.SetBevelWidth(2);
    parent.SetBorderWidth(3);
    TSpot child(nullptr);
    child.SetParent(&parent);
    child.SetAlign(alClient);
    // 2 + 3 + 2 on every side.
    EXPECT_EQ(child.BoundsRect(), (TRect{7, 7, 93, 73}));
}

TEST_F(TControlsTest, ConstraintsLimitEverySize) {
    struct TCase {
        // A limit of 0 means no limit, so {0, 40} cuts a width of 50 to 40 and sets no minimum.
        int minW, maxW, minH, maxH, w, h, expectW, expectH;
    };
    const TCase cases[] = {
        {0, 0, 0, 0, 50, 60, 50, 60},     // no limits
        {80, 0, 0, 0, 50, 60, 80, 60},    // too narrow
        {0, 40, 0, 0, 50, 60, 40, 60},    // too wide
        {0, 0, 70, 90, 50, 100, 50, 90},  // too tall
        {0, 0, 70, 90, 50, 10, 50, 70},   // too short
    };
    for (const auto& c : cases) {
        TSpot spot(nullptr);
        spot.Constraints()->SetMinWidth(c.minW);
        spot.Constraints()->SetMaxWidth(c.maxW);
        spot.Constraints()->SetMinHeight(c.minH);
        spot.Constraints()->SetMaxHeight(c.maxH);
        spot.SetBounds(0, 0, c.w, c.h);
        EXPECT_EQ(spot.Width(), c.expectW) << c.minW << "/" << c.maxW << " " << c.w;
        EXPECT_EQ(spot.Height(), c.expectH) << c.minH << "/" << c.maxH << " " << c.h;
    }
}

TEST_F(TControlsTest, ConstraintsHoldAgainstAlignment) {
    TPanel parent(nullptr);
    parent.SetBevelOuter(bvNone);
    parent.SetBounds(0, 0, 300, 200);
    TSpot client(nullptr), top(nullptr);
    client.Constraints()->SetMaxWidth(120);
    top.Constraints()->SetMinHeight(25);
    top.SetHeight(10);
    top.SetParent(&parent);
    client.SetParent(&parent);
    top.SetAlign(alTop);
    client.SetAlign(alClient);
    // The minimum raises the top strip from 10 to 25, and the client starts below that. Its
    // maximum stops it at 120 of the 300 available.
    EXPECT_EQ(top.BoundsRect(), (TRect{0, 0, 300, 25}));
    EXPECT_EQ(client.BoundsRect(), (TRect{0, 25, 120, 200}));
    // Constraints set later apply at once.
    top.Constraints()->SetMaxWidth(50);
    EXPECT_EQ(top.Width(), 50);
}

TEST_F(TControlsTest, AlignIsPostponedWhileDisabled) {
    TPanel parent(nullptr);
    parent.SetBevelOuter(bvNone);
    parent.SetBounds(0, 0, 100, 100);
    TSpot child(nullptr);
    child.SetParent(&parent);
    parent.DisableAlign();
    child.SetAlign(alClient);
    // 30 is the width a TSpot starts with: the new alignment is stored but not yet carried out.
    EXPECT_EQ(child.Width(), 30);
    parent.EnableAlign();
    EXPECT_EQ(child.BoundsRect(), (TRect{0, 0, 100, 100}));
}

TEST_F(TControlsTest, AControlCannotBeItsOwnParent) {
    TPanel panel(nullptr);
    EXPECT_THROW(panel.SetParent(&panel), EInvalidOperation);
    // The refused call leaves the parent as it was.
    EXPECT_EQ(panel.Parent(), nullptr);
}

TEST_F(TControlsTest, ChangeScaleScalesBoundsChildrenAndOwnFonts) {
    TPanel parent(nullptr);
    parent.SetBevelOuter(bvNone);
    parent.SetBounds(10, 20, 100, 50);
    TSpot child(nullptr);
    child.SetBounds(4, 6, 20, 10);
    child.SetParent(&parent);
    parent.Font()->SetHeight(-12);
    // Scales by 3/2, positions included: the parent's right edge goes from 110 to 165 and its
    // bottom from 70 to 105, while the child's left edge goes from 4 to 6.
    parent.ChangeScale(3, 2);
    EXPECT_EQ(parent.BoundsRect(), (TRect{15, 30, 165, 105}));
    EXPECT_EQ(child.BoundsRect(), (TRect{6, 9, 36, 24}));
    EXPECT_EQ(parent.Font()->Height(), -18);
}

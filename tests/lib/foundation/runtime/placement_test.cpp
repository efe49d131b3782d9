// Boxes placed around an anchor, forms centred, and controls kept in place
// while their parent is resized.
#include <gtest/gtest.h>

#include "lib/foundation/graphics/align_info.h"
#include "lib/foundation/runtime/placement.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/stock/panel.h"
#include "platform/controls/core/scroll_box.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

namespace {

// One layout and the top left corner the box should get.
struct TPlaceCase {
    TQzExternalControlLayout layout;
    TPoint expected;
};

// Anchor (100, 200), 50 x 20; box 30 x 10; spacing 2 plus 1 extra.
TEST(Placement, EachOfTheSixteenLayoutsPlacesTheBoxBesideTheAnchor) {
    UseHeadlessBackend();
    const TRect anchor{100, 200, 150, 220};
    // The gap is 2 + 1 = 3. Left of the anchor means 100 - 3 - 30 = 67, right of it 150 + 3 = 153,
    // above it 200 - 3 - 10 = 187 and below it 220 + 3 = 223. Centred along the anchor gives 100 +
    // (50 - 30) / 2 = 110 or 200 + (20 - 10) / 2 = 205, and aligned at the far edge 150 - 30 = 120
    // or 220 - 10 = 210.
    const TPlaceCase cases[] = {
        {eclCornerLeftTop, {67, 187}},      {eclCornerRightTop, {153, 187}}, {eclCornerLeftBottom, {67, 223}},
        {eclCornerRightBottom, {153, 223}}, {eclTopLeft, {100, 187}},        {eclTopCenter, {110, 187}},
        {eclTopRight, {120, 187}},          {eclBottomLeft, {100, 223}},     {eclBottomCenter, {110, 223}},
        {eclBottomRight, {120, 223}},       {eclLeftTop, {67, 200}},         {eclLeftCenter, {67, 205}},
        {eclLeftBottom, {67, 210}},         {eclRightTop, {153, 200}},       {eclRightCenter, {153, 205}},
        {eclRightBottom, {153, 210}},
    };
    for (const TPlaceCase& c : cases)
        EXPECT_EQ(PlaceRectAround(anchor, 30, 10, c.layout, 2, true, 1), c.expected) << GetEnumName(c.layout);
}

// On the one 1920 x 1080 monitor of the headless screen; box 100 x 40.
TEST(Placement, AtTheDesktopEdgesABoxOnItsOwnSideFlipsAndAnyOtherIsPushedBack) {
    UseHeadlessBackend();
    struct TEdgeCase {
        TRect anchor;
        TQzExternalControlLayout layout;
        TPoint expected;
    };
    // In the first case the box would start at 1920 + 2 = 1922 and leave the screen, so it flips
    // to 1900 - 2 - 100 = 1798. In the second it would start at 1910 - 50 = 1860 and end at 1960;
    // as its side is below the anchor, it is only pushed back to 1920 - 100 = 1820.
    const TEdgeCase cases[] = {
        {{1900, 500, 1920, 520}, eclRightCenter, {1798, 490}},   // flips to the left side
        {{1900, 500, 1920, 520}, eclBottomCenter, {1820, 522}},  // never sideways: pushed to D.Right - W
        {{5, 500, 25, 520}, eclLeftTop, {27, 500}},              // flips to the right side
        {{5, 500, 25, 520}, eclTopCenter, {0, 458}},             // pushed to D.Left
        {{500, 5, 520, 25}, eclTopLeft, {500, 27}},              // flips below
        {{500, 5, 520, 25}, eclLeftCenter, {398, 0}},            // pushed to D.Top
        {{500, 1070, 520, 1080}, eclBottomLeft, {500, 1028}},    // flips above
        {{500, 1070, 520, 1080}, eclRightTop, {522, 1040}},      // pushed to D.Bottom - H
    };
    for (const TEdgeCase& c : cases)
        EXPECT_EQ(PlaceRectAround(c.anchor, 100, 40, c.layout, 2, true, 0), c.expected) << GetEnumName(c.layout);
    // Without KeepOnDesktop nothing moves.
    EXPECT_EQ(PlaceRectAround(TRect{1900, 500, 1920, 520}, 100, 40, eclRightCenter, 2, false, 0), (TPoint{1922, 490}));
}

TEST(Placement, HalvesRoundTowardZero) {
    UseHeadlessBackend();
    // A box 31 wider than its anchor starts 15 (not 16) to the left of it.
    EXPECT_EQ(PlaceRectAround(TRect{100, 100, 150, 120}, 81, 10, eclTopCenter, 0, false, 0).X, 85);
    // Here the half is (20 - 41) / 2 = -10.5, which becomes -10 and gives 90; rounding down would
    // give 89.
    EXPECT_EQ(PlaceRectAround(TRect{100, 100, 150, 120}, 10, 41, eclLeftCenter, 0, false, 0).Y, 90);
}

// Runs on two monitors side by side, so that the primary monitor, the active window and the whole
// desktop each give a different centre.
class CenterFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The primary monitor's work area is 40 pixels shorter than the monitor, which tells the
        // two apart. The second monitor extends the desktop to a width of 3200.
        UseHeadlessBackend({TMonitor{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
                            TMonitor{{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, false}});
    }
    void TearDown() override {
        // Children before the forms they sit in.
        while (!FForms.empty()) FForms.pop_back();
    }
    TForm* NewForm(int width, int height) {
        TForm* form = CreateNewForm<TForm>(nullptr);
        FForms.emplace_back(form);
        form->SetBounds(0, 0, width, height);
        return form;
    }
    std::vector<std::unique_ptr<TForm>> FForms;
};

TEST_F(CenterFormTest, WithoutAnActiveWindowOrMainFormTheFormIsCentredOnThePrimaryMonitor) {
    TForm* form = NewForm(400, 301);
    CenterForm(form, ceoMainWindow);
    // Left is (1920 - 400) / 2 = 760. Top is (1080 - 301) / 2 = 389 after rounding, so the full
    // height of the monitor counts; the work area would have given 369.
    EXPECT_EQ(form->BoundsRect(), (TRect{760, 389, 1160, 690}));
}

TEST_F(CenterFormTest, WithoutAMainFormTheActiveWindowIsTheCentre) {
    TForm* active = NewForm(200, 100);
    active->SetBounds(2000, 100, 200, 100);
    active->Show();
    // The expectation below rests on this window being the active one, so the test stops here if
    // it is not.
    ASSERT_EQ(GetActiveWindow(), active->Handle());
    TForm* form = NewForm(100, 50);
    CenterForm(form, ceoMainWindow);
    // The active window's centre is (2100, 150), on the second monitor; half of 100 x 50 taken off
    // gives (2050, 125).
    EXPECT_EQ(form->BoundsRect(), (TRect{2050, 125, 2150, 175}));
}

TEST_F(CenterFormTest, AFormWiderThanTheDesktopIsCentredOnIt) {
    TForm* form = NewForm(3400, 200);
    CenterForm(form, ceoScreen);
    // Measured against both monitors together: (3200 - 3400) / 2 = -100. The form sticks out
    // equally on both sides and is not pushed back to 0.
    EXPECT_EQ(form->Left(), -100);
    EXPECT_EQ(form->Top(), 440);
}

TEST_F(CenterFormTest, NoneAndFormsWithAParentStayWhereTheyAre) {
    TForm* form = NewForm(100, 50);
    form->SetBounds(7, 8, 100, 50);
    CenterForm(form, ceoNone);
    EXPECT_EQ(form->Left(), 7);
    TForm* host = NewForm(500, 500);
    TForm* child = NewForm(100, 50);
    child->SetParent(host);
    child->SetBounds(3, 4, 100, 50);
    CenterForm(child, ceoScreen);
    // The bounds are relative to the host, and centring leaves a form that sits in another one
    // alone.
    EXPECT_EQ(child->BoundsRect(), (TRect{3, 4, 103, 54}));
}

struct TAlignCase {
    TQzAlignHor hor;
    TQzAlignVer ver;
    TRect expected;
};

// The control at (20, 10), 50 x 30 in a 200 x 100 parent that grows to 300 x 150.
TEST(AlignHorVer, EveryRuleKeepsItsDistancesWhenTheParentGrows) {
    UseHeadlessBackend();
    // The saved gaps are 130 on the right and 60 at the bottom, and the parent grows by half.
    // Right gives 300 - 130 - 50 = 120, and stretching ends at 300 - 130 = 170. Zoom scales both
    // edges, 20 to 30 and 70 to 105. The one-sided zooms scale only the named edge and keep the
    // other: alhZoomLeft runs from 30 to 70, alhZoomRight from 20 to 105.
    const TAlignCase cases[] = {
        {alhRight, alvTop, {120, 10, 170, 40}},          {alhCentered, alvCentered, {125, 60, 175, 90}},
        {alhLeftRight, alvTopBottom, {20, 10, 170, 90}}, {alhZoom, alvZoom, {30, 15, 105, 60}},
        {alhZoomLeft, alvZoomTop, {30, 15, 70, 40}},     {alhZoomRight, alvZoomBottom, {20, 10, 105, 60}},
        {alhLeft, alvBottom, {20, 60, 70, 90}},
    };
    for (const TAlignCase& c : cases) {
        // A new form for each case, so that every rule starts from the same bounds.
        std::unique_ptr<TForm> form(CreateNewForm<TForm>(nullptr));
        form->SetBorderStyle(bsNone);
        auto* parent = new TPanel(form.get());
        parent->SetParent(form.get());
        // Without a bevel the whole 200 x 100 is there for the children, which the gaps below rely
        // on.
        parent->SetBevelOuter(bvNone);
        parent->SetBounds(0, 0, 200, 100);
        auto* control = new TPanel(form.get());
        control->SetParent(parent);
        control->SetBounds(20, 10, 50, 30);
        TQzAlignInfo info;
        // The distances have to be recorded before the parent is resized, as the rules work from
        // them later.
        SaveAlignInfo(control, info);
        EXPECT_EQ(info.RightGap, 130);
        EXPECT_EQ(info.BottomGap, 60);
        parent->SetBounds(0, 0, 300, 150);
        ApplyAlignHorVer(control, info, c.hor, c.ver, false, false);
        EXPECT_EQ(control->BoundsRect(), c.expected) << GetEnumName(c.hor) << " " << GetEnumName(c.ver);
    }
}

TEST(AlignHorVer, CentredInANarrowerParentStartsAtZeroAndKeptSizesStay) {
    UseHeadlessBackend();
    std::unique_ptr<TForm> form(CreateNewForm<TForm>(nullptr));
    auto* parent = new TPanel(form.get());
    parent->SetParent(form.get());
    parent->SetBevelOuter(bvNone);
    parent->SetBounds(0, 0, 200, 100);
    auto* control = new TPanel(form.get());
    control->SetParent(parent);
    control->SetBounds(20, 10, 50, 30);
    TQzAlignInfo info;
    SaveAlignInfo(control, info);
    parent->SetBounds(0, 0, 40, 100);
    ApplyAlignHorVer(control, info, alhCentered, alvTop, false, false);
    // (40 - 50) / 2 would be -5, so the place is held at 0.
    EXPECT_EQ(control->Left(), 0);
    parent->SetBounds(0, 0, 300, 150);
    // The two flags keep the width and height, so the control is not stretched to 170 and 90. Left
    // is 20 again although centring had moved it to 0: the rule goes by the recorded place.
    ApplyAlignHorVer(control, info, alhLeftRight, alvTopBottom, true, true);
    EXPECT_EQ(control->BoundsRect(), (TRect{20, 10, 70, 40}));

    // Nothing was ever saved in this record, so applying it must leave the control where it is.
    TQzAlignInfo unrecorded;
    ApplyAlignHorVer(control, unrecorded, alhRight, alvBottom, false, false);
    EXPECT_EQ(control->BoundsRect(), (TRect{20, 10, 70, 40}));
}

// In a parent that scrolls, the rules measure against what it shows (the
// larger of its extent and its client area) and the scroll position is
// taken off every place a rule moved.
TEST(AlignHorVer, InAScrollingParentTheExtentCountsAndTheScrollPositionComesOff) {
    UseHeadlessBackend();
    std::unique_ptr<TForm> form(CreateNewForm<TForm>(nullptr));
    auto* box = new TScrollBox(form.get());
    box->SetParent(form.get());
    box->SetBorderStyle(bsNone);
    box->SetAutoScroll(false);
    box->SetBounds(0, 0, 200, 100);
    auto* control = new TPanel(form.get());
    control->SetParent(box);
    control->SetBounds(20, 10, 50, 30);
    TQzAlignInfo info;
    SaveAlignInfo(control, info);
    ASSERT_EQ(info.ParentWidth, 200);

    // Stands in for a parent that scrolls by itself: it shows 500 x 300 and is scrolled by (40,
    // 20). Any other parent gets no answer.
    SetScrollExtentSource([box](const TWinControl* parent) -> std::optional<TQzScrollExtent> {
        if (parent != box) return std::nullopt;
        return TQzScrollExtent{TSize{500, 300}, TPoint{40, 20}};
    });
    ApplyAlignHorVer(control, info, alhRight, alvBottom, false, false);
    EXPECT_EQ(control->BoundsRect(), (TRect{280, 190, 330, 220})) << "500 - 180 - 40, 300 - 30 - 60 - 20";
    control->SetBounds(20, 10, 50, 30);
    ApplyAlignHorVer(control, info, alhLeft, alvBottom, false, false);
    EXPECT_EQ(control->Left(), 20) << "a rule that keeps Left leaves it unscrolled";
    EXPECT_EQ(control->Top(), 190);
    // The callback is global and holds a pointer to the box, which is freed with the form at the
    // end of the test.
    SetScrollExtentSource(nullptr);

    // A scroll box of the platform answers for itself only while it scrolls by itself.
    control->SetBounds(20, 10, 50, 30);
    ApplyAlignHorVer(control, info, alhRight, alvTop, false, false);
    // The client area is still 200 wide, so 200 - 130 - 50 gives the old place.
    EXPECT_EQ(control->Left(), 20) << "without AutoScroll its client area counts";
    // Reaches 400 pixels to the right, so that automatic scrolling has a range wider than the box.
    auto* wide = new TPanel(form.get());
    wide->SetParent(box);
    wide->SetBounds(0, 60, 400, 10);
    box->SetAutoScroll(true);
    ASSERT_EQ(box->HorzScrollBar()->Range(), 400);
    ApplyAlignHorVer(control, info, alhRight, alvTop, false, false);
    // The 180 is the right gap of 130 plus the width of 50, now measured against the range of 400.
    EXPECT_EQ(control->Left(), 400 - 180 - box->HorzScrollBar()->Position());
}

TEST(AlignHorVer, NothingMovesWhileDesigningOrWithAnAlignOfTheControlsOwn) {
    UseHeadlessBackend();
    std::unique_ptr<TForm> form(CreateNewForm<TForm>(nullptr));
    auto* parent = new TPanel(form.get());
    parent->SetParent(form.get());
    parent->SetBevelOuter(bvNone);
    parent->SetBounds(0, 0, 200, 100);
    auto* control = new TPanel(form.get());
    control->SetParent(parent);
    control->SetBounds(20, 10, 50, 30);
    TQzAlignInfo info;
    SaveAlignInfo(control, info);
    // The parent really grows, so the rules applied below would move the control if they were not
    // held back.
    parent->SetBounds(0, 0, 300, 150);
    control->SetDesigning(true);
    ApplyAlignHorVer(control, info, alhRight, alvBottom, false, false);
    EXPECT_EQ(control->BoundsRect(), (TRect{20, 10, 70, 40}));
    control->SetDesigning(false);
    control->SetAlign(alTop);
    // Aligning to the top has already moved the control, so the comparison is with the place it
    // has now and not with the original one.
    const TRect aligned = control->BoundsRect();
    ApplyAlignHorVer(control, info, alhRight, alvBottom, false, false);
    EXPECT_EQ(control->BoundsRect(), aligned);
}

}  // namespace

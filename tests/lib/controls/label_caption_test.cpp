// The caption a control carries beside itself: where it sits for every
// layout, how it follows its host, and when it shows.
#include <gtest/gtest.h>

#include "label_fixture.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "lib/groups/control_text_groups.h"

namespace {

// Fixture for a host and caption of fixed size, so that the places expected in the tests are plain
// arithmetic on these numbers.
class CaptionLabelTest : public LabelTest {
protected:
    // A label of 100 x 20 at (100, 50) whose caption, shown, is 40 x 13.
    TQzLabel* NewHost(TForm* form) {
        TQzLabel* host = NewLabel(form, 100, 50);
        // Automatic sizing is switched off on host and caption before their bounds are set, so
        // that their text and font have no part in the sizes the tests count on.
        host->SetAutoSize(false);
        host->SetBounds(100, 50, 100, 20);
        TQzSingleLabel* caption = host->CaptionLabel();
        caption->SetAutoSize(false);
        // Just the width and height matter here. The 0, 0 does not last: once the caption is shown
        // it stands at its layout's place, 58, 53 by default.
        caption->SetBounds(0, 0, 40, 13);
        host->ILabel()->SetVisible(true);
        return host;
    }
    // Left and top as the caption itself holds them. They compare directly with the host's bounds
    // because a shown caption has the host's form as its parent.
    static TPoint CaptionAt(TQzLabel* host) {
        return TPoint{host->CaptionLabel()->Left(), host->CaptionLabel()->Top()};
    }
};

}  // namespace

// Beside the host, left is 100 - 2 - 40 = 58 and right is 100 + 100 + 2 = 202. Above is 50 - 2 -
// 13 = 35 and below is 50 + 20 + 2 = 72. Along an edge, centring adds half the difference: (100 -
// 40) / 2 = 30 gives 130, and (20 - 13) div 2 = 3 gives 53. The corner layouts apply the spacing
// on both axes.
TEST_F(CaptionLabelTest, EveryLayoutPutsTheCaptionInItsPlace) {
    struct TCase {
        TQzExternalControlLayout Layout;
        TPoint Place;
    };
    // Host X 100, Y 50, W 100, H 20; caption w 40, h 13; spacing 2.
    const TCase cases[] = {
        {eclCornerLeftTop, {58, 35}},      {eclCornerRightTop, {202, 35}}, {eclCornerLeftBottom, {58, 72}},
        {eclCornerRightBottom, {202, 72}}, {eclTopLeft, {100, 35}},        {eclTopCenter, {130, 35}},
        {eclTopRight, {160, 35}},          {eclBottomLeft, {100, 72}},     {eclBottomCenter, {130, 72}},
        {eclBottomRight, {160, 72}},       {eclLeftTop, {58, 50}},         {eclLeftCenter, {58, 53}},
        {eclLeftBottom, {58, 57}},         {eclRightTop, {202, 50}},       {eclRightCenter, {202, 53}},
        {eclRightBottom, {202, 57}},
    };
    TForm* form = NewForm();
    TQzLabel* host = NewHost(form);
    // One host goes through all the layouts in turn, so a place that depended on the layout before
    // it would show up as a mismatch.
    for (const TCase& c : cases) {
        host->ILabel()->SetExtLayout(c.Layout);
        EXPECT_EQ(CaptionAt(host), c.Place) << GetEnumName(c.Layout);
        EXPECT_EQ(host->CaptionLabel()->Parent(), form);
        EXPECT_EQ(host->CaptionLabel()->Width(), 40);  // only its place changes
    }
}

TEST_F(CaptionLabelTest, TheDefaultCaptionSitsLeftAndCentred) {
    TForm* form = NewForm();
    TQzLabel* host = NewHost(form);
    EXPECT_EQ(host->ILabel()->ExtLayout(), eclLeftCenter);
    EXPECT_EQ(host->ILabel()->ExtSpacing(), 2);
    EXPECT_EQ(CaptionAt(host), (TPoint{58, 53}));
}

// With the caption on the left, its place is 100 - spacing - 40, so 0 gives 60 and -5 gives 65,
// which is 5 pixels inside the host. A caption wider than its host sticks out equally at both
// sides: 100 - 20 = 80.
TEST_F(CaptionLabelTest, SpacingMovesTheCaptionAndAWideCaptionCentresOverItsHost) {
    TForm* form = NewForm();
    TQzLabel* host = NewHost(form);
    host->ILabel()->SetExtSpacing(0);
    EXPECT_EQ(CaptionAt(host), (TPoint{60, 53}));  // edge to edge
    host->ILabel()->SetExtSpacing(-5);
    EXPECT_EQ(CaptionAt(host), (TPoint{65, 53}));  // overlapping
    host->ILabel()->SetExtSpacing(2);
    host->ILabel()->SetExtLayout(eclTopCenter);
    host->CaptionLabel()->SetBounds(0, 0, 140, 13);
    // The caption's bounds were changed directly, so the host is told to lay it out again. This
    // replaces the 0, 0 passed above with the place for the new width.
    host->UpdateState();
    EXPECT_EQ(CaptionAt(host), (TPoint{80, 35}));  // (100 - 140) div 2 = -20
}

// After the move the caption is at 30 - 2 - 40 = -12 and 120 + 3 = 123. Hiding either the host or
// the caption takes the caption off the form, so its parent is null while it is hidden.
TEST_F(CaptionLabelTest, TheCaptionFollowsItsHostAndHidesWithIt) {
    TForm* form = NewForm();
    TQzLabel* host = NewHost(form);
    host->SetBounds(30, 120, 100, 20);
    EXPECT_EQ(CaptionAt(host), (TPoint{-12, 123}));  // never clamped to the parent
    host->SetVisible(false);
    EXPECT_EQ(host->CaptionLabel()->Parent(), nullptr);
    EXPECT_FALSE(host->CaptionLabel()->TControl::Visible());
    host->SetVisible(true);
    EXPECT_EQ(host->CaptionLabel()->Parent(), form);
    EXPECT_TRUE(host->CaptionLabel()->TControl::Visible());
    host->ILabel()->SetVisible(false);
    EXPECT_EQ(host->CaptionLabel()->Parent(), nullptr);
}

// The host's privilege id is 2, and the level set for that id drives both controls: 0 hides them,
// 1 shows the caption disabled and read-only, 2 enables it.
TEST_F(CaptionLabelTest, ThePrivilegeHidesTheCaptionAndDisablesIt) {
    TQzCApplication* application = NewApplication();
    TForm* form = NewForm();
    TQzLabel* host = NewHost(form);
    host->Privilege()->SetId(2);
    SetLevel(application, 2, 0);
    EXPECT_FALSE(host->TControl::Visible());
    EXPECT_EQ(host->CaptionLabel()->Parent(), nullptr);
    SetLevel(application, 2, 1);
    EXPECT_EQ(host->CaptionLabel()->Parent(), form);
    EXPECT_FALSE(host->CaptionLabel()->Enabled());  // read level: the caption follows its host
    EXPECT_TRUE(host->CaptionLabel()->IsReadOnly());
    SetLevel(application, 2, 2);
    EXPECT_TRUE(host->CaptionLabel()->Enabled());
    EXPECT_FALSE(host->CaptionLabel()->IsReadOnly());
}

// Uses NewLabel, since NewHost would already have shown the caption before the update began.
// Inside the update the caption has no parent yet; EndUpdate has to put it on the form with the
// text it was given meanwhile.
TEST_F(CaptionLabelTest, ACaptionSetDuringAGlobalUpdateShowsWhenItCloses) {
    TForm* form = NewForm();
    TQzLabel* host = NewLabel(form, 100, 50);
    QzScreen->BeginUpdate();
    host->ILabel()->SetCaption("Amount");
    host->ILabel()->SetVisible(true);
    EXPECT_EQ(host->CaptionLabel()->Parent(), nullptr);
    QzScreen->EndUpdate();
    EXPECT_EQ(host->CaptionLabel()->Parent(), form);
    EXPECT_EQ(host->CaptionLabel()->Caption(), "Amount");
    EXPECT_EQ(host->ILabel()->Caption(), "Amount");
}

TEST_F(CaptionLabelTest, TheCaptionAlignmentIsKeptInItsMask) {
    TForm* form = NewForm();
    TQzLabel* host = NewHost(form);
    // The alignment is set through the host's ILabel and read back from the caption label, whose
    // mask holds it as a character: right becomes ">".
    host->ILabel()->Text()->SetAlignment(aliRight);
    EXPECT_EQ(host->CaptionLabel()->Mask()->Text(), ">");
    EXPECT_EQ(host->CaptionLabel()->TextAlignment(), aliRight);
    host->ILabel()->Text()->SetAlignment(aliCenter);
    EXPECT_EQ(host->CaptionLabel()->TextAlignment(), aliCenter);
}

// A click on the caption is reported by the host's OnLabelClick, with the host as sender and not
// the caption label.
TEST_F(CaptionLabelTest, ACaptionLabelTakesTheMouseForItsHost) {
    TForm* form = NewForm();
    TQzLabel* host = NewHost(form);
    int clicks = 0;
    host->OnLabelClick = [&](TObject* sender) {
        EXPECT_EQ(sender, host);
        ++clicks;
    };
    host->ILabel()->SetCaption("Name");
    Settle();
    // A point 5 pixels inside the caption's top left corner, in form coordinates for the hit test.
    // The mouse messages below take 5, 5 because they are relative to the caption itself.
    const TPoint centre{host->CaptionLabel()->Left() + 5, host->CaptionLabel()->Top() + 5};
    EXPECT_EQ(form->ControlAtPos(centre, false, true), host->CaptionLabel());
    host->CaptionLabel()->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    host->CaptionLabel()->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(clicks, 1);
}

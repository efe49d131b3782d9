// The page bar: caption stacks around the active page, choosing a page by
// mouse with and without the slide, the veto, hidden tabs, the orientation
// switch, page order, and pages in form files.
#include <gtest/gtest.h>

#include <vector>

#include "lib/bars/outlook_bar.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/folders.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"
#include "tests/lib/bars/bars_fixture.h"
#include "tests/lib/controls/form_text_fixture.h"

namespace {

// SetUp builds a shown bar, 160 by 240, with the pages Mail, Calendar and Contacts, the first one
// active. The tests change the active page by mouse or by setter and then compare the caption
// rectangles with each other, with the bar's insets and with the page area between the two stacks.
// Page, Caption and ClickCaption take an index and ask the bar anew at each call, so after a move
// or a deletion the same index means another page. Slides are watched through a step hook that is
// shared by all bars, which is why TearDown clears it.
class OutLookBarTest : public BarsTest {
protected:
    void SetUp() override {
        BarsTest::SetUp();
        Form = NamedForm(300, 300);
        Bar = new TQzOutLookBar(Form);
        Bar->SetName("Bar");
        Bar->SetParent(Form);
        Bar->SetBounds(10, 10, 160, 240);
        for (const char* caption : {"Mail", "Calendar", "Contacts"}) {
            auto* page = new TQzOutLookBarPage(Form);
            page->SetName(String("Page") + caption);
            page->SetOutLookBar(Bar);
            page->SetCaption(caption);
        }
        // With animation on, even this first activation would slide, so it is switched on only
        // afterwards.
        Bar->SetAnimation(false);
        Bar->SetActivePage(Bar->Pages(0));
        Bar->SetAnimation(true);
        Bar->SetAnimationTimer(10);
        Settle();
    }
    void TearDown() override {
        // Hooks set by the tests capture their locals by reference. Clearing here also covers a
        // test that an ASSERT ended early.
        SetOutLookBarStepHook(nullptr);
        BarsTest::TearDown();
    }

    TQzOutLookBarPage* Page(Integer index) const { return Bar->Pages(index); }
    TRect Caption(Integer index) const { return Bar->CaptionRect(Page(index)); }
    // The centre is worked out from the layout at the moment of the call, so a second click finds
    // the caption where the first one moved it.
    void ClickCaption(Integer index) {
        const TRect rect = Caption(index);
        ClickAt(*Bar, (rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
    }
    // Start and End bound the captions of an upright bar, the inset being the same at both ends:
    // with an inset of 2 the 240 rows of the bar leave 2 to 238. The test of the turned bar uses
    // the X insets instead.
    Integer Start() const { return Bar->GetInsetY(); }
    Integer End() const { return Bar->Height() - Bar->GetInsetY(); }

    TForm* Form = nullptr;
    TQzOutLookBar* Bar = nullptr;
};

TEST_F(OutLookBarTest, CaptionsStackAroundTheActivePage) {
    struct TStackCase {
        Integer Active;  // -1: none
        bool TabVisible[3];
        // Captions expected at the start, in order; the others stack at the end.
        std::vector<Integer> AtStart;
    };
    // Visible captions up to and including the active page's belong to the start, the later ones
    // to the end, and with no active page all of them go to the start. In the last case the active
    // page's own tab is hidden, so nothing stands at the start and captions 1 and 2 both stack at
    // the end.
    const TStackCase cases[] = {
        {0, {true, true, true}, {0}},        {1, {true, true, true}, {0, 1}},  {2, {true, true, true}, {0, 1, 2}},
        {-1, {true, true, true}, {0, 1, 2}}, {2, {true, false, true}, {0, 2}}, {0, {false, true, true}, {}},
    };
    // Without the slide the layout is final as soon as SetActivePage returns.
    Bar->SetAnimation(false);
    for (const TStackCase& c : cases) {
        // The bar is reused from case to case, so each one sets all three tabs and undoes what the
        // case before it hid.
        for (Integer i = 0; i < 3; ++i) Page(i)->SetTabVisible(c.TabVisible[i]);
        Bar->SetActivePage(c.Active >= 0 ? Page(c.Active) : nullptr);
        std::vector<Integer> tabbed;
        for (Integer i = 0; i < 3; ++i)
            if (c.TabVisible[i]) tabbed.push_back(i);
        // `start` moves down from caption to caption, so each top must meet the bottom before it
        // without a gap.
        Integer start = Start();
        for (Integer i : c.AtStart) {
            EXPECT_EQ(Caption(i).Top, start) << "caption " << i << " with page " << c.Active << " active";
            start = Caption(i).Bottom;
        }
        Integer end = End();
        // The end stack is checked from the last caption upwards until one from the start stack
        // turns up. With page 0 active that is caption 2, then caption 1, then a stop at 0.
        for (auto it = tabbed.rbegin(); it != tabbed.rend(); ++it) {
            if (std::find(c.AtStart.begin(), c.AtStart.end(), *it) != c.AtStart.end()) break;
            EXPECT_EQ(Caption(*it).Bottom, end) << "caption " << *it << " with page " << c.Active << " active";
            end = Caption(*it).Top;
        }
        // Both walks have stopped at the inner edges of their stacks, and the page must fill
        // exactly what lies between.
        const TRect page = Bar->GetPageRect();
        EXPECT_EQ(page.Top, start);
        EXPECT_EQ(page.Bottom, end);
    }
}

TEST_F(OutLookBarTest, ClickingACaptionSlidesItsPageInAndTellsOnce) {
    EXPECT_TRUE(Page(0)->Showing());
    EXPECT_EQ(Page(0)->BoundsRect(), Bar->GetPageRect());
    int changes = 0, steps = 0, distance = 0;
    Bar->OnChange = [&](TObject*) { ++changes; };
    SetOutLookBarStepHook([&](TQzOutLookBar& bar, Integer step) {
        EXPECT_TRUE(bar.Animating());
        ++steps;
        distance += step;
    });
    // Taken before the click, because the switch moves two captions to the start and so shifts the
    // page area.
    const TRect before = Bar->GetPageRect();
    ClickCaption(2);
    EXPECT_EQ(Bar->ActivePage(), Page(2));
    EXPECT_EQ(changes, 1);
    EXPECT_GT(steps, 1);
    EXPECT_FALSE(Bar->Animating());
    // The slide brings in a page as high as the area it had.
    EXPECT_EQ(distance, before.Height());
    EXPECT_EQ(Caption(0).Top, Start());
    EXPECT_EQ(Caption(1).Top, Caption(0).Bottom);
    EXPECT_EQ(Caption(2).Top, Caption(1).Bottom);
    // With the last page active no caption is left at the end, so the page runs from below caption
    // 2 down to the inset.
    EXPECT_EQ(Page(2)->BoundsRect(), (TRect{before.Left, Caption(2).Bottom, before.Right, End()}));
    EXPECT_TRUE(Page(2)->Showing());
    EXPECT_FALSE(Page(0)->Showing());
}

TEST_F(OutLookBarTest, GoingBackSlidesDownwards) {
    // The last page is reached without a slide, so the steps counted below come from the click
    // alone.
    Bar->SetAnimation(false);
    Bar->SetActivePage(Page(2));
    Bar->SetAnimation(true);
    Settle();
    int steps = 0;
    SetOutLookBarStepHook([&](TQzOutLookBar&, Integer) { ++steps; });
    ClickCaption(0);
    EXPECT_EQ(Bar->ActivePage(), Page(0));
    EXPECT_GT(steps, 1);
    EXPECT_EQ(Caption(0).Top, Start());
    EXPECT_EQ(Caption(1).Bottom, Caption(2).Top);
    EXPECT_EQ(Caption(2).Bottom, End());
}

TEST_F(OutLookBarTest, TheOwnerMayChangeACaptionsExtent) {
    // `extent` arrives with the bar's own measure and is changed for page 1 only; the other
    // captions keep theirs.
    Bar->OnMeasureItem = [&](TObject*, TQzOutLookBarPage* page, Integer& extent) {
        if (page == Page(1)) extent = 50;
    };
    // Asks for a new layout, in which the handler is consulted.
    Bar->InvalidateLayout();
    EXPECT_EQ(Caption(1).Height(), 50);
    EXPECT_EQ(Caption(2).Top, Caption(1).Bottom);
    // Page 0 is active, so captions 1 and 2 stack at the end and the page stops where the enlarged
    // caption begins.
    EXPECT_EQ(Bar->GetPageRect().Bottom, Caption(1).Top);
}

TEST_F(OutLookBarTest, AVetoOrAPressDraggedAwayChangesNothing) {
    int changes = 0;
    Bar->OnChange = [&](TObject*) { ++changes; };
    Bar->OnChanging = [](TObject*, bool& allow) { allow = false; };
    ClickCaption(1);
    EXPECT_EQ(Bar->ActivePage(), Page(0));
    // The veto is lifted so that the second half shows the effect of the drag alone: pressed on
    // caption 1 and released on caption 2, it chooses neither.
    Bar->OnChanging = nullptr;
    const TRect from = Caption(1), to = Caption(2);
    Press(*Bar, from.Left + 5, from.Top + 3);
    MoveTo(*Bar, to.Left + 5, to.Top + 3);
    Release(*Bar, to.Left + 5, to.Top + 3);
    EXPECT_EQ(Bar->ActivePage(), Page(0));
    EXPECT_EQ(changes, 0);
}

TEST_F(OutLookBarTest, WithoutAnimationTheSwitchIsImmediate) {
    Bar->SetAnimation(false);
    int steps = 0;
    SetOutLookBarStepHook([&](TQzOutLookBar&, Integer) { ++steps; });
    ClickCaption(1);
    EXPECT_EQ(Bar->ActivePage(), Page(1));
    EXPECT_EQ(steps, 0);
    // The same hook stays in place, so the count that was still 0 after the click must now grow.
    Bar->SetAnimation(true);
    Bar->SetActivePage(Page(0));
    EXPECT_GT(steps, 0) << "a page set in code slides too";
}

TEST_F(OutLookBarTest, AHiddenTabCannotBeClickedAndShowsNoPageWhenActive) {
    Page(1)->SetTabVisible(false);
    for (Integer i : {0, 2}) EXPECT_GE(Caption(i).Height(), 1);
    // One row above caption 2 is already page area, since caption 1, which would have stood there,
    // is hidden. -1 means no caption.
    EXPECT_EQ(Bar->CaptionAt(TPoint{20, Caption(2).Top - 1}), -1) << "nothing between the stacks";
    // A hidden tab does not keep its page from becoming active in code, but then neither it nor
    // the page before it is shown.
    Bar->SetActivePage(Page(1));
    EXPECT_EQ(Bar->ActivePage(), Page(1));
    EXPECT_FALSE(Page(1)->Showing());
    EXPECT_FALSE(Page(0)->Showing());
}

TEST_F(OutLookBarTest, AForeignPageIsIgnored) {
    auto* other = new TQzOutLookBar(Form);
    other->SetParent(Form);
    auto* foreign = new TQzOutLookBarPage(Form);
    foreign->SetOutLookBar(other);
    // The page belongs to the other bar, so the call leaves the active page from SetUp in place.
    Bar->SetActivePage(foreign);
    EXPECT_EQ(Bar->ActivePage(), Page(0));
}

TEST_F(OutLookBarTest, TurningTheBarTurnsImagesAndText) {
    // A known starting layout: turning the bar takes left to bottom and the text from 0 to 90
    // degrees, and turning it back must restore both.
    Bar->Images()->SetLayout(iclLeft);
    Bar->SetOrientation(oloHorizontal);
    EXPECT_EQ(Bar->Images()->Layout(), iclBottom);
    EXPECT_EQ(Bar->Texts()->Angle(), 90);
    EXPECT_EQ(Caption(0).Left, Bar->GetInsetX());
    EXPECT_EQ(Caption(2).Right, Bar->Width() - Bar->GetInsetX());
    Bar->SetOrientation(oloVertical);
    EXPECT_EQ(Bar->Images()->Layout(), iclLeft);
    EXPECT_EQ(Bar->Texts()->Angle(), 0);
}

TEST_F(OutLookBarTest, PageIndexMovesPagesAndRefusesOnePastTheLast) {
    // The order becomes Contacts, Mail, Calendar, so Page(1) below is Mail. Index 3 equals the
    // page count and is the first one out of range.
    Page(2)->SetPageIndex(0);
    EXPECT_EQ(Page(0)->Caption(), "Contacts");
    EXPECT_EQ(Page(0)->PageIndex(), 0);
    try {
        Page(1)->SetPageIndex(3);
        FAIL() << "an index past the last was taken";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "3 is an invalid PageIndex value.  PageIndex must be between 0 and 2");
    }
}

TEST_F(OutLookBarTest, TheDesignerSwitchesPagesByTheirCaptions) {
    const TRect other = Caption(1), active = Caption(0);
    // A result of 1 lets the bar have the mouse in the designer. Only the caption of an inactive
    // page asks for it; the active caption and the page area leave the click to the designer.
    EXPECT_EQ(Bar->Perform(CM_DESIGNHITTEST, 0, PointToLParam(TPoint{other.Left + 4, other.Top + 4})), 1);
    EXPECT_EQ(Bar->Perform(CM_DESIGNHITTEST, 0, PointToLParam(TPoint{active.Left + 4, active.Top + 4})), 0);
    EXPECT_EQ(Bar->Perform(CM_DESIGNHITTEST, 0, PointToLParam(TPoint{20, Bar->GetPageRect().Top + 10})), 0);
}

// A page chosen by its caption in the designer is an unsaved change of the
// form; at run time the designer hears nothing.
TEST_F(OutLookBarTest, APageSwitchedInTheDesignerMarksTheFormModified) {
    std::vector<TComponent*> modified;
    SetDesignModifiedHook([&](TComponent* component) { modified.push_back(component); });
    SetDesignHostActive(true);
    // Declared after `modified`, so it runs before that vector is destroyed, and it also runs when
    // an ASSERT leaves the test early.
    const TScopeExit unhook([] {
        SetDesignHostActive(false);
        SetDesignModifiedHook(nullptr);
    });
    Bar->SetAnimation(false);
    ClickCaption(1);
    ASSERT_EQ(Bar->ActivePage(), Page(1));
    EXPECT_TRUE(modified.empty());
    // An active design host was not enough for a report; the bar itself must be in design mode.
    // What is then reported is the form, not the bar or the page.
    Bar->SetDesigning(true);
    ClickCaption(2);
    ASSERT_EQ(Bar->ActivePage(), Page(2));
    EXPECT_EQ(modified, std::vector<TComponent*>{Form});
}

// The raised frame of a flat caption under the mouse follows the caption's
// shape: a rounded caption keeps its corners clear.
TEST_F(OutLookBarTest, TheHotFrameOfAFlatCaptionTakesItsShape) {
    struct TCase {
        TQzShapes shape;
        bool cornerFramed;
    };
    const TCase cases[] = {{shaRectangle, true}, {shaRoundRect, false}, {shaEllipse, false}};
    Bar->SetAnimation(false);
    // Flat and without a border, so a difference at the caption's edge between cold and hot comes
    // from the mouse being over it.
    Bar->Shapes()->SetFlat(true);
    Bar->Shapes()->SetBorderStyle(bosNone);
    for (const TCase& c : cases) {
        Bar->Shapes()->SetShape(c.shape);
        const TRect box = Caption(1);
        const int middle = (box.Left + box.Right) / 2;
        // The corner, and the edge rows of the middle column, where the
        // frame falls whatever the shape.
        auto edgePixels = [&] {
            // Element 0 is the corner and elements 1 to 4 are the middle column, an order the
            // comparisons below rely on.
            std::vector<uint32_t> pixels{ControlPixel(*Bar, box.Left, box.Top)};
            for (int y : {box.Top, box.Top + 1, box.Bottom - 2, box.Bottom - 1})
                pixels.push_back(ControlPixel(*Bar, middle, y));
            return pixels;
        };
        const TRect other = Caption(2);
        MoveTo(*Bar, middle, (other.Top + other.Bottom) / 2);  // the next caption hot, this one not
        const std::vector<uint32_t> cold = edgePixels();
        MoveTo(*Bar, middle, (box.Top + box.Bottom) / 2);
        const std::vector<uint32_t> hot = edgePixels();
        // The corner is left out here. One changed pixel among the four edge rows is enough, so
        // the frame may be one or two pixels thick.
        EXPECT_NE(std::vector<uint32_t>(hot.begin() + 1, hot.end()),
                  std::vector<uint32_t>(cold.begin() + 1, cold.end()))
            << "no frame on shape " << int(c.shape);
        // The corner has to change for the rectangle and must stay as it was for the two other
        // shapes.
        EXPECT_EQ(hot[0] != cold[0], c.cornerFramed) << "shape " << int(c.shape);
    }
}

// A bar whose reordering the test can call as the designer does.
class TReorderedOutLookBar : public TQzOutLookBar {
public:
    using TQzOutLookBar::SetChildOrder;
    using TQzOutLookBar::TQzOutLookBar;
};

TEST_F(OutLookBarTest, TheDesignersReorderingSetsThePageIndex) {
    auto* bar = new TReorderedOutLookBar(Form);
    bar->SetParent(Form);
    for (const char* caption : {"One", "Two"}) {
        auto* page = new TQzOutLookBarPage(Form);
        page->SetOutLookBar(bar);
        page->SetCaption(caption);
    }
    // Kept as a pointer, because after the move Pages(1) is the other page.
    TQzOutLookBarPage* two = bar->Pages(1);
    bar->SetChildOrder(two, 0);
    EXPECT_EQ(two->PageIndex(), 0);
    EXPECT_EQ(bar->Pages(1)->Caption(), "One");
}

TEST_F(OutLookBarTest, FreeingAPageTakesItOutOfTheBar) {
    // The deleted page was the active one. Contacts moves down to index 1 and is now the last
    // caption of the start stack.
    delete Page(0);
    EXPECT_EQ(Bar->PageCount(), 2);
    EXPECT_EQ(Bar->ActivePage(), nullptr);
    EXPECT_EQ(Caption(1).Bottom, Bar->GetPageRect().Top) << "with no page active all captions stack at the start";
}

TEST_F(OutLookBarTest, PagesTravelThroughAFormFileInTheirOrder) {
    // Makes the page order differ from the order of creation, so a file written in creation order
    // would fail.
    Page(2)->SetPageIndex(0);
    const String text = FormText(Bar);
    const auto contacts = text.find("object PageContacts"), mail = text.find("object PageMail");
    ASSERT_NE(contacts, String::npos) << text;
    EXPECT_LT(contacts, mail) << text;
    EXPECT_NE(text.find("Caption = 'Calendar'"), String::npos) << text;

    TForm* other = NamedForm(300, 300);
    auto* copy = new TQzOutLookBar(other);
    copy->SetParent(other);
    ReadFormText(text, copy);
    // An ASSERT, because the lines below index up to page 2.
    ASSERT_EQ(copy->PageCount(), 3);
    EXPECT_EQ(copy->Pages(0)->Caption(), "Contacts");
    EXPECT_EQ(copy->Pages(2)->Caption(), "Calendar");
    EXPECT_EQ(copy->Pages(1)->OutLookBar(), copy);
}

}  // namespace

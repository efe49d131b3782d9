// The page control under the user's hands: clicks on tabs, arrow keys,
// accelerators, Tab across pages through the form companion, the hot tab,
// and the smallest areas repainted when the active or hot tab changes.
#include "lib/application/form_companion.h"
#include "lib/foundation/runtime/master_messages.h"
#include "page_control_fixture.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"
#include "platform/rtl/keys.h"
#include "tests/support/driver.h"

namespace {

// The halves are whole pixels: a rectangle from 10 to 31 has its centre at 20. The result is in
// the same coordinates as the rectangle.
TPoint CentreOf(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

class PageControlInputTest : public PageControlTest {
protected:
    // The path uses the names that NewPages gives to the form and the control, so NewPages must
    // run first.
    void ClickTab(TQzPageControl* pages, int index) {
        TDriver(*Form).Click("Form1/Pages1", CentreOf(pages->GetTabRect(Tab(pages, index))));
    }
    // A modifier is not part of this: a test holds Ctrl or Shift down itself around the call.
    void Press(Word key) {
        Display->KeyDown(key);
        Display->KeyUp(key);
        Settle();
    }
};

TEST_F(PageControlInputTest, ClickingATabSelectsItAndFocusesTheControl) {
    TQzPageControl* pages = NewPages({"a", "b", "c"});
    ClickTab(pages, 1);
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 1));
    // The control's value follows the active tab, so a click on the second tab changes it to that
    // tab's value.
    EXPECT_EQ(VarToStr(pages->Value()), "b");
    EXPECT_TRUE(pages->Focused());
    ClickTab(pages, 2);
    EXPECT_EQ(VarToStr(pages->Value()), "c");
}

TEST_F(PageControlInputTest, ClicksOnDisabledTabsOrARefusingControlChangeNothing) {
    TQzPageControl* pages = NewPages({"a", "b", "c"});
    // Starting from the first tab makes a refused click visible: the active tab has to stay the
    // first throughout.
    pages->SetValue(String("a"));
    Tab(pages, 1)->SetEnabled(false);
    ClickTab(pages, 1);
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 0)) << "a disabled tab is shown but not selectable";
    // The handler refuses by clearing the flag it gets by reference. Tab 2 is enabled, so only the
    // control can be what refuses the click.
    pages->OnCanModify = [](TObject*, bool& canModify) { canModify = false; };
    ClickTab(pages, 2);
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 0));
    // The handler is removed first, so that ReadOnly alone has to stop the next click.
    pages->OnCanModify = nullptr;
    pages->SetReadOnly(true);
    ClickTab(pages, 2);
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 0));
}

TEST_F(PageControlInputTest, ArrowKeysStepOverDisabledTabsAndStopAtTheEnds) {
    TQzPageControl* pages = NewPages({"a", "b", "c", "d"});
    Tab(pages, 1)->SetEnabled(false);
    pages->SetValue(String("a"));
    pages->SetFocus();
    Settle();
    struct TStep {
        Word key;
        int active;
    };
    // Each step starts where the last one ended. Right goes from 0 over the disabled 1 to 2, Down
    // on to 3, and a further Right stays there; Left and Up lead back over 1 to 0, where Left
    // stops.
    const TStep steps[] = {{VK_RIGHT, 2}, {VK_DOWN, 3}, {VK_RIGHT, 3}, {VK_LEFT, 2}, {VK_UP, 0}, {VK_LEFT, 0}};
    for (const TStep& step : steps) {
        Press(step.key);
        EXPECT_EQ(pages->ActiveTab(), Tab(pages, step.active)) << step.key;
    }
    Display->KeyDown(VK_CONTROL);
    // Without Ctrl this key would go from tab 0 to tab 2, as in the first step above.
    Press(VK_RIGHT);
    Display->KeyUp(VK_CONTROL);
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 0)) << "Ctrl with an arrow is not the control's";
}

TEST_F(PageControlInputTest, AcceleratorOfACaptionSelectsItsTab) {
    TQzPageControl* pages = NewPages({"a", "b"});
    Tab(pages, 1)->SetDescription("&Stock");
    // A lower-case s matches the capital after the ampersand. The result 1 says that the key was
    // used, and 0 below says that no caption has it.
    EXPECT_EQ(pages->Perform(CM_DIALOGCHAR, 's', 0), 1);
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 1));
    EXPECT_EQ(pages->Perform(CM_DIALOGCHAR, 'x', 0), 0);
}

TEST_F(PageControlInputTest, NextAndPriorTabCodesRotateOnlyWhenAsked) {
    TQzPageControl* pages = NewPages({"a", "b", "c"});
    pages->SetValue(String("c"));
    // The control claims Ctrl+Tab only while TabTrack is on, so the answer is asked for before and
    // after.
    EXPECT_EQ(SendMasterMessage(pages, mmcTakesCtrlTab, 0), 0);
    pages->SetTabTrack(true);
    EXPECT_EQ(SendMasterMessage(pages, mmcTakesCtrlTab, 0), 1);

    // Zero means that no page was changed to, and the active tab must stay as it was.
    EXPECT_EQ(SendMasterMessage(pages, mmcNextTab, 0), 0) << "the last tab without rotation";
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 2));
    pages->SetTabRotation(true);
    // On success the result is the new page itself, passed as a number, so the caller knows where
    // to go on.
    const LRESULT page = SendMasterMessage(pages, mmcNextTab, 0);
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 0));
    EXPECT_EQ(page, reinterpret_cast<LRESULT>(pages->GetActivePage()));
    EXPECT_NE(page, 0);
    SendMasterMessage(pages, mmcPriorTab, 0);
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 2)) << "back from the first to the last";
}

TEST_F(PageControlInputTest, TabLeavesTheLastControlOfAPageForTheNextPage) {
    NewApplication();
    TQzPageControl* pages = NewPages({"a", "b"});
    // The companion is given the form as its owner; it is what carries Tab from one page to the
    // next.
    new TQzCForm(Form);
    pages->SetTabTrack(true);
    TEdit* edits[2];
    for (int i = 0; i < 2; ++i) {
        // Each page has to be active while its edit is made, because GetActivePage supplies the
        // parent.
        pages->SetValue(String(i == 0 ? "a" : "b"));
        edits[i] = new TEdit(Form);
        edits[i]->SetParent(As<TWinControl>(pages->GetActivePage()));
        edits[i]->SetBounds(5, 5, 80, 20);
    }
    pages->SetValue(String("a"));
    Settle();
    // This edit is the only control on its page and so also the last, which is why a single Tab
    // leaves the page.
    edits[0]->SetFocus();
    Press(VK_TAB);
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 1));
    EXPECT_EQ(Form->ActiveControl(), edits[1]) << "the first control of the new page";
    Display->KeyDown(VK_SHIFT);
    Press(VK_TAB);
    Display->KeyUp(VK_SHIFT);
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 0));
    EXPECT_EQ(Form->ActiveControl(), edits[0]) << "Shift+Tab goes back to the previous page's last control";
}

TEST_F(PageControlInputTest, TheFormDesignerLetsClicksOnOtherTabsThrough) {
    // Eight tabs do not fit into 150 pixels, so the strip gets the scroll buttons needed at the
    // end of the test.
    TQzPageControl* pages = NewPages({"one", "two", "three", "four", "five", "six", "seven", "eight"}, 150, 120);
    pages->SetValue(String("one"));
    // A result of 1 means that the control takes the click itself, and 0 leaves it to the
    // designer. The point is relative to the control asked.
    auto hitTest = [&](TControl* control, TPoint p) { return control->Perform(CM_DESIGNHITTEST, 0, PointToLParam(p)); };
    EXPECT_EQ(hitTest(pages, CentreOf(pages->GetTabRect(Tab(pages, 1)))), 1);
    EXPECT_EQ(hitTest(pages, CentreOf(pages->GetTabRect(Tab(pages, 0)))), 0) << "the active tab";
    EXPECT_EQ(hitTest(pages, CentreOf(pages->PageRect())), 0);
    ASSERT_NE(pages->ScrollBackButton(), nullptr);
    EXPECT_EQ(hitTest(pages->ScrollBackButton(), TPoint{3, 3}), 1) << "scroll buttons work in the designer";
}

TEST_F(PageControlInputTest, TabFirstSelectsTheFirstTabOnEntry) {
    TQzPageControl* pages = NewPages({"a", "b"});
    auto* other = new TEdit(Form);
    other->SetParent(Form);
    other->SetBounds(10, 250, 80, 20);
    Settle();
    // The focus has to be elsewhere first, so that the later SetFocus counts as entering the
    // control.
    other->SetFocus();
    pages->SetValue(String("b"));
    pages->SetTabFirst(true);
    pages->SetFocus();
    Settle();
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 0));
}

TEST_F(PageControlInputTest, AllTabsDisabledTakesTheControlOutOfTheTabOrder) {
    TQzPageControl* pages = NewPages({"a", "b"});
    EXPECT_TRUE(pages->TabStop());
    Tab(pages, 0)->SetEnabled(false);
    Tab(pages, 1)->SetEnabled(false);
    // A control whose tabs are all disabled has nothing to select, so Tab should pass it by.
    EXPECT_FALSE(pages->TabStop());
}

TEST_F(PageControlInputTest, TheMouseMakesATabHotUntilItLeaves) {
    TQzPageControl* pages = NewPages({"a", "b"});
    const TPoint over = pages->ClientToScreen(CentreOf(pages->GetTabRect(Tab(pages, 1))));
    Display->MouseMove(over.X, over.Y);
    Settle();
    EXPECT_EQ(pages->HotTab(), Tab(pages, 1));
    EXPECT_TRUE(pages->IsHot(Tab(pages, 1)));
    // IsHot depends on the font style as well as on the mouse: the pointer has not moved, yet the
    // answer changes.
    pages->Texts()->SetFontStyle(fos3D);
    EXPECT_FALSE(pages->IsHot(Tab(pages, 1))) << "raised text is never drawn hot";
    // The control covers 10 to 310 across and 10 to 210 down, so this point is on the form but off
    // the control.
    const TPoint outside = Form->ClientToScreen(TPoint{380, 280});
    Display->MouseMove(outside.X, outside.Y);
    Settle();
    EXPECT_EQ(pages->HotTab(), nullptr);
}

// What the window will repaint, as a region of its client area.
class TUpdateRegion {
public:
    // GetUpdateRgn fills a region that already exists, so an empty one is created first. Passing
    // false leaves the background unerased, and the update region is only copied: the window still
    // has its painting to do.
    explicit TUpdateRegion(HWND window) : FRegion(CreateRectRgn(0, 0, 0, 0)) { GetUpdateRgn(window, FRegion, false); }
    ~TUpdateRegion() { DeleteObject(FRegion); }
    // The destructor deletes the region handle, so a copy would delete it a second time.
    TUpdateRegion(const TUpdateRegion&) = delete;
    TUpdateRegion& operator=(const TUpdateRegion&) = delete;
    bool Contains(TPoint p) const { return PtInRegion(FRegion, p.X, p.Y); }

private:
    HRGN FRegion;
};

TEST_F(PageControlInputTest, ChangingTabsRepaintsOnlyTheTwoTabsAndThePage) {
    TQzPageControl* pages = NewPages({"a", "b", "c", "d", "e"});
    // Both pages exist: a page made on demand lays the whole control out again.
    pages->SetValue(String("b"));
    pages->SetValue(String("a"));
    // Painting still due from the setup is finished here, so the region read below comes from the
    // next change alone.
    Settle();
    pages->SetValue(String("b"));
    // The region is read before Settle can run again, since painting would empty it.
    TUpdateRegion dirty(pages->Handle());
    EXPECT_TRUE(dirty.Contains(CentreOf(pages->GetTabRect(Tab(pages, 0)))));
    EXPECT_TRUE(dirty.Contains(CentreOf(pages->GetTabRect(Tab(pages, 1)))));
    EXPECT_TRUE(dirty.Contains(CentreOf(pages->PageRect())));
    EXPECT_FALSE(dirty.Contains(CentreOf(pages->GetTabRect(Tab(pages, 4))))) << "a tab far away stays";
    const TRect strip = pages->GetTabRect(Tab(pages, 4));
    // This point is 20 pixels to the right of the last tab, on the empty part of the strip.
    EXPECT_FALSE(dirty.Contains(TPoint{strip.Right + 20, strip.Top + 2})) << "the strip beyond the tabs stays";
}

TEST_F(PageControlInputTest, HotTabRepaintsOnlyWhenHotTabsLookDifferent) {
    TQzPageControl* pages = NewPages({"a", "b", "c"});
    const TPoint over = pages->ClientToScreen(CentreOf(pages->GetTabRect(Tab(pages, 1))));
    Display->MouseMove(over.X, over.Y);
    Settle();
    ASSERT_EQ(pages->HotTab(), Tab(pages, 1));
    // The message goes straight to the control without Settle, so the area it marks for repainting
    // is still there to be read.
    auto moveOver = [&](int index) {
        pages->Perform(WM_MOUSEMOVE, 0, PointToLParam(CentreOf(pages->GetTabRect(Tab(pages, index)))));
    };
    moveOver(2);
    {
        TUpdateRegion dirty(pages->Handle());
        EXPECT_EQ(pages->HotTab(), Tab(pages, 2));
        // The hot tab did change from 1 to 2, but with the normal font style neither tab looks
        // different, so nothing is marked.
        EXPECT_FALSE(dirty.Contains(CentreOf(pages->GetTabRect(Tab(pages, 1))))) << "normal text has no hot look";
        EXPECT_FALSE(dirty.Contains(CentreOf(pages->GetTabRect(Tab(pages, 2)))));
    }
    moveOver(1);
    // The style is changed with tab 1 hot again, and the Settle after it paints that change, so it
    // cannot be taken for the effect of the move.
    pages->Texts()->SetFontStyle(fosLight);
    Settle();
    ASSERT_EQ(pages->HotTab(), Tab(pages, 1));
    moveOver(2);
    TUpdateRegion dirty(pages->Handle());
    // Now both tabs need painting: the one that loses the hot look and the one that gains it. The
    // first tab and the page have no part in this.
    EXPECT_TRUE(dirty.Contains(CentreOf(pages->GetTabRect(Tab(pages, 1)))));
    EXPECT_TRUE(dirty.Contains(CentreOf(pages->GetTabRect(Tab(pages, 2)))));
    EXPECT_FALSE(dirty.Contains(CentreOf(pages->GetTabRect(Tab(pages, 0)))));
    EXPECT_FALSE(dirty.Contains(CentreOf(pages->PageRect())));
}

}  // namespace

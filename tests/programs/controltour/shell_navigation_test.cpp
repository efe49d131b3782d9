// The main form's pages: the menu in table order, Previous and Next through
// it, Start, Close, and a page that closes itself.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/controls/label.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/scroll_box.h"
#include "platform/classes/class_registry.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/keys.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "shell_program.h"

namespace {

// Each test starts the program, clicks the main form's buttons by path, lets the program settle,
// and then reads the result back from the form: the position from PageIndex, the page from
// PageForm, reported errors from Messages. Outcome says what an opening gave, and Opened says what
// it should give depending on whether the page's class is registered, so the two are compared with
// each other. Tests that need no particular page use OpenProbeAt, which puts a TShellProbePage in
// the view at a menu position.
class ControlTourNavigation : public ControlTourProgram {
protected:
    void SetUp() override {
        ControlTourProgram::SetUp();
        Start();
    }
    // The outcome of opening a page by its menu position: the class shown,
    // or the error the application reported.
    String Outcome() const {
        // A reported message wins over whatever the view shows, even one left from earlier in the
        // same test, because nothing here clears Messages.
        if (Messages.empty()) return Main->PageForm() ? Main->PageForm()->ClassName() : String("none");
        // The application's report ends the error's text with a period.
        const String& last = Messages.back();
        // Just one period is dropped, so "Class X not found." becomes the text Opened builds. The
        // test for an empty text guards back(), which needs at least one character.
        return !last.empty() && last.back() == '.' ? last.substr(0, last.size() - 1) : last;
    }
    // The expectation that goes with Outcome: a registered class gives its own name, an
    // unregistered one the error's text without the period.
    static String Opened(const char* pageClass) {
        return GetClass(pageClass) ? String(pageClass) : "Class " + String(pageClass) + " not found";
    }
};

TEST_F(ControlTourNavigation, TheMenuHoldsTheSeventyFivePagesInTableOrder) {
    const auto& pages = Main->PageList();
    // This has to be an ASSERT: the rows below index up to 74 and would read past the end of a
    // shorter list.
    ASSERT_EQ(pages.size(), 75u);
    struct TShellPageAt {
        size_t Index;
        const char* Name;
        const char* Caption;
    };
    // Positions count from 0. Captions repeat from group to group, as at 3 and 5, so the name is
    // what tells two such items apart.
    static constexpr TShellPageAt Expected[] = {
        {0, "opTQzCApplication", "TQzCApplication"}, {3, "opTQzImageForm2", "Page: 2 of 2"},
        {5, "opTQzMoveForm2", "Page: 2 of 2"},       {6, "opTQzPkgImages", "TQzPkgImages"},
        {18, "opTQzScrollBox3", "Page: 3 of 3"},     {29, "opTQzSpeedButton5", "Page: 5 of 5"},
        {73, "opDataControls", "Data Controls"},     {74, "opExamples", "Examples"},
    };
    for (const TShellPageAt& entry : Expected) {
        EXPECT_EQ(pages[entry.Index]->Name(), entry.Name) << entry.Index;
        EXPECT_EQ(pages[entry.Index]->Caption(), entry.Caption) << entry.Index;
    }
    // Every leaf is a different item.
    std::vector<TQzMenuItem*> sorted(pages.begin(), pages.end());
    // std::unique drops only equal neighbours, so the pointers are sorted first. It returns the
    // end only if no item occurred twice.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
}

TEST_F(ControlTourNavigation, TheStartViewShowsNoPage) {
    EXPECT_FALSE(Main->PanelMain->Visible());
    EXPECT_TRUE(Main->SBInitial->Visible());
    // -1 is the position before a page has been opened. Closing a page does not bring it back.
    EXPECT_EQ(Main->PageIndex(), -1);
    EXPECT_EQ(Main->PageForm(), nullptr);
}

TEST_F(ControlTourNavigation, PreviousAndNextAreEnabledByThePosition) {
    struct TShellButtonsAt {
        Integer Index;
        bool Prior;
        bool Next;
    };
    // 0 and 74 are the two ends of the 75 pages, and 40 stands for the positions between them.
    for (const TShellButtonsAt& entry :
         {TShellButtonsAt{0, false, true}, TShellButtonsAt{40, true, true}, TShellButtonsAt{74, true, false}}) {
        OpenProbeAt(entry.Index);
        EXPECT_EQ(Main->PageIndex(), entry.Index);
        EXPECT_EQ(Main->SBPrior->Enabled(), entry.Prior) << entry.Index;
        EXPECT_EQ(Main->SBNext->Enabled(), entry.Next) << entry.Index;
    }
    // The probe page opened last, at 74, is still in the view here.
    EXPECT_TRUE(Main->PanelMain->Visible());
    EXPECT_EQ(Main->LabComp->Value().AsString(), "Probe page");
}

TEST_F(ControlTourNavigation, NextCrossesIntoTheFollowingGroup) {
    // Position 5 is the second and last page of its group, so the next one, 6, belongs to another
    // group.
    OpenProbeAt(5);
    Driver->Click("FrDemoMain/SBNext");
    TDriver::Settle();
    EXPECT_EQ(Main->PageIndex(), 6);
    EXPECT_EQ(Outcome(), Opened("TFrPkgImages1"));
}

// Each click moves one page on, the first after Start too.
TEST_F(ControlTourNavigation, NextAfterStartStepsOnePageAtATime) {
    Driver->Click("FrDemoMain/SBInitial");
    TDriver::Settle();
    // Start has opened position 0, so the three clicks lead to 1, 2 and 3.
    for (const char* expected : {"TFrCForm1", "TFrImageForm1", "TFrImageForm2"}) {
        Driver->Click("FrDemoMain/SBNext");
        TDriver::Settle();
        ASSERT_NE(Main->PageForm(), nullptr) << expected;
        EXPECT_EQ(Main->PageForm()->ClassName(), expected);
    }
    EXPECT_EQ(Main->PageIndex(), 3);
}

// A page wider than the panel needs its horizontal bar; the narrower page
// Next opens after it shows none, not even the old bar's pixels.
TEST_F(ControlTourNavigation, ANarrowerPageAfterAWideOneShowsNoHorizontalBar) {
    // The size decides which page needs a bar: at this one the page at 27 must be wider than the
    // panel and the page at 28 must not.
    Main->SetBounds(0, 0, 1006, 796);
    TDriver::Settle();
    Main->PageList()[27]->Click();
    TDriver::Settle();
    ASSERT_EQ(Outcome(), Opened("TFrSpeedButton3"));
    TQzScrollBox& panel = *Main->PanelForm;
    ASSERT_GT(panel.HorzScrollBar()->Range(), panel.ClientWidth()) << "the wide page needs the bar";
    Driver->Click("FrDemoMain/SBNext");
    TDriver::Settle();
    ASSERT_EQ(Outcome(), Opened("TFrSpeedButton4"));
    EXPECT_LE(panel.HorzScrollBar()->Range(), panel.ClientWidth());
    // Taken before anything is invalidated, so pixels left behind by the wide page are still in
    // it. The second picture follows a full repaint, and the two differ where something stale
    // stayed.
    const std::unique_ptr<TBitmap> shown = Driver->Capture("FrDemoMain/PanelForm");
    panel.Invalidate();
    Main->Invalidate();
    TDriver::Settle();
    const std::unique_ptr<TBitmap> repainted = Driver->Capture("FrDemoMain/PanelForm");
    int stale = 0;
    // Only the bottom 20 rows are compared, the strip where the horizontal bar lies.
    for (int y = shown->Height() - 20; y < shown->Height(); ++y)
        for (int x = 0; x < shown->Width(); ++x)
            if (shown->Canvas()->Pixels(x, y) != repainted->Canvas()->Pixels(x, y)) ++stale;
    EXPECT_EQ(stale, 0) << "pixels of the old bar stay";
}

TEST_F(ControlTourNavigation, PreviousOpensThePageBefore) {
    OpenProbeAt(6);
    Driver->Click("FrDemoMain/SBPrior");
    TDriver::Settle();
    EXPECT_EQ(Main->PageIndex(), 5);
    EXPECT_EQ(Outcome(), Opened("TFrMoveForm2"));
}

TEST_F(ControlTourNavigation, StartOpensWhatTheFirstMenuItemOpens) {
    Driver->Click("FrDemoMain/SBInitial");
    TDriver::Settle();
    const String byStart = Outcome();
    EXPECT_EQ(byStart, Opened("TFrCApplication1"));
    if (Messages.empty()) {
        EXPECT_EQ(Main->PageIndex(), 0);
    }
    // The menu item raises past the application when clicked from here.
    String byItem;
    // With the class registered both ways give its name. Otherwise the exception's message comes
    // without the period that Outcome strips from the report, so the two texts still match.
    try {
        Main->PageList().front()->Click();
        TDriver::Settle();
        byItem = Main->PageForm()->ClassName();
    } catch (const Exception& error) {
        byItem = error.Message();
    }
    EXPECT_EQ(byItem, byStart);
}

TEST_F(ControlTourNavigation, ClosingAPageAndOpeningItAgainGivesAFreshPage) {
    OpenProbeAt(12);
    auto* first = dynamic_cast<TShellProbePage*>(Main->PageForm());
    ASSERT_NE(first, nullptr);
    // A mark on this one page. A new page starts with 0 visits and raises Made by one, which tells
    // it from the old page even if it were given the same address.
    first->Visits = 3;
    const int made = TShellProbePage::Made;
    Driver->Click("FrDemoMain/SBClose");
    TDriver::Settle();
    EXPECT_FALSE(Main->PanelMain->Visible());
    EXPECT_EQ(Main->PageForm(), nullptr);
    EXPECT_EQ(Main->PanelForm->HostedForm(), nullptr);
    EXPECT_EQ(Main->PageIndex(), 12) << "the position stays for Previous and Next";
    OpenProbeAt(12);
    auto* second = dynamic_cast<TShellProbePage*>(Main->PageForm());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(TShellProbePage::Made, made + 1);
    EXPECT_EQ(second->Visits, 0);
}

TEST_F(ControlTourNavigation, TabOnAnEmbeddedPageMovesToItsNextEdit) {
    auto* entry = dynamic_cast<TQzMenuItem*>(Main->FindComponent("opTQzEdit"));
    ASSERT_NE(entry, nullptr);
    entry->Click();
    TDriver::Settle();
    TCustomForm* page = Main->PageForm();
    ASSERT_NE(page, nullptr);
    const String path = page->Name() + "/";
    // The click puts the focus in the first edit, so that Tab has a known place to start from.
    Driver->Click(path + "EdInteger");
    for (const char* next : {"EdCurrency", "EdDouble", "EdDate"}) {
        Driver->Press(VK_TAB);
        EXPECT_EQ(Screen->ActiveControl(), &Driver->FindControl(path + next)) << next;
    }
}

// The shaped buttons are filled, so they read as buttons on the panel of
// their own colour, and a button that cannot be used says so: on the first
// page Previous shows no colour, Next and Close do, as Start does before.
TEST_F(ControlTourNavigation, ThePageButtonsShowWhetherTheyCanBeUsed) {
    const auto coloured = [this](const String& path) {
        const std::unique_ptr<TBitmap> picture = Driver->Capture(path);
        // The corner, outside the shape, shows what lies behind the button.
        const TColor behind = picture->Canvas()->Pixels(0, 0);
        int count = 0;
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x) {
                // Pixels in the backdrop's colour are left out, or a coloured panel would count as
                // part of the button.
                if (picture->Canvas()->Pixels(x, y) == behind) continue;
                const auto rgb = static_cast<uint32_t>(picture->Canvas()->Pixels(x, y));
                // A TColor keeps red in the lowest byte, then green, then blue.
                const int red = rgb & 0xFF, green = (rgb >> 8) & 0xFF, blue = (rgb >> 16) & 0xFF;
                // Grey has nearly equal channels, so the spread between the largest and the
                // smallest tells colour from grey: 200, 120, 90 spreads 110 and adds one, 190,
                // 180, 170 spreads 20 and adds nothing.
                count += std::max({red, green, blue}) - std::min({red, green, blue}) > 40;
            }
        return count;
    };
    EXPECT_GT(coloured("FrDemoMain/SBInitial"), 100) << "Start";
    Driver->Click("FrDemoMain/SBInitial");
    TDriver::Settle();
    // The zero expected below holds only for a disabled button, so this is settled first.
    ASSERT_FALSE(Main->SBPrior->Enabled());
    EXPECT_EQ(coloured("FrDemoMain/SBPrior"), 0) << "Previous, not usable on the first page";
    EXPECT_GT(coloured("FrDemoMain/SBNext"), 50) << "Next";
    EXPECT_GT(coloured("FrDemoMain/SBClose"), 50) << "Close";
}

}  // namespace

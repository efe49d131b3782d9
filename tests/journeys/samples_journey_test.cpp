// The two sample programs as a user tries them: ControlSheet shows each tab
// cleanly, and maximised and started again stays on screen; MdiSample's children open from its menu,
// one closes by its close button and Close All closes the others.
#include "journeys/journey_fixture.h"

namespace {

bool OnScreen(const TJourneyRect& rect) {
    return rect.Left >= 0 && rect.Top >= 0 && rect.Left + rect.Width <= TJourneyDisplay::ScreenWidth &&
           rect.Top + rect.Height <= TJourneyDisplay::ScreenHeight;
}

std::string RectText(const TJourneyRect& rect) {
    return std::to_string(rect.Left) + "," + std::to_string(rect.Top) + " " + std::to_string(rect.Width) + "x" +
           std::to_string(rect.Height);
}

class SamplesJourney : public JourneyTest {};

TEST_F(SamplesJourney, ControlSheetShowsEveryTab) {
    TJourneyProgram& program = Open("QZ_JOURNEY_CONTROLSHEET", "controlsheet");
    program.Start("Form1");
    const size_t count = program.Tabs("Form1/PageControl").size();
    ASSERT_GE(count, 2u);
    for (size_t i = 0; i < count; ++i) {
        const TJourneyTab tab = program.Tabs("Form1/PageControl").at(i);
        program.ClickAt(tab.Rect.CentreX(), tab.Rect.CentreY());
        program.WaitFor("the tab " + tab.Caption + " to be shown",
                        [&] { return program.Tabs("Form1/PageControl").at(i).Active; });
        program.Step("tab_" + std::to_string(i + 1));
        std::string found;
        for (const TJourneyLayoutFault& fault : program.LayoutFaults("Form1"))
            found += "\n  " + fault.Form + "/" + fault.Control + ": " + fault.What;
        EXPECT_EQ(found, "") << "the tab " << tab.Caption;
    }
}

TEST_F(SamplesJourney, ControlSheetMaximisedAndStartedAgainStaysOnScreen) {
    TJourneyProgram& program = Open("QZ_JOURNEY_CONTROLSHEET", "controlsheet");
    program.Start("Form1");
    program.Step("started");
    program.Click("Form1/QzSpeedButton2");
    program.WaitFor("ControlSheet to fill the screen",
                    [&] { return program.FindForm("Form1")->Rect.Width >= TJourneyDisplay::ScreenWidth - 8; });
    program.Step("maximised");
    const TJourneyRect maximised = program.FindForm("Form1")->Rect;
    EXPECT_TRUE(OnScreen(maximised)) << RectText(maximised);
    EXPECT_TRUE(program.Control("Form1/QzSpeedButton3").Rect.Top >= 0) << "the close button is on screen";

    program.Click("Form1/QzSpeedButton3");
    EXPECT_EQ(program.WaitForExit("ControlSheet closes by its close button"), 0);
    program.Start("Form1");
    program.Step("started_again");
    const TJourneyRect again = program.FindForm("Form1")->Rect;
    EXPECT_TRUE(OnScreen(again)) << RectText(again);
}

TEST_F(SamplesJourney, MdiSampleChildrenOpenAndClose) {
    TJourneyProgram& program = Open("QZ_JOURNEY_MDISAMPLE", "mdisample");
    program.Start("Form1");
    for (const char* entry : {"miCustomers", "miSuppliers", "miItems"}) {
        const size_t before = program.Forms().size();
        program.ClickItem("Form1/Option1");
        program.ClickItem(std::string("Form1/") + entry);
        program.WaitFor(std::string("the child of ") + entry, [&] { return program.Forms().size() > before; });
        program.Step(entry);
    }
    for (const char* child : {"Form2", "Form3", "Form4"})
        EXPECT_TRUE(program.FindForm(child)) << child << " did not open";

    // The close button at the right end of the active child's title bar.
    const TJourneyRect items = program.FindForm("Form4")->Rect;
    program.ClickAt(items.Left + items.Width - 14, items.Top + 12);
    program.WaitFor("the child's close button to close it", [&] { return !program.FindForm("Form4"); });
    program.Step("closed_by_its_button");

    program.ClickItem("Form1/Option1");
    program.ClickItem("Form1/miCloseAll");
    program.WaitFor("Close All to close every child",
                    [&] { return !program.FindForm("Form2") && !program.FindForm("Form3"); });
    program.Step("closed_all");
}

}  // namespace

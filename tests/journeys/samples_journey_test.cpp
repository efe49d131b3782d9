// The two sample programs as a user tries them: ControlSheet shows each tab
// cleanly, and maximised and started again stays on screen; MdiSample's
// children open from its menu, one closes by its close button and Close All
// closes the others, a minimised one comes back from the Windows list, the
// client's scroll bar reaches a child's buttons, and Ctrl+F6 moves between
// the children.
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

// A child's caption buttons, from the right end of its title bar: close,
// then maximise and minimise, 18 pixels wide with 2 between close and them.
constexpr int ChildCloseFromRight = 14;
constexpr int ChildMinimiseFromRight = ChildCloseFromRight + 38;
constexpr int ChildButtonsFromTop = 12;

class SamplesJourney : public JourneyTest {
protected:
    void OpenMdiChild(TJourneyProgram& program, const char* entry, const char* child) {
        program.ClickItem("Form1/Option1");
        program.ClickItem(std::string("Form1/") + entry);
        program.WaitFor(std::string("the child of ") + entry, [&] { return program.FindForm(child).has_value(); });
        program.Step(entry);
    }
};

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
    program.ClickAt(items.Left + items.Width - ChildCloseFromRight, items.Top + ChildButtonsFromTop);
    program.WaitFor("the child's close button to close it", [&] { return !program.FindForm("Form4"); });
    program.Step("closed_by_its_button");

    program.ClickItem("Form1/Option1");
    program.ClickItem("Form1/miCloseAll");
    program.WaitFor("Close All to close every child",
                    [&] { return !program.FindForm("Form2") && !program.FindForm("Form3"); });
    program.Step("closed_all");
}

TEST_F(SamplesJourney, MdiSampleMinimisedChildComesBackFromTheWindowsList) {
    TJourneyProgram& program = Open("QZ_JOURNEY_MDISAMPLE", "mdisample");
    program.Start("Form1");
    OpenMdiChild(program, "miCustomers", "Form2");
    OpenMdiChild(program, "miSuppliers", "Form3");
    const TJourneyRect before = program.FindForm("Form3")->Rect;
    const TJourneyRect clientBefore = program.Control("Form3").Rect;
    program.ClickAt(before.Left + before.Width - ChildMinimiseFromRight, before.Top + ChildButtonsFromTop);
    program.WaitFor("Suppliers minimised by its button",
                    [&] { return program.FindForm("Form3")->State == "minimized"; });
    program.Step("minimised");
    // Customers taken to the front by its title bar: the pick must bring
    // Suppliers back in front of it.
    const TJourneyRect customers = program.FindForm("Form2")->Rect;
    program.ClickAt(customers.Left + customers.Width / 2, customers.Top + ChildButtonsFromTop);
    program.WaitFor("Customers active after a click on its title", [&] { return program.FindForm("Form2")->Active; });

    program.ClickItem("Form1/Windows");
    program.Step("windows_list");
    program.ClickEntry("Form1/Windows", "Suppliers");
    program.WaitFor("Suppliers restored from the Windows list", [&] {
        const TJourneyForm suppliers = *program.FindForm("Form3");
        return suppliers.State == "normal" && suppliers.Active;
    });
    program.Step("restored");
    const TJourneyRect after = program.FindForm("Form3")->Rect;
    EXPECT_EQ(after.Left, before.Left);
    EXPECT_EQ(after.Top, before.Top);
    EXPECT_EQ(after.Width, before.Width);
    EXPECT_EQ(after.Height, before.Height);
    // Its controls fit as before: no scroll bar takes a part of it.
    const TJourneyRect clientAfter = program.Control("Form3").Rect;
    EXPECT_EQ(clientAfter.Width, clientBefore.Width);
    EXPECT_EQ(clientAfter.Height, clientBefore.Height);
    EXPECT_FALSE(program.FindForm("Form2")->Active) << "Customers stays behind";
}

// At the window's own size the Customers child's buttons lie below the
// client area: the client's scroll bar brings them into sight, and OK closes
// the child.
TEST_F(SamplesJourney, MdiSampleScrollsToAChildsButtons) {
    TJourneyProgram& program = Open("QZ_JOURNEY_MDISAMPLE", "mdisample");
    program.Start("Form1");
    OpenMdiChild(program, "miCustomers", "Form2");
    const TJourneyRect client = program.Control("Form1").Rect;
    const int visibleBottom = program.Control("Form1/SB").Rect.Top;
    const auto okBottom = [&] {
        const TJourneyRect ok = program.Control("Form2/BitBtn1").Rect;
        return ok.Top + ok.Height;
    };
    ASSERT_GT(okBottom(), visibleBottom) << "OK already in sight: nothing to scroll";
    // The bar's down arrow, at the bottom of the client's right edge, inside
    // its sunken edge; each press a pixel from the last, so the pointer moves.
    for (int press = 0; press < 20 && okBottom() > visibleBottom; ++press) {
        program.ClickAt(client.Left + client.Width - 10, visibleBottom - 8 - press % 2);
        program.CheckHealthy("scrolling down");
    }
    program.Step("scrolled_down");
    ASSERT_LE(okBottom(), visibleBottom) << "the scroll bar did not bring OK into sight";
    program.Click("Form2/BitBtn1");
    program.WaitFor("OK to close Customers", [&] { return !program.FindForm("Form2"); });
    program.Step("closed_by_ok");
}

TEST_F(SamplesJourney, MdiSampleCtrlF6MovesBetweenTheChildren) {
    TJourneyProgram& program = Open("QZ_JOURNEY_MDISAMPLE", "mdisample");
    program.Start("Form1");
    OpenMdiChild(program, "miCustomers", "Form2");
    OpenMdiChild(program, "miSuppliers", "Form3");
    OpenMdiChild(program, "miItems", "Form4");
    const auto active = [&](const char* child) { return program.FindForm(child)->Active; };
    ASSERT_TRUE(active("Form4"));
    program.Key("ctrl+F6");
    program.WaitFor("Ctrl+F6 to bring Suppliers forward", [&] { return active("Form3"); });
    program.Key("ctrl+F6");
    program.WaitFor("Ctrl+F6 again to bring Customers forward", [&] { return active("Form2"); });
    program.Key("ctrl+shift+F6");
    program.WaitFor("Ctrl+Shift+F6 to go back to Suppliers", [&] { return active("Form3"); });
    program.Step("back_to_suppliers");
}

}  // namespace

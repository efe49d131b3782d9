// The samples' everyday tasks from the keyboard and the menus: in MdiSample
// Ctrl+F4 closes the active child, and Escape after a menu title with an
// empty list closes no child; ControlSheet starts with the colour
// configuration chosen last.
#include "journeys/journey_fixture.h"

namespace {

// Drives the two samples through their menus, keys and buttons, one program per test: Open gives
// the program and Start brings it up to Form1. Where an input should change something, a WaitFor
// on that state follows before the next input is sent, so a key never reaches a window that is
// still opening or closing.
class SamplesTasksJourney : public JourneyTest {
protected:
    void OpenChild(TJourneyProgram& program, const char* entry, const char* child) {
        program.ClickItem("Form1/Option1");
        program.ClickItem(std::string("Form1/") + entry);
        // This waits for the child to exist, not to be active; a test that needs it active waits
        // for that itself.
        program.WaitFor(std::string("the child of ") + entry, [&] { return program.FindForm(child).has_value(); });
    }
};

TEST_F(SamplesTasksJourney, MdiSampleCtrlF4AndEscapeAfterAnEmptyMenu) {
    TJourneyProgram& program = Open("QZ_JOURNEY_MDISAMPLE", "mdisample");
    program.Start("Form1");
    OpenChild(program, "miCustomers", "Form2");
    OpenChild(program, "miSuppliers", "Form3");
    // Ctrl+F4 goes to the active child, so sent any earlier it could close Customers instead.
    program.WaitFor("Suppliers active", [&] { return program.FindForm("Form3")->Active; });
    program.Key("ctrl+F4");
    program.WaitFor("Ctrl+F4 to close Suppliers", [&] { return !program.FindForm("Form3"); });
    program.WaitFor("Customers active again", [&] { return program.FindForm("Form2")->Active; });
    program.Step("closed_by_ctrl_f4");

    // Customers is the one child left, so it is what a stray Escape would close.
    program.ClickItem("Form1/Option2");
    program.Step("option2_clicked");
    program.Key("Escape");
    program.CheckHealthy("Escape after Option 2");
    program.Step("escape");
    EXPECT_TRUE(program.FindForm("Form2").has_value()) << "Escape closed Customers";
}

TEST_F(SamplesTasksJourney, ControlSheetKeepsItsConfiguration) {
    TJourneyProgram& program = Open("QZ_JOURNEY_CONTROLSHEET", "controlsheet");
    program.Start("Form1");
    program.ClickItem("Form1/QzMenuItem2");
    program.ClickItem("Form1/QzMenuItem11");
    program.WaitFor("Configuration 2 chosen", [&] { return program.Item("Form1/QzMenuItem11").Checked; });
    program.Step("configuration2");
    program.Click("Form1/QzSpeedButton3");
    // The program has to be gone before it starts again: only then does the checked item come from
    // what was stored.
    EXPECT_EQ(program.WaitForExit("ControlSheet closes by its close button"), 0);

    program.Start("Form1");
    program.Step("started_again");
    EXPECT_TRUE(program.Item("Form1/QzMenuItem11").Checked) << "back to Configuration 1";
    EXPECT_FALSE(program.Item("Form1/QzMenuItem10").Checked);
}

}  // namespace

// A program whose files cannot be written (installed on a read-only medium,
// or in a folder its user may not write) still shows them; a change that
// cannot be kept is refused in a box that says why, and what was typed stays.
// A choice whose file cannot be written holds for the session, and the
// program still closes.
#include "journeys/journey_fixture.h"
#include "journeys/gridtour_steps.h"

namespace {

class ReadOnlyFilesJourney : public JourneyTest {
protected:
    // GridTour started with `readOnly` (in its folder) read only: the login
    // and the products show; a changed price is refused and stays typed.
    void ExpectPostRefused(const char* readOnly) {
        TJourneyProgram& program = Open("QZ_JOURNEY_GRIDTOUR", "gridtour");
        if (!program.SetReadOnly(readOnly)) GTEST_SKIP() << "this machine mounts nothing read only for a journey";
        program.Start("FrUsers1T");
        program.Step("login_list");
        LogInAsJohnWithClicks(program);

        program.ClickItem("FrDemoMain/miForm");
        program.ClickItem("FrDemoMain/miProducts");
        program.WaitForForm("FrProducts1");
        program.Click("FrProducts1/EdSellPrice");
        program.Key("End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace");
        program.Type("77.5");
        program.SetBoxesAllowed(true);
        program.Click("FrProducts1/BtOk");
        program.WaitFor("a box refusing the post", [&] { return program.ErrorBox().has_value(); });
        program.Step("post_refused");
        const std::string said = program.ErrorBox().value_or("");
        EXPECT_NE(said.find("Table is read only."), std::string::npos) << said;
        program.Key("Return");
        program.WaitFor("the box to go", [&] { return !program.ErrorBox().has_value(); });
        program.SetBoxesAllowed(false);
        program.Step("after_the_box");
        EXPECT_NE(program.Control("FrProducts1/EdSellPrice").Text.find("77.5"), std::string::npos)
            << "the typed price is lost: " << program.Control("FrProducts1/EdSellPrice").Text;
    }
    // After the program was told to close: a box names the settings file it
    // could not write as it ended, and once answered the program ends well.
    static void ExpectSettingsNotKeptAndEnd(TJourneyProgram& program) {
        program.WaitFor("a box saying the settings are not kept", [&] { return program.ErrorBox().has_value(); });
        program.Step("settings_not_kept");
        const std::string said = program.ErrorBox().value_or("");
        EXPECT_NE(said.find("Variables.pva"), std::string::npos) << said;
        program.Key("Return");
        EXPECT_EQ(program.WaitForExit("the program ends once the box is answered"), 0) << program.ErrorStreamTail();
    }
};

TEST_F(ReadOnlyFilesJourney, GridTourReadsAReadOnlyDatabaseFolderAndRefusesAPost) { ExpectPostRefused("DB"); }

// The table file alone, in a folder that can be written.
TEST_F(ReadOnlyFilesJourney, GridTourReadsAReadOnlyTableFileAndRefusesAPost) { ExpectPostRefused("DB/tables.sqlite"); }

TEST_F(ReadOnlyFilesJourney, ControlTourTellsItsLanguageIsNotKeptAndStillCloses) {
    TJourneyProgram& program = Open("QZ_JOURNEY_CONTROLTOUR", "controltour");
    if (!program.SetReadOnly("Setup.stp")) GTEST_SKIP() << "this machine mounts no file read only for a journey";
    program.Start("FrDemoMain");
    const std::string english = program.Item("FrDemoMain/opConfig").Caption;
    program.ClickItem("FrDemoMain/opConfig");
    program.ClickItem("FrDemoMain/opLanguage");
    program.WaitForForm("FrSelLang");
    // The second entry, below the first at the top of the list.
    const TJourneyRect list = program.Control("FrSelLang/LBLang").Rect;
    program.ClickAt(list.Left + 40, list.Top + 4 + 16 + 8);
    program.SetBoxesAllowed(true);
    program.Click("FrSelLang/BtnOk");
    program.WaitFor("a box saying the choice is not kept", [&] { return program.ErrorBox().has_value(); });
    program.Step("not_kept");
    const std::string said = program.ErrorBox().value_or("");
    EXPECT_NE(said.find("Setup.stp"), std::string::npos) << said;
    program.Key("Return");
    program.WaitForNoForm("FrSelLang");
    program.WaitFor("the box to go", [&] { return !program.ErrorBox().has_value(); });
    program.Step("language_of_the_session");
    EXPECT_NE(program.Item("FrDemoMain/opConfig").Caption, english) << "the choice holds for the session";

    // Closing the program asks no picker again: it ends.
    program.SetBoxesAllowed(false);
    program.Click("FrDemoMain/SBCloseForm");
    EXPECT_EQ(program.WaitForExit("the program closes by its close button"), 0) << program.ErrorStreamTail();
}

// The whole folder read only: what the program keeps of the session (the
// windows' places, the grids' layouts) cannot be written as it ends.
TEST_F(ReadOnlyFilesJourney, ControlTourTellsItsSettingsAreNotKeptAndEnds) {
    TJourneyProgram& program = Open("QZ_JOURNEY_CONTROLTOUR", "controltour");
    if (!program.SetReadOnly(".")) GTEST_SKIP() << "this machine mounts nothing read only for a journey";
    program.Start("FrDemoMain");
    program.SetBoxesAllowed(true);
    program.Click("FrDemoMain/SBCloseForm");
    ExpectSettingsNotKeptAndEnd(program);
}

TEST_F(ReadOnlyFilesJourney, GridTourTellsItsSettingsAreNotKeptAndEnds) {
    TJourneyProgram& program = Open("QZ_JOURNEY_GRIDTOUR", "gridtour");
    if (!program.SetReadOnly(".")) GTEST_SKIP() << "this machine mounts nothing read only for a journey";
    program.Start("FrUsers1T");
    LogInAsJohnWithClicks(program);
    program.ClickItem("FrDemoMain/miTQzGrid");
    program.ClickItem("FrDemoMain/miExGrid1");
    program.WaitForForm("FrExGrid1");
    program.SetBoxesAllowed(true);
    program.Click("FrDemoMain/SBClose");
    ExpectSettingsNotKeptAndEnd(program);
}

// The privileges example writes its file as it opens and as it closes: where
// it cannot, it says so and still opens, and still closes.
TEST_F(ReadOnlyFilesJourney, GridTourOpensAndClosesThePrivilegesExampleItCannotWrite) {
    TJourneyProgram& program = Open("QZ_JOURNEY_GRIDTOUR", "gridtour");
    if (!program.SetReadOnly(".")) GTEST_SKIP() << "this machine mounts nothing read only for a journey";
    program.Start("FrUsers1T");
    LogInAsJohnWithClicks(program);
    program.SetBoxesAllowed(true);
    const auto expectToldAndAnswer = [&](const std::string& when) {
        program.WaitFor("a box saying Privileges.vis is not written " + when,
                        [&] { return program.ErrorBox().has_value(); });
        program.Step("not_written_" + when);
        const std::string said = program.ErrorBox().value_or("");
        EXPECT_NE(said.find("Privileges.vis"), std::string::npos) << said;
        program.Key("Return");
        program.WaitFor("the box to go", [&] { return !program.ErrorBox().has_value(); });
    };
    program.ClickItem("FrDemoMain/miTQzTree");
    program.ClickItem("FrDemoMain/miExTreePrivileges1");
    expectToldAndAnswer("on_opening");
    program.WaitForForm("FrTreePrivileges1");
    program.Click("FrDemoMain/SBCloseListActive");
    expectToldAndAnswer("on_closing");
    program.WaitForNoForm("FrTreePrivileges1");
}

// Choices made in forms that close as they are made: where their file cannot
// be written, a box names it and the form closes all the same; the choice
// holds for the session.
TEST_F(ReadOnlyFilesJourney, GridTourTellsItsOptionsAndSchemeAreNotKept) {
    TJourneyProgram& program = Open("QZ_JOURNEY_GRIDTOUR", "gridtour");
    if (!program.SetReadOnly(".")) GTEST_SKIP() << "this machine mounts nothing read only for a journey";
    program.Start("FrUsers1T");
    LogInAsJohnWithClicks(program);
    program.SetBoxesAllowed(true);
    const auto expectToldAndGone = [&](const std::string& form, const std::string& file) {
        program.WaitFor("a box saying " + file + " is not written", [&] { return program.ErrorBox().has_value(); });
        program.Step(form + "_not_kept");
        const std::string said = program.ErrorBox().value_or("");
        EXPECT_NE(said.find(file), std::string::npos) << said;
        program.Key("Return");
        program.WaitFor("the box to go", [&] { return !program.ErrorBox().has_value(); });
        program.WaitForNoForm(form);
    };
    program.Click("FrDemoMain/SBOptions");
    program.WaitForForm("FrOptions1");
    program.Click("FrOptions1/BtOk");
    expectToldAndGone("FrOptions1", "Variables.pva");

    program.Click("FrDemoMain/SBConfig");
    program.WaitForForm("FrTool1");
    const TJourneyControl entries = program.Control("FrTool1/LBConfig");
    // The second entry: entries of 40 pixels below a margin of 4.
    program.ClickAt(entries.Rect.CentreX(), entries.Rect.Top + 4 + 40 + 20);
    expectToldAndGone("FrTool1", "Setup.stp");
}

}  // namespace

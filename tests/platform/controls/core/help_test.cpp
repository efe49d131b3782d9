/*
 * Checks that help settings are written to form text, and that a help call uses the active form's
 * help file, or the application's when that form names none.
 */
#include "tests/platform/controls/controls_fixture.h"
#include "tests/platform/controls/form_file_text.h"

TEST_F(TControlsTest, HelpTopicsAndTheFormsHelpFileAreKeptAndStreamed) {
    TForm* form = NewForm();
    form->SetName("HelpForm");
    auto* panel = new TPanel(form);
    panel->SetName("Topics");
    panel->SetParent(form);
    EXPECT_EQ(panel->HelpContext(), 0);
    panel->SetHelpContext(12);
    form->SetHelpFile("forms.hlp");
    const String text = WriteFormText(form);
    EXPECT_NE(text.find("HelpFile = 'forms.hlp'"), String::npos) << text;
    EXPECT_NE(text.find("HelpContext = 12"), String::npos) << text;
    EXPECT_EQ(text.find("HelpContext = 0"), String::npos) << text;  // the default is not written
}

TEST_F(TControlsTest, AHelpCallNamesTheActiveFormsHelpFileBeforeTheApplications) {
    Application->SetHelpFile("program.hlp");
    TForm* form = NewForm();
    form->Show();
    Settle();
    ASSERT_EQ(Screen->ActiveForm(), form);
    String asked;
    // The file name is read during the call, while the active form still decides it.
    Application->OnHelp = [&](Word, intptr_t, bool&) {
        asked = Application->CurrentHelpFile();
        return true;
    };
    Application->HelpContext(3);
    EXPECT_EQ(asked, "program.hlp");
    form->SetHelpFile("forms.hlp");
    Application->HelpContext(3);
    EXPECT_EQ(asked, "forms.hlp");
    // Application outlives this test, so the handler, which captures a local by reference, has to
    // be removed.
    Application->OnHelp = THelpEvent();
    Application->SetHelpFile("");
}

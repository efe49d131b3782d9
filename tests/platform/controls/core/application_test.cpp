/*
 * Exercises the one global Application object: how it reports exceptions, captions and minimizes
 * its window, answers help requests and keeps its icon, up to the end of its message loop. Most
 * tests change that shared object and install handlers over their own locals, so they depend on
 * the fixture's TearDown to put it back. Two work differently: the main icon test builds a second
 * TApplication, and the Run test holds a TFreshApplication while the loop goes to its end.
 */
#include "platform/controls/core/main_icon.h"
#include "platform/graphics/icon.h"
#include "platform/rtl/files.h"
#include "platform/controls/core/data_module.h"
#include "tests/platform/controls/controls_fixture.h"
#include "tests/support/fresh_application.h"

namespace {

class ApplicationTest : public TControlsTest {
protected:
    // Application outlives the test, but the handlers capture locals of the test body by
    // reference, so none may stay installed for the next test. The title is reset too, because the
    // title test expects the default made from the program's name.
    void TearDown() override {
        Application->Restore();
        Application->OnMinimize = TNotifyEvent();
        Application->OnRestore = TNotifyEvent();
        Application->OnHelp = THelpEvent();
        Application->OnException = TExceptionEvent();
        Application->SetTitle("");
        TControlsTest::TearDown();
    }
};

// Raises `e` and hands it to the application as a message handler would.
template <class E>
String DefaultReport(const E& e) {
    testing::internal::CaptureStderr();
    try {
        // Throws a copy of the static type E, which is why the helper is a template: an EAbort
        // stays an EAbort and is treated as one.
        throw e;
    } catch (...) {
        // HandleException is given only a null sender, so it must be called inside the catch
        // block, while the exception is still the current one.
        Application->HandleException(nullptr);
    }
    return testing::internal::GetCapturedStderr();
}

}  // namespace

TEST_F(ApplicationTest, WithoutOnExceptionTheMessageIsReportedUnderTheTitleWithAStop) {
    Application->SetTitle("Ledger");
    struct TCase {
        String message, report;
    };
    // A stop is added only where the message doesn't end in punctuation: "Disk full" gains one,
    // while the endings '.', '?', '!' and ')' stay as they are.
    const TCase cases[] = {
        {"Disk full", "Ledger: Disk full.\n"}, {"Disk full.", "Ledger: Disk full.\n"},
        {"Really?", "Ledger: Really?\n"},  // ends in punctuation below '.'
        {"Done!", "Ledger: Done!\n"},          {"Count (3)", "Ledger: Count (3)\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(DefaultReport(Exception(c.message)), c.report) << c.message;
    // An abort is silent: not even the title is written.
    EXPECT_EQ(DefaultReport(EAbort("quiet")), "");
}

TEST_F(ApplicationTest, OnExceptionReplacesTheDefaultReport) {
    String seen;
    // Copies the text out, since the exception object doesn't outlive the catch block in
    // DefaultReport.
    Application->OnException = [&](TObject*, Exception* e) { seen = e->Message(); };
    EXPECT_EQ(DefaultReport(Exception("Disk full")), "");
    EXPECT_EQ(seen, "Disk full");
    // Emptied so that "Disk full" from the first call can't hide whether the abort reached the
    // handler.
    seen.clear();
    EXPECT_EQ(DefaultReport(EAbort("quiet")), "");
    EXPECT_EQ(seen, "") << "an abort reaches no handler";
}

TEST_F(ApplicationTest, TheTitleDefaultsToTheProgramsNameAndCaptionsTheApplicationWindow) {
    EXPECT_EQ(Application->ExeName(), ParamStr(0));
    // The default is the file name without folder and extension, so a program at /bin/ledger.exe
    // would be titled "ledger".
    EXPECT_EQ(Application->Title(), ChangeFileExt(ExtractFileName(ParamStr(0)), ""));
    Application->SetTitle("Ledger");
    EXPECT_EQ(GetWindowText(Application->Handle()), "Ledger");
    EXPECT_FALSE(IsWindowVisible(Application->Handle()));
}

TEST_F(ApplicationTest, MinimizeHidesTheShownFormsAndRestoreBringsThemBack) {
    TForm* first = NewForm(0, 0, 200, 100);
    TForm* second = NewForm(300, 0, 200, 100);
    TForm* hidden = NewForm(0, 300, 200, 100);
    // Gives the form a real window without showing it, so the check after Restore proves that a
    // form hidden beforehand isn't brought up with the others.
    hidden->HandleNeeded();
    first->Show();
    second->Show();
    Settle();
    std::vector<std::string> events;
    Application->OnMinimize = [&](TObject*) { events.push_back("minimize"); };
    Application->OnRestore = [&](TObject*) { events.push_back("restore"); };

    // Goes in through the window's system command instead of calling Minimize, so the window's own
    // route is covered as well.
    SendMessage(Application->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);  // the taskbar button's menu
    Settle();
    EXPECT_TRUE(Application->Minimized());
    EXPECT_TRUE(IsIconic(Application->Handle()));
    EXPECT_FALSE(IsWindowVisible(first->Handle()));
    EXPECT_FALSE(IsWindowVisible(second->Handle()));
    EXPECT_TRUE(first->Visible());  // still shown as far as the program knows
    Application->Minimize();        // once is enough
    EXPECT_EQ(events, (std::vector<std::string>{"minimize"}));

    Application->Restore();
    Settle();
    EXPECT_FALSE(Application->Minimized());
    EXPECT_TRUE(IsWindowVisible(first->Handle()));
    EXPECT_TRUE(IsWindowVisible(second->Handle()));
    EXPECT_FALSE(IsWindowVisible(hidden->Handle()));
    // The second form was shown last, and it is the active one again after the restore.
    EXPECT_EQ(GetActiveWindow(), second->Handle());
    EXPECT_EQ(events, (std::vector<std::string>{"minimize", "restore"}));
}

TEST_F(ApplicationTest, ClosingTheApplicationWindowClosesTheMainForm) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    Forms.push_back(main);
    bool asked = false;
    main->OnCloseQuery = [&](TObject*, bool& canClose) {
        asked = true;
        // Refusing the close keeps the main form, and with it the application, from ending; the
        // Terminated check below depends on this.
        canClose = false;
    };
    SendMessage(Application->Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(ApplicationTest, HelpGoesToOnHelpWhichMayKeepTheHelpSystemOut) {
    EXPECT_FALSE(Application->HelpContext(12));  // nobody to show it
    std::vector<std::pair<Word, intptr_t>> asked;
    bool keepOut = true;
    Application->OnHelp = [&](Word command, intptr_t data, bool& callHelp) {
        asked.emplace_back(command, data);
        // callHelp is the opposite of keepOut. For context 12 it is false, so the handler's own
        // true is the answer; for context 7 it is true, the request goes on to the help system,
        // and the result is false although the handler returned true.
        callHelp = !keepOut;
        return true;
    };
    EXPECT_TRUE(Application->HelpContext(12));
    keepOut = false;
    EXPECT_FALSE(Application->HelpContext(7));
    EXPECT_EQ(asked, (std::vector<std::pair<Word, intptr_t>>{{HELP_CONTEXT, 12}, {HELP_CONTEXT, 7}}));
}

TEST_F(ApplicationTest, AnApplicationStartsWithTheProgramsMainIcon) {
    // This test program carries tests/data/main_icon.ico: 16 and 32 pixels.
    TApplication application(nullptr);
    ASSERT_EQ(application.Icon()->ImageCount(), 2);
    // With images of 16 and 32 pixels, the icon reports the size of the larger.
    EXPECT_EQ(application.Icon()->Width(), 32);
    TIcon icon;
    LoadMainIcon(icon);
    EXPECT_EQ(icon.ImageCount(), 2);
}

TEST_F(ApplicationTest, SettingTheIconCopiesIt) {
    TIcon* own = Application->Icon();
    ASSERT_NE(own, nullptr);
    TIcon icon;
    Application->SetIcon(&icon);
    // The application keeps its own icon object and takes over only the contents. The icon passed
    // in is a local, so a kept pointer to it would dangle after the test.
    EXPECT_EQ(Application->Icon(), own);
    EXPECT_TRUE(own->Empty());
}

// The program ends as a user closes its main form: the application frees
// what it made, the last made first and the main form last, and a form the
// program freed itself (closed with caFree) only once.
TEST_F(ApplicationTest, RunEndsByFreeingTheFormsTheLastMadeFirstAndTheMainFormLast) {
    const TFreshApplication fresh;
    // Forms are counted against this starting value, not against zero, so the test doesn't depend
    // on which others exist.
    const int formsBefore = Screen->CustomFormCount();
    std::vector<std::string> events;
    TDataModule* data = nullptr;
    Application->CreateForm(data);
    data->OnDestroy = [&](TObject*) { events.push_back("destroy data"); };
    TForm* main = nullptr;
    Application->CreateForm(main);
    TForm* tools = nullptr;
    Application->CreateForm(tools);
    TForm* gone = nullptr;
    Application->CreateForm(gone);
    TForm* last = nullptr;
    Application->CreateForm(last);
    // The data module was made first but is no form, so the first form made after it became the
    // main form.
    ASSERT_EQ(Application->MainForm(), main);
    const std::pair<TForm*, std::string> forms[] = {{main, "main"}, {tools, "tools"}, {gone, "gone"}, {last, "last"}};
    for (const auto& entry : forms) {
        TForm* form = entry.first;
        const std::string name = entry.second;
        // The name is captured by value because the loop's variables are gone by the time Run
        // closes and frees the forms.
        form->OnClose = [&events, name](TObject*, TCloseAction& action) {
            events.push_back("close " + name);
            if (name == "gone") action = caFree;
        };
        form->OnDestroy = [&events, name](TObject*) { events.push_back("destroy " + name); };
    }
    gone->Show();
    gone->Close();
    // Posted, not sent: the message waits in the queue until the loop in Run takes it out, whereas
    // a sent one would be handled before Run starts.
    PostMessage(main->Handle(), WM_CLOSE, 0, 0);

    Application->Run();
    // Creation order was data, main, tools, gone, last. Going backwards without the already freed
    // "gone" gives last, tools, data, and main is held back to the end. Only "gone" and "main"
    // were closed; the others are destroyed without a close event.
    EXPECT_EQ(events, (std::vector<std::string>{"close gone", "destroy gone", "close main", "destroy last",
                                                "destroy tools", "destroy data", "destroy main"}));
    EXPECT_EQ(Application->ComponentCount(), 0);
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(Screen->CustomFormCount(), formsBefore);
}

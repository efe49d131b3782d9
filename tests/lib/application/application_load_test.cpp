// An application read with its form loads its packages in their order, raises
// its start events, and reports a damaged package through its own handler
// while the program goes on with the defaults.
#include "application_fixture.h"

#include <cstdlib>
#include <fstream>

#include "lib/groups/sets_group.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/packages/text_references.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"

namespace {

// Reads a form with an application in it from text and follows the start through a log kept in
// this function's static. SetUp writes four package files to the fixture's folder and registers
// the form text; creating a TStartForm then loads the packages and fires its handlers, which add
// lines to the log. The tests damage a file or ask for termination before the form is made, and
// compare the log, the packages and the shown messages afterwards. The log outlives each test, so
// it has to be emptied before a start is compared.
std::vector<std::string>& StartLog() {
    static std::vector<std::string> log;
    return log;
}

// What the packages hold when an event fires.
std::string Contents(const TQzCApplication& application) {
    // Each letter rests on the one item WritePackageFiles puts in that package: a user label, a
    // colour, the Window/Left variable. "---" means none of the three has loaded, and "L--" that
    // only the language has.
    const bool language = application.PkgLanguage()->UserStrings().Labels().GetCount() > 0;
    const bool display = application.PkgDisplay()->SetsColor().Count() > 0;
    const bool vars = application.PkgVars()->FindPath("Window/Left") != nullptr;
    return std::string(language ? "L" : "-") + (display ? "D" : "-") + (vars ? "V" : "-");
}

class TStartForm : public TForm {
    QZ_OBJECT(TStartForm, TForm)
public:
    explicit TStartForm(TComponent* owner) : TForm(owner) {}
    // Filled by the form reader through the published field of the same name. The handlers below
    // dereference it, so it must be set before the first event fires.
    TQzCApplication* App = nullptr;
    // Static because OnInitLoaded fires while the form is being created, when a test has no
    // instance to set it on yet. SetUp puts it back to false for the next test.
    static inline bool TerminateOnInit = false;

    // The line is logged before termination is asked for, so a stopped start still leaves its
    // "init" entry.
    void AppInitLoaded(TObject*, bool& terminate) {
        StartLog().push_back("init " + Contents(*App));
        terminate = TerminateOnInit;
    }
    void AppBeforeLoaded(TObject*, bool&) { StartLog().push_back("before " + Contents(*App)); }
    // The message comes by reference, and the prefix put on here shows up in the text the user
    // sees. That proves the report went through this handler.
    void AppException(TObject*, Exception*, String& msg) {
        StartLog().push_back("exception");
        msg = "Reported: " + msg;
    }
};

// A form with a library component and no application.
class TGroupForm : public TForm {
    QZ_OBJECT(TGroupForm, TForm)
public:
    explicit TGroupForm(TComponent* owner) : TForm(owner) {}
};

}  // namespace

QZ_DEFINE_CLASS(TGroupForm)

QZ_PUBLISHED(TStartForm, TForm) {
    // The names here are the ones the form text uses: the object App fills the field, and the
    // three event lines find their methods by these strings. Renaming one means changing the text
    // in SetUp too.
    field("App", &T::App);
    method("AppInitLoaded", &T::AppInitLoaded);
    method("AppBeforeLoaded", &T::AppBeforeLoaded);
    method("AppException", &T::AppException);
}

namespace {

class ApplicationLoad : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        StartLog().clear();
        // Both the log and this flag are static and would carry over from the test before, so they
        // are reset before any form is made.
        TStartForm::TerminateOnInit = false;
        RegisterClasses({TQzCApplication::StaticClass()});
        WritePackageFiles();
        // The text holds the fixture's folder, so it is built anew for each test. It names only
        // the setup file; the names of the other three are read from that setup, which makes the
        // setup the first package that has to load.
        RegisterFormText(TStartForm::StaticClass(),
                         "object StartForm: TStartForm\n"
                         "  BorderStyle = bsNone\n"
                         "  object App: TQzCApplication\n"
                         "    Path = '" +
                             FFolder.string() +
                             "'\n"
                             "    PathPkgVars = '" +
                             FFolder.string() +
                             "'\n"
                             "    OnInitLoaded = AppInitLoaded\n"
                             "    OnBeforeLoaded = AppBeforeLoaded\n"
                             "    OnException = AppException\n"
                             "    PkgSetupInitMode = rimFILE\n"
                             "    PkgLanguageInitMode = rimFILE\n"
                             "    PkgDisplayInitMode = rimFILE\n"
                             "    PkgVarsInitMode = rimFILE\n"
                             "    PkgSetupFileName = 'start.stp'\n"
                             "  end\n"
                             "end\n");
    }

    // The setup names the other three files; each holds one thing to see.
    void WritePackageFiles() {
        // The packages are made on the stack without an owner, serve only to write their files and
        // are gone before a form is read.
        TQzPkgSetup setup(nullptr);
        setup.SetLanguageFileName("start.lan");
        setup.SetDisplayFileName("start.dis");
        setup.SetVarsFileName("start.pva");
        setup.SaveToFile(FilePath("start.stp"));
        // The standard System strings, so that errors read as they will.
        TQzPkgLanguage language(nullptr);
        language.LoadFromFile(QZ_ENGLISH_LANGUAGE);
        language.UserStrings().Labels().Add(5, "Welcome", "");
        language.SaveToFile(FilePath("start.lan"));
        TQzPkgDisplay display(nullptr);
        display.SetsColor().Add("Brand")->SetColor(clTeal);
        display.SaveToFile(FilePath("start.dis"));
        TQzPkgVars vars(nullptr);
        // The tests read this with other defaults, 0 or 7, so that 42 can only come from the file.
        vars.WriteInteger("Window/Left", 42);
        vars.SaveToFile(FilePath("start.pva"));
    }

    void Damage(const String& name) {
        // The old content is cut off first, leaving just these 20 bytes. The stream is a temporary
        // and closes at the end of the statement, so a file size taken next is the final one.
        std::ofstream(FilePath(name), std::ios::binary | std::ios::trunc) << "not a package at all";
    }
};

TEST_F(ApplicationLoad, PackagesLoadInTheirOrderBetweenTheInitAndBeforeEvents) {
    auto* form = Adopt(CreateNewForm<TStartForm>(nullptr));
    ASSERT_EQ(GetCApplication(), form->App);
    // Nothing is loaded at the first event and all three packages are at the second, so the whole
    // load lies between them. No exception entry may appear.
    EXPECT_EQ(StartLog(), (std::vector<std::string>{"init ---", "before LDV"}));
    EXPECT_EQ(form->App->PkgLanguage()->FileName(), "start.lan");
    EXPECT_EQ(form->App->ReadUserInteger("Window/Left", 0), 42);
    // Filling the package from its file does not count as a change.
    EXPECT_FALSE(form->App->PkgDisplay()->Modified());

    // Every look-up now goes through the application's packages.
    TQzSetColor brand;
    // The reference is given only a name, no package or application. It gets clTeal because the
    // active application's display holds "Brand".
    brand.SetName("Brand");
    EXPECT_EQ(brand.GetColor(), clTeal);
    TQzMemoryLabel welcome("", false, -1);
    welcome.SetLabel("User", 5);
    EXPECT_EQ(welcome.GetCaption(), "Welcome");
    EXPECT_TRUE(form->App->ExceptionHandlerInstalled());
    EXPECT_TRUE(form->App->HintHandlerInstalled());
    EXPECT_EQ(form->App->UnreadPackage(), nullptr);
}

TEST_F(ApplicationLoad, ADamagedDisplayIsReportedThroughTheApplicationAndTheRestStaysAtItsDefaults) {
    Damage("start.dis");
    // Taken after the damage, so the later comparison shows that the failed load did not write
    // defaults over the file.
    const auto before = std::filesystem::file_size(FFolder / "start.dis");
    auto* form = Adopt(CreateNewForm<TStartForm>(nullptr));
    // The language before it loaded; the variables after it did not.
    EXPECT_EQ(StartLog(), (std::vector<std::string>{"init ---", "exception", "before L--"}));
    ASSERT_EQ(FShownMessages.size(), 1u);
    // A result of 0 from rfind with start 0 means that the text begins with the prefix.
    EXPECT_EQ(FShownMessages[0].rfind("Reported: ", 0), 0u) << FShownMessages[0];
    EXPECT_NE(FShownMessages[0].find("start.dis"), String::npos) << FShownMessages[0];
    EXPECT_EQ(std::filesystem::file_size(FFolder / "start.dis"), before) << "the damaged file stays as it was";

    // The program goes on: sets fall back on their defaults.
    TQzSetColor brand(FindDefaultSetColor("Dft_ColText"));
    brand.SetName("Brand");
    EXPECT_EQ(brand.GetColor(), FindDefaultSetColor("Dft_ColText")->GetColor());
    // The file holds 42, but the load stopped at the display, which comes before the variables.
    // The caller's default of 7 is answered instead.
    EXPECT_EQ(form->App->ReadUserInteger("Window/Left", 7), 7);
    EXPECT_EQ(form->App->UnreadPackage(), form->App->PkgDisplay());
}

// The program learns which file stopped the start, to go on without it.
TEST_F(ApplicationLoad, TheApplicationKnowsWhichPackageStoppedTheLoad) {
    // The setup and the language come first in the load order, and each is damaged in a pass of
    // its own. All files are written again at the start of a pass, so the setup damaged in the
    // first is whole in the second.
    for (const char* file : {"start.stp", "start.lan"}) {
        WritePackageFiles();
        Damage(file);
        auto* form = CreateNewForm<TStartForm>(nullptr);
        TQzPkgInfo* expected =
            file == String("start.stp") ? static_cast<TQzPkgInfo*>(form->App->PkgSetup()) : form->App->PkgLanguage();
        EXPECT_EQ(form->App->UnreadPackage(), expected) << file;
        // Deleted inside the loop, so that the next pass starts without this form's application.
        delete form;
    }
}

// The flag is set inside the child process and does not reach the other tests. The exit code adds
// up the failures: 1 for an application not terminated, 2 for a log other than the single "init
// ---", 4 for a language label that loaded after all. A code of 6, for example, means that both
// the log and the labels were wrong. The child leaves through _Exit, so no destructors run on the
// way out.
TEST_F(ApplicationLoad, TerminatingInOnInitLoadedStopsTheStartBeforeAnyPackageLoads) {
    // Termination cannot be undone in a process, so it runs in one of its own.
    EXPECT_EXIT(
        {
            TStartForm::TerminateOnInit = true;
            auto* form = CreateNewForm<TStartForm>(nullptr);
            Application->ProcessMessages();  // the program's loop takes the quit it was asked for
            // Each condition that fails sets a bit of the exit code.
            const int failed = (Application->Terminated() ? 0 : 1) |
                               (StartLog() == std::vector<std::string>{"init ---"} ? 0 : 2) |
                               (form->App->PkgLanguage()->UserStrings().Labels().GetCount() == 0 ? 0 : 4);
            std::_Exit(failed);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ApplicationLoad, TheLastApplicationGoneTheNextOneRunsTheWholeStartAgain) {
    delete Adopt(CreateNewForm<TStartForm>(nullptr));
    // The deleted form's pointer must not stay in the fixture's list.
    FForms.clear();
    EXPECT_EQ(ApplicationList()->size(), 0u);
    // Emptied between the two starts, so the entries compared below come from the second form
    // alone.
    StartLog().clear();
    Adopt(CreateNewForm<TStartForm>(nullptr));
    EXPECT_EQ(StartLog(), (std::vector<std::string>{"init ---", "before LDV"}));
}

TEST_F(ApplicationLoad, AFormReadWithoutAnApplicationGetsOneOfItsOwn) {
    RegisterClasses({TQzSetsGroup::StaticClass()});
    RegisterFormText(TGroupForm::StaticClass(),
                     "object GroupForm: TGroupForm\n  object Group1: TQzSetsGroup\n  end\nend\n");
    // The text names no application, only a library component. Reading it still leaves an active
    // application, with this form as both its owner and its owner form.
    auto* form = Adopt(CreateNewForm<TGroupForm>(nullptr));
    ASSERT_NE(GetCApplication(), nullptr);
    EXPECT_EQ(GetCApplication()->Owner(), form);
    EXPECT_EQ(GetCApplication()->OwnerForm(), form);
}

}  // namespace

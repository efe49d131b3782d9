/*
 * Runs the main form in-process for each test, on a private copy of the program's files. SetUp
 * prepares the folder and the message box handler, but makes no form; Start, or Create alone, does
 * that afterwards. Stop frees the forms and keeps the folder, which is how Restart finds what the
 * previous run saved. TearDown stops first and deletes the folder last.
 */
#include "shell_program.h"

#include <unistd.h>

#include <cstdlib>

#include "lib/application/application.h"
#include "lib/application/application_sources.h"
#include "lib/application/form_companion.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/runtime/thread_hooks.h"
#include "platform/classes/class_registry.h"
#include "platform/windows/headless_backend.h"
#include "programs/controltour/forms/wd_demo_main.h"

QZ_DEFINE_CLASS(TShellProbePage)

int TShellProbePage::Made = 0;

TShellProbePage::TShellProbePage(TComponent* owner) : TForm(owner) {
    // Counts constructions over the whole process and is not lowered when a page is freed.
    ++Made;
    SetName("ShellProbePage");
    SetClientWidth(300);
    SetClientHeight(200);
    auto* companion = new TQzCForm(this);
    companion->SetName("CForm");
    companion->SetStyle(fmsNoBorder);
    companion->SetFormDestroy(true);
    companion->SetCaption("Probe page");
}

void ControlTourProgram::SetUp() {
    UseHeadlessBackend();
    InitializeQzMain();
    RemoveThreadHooks();
    InstallThreadHooks();
    // The registration outlasts a single test, so later tests in the same process skip it.
    if (!GetClass("TShellProbePage")) RegisterClass(TShellProbePage::StaticClass());
    static int counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ProgramFolder =
        std::filesystem::temp_directory_path() /
        ("controltour-" + String(info->name()) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // Clears leftovers of an earlier process with the same id, since the recursive copy fails on
    // files that already exist.
    std::filesystem::remove_all(ProgramFolder);
    std::filesystem::copy(QZ_CONTROLTOUR_FILES, ProgramFolder, std::filesystem::copy_options::recursive);
    // The handler captures this fixture, so TearDown must unset it before the fixture goes.
    SetMessageDialogs(
        [this](const TQzMessageBoxRequest& request) {
            Messages.push_back(request.Text);
            return bkiOK;
        },
        nullptr, nullptr);
}

void ControlTourProgram::Start() {
    Create();
    Driver = std::make_unique<TDriver>(*Main);
    TDriver::Settle();
}

void ControlTourProgram::Create() {
    ResetApplicationLoadSequence();
    RegisterDemoMainForm(ProgramFolder.string(), 0);
    Main = CreateNewForm<TFrDemoMain>(nullptr);
    FrDemoMain = Main;
}

// Drivers are made on the forms, so each goes before its form. A second call, as from TearDown
// after a test's own Stop, finds only nulls and does nothing.
void ControlTourProgram::Stop() {
    DialogDriver.reset();
    Dialog.reset();
    Driver.reset();
    delete Main;
    Main = nullptr;
    FrDemoMain = nullptr;
}

void ControlTourProgram::Restart() {
    Stop();
    Start();
}

void ControlTourProgram::TearDown() {
    Stop();
    SetMessageDialogs(nullptr, nullptr, nullptr);
    std::filesystem::remove_all(ProgramFolder);
}

void ControlTourProgram::OpenProbeAt(Integer index) {
    Main->ShowExamplePage(TShellProbePage::StaticClass(), true, Main->PageList()[static_cast<size_t>(index)]);
    TDriver::Settle();
}

// The form stays allocated after closing, because Dialog owns it until Stop or the next
// OpenDialog.
void ControlTourProgram::CloseDialog(TModalResult result) {
    Dialog->SetModalResult(result);
    Dialog->Close();
    TDriver::Settle();
}

String ShellPictureFile(const String& name) {
    const char* folder = std::getenv("QZ_TEST_OUTPUT");
    return ((folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / name).string();
}

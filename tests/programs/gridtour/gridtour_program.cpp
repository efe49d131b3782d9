/*
 * Runs the main form without a screen, on a private copy of the built files, and drives it through
 * Driver. SetUp prepares the library, copies the files and chooses the database before StartMain
 * creates the form. The fixture owns Main through a raw pointer, and FrDemoMain points to the same
 * form, so Restart and TearDown both let go in one order: driver, form, global pointer. Logging in
 * takes two steps in sequence, ChoosePerson and then GivePassword.
 */
#include "gridtour_program.h"

#include <unistd.h>

#include <cstdlib>

#include "gridtour_server.h"
#include "lib/application/application.h"
#include "lib/application/application_sources.h"
#include "lib/controls/radio_button.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/runtime/thread_hooks.h"
#include "platform/windows/headless_backend.h"
#include "programs/gridtour/data/data_connection.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/users_login.h"

void GridTourProgram::SetUp() {
    UseHeadlessBackend();
    InitializeQzMain();
    RemoveThreadHooks();
    InstallThreadHooks();
    ResetApplicationLoadSequence();
    static int counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ProgramFolder =
        std::filesystem::temp_directory_path() / ("gridtour-program-" + String(info->name()) + "-" +
                                                  std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(ProgramFolder);
    // Tests change data, so they work on a copy and leave the built files as they are.
    std::filesystem::copy(QZ_GRIDTOUR_FILES, ProgramFolder, std::filesystem::copy_options::recursive);
    // On a server GridTour finds its tables through the variable a user sets;
    // one set where the tests run must not take them away from the folder.
    const String server = NewServerSampleDatabase();
    if (server.empty()) ::unsetenv(GridTourServerVariable);
    else ::setenv(GridTourServerVariable, server.c_str(), 1);
    StartMain();
    // Answering OK at once lets the code that shows a box carry on. Restart neither sets this
    // recorder again nor clears Messages, so the list goes on growing across a restart.
    SetMessageDialogs(
        [this](const TQzMessageBoxRequest& request) {
            Messages.push_back(request.Text);
            return bkiOK;
        },
        nullptr, nullptr);
    Driver = std::make_unique<TDriver>(*Main);
    TDriver::Settle();
}

void GridTourProgram::StartMain() {
    RegisterDemoMainForm(ProgramFolder.string(), 0);
    Main = CreateNewForm<TFrDemoMain>(nullptr);
    FrDemoMain = Main;
}

// The driver refers to the form, so it goes first. ProgramFolder and the server variable are left
// alone, which is how the second start meets the data of the first.
void GridTourProgram::Restart() {
    Driver.reset();
    delete Main;
    FrDemoMain = nullptr;
    ResetApplicationLoadSequence();
    StartMain();
    Driver = std::make_unique<TDriver>(*Main);
    TDriver::Settle();
}

void GridTourProgram::LogIn(const String& code, const String& password) {
    ChoosePerson(code);
    GivePassword(password);
}

void GridTourProgram::TearDown() {
    Driver.reset();
    delete Main;
    FrDemoMain = nullptr;
    SetMessageDialogs(nullptr, nullptr, nullptr);
    std::filesystem::remove_all(ProgramFolder);
    ::unsetenv(GridTourServerVariable);
}

void GridTourProgram::ChoosePerson(const String& code, bool administrators) {
    auto& list = Driver->Find<TFrUsers1T>("FrUsers1T");
    // The switch comes before the search, so that Locate runs on the list as the administrators'
    // button leaves it.
    if (administrators) Driver->Click("FrUsers1T/RBAdmins");
    // A failed assertion leaves only this method; LogIn would still go on to GivePassword.
    ASSERT_TRUE(list.Module()->TaUsers()->Locate("CODE", Variant(code), {})) << code;
    list.UserCellClick();
    TDriver::Settle();
}

void GridTourProgram::GivePassword(const String& password) {
    // An empty password skips the typing, so OK is pressed on the box as it stands.
    if (!password.empty()) Driver->TypeInto("FrPassword1/EdPassword", password);
    Driver->Click("FrPassword1/BtnOk");
    TDriver::Settle();
}

String GridTourProgram::UserMessage(Integer id) const {
    const auto* message = Main->CApplication->PkgLanguage()->UserStrings().Messages().FindById(id);
    return message ? message->Text() : String();
}

String PictureFile(const String& name) {
    const char* folder = std::getenv("QZ_TEST_OUTPUT");
    return ((folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / name).string();
}

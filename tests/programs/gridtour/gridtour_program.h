#pragma once
// GridTour started as the program starts it, headless, on a copy of the
// packages and the database the build writes, and driven by the names of
// its controls. The message boxes it shows are written down.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/rtl/types.h"
#include "support/driver.h"

class TFrDemoMain;
class TGtTable;

class GridTourProgram : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The login list's row of `code` chosen as a click on it would.
    void ChoosePerson(const String& code, bool administrators = false);
    // The password typed into the password form, then its OK pressed.
    void GivePassword(const String& password);
    // The text of "User" message `id` in the language loaded.
    String UserMessage(Integer id) const;
    // The program closed and started again on the same files, as a user
    // would the next day.
    void Restart();
    // `code` chosen in the login list and his password given.
    void LogIn(const String& code, const String& password);

    std::filesystem::path ProgramFolder;
    TFrDemoMain* Main = nullptr;
    std::unique_ptr<TDriver> Driver;
    std::vector<String> Messages;

private:
    void StartMain();
};

// Where pictures go: QZ_TEST_OUTPUT, else the temporary folder.
String PictureFile(const String& name);

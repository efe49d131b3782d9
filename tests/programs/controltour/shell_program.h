#pragma once
// ControlTour started as the program starts it, headless, on a copy of the
// files the build writes, and driven by the names of its controls. The
// message boxes it shows are written down; a restart makes the main form
// anew on the same folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/controls/core/form.h"
#include "platform/rtl/types.h"
#include "support/driver.h"

class TFrDemoMain;

// A page the tests own: registered under its own name, counting the
// instances made, with a companion whose caption is the page title.
class TShellProbePage : public TForm {
    QZ_OBJECT(TShellProbePage, TForm)
public:
    explicit TShellProbePage(TComponent* owner);

    static int Made;
    // Set by a test; a fresh page starts at 0.
    int Visits = 0;
};

class ControlTourProgram : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The main form made as the program makes it, on ProgramFolder.
    void Start();
    // The main form made but not yet shown: the packages are read and the
    // splash is up.
    void Create();
    // The main form ends, its variables written to their file.
    void Stop();
    // Stop, then Start.
    void Restart();
    // Opens the probe page as the menu item at `index` would open its page.
    void OpenProbeAt(Integer index);
    // Opens `T` on its own over the main form, as the panel menu would.
    template <class T>
    T& OpenDialog() {
        auto form = std::unique_ptr<T>(CreateNewForm<T>(nullptr));
        T& opened = *form;
        // The test frees the dialog, not its close.
        opened.CForm->SetFormDestroy(false);
        Dialog = std::move(form);
        DialogDriver = std::make_unique<TDriver>(opened);
        TDriver::Settle();
        return opened;
    }
    // Clicks the centre of item `index` of a list or radio group of the dialog.
    template <class T>
    void ClickItem(const String& path, Integer index) {
        const TRect rect = DialogDriver->Find<T>(path).ItemRect(index);
        DialogDriver->Click(path, TPoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
        TDriver::Settle();
    }
    void CloseDialog(TModalResult result);

    std::filesystem::path ProgramFolder;
    TFrDemoMain* Main = nullptr;
    std::unique_ptr<TDriver> Driver;
    std::unique_ptr<TCustomForm> Dialog;
    std::unique_ptr<TDriver> DialogDriver;
    std::vector<String> Messages;
};

// Where pictures go: QZ_TEST_OUTPUT, else the temporary folder.
String ShellPictureFile(const String& name);

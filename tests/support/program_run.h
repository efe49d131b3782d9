#pragma once
// One run of a program as its main() runs it, on a fresh application: the
// main form made and shown, `use` acting on it, then closed with its
// window's close and the application run to its end, which frees every form.
// Answers the main form's bounds as it was closed.
#include <gtest/gtest.h>

#include "lib/application/application_sources.h"
#include "platform/controls/core/application.h"
#include "platform/windows/windows.h"
#include "support/driver.h"
#include "support/fresh_application.h"

template <class TMain, class FRegister, class FUse>
TRect RunProgramOnce(TMain*& mainForm, const FRegister& registerMain, const FUse& use) {
    const TFreshApplication fresh;
    ResetApplicationLoadSequence();
    registerMain();
    Application->CreateForm(mainForm);
    mainForm->Show();
    TDriver::Settle();
    use(*mainForm);
    TDriver::Settle();
    const TRect bounds = mainForm->BoundsRect();
    PostMessage(mainForm->Handle(), WM_CLOSE, 0, 0);
    Application->Run();
    EXPECT_EQ(Application->ComponentCount(), 0);
    mainForm = nullptr;
    return bounds;
}

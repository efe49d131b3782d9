/*
 * Swaps the program's shell calls for recorders while a test runs and, on request, builds an
 * application whose "User" labels hold the first text of each component page entry.
 */
#include "component_fixture.h"

#include "lib/application/application.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "programs/controltour/builder/page_texts.h"
#include "programs/controltour/pages/shell_calls.h"

void ComponentPageTest::SetUp() {
    ControlTourPageTest::SetUp();
    TCtShellCalls& calls = CtShellCalls();
    calls.ShowImagesView = [this](TComponent* owner, const String& caption, Integer picture, Integer text) {
        ShellCalls.push_back({"ShowImagesView", owner, caption, picture, text});
    };
    // These calls carry no picture or text, so both are recorded as -1.
    const auto record = [this](const char* call) {
        return [this, call](TComponent* owner) { ShellCalls.push_back({call, owner, "", -1, -1}); };
    };
    calls.ShowAbout = record("ShowAbout");
    calls.ShowConfiguration = record("ShowConfiguration");
    calls.ShowLanguage = record("ShowLanguage");
}

void ComponentPageTest::TearDown() {
    // The recorders point to this fixture, so they are removed first; the form owning the
    // application goes after the base class's tear-down.
    CtShellCalls() = {};
    ControlTourPageTest::TearDown();
    FAppForm.reset();
}

TQzCApplication& ComponentPageTest::NewApplication() {
    FAppForm.reset(CreateNewForm<TForm>(nullptr));
    auto* application = new TQzCApplication(FAppForm.get());
    for (const TCtUserText& text : ComponentPageTexts())
        application->PkgLanguage()->UserStrings().Labels().Add(text.Id, text.Texts[0], "");
    return *application;
}

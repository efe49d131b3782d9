/*
 * Runs a test's handler inside a form's own message loop, which a test could not otherwise reach
 * because the call that opens the form does not return until it closes. The handler hangs on the
 * application's idle event, so it has to be taken off again afterwards.
 */
#include "examples_fixture.h"

#include <memory>

#include "platform/controls/core/application.h"
#include "platform/controls/core/screen.h"
#include "platform/data/query.h"
#include "platform/graphics/bitmap.h"
#include "programs/gridtour/data/module_parts.h"
#include "tests/lib/drawing/picture_compare.h"

void GridTourExamples::TearDown() {
    // Also covers an action left by an exception: the idle handler refers to locals of
    // RunWhileShown and must not outlive them.
    Application->OnIdle = nullptr;
    GridTourModuleForms::TearDown();
}

void GridTourExamples::Execute(const String& sql) {
    std::unique_ptr<TQuery> query(MakeGridTourQuery(nullptr, "QuChange", sql));
    query->ExecSQL();
}

bool GridTourExamples::RunWhileShown(const std::function<void()>& action,
                                     const std::function<bool(TCustomForm*)>& handle) {
    bool ran = false;
    Application->OnIdle = [&](TObject*, bool& done) {
        // A form that `handle` turns down counts as not found, so the search goes on with the next
        // form and at the next idle call.
        for (int i = 0; !ran && i < Screen->CustomFormCount(); ++i) {
            TCustomForm* form = Screen->CustomForms(i);
            ran = form->Showing() && handle(form);
            // What the handler did may have ended the loop that waits here.
            done = !ran;
        }
    };
    // Blocks while a modal loop runs; the idle handler above is called from within it.
    action();
    Application->OnIdle = nullptr;
    TDriver::Settle();
    return ran;
}

void GridTourExamples::ExpectPicture(const String& formName, const String& picture) {
    TDriver::Settle();
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture(formName), picture));
}

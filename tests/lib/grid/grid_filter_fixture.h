#pragma once
// What the tests of the filter drop-down, the custom filter dialog, the
// filter bar and the locator share: the grid tests' headless window system,
// an application on the test's form with the standard "System" texts, a
// grid shown on that form with its filter buttons on, and a way to act on a
// modal dialog from inside its own loop.
#include <functional>
#include <vector>

#include "grid_fixture.h"
#include "lib/application/application.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/standard_strings.h"
#include "lib/foundation/runtime/thread_hooks.h"
#include "lib/grid/grid_filter_settings.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/core/timer.h"
#include "tests/support/driver.h"

class GridFilterTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        RemoveThreadHooks();
        InstallThreadHooks();
        Form->SetName("FilterForm");
        Form->SetBounds(40, 40, 360, 260);
        auto* application = new TQzCApplication(Form.get());
        LoadStandardSystemStrings(application->PkgLanguage()->SystemStrings());
    }
    void TearDown() override {
        Screen->OnActiveFormChange = nullptr;
        GridTest::TearDown();
    }

    // A grid of one column captioned `caption` over the values, filling the
    // form's client area, with its filter buttons on.
    TQzGrid* ShownGrid(TQzDataType type, const std::vector<Variant>& values, const String& caption = "Amount") {
        TQzGrid* grid = GridWithValues(type, values);
        grid->Columns()->Items(0)->SetCaption(caption);
        grid->Filter()->SetVisible(true);
        grid->SetParent(Form.get());
        grid->SetBounds(0, 0, 340, 220);
        return grid;
    }

    // Runs `act` once on the first form of class F that becomes active,
    // from a timer tick of its modal loop; a form that `act` left open (a
    // failed assertion) is cancelled, so the test goes on.
    template <class F>
    void WhenShown(std::function<void(F&)> act) {
        FActed = nullptr;
        Screen->OnActiveFormChange = [this, act](TObject*) {
            auto* form = dynamic_cast<F*>(Screen->ActiveForm());
            if (!form || form == FActed) return;
            FActed = form;
            auto* timer = new TTimer(form);
            timer->SetInterval(1);
            timer->OnTimer = [timer, form, act](TObject*) {
                timer->SetEnabled(false);
                TDriver::Settle();
                act(*form);
                if (form->ModalResult() == mrNone) form->SetModalResult(mrCancel);
            };
            timer->SetEnabled(true);
        };
    }

private:
    TForm* FActed = nullptr;
};

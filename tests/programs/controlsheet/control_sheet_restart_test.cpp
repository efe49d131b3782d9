// ControlSheet run as its program runs it: moved and resized, closed with
// its window's close, and started again where it was left.
#include <gtest/gtest.h>

#include "lib/controls/label.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/groups/text_groups.h"
#include "platform/controls/core/application.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"
#include "programs/controlsheet/control_sheet_form.h"
#include "support/driver.h"
#include "support/fresh_application.h"
#include "support/kept_file.h"

namespace {

// One run of the program, from CreateForm to the end of Run; `use` acts
// while the form is shown, and its bounds as it is closed are answered.
template <class F>
TRect RunControlSheet(const F& use) {
    const TFreshApplication fresh;
    Application->CreateForm(Form1);
    Form1->Show();
    TDriver::Settle();
    use(*Form1);
    TDriver::Settle();
    const TRect bounds = Form1->BoundsRect();
    PostMessage(Form1->Handle(), WM_CLOSE, 0, 0);
    Application->Run();
    EXPECT_EQ(Application->ComponentCount(), 0);
    Form1 = nullptr;
    return bounds;
}

TEST(ControlSheetRestart, TheFormStartsAgainWhereItWasClosed) {
    UseHeadlessBackend();
    InitializeQzMain();
    const TKeptFile variables(TKeptFile::BesideProgram("ControlSheet.pva"));
    const TRect left = RunControlSheet(
        [](TForm1& form) { form.SetBounds(form.Left() + 37, form.Top() + 21, form.Width() + 40, form.Height() + 30); });
    const TRect started = RunControlSheet([](TForm1&) {});
    EXPECT_EQ(started, left);
}

// The colour configuration chosen is the one the window starts with next
// time, its menu item checked; and so is the first one chosen back.
TEST(ControlSheetRestart, TheColourConfigurationChosenIsKept) {
    UseHeadlessBackend();
    InitializeQzMain();
    const TKeptFile variables(TKeptFile::BesideProgram("ControlSheet.pva"));
    const auto item = [](TForm1& form, const char* name) -> TQzMenuItem& {
        return dynamic_cast<TQzMenuItem&>(*form.FindComponent(name));
    };
    struct TCase {
        const char* Choose;
        const char* Checked;
        const char* Unchecked;
        const char* Label2Colour;
    };
    const TCase cases[] = {
        {"QzMenuItem11", "QzMenuItem11", "QzMenuItem10", "sc01"},
        {"QzMenuItem10", "QzMenuItem10", "QzMenuItem11", "sc03"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Choose);
        RunControlSheet([&](TForm1& form) { item(form, c.Choose).Click(); });
        RunControlSheet([&](TForm1& form) {
            EXPECT_TRUE(item(form, c.Checked).Checked());
            EXPECT_FALSE(item(form, c.Unchecked).Checked());
            EXPECT_EQ(form.Label2->Text()->SetColText()->Name(), c.Label2Colour);
        });
    }
}

}  // namespace

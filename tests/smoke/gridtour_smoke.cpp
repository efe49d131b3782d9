// GridTour on a real X server through the SDL back end, under a window
// manager, on a copy of the files its build writes: the sample user logs in
// with his password typed as real keys and a real click on OK, the
// invoicing module and the first grid example open from the menu, and a
// real click on the frame's close button ends the program. The screen
// around the window is saved after each step as gridtour_smoke_*.png. Every
// wait is on a condition with a bound, so that a loaded machine only makes
// it slower. Exit code 0 passes, 77 skips, 1 fails.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "lib/controls/menu_item.h"
#include "lib/entry/edit.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/panels/scroll_box.h"
#include "platform/controls/core/application.h"
#include "platform/windows/sdl_backend.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/users_login.h"
#include "sample_smoke.h"

namespace {

const char* const GridTourSmoke = "gridtour_smoke";
constexpr int StepMs = 20000;

TCustomForm* HostedForm() { return FrDemoMain->ScrollBox()->HostedForm(); }

bool Hosts(const char* formName) { return HostedForm() && HostedForm()->Name() == formName; }

TControl* HostedControl(const char* name) {
    return HostedForm() ? dynamic_cast<TControl*>(HostedForm()->FindComponent(name)) : nullptr;
}

TPoint MiddleOf(const TControl& control) {
    return control.ClientToScreen(TPoint{control.Width() / 2, control.Height() / 2});
}

// The program writes its variables beside its files: it runs on a copy.
struct TGridTourFolder {
    TGridTourFolder()
        : Path(std::filesystem::temp_directory_path() / ("gridtour-smoke-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(Path);
        std::filesystem::copy(QZ_GRIDTOUR_FILES, Path, std::filesystem::copy_options::recursive);
    }
    ~TGridTourFolder() { std::filesystem::remove_all(Path); }
    std::filesystem::path Path;
};

bool LogInSampleUser() {
    if (!PumpUntil([] { return Hosts("FrUsers1T"); }, StepMs)) return false;
    auto* list = dynamic_cast<TFrUsers1T*>(HostedForm());
    if (!list->Module()->TaUsers()->Locate("CODE", Variant(String(SampleUserCode)), {})) return false;
    list->UserCellClick();
    TControl* password = nullptr;
    if (!PumpUntil([&] { return (password = HostedControl("EdPassword")) != nullptr; }, StepMs)) return false;
    auto* edit = static_cast<TWinControl*>(password);
    if (!ClickSampleUntil(
            MiddleOf(*edit), [edit] { return edit->Focused(); }, StepMs))
        return false;
    const std::string typing = std::string("xdotool type --delay 30 ") + SampleUserPassword + " >/dev/null 2>&1";
    if (std::system(typing.c_str()) != 0) return false;
    if (!PumpUntil([edit] { return edit->Text() == SampleUserPassword; }, StepMs)) return false;
    TControl* ok = HostedControl("BtnOk");
    return ok && ClickSampleUntil(
                     MiddleOf(*ok), [] { return FrDemoMain->LoggedIn && !FrDemoMain->LoginMode; }, StepMs);
}

bool OpenFromMenu(const char* item, const char* formName) {
    auto* entry = dynamic_cast<TQzMenuItem*>(FrDemoMain->FindComponent(item));
    if (!entry) return false;
    entry->Click();
    return PumpUntil([formName] { return Hosts(formName); }, StepMs);
}

// Painted and presented before the screen is read.
void SaveStep(const char* name) {
    PumpUntil([] { return false; }, 300);
    SaveSampleScreen(FrDemoMain->Handle(), name);
}

}  // namespace

int main() {
    if (const int started = StartSampleWindowManager(GridTourSmoke)) return started;
    std::unique_ptr<TSdlBackend> sdl = TSdlBackend::Create();
    if (!sdl) return SampleSmokeFails(GridTourSmoke, "the SDL back end did not start");
    SetBackend(std::move(sdl));
    const TGridTourFolder folder;
    InitializeQzMain();
    RegisterDemoMainForm(folder.Path.string(), 0);
    Application->CreateForm(FrDemoMain);
    FrDemoMain->Show();

    if (!LogInSampleUser()) return SampleSmokeFails(GridTourSmoke, "the sample user could not log in");
    SaveStep("gridtour_smoke_main.png");
    if (!OpenFromMenu("miInvoicing", "FrInvoicing1"))
        return SampleSmokeFails(GridTourSmoke, "the invoicing module did not open");
    SaveStep("gridtour_smoke_invoicing.png");
    if (!OpenFromMenu("miExGrid1", "FrExGrid1"))
        return SampleSmokeFails(GridTourSmoke, "the first grid example did not open");
    SaveStep("gridtour_smoke_grid.png");

    auto* close = dynamic_cast<TControl*>(FrDemoMain->FindComponent("SBClose"));
    if (!close || !ClickSampleUntil(MiddleOf(*close), SampleQuitAsked, StepMs))
        return SampleSmokeFails(GridTourSmoke, "the close button did not end the program");
    delete FrDemoMain;
    FrDemoMain = nullptr;
    EndSampleWindowManager();
    std::puts("gridtour_smoke: passed");
    return 0;
}

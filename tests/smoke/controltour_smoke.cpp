// ControlTour on a real X server through the SDL back end, under a window
// manager, on a copy of the files its build writes: a real click on Start
// opens the first page, real clicks on Next walk to the third, and a real
// click on the frame's close button ends the program. The screen around the
// window is saved as controltour_smoke.png. Exit code 0 passes, 77 skips, 1 fails.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "lib/controls/speed_button.h"
#include "lib/foundation/runtime/library_startup.h"
#include "platform/controls/core/application.h"
#include "platform/windows/sdl_backend.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "sample_smoke.h"

namespace {

const char* const ControlTourSmoke = "controltour_smoke";

bool ClickTourButton(const char* name, const std::function<bool()>& done) {
    auto* button = dynamic_cast<TControl*>(FrDemoMain->FindComponent(name));
    if (!button) return false;
    return ClickSampleUntil(button->ClientToScreen(TPoint{button->Width() / 2, button->Height() / 2}), done, 10000);
}

bool ShowsPage(const char* className) {
    return FrDemoMain->PageForm() && FrDemoMain->PageForm()->ClassName() == className;
}

// The program writes its variables beside its files: it runs on a copy.
struct TTourFolder {
    TTourFolder() : Path(std::filesystem::temp_directory_path() / ("controltour-smoke-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(Path);
        std::filesystem::copy(QZ_CONTROLTOUR_FILES, Path, std::filesystem::copy_options::recursive);
    }
    ~TTourFolder() { std::filesystem::remove_all(Path); }
    std::filesystem::path Path;
};

}  // namespace

int main() {
    if (const int started = StartSampleWindowManager(ControlTourSmoke)) return started;
    std::unique_ptr<TSdlBackend> sdl = TSdlBackend::Create();
    if (!sdl) return SampleSmokeFails(ControlTourSmoke, "the SDL back end did not start");
    SetBackend(std::move(sdl));
    const TTourFolder folder;
    InitializeQzMain();
    RegisterDemoMainForm(folder.Path.string(), 0);
    Application->CreateForm(FrDemoMain);
    FrDemoMain->Show();

    if (!ClickTourButton("SBInitial", [] { return ShowsPage("TFrCApplication1"); }))
        return SampleSmokeFails(ControlTourSmoke, "a click on Start did not open the first page");
    for (const char* next : {"TFrCForm1", "TFrImageForm1"})
        if (!ClickTourButton("SBNext", [next] { return ShowsPage(next); }))
            return SampleSmokeFails(ControlTourSmoke, "a click on Next did not open the following page");
    PumpUntil([] { return false; }, 300);
    SaveSampleScreen(FrDemoMain->Handle(), "controltour_smoke.png");

    if (!ClickTourButton("SBCloseForm", SampleQuitAsked))
        return SampleSmokeFails(ControlTourSmoke, "the close button did not end the program");
    delete FrDemoMain;
    FrDemoMain = nullptr;
    EndSampleWindowManager();
    std::puts("controltour_smoke: passed");
    return 0;
}

/*
 * Builds the state the library's components share and takes it down in the opposite order.
 * LibraryState holds the screen object, the component lists and the name caches; the accessors
 * reach into it and give null, or 0 for the double-buffer limit, while it is empty.
 * InitializeQzMain fills it, runs the queued steps and puts the thread hooks in last;
 * FinalizeQzMain takes those hooks out first, finishes the steps backwards and then drops the
 * state. A step has to be queued before start-up walks the list, or it waits for the next start.
 */
#include "lib/foundation/runtime/library_startup.h"

#include <cstdlib>
#include <memory>

#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "lib/foundation/runtime/thread_hooks.h"
#include "platform/classes/string_list.h"
#include "platform/graphics/dc.h"

namespace {

// What start-up makes and shut-down frees.
struct TQzMainState {
    Integer DoubleBufferAreaLimit = 40'000'000;
    std::unique_ptr<TQzScreen> Screen;
    std::vector<TControl*> ClickingButtons;
    std::vector<TQzCApplication*> Applications;
    std::vector<TQzCForm*> Companions;
    TStringList ShortDayNames;
    TStringList LongDayNames;
    TStringList ShortMonthNames;
    TStringList LongMonthNames;
};

std::unique_ptr<TQzMainState> LibraryState;

// A function-local static, so steps can be added whatever the order in which globals are set up.
// Start-up calls this before it registers the exit handler, so the vector outlives FinalizeAtExit.
std::vector<TQzStartupStep>& StartupSteps() {
    static std::vector<TQzStartupStep> steps;
    return steps;
}

void FinalizeAtExit() { FinalizeQzMain(); }

}  // namespace

void InitializeQzMain() {
    if (LibraryState) return;
    // Once per process: a hook a program set after the first start-up stays.
    static bool layersInstalled = false;
    if (!layersInstalled) {
        InstallLayerHooks();
        layersInstalled = true;
    }
    // Set before the steps run: a step that makes a link re-enters InitializeQzMain through the
    // link's constructor, and the test at the top then returns at once.
    LibraryState = std::make_unique<TQzMainState>();
    // The package lock is there from its first use, so that no thread ever
    // finds it missing; the master message is registered here.
    MasterMessage();
    LibraryState->Screen = std::make_unique<TQzScreen>();
    QzScreen = LibraryState->Screen.get();
    for (const TQzStartupStep& step : StartupSteps()) step.Start();
    InstallThreadHooks();
    static bool finalizerRegistered = false;
    if (!finalizerRegistered) {
        // Registered last, so that it runs before the destructors of what
        // start-up made the C++ runtime's (the registries, the window system).
        std::atexit(FinalizeAtExit);
        finalizerRegistered = true;
    }
}

void FinalizeQzMain() {
    if (!LibraryState) return;
    RemoveThreadHooks();
    const std::vector<TQzStartupStep>& steps = StartupSteps();
    // LibraryState is still alive here, so a Finish can use QzScreen and the lists.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        if (step->Finish) step->Finish();
    QzScreen = nullptr;
    LibraryState.reset();
    ResetHintBroadcast();
}

void AddStartupStep(TQzStartupStep step) { StartupSteps().push_back(std::move(step)); }

bool QzMainInitialized() { return LibraryState != nullptr; }

Integer DoubleBufferAreaLimit() { return LibraryState ? LibraryState->DoubleBufferAreaLimit : 0; }

void SetDoubleBufferAreaLimit(Integer value) {
    if (LibraryState) LibraryState->DoubleBufferAreaLimit = value;
}

bool CanDoubleBuffer(HDC dc) {
    TRect box;
    GetClipBox(dc, &box);
    return CanDoubleBuffer(box);
}

bool CanDoubleBuffer(const TRect& clipBox) {
    if (clipBox.Width() <= 0 || clipBox.Height() <= 0) return false;
    // Widened before multiplying: 50,000 by 50,000 is 2,500,000,000, too large for 32 bits. With
    // the start-up limit, 1920 by 1080 (2,073,600) passes, while 8000 by 5000 is exactly
    // 40,000,000 and does not.
    return Int64(clipBox.Width()) * clipBox.Height() < DoubleBufferAreaLimit();
}

std::vector<TControl*>* ClickingButtons() { return LibraryState ? &LibraryState->ClickingButtons : nullptr; }
std::vector<TQzCApplication*>* ApplicationList() { return LibraryState ? &LibraryState->Applications : nullptr; }
std::vector<TQzCForm*>* CompanionList() { return LibraryState ? &LibraryState->Companions : nullptr; }
TStringList* ShortDayNames() { return LibraryState ? &LibraryState->ShortDayNames : nullptr; }
TStringList* LongDayNames() { return LibraryState ? &LibraryState->LongDayNames : nullptr; }
TStringList* ShortMonthNames() { return LibraryState ? &LibraryState->ShortMonthNames : nullptr; }
TStringList* LongMonthNames() { return LibraryState ? &LibraryState->LongMonthNames : nullptr; }

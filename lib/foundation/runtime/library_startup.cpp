#include "lib/foundation/runtime/library_startup.h"

#include <cstdlib>
#include <memory>

#include "lib/foundation/graphics/format_graphics.h"
#include "lib/foundation/graphics/image_clipboard.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "lib/foundation/runtime/thread_hooks.h"
#include "platform/classes/string_list.h"
#include "platform/graphics/dc.h"

namespace {

// What start-up makes and shut-down frees.
struct TQzMainState {
    Integer ClipBoxAreaLimit = 40'000'000;
    std::unique_ptr<TQzScreen> Screen;
    std::vector<TControl*> ClickingButtons;
    std::vector<TQzCApplication*> Applications;
    std::vector<TQzCForm*> Companions;
    TStringList ShortDayNames;
    TStringList LongDayNames;
    TStringList ShortMonthNames;
    TStringList LongMonthNames;
};

std::unique_ptr<TQzMainState> mainState;

void FinalizeAtExit() { FinalizeQzMain(); }

}  // namespace

void InitializeQzMain() {
    if (mainState) return;
    mainState = std::make_unique<TQzMainState>();
    // The package lock is there from its first use, so that no thread ever
    // finds it missing; the master message is registered here.
    MasterMessage();
    mainState->Screen = std::make_unique<TQzScreen>();
    QzScreen = mainState->Screen.get();
    CreateDefaultSets();
    InstallThreadHooks();
    RegisterGraphicFormats();
    RegisterSingleImageFormats();
    static bool finalizerRegistered = false;
    if (!finalizerRegistered) {
        // Registered last, so that it runs before the destructors of what
        // start-up made the C++ runtime's (the registries, the window system).
        std::atexit(FinalizeAtExit);
        finalizerRegistered = true;
    }
}

void FinalizeQzMain() {
    if (!mainState) return;
    RemoveThreadHooks();
    FreeDefaultSets();
    QzScreen = nullptr;
    mainState.reset();
    ResetHintBroadcast();
}

bool QzMainInitialized() { return mainState != nullptr; }

Integer ClipBoxAreaLimit() { return mainState ? mainState->ClipBoxAreaLimit : 0; }

bool CanDoubleBuffer(HDC dc) {
    TRect box;
    GetClipBox(dc, &box);
    return CanDoubleBuffer(box);
}

bool CanDoubleBuffer(const TRect& clipBox) {
    if (clipBox.Width() <= 0 || clipBox.Height() <= 0) return false;
    return Int64(clipBox.Width()) * clipBox.Height() < ClipBoxAreaLimit();
}

std::vector<TControl*>* ClickingButtons() { return mainState ? &mainState->ClickingButtons : nullptr; }
std::vector<TQzCApplication*>* ApplicationList() { return mainState ? &mainState->Applications : nullptr; }
std::vector<TQzCForm*>* CompanionList() { return mainState ? &mainState->Companions : nullptr; }
TStringList* ShortDayNames() { return mainState ? &mainState->ShortDayNames : nullptr; }
TStringList* LongDayNames() { return mainState ? &mainState->LongDayNames : nullptr; }
TStringList* ShortMonthNames() { return mainState ? &mainState->ShortMonthNames : nullptr; }
TStringList* LongMonthNames() { return mainState ? &mainState->LongMonthNames : nullptr; }

/*
 * Counts nested global updates and, once the count is back at 0, has the registered links fire
 * what they held back. A flag raised during that firing turns both update calls into no-ops, so a
 * callback cannot start a second flush through them.
 */
#include "lib/foundation/runtime/qz_screen.h"

#include "lib/foundation/runtime/link_objects.h"
#include "platform/controls/core/application.h"
#include "platform/rtl/scope_exit.h"

QZ_DEFINE_CLASS(TQzScreen)

TQzScreen* QzScreen = nullptr;

void TQzScreen::BeginUpdate() {
    if (FFlushing) return;
    ++FUpdateCount;
}

void TQzScreen::EndUpdate() {
    if (FFlushing) return;
    // Two opens and one close leave 1, so nothing fires yet; an unmatched close stays at 0 and
    // still reaches the flush test.
    if (FUpdateCount > 0) --FUpdateCount;
    if (FUpdateCount == 0 && !(Application && Application->ComponentState().Contains(csDestroying))) FlushChanges();
}

void TQzScreen::FlushChanges() {
    struct TFlushingFlag {
        bool& Flag;
        explicit TFlushingFlag(bool& flag) : Flag(flag) { Flag = true; }
        // Runs also when a callback raises, so later updates are counted again.
        ~TFlushingFlag() { Flag = false; }
    } flushing(FFlushing);
    // A change callback may free other links: only those still registered
    // when their turn comes are asked.
    ForEachRegisteredLink([](TQzLinkEvt& link) {
        if (link.ChangePending()) link.FlushChange();
    });
}

void InGlobalUpdate(const std::function<void()>& action) {
    TQzScreen* screen = QzScreen;
    if (screen) screen->BeginUpdate();
    TScopeExit undo([&] {
        if (screen) screen->EndUpdate();
    });
    action();
}

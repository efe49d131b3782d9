#pragma once
// The brackets that the strings and language packages open around changes of
// their contents: a global update (held changes of links fire once, when the
// last one closes) and the package's own update (the package counts as
// loading and notifies nothing).
#include "lib/foundation/packages/package_base.h"
#include "lib/foundation/runtime/application_state.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "platform/controls/core/application.h"

// Open when `open` is true and the library has started.
class TQzGlobalUpdate {
public:
    explicit TQzGlobalUpdate(bool open = true) : FOpen(open && QzScreen) {
        if (FOpen) QzScreen->BeginUpdate();
    }
    ~TQzGlobalUpdate() {
        if (FOpen && QzScreen) QzScreen->EndUpdate();
    }
    TQzGlobalUpdate(const TQzGlobalUpdate&) = delete;
    TQzGlobalUpdate& operator=(const TQzGlobalUpdate&) = delete;

private:
    const bool FOpen;
};

class TQzPkgUpdate {
public:
    explicit TQzPkgUpdate(TQzPkgInfo& package) : FPackage(package) { FPackage.BeginUpdate(); }
    ~TQzPkgUpdate() { FPackage.EndUpdate(); }
    TQzPkgUpdate(const TQzPkgUpdate&) = delete;
    TQzPkgUpdate& operator=(const TQzPkgUpdate&) = delete;

private:
    TQzPkgInfo& FPackage;
};

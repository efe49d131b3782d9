/*
 * Makes the references that the groups own and provides the hold that silences a group while it
 * copies. The set factories start the library, look up the named default set, build the reference
 * on it and connect the group's handler last. The image and label factories choose between a
 * default of the System package and no default at all.
 */
#include "lib/groups/group_support.h"

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/library_startup.h"

namespace {

const char* const SystemPackage = "System";

// The default sets exist from the library's start-up on; a group may be the
// first thing of the library a program makes.
template <class Find>
auto StartedDefault(Find find, const char* name) {
    // Runs before each lookup, not just the first, and has to come before find, which needs the
    // default sets to exist.
    InitializeQzMain();
    return find(name);
}

}  // namespace

std::unique_ptr<TQzSetColor> NewGroupSetColor(const char* fallback, bool defaultName, const TNotifyEvent& changed) {
    auto ref = std::make_unique<TQzSetColor>(StartedDefault(FindDefaultSetColor, fallback), defaultName);
    ref->OnChange = changed;
    return ref;
}

std::unique_ptr<TQzSetFont> NewGroupSetFont(const char* fallback, bool defaultName, const TNotifyEvent& changed) {
    auto ref = std::make_unique<TQzSetFont>(StartedDefault(FindDefaultSetFont, fallback), defaultName);
    ref->OnChange = changed;
    return ref;
}

std::unique_ptr<TQzSetBackGround> NewGroupSetBackGround(const char* fallback, bool defaultName,
                                                        const TNotifyEvent& changed) {
    auto ref = std::make_unique<TQzSetBackGround>(StartedDefault(FindDefaultSetBackGround, fallback), defaultName);
    ref->OnChange = changed;
    return ref;
}

std::unique_ptr<TQzMemoryImage> NewGroupImage(Integer defaultId, const TNotifyEvent& changed) {
    // Zero counts as a real default id; only a negative one, such as the -1 of TQzFullImage, gives
    // a reference without a default.
    auto ref = defaultId >= 0 ? std::make_unique<TQzMemoryImage>(SystemPackage, true, defaultId)
                              : std::make_unique<TQzMemoryImage>("", false, -1);
    ref->OnChange = changed;
    return ref;
}

std::unique_ptr<TQzMemoryLabel> NewGroupLabel(Integer defaultId, const TNotifyEvent& changed) {
    auto ref = defaultId >= 0 ? std::make_unique<TQzMemoryLabel>(SystemPackage, true, defaultId)
                              : std::make_unique<TQzMemoryLabel>("", false, -1);
    ref->OnChange = changed;
    return ref;
}

// FSaved has to copy the handler before the body overwrites it. The new handler captures this,
// which is why the class cannot be copied.
TQzChangeHold::TQzChangeHold(TNotifyEvent& event) : FEvent(event), FSaved(event) {
    FEvent = TNotifyEvent([this](TObject*) { FChanged = true; });
}

// Writes through a reference, so the event must outlive the hold. Nested holds unwind in reverse
// order.
TQzChangeHold::~TQzChangeHold() { FEvent = FSaved; }

/*
 * Keeps two process-wide lists of links, those that hear broadcasts and those still waiting for
 * their deferred load, and runs that load. A link enters both lists when it is made or switched
 * on. The first Loaded that finds links waiting runs the application hooks and then works through
 * the waiting links kind by kind, taking each off the waiting list. Callbacks may free links at
 * nearly any point, so walks use copied lists checked by address and serial, and a TFreeWatch
 * guards a link while its own callback runs.
 */
#include "lib/foundation/runtime/link_objects.h"

#include <algorithm>
#include <memory>

#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/control.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/clock.h"

QZ_DEFINE_CLASS(TQzLinkEvt)

namespace {

using TLinkList = std::vector<TQzLinkEvt*>;

// Each list is made by the first registration and freed when it empties.
std::unique_ptr<TLinkList> allLinks;
std::unique_ptr<TLinkList> firstLoads;

void Append(std::unique_ptr<TLinkList>& list, TQzLinkEvt* link) {
    if (!list) list = std::make_unique<TLinkList>();
    list->push_back(link);
}

// Dropping an emptied list matters beyond memory: Loaded takes a null firstLoads to mean that no
// link waits. Removing a link that is not listed changes nothing.
void Remove(std::unique_ptr<TLinkList>& list, const TQzLinkEvt* link) {
    if (!list) return;
    const auto it = std::find(list->begin(), list->end(), link);
    if (it != list->end()) list->erase(it);
    if (list->empty()) list.reset();
}

bool Contains(const std::unique_ptr<TLinkList>& list, const TQzLinkEvt* link) {
    return list && std::find(list->begin(), list->end(), link) != list->end();
}

UInt64 NextSerial() {
    static UInt64 serial = 0;
    return ++serial;
}

// The process-wide state of the deferred loading sequence.
struct TLoadState {
    bool InLoad = false;
    bool TerminateRequested = false;
    bool InitDone = false;
    bool BeforeDone = false;
    Cardinal LoadFinishTick = 0;
    TQzLoadSequenceHooks Hooks;
};

TLoadState& LoadState() {
    static TLoadState state;
    return state;
}

// The protected methods the link runs on its component's behalf.
struct TComponentAccess : TComponent {
    // Naming the protected method through the derived struct gives a pointer to member that can be
    // applied to a plain TComponent; the call still reaches the component's own override.
    static void RunLoaded(TComponent* component) { (component->*(&TComponentAccess::Loaded))(); }
};
struct TControlAccess : TControl {
    static void RunWndProc(TControl* control, TMessage& message) { (control->*(&TControlAccess::WndProc))(message); }
};

// The application asked to stop while its forms load: nothing more of the
// open forms' set-up or tear-down runs.
void TerminateWhileLoading() {
    Application->Terminate();
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        form->OnCreate = nullptr;
        form->OnDestroy = nullptr;
    }
}

// Clears InLoad however the pass ends.
class TLoadPass {
public:
    TLoadPass() { LoadState().InLoad = true; }
    ~TLoadPass() { LoadState().InLoad = false; }
    TLoadPass(const TLoadPass&) = delete;
    TLoadPass& operator=(const TLoadPass&) = delete;
};

// Not the numeric order of the kinds: strings (2) and images (3) go before the application (1),
// and kind 0 goes last. A link of a kind not listed here would not be loaded by a pass.
constexpr Integer LoadOrder[] = {lnkStrings,       lnkImages,  lnkApplication, lnkVariables, lnkPrivileges,
                                 lnkFormCompanion, lnkControl, lnkTimer,       lnkPackage};

}  // namespace

// Watches a link while callbacks run that may free it (and its component):
// afterwards the caller asks Freed before it touches the link again.
class TQzLinkEvt::TFreeWatch {
public:
    // Watches nest, for example when an OnChange handler leads to Notify on the same link. The
    // link knows only the innermost flag; on leaving, a watch puts the outer flag back, or passes
    // the news on to it without touching the freed link.
    explicit TFreeWatch(TQzLinkEvt& link) : FLink(link), FOuter(link.FFreedFlag) { link.FFreedFlag = &FFreed; }
    ~TFreeWatch() {
        if (!FFreed) FLink.FFreedFlag = FOuter;
        else if (FOuter) *FOuter = true;
    }
    TFreeWatch(const TFreeWatch&) = delete;
    TFreeWatch& operator=(const TFreeWatch&) = delete;
    bool Freed() const { return FFreed; }

private:
    TQzLinkEvt& FLink;
    bool* const FOuter;
    bool FFreed = false;
};

TQzLinkEvt::TQzLinkEvt(TComponent* component, Integer kind)
    : FComponent(component), FKind(kind), FSerial(NextSerial()) {
    InitializeQzMain();
    Register();
}

TQzLinkEvt::~TQzLinkEvt() {
    if (FFreedFlag) *FFreedFlag = true;
    Unregister();
}

void TQzLinkEvt::Register() {
    Append(allLinks, this);
    Append(firstLoads, this);
}

void TQzLinkEvt::Unregister() {
    Remove(allLinks, this);
    Remove(firstLoads, this);
}

void TQzLinkEvt::SetActive(bool value) {
    if (value == FActive) return;
    FActive = value;
    if (FActive) Register();
    else Unregister();
}

// Registering again also puts a link that has already loaded back among the waiting ones, so the
// next pass runs its component's Loaded once more.
void TQzLinkEvt::SetKind(Integer value) {
    if (value == FKind) return;
    if (FActive) Unregister();
    FKind = value;
    if (FActive) Register();
}

// FindParentForm does not count the control itself, so a component that is a form gets null here
// unless it sits inside another form.
TCustomForm* TQzLinkEvt::GetForm() const {
    if (auto* control = As<TControl>(FComponent)) return FindParentForm(control);
    return FComponent ? As<TCustomForm>(FComponent->Owner()) : nullptr;
}

void TQzLinkEvt::EndUpdate() {
    if (FUpdateCount > 0) --FUpdateCount;
}

bool TQzLinkEvt::IsUpdating() const {
    return FUpdateCount > 0 || (FComponent && FComponent->ComponentState().Contains(csLoading));
}

bool IsLinkUpdating(const TQzLinkEvt* link) { return !link || link->IsUpdating(); }

void TQzLinkEvt::Changed(TObject*) {
    if (IsUpdating()) return;
    FChangePending = true;
    FlushChange();
}

// A change held back by a global update stays pending, so a later call can still deliver it. The
// flag also stays set when OnChange is empty or throws. Without a QzScreen, global updates are not
// considered.
void TQzLinkEvt::FlushChange() {
    if (FComponent && FComponent->ComponentState().Contains(csDestroying)) return;
    if (FActive && QzScreen && !QzScreen->CanUpdate()) return;
    if (!FChangePending || !OnChange) return;
    const TFreeWatch watch(*this);
    OnChange(this);
    // The component may have freed itself in its change callback.
    if (!watch.Freed()) FChangePending = false;
}

void TQzLinkEvt::Notify(Integer code, void* param) {
    if (OnNotify) {
        const TFreeWatch watch(*this);
        OnNotify(code, param);
        // The notification may have freed the component, and the link with it.
        if (watch.Freed()) return;
    }
    if (auto* control = As<TControl>(FComponent)) {
        TMessage message;
        message.Msg = MasterMessage();
        message.WParam = static_cast<WPARAM>(code);
        message.LParam = reinterpret_cast<LPARAM>(param);
        // Calls WndProc directly, unlike SendMasterMessage, so a replaced window procedure does
        // not see this message, and its result is dropped.
        TControlAccess::RunWndProc(control, message);
    }
}

// A notification that arrives at a wrong moment is dropped, not queued.
void TQzLinkEvt::NotifyIfReady(Integer code, void* param) {
    if (!FActive || IsUpdating()) return;
    if (FComponent && FComponent->ComponentState().Contains(csDestroying)) return;
    Notify(code, param);
}

void TQzLinkEvt::CancelFirstLoad() { Remove(firstLoads, this); }

void TQzLinkEvt::Loaded() {
    TLoadState& state = LoadState();
    // The pass runs each component's Loaded again, which comes back here; InLoad makes those inner
    // calls return at once.
    if (state.InLoad || !firstLoads || state.TerminateRequested) return;
    const bool runTime = !(FComponent && FComponent->ComponentState().Contains(csDesigning));
    // Form and run-time flag are read now because the link may no longer exist once the pass has
    // run; the code after the pass uses only these locals and the static state.
    TCustomForm* const form = GetForm();
    {
        const TLoadPass pass;
        // These hooks run before the kinds are walked, so a link that they register still joins
        // this pass.
        if (runTime && state.Hooks.EnsureApplication) state.Hooks.EnsureApplication(form);
        if (runTime && form && state.Hooks.EnsureFormCompanion) state.Hooks.EnsureFormCompanion(form);
        if (!state.InitDone) {
            state.InitDone = true;
            state.TerminateRequested = false;
            if (runTime && state.Hooks.InitLoaded) state.Hooks.InitLoaded(state.TerminateRequested);
            if (state.TerminateRequested) {
                TerminateWhileLoading();
                return;
            }
        }
        // From here on `this` may be gone: a component may free others as it loads.
        for (const Integer kind : LoadOrder) RunFirstLoads(kind);
    }
    // Outside the block on purpose: InLoad is clear again, so a Loaded triggered by the
    // BeforeLoaded hook can start a pass of its own. This part runs once until ResetLoadSequence.
    if (state.BeforeDone) return;
    state.BeforeDone = true;
    state.LoadFinishTick = GetTickCount();
    state.TerminateRequested = false;
    if (runTime && state.Hooks.BeforeLoaded) state.Hooks.BeforeLoaded(state.TerminateRequested);
    if (state.TerminateRequested) TerminateWhileLoading();
}

void TQzLinkEvt::RunFirstLoads(Integer kind) {
    if (!firstLoads) return;
    // A snapshot, so links of this kind registered during the walk wait for a later pass. The
    // serial is copied while the link is certain to exist.
    std::vector<std::pair<TQzLinkEvt*, UInt64>> waiting;
    for (auto it = firstLoads->rbegin(); it != firstLoads->rend(); ++it)
        if ((*it)->FKind == kind) waiting.emplace_back(*it, (*it)->FSerial);
    // The list test must come before the serial test: it compares addresses only, whereas reading
    // FSerial from a freed link would be invalid. The serial then catches a new link at a reused
    // address.
    for (const auto& [link, serial] : waiting) {
        // Loading one component may have freed or loaded others.
        if (!Contains(firstLoads, link) || link->FSerial != serial) continue;
        TComponent* const component = link->FComponent;
        const TFreeWatch watch(*link);
        try {
            TComponentAccess::RunLoaded(component);
            // A component that calls CancelFirstLoad in its Loaded gets no OnLoaded.
            if (!watch.Freed() && Contains(firstLoads, link) && kind != lnkPackage) link->FireLoaded();
        } catch (...) {
            Application->HandleException(watch.Freed() ? nullptr : component);
        }
        // Removed only now, so IsLinkWaitingForLoad is still true during the link's own load. A
        // link whose load threw is removed too and is not tried again.
        if (!watch.Freed()) Remove(firstLoads, link);
    }
}

void TQzLinkEvt::FireLoaded() {
    if (FActive && OnLoaded) OnLoaded(this);
}

void TQzLinkEvt::FireMouse(TControl* control, Cardinal msg) {
    if (FActive && OnMouse) OnMouse(control, msg);
}

std::vector<TQzLinkEvt*> AllLinks() { return allLinks ? *allLinks : std::vector<TQzLinkEvt*>(); }

bool IsLinkRegistered(const TQzLinkEvt* link) { return Contains(allLinks, link); }

// The selection is made once, before the first visit, and not repeated; a visitor that depends on
// it must test again, as NotifyMouseListeners does. Links registered meanwhile are not visited.
void ForEachRegisteredLink(const TQzLinkVisit& visit, const TQzLinkSelect& select) {
    if (!allLinks) return;
    std::vector<std::pair<TQzLinkEvt*, UInt64>> links;
    links.reserve(allLinks->size());
    for (TQzLinkEvt* link : *allLinks)
        if (!select || select(*link)) links.emplace_back(link, link->FSerial);
    for (const auto& [link, serial] : links)
        if (Contains(allLinks, link) && link->FSerial == serial) visit(*link);
}

bool IsLinkWaitingForLoad(const TQzLinkEvt* link) { return Contains(firstLoads, link); }

void SetLoadSequenceHooks(TQzLoadSequenceHooks hooks) { LoadState().Hooks = std::move(hooks); }

Cardinal LoadFinishTick() { return LoadState().LoadFinishTick; }

bool DeferredLoadRunning() { return LoadState().InLoad; }

bool LoadTerminateRequested() { return LoadState().TerminateRequested; }

// LoadFinishTick keeps its old value until the next first-time pass finishes.
void ResetLoadSequence() {
    TLoadState& state = LoadState();
    state.InitDone = false;
    state.BeforeDone = false;
}

#pragma once
// TQzLinkEvt: the link every library component owns (menu items and the hint
// window excepted). It carries the component's change, notification, load and
// mouse callbacks, and puts the component into the deferred loading sequence:
// the first Loaded of a link while links wait loads every waiting link, kind
// by kind, so that a form's packages are loaded before its controls resolve
// their sets, images and texts.
#include <functional>
#include <vector>

#include "platform/rtl/events.h"
#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

class TComponent;
class TControl;
class TCustomForm;

// The load groups, in the order of the values the Kind property takes.
enum : Integer {
    lnkPackage = 0,  // display, language and setup packages; packages of an application, display or language package
    lnkApplication = 1,
    lnkStrings = 2,
    lnkImages = 3,
    lnkVariables = 4,
    lnkPrivileges = 5,
    lnkFormCompanion = 6,
    lnkControl = 7,
    lnkTimer = 8
};

using TQzLinkNotifyEvent = TEvent<void(Integer Code, void* Param)>;
using TQzLinkMouseEvent = TEvent<void(TControl* Control, Cardinal Msg)>;

class TQzLinkEvt : public TObject {
    QZ_OBJECT(TQzLinkEvt, TObject)
public:
    // Registers the link: it hears broadcasts and waits for its deferred load.
    // Starts the library when it has not started yet.
    TQzLinkEvt(TComponent* component, Integer kind);
    ~TQzLinkEvt() override;
    TQzLinkEvt(const TQzLinkEvt&) = delete;
    TQzLinkEvt& operator=(const TQzLinkEvt&) = delete;

    TComponent* Component() const { return FComponent; }
    bool Active() const { return FActive; }
    // Switching a link off takes it out of the broadcasts and the load; on
    // again, it waits for another deferred load.
    void SetActive(bool value);
    Integer Kind() const { return FKind; }
    // An active link registers again, at the end of both lists.
    void SetKind(Integer value);
    bool ChangePending() const { return FChangePending; }
    Integer UpdateCount() const { return FUpdateCount; }

    // For a control, the nearest form among its parents; for another
    // component, its owner when that is a form.
    TCustomForm* GetForm() const;

    void BeginUpdate() { ++FUpdateCount; }
    // Never below 0.
    void EndUpdate();
    // Updating, or the component is being read.
    bool IsUpdating() const;

    // The change handler of the component's groups and references. A change
    // while updating or loading is dropped: the component refreshes itself
    // when that ends. The sender is not used.
    void Changed(TObject* Sender);
    void Change() { Changed(nullptr); }
    // Fires OnChange for a pending change unless the component is being
    // destroyed or, for an active link, a global update is open.
    void FlushChange();

    // OnNotify, then, for a control, its own WndProc with the master message.
    void Notify(Integer code, void* param);
    // Notify, only for an active link that is not updating and whose
    // component is not being destroyed. The broadcasts use it.
    void NotifyIfReady(Integer code, void* param);

    // The link no longer waits for a deferred load.
    void CancelFirstLoad();
    // Every library component calls it from its own Loaded, after the
    // inherited one.
    void Loaded();
    // Loads the waiting links of one kind, the most recently registered
    // first: the component's Loaded runs again, then (kinds other than 0)
    // OnLoaded. An error of one link is reported and the others go on.
    static void RunFirstLoads(Integer kind);

    void FireLoaded();
    void FireMouse(TControl* control, Cardinal msg);

    TNotifyEvent OnChange;
    TQzLinkNotifyEvent OnNotify;
    TNotifyEvent OnLoaded;
    TQzLinkMouseEvent OnMouse;

private:
    class TFreeWatch;
    friend void ForEachRegisteredLink(const std::function<void(TQzLinkEvt& link)>& visit,
                                      const std::function<bool(const TQzLinkEvt& link)>& select);

    void Register();
    void Unregister();

    TComponent* FComponent;
    bool FActive = true;
    Integer FKind;
    bool FChangePending = false;
    Integer FUpdateCount = 0;
    // Tells apart a link from a later one made at the same address.
    UInt64 FSerial;
    // Set by the destructor: a callback freed the link while it ran.
    bool* FFreedFlag = nullptr;
};

// True for a null link too.
bool IsLinkUpdating(const TQzLinkEvt* link);

// A copy of the all-links list (every active link, in registration order),
// so that callbacks may change the list while it is walked.
std::vector<TQzLinkEvt*> AllLinks();
// Whether the link is in the all-links list now.
bool IsLinkRegistered(const TQzLinkEvt* link);
// Calls `visit` for every link of the all-links list as it stands now (those
// that `select` takes, when given), in registration order. A link that an
// earlier callback unregistered or freed is skipped when its turn comes, so
// callbacks may free components.
using TQzLinkVisit = std::function<void(TQzLinkEvt& link)>;
using TQzLinkSelect = std::function<bool(const TQzLinkEvt& link)>;
void ForEachRegisteredLink(const TQzLinkVisit& visit, const TQzLinkSelect& select = nullptr);
// Whether the link waits for its deferred load.
bool IsLinkWaitingForLoad(const TQzLinkEvt* link);

// The steps of the deferred load that belong to the application component
// and the form companion. Until one is set, the step is skipped, as it is
// when no application component exists. All run at run time only.
struct TQzLoadSequenceHooks {
    // Creates an application component owned by `form` (null: none) when none exists.
    std::function<void(TCustomForm* form)> EnsureApplication;
    // Gives `form` a form companion when it has none.
    std::function<void(TCustomForm* form)> EnsureFormCompanion;
    // Fire the active application's OnInitLoaded and OnBeforeLoaded when
    // assigned; setting `terminate` ends the program.
    std::function<void(bool& terminate)> InitLoaded;
    std::function<void(bool& terminate)> BeforeLoaded;
};
void SetLoadSequenceHooks(TQzLoadSequenceHooks hooks);

// GetTickCount taken after the first deferred load finished; 0 before.
Cardinal LoadFinishTick();
// A deferred-load pass is running now.
bool DeferredLoadRunning();
// Whether the application asked to terminate while loading.
bool LoadTerminateRequested();
// The next deferred load runs the first-time steps again; called when the
// last application component is destroyed.
void ResetLoadSequence();

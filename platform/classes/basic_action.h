#pragma once
// The root of actions: a command kept in one place and run for its clients,
// and the link a client holds to it. Kept with the object model so that any
// component (a data link, a dataset) can take an action aimed at it; the
// actions with captions, shortcuts and lists live with the controls.
#include <vector>

#include "platform/classes/component.h"
#include "platform/rtl/events.h"

class TBasicAction;

// What ties one client to its action.
class TBasicActionLink : public TObject {
    QZ_OBJECT(TBasicActionLink, TObject)
public:
    explicit TBasicActionLink(TObject* client);
    ~TBasicActionLink() override;

    TBasicAction* Action() const { return FAction; }
    void SetAction(TBasicAction* value);
    // The action's own Execute and Update.
    virtual bool Execute();
    virtual bool Update();

protected:
    friend class TBasicAction;
    virtual void AssignClient(TObject*) {}
    virtual void SetOnExecute(const TNotifyEvent&) {}

    TBasicAction* FAction = nullptr;
};

class TBasicAction : public TComponent {
    QZ_OBJECT(TBasicAction, TComponent)
public:
    explicit TBasicAction(TComponent* owner);
    ~TBasicAction() override;

    // Runs OnExecute; false when there is none.
    virtual bool Execute();
    // Runs OnUpdate; false when there is none.
    virtual bool Update();
    // Whether the action can act on `target` (a control asked by
    // ExecuteAction/UpdateAction), and acting on it.
    virtual bool HandlesTarget(TObject*) { return false; }
    virtual void ExecuteTarget(TObject*) {}
    virtual void UpdateTarget(TObject*) {}
    // Acts on `target` when it handles it: what a control's, a data source's
    // or a dataset's ExecuteAction and UpdateAction do. False otherwise.
    bool ExecuteOn(TObject* target);
    bool UpdateOn(TObject* target);

    const TNotifyEvent& OnExecute() const { return FOnExecute; }
    void SetOnExecute(const TNotifyEvent& value);
    TNotifyEvent OnUpdate;

    void RegisterChanges(TBasicActionLink* link);
    void UnRegisterChanges(TBasicActionLink* link);

protected:
    const std::vector<TBasicActionLink*>& Clients() const { return FClients; }

private:
    std::vector<TBasicActionLink*> FClients;
    TNotifyEvent FOnExecute;
};

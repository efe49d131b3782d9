#pragma once
// Actions: a command kept in one place (what runs, and the caption, state and
// shortcut that go with it) and shared by the controls and menu items linked
// to it. A client holds a link to its action; when the action changes, the
// link copies the change into the client while the client's property still
// mirrors the action (the property is "linked").
#include <vector>

#include "platform/classes/basic_action.h"
#include "platform/classes/component.h"
#include "platform/rtl/events.h"
#include "platform/rtl/types.h"

class TCustomActionList;

using THelpContext = int;
using TActionEvent = TEvent<void(TBasicAction* Action, bool& Handled)>;

// An action that can belong to an action list.
class TContainedAction : public TBasicAction {
    QZ_OBJECT(TContainedAction, TBasicAction)
public:
    explicit TContainedAction(TComponent* owner) : TBasicAction(owner) {}
    ~TContainedAction() override;

    // The list's OnExecute, then the application's OnActionExecute, then
    // OnExecute, then the active form's controls (ExecuteAction); true when
    // one of them ran it.
    bool Execute() override;
    // Likewise with the OnUpdate events and UpdateAction.
    bool Update() override;

    TCustomActionList* ActionList() const { return FActionList; }
    void SetActionList(TCustomActionList* value);
    const String& Category() const { return FCategory; }
    void SetCategory(const String& value) { FCategory = value; }
    // The position in the action list; -1 without a list.
    int Index() const;
    void SetIndex(int value);

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* value) override;

private:
    friend class TCustomActionList;
    TCustomActionList* FActionList = nullptr;
    String FCategory;
};

// An action with the caption, state and shortcut its clients show.
class TCustomAction : public TContainedAction {
    QZ_OBJECT(TCustomAction, TContainedAction)
public:
    explicit TCustomAction(TComponent* owner) : TContainedAction(owner) {}

    // Updates the action first; a disabled action does not run.
    bool Execute() override;

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value);
    bool Checked() const { return FChecked; }
    // Checking an action of a group (GroupIndex > 0) unchecks the others of
    // its list in that group.
    void SetChecked(bool value);
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    THelpContext HelpContext() const { return FHelpContext; }
    void SetHelpContext(THelpContext value);
    const String& Hint() const { return FHint; }
    void SetHint(const String& value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

private:
    template <class V, class S>
    void ChangeProperty(V& field, const V& value, S linkSetter);

    String FCaption;
    bool FChecked = false;
    bool FAutoCheck = false;
    int FGroupIndex = 0;
    bool FEnabled = true;
    THelpContext FHelpContext = 0;
    String FHint;
    int FImageIndex = -1;
    TShortCut FShortCut = 0;
    bool FVisible = true;
};

class TAction : public TCustomAction {
    QZ_OBJECT(TAction, TCustomAction)
public:
    explicit TAction(TComponent* owner) : TCustomAction(owner) {}
};

// A list of actions (owned by the form, kept in order by the list), with
// events that see every action of the list run or update first.
class TCustomActionList : public TComponent {
    QZ_OBJECT(TCustomActionList, TComponent)
public:
    explicit TCustomActionList(TComponent* owner) : TComponent(owner) {}
    ~TCustomActionList() override;

    int ActionCount() const { return static_cast<int>(FActions.size()); }
    // Raises EListError "List index out of bounds (%d)" for a bad index.
    TContainedAction* Actions(int index) const;
    void AddAction(TContainedAction* action);
    void RemoveAction(TContainedAction* action);
    int IndexOfAction(const TContainedAction* action) const;

    // OnExecute (OnUpdate) of the list: true when it handled the action.
    virtual bool ExecuteAction(TBasicAction* action);
    virtual bool UpdateAction(TBasicAction* action);
    // Runs the action with this shortcut; true when it ran.
    bool IsShortCut(TShortCut shortCut);

    TActionEvent OnExecute;
    TActionEvent OnUpdate;
    TNotifyEvent OnChange;

protected:
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
    void SetChildOrder(TComponent* child, int order) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TContainedAction;
    std::vector<TContainedAction*> FActions;
};

class TActionList : public TCustomActionList {
    QZ_OBJECT(TActionList, TCustomActionList)
public:
    explicit TActionList(TComponent* owner) : TCustomActionList(owner) {}
};

// The link base of controls and menu items: which of the client's
// properties are linked to a TCustomAction, and the setters that change the
// client while they are.
class TActionLink : public TBasicActionLink {
    QZ_OBJECT(TActionLink, TBasicActionLink)
public:
    explicit TActionLink(TObject* client) : TBasicActionLink(client) {}

    virtual bool IsCaptionLinked() const { return IsCustomAction(); }
    virtual bool IsCheckedLinked() const { return IsCustomAction(); }
    virtual bool IsEnabledLinked() const { return IsCustomAction(); }
    virtual bool IsHelpContextLinked() const { return IsCustomAction(); }
    virtual bool IsHintLinked() const { return IsCustomAction(); }
    virtual bool IsImageIndexLinked() const { return IsCustomAction(); }
    virtual bool IsShortCutLinked() const { return IsCustomAction(); }
    virtual bool IsVisibleLinked() const { return IsCustomAction(); }
    virtual bool IsOnExecuteLinked() const { return IsCustomAction(); }
    virtual bool IsAutoCheckLinked() const { return IsCustomAction(); }
    virtual bool IsGroupIndexLinked() const { return IsCustomAction(); }

    virtual void SetCaption(const String&) {}
    virtual void SetChecked(bool) {}
    virtual void SetAutoCheck(bool) {}
    virtual void SetGroupIndex(int) {}
    virtual void SetEnabled(bool) {}
    virtual void SetHelpContext(THelpContext) {}
    virtual void SetHint(const String&) {}
    virtual void SetImageIndex(int) {}
    virtual void SetShortCut(TShortCut) {}
    virtual void SetVisible(bool) {}

protected:
    bool IsCustomAction() const;
    // The action as a TCustomAction (null for other actions).
    TCustomAction* CustomAction() const;
};

// Captions compare without their accelerator marks and letter case.
bool SameCaption(const String& a, const String& b);

#pragma once
// TDataSource: the component data-aware controls point at. It passes the
// dataset's events to its data links, mirrors the dataset's state, and
// decides whether typing into a control may start an edit (AutoEdit).
#include <vector>

#include "platform/classes/component.h"
#include "platform/data/dataset.h"
#include "platform/rtl/events.h"

class TBasicAction;
class TDataLink;

using TDataChangeEvent = TEvent<void(TObject* Sender, TField* Field)>;

class TDataSource : public TComponent {
    QZ_OBJECT(TDataSource, TComponent)
public:
    explicit TDataSource(TComponent* owner);
    // Detaches the data links (they become inactive) and the dataset.
    ~TDataSource() override;

    TDataSet* DataSet() const { return FDataSet; }
    // Raises EDatabaseError "Circular datalinks are not allowed" when the
    // dataset is itself linked to this source.
    void SetDataSet(TDataSet* value);
    bool AutoEdit() const { return FAutoEdit; }
    void SetAutoEdit(bool value) { FAutoEdit = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    // The dataset's state while enabled; dsInactive without a dataset.
    TDataSetState State() const { return FState; }

    // Starts an edit when AutoEdit is set and the dataset is browsing.
    void Edit();
    const std::vector<TDataLink*>& DataLinks() const { return FDataLinks; }
    // Lets an action that handles this source act on it; false otherwise.
    virtual bool ExecuteAction(TBasicAction* action);
    virtual bool UpdateAction(TBasicAction* action);

    TNotifyEvent OnStateChange;
    // After the links: Field for a field change, nullptr for the rest.
    TDataChangeEvent OnDataChange;
    TNotifyEvent OnUpdateData;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TDataSet;
    friend class TDataLink;

    void AddDataLink(TDataLink* link);
    void RemoveDataLink(TDataLink* link);
    void DataEvent(TDataEvent event, intptr_t info);
    void UpdateState();
    void NotifyDataLinks(TDataEvent event, intptr_t info);

    TDataSet* FDataSet = nullptr;
    bool FAutoEdit = true;
    bool FEnabled = true;
    TDataSetState FState = dsInactive;
    std::vector<TDataLink*> FDataLinks;
};

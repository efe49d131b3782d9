/*
 * Connects one dataset to the data links of its controls. The dataset's events enter through
 * DataEvent and go to the links first, then to the source's own event handlers. FState is a copy
 * of the dataset's state that UpdateState refreshes, so a change of dataset, a change of Enabled
 * and deUpdateState all end there. While that copy is dsInactive, the other events stop here.
 */
#include "platform/data/data_source.h"

#include <algorithm>

#include "platform/data/data_link.h"

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource() {
    Destroying();
    while (!FDataLinks.empty()) FDataLinks.back()->Attach(nullptr);
    // With the links detached first, the state change this causes has no link left to notify.
    SetDataSet(nullptr);
}

void TDataSource::SetDataSet(TDataSet* value) {
    if (value == FDataSet) return;
    // A dataset whose masters lead back to this source would feed itself.
    // Chains of masters are short; the bound only guards against a cycle.
    TDataSet* master = value;
    // Walks from value to its master source, to that source's dataset and so on. This comes before
    // any change, so the raise leaves the current dataset attached.
    for (Integer steps = 0; master && steps < 1000; ++steps) {
        TDataSource* source = master->GetDataSource();
        if (!source) break;
        if (source == this) DatabaseError(SCircularDataLink, this);
        master = source->DataSet();
    }
    if (TDataSet* old = FDataSet) {
        // The links see the old dataset go before the new one comes.
        FDataSet = nullptr;
        old->RemoveDataSource(this);
        old->RemoveFreeNotification(this);
        // Passing through dsInactive matters when both datasets are browsing: going straight from
        // dsBrowse to dsBrowse would look like no change to UpdateState, and the links would keep
        // fields of the old dataset.
        UpdateState();
    }
    FDataSet = value;
    if (FDataSet) {
        FDataSet->FreeNotification(this);
        FDataSet->AddDataSource(this);
    }
    UpdateState();
}

void TDataSource::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    UpdateState();
}

void TDataSource::Edit() {
    if (FAutoEdit && FState == dsBrowse) FDataSet->Edit();
}

void TDataSource::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FDataSet) SetDataSet(nullptr);
}

void TDataSource::AddDataLink(TDataLink* link) {
    FDataLinks.push_back(link);
    if (FDataSet) FDataSet->UpdateBufferCount();
}

void TDataSource::RemoveDataLink(TDataLink* link) {
    const auto it = std::find(FDataLinks.begin(), FDataLinks.end(), link);
    if (it != FDataLinks.end()) FDataLinks.erase(it);
    if (FDataSet) FDataSet->UpdateBufferCount();
}

void TDataSource::UpdateState() {
    TDataSetState state = FEnabled && FDataSet ? FDataSet->State() : dsInactive;
    if (state == dsOpening) state = dsInactive;
    if (state == FState) return;
    // Stored before the links are told, because they read State() back in their own UpdateState.
    FState = state;
    NotifyDataLinks(deUpdateState, 0);
    if (OnStateChange) OnStateChange(this);
}

void TDataSource::DataEvent(TDataEvent event, intptr_t info) {
    if (event == deUpdateState) {
        UpdateState();
        return;
    }
    if (FState == dsInactive) return;
    // Every move of the dataset passes here: the usual single link is told directly.
    if (FDataLinks.size() == 1) FDataLinks[0]->DataEvent(event, info);
    else NotifyDataLinks(event, info);
    switch (event) {
        case deFieldChange:
        case deRecordChange:
            if (OnDataChange) OnDataChange(this, reinterpret_cast<TField*>(info));
            break;
        case deDataSetChange:
        case deDataSetScroll:
        case deLayoutChange:
            if (OnDataChange) OnDataChange(this, nullptr);
            break;
        case deUpdateRecord:
            if (OnUpdateData) OnUpdateData(this);
            break;
        default: break;
    }
}

void TDataSource::NotifyDataLinks(TDataEvent event, intptr_t info) {
    // Controls first, then the other links; a link may leave while it is told.
    if (FDataLinks.size() == 1) {
        FDataLinks[0]->DataEvent(event, info);
        return;
    }
    // A link that joins during the round is absent from the copy and does not get this event.
    const std::vector<TDataLink*> links = FDataLinks;
    for (bool visual : {true, false})
        for (TDataLink* link : links)
            if (link->VisualControl() == visual &&
                std::find(FDataLinks.begin(), FDataLinks.end(), link) != FDataLinks.end())
                link->DataEvent(event, info);
}

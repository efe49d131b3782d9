// Record operations of a tree: rows are added beside the focused node and
// deleted with their subtree. Only the top level is kept in step with a
// data set; deeper rows live in the tree alone.
#include "lib/grid/grid_column.h"
#include "lib/grid/tree.h"
#include "platform/data/dataset.h"
#include "platform/rtl/scope_exit.h"

namespace {

void FireTreeNotify(const TNotifyEvent& event, TObject* sender) {
    if (event) event(sender);
}

// AHandled of an OnDataSet... event: False when none is assigned.
bool TreeDataSetStepHandled(const TQzGridDataSetOperation& event, TObject* sender) {
    bool handled = false;
    if (event) event(sender, handled);
    return handled;
}

}  // namespace

void TQzCustomTree::AddSibling(bool atFocus) {
    TQzCustomGridNode* focused = FocusedNode();
    const bool topLevel = !focused || focused->Parent() == Root();
    if (topLevel) CheckBrowseMode();
    FireTreeNotify(BeforeInsert, this);
    TDataSet* dataSet = GetDataSet();
    if (topLevel && !LoadAllRecords()) {
        if (dataSet) {
            if (atFocus) dataSet->Insert();
            else dataSet->Append();
        }
        FireTreeNotify(AfterInsert, this);
        return;
    }
    if (topLevel && SyncsEditing() && !TreeDataSetStepHandled(atFocus ? OnDataSetInsert : OnDataSetAppend, this)) {
        if (atFocus) dataSet->Insert();
        else dataSet->Append();
    }
    {
        FSyncScrollSuppressed = true;
        TScopeExit unsuppress([this] { FSyncScrollSuppressed = false; });
        TQzCustomGridNode* parent = focused ? focused->Parent() : Root();
        TQzCustomGridNode* added = atFocus ? parent->InsertChild(focused ? focused->Index() : 0) : parent->AddChild();
        FocusNode(added);
    }
    if (topLevel) {
        SetState(gesInsert);
        Columns()->ClearModified();
        if (dataSet) dataSet->SetModified(false);
    }
    FireTreeNotify(AfterInsert, this);
}

void TQzCustomTree::Append() { AddSibling(false); }

void TQzCustomTree::Insert() { AddSibling(true); }

void TQzCustomTree::Delete() {
    TQzCustomGridNode* focused = FocusedNode();
    if (!focused || focused->Parent() == Root()) {
        TQzCustomGrid::Delete();
        return;
    }
    FireTreeNotify(BeforeDelete, this);
    if (GetState() == gesBrowse) {
        DeleteFocusedNode();
    } else if (GetState() == gesEdit) {
        Cancel();
        DeleteFocusedNode();
    } else {
        Cancel();
    }
    FireTreeNotify(AfterDelete, this);
}

void TQzCustomTree::DeleteFocusedNode() {
    if (TQzCustomGridNode* focused = FocusedNode()) focused->Parent()->DeleteChild(focused->Index());
}

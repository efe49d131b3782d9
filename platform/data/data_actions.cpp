// Actions acting on data: a dataset or data source takes an action that
// handles it, and a data link passes the actions aimed at its control on to
// its data source. The action classes live with the controls; only their
// root is needed here.
#include "platform/classes/basic_action.h"
#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/data/dataset.h"

namespace {

bool executeOn(TObject* target, TBasicAction* action) {
    if (!target || !action || !action->HandlesTarget(target)) return false;
    action->ExecuteTarget(target);
    return true;
}

bool updateOn(TObject* target, TBasicAction* action) {
    if (!target || !action || !action->HandlesTarget(target)) return false;
    action->UpdateTarget(target);
    return true;
}

}  // namespace

bool TDataSet::ExecuteAction(TBasicAction* action) { return executeOn(this, action); }
bool TDataSet::UpdateAction(TBasicAction* action) { return updateOn(this, action); }
bool TDataSource::ExecuteAction(TBasicAction* action) { return executeOn(this, action); }
bool TDataSource::UpdateAction(TBasicAction* action) { return updateOn(this, action); }
bool TDataLink::ExecuteAction(TBasicAction* action) { return FDataSource && FDataSource->ExecuteAction(action); }
bool TDataLink::UpdateAction(TBasicAction* action) { return FDataSource && FDataSource->UpdateAction(action); }

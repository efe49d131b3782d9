// Actions acting on data: a dataset or data source takes an action that
// handles it, and a data link passes the actions aimed at its control on to
// its data source. The action classes live with the controls; only their
// root is needed here.
#include "platform/classes/basic_action.h"
#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/data/dataset.h"

bool TDataSet::ExecuteAction(TBasicAction* action) { return action && action->ExecuteOn(this); }
bool TDataSet::UpdateAction(TBasicAction* action) { return action && action->UpdateOn(this); }
bool TDataSource::ExecuteAction(TBasicAction* action) { return action && action->ExecuteOn(this); }
bool TDataSource::UpdateAction(TBasicAction* action) { return action && action->UpdateOn(this); }
bool TDataLink::ExecuteAction(TBasicAction* action) { return FDataSource && FDataSource->ExecuteAction(action); }
bool TDataLink::UpdateAction(TBasicAction* action) { return FDataSource && FDataSource->UpdateAction(action); }

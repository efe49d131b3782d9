#pragma once
// What a data-aware action button runs, what disables it, and how it looks
// while nothing is being edited.
#include "platform/classes/type_names.h"
#include "platform/rtl/events.h"
#include "platform/rtl/set.h"

enum TQzDbAction {
    dbaNone,
    dbaFirst,
    dbaPrior,
    dbaNext,
    dbaLast,
    dbaInsert,
    dbaDelete,
    dbaEdit,
    dbaPost,
    dbaCancel,
    dbaRefresh,
    dbaCustom
};
QZ_ENUM_NAMES(TQzDbAction, dbaNone, dbaFirst, dbaPrior, dbaNext, dbaLast, dbaInsert, dbaDelete, dbaEdit, dbaPost,
              dbaCancel, dbaRefresh, dbaCustom)

enum TQzDisableReason {
    dreBOF,
    dreEOF,
    dreReadOnly,
    dreInactive,
    dreBrowse,
    dreEdit,
    dreInsert,
    dreSetKey,
    dreEmpty,
    dreEvent
};
QZ_ENUM_NAMES(TQzDisableReason, dreBOF, dreEOF, dreReadOnly, dreInactive, dreBrowse, dreEdit, dreInsert, dreSetKey,
              dreEmpty, dreEvent)
using TQzDisableReasons = TSet<TQzDisableReason>;

enum TQzInactiveState { istNoVisible, istDisabled, istEnabled };
QZ_ENUM_NAMES(TQzInactiveState, istNoVisible, istDisabled, istEnabled)

using TQzNotifyDisableReasons = TEvent<void(TObject* Sender, bool& ADisabled)>;

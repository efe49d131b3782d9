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

// Its names live in a namespace of their own: the image states of the
// drawing layer name an istDisabled too, and both headers meet in programs.
namespace InactiveState {
enum TQzInactiveState { istNoVisible, istDisabled, istEnabled };
QZ_ENUM_NAMES(TQzInactiveState, istNoVisible, istDisabled, istEnabled)
}  // namespace InactiveState
using InactiveState::TQzInactiveState;

using TQzNotifyDisableReasons = TEvent<void(TObject* Sender, bool& ADisabled)>;

#pragma once
// The buttons a message box can show, and the answer it gives.
#include "platform/classes/type_names.h"

enum TQzButtonKind {
    bkiNone,
    bkiOK,
    bkiCancel,
    bkiHelp,
    bkiYes,
    bkiNo,
    bkiClose,
    bkiAbort,
    bkiRetry,
    bkiIgnore,
    bkiAll,
    bkiCommit,
    bkiRollBack,
    bkiDetail
};
QZ_ENUM_NAMES(TQzButtonKind, bkiNone, bkiOK, bkiCancel, bkiHelp, bkiYes, bkiNo, bkiClose, bkiAbort, bkiRetry, bkiIgnore,
              bkiAll, bkiCommit, bkiRollBack, bkiDetail)

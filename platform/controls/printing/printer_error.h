#pragma once
// What the printer raises: a document that cannot be written or sent, a
// printer that refuses a job, a call out of turn.
#include "platform/rtl/exceptions.h"

QZ_DECLARE_EXCEPTION(EPrinter, Exception);

#pragma once
// CUPS, opened the first time a program lists its printers or prints: one
// that does neither starts without it and the libraries it brings (TLS,
// Kerberos, service discovery). Only the printing folder's sources see it.
#include <cups/cups.h>

#include "platform/rtl/types.h"

// The functions the printer calls, as CUPS declares them.
struct TCupsLibrary {
    // Why CUPS cannot be used, naming the library; empty when it can.
    String Failure;
    decltype(&::cupsAddIntegerOption) cupsAddIntegerOption = nullptr;
    decltype(&::cupsAddOption) cupsAddOption = nullptr;
    decltype(&::cupsCancelJob2) cupsCancelJob2 = nullptr;
    decltype(&::cupsCreateJob) cupsCreateJob = nullptr;
    decltype(&::cupsFinishDocument) cupsFinishDocument = nullptr;
    decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
    decltype(&::cupsFreeOptions) cupsFreeOptions = nullptr;
    decltype(&::cupsGetDests2) cupsGetDests2 = nullptr;
    decltype(&::cupsGetOption) cupsGetOption = nullptr;
    decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
    decltype(&::cupsStartDocument) cupsStartDocument = nullptr;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
    decltype(&::pwgMediaForLegacy) pwgMediaForLegacy = nullptr;
    decltype(&::pwgMediaForPPD) pwgMediaForPPD = nullptr;
    decltype(&::pwgMediaForPWG) pwgMediaForPWG = nullptr;
};

// The machine's CUPS (libcups.so.2), loaded by the first caller and kept,
// failed or not.
const TCupsLibrary& CupsLibrary();

// The functions of the CUPS library `soname` names; its Failure says why
// when it cannot be loaded or lacks one of them (and no function is set).
TCupsLibrary LoadCupsLibrary(const String& soname);

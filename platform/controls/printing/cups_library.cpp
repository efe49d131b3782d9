/*
 * Opens a CUPS library at run time and gathers its functions in a table of pointers. CupsLibrary
 * loads the table once and hands the same one to its callers, while LoadCupsLibrary does the
 * opening and the lookups. The result is all or nothing, so a caller tests Failure once before
 * using the pointers.
 */
#include "platform/controls/printing/cups_library.h"

#include <dlfcn.h>

namespace {

TCupsLibrary CupsUnusable(const String& reason) {
    TCupsLibrary unusable;
    unusable.Failure = "CUPS cannot be used: " + reason;
    return unusable;
}

}  // namespace

const TCupsLibrary& CupsLibrary() {
    // The static is set up on the first call only, so a failed load is not tried again.
    static const TCupsLibrary cups = LoadCupsLibrary("libcups.so.2");
    return cups;
}

TCupsLibrary LoadCupsLibrary(const String& soname) {
    // Every symbol bound now: a dependency missing fails here, not later in
    // the middle of a call.
    void* library = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return CupsUnusable(dlerror());
    TCupsLibrary found;
    String missing;
    auto take = [&]<typename TFunction>(TFunction& function, const char* name) {
        function = reinterpret_cast<TFunction>(dlsym(library, name));
        // Later misses don't replace the first name, which is the one the message reports.
        if (!function && missing.empty()) missing = name;
    };
    take(found.cupsAddIntegerOption, "cupsAddIntegerOption");
    take(found.cupsAddOption, "cupsAddOption");
    take(found.cupsCancelJob2, "cupsCancelJob2");
    take(found.cupsCreateJob, "cupsCreateJob");
    take(found.cupsFinishDocument, "cupsFinishDocument");
    take(found.cupsFreeDests, "cupsFreeDests");
    take(found.cupsFreeOptions, "cupsFreeOptions");
    take(found.cupsGetDests2, "cupsGetDests2");
    take(found.cupsGetOption, "cupsGetOption");
    take(found.cupsLastErrorString, "cupsLastErrorString");
    take(found.cupsStartDocument, "cupsStartDocument");
    take(found.cupsWriteRequestData, "cupsWriteRequestData");
    take(found.pwgMediaForLegacy, "pwgMediaForLegacy");
    take(found.pwgMediaForPPD, "pwgMediaForPPD");
    take(found.pwgMediaForPWG, "pwgMediaForPWG");
    // The library stays open on success, because closing it would leave the pointers in the table
    // dangling.
    if (missing.empty()) return found;
    dlclose(library);
    return CupsUnusable(soname + " has no " + missing);
}

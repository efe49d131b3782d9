/*
 * Opens libpq at run time and gives the engine its functions as a table of pointers, so calls go
 * through that table and not through linked symbols. The first call of Libpq() has LoadLibpq open
 * the library and look up each function by name, and later calls return the same table. A failure
 * on the way ends in LibpqMissing, which raises the engine error, so a caller never gets a
 * half-filled table.
 */
#include "platform/data/postgres_library.h"

#include <dlfcn.h>

#include "platform/data/engine_errors.h"
#include "platform/rtl/scope_exit.h"

namespace {

// Raises two errors together, the general message first and then the loader's reason.
[[noreturn]] void LibpqMissing(const String& reason) {
    throw EDBEngineError({TDBError(eeCannotConnect, EngineErrorMessage(eeCannotConnect)),
                          TDBError(eeCannotConnect, "The PostgreSQL client library cannot be used: " + reason)});
}

}  // namespace

const TLibpq& Libpq() {
    // A local static is initialised once, even with threads racing here. If LoadLibpq throws, it
    // stays uninitialised and the next call runs the load again.
    static const TLibpq libpq = LoadLibpq("libpq.so.5");
    return libpq;
}

TLibpq LoadLibpq(const String& soname) {
    // Every symbol bound now: a dependency missing fails here, not later in
    // the middle of a call.
    void* library = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) LibpqMissing(dlerror());
    // Kept open once its functions are taken: they live as long as the program.
    TScopeFail close([&] { dlclose(library); });
    TLibpq found;
    // The cast takes its type from the member, which the header declares from libpq's own
    // prototype, so the two cannot drift apart.
    auto take = [&]<typename TFunction>(TFunction& function, const char* name) {
        function = reinterpret_cast<TFunction>(dlsym(library, name));
        if (!function) LibpqMissing(soname + " has no " + name);
    };
    // A function added to TLibpq needs a line here too, or its pointer stays null.
    take(found.PQcancel, "PQcancel");
    take(found.PQclear, "PQclear");
    take(found.PQcmdStatus, "PQcmdStatus");
    take(found.PQcmdTuples, "PQcmdTuples");
    take(found.PQconnectdbParams, "PQconnectdbParams");
    take(found.PQconninfoFree, "PQconninfoFree");
    take(found.PQconninfoParse, "PQconninfoParse");
    take(found.PQdescribePrepared, "PQdescribePrepared");
    take(found.PQerrorMessage, "PQerrorMessage");
    take(found.PQescapeLiteral, "PQescapeLiteral");
    take(found.PQexec, "PQexec");
    take(found.PQfinish, "PQfinish");
    take(found.PQfname, "PQfname");
    take(found.PQfreeCancel, "PQfreeCancel");
    take(found.PQfreemem, "PQfreemem");
    take(found.PQftype, "PQftype");
    take(found.PQgetCancel, "PQgetCancel");
    take(found.PQgetResult, "PQgetResult");
    take(found.PQgetisnull, "PQgetisnull");
    take(found.PQgetlength, "PQgetlength");
    take(found.PQgetvalue, "PQgetvalue");
    take(found.PQnfields, "PQnfields");
    take(found.PQnparams, "PQnparams");
    take(found.PQntuples, "PQntuples");
    take(found.PQparamtype, "PQparamtype");
    take(found.PQprepare, "PQprepare");
    take(found.PQresultErrorField, "PQresultErrorField");
    take(found.PQresultStatus, "PQresultStatus");
    take(found.PQsendQuery, "PQsendQuery");
    take(found.PQsendQueryPrepared, "PQsendQueryPrepared");
    take(found.PQsetNoticeProcessor, "PQsetNoticeProcessor");
    take(found.PQsetSingleRowMode, "PQsetSingleRowMode");
    take(found.PQstatus, "PQstatus");
    take(found.PQtransactionStatus, "PQtransactionStatus");
    return found;
}

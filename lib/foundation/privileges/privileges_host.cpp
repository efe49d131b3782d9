/*
 * Keeps the installed host in one unowned pointer, null until set.
 */
#include "lib/foundation/privileges/privileges_host.h"

namespace {

TQzPrivilegesHost* currentHost = nullptr;

}  // namespace

void SetPrivilegesHost(TQzPrivilegesHost* host) { currentHost = host; }

TQzPrivilegesHost* PrivilegesHost() { return currentHost; }

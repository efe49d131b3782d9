#pragma once
// What the privileges need of the active application component: the
// component itself, its privileges package, its PrivilegesKey and
// PathPrivileges. The application component installs a host; without one
// there is no active application (every reference has level 2, files are
// checked against a blank key, the package directory is the program's folder).
#include "platform/rtl/types.h"

class TComponent;
class TQzPkgPrivileges;

class TQzPrivilegesHost {
public:
    virtual ~TQzPrivilegesHost() = default;
    // The active application component; null when there is none.
    virtual TComponent* ActiveApplication() const = 0;
    // Whether `component` is an application component (active or not).
    virtual bool IsApplication(const TComponent* component) const = 0;
    // The active application's privileges package.
    virtual TQzPkgPrivileges* Privileges() const = 0;
    virtual String PrivilegesKey() const = 0;
    virtual String PathPrivileges() const = 0;
};

// The caller keeps `host`; null removes it.
void SetPrivilegesHost(TQzPrivilegesHost* host);
TQzPrivilegesHost* PrivilegesHost();

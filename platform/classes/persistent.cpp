/*
 * Copies one object into another by double dispatch: Assign hands the work to the source's
 * AssignTo, and the base AssignTo raises an error that names both classes.
 */
#include "platform/classes/persistent.h"

#include "platform/rtl/exceptions.h"

QZ_DEFINE_CLASS(TPersistent)

namespace {
[[noreturn]] void AssignError(const char* source, const TPersistent* dest) {
    throw EConvertError(String("Cannot assign a ") + source + " to a " + dest->ClassName());
}
}  // namespace

void TPersistent::Assign(const TPersistent* source) {
    if (!source) AssignError("nil", this);
    source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) const { AssignError(ClassType()->Name, dest); }

String TPersistent::GetNamePath() const {
    String result = ClassName();
    if (const TPersistent* owner = GetOwner()) {
        const String ownerPath = owner->GetNamePath();
        // An owner whose own path is empty adds no leading dot; under "Form1", a TFont gives
        // "Form1.TFont".
        if (!ownerPath.empty()) result = ownerPath + "." + result;
    }
    return result;
}

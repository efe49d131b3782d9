/*
 * Both functions end in the same throw: the formatting one builds its text first, then leaves the
 * name prefix to the plain one.
 */
#include "platform/data/db_errors.h"

#include "platform/classes/component.h"

void DatabaseError(const String& message, const TComponent* component) {
    if (component && !component->Name().empty()) throw EDatabaseError(component->Name() + ": " + message);
    throw EDatabaseError(message);
}

void DatabaseErrorFmt(std::string_view fmt, std::initializer_list<TVarRec> args, const TComponent* component) {
    DatabaseError(Format(fmt, args), component);
}

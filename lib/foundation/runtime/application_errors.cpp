/*
 * Recovers the type of the exception in flight by rethrowing it, then passes it to the one
 * installed handler or lets it travel on.
 */
#include "lib/foundation/runtime/application_errors.h"

#include <exception>

namespace {

TQzApplicationExceptionHandler& Handler() {
    static TQzApplicationExceptionHandler handler;
    return handler;
}

}  // namespace

void SetApplicationExceptionHandler(TQzApplicationExceptionHandler handler) { Handler() = std::move(handler); }

void HandleApplicationException(TObject* sender) {
    if (!Handler()) throw;
    try {
        throw;
    } catch (const Exception& error) {
        Handler()(sender, error);
    }
}

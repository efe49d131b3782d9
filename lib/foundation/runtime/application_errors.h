#pragma once
// Errors that must not stop what is under way (a form being read, a deferred
// load) are reported the way the application shows errors, and the work goes
// on. The application object installs the reporter.
#include <functional>

#include "platform/rtl/exceptions.h"

class TObject;

using TQzApplicationExceptionHandler = std::function<void(TObject* sender, const Exception& error)>;
// An empty handler uninstalls.
void SetApplicationExceptionHandler(TQzApplicationExceptionHandler handler);

// Call inside a catch block: hands the exception being handled to the
// installed reporter. Without a reporter, or for anything that is not an
// Exception, the exception travels on, so that no error is lost.
void HandleApplicationException(TObject* sender);

#pragma once
// What a user is told of an error of the data engine or of a dataset: the
// "System" message of the user's language, after the fields it concerns in
// parentheses, as the library's own errors read. Errors that are no user's
// concern (a statement a program got wrong) keep their own text.
#include "platform/rtl/exceptions.h"

String UserErrorText(const Exception& error);

/*
 * Keeps the single set of window calls that the program shares, made at the first request.
 */
#include "programs/controltour/pages/shell_calls.h"

TCtShellCalls& CtShellCalls() {
    static TCtShellCalls calls;
    return calls;
}

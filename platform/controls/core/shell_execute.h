#pragma once
// Opening a document or address with the desktop's preferred program.
#include <cstdint>

#include "platform/windows/window_types.h"

// Results below 33 are failures, as callers of the shell have always read them.
enum : intptr_t {
    ERROR_FILE_NOT_FOUND = 2,
    SE_ERR_NOASSOC = 31,
};

// Hands `file` to xdg-open for the verb "open" (a null or empty verb means the
// same). Answers a value above 32 once the opener is started; ERROR_FILE_NOT_FOUND
// for a local file that does not exist (relative names are taken against
// `directory` when given); SE_ERR_NOASSOC for any other verb, for parameters
// (xdg-open takes none) or when no opener can be started. The owner window and
// the show command are accepted as callers pass them; the opener decides how
// its program appears.
intptr_t ShellExecute(HWND owner, const char* operation, const char* file, const char* parameters,
                      const char* directory, int showCommand);

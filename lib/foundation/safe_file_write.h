#pragma once
// Writing a file without risking the one already there.
#include <functional>

#include "platform/rtl/types.h"

class TStream;

// Writes through `write` into a temporary file beside `fileName`, then renames
// it over `fileName` in one step. On any failure the temporary file is
// removed, the old file stays as it was and the error travels on.
void WriteFileReplacing(const String& fileName, const std::function<void(TStream& stream)>& write);

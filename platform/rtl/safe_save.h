#pragma once
// Replacing a file so that, whatever happens, the file is either the old one
// or the whole new one: the new contents go to a temporary file of a name of
// its own in the same folder, are flushed to disk, and the temporary file is
// renamed over the old one in one step; the folder is flushed after, so that
// the rename survives a power cut too.
#include <sys/types.h>

#include <functional>

#include "platform/rtl/types.h"

class TStream;

// Writes through `write` (from position 0 of an empty stream), then replaces
// `fileName`. On any failure the temporary file is removed, the old file
// stays as it was and an exception naming `fileName` and the reason travels
// on: EFCreateError when the temporary file cannot be made or renamed,
// EWriteError when writing or flushing it fails; what `write` raises travels
// on unchanged.
void WriteFileReplacing(const String& fileName, const std::function<void(TStream& stream)>& write);

// The system calls of a safe save that can fail half-way. Tests replace them
// to make one step fail; everything else leaves them alone.
struct TSafeSaveCalls {
    ssize_t (*Write)(int handle, const void* buffer, size_t count);
    int (*Sync)(int handle);
    int (*Rename)(const char* oldName, const char* newName);
};
TSafeSaveCalls& SafeSaveCalls();

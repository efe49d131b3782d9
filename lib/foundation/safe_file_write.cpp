/*
 * Saves a file by writing a temporary one and renaming it over the target, so readers of the
 * target name never meet a half-written file.
 */
#include "lib/foundation/safe_file_write.h"

#include <unistd.h>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/rtl/streams.h"

void WriteFileReplacing(const String& fileName, const std::function<void(TStream& stream)>& write) {
    // The process id keeps two programs saving the same file apart.
    const String temporary = fileName + "." + std::to_string(getpid()) + ".tmp";
    try {
        {
            // The inner scope closes the stream before the rename.
            TFileStream stream(temporary, fmCreate);
            write(stream);
        }
        if (!RenameFile(temporary, fileName)) throw EFCreateError("Cannot create file \"" + fileName + "\"");
    } catch (...) {
        // Reached for a failed write and a failed rename alike.
        DeleteFile(temporary);
        throw;
    }
}

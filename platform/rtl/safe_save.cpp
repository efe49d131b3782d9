#include "platform/rtl/safe_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/rtl/error_reason.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/streams.h"

namespace {

[[noreturn]] void RaiseCreate(const String& fileName, int error) {
    throw EFCreateError("Cannot create file \"" + fileName + "\". " + ErrorReason(error));
}

[[noreturn]] void RaiseWrite(const String& fileName, int error) {
    throw EWriteError("Cannot write file \"" + fileName + "\". " + ErrorReason(error));
}

// A name no other saver uses at the same moment: the process, a counter of
// this process's saves, and O_EXCL against whatever else lies in the folder.
int CreateTemporary(const String& fileName, String& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0;; ++attempt) {
        temporary = fileName + "." + std::to_string(getpid()) + "." + std::to_string(counter++) + ".tmp";
        // The mode before the umask, as for any file the program creates.
        const int handle = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle >= 0) return handle;
        if (errno != EEXIST || attempt == 100) RaiseCreate(fileName, errno);
    }
}

// The temporary file as a stream to write: every failure raises at once
// with the reason, rather than ending in a short count without one.
class TSaveStream : public TStream {
public:
    TSaveStream(int handle, const String& fileName) : FHandle(handle), FFileName(fileName) {}

    Int64 Read(void*, Int64) override { return 0; }
    Int64 Write(const void* buffer, Int64 count) override {
        const auto* bytes = static_cast<const char*>(buffer);
        for (Int64 done = 0; done < count;) {
            const ssize_t written = SafeSaveCalls().Write(FHandle, bytes + done, static_cast<size_t>(count - done));
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) RaiseWrite(FFileName, written < 0 ? errno : ENOSPC);
            done += written;
        }
        return count > 0 ? count : 0;
    }
    Int64 Seek(Int64 offset, TSeekOrigin origin) override {
        const int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
        const off_t position = ::lseek(FHandle, offset, whence);
        if (position < 0) throw EStreamError("Invalid stream position");
        return position;
    }
    void SetSize(Int64 newSize) override {
        if (::ftruncate(FHandle, newSize) != 0) RaiseWrite(FFileName, errno);
        if (Position() > newSize) Seek(newSize, soBeginning);
    }

private:
    int FHandle;
    const String& FFileName;
};

void Sync(int handle, const String& fileName) {
    while (SafeSaveCalls().Sync(handle) != 0)
        if (errno != EINTR) RaiseWrite(fileName, errno);
}

// The rename is an entry of the folder: only flushing the folder makes it
// last. The new file is in place by then, so a folder that cannot be
// flushed (some file systems refuse) is no reason to report a failure.
void SyncFolder(const String& fileName) {
    String folder = ExtractFilePath(fileName);
    if (folder.empty()) folder = ".";
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    while (SafeSaveCalls().Sync(handle) != 0 && errno == EINTR) {}
    ::close(handle);
}

}  // namespace

TSafeSaveCalls& SafeSaveCalls() {
    static TSafeSaveCalls calls{::write, ::fsync, ::rename};
    return calls;
}

void WriteFileReplacing(const String& fileName, const std::function<void(TStream& stream)>& write) {
    String temporary;
    int handle = CreateTemporary(fileName, temporary);
    {
        // A failed save leaves the old file as it was and no temporary beside it.
        const TScopeFail dropTemporary([&handle, &temporary] {
            if (handle >= 0) ::close(handle);
            std::remove(temporary.c_str());
        });
        TSaveStream stream(handle, fileName);
        write(stream);
        Sync(handle, fileName);
        const int closed = ::close(handle);
        handle = -1;
        // A file system that writes on close reports its failure there.
        if (closed != 0 && errno != EINTR) RaiseWrite(fileName, errno);
        if (SafeSaveCalls().Rename(temporary.c_str(), fileName.c_str()) != 0) RaiseCreate(fileName, errno);
    }
    SyncFolder(fileName);
}

// TFileStream, with the sharing modes kept by a registry of this process's
// open file streams and mirrored to other processes by flock.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/rtl/error_reason.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

QZ_DEFINE_CLASS(TFileStream)

struct TFileStream::TShareEntry {
    // Device and inode together identify the file itself, so a second path or a link to the same
    // file still meets the entries of the first.
    dev_t Device;
    ino_t Inode;
    bool Reads;
    bool Writes;
    bool DeniesRead;
    bool DeniesWrite;

    // Tests both directions, since either stream may be the one that denies. Two readers that each
    // deny writing get along because neither writes; a reader that denies writing conflicts with a
    // later read-write stream even if that one denies nothing.
    bool ConflictsWith(const TShareEntry& other) const {
        return (Reads && other.DeniesRead) || (Writes && other.DeniesWrite) || (other.Reads && DeniesRead) ||
               (other.Writes && DeniesWrite);
    }
};

namespace {
// Holds borrowed pointers: each stream owns its entry through FShare and takes it out of Open in
// its destructor. Open may only be touched with Lock held.
struct TShareRegistry {
    std::mutex Lock;
    std::vector<const TFileStream::TShareEntry*> Open;
};

// Built on first use, so a stream opened while other globals are still being initialised finds it
// ready.
TShareRegistry& ShareRegistry() {
    static TShareRegistry registry;
    return registry;
}

// A file stream cannot be opened: the message names the file and the reason.
class TOpenFailure {
public:
    TOpenFailure(const String& fileName, bool creating) : FFileName(fileName), FCreating(creating) {}

    // Takes the error as a value because closing the handle on the way here may overwrite errno.
    [[noreturn]] void Raise(int error) const {
        if (FCreating) throw EFCreateError("Cannot create file \"" + FFileName + "\". " + ErrorReason(error));
        throw EFOpenError("Cannot open file \"" + FFileName + "\". " + ErrorReason(error));
    }

private:
    const String& FFileName;
    bool FCreating;
};

// Other processes only learn of a sharing mode through an advisory lock, which
// knows just shared and exclusive: a stream that denies everything locks
// exclusively, one that denies something locks shared.
int FlockOperation(const TFileStream::TShareEntry& entry) {
    if (entry.DeniesRead && entry.DeniesWrite) return LOCK_EX;
    if (entry.DeniesRead || entry.DeniesWrite) return LOCK_SH;
    // Tells the constructor to skip flock altogether.
    return 0;
}

void CloseHandle(int handle) {
    // Retrying close after EINTR could close a descriptor another thread just got.
    ::close(handle);
}
}  // namespace

// Decodes the mode, opens the file, and only then settles sharing, because the entry needs the
// device and inode of the opened file. A constructor that throws gets no destructor call, so each
// check that fails after the open closes the handle itself before raising.
TFileStream::TFileStream(const String& fileName, Word mode) : FFileName(fileName) {
    const bool creating = (mode & 0xFF00) == fmCreate;
    const TOpenFailure failure(FFileName, creating);

    auto entry = std::make_unique<TShareEntry>();
    // Keeps the descriptor out of programs started by exec. A flock lock lives as long as some
    // descriptor of that open, so an inherited one would hold the lock after this stream is gone.
    int flags = O_CLOEXEC;
    if (creating) {
        // Not truncated yet: a stream that may not share the file must leave it as it was.
        flags |= O_RDWR | O_CREAT;
        entry->Reads = entry->Writes = true;
    } else {
        // Consulted only when opening; a created file is both readable and writable whatever these
        // bits say.
        switch (mode & 0x0003) {
            case fmOpenRead:
                flags |= O_RDONLY;
                entry->Reads = true;
                entry->Writes = false;
                break;
            case fmOpenWrite:
                flags |= O_WRONLY;
                entry->Reads = false;
                entry->Writes = true;
                break;
            case fmOpenReadWrite:
                flags |= O_RDWR;
                entry->Reads = entry->Writes = true;
                break;
            // Raised before the open, so there is no handle to release yet.
            default: failure.Raise(EINVAL);
        }
    }
    switch (mode & 0x00F0) {
        case fmShareCompat:
        case fmShareExclusive: entry->DeniesRead = entry->DeniesWrite = true; break;
        case fmShareDenyWrite:
            entry->DeniesRead = false;
            entry->DeniesWrite = true;
            break;
        case fmShareDenyRead:
            entry->DeniesRead = true;
            entry->DeniesWrite = false;
            break;
        case fmShareDenyNone: entry->DeniesRead = entry->DeniesWrite = false; break;
        default: failure.Raise(EINVAL);
    }

    int handle;
    do handle = ::open(fileName.c_str(), flags, 0666);
    while (handle < 0 && errno == EINTR);
    if (handle < 0) failure.Raise(errno);

    // Asks the descriptor rather than the name, which could point to another file by now.
    struct stat status {};
    // Opening a folder read-only succeeds on POSIX systems, so folders are turned away here. If
    // fstat itself fails, status is still all zero, S_ISDIR is false and errno supplies the
    // reason.
    if (::fstat(handle, &status) != 0 || S_ISDIR(status.st_mode)) {
        const int error = S_ISDIR(status.st_mode) ? EISDIR : errno;
        CloseHandle(handle);
        failure.Raise(error);
    }
    entry->Device = status.st_dev;
    entry->Inode = status.st_ino;

    TShareRegistry& registry = ShareRegistry();
    // Held from the check until the entry is registered; otherwise two threads could both find no
    // conflict and both open the file.
    std::lock_guard guard(registry.Lock);
    int error = 0;
    for (const TShareEntry* other : registry.Open)
        if (other->Device == entry->Device && other->Inode == entry->Inode && entry->ConflictsWith(*other))
            error = EBUSY;
    if (!error) {
        if (const int operation = FlockOperation(*entry); operation != 0) {
            int result;
            // LOCK_NB makes a lock held elsewhere an immediate failure; waiting would block the
            // other streams of this process on the registry. The refusal becomes EBUSY, the same
            // reason a conflict inside the process gives.
            do result = ::flock(handle, operation | LOCK_NB);
            while (result != 0 && errno == EINTR);
            if (result != 0) error = errno == EWOULDBLOCK ? EBUSY : errno;
        }
    }
    if (!error && creating && ::ftruncate(handle, 0) != 0) error = errno;
    if (error) {
        CloseHandle(handle);
        failure.Raise(error);
    }
    registry.Open.push_back(entry.get());
    FHandle = handle;
    FShare = std::move(entry);
}

TFileStream::~TFileStream() {
    // Closed before it leaves the registry, so that an open that the registry
    // lets through never meets this stream's lock.
    CloseHandle(FHandle);
    TShareRegistry& registry = ShareRegistry();
    std::lock_guard guard(registry.Lock);
    // The constructor registered this entry, so the search finds it. FShare frees the entry only
    // after this body ends, so the registry is not left with a dangling pointer.
    registry.Open.erase(std::find(registry.Open.begin(), registry.Open.end(), FShare.get()));
}

Int64 TFileStream::Read(void* buffer, Int64 count) {
    constexpr Int64 maxChunk = 1 << 30;
    Int64 done = 0;
    while (done < count) {
        const ssize_t n =
            ::read(FHandle, static_cast<char*>(buffer) + done, static_cast<size_t>(std::min(count - done, maxChunk)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    return done;
}

// Continues after partial writes as Read does. A failure such as a full disk shows only as a
// result below count, with the bytes before it already written.
Int64 TFileStream::Write(const void* buffer, Int64 count) {
    constexpr Int64 maxChunk = 1 << 30;
    Int64 done = 0;
    while (done < count) {
        const ssize_t n = ::write(FHandle, static_cast<const char*>(buffer) + done,
                                  static_cast<size_t>(std::min(count - done, maxChunk)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    return done;
}

Int64 TFileStream::Seek(Int64 offset, TSeekOrigin origin) {
    int whence;
    switch (origin) {
        case soBeginning: whence = SEEK_SET; break;
        case soCurrent: whence = SEEK_CUR; break;
        case soEnd: whence = SEEK_END; break;
        default: throw EStreamError("Invalid stream position");
    }
    const off_t position = ::lseek(FHandle, offset, whence);
    if (position < 0) throw EStreamError("Invalid stream position");
    return position;
}

Int64 TFileStream::Size() const {
    struct stat status {};
    if (::fstat(FHandle, &status) != 0) throw EStreamError(ErrorReason(errno));
    return status.st_size;
}

// ftruncate leaves the file offset alone. With the position at 100 and a new size of 40, the next
// write would leave a gap of zeros from 40 to 100, so the position is pulled back to 40. Growing
// the file keeps the position.
void TFileStream::SetSize(Int64 newSize) {
    if (newSize < 0) throw EStreamError("Invalid stream size");
    const Int64 position = Position();
    int result;
    do result = ::ftruncate(FHandle, newSize);
    while (result != 0 && errno == EINTR);
    if (result != 0) throw EStreamError(ErrorReason(errno));
    if (position > newSize) Seek(newSize, soBeginning);
}

#include "journeys/read_only_path.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

// Runs between fork and exec: plain calls only, no allocation.
bool WriteProcFile(const char* name, const char* text) {
    const int file = ::open(name, O_WRONLY | O_CLOEXEC);
    if (file < 0) return false;
    const auto length = static_cast<ssize_t>(std::strlen(text));
    const bool written = ::write(file, text, static_cast<size_t>(length)) == length;
    ::close(file);
    return written;
}

// A remount inside a user namespace must keep the flags the mount below
// it has; they are taken over as they are.
unsigned long KeptMountFlags(const std::filesystem::path& path) {
    struct statvfs status {};
    if (::statvfs(path.c_str(), &status) != 0) return 0;
    unsigned long flags = 0;
    if (status.f_flag & ST_NOSUID) flags |= MS_NOSUID;
    if (status.f_flag & ST_NODEV) flags |= MS_NODEV;
    if (status.f_flag & ST_NOEXEC) flags |= MS_NOEXEC;
    if (status.f_flag & ST_NOATIME) flags |= MS_NOATIME;
    if (status.f_flag & ST_NODIRATIME) flags |= MS_NODIRATIME;
    if (status.f_flag & ST_RELATIME) flags |= MS_RELATIME;
    return flags;
}

}  // namespace

bool MountReadOnly(const std::filesystem::path& path) {
    char uidMap[64], gidMap[64];
    std::snprintf(uidMap, sizeof uidMap, "%u %u 1", ::geteuid(), ::geteuid());
    std::snprintf(gidMap, sizeof gidMap, "%u %u 1", ::getegid(), ::getegid());
    const unsigned long kept = KeptMountFlags(path);
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // The same user inside as outside, so that the files stay its own.
    if (!WriteProcFile("/proc/self/setgroups", "deny") || !WriteProcFile("/proc/self/uid_map", uidMap) ||
        !WriteProcFile("/proc/self/gid_map", gidMap))
        return false;
    return ::mount(path.c_str(), path.c_str(), nullptr, MS_BIND | MS_REC, nullptr) == 0 &&
           ::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY | kept, nullptr) == 0;
}

bool ReadOnlyMountsWork(const std::filesystem::path& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        const bool readOnly = MountReadOnly(path) && ::access(path.c_str(), W_OK) != 0;
        ::_exit(readOnly ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#include "platform/windows/wake_descriptor.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/rtl/error_reason.h"
#include "platform/rtl/exceptions.h"

TWakeDescriptor::TWakeDescriptor() : FDescriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (FDescriptor < 0) throw EOSError("Cannot wait for events: " + ErrorReason(errno));
}

TWakeDescriptor::~TWakeDescriptor() { ::close(FDescriptor); }

void TWakeDescriptor::Raise() {
    const uint64_t one = 1;
    // Only a counter at its limit refuses the write, and that is raised already.
    while (::write(FDescriptor, &one, sizeof one) < 0 && errno == EINTR) {}
}

bool TWakeDescriptor::Wait(int input, int timeoutMs) {
    pollfd watched[2] = {{FDescriptor, POLLIN, 0}, {input, POLLIN, 0}};
    // A signal ends the wait early; the caller waits again for what is left.
    if (::poll(watched, input < 0 ? 1 : 2, timeoutMs) <= 0 || !(watched[0].revents & POLLIN)) return false;
    uint64_t count = 0;
    while (::read(FDescriptor, &count, sizeof count) < 0 && errno == EINTR) {}
    return true;
}

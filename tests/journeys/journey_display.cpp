/*
 * Runs an X server and a window manager as child processes, and makes pictures of their screen.
 * The constructor goes in a fixed order: Xvfb reports its number through a pipe, DISPLAY is set,
 * this process connects, and openbox is started and waited for. When a step after the server's
 * start fails, it ends by hand what it had started, since the destructor does not run for an
 * object whose constructor throws. The pointer's position is remembered here, because the words
 * for the next move depend on it.
 */
#include "journeys/journey_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_snapshot.h"
#include "smoke/x11_screen.h"

namespace {

constexpr int DisplayStartMs = 20000;

bool ToolFound(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// The child's streams go nowhere: a server left behind must not keep the
// test runner waiting on them.
pid_t StartQuietly(const std::vector<std::string>& arguments, int keepOpen) {
    const pid_t child = ::fork();
    // The parent leaves here with the child's id, or with -1 when the fork failed, which
    // EndQuietly passes over.
    if (child != 0) return child;
    ::setpgid(0, 0);
    const int nothing = ::open("/dev/null", O_RDWR);
    ::dup2(nothing, 0);
    ::dup2(nothing, 1);
    ::dup2(nothing, 2);
    // Descriptors inherited from the test runner are closed, except the pipe end that Xvfb is to
    // write to.
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepOpen) ::close(fd);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

void EndQuietly(pid_t child) {
    if (child <= 0) return;
    ::kill(child, SIGTERM);
    // The child gets 200 times 10 ms, about 2 s, to end by itself before it is killed.
    for (int i = 0; i < 200; ++i) {
        if (::waitpid(child, nullptr, WNOHANG) == child) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

// The display number Xvfb writes once it listens, or empty when it does not
// within the bound.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(DisplayStartMs);
    while (std::chrono::steady_clock::now() < end) {
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, 100) <= 0) continue;
        char c = 0;
        const ssize_t count = ::read(fd, &c, 1);
        // End of file stops the reading as the newline does; it comes when Xvfb ends early,
        // because the constructor has closed its own write end.
        if (count <= 0 || c == '\n') break;
        number += c;
    }
    return number;
}

}  // namespace

bool JourneyToolsInstalled() { return ToolFound("openbox") && ToolFound("xdotool"); }

TJourneyDisplay::TJourneyDisplay() {
    int numberPipe[2];
    if (::pipe(numberPipe) != 0) throw EJourneyFailure("No pipe for Xvfb's display number");
    FServer =
        StartQuietly({"Xvfb", "-displayfd", std::to_string(numberPipe[1]), "-screen", "0",
                      std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + "x24", "-nolisten", "tcp"},
                     numberPipe[1]);
    ::close(numberPipe[1]);
    const std::string number = ReadDisplayNumber(numberPipe[0]);
    ::close(numberPipe[0]);
    if (number.empty()) {
        EndQuietly(FServer);
        throw EJourneyFailure("Xvfb did not start");
    }
    // A number "99" becomes ":99"; programs started from here on inherit it through DISPLAY.
    FName = ":" + number;
    ::setenv("DISPLAY", FName.c_str(), 1);
    if (!OpenX11Screen()) {
        EndQuietly(FServer);
        throw EJourneyFailure("The X display " + FName + " cannot be opened");
    }
    FWindowManager = StartQuietly({"openbox", "--sm-disable"}, -1);
    bool announced = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(DisplayStartMs);
    while (!announced && std::chrono::steady_clock::now() < end) {
        announced = X11WindowManagerRuns();
        if (!announced) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A window manager that has announced itself must also take new windows before the journey may
    // begin.
    if (!announced || !X11WindowManagerTakesNewWindows(DisplayStartMs)) {
        CloseX11Screen();
        EndQuietly(FWindowManager);
        EndQuietly(FServer);
        throw EJourneyFailure("openbox did not come up on " + FName);
    }
}

TJourneyDisplay::~TJourneyDisplay() { EndServer(); }

void TJourneyDisplay::EndServer() {
    // The journey's own connection goes first: Xlib ends a program whose server goes away.
    CloseX11Screen();
    EndQuietly(FWindowManager);
    EndQuietly(FServer);
    // With both ids at -1 the destructor can run EndServer again and signal no process.
    FWindowManager = FServer = -1;
}

std::filesystem::path TJourneyDisplay::PictureFolder() {
    const char* output = std::getenv("QZ_TEST_OUTPUT");
    const std::filesystem::path folder =
        (output ? std::filesystem::path(output) : std::filesystem::temp_directory_path()) / "journeys";
    std::filesystem::create_directories(folder);
    return folder;
}

void TJourneyDisplay::SaveScreen(const std::string& fileName) const {
    const std::vector<uint32_t> pixels = X11ScreenPixels(0, 0, ScreenWidth, ScreenHeight);
    // Without pixels no file is written and nothing is raised.
    if (pixels.empty()) return;
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(ScreenWidth, ScreenHeight);
    for (int y = 0; y < ScreenHeight; ++y)
        std::copy_n(pixels.begin() + ptrdiff_t(y) * ScreenWidth, ScreenWidth, picture.ScanLine(y));
    SaveBitmapAsPng(picture.Handle(), (PictureFolder() / fileName).string());
}

// Records (x, y) as the place reached, so the words returned are meant to be run, and in the order
// they were asked for. A first call for (640, 512), the starting place, gives "mousemove 640 512"
// without --sync.
std::string TJourneyDisplay::PointerTo(int x, int y) {
    // --sync waits until the pointer has left where it was, and a pointer
    // already at (x, y) never leaves it: xdotool gives up after 15 s.
    const bool there = FPointer == std::pair{x, y};
    FPointer = {x, y};
    return std::string(there ? "mousemove " : "mousemove --sync ") + std::to_string(x) + " " + std::to_string(y);
}

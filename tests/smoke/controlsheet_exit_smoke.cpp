// ControlSheet as a user runs it, on a real X server through the SDL back end
// under a window manager: a real click on its frame's close caption button
// ends the program, which must leave with exit code 0 (one that crashes or
// hangs on its way out fails). Exit code 0 passes, 77 skips, 1 fails.
//   controlsheet_exit_smoke PATH_OF_CONTROLSHEET
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "sample_smoke.h"
#include "tests/support/kept_file.h"

extern char** environ;

int main(int argc, char** argv) {
    const char* const program = "controlsheet_exit_smoke";
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATH_OF_CONTROLSHEET\n", program);
        return 1;
    }
    if (const int started = StartSampleWindowManager(program)) return started;
    // The program saves where it stood into the variables file beside it.
    const TKeptFile variables(std::filesystem::path(argv[1]).parent_path() / "ControlSheet.pva");
    setenv("QZ_BACKEND", "sdl", 1);
    pid_t child = 0;
    char* const arguments[] = {argv[1], nullptr};
    if (posix_spawn(&child, argv[1], nullptr, nullptr, arguments, environ) != 0)
        return SampleSmokeFails(program, "ControlSheet did not start");

    // The close caption button: 18 pixels square at (468, 4) of the frameless window.
    const std::string click =
        "xdotool search --sync --name '^Form1$' mousemove --window %1 477 13 click 1 >/dev/null 2>&1";
    int status = 0;
    bool ended = false;
    for (int attempt = 0; attempt < 20 && !ended; ++attempt) {
        std::system(click.c_str());
        for (int wait = 0; wait < 50 && !ended; ++wait) {
            ended = waitpid(child, &status, WNOHANG) == child;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return SampleSmokeFails(program, "the close caption button did not end the program");
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return SampleSmokeFails(program, "the program did not end cleanly after its close caption button");
    EndSampleWindowManager();
    std::puts("controlsheet_exit_smoke: passed");
    return 0;
}

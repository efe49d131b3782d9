// How long each program takes to start and to close as its users run it:
// started as built on SDL under a window manager (a display of its own, as
// the journeys have), beside an empty form of the platform started and closed
// the same way. Start: from the program's launch until its first window
// answers as shown, splash or form (so a splash's minimum showing time is not
// counted). Close: from the window manager's close (Alt+F4 on the main window)
// until the process has ended.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "journeys/gridtour_steps.h"
#include "journeys/journey_display.h"
#include "journeys/journey_program.h"

namespace {

using TClock = std::chrono::steady_clock;

struct TProgramCase {
    const char* File;      // the program as built
    const char* Folder;    // the folder of its files the build writes
    const char* MainForm;  // the form whose close ends it
    bool LogsIn;           // GridTour's main form comes after a login
};

TJourneyDisplay& Display() {
    static TJourneyDisplay display;
    return display;
}

double Seconds(TClock::time_point from) { return std::chrono::duration<double>(TClock::now() - from).count(); }

bool AnyFormShown(TJourneyProgram& program) {
    for (const TJourneyForm& form : program.Forms())
        if (form.Rect.Width > 0 && form.Rect.Height > 0) return true;
    return false;
}

// A start, and the wait until `form` is the active window the close goes to.
void Start(TJourneyProgram& program, const TProgramCase& programCase, double& startSeconds) {
    const TClock::time_point launched = TClock::now();
    program.StartAnswering();
    program.WaitFor(
        "the first window", [&] { return AnyFormShown(program); }, 60000);
    startSeconds = Seconds(launched);
    if (programCase.LogsIn) {
        program.WaitForForm("FrUsers1T");
        LogInAsJohnWithClicks(program);
    }
    program.WaitFor(
        std::string("the active ") + programCase.MainForm,
        [&] {
            const std::optional<TJourneyForm> main = program.FindForm(programCase.MainForm);
            return main && main->Active;
        },
        60000);
}

double Close(TJourneyProgram& program) {
    const TClock::time_point asked = TClock::now();
    program.Key("alt+F4");
    while (program.Running()) {
        if (Seconds(asked) > 30) throw EJourneyFailure("the program did not end after its close");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Seconds(asked);
}

void StartAndClose(benchmark::State& state, const TProgramCase& programCase, bool measureClose) {
    if (!JourneyToolsInstalled()) {
        state.SkipWithError("openbox or xdotool is missing");
        return;
    }
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "bench-empty-files";
    std::filesystem::create_directories(empty);
    const std::filesystem::path files = *programCase.Folder ? std::filesystem::path(programCase.Folder) : empty;
    TJourneyProgram program(Display(), programCase.File, files, "bench");
    for (auto _ : state) {
        double startSeconds = 0;
        Start(program, programCase, startSeconds);
        const double closeSeconds = Close(program);
        state.SetIterationTime(measureClose ? closeSeconds : startSeconds);
    }
}

const TProgramCase EmptyForm{QZ_BENCH_EMPTY_FORM, "", "EmptyForm", false};
const TProgramCase GridTour{QZ_BENCH_GRIDTOUR, QZ_BENCH_FILES "/gridtour", "FrDemoMain", true};
const TProgramCase ControlTour{QZ_BENCH_CONTROLTOUR, QZ_BENCH_FILES "/controltour", "FrDemoMain", false};
const TProgramCase ControlSheet{QZ_BENCH_CONTROLSHEET, QZ_BENCH_FILES "/controlsheet", "Form1", false};
const TProgramCase MdiSample{QZ_BENCH_MDISAMPLE, QZ_BENCH_FILES "/mdisample", "Form1", false};

#define QZ_PROGRAM_BENCHMARKS(name)                             \
    BENCHMARK_CAPTURE(StartAndClose, name##_start, name, false) \
        ->UseManualTime()                                       \
        ->Unit(benchmark::kMillisecond)                         \
        ->Iterations(5);                                        \
    BENCHMARK_CAPTURE(StartAndClose, name##_close, name, true)  \
        ->UseManualTime()                                       \
        ->Unit(benchmark::kMillisecond)                         \
        ->Iterations(5)

QZ_PROGRAM_BENCHMARKS(EmptyForm);
QZ_PROGRAM_BENCHMARKS(GridTour);
QZ_PROGRAM_BENCHMARKS(ControlTour);
QZ_PROGRAM_BENCHMARKS(ControlSheet);
QZ_PROGRAM_BENCHMARKS(MdiSample);

}  // namespace

// A random-input run of one program, from the command line and from ctest:
//   monkey --program gridtour [--seed N] [--steps N] [--seconds N] [--keep-going] [--log]
// Without a seed it takes a new one. It prints the seed, and on a fault the
// steps and the command that replays them. 77: the display's tools are
// missing; 1: a fault was found.
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include "journeys/journey_display.h"
#include "monkey/monkey_run.h"

namespace {

// The variable the tests set, else what the build names.
std::string Variable(const std::string& name, const char* built) {
    const char* value = std::getenv(name.c_str());
    return value && *value ? value : built;
}

const char* BuiltProgram(TMonkeyProgram program) {
    switch (program) {
        case TMonkeyProgram::GridTour: return QZ_MONKEY_GRIDTOUR;
        case TMonkeyProgram::ControlTour: return QZ_MONKEY_CONTROLTOUR;
        case TMonkeyProgram::ControlSheet: return QZ_MONKEY_CONTROLSHEET;
        case TMonkeyProgram::MdiSample: return QZ_MONKEY_MDISAMPLE;
    }
    return "";
}

std::string Upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

int Usage() {
    std::cerr << "usage: monkey --program gridtour|controltour|controlsheet|mdisample [--seed N] [--steps N] "
                 "[--seconds N] [--keep-going] [--log]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    TMonkeyOptions options;
    std::string programName;
    bool seeded = false;
    bool everyStep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool valued = i + 1 < argc;
        if (argument == "--program" && valued) programName = argv[++i];
        else if (argument == "--seed" && valued) options.Seed = std::stoull(argv[++i]), seeded = true;
        else if (argument == "--steps" && valued) options.Steps = std::stoi(argv[++i]);
        else if (argument == "--seconds" && valued) options.Seconds = std::stoi(argv[++i]);
        else if (argument == "--keep-going") options.KeepGoing = true;
        else if (argument == "--log") everyStep = true;
        else return Usage();
    }
    if (!MonkeyProgramNamed(programName, options.Program)) return Usage();
    if (!seeded) options.Seed = std::random_device()() % 1000000000;
    if (!JourneyToolsInstalled()) {
        std::cout << "monkey: openbox or xdotool is not installed; skipped\n";
        return 77;
    }
    const std::string files = Variable("QZ_JOURNEY_FILES", QZ_MONKEY_FILES);
    const std::string program = Variable("QZ_JOURNEY_" + Upper(programName), BuiltProgram(options.Program));
    options.ProgramFile = program;
    options.Files = std::filesystem::path(files) / programName;
    std::cout << "monkey: " << programName << " seed " << options.Seed << std::endl;
    TMonkeyResult result;
    try {
        result = RunMonkey(options);
    } catch (const EJourneyFailure& failure) {
        std::cerr << "monkey: " << failure.what() << "\n";
        return 1;
    }
    std::cout << "monkey: " << programName << " seed " << options.Seed << ": " << result.Steps << " steps in "
              << int(result.Seconds) << " s, " << result.Faults.size() << " fault(s)\n";
    if (result.Faults.empty() && !everyStep) return 0;
    std::cout << "The steps:\n";
    for (const std::string& line : result.Log) std::cout << "  " << line << "\n";
    if (result.Faults.empty()) return 0;
    std::cout << "The faults:\n";
    for (const TMonkeyFault& fault : result.Faults) std::cout << "  step " << fault.Step << ": " << fault.What << "\n";
    std::cout << "Replay: monkey --program " << programName << " --seed " << options.Seed << " --steps "
              << result.Faults.front().Step << " --seconds 0\n";
    return 1;
}

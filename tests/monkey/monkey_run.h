#pragma once
// A random-input run of one of the programs as built: on a display of its
// own under the window manager, driven by real mouse and keys chosen from a
// seed among what the program shows (its forms' enabled controls, its menus'
// entries, keys, typed texts, closes, language and scheme picks, GridTour's
// logins of each kind of user), and checked after every step: the program
// lives, writes no sanitizer report or X error, and shows no box with an
// internal text or an English text in another language's session; its
// database is sound at the end. The same seed and number of steps give the
// same choices while the program answers the same way.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "monkey/monkey_texts.h"

struct TMonkeyOptions {
    TMonkeyProgram Program = TMonkeyProgram::GridTour;
    uint64_t Seed = 1;
    // The run ends after this many steps, or this many seconds, whichever
    // comes first (0: no bound of that kind).
    int Steps = 0;
    int Seconds = 60;
    // Goes on after a fault (the program started again where it ended) and
    // tells them all at the end.
    bool KeepGoing = false;
    // The built program and the folder of the files its build writes.
    std::filesystem::path ProgramFile;
    std::filesystem::path Files;
};

struct TMonkeyFault {
    int Step = 0;
    std::string What;
};

struct TMonkeyResult {
    int Steps = 0;
    double Seconds = 0;
    std::vector<std::string> Log;
    std::vector<TMonkeyFault> Faults;
};

// Raises EJourneyFailure where the display cannot be had.
TMonkeyResult RunMonkey(const TMonkeyOptions& options);

// "gridtour", "controltour", "controlsheet", "mdisample".
const char* MonkeyProgramName(TMonkeyProgram program);
bool MonkeyProgramNamed(const std::string& name, TMonkeyProgram& program);

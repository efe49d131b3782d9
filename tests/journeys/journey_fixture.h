#pragma once
// A journey's display and program: each test starts its own X display, and
// the program named by its environment variable (the ctest entry sets them
// to the programs as built) from a copy of the files the build writes for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "journeys/journey_display.h"
#include "journeys/journey_program.h"

class JourneyTest : public ::testing::Test {
protected:
    // `programVariable` holds the program file, `folder` is the program's
    // folder of files in QZ_JOURNEY_FILES.
    TJourneyProgram& Open(const char* programVariable, const char* folder);
    // The test's name, for its pictures.
    static std::string JourneyName();

    std::unique_ptr<TJourneyDisplay> Display;
    std::unique_ptr<TJourneyProgram> Program;
};

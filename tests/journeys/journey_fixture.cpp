/*
 * Builds a journey's display and program from the environment variables that name the program file
 * and the folder of files.
 */
#include "journeys/journey_fixture.h"

#include <cstdlib>

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) throw EJourneyFailure(std::string(name) + " does not name what the journey needs");
    return value;
}

}  // namespace

std::string JourneyTest::JourneyName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

TJourneyProgram& JourneyTest::Open(const char* programVariable, const char* folder) {
    // The display comes first: the program refers to it and inherits the DISPLAY it sets. Being
    // declared first, it is also destroyed last.
    Display = std::make_unique<TJourneyDisplay>();
    const std::filesystem::path files = std::filesystem::path(Variable("QZ_JOURNEY_FILES")) / folder;
    Program = std::make_unique<TJourneyProgram>(*Display, Variable(programVariable), files, JourneyName());
    return *Program;
}

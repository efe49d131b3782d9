#pragma once
// A step that ControlTour's journeys share: a page opened through the left menu.
#include <string>
#include <vector>

#include "journeys/journey_program.h"

// Clicks the menu's entries in turn (its group, its control, its page) and
// answers the name of the page's form, of class `pageClass`.
std::string OpenControlTourPage(TJourneyProgram& program, const std::vector<std::string>& entries,
                                const std::string& pageClass);

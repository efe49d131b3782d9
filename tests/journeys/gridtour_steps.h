#pragma once
// Steps that GridTour's journeys share: the person chosen in the login list,
// john logged in as the README says, and an entry of the tour's menu opened.
#include <string>

#include "journeys/journey_program.h"

// A click on the person's row of the login list; the password form opens.
void ChoosePerson(TJourneyProgram& program, const std::string& code);
// The way that works whatever has the focus: a click in the password edit,
// john's password typed and a click on OK; the tour's main form shows.
void LogInAsJohnWithClicks(TJourneyProgram& program);
// The menu's group, its sub-group if any, and the entry; the form opens.
void OpenFromMenu(TJourneyProgram& program, const std::string& group, const std::string& entry, const std::string& form,
                  const char* subGroup = nullptr);

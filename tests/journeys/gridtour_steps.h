#pragma once
// Steps that GridTour's journeys share: the person chosen in the login list,
// John logged in as the README says, an entry of the tour's menu opened, and
// the program's database read back as it lies on disk.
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

// The rows `sql` gives on the program's database file, read by the database
// engine itself, not through the program: each value as text ("" for null),
// ":" between values and " " between rows.
std::string StoredRows(const TJourneyProgram& program, const std::string& sql);

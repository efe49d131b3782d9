#pragma once
// The library's own "System" texts of what GridTour's forms open or show
// around their data (message boxes, the calendar and the calculator, the
// edits' and memos' commands, the status bar's keys, the grids' filters and
// their group panel), in every language GridTour ships.
#include <vector>

#include "programs/gridtour/builder/user_strings.h"

const std::vector<TGtUserString>& GridTourSystemDialogTexts();

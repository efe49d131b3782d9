#pragma once
// The library's own "System" labels (and a message) that GridTour's forms show (buttons,
// window commands, privilege levels, the record navigator and the image
// bar), in the languages other than English.
#include <vector>

#include "programs/gridtour/builder/user_strings.h"

const std::vector<TGtUserString>& GridTourSystemLabels();

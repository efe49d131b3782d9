#pragma once
// The "User" labels of the main form, its menus, the pickers and the about
// box, in the five languages of page_texts.h.
#include <vector>

#include "programs/controltour/builder/page_texts.h"

const std::vector<TCtUserText>& ShellTexts();

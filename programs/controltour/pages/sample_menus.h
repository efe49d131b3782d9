#pragma once
// The sample items of the two menu pages: four groups of four options, each
// with a picture of the program's image package, so that every setting of
// a menu has something to show on.
#include <vector>

#include "platform/rtl/types.h"

class TComponent;
class TQzMenuItem;

// Adds the four groups under `root` (named `prefix` Group1 to Group4) and
// answers their sixteen options in order (`prefix` Option1 to Option16).
std::vector<TQzMenuItem*> AddSampleMenuGroups(TComponent* owner, TQzMenuItem* root, const String& prefix);

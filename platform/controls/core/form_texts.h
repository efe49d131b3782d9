#pragma once
// The text form files registered for classes (RegisterFormText), read by the
// forms and data modules made of those classes.
#include "platform/classes/component.h"

// Reads into `root` the form files of its class and of its ancestors below
// `base`, the most distant ancestor's first: each descendant's file holds
// what it adds to or changes in its ancestor's. False when none is registered.
bool ReadRegisteredFormTexts(TComponent* root, TClass base);

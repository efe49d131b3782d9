#pragma once
// Texts made from "User" labels (a caption with a number after it, a
// caption set once on a control that keeps no reference) are made again
// when the language changes while their page or form is open.
#include <functional>

#include "platform/classes/component.h"

// Runs `apply` now, and again after each change of language for as long as
// `page` lives.
void FollowLanguage(TComponent& page, std::function<void()> apply);

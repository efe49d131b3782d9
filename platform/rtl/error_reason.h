#pragma once
// The system's text for an errno value, which file errors quote after the
// file's name.
#include <system_error>

#include "platform/rtl/types.h"

inline String ErrorReason(int error) { return std::generic_category().message(error); }

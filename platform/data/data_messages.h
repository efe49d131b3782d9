#pragma once
// The control message a data-aware control answers with its data link (the
// LParam-free query "which link do you use?"). It sits in the control-message
// range that starts at 0xB000.
#include <cstdint>

inline constexpr uint32_t CM_GETDATALINK = 0xB000 + 60;

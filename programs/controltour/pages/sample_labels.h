#pragma once
// The "User" labels that say the edit pages' sample contents in the loaded
// language; the English words stand in while no package holds them.
#include "platform/rtl/types.h"

inline constexpr Integer SampleItemLabel = 620;
inline constexpr Integer ColourSampleLabel = 621;
inline constexpr Integer FontSampleLabel = 622;
inline constexpr Integer MemoSampleLabel = 623;
inline constexpr Integer RichEditSampleLabel = 624;

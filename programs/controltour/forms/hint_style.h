#pragma once
// The hint style of the whole program: the standard hint window, or the
// library's skinned one with a "FixImages" picture as its skin. The choice
// lives in the display package (skinned or not, and the margins) and in the
// variables package ("General/HintId": 0 for standard, else the picture).
#include "platform/rtl/types.h"

class TQzCApplication;

inline constexpr char HintIdPath[] = "General/HintId";

bool SkinnedHints(const TQzCApplication& application);
// A change shows at the next hint: the hint window is made anew.
void SetSkinnedHints(TQzCApplication& application, bool value);
// The style a start shows: the stored number, its picture as the skin, and
// skinned hints unless it is 0.
void ApplyStoredHintStyle(TQzCApplication& application);

#pragma once
// The colours the window tests paint with, as the screen's pixels read them
// back; one header, so that two test files batched together agree on them.
#include "platform/graphics/colors.h"

constexpr COLORREF Red = RGB(255, 0, 0), Green = RGB(0, 255, 0), Blue = RGB(0, 0, 255), Grey = RGB(128, 128, 128),
                   Orange = RGB(255, 128, 0);

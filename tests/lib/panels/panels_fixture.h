#pragma once
// What the panel tests share: a fresh headless window system per test, the
// library started, forms that are freed at the end, an active application
// component whose privileges package the tests fill in, and pixels read
// back from the screen.
#include "lib/foundation/references/default_sets.h"
#include "platform/controls/core/application.h"
#include "tests/support/library_forms_fixture.h"

class PanelsTest : public LibraryFormsTest {
protected:
    // A borderless form at (left, top) of the screen, not shown yet.
    TForm* NewForm(int left = 100, int top = 100, int width = 400, int height = 300) {
        return NewHiddenForm(left, top, width, height);
    }
};

// 0x00RRGGBB of a colour.
inline uint32_t RgbOf(TColor color) {
    const COLORREF c = ColorToRGB(color);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

#pragma once
// What the button and check box tests share: a fresh headless window system
// per test, the library started, forms freed at the end, the mouse moved and
// pressed at client points of a control, pixels read back, and a driven clock.
#include "platform/rtl/clock.h"
#include "tests/support/library_forms_fixture.h"

class ButtonTest : public LibraryFormsTest {
protected:
    void SetUp() override {
        LibraryFormsTest::SetUp();
        SetTickCountSource([this] { return Now; });
    }
    void TearDown() override {
        LibraryFormsTest::TearDown();
        SetTickCountSource(nullptr);
    }

    // A borderless form at (left, top) of the screen, shown.
    TForm* NewForm(int left = 100, int top = 100, int width = 400, int height = 300) {
        TForm* form = NewHiddenForm(left, top, width, height);
        form->Show();
        Settle();
        return form;
    }

    // Screen point of a client point of the control.
    static TPoint At(const TControl& control, int x, int y) { return control.ClientToScreen(TPoint{x, y}); }
    void MoveTo(const TControl& control, int x, int y) {
        const TPoint p = At(control, x, y);
        Display->MouseMove(p.X, p.Y);
        Settle();
    }
    void Press(const TControl& control, int x, int y) {
        MoveTo(control, x, y);
        Display->MouseDown();
        Settle();
    }
    void Release(const TControl& control, int x, int y) {
        MoveTo(control, x, y);
        Display->MouseUp();
        Settle();
    }
    void ClickAt(const TControl& control, int x, int y) {
        Press(control, x, y);
        Release(control, x, y);
    }
    void ClickCentre(const TControl& control) { ClickAt(control, control.Width() / 2, control.Height() / 2); }

    // Moves the clock on 1 ms at a time, handling what falls due.
    void Advance(UInt64 ms) {
        for (UInt64 i = 0; i < ms; ++i) {
            ++Now;
            ProcessPendingMessages();
        }
    }
    UInt64 Elapsed() const { return Now - Start; }

    uint32_t ControlPixel(const TControl& control, int x, int y) {
        Settle();
        const TPoint p = At(control, x, y);
        return ScreenPixel(p.X, p.Y);
    }

    static constexpr UInt64 Start = 1'000'000;
    UInt64 Now = Start;
};

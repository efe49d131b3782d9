#pragma once
// What the status and progress bar tests share: the headless window system
// and active display of the windowless control tests, a driven clock for the
// shared timers and the clock panels, and status bars made in one call.
#include <initializer_list>

#include "lib/bars/status_bar.h"
#include "lib/controls/label_clock.h"
#include "lib/foundation/runtime/link_objects.h"
#include "platform/classes/filer.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/streams.h"
#include "tests/lib/panels/graphic_controls_fixture.h"
#include "tests/support/form_file_copy.h"

class StatusBarsTest : public GraphicControlsTest {
protected:
    void SetUp() override {
        GraphicControlsTest::SetUp();
        SetTickCountSource([this] { return FTicks; });
        SetLabelClock([this] { return FClock; });
    }
    void TearDown() override {
        GraphicControlsTest::TearDown();
        SetLabelClock(nullptr);
        SetTickCountSource(nullptr);
    }

    struct TPanelSpec {
        Integer Width = 60;
        bool Fixed = true;
        bool Visible = true;
    };

    // A bar at the foot of a shown form `width` wide, with panels of the
    // given widths, whose load ends at that width.
    TQzStatusBar* NewBar(int width, std::initializer_list<TPanelSpec> panels) {
        TForm* form = NewForm(width, 100);
        form->SetName("Form1");
        auto* bar = new TQzStatusBar(form);
        bar->SetName("Bar1");
        bar->SetParent(form);
        bar->Panels()->BeginUpdate();
        for (const TPanelSpec& spec : panels) {
            TQzStatusBarPanel* panel = bar->Panels()->Add();
            panel->SetWidth(spec.Width);
            panel->SetFixed(spec.Fixed);
            panel->SetVisible(spec.Visible);
        }
        bar->Panels()->EndUpdate();
        ShowAndSettle(form);
        bar->Link().FireLoaded();
        ProcessPendingMessages();
        return bar;
    }

    static TQzStatusBarPanel& PanelOf(TQzStatusBar& bar, Integer index) { return *bar.Panels()->Items(index); }

    void MoveTo(TControl* control, int x, int y) {
        const TPoint p = control->ClientToScreen(TPoint{x, y});
        FScreen->MouseMove(p.X, p.Y);
        ProcessPendingMessages();
    }

    // Moves both clocks on 1 ms at a time, handling what falls due.
    void Advance(Integer ms) {
        for (Integer i = 0; i < ms; ++i) {
            ++FTicks;
            FClock = FClock + 1.0 / 86400000.0;
            ProcessPendingMessages();
        }
    }

    UInt64 FTicks = 1000;
    TDateTime FClock = EncodeDate(2026, 12, 12) + EncodeTime(10, 15, 40, 500);
};

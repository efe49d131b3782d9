// A form full of the library's controls, painted again and again: every
// paint gives back the drawing objects it made, so the count of live handles
// stays where the first paint left it (caches filled once).
#include "lib/controls/button.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label.h"
#include "lib/controls/pkg_image.h"
#include "lib/controls/speed_button.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "platform/graphics/gdi_objects.h"
#include "tests/lib/controls/button_fixture.h"

namespace {

class GdiHandlesTest : public ButtonTest {
protected:
    template <class T>
    T* Place(TWinControl* parent, int left, int top, int width, int height) {
        auto* control = new T(parent);
        control->SetParent(parent);
        control->SetBounds(left, top, width, height);
        return control;
    }
    void PaintAgain(TForm* form) {
        form->Invalidate();
        form->Update();
        Settle();
    }
};

TEST_F(GdiHandlesTest, RepaintingAFormOfControlsKeepsTheHandleCount) {
    TForm* form = NewForm(50, 50, 640, 480);
    auto* panel = Place<TQzPanel>(form, 10, 10, 300, 200);
    Place<TQzLabel>(panel, 10, 10, 120, 20);
    Place<TQzButton>(panel, 10, 40, 100, 28)->SetCaption("OK");
    Place<TQzSpeedButton>(panel, 120, 40, 28, 28);
    Place<TQzCheckBox>(panel, 10, 80, 140, 22)->SetValue(Variant(true));
    Place<TQzPkgImage>(panel, 160, 80, 64, 64);
    auto* pages = Place<TQzPageControl>(form, 320, 10, 300, 200);
    pages->SetDataType(dtyString);
    for (const char* value : {"one", "two"}) pages->Tabs()->Add()->SetValue(value);
    pages->UpdateState();
    Settle();

    PaintAgain(form);
    const int settled = GdiHandleCount();
    for (int i = 0; i < 3; ++i) PaintAgain(form);
    EXPECT_EQ(GdiHandleCount(), settled);
}

}  // namespace

#pragma once
// What the label tests share: a fresh headless window system per test, the
// library started, forms freed at the end, and pixels read back.
#include "lib/controls/label.h"
#include "tests/support/library_forms_fixture.h"

class LabelTest : public LibraryFormsTest {
protected:
    // A borderless form at (left, top) of the screen, shown.
    TForm* NewForm(int left = 100, int top = 100, int width = 400, int height = 300) {
        TForm* form = NewHiddenForm(left, top, width, height);
        form->Show();
        return form;
    }

    // A label on `form` at (left, top), its state applied.
    TQzLabel* NewLabel(TForm* form, int left = 10, int top = 10) {
        auto* label = new TQzLabel(form);
        label->SetParent(form);
        label->SetBounds(left, top, 60, 20);
        label->UpdateState();
        return label;
    }
};

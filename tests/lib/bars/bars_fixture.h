#pragma once
// What the radio group, up-down, ruler and page bar tests share: the
// headless window system and driven clock of the button tests, keys pressed
// into the focused control, and names for the driver.
#include "platform/rtl/keys.h"
#include "tests/lib/controls/button_fixture.h"

class BarsTest : public ButtonTest {
protected:
    // A shown form named for the driver.
    TForm* NamedForm(int width = 400, int height = 300) {
        TForm* form = NewForm(100, 100, width, height);
        form->SetName("Form" + std::to_string(++FFormNames));
        return form;
    }
    void PressKey(Word key) {
        Display->KeyDown(key);
        Display->KeyUp(key);
        Settle();
    }

private:
    int FFormNames = 0;
};

// The picture of a form of buttons in their states (up, hovered, pressed,
// down in a group, disabled, flat, shaped, with a glyph on every side and
// with a drop part) and of check boxes and radio buttons in their three
// states and several mark styles. Saved for a person to look at.
#include <cstdlib>
#include <filesystem>

#include "../panels/graphic_controls_fixture.h"
#include "lib/appearance/control_text_groups.h"
#include "lib/appearance/image_groups.h"
#include "lib/appearance/shape_groups.h"
#include "lib/appearance/text_groups.h"
#include "lib/controls/check_box.h"
#include "lib/controls/radio_button.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/image_references.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "support/driver.h"

namespace {

class ButtonPicture : public GraphicControlsTest {
protected:
    TQzSpeedButton* Button(TForm* form, int left, int top, const char* caption, int width = 90, int height = 30) {
        auto* button = new TQzSpeedButton(form);
        button->SetParent(form);
        button->SetBounds(left, top, width, height);
        button->SetCaption(caption);
        button->UpdateState();
        return button;
    }
    template <class T>
    T* Box(TForm* form, int left, int top, TQzCheckStyle style, const char* value) {
        auto* box = new T(form);
        box->SetParent(form);
        box->SetLeft(left);
        box->SetTop(top);
        box->Check()->SetStyle(style);
        box->SetAllowGrayed(true);
        box->SetValue(String(value));
        box->UpdateState();
        return box;
    }
    static String OutputFile(const char* name) {
        const char* folder = std::getenv("QZ_TEST_OUTPUT");
        return ((folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / name).string();
    }
};

TEST_F(ButtonPicture, ButtonsAndChecksInEveryState) {
    // A 16 x 16 glyph: a green disc on a transparent corner colour.
    TBitmap glyph;
    glyph.SetSize(16, 16);
    glyph.Canvas()->Brush()->SetColor(clFuchsia);
    glyph.Canvas()->FillRect(TRect{0, 0, 16, 16});
    glyph.Canvas()->Brush()->SetColor(RGB(30, 150, 60));
    glyph.Canvas()->Pen()->SetColor(RGB(10, 80, 30));
    glyph.Canvas()->Ellipse(1, 1, 15, 15);
    AddUserImage(1, glyph);
    AddBackGround("Hot", RGB(255, 230, 150));
    AddBackGround("Pressed", RGB(180, 200, 240));

    TForm* form = NewForm(520, 330);
    form->SetName("Form1");
    form->SetColor(RGB(236, 233, 216));

    // Row 1: up, hovered (with an over background), pressed, down in a group, disabled.
    Button(form, 10, 10, "Up");
    TQzSpeedButton* hot = Button(form, 110, 10, "Hover");
    hot->BGsButton()->SetBGOver()->SetName("Hot");
    TQzSpeedButton* pressed = Button(form, 210, 10, "Pressed");
    pressed->BGsButton()->SetBGDown()->SetName("Pressed");
    TQzSpeedButton* exclusive = Button(form, 310, 10, "Down");
    exclusive->SetGroupIndex(1);
    exclusive->SetDown(true);
    TQzSpeedButton* disabled = Button(form, 410, 10, "&Disabled");
    disabled->BGsButton()->SetBGDisabled()->SetName("Pressed");
    disabled->SetEnabled(false);

    // Row 2: flat (still and hovered), shadow, ellipse, drop part.
    Button(form, 10, 50, "Flat")->SetFlat(true);
    TQzSpeedButton* flatHot = Button(form, 110, 50, "Flat hot");
    flatHot->SetFlat(true);
    TQzSpeedButton* shadow = Button(form, 210, 50, "Shadow");
    shadow->SetShadow(true);
    TQzSpeedButton* ellipse = Button(form, 310, 50, "Ellipse");
    ellipse->Shape()->SetShape(shaEllipse);
    ellipse->SetSetColBox(nullptr);
    TQzSpeedButton* drop = Button(form, 410, 50, "Menu");
    drop->ButtonDown()->SetVisible(true);

    // Row 3: a glyph on every side of the caption.
    const TQzInternalControlLayout layouts[] = {iclLeft, iclRight, iclTop, iclBottom};
    const char* names[] = {"Left", "Right", "Top", "Bottom"};
    for (int i = 0; i < 4; ++i) {
        TQzSpeedButton* button = Button(form, 10 + i * 100, 95, names[i], 90, 48);
        button->Image()->Image()->SetImage("User", 1);
        button->Image()->SetWidth(16);
        button->Image()->SetHeight(16);
        button->Image()->SetLayout(layouts[i]);
        button->UpdateState();
    }
    TQzSpeedButton* flatGlyph = Button(form, 410, 95, "Flat", 90, 48);
    flatGlyph->SetFlat(true);
    flatGlyph->Image()->Image()->SetImage("User", 1);
    flatGlyph->UpdateState();

    // Rows 4 and 5: check boxes in three states and three mark styles, then radio buttons.
    const TQzCheckStyle styles[] = {cksShape, cksText, cksImage};
    const char* values[] = {"0", "2", "1"};
    for (int s = 0; s < 3; ++s)
        for (int v = 0; v < 3; ++v) Box<TQzCheckBox>(form, 10 + v * 40 + s * 170, 165, styles[s], values[v]);
    TQzCheckBox* disabledBox = Box<TQzCheckBox>(form, 10, 200, cksShape, "1");
    disabledBox->SetEnabled(false);
    for (int v = 0; v < 2; ++v) Box<TQzRadioButton>(form, 180 + v * 40, 200, cksShape, values[v * 2]);
    // All radio buttons of the form are one group: the image ones stay unchecked.
    for (int v = 0; v < 2; ++v) Box<TQzRadioButton>(form, 350 + v * 40, 200, cksImage, "0");

    ShowAndSettle(form);
    TDriver driver(*form);
    // Hover the hot buttons and hold the pressed one down while the picture is taken.
    const TPoint hotPoint = hot->ClientToScreen(TPoint{45, 15});
    FScreen->MouseMove(hotPoint.X, hotPoint.Y);
    ProcessPendingMessages();
    const TPoint pressPoint = pressed->ClientToScreen(TPoint{45, 15});
    FScreen->MouseMove(pressPoint.X, pressPoint.Y);
    FScreen->MouseDown();
    ProcessPendingMessages();
    EXPECT_TRUE(pressed->Pressed());
    driver.SavePng("Form1", OutputFile("buttons_states.png"));
    FScreen->MouseUp();
    ProcessPendingMessages();
    const TPoint flatPoint = flatHot->ClientToScreen(TPoint{45, 15});
    FScreen->MouseMove(flatPoint.X, flatPoint.Y);
    ProcessPendingMessages();
    EXPECT_TRUE(flatHot->FlatHot());
    driver.SavePng("Form1", OutputFile("buttons_flat_hot.png"));
    FScreen->MouseMove(hotPoint.X, hotPoint.Y);
    ProcessPendingMessages();
    EXPECT_TRUE(hot->Hovering());
    driver.SavePng("Form1", OutputFile("buttons_hover.png"));
}

}  // namespace

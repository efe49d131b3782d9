// The picture of a form of buttons in their states (up, hovered, pressed,
// down in a group, disabled, flat, shaped, with a glyph on every side and
// with a drop part), of bit buttons with their marks and shadow, and of
// check boxes and radio buttons with their captions in their states and
// several mark styles. Saved for a person to look at.
#include <cstdlib>
#include <filesystem>

#include "../panels/graphic_controls_fixture.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/controls/button.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/radio_button.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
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
    TQzBitBtn* BitButton(TForm* form, int left, int top, const char* caption, int width = 90, int height = 30) {
        auto* button = new TQzBitBtn(form);
        button->SetParent(form);
        button->SetBounds(left, top, width, height);
        button->SetCaption(caption);
        button->UpdateState();
        return button;
    }
    template <class T>
    T* Box(TForm* form, int left, int top, TQzCheckStyle style, const char* value, const char* caption) {
        auto* box = new T(form);
        box->SetParent(form);
        box->SetLeft(left);
        box->SetTop(top);
        box->Check()->SetStyle(style);
        if (style == cksShape && Is<TQzRadioButton>(box)) box->Check()->Shape()->SetShape(shaEllipse);
        if (style == cksText) {
            // Texts of their own instead of the package's labels.
            TQzCheckText& text = *box->Check()->Text();
            for (TQzMemoryLabel* id : {text.UnCheckedId(), text.GrayedId(), text.CheckedId()}) id->SetId(-1);
            text.SetUnChecked("-");
            text.SetGrayed("?");
            text.SetChecked("X");
        }
        box->SetAllowGrayed(true);
        box->InternalSetValue(String(value));
        static_cast<TQzCustomILabel*>(box->ILabel())->SetCaption(caption);
        box->UpdateState();
        return box;
    }
    // A "System" check or radio mark image of 13 x 13: a box or a ring with a
    // tick, a grey fill or a dot inside, greyed out when disabled.
    void AddMarkImage(Integer id, bool round, int inside, bool disabled = false) {
        TBitmap mark;
        mark.SetSize(13, 13);
        TCanvas& c = *mark.Canvas();
        c.Brush()->SetColor(clFuchsia);
        c.FillRect(TRect{0, 0, 13, 13});
        c.Brush()->SetColor(disabled ? RGB(236, 233, 216) : clWhite);
        c.Pen()->SetColor(disabled ? RGB(160, 160, 160) : RGB(60, 60, 60));
        if (round) c.Ellipse(0, 0, 13, 13);
        else c.Rectangle(0, 0, 13, 13);
        const TColor ink = disabled ? RGB(160, 160, 160) : RGB(40, 110, 200);
        c.Brush()->SetColor(ink);
        c.Pen()->SetColor(ink);
        if (inside == 1) {
            c.Brush()->SetColor(RGB(180, 180, 180));
            c.Pen()->SetColor(RGB(180, 180, 180));
            c.FillRect(TRect{3, 3, 10, 10});
        } else if (inside == 2 && round) {
            c.Ellipse(3, 3, 10, 10);
        } else if (inside == 2) {
            for (int d = 0; d < 2; ++d) {
                c.MoveTo(3, 6 + d);
                c.LineTo(5, 8 + d);
                c.LineTo(10, 3 + d);
            }
        }
        AddSystemImage(id, mark);
    }
    void AddSystemImage(Integer id, TBitmap& bitmap) {
        TMemoryStream stream;
        bitmap.SaveToStream(stream);
        stream.SetPosition(0);
        FDisplay->SystemImages().Images().Add(id)->LoadFromGraphicStream(&stream, TBitmap::StaticClass());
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
    // The check and radio mark images of the "System" package.
    AddMarkImage(28, false, 0);
    AddMarkImage(29, false, 1);
    AddMarkImage(30, false, 2);
    AddMarkImage(31, true, 0);
    AddMarkImage(32, true, 2);
    AddMarkImage(172, false, 2, true);
    AddMarkImage(173, false, 1, true);
    AddMarkImage(174, false, 0, true);
    // The drop part's arrow.
    TBitmap arrow;
    arrow.SetSize(13, 13);
    arrow.Canvas()->Brush()->SetColor(clFuchsia);
    arrow.Canvas()->FillRect(TRect{0, 0, 13, 13});
    arrow.Canvas()->Brush()->SetColor(clBlack);
    arrow.Canvas()->Pen()->SetColor(clBlack);
    const TPoint tip[] = {{3, 5}, {9, 5}, {6, 8}};
    arrow.Canvas()->Polygon(tip);
    AddSystemImage(36, arrow);

    // A 70 x 26 face image: a blue plate, lighter in its upper half. (Image
    // faces cut to an outline need a region, which a package image carries.)
    TBitmap pill;
    pill.SetSize(70, 26);
    pill.Canvas()->Brush()->SetColor(RGB(90, 140, 210));
    pill.Canvas()->FillRect(TRect{0, 0, 70, 26});
    pill.Canvas()->Brush()->SetColor(RGB(150, 190, 240));
    pill.Canvas()->FillRect(TRect{1, 1, 69, 13});
    pill.Canvas()->Brush()->SetColor(RGB(30, 60, 120));
    pill.Canvas()->FrameRect(TRect{0, 0, 70, 26});
    AddUserImage(2, pill);

    TForm* form = NewForm(560, 340);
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

    // Row 4: bit buttons: the default one with its mark, the focused one with
    // its mark, a shaped one with a shadow, a glyph, and a disabled one.
    TQzBitBtn* byDefault = BitButton(form, 10, 160, "Default");
    byDefault->SetDefault(true);
    byDefault->SetDefaultStyle(fcsOutLine);
    TQzBitBtn* focused = BitButton(form, 115, 160, "Focused");
    focused->SetFocusStyle(fcsDouble);
    TQzBitBtn* oval = BitButton(form, 220, 160, "Shadow");
    oval->Shape()->SetShape(shaEllipse);
    oval->SetShadow(true);
    TQzBitBtn* withGlyph = BitButton(form, 325, 160, "Glyph");
    withGlyph->Image()->Image()->SetImage("User", 1);
    withGlyph->Image()->SetWidth(16);
    withGlyph->Image()->SetHeight(16);
    withGlyph->UpdateState();
    TQzBitBtn* bitDisabled = BitButton(form, 430, 160, "&Disabled");
    bitDisabled->SetEnabled(false);

    // Rows 5 to 7: check boxes with their captions in three states and three
    // mark styles, a disabled one, then radio buttons as dots in rings.
    const TQzCheckStyle styles[] = {cksShape, cksText, cksImage};
    const char* values[] = {"0", "2", "1"};
    const char* captions[] = {"Off", "Grayed", "On"};
    for (int s = 0; s < 3; ++s)
        for (int v = s == 0 ? 1 : 0; v < 3; ++v)
            Box<TQzCheckBox>(form, 10 + v * 75, 215 + s * 25, styles[s], values[v], captions[v]);
    TQzCheckBox* firstBox = Box<TQzCheckBox>(form, 10, 215, cksShape, "0", "Off");
    Box<TQzCheckBox>(form, 250, 215, cksShape, "1", "Disabled")->SetEnabled(false);
    Box<TQzCheckBox>(form, 250, 240, cksText, "1", "Disabled")->SetEnabled(false);
    Box<TQzCheckBox>(form, 250, 265, cksImage, "1", "Disabled")->SetEnabled(false);
    // Each style's pair shows both states: the second is read in as checked,
    // as from a form file, so the pairs do not clear each other.
    const TQzCheckStyle radioStyles[] = {cksShape, cksImage};
    for (int s = 0; s < 2; ++s) {
        Box<TQzRadioButton>(form, 350, 215 + s * 25, radioStyles[s], "0", "Radio");
        Box<TQzRadioButton>(form, 420, 215 + s * 25, radioStyles[s], "1", "Chosen");
    }
    Box<TQzRadioButton>(form, 350, 265, cksShape, "1", "Disabled")->SetEnabled(false);

    // Row 8: faces made of an image, a speed button and a bit button.
    TQzSpeedButton* imageFace = Button(form, 10, 300, "Image");
    imageFace->SetStyle(btsImage);
    imageFace->ImagesButton()->ImageUp()->SetImage("User", 2);
    imageFace->UpdateState();
    TQzBitBtn* imageBit = BitButton(form, 115, 300, "Image");
    imageBit->SetStyle(btsImage);
    imageBit->ImagesButton()->ImageUp()->SetImage("User", 2);
    imageBit->UpdateState();

    ShowAndSettle(form);
    // The focused box frames its caption; the default button shows its mark.
    firstBox->SetFocus();
    ProcessPendingMessages();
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
    // The focused bit button shows its own mark and takes the default look.
    focused->SetFocus();
    ProcessPendingMessages();
    EXPECT_TRUE(focused->ActiveDefault());
    EXPECT_FALSE(byDefault->ActiveDefault());
    driver.SavePng("Form1", OutputFile("buttons_flat_hot.png"));
    FScreen->MouseMove(hotPoint.X, hotPoint.Y);
    ProcessPendingMessages();
    EXPECT_TRUE(hot->Hovering());
    driver.SavePng("Form1", OutputFile("buttons_hover.png"));
}

}  // namespace

// The picture of a form of labels: values of every data type through their
// masks, the three alignments, word wrap, turned texts, the text effects
// (one of them hot under the mouse), disabled labels, a framed label with
// its shadow, labels over a gradient, and caption labels on every side of
// their controls. Saved for a person to look at.
#include "../panels/graphic_controls_fixture.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/controls/label.h"
#include "lib/foundation/references/set_references.h"
#include "lib/panels/custom_panel.h"
#include "platform/rtl/currency.h"
#include "support/driver.h"
#include "tests/lib/controls/moments.h"

#include <cstdlib>
#include <filesystem>

namespace {

class LabelPicture : public GraphicControlsTest {
protected:
    TQzLabel* Add(TForm* form, int left, int top, TQzDataType type, const char* mask, const Variant& value) {
        auto* label = new TQzLabel(form);
        label->SetParent(form);
        label->SetBounds(left, top, 60, 20);
        label->SetDataType(type);
        label->Mask()->SetText(mask);
        label->SetValue(value);
        label->Text()->SetSetColText(Ink.get());
        label->UpdateState();
        return label;
    }
    // A fixed box with a frame, for the alignments and the hosts.
    TQzLabel* Box(TForm* form, int left, int top, int width, int height, const char* mask, const char* text) {
        TQzLabel* label = Add(form, left, top, dtyString, mask, String(text));
        label->SetAutoSize(false);
        label->SetBounds(left, top, width, height);
        label->Shape()->SetVisible(true);
        label->Shape()->Brush()->SetBackGround()->SetName("Paper");
        return label;
    }
    static String OutputFile(const char* name) {
        const char* folder = std::getenv("QZ_TEST_OUTPUT");
        return ((folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / name).string();
    }

    std::unique_ptr<TQzSetColor> Ink;
};

TEST_F(LabelPicture, LabelsInEveryStyle) {
    AddBackGround("Paper", RGB(250, 248, 240));
    TQzPkgDisplaySetBackGround* sky = AddBackGround("Sky", RGB(120, 160, 220));
    sky->SetStyle(1);
    sky->SetColor1(RGB(30, 60, 150));
    sky->SetColor2(RGB(200, 220, 255));
    FDisplay->SetsColor().Add("Ink")->SetColor(RGB(20, 20, 90));
    FDisplay->SetsColor().Add("Red")->SetColor(RGB(200, 30, 30));
    FDisplay->SetsColor().Add("Green")->SetColor(RGB(20, 140, 40));
    FDisplay->SetsColor().Add("White")->SetColor(RGB(255, 255, 255));
    FDisplay->SetsColor().Add("Grey")->SetColor(RGB(150, 150, 150));
    Ink = std::make_unique<TQzSetColor>();
    Ink->SetName("Ink");

    TForm* form = NewForm(600, 400);
    form->SetName("Form1");
    form->SetColor(RGB(250, 248, 240));

    // Column 1: a value of every data type through its mask.
    Add(form, 10, 10, dtyString, "u", String("upper case"));
    Add(form, 10, 30, dtyString, "d;(###) ###-####;_", String("5551234"));
    Add(form, 10, 50, dtyString, "*", String("secret"));
    TQzLabel* negative = Add(form, 10, 70, dtyInteger, "&>.-", Int64(-1234567));
    negative->Text()->SetColNegatives()->SetName("Red");
    TQzLabel* positive = Add(form, 10, 90, dtyDouble, ">.-", 1234.5);
    positive->Mask()->SetDecimals(2);
    positive->Text()->SetColPositives()->SetName("Green");
    Add(form, 10, 110, dtyCurrency, ">.-", Currency(99.95))->Mask()->SetDecimals(2);
    Add(form, 10, 130, dtyDateTime, "D2dy", VarFromDateTime(At(2024, 3, 5)));
    Add(form, 10, 150, dtyDateTime, "hnso", VarFromDateTime(At(2024, 3, 5, 14, 7, 9)));
    Add(form, 10, 170, dtyString, "d;##-####;_", Null());

    // Column 2: the alignments in fixed boxes, word wrap, a turned text.
    Box(form, 200, 10, 170, 22, "<", "Left");
    Box(form, 200, 36, 170, 22, "%", "Centred");
    Box(form, 200, 62, 170, 22, ">", "Right");
    TQzLabel* wrapped =
        Add(form, 200, 92, dtyString, "", String("A word-wrapped label keeps its width and grows down."));
    wrapped->SetAutoSize(false);
    wrapped->SetBounds(200, 92, 170, 20);
    wrapped->Text()->SetWordWrap(true);
    wrapped->SetAutoSize(true);
    TQzLabel* up = Add(form, 380, 10, dtyString, "", String("Turned 90"));
    up->Text()->SetAngle(90);
    TQzLabel* slanted = Add(form, 410, 10, dtyString, "", String("Turned 30"));
    slanted->Text()->SetAngle(30);

    // Text effects; the light one is hot under the mouse.
    TQzLabel* raised = Add(form, 200, 150, dtyString, "", String("Raised 3D"));
    raised->Text()->SetFontStyle(fos3D);
    raised->Text()->SetSpacing3D(2);
    TQzLabel* light = Add(form, 290, 150, dtyString, "", String("Hot light"));
    light->Text()->SetFontStyle(fosLight);
    light->SetName("Light");
    TQzLabel* light3d = Add(form, 380, 150, dtyString, "", String("3D light"));
    light3d->Text()->SetFontStyle(fos3DLight);

    // Disabled: embossed, and in its own colour.
    Add(form, 200, 180, dtyString, "", String("Disabled"))->SetEnabled(false);
    TQzLabel* greyed = Add(form, 290, 180, dtyString, "", String("Disabled grey"));
    greyed->Text()->SetColDisabled()->SetName("Grey");
    greyed->SetEnabled(false);

    // A framed label with its shadow and margins.
    TQzLabel* framed = Box(form, 450, 150, 120, 30, "%", "Shadowed");
    framed->SetShadow(true);

    // Labels over a gradient: the backdrop is a label with the gradient set.
    TQzLabel* backdrop = Add(form, 10, 200, dtyString, "", String());
    backdrop->SetAutoSize(false);
    backdrop->SetBounds(10, 200, 170, 90);
    backdrop->SetBackGround()->SetName("Sky");
    TQzLabel* over = Add(form, 20, 215, dtyString, "", String("Transparent over"));
    over->Text()->SetColText()->SetName("White");
    TQzLabel* over3d = Add(form, 20, 245, dtyString, "", String("a gradient, in 3D"));
    over3d->Text()->SetFontStyle(fos3D);
    over3d->Text()->SetColText()->SetName("White");

    // Caption labels on every side of their controls.
    const struct {
        TQzExternalControlLayout Layout;
        const char* Caption;
        int Left, Top;
    } hosts[] = {
        {eclLeftCenter, "Left:", 270, 230},     {eclRightCenter, ":Right", 270, 270},
        {eclTopLeft, "Above", 420, 230},        {eclBottomRight, "Below", 420, 270},
        {eclCornerLeftTop, "Corner", 270, 330}, {eclTopCenter, "Centred above", 460, 340},
    };
    for (const auto& h : hosts) {
        TQzLabel* host = Box(form, h.Left, h.Top, 90, 22, ">", "12.50");
        host->ILabel()->SetCaption(h.Caption);
        host->ILabel()->SetExtLayout(h.Layout);
        host->ILabel()->SetVisible(true);
    }

    // Panels with their caption labels: right (check-box kind), above, and
    // the plain panel's own caption asked for on the left.
    const struct {
        Integer Kind;
        const char* Caption;
        int Left, Top;
    } panels[] = {{1, "Right of a panel", 20, 310}, {2, "Above a panel", 20, 360}, {0, "Panel:", 160, 360}};
    for (const auto& p : panels) {
        auto* panel = new TQzCustomPanel(form, p.Kind, false, false, false);
        panel->SetParent(form);
        panel->SetBounds(p.Left, p.Top, 40, 24);
        auto* caption = As<TQzILabel>(panel->ILabel());
        caption->SetCaption(p.Caption);
        if (p.Kind == 0) {
            caption->SetExtLayout(eclLeftCenter);
            caption->SetVisible(true);
        }
    }

    TDriver driver(*form);
    const TPoint hot = driver.Centre("Form1/Light");
    FScreen->MouseMove(hot.X, hot.Y);
    TDriver::Settle();
    EXPECT_TRUE(light->Hot());
    driver.SavePng("Form1", OutputFile("label_styles.png"));
}

}  // namespace

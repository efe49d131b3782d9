/*
 * Builds two pages on which one option changes many speed buttons at once. The first page makes a
 * button for each shape name inside a scroll box, and its options reach them through
 * ForEachButton, which collects them afresh from that box. The second page lays out sixteen
 * numbered buttons and finds the ones its options switch by component name. Neither page keeps a
 * list of its buttons, so their parent and their names are what ties the options to them.
 */
#include "programs/controltour/pages/wd_speed_button1.h"

#include "lib/bars/radio_group.h"
#include "lib/controls/check_box.h"
#include "lib/controls/speed_button.h"
#include "lib/groups/control_text_groups.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/shape_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_utils.h"
#include "lib/panels/scroll_box.h"
#include "platform/classes/string_list.h"

QZ_DEFINE_CLASS(TFrSpeedButton1)
QZ_DEFINE_CLASS(TFrSpeedButton5)

namespace {

// In the order of the choices in RGBackGround, whose value is the index: choice 1, Gradient, takes
// sb0017. The first entry is also what the buttons start with, to match the group's initial value
// 0.
constexpr const char* ShapeBackGrounds[] = {"sb0014", "sb0017", "sb0047"};
// Distance between the left edges of neighbours. Button 0 spans 5 to 46 and button 1 spans 111 to
// 152, which leaves 65 pixels between them.
constexpr Integer ShapeButtonStep = 106;

}  // namespace

TFrSpeedButton1::TFrSpeedButton1(TComponent* owner)
    : TContPage(owner, "FrSpeedButton1", "TQzSpeedButton (1)", 560, 330) {
    QzScrollBox = Add<TQzScrollBox>(this, "QzScrollBox", {8, 8, 552, 150});
    TStringList shapes;
    // The names come from the published Shape property, so a new shape gets its button without a
    // change here. The position in the list is cast to the shape below, so the names must come in
    // the order of the enumeration, starting at 0.
    EnumNamesToList(shapes, TQzBasicShape::StaticClass(), "Shape");
    for (Integer i = 0; i < shapes.Count(); ++i) {
        auto* button = Add<TQzSpeedButton>(QzScrollBox, "SBShape" + std::to_string(i),
                                           {5 + ShapeButtonStep * i, 16, 46 + ShapeButtonStep * i, 117});
        button->SetCaption(shapes.Strings(i));
        // Upright along the tall, narrow button, the whole name fits.
        button->Text()->SetAngle(90);
        // The mouse region, the 3D border and the background set here are the starting values of
        // CBMouseRgn, CBBorderStyle and RGBackGround. Change them together, or the options will
        // open showing something the buttons do not have.
        button->SetMouseRgn(true);
        button->Shape()->SetShape(TQzShapes(i));
        button->Shape()->SetBorderStyle(bos3D);
        button->Shape()->Brush()->SetBackGround()->SetName(ShapeBackGrounds[0]);
        button->Shape()->Pen()->SetColor()->SetName("sc1");
    }

    CBShadow = AddCheck(this, "CBShadow", {16, 170, 32, 186}, "Shadow", 90, false,
                        [this](bool c) { ForEachButton([c](TQzSpeedButton& b) { b.SetShadow(c); }); });
    RGBackGround = AddRadioGroup(this, "RGBackGround", {16, 200, 200, 300}, "Shape.Brush BackGround",
                                 {"ColorSolid", "Gradient", "Image"}, 0, [this](Integer v) {
                                     // A value outside 0 to 2 would read past the table, so it
                                     // leaves the buttons as they are.
                                     if (v < 0 || v >= Integer(std::size(ShapeBackGrounds))) return;
                                     ForEachButton([v](TQzSpeedButton& b) {
                                         b.Shape()->Brush()->SetBackGround()->SetName(ShapeBackGrounds[v]);
                                     });
                                 });
    CBBorderStyle = AddEnumCombo(
        this, "CBBorderStyle", {400, 170, 552, 194}, "BorderStyle", TQzSpeedButton::StaticClass(), "BorderStyle", bos3D,
        [this](Integer v) { ForEachButton([v](TQzSpeedButton& b) { b.Shape()->SetBorderStyle(TQzBorderStyle(v)); }); });
    CBOrientation =
        AddEnumCombo(this, "CBOrientation", {400, 202, 552, 226}, "Orientation", TQzButtonShape::StaticClass(),
                     "Orientation", 0, [this](Integer v) {
                         ForEachButton([v](TQzSpeedButton& b) { b.Shape()->SetOrientation(TQzShapeOrientation(v)); });
                     });
    CBPenStyle = AddEnumCombo(
        this, "CBPenStyle", {400, 234, 552, 258}, "Pen style", TQzPen::StaticClass(), "Style", 0,
        [this](Integer v) { ForEachButton([v](TQzSpeedButton& b) { b.Shape()->Pen()->SetStyle(TQzPenStyle(v)); }); });
    CBReflection = AddCheck(this, "CBReflection", {220, 210, 236, 226}, "Reflection", 109, false,
                            [this](bool c) { ForEachButton([c](TQzSpeedButton& b) { b.Shape()->SetReflection(c); }); });
    CBMouseRgn = AddCheck(this, "CBMouseRgn", {220, 240, 236, 256}, "Mouse region", -1, true,
                          [this](bool c) { ForEachButton([c](TQzSpeedButton& b) { b.SetMouseRgn(c); }); });
}

std::vector<TQzSpeedButton*> TFrSpeedButton1::Buttons() const {
    std::vector<TQzSpeedButton*> buttons;
    // Passes over children of the scroll box that are not speed buttons, so the options touch
    // nothing else in it.
    for (int i = 0; i < QzScrollBox->ControlCount(); ++i)
        if (auto* button = As<TQzSpeedButton>(QzScrollBox->Controls(i))) buttons.push_back(button);
    return buttons;
}

void TFrSpeedButton1::ForEachButton(const std::function<void(TQzSpeedButton&)>& apply) {
    for (TQzSpeedButton* button : Buttons()) apply(*button);
}

TFrSpeedButton5::TFrSpeedButton5(TComponent* owner)
    : TContPage(owner, "FrSpeedButton5", "TQzSpeedButton (5)", 560, 330) {
    for (Integer i = 0; i < 16; ++i) {
        // Two rows of eight. For i = 9 the column is 1 and the row is 1, which gives left 74 and
        // top 118.
        const Integer left = 8 + (i % 8) * 66;
        const Integer top = 8 + (i / 8) * 110;
        auto* button =
            Add<TQzSpeedButton>(this, "QzSpeedButton" + std::to_string(i + 1), {left, top, left + 60, top + 100});
        // The shapes run from 0 to shaPentagon and then start again from 0 until all sixteen
        // buttons have one.
        button->Shape()->SetShape(TQzShapes(i % (shaPentagon + 1)));
        button->SetCaption(std::to_string(i + 1));
    }
    CBMouseRgn = AddCheck(this, "CBMouseRgn", {16, 250, 32, 266}, "Mouse region", 490, false, [this](bool c) {
        for (TQzSpeedButton* button : SwitchedButtons()) button->SetMouseRgn(c);
    });
    CBShadow = AddCheck(this, "CBShadow", {16, 280, 32, 296}, "Shadow", 90, false, [this](bool c) {
        for (TQzSpeedButton* button : SwitchedButtons()) button->SetShadow(c);
    });
}

std::vector<TQzSpeedButton*> TFrSpeedButton5::SwitchedButtons() const {
    std::vector<TQzSpeedButton*> buttons;
    // Numbers 11, 12 and 16 are left out, so those buttons keep their look whatever the options
    // say. The names count from 1, as in the constructor, and the callers use each pointer without
    // a test, so every number listed must have its button.
    for (Integer n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15})
        buttons.push_back(As<TQzSpeedButton>(FindComponent("QzSpeedButton" + std::to_string(n))));
    return buttons;
}

/*
 * Builds a page where one sample button, SB1, shows the effect of each option beside it. The
 * constructor prepares SB1 first and then creates the options, most of which read their starting
 * value from it, so the page opens with both sides in agreement. Options that change a single
 * property set it straight from their callback. Those that touch several properties, or another
 * option as well, go through the Validate methods.
 */
#include "programs/controltour/pages/wd_speed_button3.h"

#include "lib/controls/check_box.h"
#include "lib/controls/speed_button.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/lists/combo_box.h"

QZ_DEFINE_CLASS(TFrSpeedButton3)

namespace {

// Shared by the starting look, by CBShapeColor and by the way back from free form, so all three
// show the same fill.
constexpr const char* ShapeColorSet = "sb0082";
constexpr const char* ButtonUpSet = "sb0017";
constexpr const char* ButtonOverSet = "sb0039";
constexpr Integer SampleButtonImage = 61;

// The options stand in three columns: combo boxes and edits with their
// captions on the left in the first two, check boxes in the third.
TRect OptionAt(Integer column, Integer row) {
    // Each row is 30 pixels high and holds a control of 24. Column 1, row 3 gives left 560, top
    // 102, right 672 and bottom 126.
    const Integer left = column == 0 ? 330 : 560;
    return {left, 12 + row * 30, left + 112, 36 + row * 30};
}
// Boxes of 16 pixels, one every 26. The last one used, row 10, spans 276 to 292.
TRect CheckAt(Integer row) { return {700, 16 + row * 26, 716, 32 + row * 26}; }

}  // namespace

TFrSpeedButton3::TFrSpeedButton3(TComponent* owner)
    : TContPage(owner, "FrSpeedButton3", "TQzSpeedButton (3)", 860, 330) {
    SB1 = Add<TQzSpeedButton>(this, "SB1", {16, 16, 196, 136});
    CaptionByUserLabel(*SB1, "Speed button", 308);
    // Set before the options are made, because CBImageVisible takes its starting state from the
    // button.
    SB1->Image()->SetVisible(true);
    SB1->Image()->Image()->SetImage("FixImages", SampleButtonImage);
    SB1->Shape()->Brush()->SetBackGround()->SetName(ShapeColorSet);
    // The callbacks below keep this reference after the constructor ends. It names the button
    // object and not the SB1 field, so pointing SB1 at another button later would leave them
    // working on this one.
    TQzSpeedButton& b = *SB1;

    // The chosen value is cast straight to the enumeration, here and in the other combo boxes.
    CBShape = AddEnumCombo(this, "CBShape", OptionAt(0, 0), "Shape", TQzButtonShape::StaticClass(), "Shape",
                           b.Shape()->Shape(), [&b](Integer v) { b.Shape()->SetShape(TQzShapes(v)); });
    CBBorderStyle =
        AddEnumCombo(this, "CBBorderStyle", OptionAt(0, 1), "BorderStyle", TQzButtonShape::StaticClass(), "BorderStyle",
                     b.Shape()->BorderStyle(), [&b](Integer v) { b.Shape()->SetBorderStyle(TQzBorderStyle(v)); });
    CBOrientation =
        AddEnumCombo(this, "CBOrientation", OptionAt(0, 2), "Orientation", TQzButtonShape::StaticClass(), "Orientation",
                     b.Shape()->Orientation(), [&b](Integer v) { b.Shape()->SetOrientation(TQzShapeOrientation(v)); });
    // The handler writes to EdPenWidth, which is created after this box, so it must not run before
    // the constructor has got that far.
    CBPenStyle = AddEnumCombo(this, "CBPenStyle", OptionAt(0, 3), "Pen style", TQzPen::StaticClass(), "Style",
                              b.Shape()->Pen()->Style(), [this](Integer v) { CBPenStyleValidate(v); });
    EdPenWidth = AddNumberEdit(this, "EdPenWidth", OptionAt(0, 4), "Pen width", b.Shape()->Pen()->Width(),
                               [&b](Integer v) { b.Shape()->Pen()->SetWidth(v); });
    CBImageLayout =
        AddEnumCombo(this, "CBImageLayout", OptionAt(0, 5), "Image layout", TQzButtonImage::StaticClass(), "Layout",
                     b.Image()->Layout(), [&b](Integer v) { b.Image()->SetLayout(TQzInternalControlLayout(v)); });
    EdImageWidth = AddNumberEdit(this, "EdImageWidth", OptionAt(0, 6), "Image width", b.Image()->Width(),
                                 [&b](Integer v) { b.Image()->SetWidth(v); });
    EdImageHeight = AddNumberEdit(this, "EdImageHeight", OptionAt(0, 7), "Image height", b.Image()->Height(),
                                  [&b](Integer v) { b.Image()->SetHeight(v); });

    CBTextAlign =
        AddEnumCombo(this, "CBTextAlign", OptionAt(1, 0), "Text alignment", TQzButtonText::StaticClass(), "Alignment",
                     b.Text()->Alignment(), [&b](Integer v) { b.Text()->SetAlignment(TQzAlignment(v)); });
    // Its handler uses CBAutoMargin and EdMargin, both created further down, so it too must wait
    // until they exist.
    CBTextLayout = AddEnumCombo(this, "CBTextLayout", OptionAt(1, 1), "Text layout", TQzButtonText::StaticClass(),
                                "Layout", b.Text()->Layout(), [this](Integer v) { CBTextLayoutValidate(v); });
    CBFontStyle =
        AddEnumCombo(this, "CBFontStyle", OptionAt(1, 2), "Font style", TQzButtonText::StaticClass(), "FontStyle",
                     b.Text()->FontStyle(), [&b](Integer v) { b.Text()->SetFontStyle(TQzFontStyle(v)); });
    EdTextWidth = AddNumberEdit(this, "EdTextWidth", OptionAt(1, 3), "Text width", b.Text()->Width(),
                                [&b](Integer v) { b.Text()->SetWidth(v); });
    EdTextAngle = AddNumberEdit(this, "EdTextAngle", OptionAt(1, 4), "Text angle", b.Text()->Angle(),
                                [&b](Integer v) { b.Text()->SetAngle(v); });
    EdMargin =
        AddNumberEdit(this, "EdMargin", OptionAt(1, 5), "Margin", b.Margin(), [&b](Integer v) { b.SetMargin(v); });

    CBReflection = AddCheck(this, "CBReflection", CheckAt(0), "Reflection", 109, b.Shape()->Reflection(),
                            [&b](bool c) { b.Shape()->SetReflection(c); });
    CBShadow = AddCheck(this, "CBShadow", CheckAt(1), "Shadow", 90, b.Shadow(), [&b](bool c) { b.SetShadow(c); });
    CBShapeColor = AddCheck(this, "CBShapeColor", CheckAt(2), "Shape colour", 316, true,
                            [&b](bool c) { b.Shape()->Brush()->SetBackGround()->SetName(c ? ShapeColorSet : ""); });
    CBImageVisible = AddCheck(this, "CBImageVisible", CheckAt(3), "Image visible", -1, b.Image()->Visible(),
                              [&b](bool c) { b.Image()->SetVisible(c); });
    CBImageTransparent = AddCheck(this, "CBImageTransparent", CheckAt(4), "Image transparent", -1,
                                  b.Image()->Transparent(), [&b](bool c) { b.Image()->SetTransparent(c); });
    CBImageStretch = AddCheck(this, "CBImageStretch", CheckAt(5), "Image stretched", -1, b.Image()->Stretch(),
                              [&b](bool c) { b.Image()->SetStretch(c); });
    CBTextVisible = AddCheck(this, "CBTextVisible", CheckAt(6), "Text visible", -1, b.Text()->Visible(),
                             [&b](bool c) { b.Text()->SetVisible(c); });
    // A negative margin stands for the automatic one, so the box starts ticked when the button's
    // margin is below 0.
    CBAutoMargin = AddCheck(this, "CBAutoMargin", CheckAt(7), "Automatic margin", -1, b.Margin() < 0,
                            [this](bool c) { CBAutoMarginValidate(c); });
    // Brings the edit in line with the starting state of the box, as CBAutoMarginValidate does
    // after each later change.
    EdMargin->SetEnabled(!CBAutoMargin->Checked());
    CBMouseRgn = AddCheck(this, "CBMouseRgn", CheckAt(8), "Mouse on the shape only", -1, b.MouseRgn(),
                          [&b](bool c) { b.SetMouseRgn(c); });
    CBFreeForm = AddCheck(this, "CBFreeForm", CheckAt(9), "Free form", -1, b.Style() == btsImage,
                          [this](bool c) { CBFreeFormValidate(c); });
    CBBackGrounds = AddCheck(this, "CBBackGrounds", CheckAt(10), "Backgrounds", -1, false,
                             [this](bool c) { CBBackGroundsValidate(c); });
}

// A pen drawn in dashes or dots is one pixel wide.
void TFrSpeedButton3::CBPenStyleValidate(Integer style) {
    SB1->Shape()->Pen()->SetStyle(TQzPenStyle(style));
    // A solid pen keeps the width it has. After a width of 4, choosing dashes makes it 1, and
    // going back to solid leaves it at 1.
    if (style == pesSolid) return;
    // The edit and the pen are both set, so that the number shown is the width in use.
    EdPenWidth->SetValue(Variant(Integer(1)));
    SB1->Shape()->Pen()->SetWidth(1);
}

// A text placed by hand does not share the button with an automatic margin.
void TFrSpeedButton3::CBTextLayoutValidate(Integer layout) {
    SB1->Text()->SetLayout(TQzLayout(layout));
    CBAutoMargin->SetChecked(false);
    // Called directly, so the margin and its edit follow without relying on SetChecked to report
    // the change. A margin of -1 becomes 0, while one of 12 stays 12.
    CBAutoMarginValidate(false);
}

// Turning the automatic margin on replaces the number in the edit by -1, so a margin set by hand
// is not remembered: 12 becomes -1, and turning it off again gives 0.
void TFrSpeedButton3::CBAutoMarginValidate(bool automatic) {
    if (automatic) {
        EdMargin->SetValue(Variant(Integer(-1)));
        SB1->SetMargin(-1);
    } else if (ValueAsInteger(EdMargin->Value(), 0) < 0) {
        EdMargin->SetValue(Variant(Integer(0)));
        SB1->SetMargin(0);
    }
    // While the margin is automatic, nothing can be typed that would contradict the box.
    EdMargin->SetEnabled(!automatic);
}

// Style, pen and fill change together, because free form shows the picture without an outline or a
// coloured shape around it. Leaving it sets a solid pen and ShapeColorSet, whatever pen style or
// fill was chosen before.
void TFrSpeedButton3::CBFreeFormValidate(bool freeForm) {
    SB1->SetStyle(freeForm ? btsImage : btsShape);
    SB1->Shape()->Pen()->SetStyle(freeForm ? pesClear : pesSolid);
    SB1->Shape()->Brush()->SetBackGround()->SetName(freeForm ? "" : ShapeColorSet);
}

// The two sets go on and off as a pair, so the button never keeps a hover background without its
// normal one.
void TFrSpeedButton3::CBBackGroundsValidate(bool shown) {
    SB1->BGsButton()->SetBGUp()->SetName(shown ? ButtonUpSet : "");
    SB1->BGsButton()->SetBGOver()->SetName(shown ? ButtonOverSet : "");
}

/*
 * Provides three small picker forms, for colours, shapes and pen widths, and two painting helpers
 * that the opening page uses too, so a button there looks like the pick it came from. Each
 * constructor fills its form through AddPickButton; a click stores the choice through the derived
 * Pick and closes the form with mrOk. The form survives its close, so the opener can still read
 * the choice.
 */
#include "programs/controltour/pages/wd_tool1.h"

#include "lib/controls/speed_button.h"
#include "lib/groups/shape_groups.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/graphics_objects.h"

QZ_DEFINE_CLASS_EX(TToolPicker, nullptr, nullptr)
QZ_DEFINE_CLASS(TFrTool1)
QZ_DEFINE_CLASS(TFrTool2)
QZ_DEFINE_CLASS(TFrTool3)

namespace {

// Sixteen colours fill the 4 by 4 grid exactly; more would fall outside the form's fixed height.
constexpr TColor PickerColors[] = {clBlack,  clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clGray,
                                   clSilver, clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};
constexpr Integer SwatchInset = 3;
constexpr Integer LineInset = 6;
constexpr Integer PickSize = 24;

struct TShapePick {
    TQzShapes Shape;
    TQzShapeOrientation Orientation;
};
constexpr TShapePick ShapePicks[] = {
    {shaEllipse, sorDefault}, {shaTriangle, sorUp}, {shaArrow, sorLeft}, {shaArrow, sorRight}, {shaKite, sorDown}};

}  // namespace

void PaintColorSwatch(TCanvas& canvas, const TRect& rect, TColor color) {
    canvas.Brush()->SetColor(color);
    canvas.FillRect(
        {rect.Left + SwatchInset, rect.Top + SwatchInset, rect.Right - SwatchInset, rect.Bottom - SwatchInset});
}

// The line is inset at both ends and runs at half height: in an area 72 wide and 24 high it goes
// from 6 to 66 at height 12.
void PaintWidthLine(TCanvas& canvas, const TRect& rect, Integer width) {
    canvas.Pen()->SetWidth(width);
    const int middle = (rect.Top + rect.Bottom) / 2;
    canvas.MoveTo(rect.Left + LineInset, middle);
    canvas.LineTo(rect.Right - LineInset, middle);
}

TToolPicker::TToolPicker(TComponent* owner, const String& name, Integer width, Integer height)
    : TContPage(owner, name, name, width, height) {}

void TToolPicker::DoCreate() {
    TContPage::DoCreate();
    // The opener reads the choice once the picker has closed, and frees it then.
    CForm()->SetFormDestroy(false);
    // Cancel is the result until a button is clicked, so closing the form any other way leaves the
    // opener's value alone.
    SetModalResult(mrCancel);
}

TQzSpeedButton* TToolPicker::AddPickButton(Integer index, TRect bounds, Integer tag) {
    auto* button = Add<TQzSpeedButton>(this, "QzSpeedButton" + std::to_string(index + 1), bounds);
    button->SetTag(tag);
    button->OnClick = [this, button](TObject*) {
        // The choice must be stored before the form closes, because the opener reads it as soon as
        // it sees mrOk. Pick is virtual, but it is called only on a click, when the derived object
        // is complete.
        Pick(*button);
        CForm()->CloseForm(mrOk);
    };
    FButtons.push_back(button);
    return button;
}

TFrTool1::TFrTool1(TComponent* owner) : TToolPicker(owner, "FrTool1", 4 * PickSize, 4 * PickSize) {
    Integer index = 0;
    for (TColor color : PickerColors) {
        // Buttons fill the grid row by row: index 6 is column 2 of row 1, so left is 48 and top is
        // 24.
        const Integer left = (index % 4) * PickSize;
        const Integer top = (index / 4) * PickSize;
        TQzSpeedButton* button = AddPickButton(index++, {left, top, left + PickSize, top + PickSize}, color);
        button->OnPaint = [button](TObject*) {
            PaintColorSwatch(*button->Canvas(), button->ClientRect(), TColor(button->Tag()));
        };
    }
}

void TFrTool1::Pick(TQzSpeedButton& button) { ChosenColor = TColor(button.Tag()); }

TFrTool2::TFrTool2(TComponent* owner) : TToolPicker(owner, "FrTool2", 5 * PickSize, PickSize) {
    Integer index = 0;
    for (const TShapePick& pick : ShapePicks) {
        const Integer left = index * PickSize;
        TQzSpeedButton* button = AddPickButton(index, {left, 0, left + PickSize, PickSize}, pick.Shape);
        ++index;
        button->Shape()->SetShape(pick.Shape);
        button->Shape()->SetOrientation(pick.Orientation);
        button->SetShadow(true);
        button->OnMouseEnter = [this, button](TObject*) { ButtonEntered(*button); };
    }
}

// Reads the button's shape group and not its tag, since the tag holds only the shape and is the
// same for both arrows.
void TFrTool2::Pick(TQzSpeedButton& button) {
    ChosenShape = button.Shape()->Shape();
    ChosenOrientation = button.Shape()->Orientation();
}

// Keeps at most one button without a shadow: the previous one gets its shadow back before the
// entered one loses its own. FUnshadowed is null until the first entry, and the last button
// entered stays without a shadow when the mouse leaves it.
void TFrTool2::ButtonEntered(TQzSpeedButton& button) {
    if (FUnshadowed == &button) return;
    if (FUnshadowed) FUnshadowed->SetShadow(true);
    button.SetShadow(false);
    FUnshadowed = &button;
}

TFrTool3::TFrTool3(TComponent* owner) : TToolPicker(owner, "FrTool3", 3 * PickSize, 5 * PickSize) {
    // The width also sets the row and the tag: width 3 sits at top 48, is painted 3 thick and is
    // what Pick later reads back.
    for (Integer width = 1; width <= 5; ++width) {
        const Integer top = (width - 1) * PickSize;
        TQzSpeedButton* button = AddPickButton(width - 1, {0, top, 3 * PickSize, top + PickSize}, width);
        button->OnPaint = [button](TObject*) {
            PaintWidthLine(*button->Canvas(), button->ClientRect(), button->Tag());
        };
    }
}

void TFrTool3::Pick(TQzSpeedButton& button) { ChosenWidth = button.Tag(); }

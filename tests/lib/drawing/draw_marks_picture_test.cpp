// The picture of marks: check marks as shapes, text and with a box in their
// three states, enabled and disabled, and radio marks checked and not.
#include "appearance_fixture.h"
#include "lib/drawing/draw_marks.h"
#include "picture_compare.h"

namespace {

class MarksPicture : public DrawingTest {};

TEST_F(MarksPicture, ChecksAndRadios) {
    // Registers a colour under a name and returns a set that refers to it by that name. The caller
    // owns the set, while the looks below keep plain pointers to it, so these variables must live
    // until the last mark is drawn.
    auto set = [&](const String& name, TColor color) {
        AddBackGround(name)->SetColor(color);
        auto* ref = new TQzSetBackGround;
        ref->SetName(name);
        return std::unique_ptr<TQzSetBackGround>(ref);
    };
    auto white = set("White", clWhite), on = set("On", RGB(40, 120, 220)), gray = set("Gray", RGB(170, 170, 170));
    // One pen is shared by address between the check and radio shapes and has to outlive them as
    // well.
    TQzPenLook pen{nullptr, pesSolid, 1};
    TQzSingleCheckLook shape;
    shape.Style = cksShape;
    shape.Shape.Width = shape.Shape.Height = 17;
    shape.Shape.BorderStyle = bos3D;
    shape.Shape.Pen = &pen;
    shape.SetBGUnChecked = white.get();
    shape.SetBGChecked = on.get();
    shape.SetBGGrayed = gray.get();
    // Copied after the fills are assigned, so both shape looks use the same three sets and differ
    // only in outline and border.
    TQzSingleCheckLook okShape = shape;
    okShape.Shape.Shape = shaOk;
    okShape.Shape.BorderStyle = bosNone;
    TQzSingleCheckLook text;
    text.Style = cksText;
    text.TextUnChecked = "-";
    text.TextGrayed = "?";
    text.TextChecked = "X";
    text.Box = true;
    TQzSingleRadioLook radio;
    radio.Shape.Shape = shaEllipse;
    radio.Shape.Width = radio.Shape.Height = 15;
    radio.Shape.Pen = &pen;
    radio.SetBGChecked = on.get();
    radio.SetBGUnChecked = white.get();
    radio.SetBGDisabled = gray.get();

    constexpr int cell = 28;
    // Six columns for three states, enabled and disabled, by four rows: 176 x 120 pixels with a
    // margin of 4 around the cells.
    TPaper paper(6 * cell + 8, 4 * cell + 8, 0xECE9D8);
    TRect out;
    int row = 0;
    for (const TQzSingleCheckLook* look : {&shape, &okShape, &text}) {
        int col = 0;
        for (bool enabled : {true, false})
            for (TQzCheckState state : {cksUnChecked, cksGrayed, cksChecked}) {
                const TRect r = Rect(4 + col * cell, 4 + row * cell, 4 + col * cell + cell, 4 + row * cell + cell);
                // Grayed is allowed here, otherwise the middle state would be shown as unchecked.
                DrawSingleCheck(paper.Canvas(), r, *look, out, false, enabled, nullptr, true, state);
                ++col;
            }
        ++row;
    }
    // After the three check looks row is 3, so the radio marks fill the first four cells of the
    // last line.
    int col = 0;
    for (bool enabled : {true, false})
        for (bool checked : {false, true}) {
            const TRect r = Rect(4 + col * cell, 4 + row * cell, 4 + col * cell + cell, 4 + row * cell + cell);
            DrawRadioMark(paper.Canvas(), r, radio, out, false, enabled, checked);
            ++col;
        }
    // The reference holds the whole sheet, so a change to the cell size, the loop order or a look
    // needs a new picture.
    EXPECT_TRUE(MatchesReferencePicture(paper.Bitmap(), "marks"));
}

}  // namespace

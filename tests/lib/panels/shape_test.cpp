// The shape control on a headless form: what it paints by default, with a
// shadow, a capped border and a named background; which changes refresh it;
// its anchoring in a resized parent, its hint from a label, and its form file.
#include "lib/panels/shape.h"

#include "../groups/form_file_read_back.h"
#include "../groups/group_protocol.h"
#include "graphic_controls_fixture.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/groups/shape_groups.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"

using namespace group_protocol;

namespace {

// Looks the colour up by name among the default sets and resolves it with ColorToRGB, so that the
// result can be compared directly with what Pixel returns. The name has to exist, because the
// lookup's result is dereferenced unchecked.
uint32_t DefaultColor(const char* name) { return Px(ColorToRGB(FindDefaultSetColor(name)->GetColor())); }
uint32_t DefaultBackGround(const char* name) { return Px(ColorToRGB(FindDefaultSetBackGround(name)->GetColor())); }

class ShapeControl : public GraphicControlsTest {
protected:
    // Leaves the size at the control's own default, 100 by 50, which the pixel coordinates in the
    // painting tests below count on.
    TQzShape* NewShape(TForm* form, int left = 20, int top = 20) {
        auto* shape = new TQzShape(form);
        shape->SetLeft(left);
        shape->SetTop(top);
        shape->SetParent(form);
        return shape;
    }
};

TEST_F(ShapeControl, ANewShapeIsARoundedRectangleWithASingleBoxBorderAndASolidFill) {
    TForm* form = NewForm();
    TQzShape* shape = NewShape(form);
    EXPECT_EQ(shape->Width(), 100);
    EXPECT_EQ(shape->Height(), 50);
    ShowAndSettle(form);
    const uint32_t box = DefaultColor("Dft_ColBox");
    const uint32_t fill = DefaultBackGround("Dft_BackGround");
    // If the two colours were equal, the border and fill checks below could not tell one from the
    // other.
    ASSERT_NE(box, fill);
    EXPECT_EQ(Pixel(shape, 50, 25), fill) << "inside";
    EXPECT_EQ(Pixel(shape, 50, 0), box) << "top border";
    EXPECT_EQ(Pixel(shape, 99, 25), box) << "right border";
    EXPECT_EQ(Pixel(shape, 50, 1), fill) << "the border is 1 pixel";
    EXPECT_EQ(Pixel(shape, 0, 0), Rgb(clWhite)) << "rounded corner shows the form";
}

// The 100 by 50 control draws a 98 by 48 figure, so its last column is 97 and its last row 47. The
// shadow is the same outline moved 2 right and 2 down, which leaves it visible in columns 98 and
// 99 and rows 48 and 49.
TEST_F(ShapeControl, WithAShadowTheFigureIsTwoPixelsSmallerAndItsSilhouetteShowsRightAndBelow) {
    TForm* form = NewForm();
    TQzShape* shape = NewShape(form);
    shape->SetShape(shaRectangle);
    shape->SetShadow(true);
    ShowAndSettle(form);
    const uint32_t shadow = DefaultColor("Dft_ColShadow");
    const uint32_t box = DefaultColor("Dft_ColBox");
    EXPECT_EQ(Pixel(shape, 97, 25), box) << "figure's right border";
    EXPECT_EQ(Pixel(shape, 99, 25), shadow) << "shadow at the right";
    EXPECT_EQ(Pixel(shape, 50, 49), shadow) << "shadow below";
    EXPECT_EQ(Pixel(shape, 50, 47), box) << "figure's bottom border";
    EXPECT_EQ(Pixel(shape, 0, 48), Rgb(clWhite)) << "the shadow starts 2 pixels in";
}

TEST_F(ShapeControl, TheBorderIsNoWiderThanThePen) {
    TForm* form = NewForm();
    TQzShape* shape = NewShape(form);
    shape->SetShape(shaRectangle);
    // With the pen left as created, a border width of 3 still paints column 0 only; column 2 turns
    // to the border colour once the pen is 3 wide too.
    shape->SetBorderWidth(3);
    ShowAndSettle(form);
    EXPECT_EQ(Pixel(shape, 0, 25), DefaultColor("Dft_ColBox"));
    EXPECT_EQ(Pixel(shape, 1, 25), DefaultBackGround("Dft_BackGround"));
    shape->Pen()->SetWidth(3);
    ProcessPendingMessages();
    EXPECT_EQ(Pixel(shape, 2, 25), DefaultColor("Dft_ColBox"));
}

TEST_F(ShapeControl, ANamedBackGroundFillsBehindTheFigure) {
    AddBackGround("Paper", RGB(10, 200, 30));
    TForm* form = NewForm();
    TQzShape* shape = NewShape(form);
    // An ellipse leaves the corner of the control uncovered, so pixel (1, 1) shows whatever lies
    // behind the figure.
    shape->SetShape(shaEllipse);
    ShowAndSettle(form);
    EXPECT_EQ(Pixel(shape, 1, 1), Rgb(clWhite));
    shape->SetBackGround()->SetName("Paper");
    ProcessPendingMessages();
    // 10, 200 and 30 in hexadecimal are 0A, C8 and 1E: pixels are compared with red in the highest
    // byte.
    EXPECT_EQ(Pixel(shape, 1, 1), 0x0AC81Eu);
}

// A shape that counts its refreshes.
class TCountingShape : public TQzShape {
    QZ_OBJECT(TCountingShape, TQzShape)
public:
    using TQzShape::TQzShape;
    void UpdateState() override {
        ++Refreshes;
        TQzShape::UpdateState();
    }
    int Refreshes = 0;
};

TEST_F(ShapeControl, EveryOwnPropertyRefreshesOnlyOnAChange) {
    TForm* form = NewForm();
    auto* shape = new TCountingShape(form);
    shape->SetParent(form);
    // Top-level property names; a nested path is matched by the part before its first dot, so
    // every leaf under Pen counts as Pen.
    const std::set<String> own = {"Shape", "Reflection", "Orientation", "BorderStyle",   "BorderWidth", "Down",
                                  "Brush", "Pen",        "Shadow",      "SetBackGround", "SetColBox",   "HintId"};
    for (const auto& [path, value] : Values(shape)) {
        if (!own.count(path.substr(0, path.find('.')))) continue;
        shape->Refreshes = 0;
        // True writes back the value the leaf already has, false a different one. The counter is
        // not reset in between, so the 1 expected below also relies on the 0 here.
        ChangeLeaf(shape, path, true);
        EXPECT_EQ(shape->Refreshes, 0) << path << " set to its own value";
        ChangeLeaf(shape, path, false);
        EXPECT_EQ(shape->Refreshes, 1) << path;
    }
}

TEST_F(ShapeControl, AfterTheParentGrowsARightAnchoredShapeKeepsItsDistanceToTheRightEdge) {
    TForm* form = NewForm(300, 200);
    TQzShape* shape = NewShape(form, 150, 20);
    shape->SetAlignHor(alhRight);
    form->SetWidth(400);
    // The form is not shown in this test, so its children are told of the new size by hand. The
    // shape moves by the 100 pixels the form gained, from 150 to 250.
    NotifyChildrenResize(form);
    EXPECT_EQ(shape->Left(), 250);
    EXPECT_EQ(shape->Width(), 100);
}

TEST_F(ShapeControl, AHintLabelGivesItsHintTextNotItsCaption) {
    auto language = std::make_unique<TQzPkgLanguage>(nullptr);
    language->UserStrings().Labels().Add(5, "Caption", "The hint");
    // The lambda refers to the local pointer, so the source has to be cleared again before the
    // test returns and the package is destroyed.
    SetActiveLanguageSource([&language] { return language.get(); });
    TForm* form = NewForm();
    TQzShape* shape = NewShape(form);
    shape->SetHint("Own");
    shape->HintId()->SetLabel("User", 5);
    EXPECT_EQ(shape->Hint(), "The hint");
    SetActiveLanguageSource(nullptr);
}

TEST_F(ShapeControl, AShapeReadFromItsFormFileIsTheShapeWritten) {
    RegisterClasses({TQzShape::StaticClass()});
    TForm* form = NewForm();
    TQzShape* shape = NewShape(form);
    shape->SetName("Shape1");
    // The paths are sorted, so lower_bound on a group's name finds the first leaf in that group.
    // Changing one leaf in each gives the form file a nested value to carry for every group.
    for (const char* group : {"Brush", "Pen", "SetBackGround", "SetColBox", "HintId"})
        ChangeLeaf(shape, Values(shape).lower_bound(group)->first, false);
    shape->SetShape(shaStar);
    shape->SetOrientation(sorLeft);
    shape->SetShadow(true);
    shape->SetAlignVer(alvBottom);
    TForm* other = NewForm();
    // The copy starts from the defaults, so a changed property lost in writing or reading shows up
    // as a difference between the two sets of values.
    auto* copy = new TQzShape(other);
    copy->SetParent(other);
    const TFormFileReadBack readBack = ReadBackFromFormFile(shape, copy);
    EXPECT_EQ(readBack.Read, readBack.Written);
}

}  // namespace

QZ_DEFINE_CLASS(TCountingShape)

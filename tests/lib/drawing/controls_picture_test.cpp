// The picture of a form holding package images (plain, framed, pressed,
// skinned) and shape controls (several figures, pens, gradient and hatched
// fills, 3D borders, shadows, pressed), painted by the headless window system.
#include "../panels/graphic_controls_fixture.h"
#include "lib/groups/shape_groups.h"
#include "lib/controls/pkg_image.h"
#include "lib/foundation/references/set_references.h"
#include "lib/panels/shape.h"
#include "picture_compare.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"

namespace {

// Builds one 480 x 300 form full of package images and shapes, paints it into a bitmap and
// compares that with the reference picture "controls". The two helpers create a control for the
// form, place it, set what it shows and parent it, then return the pointer for further settings.
// Images and sets are registered before the controls that name them by id or by name. One
// comparison covers the whole form, so a change to a single control shows up as a change of the
// one picture.
class ControlsPicture : public GraphicControlsTest {
protected:
    TQzShape* AddShape(TForm* form, int left, int top, TQzShapes figure) {
        auto* shape = new TQzShape(form);
        shape->SetBounds(left, top, 80, 60);
        shape->SetShape(figure);
        shape->SetParent(form);
        return shape;
    }
    TQzPkgImage* AddImage(TForm* form, int left, int top, Integer id) {
        auto* image = new TQzPkgImage(form);
        image->SetLeft(left);
        image->SetTop(top);
        // The reference lives only until the helper returns while the image lives on with the
        // form, so the image must not depend on the address of ref.
        TQzMemoryImage ref("", false, -1);
        ref.SetImage("User", id);
        image->SetImage(&ref);
        image->SetParent(form);
        return image;
    }
};

TEST_F(ControlsPicture, PackageImagesAndShapesOnAForm) {
    // A 40 x 32 badge, and a 36 x 36 bevelled skin with rounded corners.
    auto badge = DrawingTest::MakeBitmap(40, 32, [](int x, int y) -> uint32_t {
        // 120 is a squared radius, just under 11 pixels: (20, 6) gives 100 and lies in the disc,
        // (20, 5) gives 121 and does not.
        if ((x - 20) * (x - 20) + (y - 16) * (y - 16) < 120) return 0xF0C020;
        return (x / 5 + y / 5) % 2 ? 0x3060C0 : 0x5080E0;
    });
    AddUserImage(1, *badge);
    auto skin = DrawingTest::MakeBitmap(36, 36, [](int x, int y) -> uint32_t {
        // The distance to the nearest edge, 0 on the outermost pixels. At (3, 20) it is 3, inside
        // the bevel, and x < y makes it light; (20, 3) is dark. So the left and bottom bevels are
        // light, the top and right ones dark.
        const int rim = std::min({x, y, 35 - x, 35 - y});
        if (rim < 2) return 0x204020;
        if (rim < 6) return x < y ? 0x90D090 : 0x408040;
        return (x + y) % 6 < 3 ? 0xC8E8C8 : 0xB8E0B8;
    });
    // CreateRoundRectRgn stops short of its right and bottom coordinates, so 37 is passed for a
    // skin 36 pixels wide and high.
    HRGN outline = CreateRoundRectRgn(0, 0, 37, 37, 14, 14);
    MakeSkinEntry(*AddUserImage(2, *skin), 10, outline);
    DeleteObject(outline);
    AddBackGround("Paper", RGB(246, 244, 236));
    TQzPkgDisplaySetBackGround* sky = AddBackGround("Sky", RGB(120, 160, 220));
    // Style 1 starts with Color2 at the top, so the pale blue lies above the dark one.
    sky->SetStyle(1);
    sky->SetColor1(RGB(30, 60, 150));
    sky->SetColor2(RGB(200, 220, 255));
    TQzPkgDisplaySetBackGround* sunset = AddBackGround("Sunset", RGB(230, 120, 60));
    sunset->SetStyle(3);
    sunset->SetColor1(RGB(250, 210, 80));
    sunset->SetColor2(RGB(200, 40, 40));
    FDisplay->SetsColor().Add("Ink")->SetColor(RGB(20, 20, 90));

    TForm* form = NewForm(480, 300);
    form->SetColor(RGB(246, 244, 236));

    // Package images: plain, framed, 3D pressed with a margin, a skin.
    AddImage(form, 10, 10, 1)->SetBorderStyle(bosNone);
    AddImage(form, 70, 10, 1);
    TQzPkgImage* pressed = AddImage(form, 130, 10, 1);
    pressed->SetBorderStyle(bos3D);
    pressed->SetDown(true);
    pressed->SetMarginLeftRight(4);
    pressed->SetMarginTopBottom(4);
    TQzPkgImage* skinned = AddImage(form, 200, 10, 2);
    skinned->SetBorderStyle(bosNone);
    // Automatic sizing goes off before the bounds are set, so that 120 x 50 counts and not the 36
    // x 36 of the picture.
    skinned->SetAutoSize(false);
    skinned->SetBounds(200, 10, 120, 50);
    skinned->SetBackGround()->SetName("Paper");
    TQzPkgImage* shadowed = AddImage(form, 340, 10, 1);
    shadowed->SetShadow(true);

    // Shapes: plain, gradient fill, pens, 3D borders, shadows, pressed.
    AddShape(form, 10, 80, shaRoundRect);
    TQzShape* star = AddShape(form, 100, 80, shaStar);
    star->Brush()->SetBackGround()->SetName("Sky");
    star->Pen()->SetStyle(pesSolid);
    star->Pen()->SetWidth(2);
    star->Pen()->SetColor()->SetName("Ink");
    TQzShape* arrow = AddShape(form, 190, 80, shaArrow);
    arrow->SetOrientation(sorRight);
    arrow->SetShadow(true);
    arrow->Brush()->SetBackGround()->SetName("Sunset");
    TQzShape* ellipse = AddShape(form, 280, 80, shaEllipse);
    ellipse->SetBorderStyle(bos3D);
    ellipse->Brush()->SetStyle(brsDiagCross);
    TQzShape* hexagon = AddShape(form, 370, 80, shaHexagon);
    hexagon->SetBorderStyle(bos3D);
    hexagon->Brush()->SetBackGround()->SetName("Sky");
    hexagon->SetDown(true);
    TQzShape* donut = AddShape(form, 10, 160, shaDonut);
    donut->Pen()->SetStyle(pesDash);
    donut->Pen()->SetColor()->SetName("Ink");
    donut->SetShadow(true);
    TQzShape* ok = AddShape(form, 100, 160, shaOk);
    ok->Brush()->SetBackGround()->SetName("Sunset");
    ok->SetBorderStyle(bosNone);
    TQzShape* cylinder = AddShape(form, 190, 160, shaCilinder);
    cylinder->Brush()->SetBackGround()->SetName("Sky");
    cylinder->SetShadow(true);
    TQzShape* letter = AddShape(form, 280, 160, shaLetterC);
    letter->SetReflection(true);
    letter->SetBorderStyle(bos3D);
    letter->SetDown(true);
    TQzShape* backed = AddShape(form, 370, 160, shaTriangle);
    backed->SetBackGround()->SetName("Sky");
    backed->Brush()->SetStyle(brsHorizontal);
    backed->Pen()->SetStyle(pesSolid);
    TQzShape* wide = AddShape(form, 10, 235, shaArrowDouble);
    // Replaces the 80 x 60 given by AddShape; the arrow ends at x 470 and y 290, still inside the
    // form.
    wide->SetBounds(10, 235, 460, 55);
    wide->Brush()->SetBackGround()->SetName("Sunset");
    wide->SetBorderStyle(bos3D);
    wide->SetShadow(true);

    ShowAndSettle(form);
    TBitmap picture;
    picture.SetSize(480, 300);
    form->PaintTo(picture.Canvas()->Handle(), 0, 0);
    EXPECT_TRUE(MatchesReferencePicture(picture, "controls"));
}

}  // namespace

// The pictures of the image controls: every graphic format fitted into its
// frame, stretched, in a centred box, framed in each style and with a
// shadow, the focus image with its focus frame, and the image bar beside an
// image. Saved for a person to look at.
#include "lib/controls/label_basic.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_package.h"
#include "tests/lib/controls/image_fixture.h"

namespace {

// Paints image controls on a form and saves the window as a PNG, with a few checks that need no
// eye. Place puts a captioned control on the form, the test loads a file written by SampleFile
// into it, and Settle runs before the window is saved. AddSystemImage fills the display package of
// QzApplication, which the bar test does before it creates its bars.
class ImagePicture : public ImageTest {
protected:
    // "System" images of the bar's buttons: a square of one colour.
    void AddSystemImage(Integer id, TColor color) {
        TBitmap bitmap;
        bitmap.SetSize(16, 16);
        bitmap.Canvas()->Brush()->SetColor(color);
        bitmap.Canvas()->FillRect(TRect{2, 2, 14, 14});
        TMemoryStream stream;
        bitmap.SaveToStream(stream);
        // Saving leaves the stream at its end; without going back to the start the load would find
        // nothing to read.
        stream.SetPosition(0);
        QzApplication->PkgDisplay()->SystemImages().Images().Add(id)->LoadFromGraphicStream(&stream,
                                                                                            TBitmap::StaticClass());
    }
    // Uses NewImage's default size of 105 x 105. The caption is set only when the control's label
    // is a TQzCustomILabel; with another kind the control is placed without one. UpdateState runs
    // again because NewImage called it before the caption was there.
    template <class T = TQzImage>
    T* Place(TForm* form, int left, int top, const String& caption) {
        T* image = NewImage<T>(form, left, top);
        if (auto* label = As<TQzCustomILabel>(image->ILabel())) label->SetCaption(caption);
        image->UpdateState();
        return image;
    }
};

TEST_F(ImagePicture, EveryFormatFittedStretchedCentredAndFramed) {
    TForm* form = NewForm(0, 0, 800, 520);
    form->SetColor(clBtnFace);
    const char* formats[] = {"bmp", "ico", "wmf", "emf", "jpg", "gif", "imqz"};
    int left = 10;
    // A control is 105 wide and the step is 112, which leaves a gap of 7. The seventh starts at 10
    // + 6 x 112 = 682 and ends at 787, inside the form's 800, so an eighth would not fit in this
    // row.
    for (const char* format : formats) {
        TQzImage* image = Place(form, left, 30, format);
        image->Blob()->LoadFromFile(SampleFile(format, 60, 44));
        left += 112;
    }

    TQzImage* stretched = Place(form, 10, 180, "stretched");
    stretched->Image()->SetStretch(true);
    stretched->Blob()->LoadFromFile(SampleFile("bmp", 60, 44));

    TQzImage* boxed = Place(form, 122, 180, "box 50 x 40");
    boxed->Image()->SetWidth(50);
    boxed->Image()->SetHeight(40);
    boxed->Image()->SetStretch(true);
    boxed->Blob()->LoadFromFile(SampleFile("bmp", 60, 44));

    // 300 x 120 is wider than the 99 pixels inside the frame, so it is drawn 99 wide and 120 x 99
    // / 300 = 39.6, rounded to 40, high.
    TQzImage* large = Place(form, 234, 180, "scaled down");
    large->Blob()->LoadFromFile(SampleFile("bmp", 300, 120));

    const std::pair<TQzImageBorderStyle, const char*> borders[] = {{ibsNone, "none"},
                                                                   {ibsSingle, "single"},
                                                                   {ibs3DTop, "raised"},
                                                                   {ibs3DBottom, "sunken"},
                                                                   {ibs3DBottomTop, "sunken-raised"}};
    left = 10;
    for (const auto& [border, name] : borders) {
        TQzImage* image = Place(form, left, 330, name);
        image->SetBorderStyle(border);
        image->Blob()->LoadFromFile(SampleFile("gif", 60, 44));
        left += 112;
    }
    TQzImage* shadowed = Place(form, 346, 180, "shadow");
    shadowed->SetShadow(true);
    shadowed->Blob()->LoadFromFile(SampleFile("bmp", 60, 44));

    auto* focused = Place<TQzFocusImage>(form, 458, 180, "focus image");
    focused->SetPaintFocus(true);
    focused->Blob()->LoadFromFile(SampleFile("jpg", 120, 88));
    // The control must have the focus before the window is saved, or the PNG would show it
    // unfocused; the assertion below stops the test in that case.
    focused->SetFocus();
    Settle();
    ASSERT_TRUE(focused->Focused());

    Display->SaveWindowPng(form->Handle(), TestOutputFile("image_formats.png"));
    EXPECT_TRUE(std::filesystem::exists(TestOutputFile("image_formats.png")));
    // The stretched picture reaches the frame on both sides; the fitted one does not.
    const TRect inner = stretched->GetImageRect();
    EXPECT_EQ(inner.Width(), 99);
    // The inner area runs from 3 up to, but not including, 102, so x = 4 and x = 100 lie one pixel
    // inside its edges. A fitted 60 x 44 picture would start at (105 - 60) / 2 = 22 and end at 82,
    // leaving both points uncovered.
    EXPECT_EQ(ColorToRGB(SampleLeft), Display->GetScreenPixel(stretched->ClientToScreen(TPoint{4, 50}).X,
                                                              stretched->ClientToScreen(TPoint{4, 50}).Y));
    EXPECT_EQ(ColorToRGB(SampleRight), Display->GetScreenPixel(stretched->ClientToScreen(TPoint{100, 50}).X,
                                                               stretched->ClientToScreen(TPoint{100, 50}).Y));
}

TEST_F(ImagePicture, TheImageBarBesideAnImage) {
    AddSystemImage(43, clGreen);
    AddSystemImage(44, clNavy);
    AddSystemImage(45, clMaroon);
    TForm* form = NewForm(0, 0, 360, 200);
    form->SetColor(clBtnFace);
    TQzImage* image = Place(form, 10, 30, "Photo");
    image->SetShadow(true);
    image->Blob()->LoadFromFile(SampleFile("gif", 60, 44));
    auto* bar = new TQzImageBar(form);
    bar->SetParent(form);
    bar->SetBounds(130, 30, 200, 30);
    bar->SetImage(image);
    bar->UpdateState();
    // This bar is given no image, so the PNG shows that state below the bar that belongs to the
    // GIF.
    auto* empty = new TQzImageBar(form);
    empty->SetParent(form);
    empty->SetBounds(130, 80, 200, 30);
    empty->UpdateState();
    Settle();
    // The cast gives null when the element is another kind of control, and the assertion catches
    // that before the caption is read.
    auto* label = dynamic_cast<TQzBasicLabel*>(bar->GetElement(iesType));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption(), "(Gif)") << "the type label shows its text";
    Display->SaveWindowPng(form->Handle(), TestOutputFile("image_bar.png"));
    EXPECT_TRUE(std::filesystem::exists(TestOutputFile("image_bar.png")));
}

}  // namespace

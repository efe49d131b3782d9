// The package-image pickers list the images of an image package by number,
// described by Id, size and format.
#include "lib/lists/pkg_image_pickers.h"
#include "lib/foundation/packages/image_entry.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"
#include "tests/lib/lists/pickers_fixture.h"
#include "tests/support/driver.h"

namespace {

// Puts small bitmaps into image packages under chosen numbers and checks what the pickers make of
// them: the description text, the rows, the value kept through form text, the painted preview and
// the response to clicks. AddImage is the common first step, and the tests call it before they
// make a picker or hand it a package. A picker lists the application's system images at first, its
// user images after SetPkgType(pktUser), or a package of its own after SetPkgImages.
class PkgImagePickers : public PickersTest {
protected:
    static TQzPkgImagesImage* AddImage(TQzPkgImages& package, Integer id, int width, int height,
                                       TColor color = clWhite) {
        TBitmap bitmap;
        bitmap.SetSize(width, height);
        bitmap.Canvas()->Brush()->SetColor(color);
        bitmap.Canvas()->FillRect(TRect{0, 0, width, height});
        TMemoryStream stream;
        bitmap.SaveToStream(stream);
        // Saving leaves the stream at its end; without the rewind the load would start behind the
        // bitmap's data.
        stream.SetPosition(0);
        TQzPkgImagesImage* image = package.Images().Add(id);
        image->LoadFromGraphicStream(&stream, TBitmap::StaticClass());
        return image;
    }
};

TEST_F(PkgImagePickers, TheDescriptionTellsIdSizeAndFormat) {
    TQzPkgImagesImage* image = AddImage(AppDisplay().SystemImages(), 7, 16, 12);
    // The format's wording is taken from the function itself and only checked for not being empty.
    // The cases below then test how it is joined to the other parts, not what it says.
    const String format = PkgImageDescription(*image, false, true, istNone);
    EXPECT_FALSE(format.empty());
    struct TCase {
        bool ids, formats;
        TQzImageSizeType sizes;
        String text;
    };
    // A carriage return parts the Id from the rest, while size and format share a line with a
    // space between. A part left out takes its separator along, so an Id alone is "7" with no
    // return after it.
    const TCase cases[] = {
        {true, true, istPixels, "7\r(16x12) " + format},
        {false, false, istPixels, "(16x12)"},
        {true, true, istNone, "7\r" + format},
        {true, false, istNone, "7"},
    };
    for (const TCase& c : cases) EXPECT_EQ(PkgImageDescription(*image, c.ids, c.formats, c.sizes), c.text) << c.text;
    const String bytes = PkgImageDescription(*image, false, false, istKBytes);
    EXPECT_EQ(bytes.front(), '(');
    EXPECT_NE(bytes.find("Bytes"), String::npos) << bytes;
}

TEST_F(PkgImagePickers, ThePickersListTheApplicationsImagesAndTheirOwnPackage) {
    // Added as 3 and then 1, the images are expected in that order, which shows that rows follow
    // the package and are not sorted by number.
    AddImage(AppDisplay().SystemImages(), 3, 8, 8);
    AddImage(AppDisplay().SystemImages(), 1, 8, 8);
    AddImage(AppDisplay().UserImages(), 9, 8, 8);
    TForm* form = NewForm();
    auto* list = NewPicker<TQzLBPkgImages>(form, 10, 10, 150, 120);
    auto* combo = NewPicker<TQzCBPkgImages>(form, 170, 10, 150, 22);
    EXPECT_EQ(list->DataType(), dtyInteger);
    EXPECT_EQ(Values(*list->Items()), (std::vector<String>{"3", "1"}));
    combo->SetPkgType(pktUser);
    EXPECT_EQ(Values(*combo->Items()), (std::vector<String>{"9"}));

    TComponent owner(nullptr);
    auto* own = new TQzPkgImages(&owner);
    AddImage(*own, 42, 8, 8);
    list->SetPkgImages(own);
    EXPECT_EQ(Values(*list->Items()), (std::vector<String>{"42"}));
    // The list still refers to the package here. It has to drop the pointer and refill from the
    // application's system images without being told; the package also leaves its owner, so it is
    // not destroyed twice.
    delete own;
    EXPECT_EQ(list->PkgImages(), nullptr);
    EXPECT_EQ(Values(*list->Items()), (std::vector<String>{"3", "1"}));
}

TEST_F(PkgImagePickers, TheChosenImageNumberGoesThroughAFormFile) {
    AddImage(AppDisplay().SystemImages(), 5, 8, 8);
    TForm* form = NewForm();
    auto* combo = NewPicker<TQzCBPkgImages>(form, 10, 10, 150, 22);
    combo->SetValue(5);
    combo->SetVisibleSizes(istKBytes);
    auto* copy = NewPicker<TQzCBPkgImages>(form, 10, 40, 150, 22);
    ReadFormText(FormText(combo), copy);
    EXPECT_EQ(copy->Value(), Variant(5));
    EXPECT_EQ(copy->VisibleSizes(), istKBytes);
}

TEST_F(PkgImagePickers, TheComboTextStartsClearOfItsPreview) {
    // PreviewAndText takes a pixel for text when its largest channel is below 100, so a green of
    // 200 cannot be mistaken for it.
    const COLORREF sample = RGB(0, 200, 0);
    AddImage(AppDisplay().UserImages(), 2, 16, 16, sample);
    TForm* form = NewForm();
    auto* combo = NewPicker<TQzCBPkgImages>(form, 20, 20, 180, 22);
    combo->SetPkgType(pktUser);
    combo->SetValue(2);
    Settle();
    // Unfocused, the edit draws its text itself, from where the image part ends.
    ASSERT_FALSE(combo->Focused());
    const TPreviewAndText seen = PreviewAndText(*combo, sample);
    // Both assertions are needed. With nothing found the results are -1 and the client width, and
    // the last check would pass on them, as the width is not less than 3.
    ASSERT_GE(seen.SampleRight, 0) << "the preview shows the image";
    ASSERT_LT(seen.TextLeft, combo->ClientWidth()) << "the text shows";
    // Past the sample come its 1-pixel frame and the two columns of margin.
    EXPECT_GE(seen.TextLeft, seen.SampleRight + 4);
}

// Made in code as a page makes them: owned by the form, placed on it only
// afterwards, and never told to work out their state again.
TEST_F(PkgImagePickers, PickersPlacedAfterTheyAreMadeTakeTheUsersClicks) {
    AddImage(AppDisplay().SystemImages(), 4, 8, 8);
    AddImage(AppDisplay().SystemImages(), 6, 8, 8);
    TForm* form = NewForm();
    // The driver finds controls by form and control name, so the form and both pickers are named
    // by hand here, where NewPicker is not used.
    form->SetName("Page");
    auto* list = new TQzLBPkgImages(form);
    list->SetName("List");
    list->SetParent(form);
    list->SetBounds(10, 10, 150, 120);
    auto* combo = new TQzCBPkgImages(form);
    combo->SetName("Combo");
    combo->SetParent(form);
    combo->SetBounds(170, 10, 150, 22);
    TDriver driver(*form);
    TDriver::Settle();
    // The qualified call asks for TControl's own version, whatever the picker classes declare
    // under that name.
    EXPECT_TRUE(list->TControl::Enabled());
    EXPECT_TRUE(combo->TControl::Enabled());

    // Row 1 is the second image added, so a click in its middle has to give the value 6.
    const TRect row = list->ItemRect(1);
    driver.Click("Page/List", TPoint{(row.Left + row.Right) / 2, (row.Top + row.Bottom) / 2});
    EXPECT_EQ(list->Value(), Variant(Integer(6)));
    driver.Click("Page/Combo", TPoint{combo->ClientWidth() - 6, combo->ClientHeight() / 2});
    EXPECT_TRUE(combo->IsDroppedDown());
}

}  // namespace

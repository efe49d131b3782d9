// The named-set pickers list the sets of the display package by name, keep
// their Value through a form file and follow the package they list.
#include "lib/lists/sets_pickers.h"
#include "lib/foundation/packages/display_package.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/streams.h"
#include "tests/lib/lists/pickers_fixture.h"

namespace {

// Gives the application's display package a few captioned sets and checks the pickers that list
// them by name: row texts, painted swatches, values kept through form text, and the package a
// picker follows. Sets added before a picker is made show in it at once, while one added later
// needs FillItems. A picker reads the active application's package until SetPkgDisplay gives it
// another, and returns to it when that other is destroyed. One test calls the font preview drawing
// directly on a bitmap, with no picker involved.
class SetsPickers : public PickersTest {
protected:
    void SetUp() override {
        PickersTest::SetUp();
        AppDisplay().SetsColor().Add("Sea")->SetCaption("Deep blue");
        AppDisplay().SetsColor().Add("Sand")->SetCaption("Warm yellow");
        AppDisplay().SetsFont().Add("Title")->SetCaption("Big bold");
        AppDisplay().SetsBackGround().Add("Paper")->SetCaption("Plain white");
    }
};

TEST_F(SetsPickers, RowsShowTheNameAndOnASecondLineTheCaption) {
    struct TCase {
        bool names, descriptions;
        const char* text;
    };
    // The carriage return appears only when both parts are shown; with both off the text is empty.
    const TCase cases[] = {
        {true, true, "Sea\rDeep blue"}, {true, false, "Sea"}, {false, true, "Deep blue"}, {false, false, ""}};
    for (const TCase& c : cases)
        EXPECT_EQ(SetPickerDescription("Sea", "Deep blue", c.names, c.descriptions), c.text) << c.text;

    TForm* form = NewForm();
    auto* colours = NewPicker<TQzLBSetsColor>(form, 10, 10, 150, 100);
    EXPECT_EQ(Values(*colours->Items()), (std::vector<String>{"Sea", "Sand"}));
    EXPECT_EQ(String(colours->Items()->Items(1)->Description()), "Sand\rWarm yellow");
    auto* fonts = NewPicker<TQzCBSetsFont>(form, 170, 10, 150, 22);
    EXPECT_EQ(Values(*fonts->Items()), (std::vector<String>{"Title"}));
    auto* backgrounds = NewPicker<TQzCBSetsBackGround>(form, 170, 40, 150, 22);
    EXPECT_EQ(Values(*backgrounds->Items()), (std::vector<String>{"Paper"}));

    // The setter renews the row texts by itself, so the new description is read with no rebuild in
    // between.
    colours->SetVisibleNames(false);
    EXPECT_EQ(String(colours->Items()->Items(0)->Description()), "Deep blue");
}

TEST_F(SetsPickers, WithoutNameAndCaptionARowIsItsSwatchAlone) {
    TForm* form = NewForm();
    auto* list = NewPicker<TQzLBSetsColor>(form, 10, 10, 150, 100);
    list->SetColorWidth(20);
    auto darkPixelsOfFirstRow = [&] {
        // The left 30 pixels are skipped to clear the 20-pixel swatch and its surroundings, and a
        // few pixels at the other edges are left out too. What remains can hold only text.
        const TRect row = list->ItemRect(0);
        int dark = 0;
        for (int y = row.Top + 2; y < row.Bottom - 2; ++y)
            for (int x = row.Left + 30; x < row.Right - 4; ++x) dark += ControlPixel(*list, x, y) < 0x404040u;
        return dark;
    };
    // This count shows that the probe does see text; without it the zero at the end could come
    // from looking in the wrong place.
    EXPECT_GT(darkPixelsOfFirstRow(), 0) << "the name is written";
    // With both parts off the description is empty. A plain list box shows the value for an empty
    // description, which here would bring the set's name back, so the row has to stay free of
    // text.
    list->SetVisibleNames(false);
    list->SetVisibleDescriptions(false);
    Settle();
    EXPECT_EQ(darkPixelsOfFirstRow(), 0);
}

TEST_F(SetsPickers, TheChosenSetNameGoesThroughAFormFile) {
    TForm* form = NewForm();
    auto* list = NewPicker<TQzLBSetsColor>(form, 10, 10, 150, 100);
    auto* combo = NewPicker<TQzCBSetsColor>(form, 170, 10, 150, 22);
    list->SetValue(String("Sand"));
    combo->SetValue(String("Sea"));
    list->SetColorWidth(24);
    // The width is set on the combo's inner list, so the check on the copy shows that the
    // properties of that nested part are written and read as well.
    combo->DownList()->SetColorWidth(30);

    auto* listCopy = NewPicker<TQzLBSetsColor>(form, 10, 120, 150, 100);
    ReadFormText(FormText(list), listCopy);
    listCopy->UpdateState();
    EXPECT_EQ(ValueText(*listCopy), "Sand");
    EXPECT_EQ(listCopy->ColorWidth(), 24);
    auto* comboCopy = NewPicker<TQzCBSetsColor>(form, 170, 120, 150, 22);
    ReadFormText(FormText(combo), comboCopy);
    EXPECT_EQ(VarToStr(comboCopy->Value()), "Sea");
    EXPECT_EQ(comboCopy->DownList()->ColorWidth(), 30);
}

TEST_F(SetsPickers, TheComboTextStartsClearOfASquareSwatch) {
    const COLORREF sample = RGB(0, 200, 0);
    // Index 0 is "Sea", the set chosen below. The green of 200 stays above the limit of 100 under
    // which PreviewAndText counts a pixel as text.
    AppDisplay().SetsColor().Items(0)->SetColor(sample);
    TForm* form = NewForm();
    auto* combo = NewPicker<TQzCBSetsColor>(form, 20, 20, 180, 22);
    // At width 0 the swatch takes its width from the height, so where it ends is measured from the
    // screen and not worked out from a set number.
    ASSERT_EQ(combo->ColorWidth(), 0) << "a swatch as wide as high";
    combo->SetValue(String("Sea"));
    Settle();
    ASSERT_FALSE(combo->Focused());
    const TPreviewAndText seen = PreviewAndText(*combo, sample);
    // Had nothing been painted, the values -1 and the client width would satisfy the final
    // comparison, so both are ruled out first.
    ASSERT_GE(seen.SampleRight, 0) << "the swatch shows";
    ASSERT_LT(seen.TextLeft, combo->ClientWidth()) << "the text shows";
    // Past the swatch come its 1-pixel frame and the two columns of margin.
    EXPECT_GE(seen.TextLeft, seen.SampleRight + 4);
}

TEST_F(SetsPickers, APickerFollowsThePackageItIsGivenAndFallsBackWhenItGoes) {
    TForm* form = NewForm();
    auto* list = NewPicker<TQzLBSetsBackGround>(form, 10, 10, 150, 100);
    auto* combo = NewPicker<TQzCBSetsColor>(form, 170, 10, 150, 22);
    TComponent owner(nullptr);
    auto* other = new TQzPkgDisplay(&owner);
    // The package needs a set of both kinds, as the list reads its backgrounds and the combo its
    // colours.
    other->SetsBackGround().Add("Slate");
    other->SetsColor().Add("Moss");
    list->SetPkgDisplay(other);
    combo->SetPkgDisplay(other);
    EXPECT_EQ(Values(*list->Items()), (std::vector<String>{"Slate"}));
    EXPECT_EQ(Values(*combo->Items()), (std::vector<String>{"Moss"}));

    // One deletion has to reach both pickers, each of which then lists the application's sets
    // again.
    delete other;
    EXPECT_EQ(list->PkgDisplay(), nullptr);
    EXPECT_EQ(Values(*list->Items()), (std::vector<String>{"Paper"}));
    EXPECT_EQ(Values(*combo->Items()), (std::vector<String>{"Sea", "Sand"}));
}

TEST_F(SetsPickers, APickerFollowsASwitchOfTheActiveApplication) {
    TForm* form = NewForm();
    auto* list = NewPicker<TQzLBSetsColor>(form, 10, 10, 150, 100);
    auto* combo = NewPicker<TQzCBSetsFont>(form, 170, 10, 150, 22);
    TForm* nextOwner = CreateNewForm<TForm>(nullptr);
    Forms.push_back(nextOwner);
    // Making a second application does not make it the active one, so the pickers keep listing the
    // first.
    auto* next = new TQzCApplication(nextOwner);
    next->PkgDisplay()->SetsColor().Add("Dawn");
    next->PkgDisplay()->SetsFont().Add("Mono");
    EXPECT_EQ(Values(*list->Items()), (std::vector<String>{"Sea", "Sand"}))
        << "the active application is still the first";

    // Deleting the first application lets the second take over, and also removes it from FAppForm,
    // which TearDown deletes later.
    delete FApplication;
    // AppDisplay goes through this pointer, so it must not be left on the deleted application.
    FApplication = next;
    Settle();
    EXPECT_EQ(Values(*list->Items()), (std::vector<String>{"Dawn"}));
    EXPECT_EQ(Values(*combo->Items()), (std::vector<String>{"Mono"}));
}

TEST_F(SetsPickers, AShortRowShowsTheStyleMarksAndTheSizeSideBySide) {
    // 16-pixel marks in a 14-pixel row: bold red, italic green, underline blue.
    const TColor marks[] = {clRed, clLime, clBlue};
    for (Integer i = 0; i < 3; ++i) {
        TBitmap mark;
        mark.SetSize(16, 16);
        // Its corner is the transparent colour that lets the row show through.
        mark.Canvas()->Brush()->SetColor(clWhite);
        mark.Canvas()->FillRect(TRect{0, 0, 16, 16});
        mark.Canvas()->Brush()->SetColor(marks[i]);
        // Right and bottom edges are not filled, so the colour covers pixels 1 to 14 and a white
        // border one pixel wide remains.
        mark.Canvas()->FillRect(TRect{1, 1, 15, 15});
        TMemoryStream stream;
        mark.SaveToStream(stream);
        stream.SetPosition(0);
        // Ids 154, 155 and 156 are the bold, italic and underline marks, in the order of the
        // colours above.
        AppDisplay().SystemImages().Images().Add(154 + i)->LoadFromGraphicStream(&stream, TBitmap::StaticClass());
    }
    TQzPkgDisplaySetFont* set = AppDisplay().SetsFont().FindByName("Title");
    set->Font().SetSize(12);
    // Italic is left out on purpose: its place between the two others has to stay empty, not close
    // up.
    set->Font().SetStyle(TFontStyles{fsBold, fsUnderline});
    TQzLBSetsFontSampleBox sample(nullptr);
    // With the sample box hidden, the style box alone takes space from the text: 200 - 100 leaves
    // 100.
    sample.SetVisible(false);
    TQzLBSetsFontStyleBox style(nullptr);
    style.SetWidth(100);
    TBitmap row;
    row.SetPixelFormat(pf24bit);
    row.SetSize(200, 14);
    TRect text{0, 0, 200, 14};
    DrawFontSetPreview(*row.Canvas(), *set, text, sample, style);
    EXPECT_EQ(text.Right, 100) << "the text part ends at the style area";
    // Row 7 is the middle of the 14-pixel row; the mask keeps the three colour bytes only.
    auto pixel = [&](int x) { return TColor(row.Canvas()->Pixels(x, 7) & 0xFFFFFF); };
    // Slots start at 101, 118 and 135, a 16-pixel mark plus one pixel of gap apart, and adding 8
    // reaches the middle of a mark.
    EXPECT_EQ(pixel(101 + 8), clRed) << "bold";
    EXPECT_NE(pixel(118 + 8), clLime) << "the italic slot stays empty";
    EXPECT_EQ(pixel(135 + 8), clBlue) << "underline, after the kept italic slot";
    // The third slot ends at pixel 150, so dark pixels from 153 on belong to the size text and not
    // to a mark.
    int dark = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 153; x < 200; ++x) dark += (row.Canvas()->Pixels(x, y) & 0xFFFFFF) < 0x404040;
    EXPECT_GT(dark, 0) << "the size stands beside the marks";
}

TEST_F(SetsPickers, ANewSetShowsOnceThePickerIsRebuilt) {
    TForm* form = NewForm();
    auto* list = NewPicker<TQzLBSetsFont>(form, 10, 10, 150, 100);
    AppDisplay().SetsFont().Add("Note");
    // The picker still has only "Title": adding a set to the package does not refresh pickers
    // already made.
    EXPECT_EQ(list->Items()->Count(), 1);
    list->FillItems();
    EXPECT_EQ(Values(*list->Items()), (std::vector<String>{"Title", "Note"}));
}

}  // namespace

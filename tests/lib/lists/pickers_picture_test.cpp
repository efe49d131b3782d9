// Pictures of the pickers as a user sees them: the list pickers side by
// side, and each combo picker with its drop-down list open over the form,
// read from the screen as the list is a window of its own. Compared with
// the reviewed references.
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/groups/text_groups.h"
#include "lib/lists/colour_pickers.h"
#include "lib/lists/pkg_image_pickers.h"
#include "lib/lists/privileges_list.h"
#include "lib/lists/sets_pickers.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics_objects.h"
#include "tests/lib/drawing/picture_compare.h"
#include "tests/lib/lists/list_pictures.h"
#include "tests/lib/lists/pickers_fixture.h"

namespace {

// Fills an application's display package with named sets and images, places pickers on a white
// borderless form and compares what the screen shows with stored pictures. SetUp puts the sets and
// images in place before a test makes its pickers. Tests of list pickers show the form, settle and
// capture it themselves; tests of combo pickers hand over to ExpectOpenLooksLike, which also
// focuses and drops down the combo before the capture. Forms and captures share Left and Top, so a
// picture's pixel (0, 0) is the form's top left corner.
constexpr int Left = 100;
constexpr int Top = 100;

class PickersPicture : public PickersTest {
protected:
    void SetUp() override {
        PickersTest::SetUp();
        // The base SetUp has to run first: it makes the application that AppDisplay dereferences.
        TQzPkgDisplay& display = AppDisplay();
        display.SetsColor().Add("Sea")->SetColor(RGB(30, 80, 200));
        display.SetsColor().Add("Sand")->SetColor(RGB(230, 200, 120));
        display.SetsColor().Add("Moss")->SetColor(RGB(60, 140, 60));
        // Index 0 is "Sea", the first set added. It alone of the three colours gets a caption, so
        // the pictures hold colour rows both with and without one.
        display.SetsColor().Items(0)->SetCaption("Deep blue");
        TQzPkgDisplaySetBackGround* dusk = display.SetsBackGround().Add("Dusk");
        dusk->SetStyle(1);
        dusk->SetColor1(RGB(250, 200, 120));
        dusk->SetColor2(RGB(120, 60, 140));
        TQzPkgDisplaySetBackGround* paper = display.SetsBackGround().Add("Paper");
        paper->SetColor(RGB(250, 250, 240));
        paper->SetCaption("Plain");
        TQzPkgDisplaySetFont* title = display.SetsFont().Add("Title");
        title->Font().SetName("Arial");
        title->Font().SetSize(14);
        title->Font().SetStyle(TFontStyles{fsBold, fsUnderline});
        title->SetCaption("Headings");
        display.SetsFont().Add("Body")->Font().SetName("Times New Roman");
        // The formula gives each image its own colour: Id 1 is RGB(60, 160, 90) and Id 4 is
        // RGB(240, 40, 90). A fifth image would need a red of 300, which no longer fits a byte.
        for (Integer id = 1; id <= 4; ++id)
            AddSquareImage(display.UserImages(), id, 16, RGB(60 * id, 200 - 40 * id, 90));
        // The bold, italic and underline marks of the font rows.
        for (Integer id = 154; id <= 156; ++id) AddSquareImage(display.SystemImages(), id, 8, RGB(40, 40, 40));
    }
    // A white form at (Left, Top), shown once its controls are placed.
    TForm* PictureForm(int width, int height) {
        TForm* form = CreateNewForm<TForm>(nullptr);
        Forms.push_back(form);
        // Without a border the client area fills the whole form, so control positions are also
        // positions in the picture.
        form->SetBorderStyle(bsNone);
        form->SetColor(clWhite);
        form->SetBounds(Left, Top, width, height);
        return form;
    }
    static void ShowAndSettle(TForm* form) {
        form->Show();
        Settle();
    }
    template <class T>
    T* Place(TForm* form, const TRect& bounds) {
        // Unlike NewPicker, this sets no name and never calls UpdateState or Settle; showing the
        // form comes later. The bounds are edges, not sizes: {140, 10, 250, 160} gives a control
        // 110 wide and 150 high.
        auto* control = new T(form);
        control->SetParent(form);
        control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        return control;
    }
    // The form with the combo dropped down, as the screen shows it.
    void ExpectOpenLooksLike(TForm* form, TQzCustomComboBox* combo, const char* name) {
        ShowAndSettle(form);
        combo->SetFocus();
        combo->DropDown();
        // The drop-down list is a window of its own, so its pending messages are handled before
        // the screen is read.
        ProcessPendingMessages();
        // A failed assertion leaves only this helper, not the calling test. The callers have
        // nothing after the call, so nothing runs on with a closed list.
        ASSERT_TRUE(combo->IsDroppedDown()) << name;
        // The capture is cut to the form's bounds, so the form has to be tall enough for the part
        // of the open list that the picture should hold.
        std::unique_ptr<TBitmap> picture =
            ScreenPicture(*Display, TRect{Left, Top, Left + form->Width(), Top + form->Height()});
        EXPECT_TRUE(MatchesReferencePicture(*picture, name));
        combo->CloseUp(false);
    }
};

TEST_F(PickersPicture, TheListPickers) {
    TForm* form = PictureForm(740, 170);
    auto* colours = Place<TQzLBSetsColor>(form, TRect{10, 10, 130, 160});
    colours->SetValue(String("Sea"));
    Place<TQzLBSetsBackGround>(form, TRect{140, 10, 250, 160})->SetColorWidth(24);
    auto* fonts = Place<TQzLBSetsFont>(form, TRect{260, 10, 420, 160});
    fonts->FontStyleBox()->SetWidth(44);
    auto* images = Place<TQzLBPkgImages>(form, TRect{430, 10, 560, 160});
    // The four squares from SetUp are in the user package, while the system package holds the
    // three style marks; the count of 4 below confirms which one is listed.
    images->SetPkgType(pktUser);
    auto* standard = Place<TQzLBColors>(form, TRect{570, 10, 730, 160});
    standard->SetColorWidth(20);
    ShowAndSettle(form);
    EXPECT_EQ(colours->Items()->Count(), 3);
    EXPECT_EQ(images->Items()->Count(), 4);
    // The size repeats the one given to PictureForm; the two have to change together.
    std::unique_ptr<TBitmap> picture = ScreenPicture(*Display, TRect{Left, Top, Left + 740, Top + 170});
    EXPECT_TRUE(MatchesReferencePicture(*picture, "pickers_lists"));
}

TEST_F(PickersPicture, TheColourSetComboOpen) {
    TForm* form = PictureForm(240, 160);
    auto* combo = Place<TQzCBSetsColor>(form, TRect{20, 20, 180, 42});
    combo->SetValue(String("Sand"));
    ExpectOpenLooksLike(form, combo, "pickers_sets_color_open");
}

TEST_F(PickersPicture, TheBackGroundSetComboOpen) {
    TForm* form = PictureForm(240, 160);
    auto* combo = Place<TQzCBSetsBackGround>(form, TRect{20, 20, 180, 42});
    combo->SetColorWidth(30);
    combo->SetValue(String("Dusk"));
    ExpectOpenLooksLike(form, combo, "pickers_sets_background_open");
}

TEST_F(PickersPicture, TheFontSetComboOpen) {
    TForm* form = PictureForm(280, 160);
    auto* combo = Place<TQzCBSetsFont>(form, TRect{20, 20, 200, 42});
    combo->SetValue(String("Title"));
    ExpectOpenLooksLike(form, combo, "pickers_sets_font_open");
}

TEST_F(PickersPicture, TheImageComboOpen) {
    TForm* form = PictureForm(240, 200);
    auto* combo = Place<TQzCBPkgImages>(form, TRect{20, 20, 180, 42});
    combo->SetPkgType(pktUser);
    // The value is an image number, not a row index: it picks Id 2, RGB(120, 120, 90), which
    // stands in the second row.
    combo->SetValue(2);
    ExpectOpenLooksLike(form, combo, "pickers_images_open");
}

TEST_F(PickersPicture, TheColourComboOpen) {
    TForm* form = PictureForm(260, 260);
    auto* combo = Place<TQzCBColors>(form, TRect{20, 20, 200, 42});
    combo->SetValue(String("clRed"));
    ExpectOpenLooksLike(form, combo, "pickers_colors_open");
}

TEST_F(PickersPicture, ThePrivilegesCheckList) {
    TForm* form = PictureForm(200, 110);
    // This owner destroys the package when the test body ends, while the form is still held in
    // Forms. The list is therefore detached from the package in the last line.
    TComponent owner(nullptr);
    auto* package = new TQzPkgPrivileges(&owner);
    const char* captions[] = {"Read orders", "Edit orders", "Delete orders"};
    // Ids 1 to 3 get levels 0 to 2, so the three rows show the unchecked, grayed and checked marks
    // in turn: "-", "R" and "W".
    for (Integer i = 0; i < 3; ++i) {
        TQzPkgPrivilegesItem* item = package->AddItem(i + 1);
        item->SetCaption(captions[i]);
        item->SetLevel(Byte(i));
    }
    auto* list = Place<TQzLBPrivileges>(form, TRect{10, 10, 190, 100});
    // Marks written as texts of their own: the test's packages hold no check images.
    list->Checks()->SetStyle(cksText);
    TQzCheckText& marks = *list->Checks()->Text();
    for (TQzMemoryLabel* id : {marks.UnCheckedId(), marks.GrayedId(), marks.CheckedId()}) id->SetId(-1);
    marks.SetUnChecked("-");
    marks.SetGrayed("R");
    marks.SetChecked("W");
    marks.SetBox(true);
    list->SetPkgPrivileges(package);
    ShowAndSettle(form);
    std::unique_ptr<TBitmap> picture = ScreenPicture(*Display, TRect{Left, Top, Left + 200, Top + 110});
    EXPECT_TRUE(MatchesReferencePicture(*picture, "pickers_privileges"));
    list->SetPkgPrivileges(nullptr);
}

}  // namespace

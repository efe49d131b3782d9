// The package image control on a headless form: its automatic size, what it
// paints (frame, image, skin clipped to its region), which changes refresh
// it, its anchoring, its hint from a label and its form file.
#include "lib/controls/pkg_image.h"

#include "lib/groups/form_file_read_back.h"
#include "lib/groups/group_protocol.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/panels/graphic_controls_fixture.h"
#include "platform/classes/filer.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"

using namespace group_protocol;

namespace {

// Registers two user images for the tests: number 1 is a plain two-coloured picture whose halves
// show where it is drawn, number 2 a skin with a region whose corner colour shows whether clipping
// took place.
class PkgImageControl : public GraphicControlsTest {
protected:
    void SetUp() override {
        GraphicControlsTest::SetUp();
        // 40 x 30: red left half, blue right half.
        auto plain =
            DrawingTest::MakeBitmap(40, 30, [](int x, int) -> uint32_t { return x < 20 ? 0xFF0000 : 0x0000FF; });
        AddUserImage(1, *plain);
        // A 30 x 30 skin: green with magenta tips in its corners, the bottom-left pixel magenta.
        auto skin = DrawingTest::MakeBitmap(30, 30, [](int x, int y) -> uint32_t {
            // cx and cy are the distances to the nearest vertical and horizontal side. Pixels (0,
            // 0), (2, 0) and (1, 1) have sums of at most 2 and are magenta, while (3, 0) has the
            // sum 3 and is green, so each corner gets a tip of six pixels.
            const int cx = std::min(x, 29 - x), cy = std::min(y, 29 - y);
            return cx + cy < 3 ? 0xFF00FF : 0x00A000;
        });
        // Its outline leaves the corner tips out.
        HRGN outline = CreateRoundRectRgn(0, 0, 31, 31, 12, 12);
        MakeSkinEntry(*AddUserImage(2, *skin), 8, outline);
        // The region still belongs to the fixture after MakeSkinEntry, so it is freed here.
        DeleteObject(outline);
    }
    // A negative id leaves the control without an image. Otherwise the reference is a local that
    // ends with its block, so the control has to take what it needs from it during SetImage.
    TQzPkgImage* NewImage(TForm* form, Integer id, int left = 20, int top = 20) {
        auto* control = new TQzPkgImage(form);
        control->SetLeft(left);
        control->SetTop(top);
        control->SetParent(form);
        if (id >= 0) {
            TQzMemoryImage ref("", false, -1);
            ref.SetImage("User", id);
            control->SetImage(&ref);
        }
        return control;
    }
};

// Looks the colour up in the default sets and converts it to the form Pixel returns, so the
// expected values follow the sets instead of repeating their numbers.
uint32_t DefaultColor(const char* name) { return Px(ColorToRGB(FindDefaultSetColor(name)->GetColor())); }

TEST_F(PkgImageControl, AnEmptyImageKeepsTheSizeAndPaintsOnlyTheFrame) {
    TForm* form = NewForm();
    TQzPkgImage* control = NewImage(form, -1);
    ShowAndSettle(form);
    EXPECT_EQ(control->Width(), 100);
    EXPECT_EQ(control->Height(), 50);
    EXPECT_EQ(Pixel(control, 0, 0), DefaultColor("Dft_ColBox"));
    // With the size of 100 x 50 this is the last pixel, the frame's bottom-right corner.
    EXPECT_EQ(Pixel(control, 99, 49), DefaultColor("Dft_ColBox"));
    EXPECT_EQ(Pixel(control, 50, 25), Rgb(clWhite));
}

TEST_F(PkgImageControl, AtDesignTimeAnEmptyImageIsMarkedByAHatch) {
    TForm* form = NewForm();
    TQzPkgImage* control = NewImage(form, -1);
    control->SetBorderStyle(bosNone);
    control->SetDesigning(true);
    ShowAndSettle(form);
    int hatched = 0;
    // Each comparison adds 0 or 1, so this counts the pixels of row 25 in the hatch colour. The
    // bounds below accept 6 to 49 of 100: some lines cross the row, but it is not filled.
    for (int x = 0; x < 100; ++x) hatched += Pixel(control, x, 25) == DefaultColor("Dft_3DMLight");
    EXPECT_GT(hatched, 5);
    EXPECT_LT(hatched, 50);
}

TEST_F(PkgImageControl, TheAutomaticSizeIsTheImagesWithFrameAndMargins) {
    TForm* form = NewForm();
    struct TSizeCase {
        TQzBorderStyle Border;
        int MarginLeftRight, MarginTopBottom;
        int Width, Height;
    };
    // Both frame styles add one pixel on each side, and each margin counts twice. The last case
    // gives 40 + 2 + 2 * 3 = 48 wide and 30 + 2 + 2 * 4 = 40 high.
    for (const TSizeCase& c :
         {TSizeCase{bosNone, 0, 0, 40, 30}, TSizeCase{bosSingle, 0, 0, 42, 32}, TSizeCase{bos3D, 3, 4, 48, 40}}) {
        // The image is set before the border and margins, so the size must be worked out again
        // when these change.
        TQzPkgImage* control = NewImage(form, 1);
        control->SetBorderStyle(c.Border);
        control->SetMarginLeftRight(c.MarginLeftRight);
        control->SetMarginTopBottom(c.MarginTopBottom);
        EXPECT_EQ(control->Width(), c.Width) << c.Border;
        EXPECT_EQ(control->Height(), c.Height) << c.Border;
    }
    TQzPkgImage* aligned = NewImage(form, -1);
    // The alignment is set while the control is still empty, so the image arriving afterwards must
    // leave the empty control's width of 100 alone.
    aligned->SetAlign(alLeft);
    TQzMemoryImage ref("", false, -1);
    ref.SetImage("User", 1);
    aligned->SetImage(&ref);
    EXPECT_EQ(aligned->Width(), 100) << "an aligned control keeps its size";
}

TEST_F(PkgImageControl, TheImageIsPaintedInsideTheFrame) {
    TForm* form = NewForm();
    TQzPkgImage* control = NewImage(form, 1);
    ShowAndSettle(form);
    EXPECT_EQ(Pixel(control, 0, 0), DefaultColor("Dft_ColBox"));
    EXPECT_EQ(Pixel(control, 1, 1), 0xFF0000u);
    // The frame shifts the image by one pixel, so this is image pixel (39, 29), the last one of
    // its blue half.
    EXPECT_EQ(Pixel(control, 40, 30), 0x0000FFu);
    control->SetBorderStyle(bos3D);
    control->SetDown(true);
    // The new border and pressed state reach the screen only when the pending paint is handled, so
    // that must happen before the pixels are read.
    ProcessPendingMessages();
    EXPECT_EQ(Pixel(control, 0, 10), DefaultColor("Dft_3DShadow")) << "pressed: shadow at the left";
    EXPECT_EQ(Pixel(control, 41, 10), DefaultColor("Dft_3DMLight"));
}

TEST_F(PkgImageControl, ASkinIsClippedToItsRegionUnlessWinRgnIsOff) {
    TForm* form = NewForm();
    TQzPkgImage* control = NewImage(form, 2);
    control->SetBorderStyle(bosNone);
    // With the automatic size on, the control would take the size of the image, and the skin would
    // not have to stretch from 30 x 30 to 90 x 60.
    control->SetAutoSize(false);
    control->SetBounds(20, 20, 90, 60);
    ShowAndSettle(form);
    EXPECT_EQ(Pixel(control, 0, 0), Rgb(clWhite)) << "the corner tip is cut away";
    EXPECT_EQ(Pixel(control, 45, 30), 0x00A000u);
    EXPECT_EQ(Pixel(control, 89, 59), Rgb(clWhite));
    EXPECT_EQ(Pixel(control, 5, 30), 0x00A000u) << "the skin is stretched over the control";
    control->SetWinRgn(false);
    ProcessPendingMessages();
    // Unstretched and centred, the image starts at (90 - 30) / 2 = 30 across and (60 - 30) / 2 =
    // 15 down. This is its top-left corner pixel, a magenta tip that the region would have cut
    // away.
    EXPECT_NE(Pixel(control, 30, 15), Rgb(clWhite));
    EXPECT_EQ(Pixel(control, 0, 0), Rgb(clWhite)) << "a plain image keeps its size, centred";
    EXPECT_EQ(Pixel(control, 45, 30), 0x00A000u) << "drawn as a plain image";
    EXPECT_EQ(Pixel(control, 5, 30), Rgb(clWhite));
}

// A package image that counts its refreshes.
class TCountingPkgImage : public TQzPkgImage {
    QZ_OBJECT(TCountingPkgImage, TQzPkgImage)
public:
    using TQzPkgImage::TQzPkgImage;
    // Counts first and then passes the call on, so the control still behaves as a real one.
    // Refreshes made during construction count too, so a test has to reset the counter before it
    // measures.
    void UpdateState() override {
        ++Refreshes;
        TQzPkgImage::UpdateState();
    }
    int Refreshes = 0;
};

TEST_F(PkgImageControl, EveryOwnPropertyRefreshesOnlyOnAChange) {
    TForm* form = NewForm();
    auto* control = new TCountingPkgImage(form);
    control->SetParent(form);
    const std::set<String> own = {
        "AutoSize",        "Image",           "ImageWidth", "ImageHeight", "Stretch",       "Transparent",
        "ImageState",      "BorderStyle",     "Down",       "Shadow",      "SetBackGround", "SetColBox",
        "MarginLeftRight", "MarginTopBottom", "WinRgn",     "HintId"};
    for (const auto& [path, value] : Values(control)) {
        // A path such as Image.Name is judged by the part before its first dot, and a path without
        // a dot is taken whole. Properties whose first part is not in the list are skipped.
        if (!own.count(path.substr(0, path.find('.')))) continue;
        control->Refreshes = 0;
        ChangeLeaf(control, path, true);
        EXPECT_EQ(control->Refreshes, 0) << path << " set to its own value";
        // The counter is not reset between the two steps: the check above has just shown it to be
        // 0, so the 1 expected next comes from this change alone.
        ChangeLeaf(control, path, false);
        EXPECT_EQ(control->Refreshes, 1) << path;
    }
}

TEST_F(PkgImageControl, AnchoredToTheBottomRightItFollowsTheParentAndItsOwnSize) {
    TForm* form = NewForm(300, 200);
    TQzPkgImage* control = NewImage(form, 1, 200, 100);
    control->SetAlignHor(alhRight);
    control->SetAlignVer(alvBottom);
    // The gap is 300 - 200 = 100, measured from the control's left edge, so at a form width of 400
    // the left edge is expected at 300.
    const int rightGap = 300 - control->Left();
    form->SetBounds(Left, Top, 400, 260);
    NotifyChildrenResize(form);
    EXPECT_EQ(control->Left(), 400 - rightGap);
    // The form grows from 200 to 260 in height, and the top moves by the same 60 pixels from 100.
    EXPECT_EQ(control->Top(), 160);
    EXPECT_EQ(control->Width(), 42);
}

TEST_F(PkgImageControl, AHintLabelReplacesTheHintAtTheNextRefresh) {
    auto language = std::make_unique<TQzPkgLanguage>(nullptr);
    language->UserStrings().Labels().Add(8, "Photo", "The company's logo");
    // The lambda refers to the local language, so the source has to be cleared before this test
    // returns.
    SetActiveLanguageSource([&language] { return language.get(); });
    TForm* form = NewForm();
    TQzPkgImage* control = NewImage(form, 1);
    control->SetHint("Own");
    control->HintId()->SetLabel("User", 8);
    EXPECT_EQ(control->Hint(), "The company's logo");
    SetActiveLanguageSource(nullptr);
}

TEST_F(PkgImageControl, AControlReadFromItsFormFileIsTheControlWritten) {
    TForm* form = NewForm();
    TQzPkgImage* control = NewImage(form, 2);
    control->SetName("Logo");
    control->SetBorderStyle(bos3D);
    control->SetShadow(true);
    control->SetImageState(istDown);
    control->SetMarginTopBottom(2);
    control->SetWinRgn(false);
    control->SetBackGround()->SetName("Paper");
    control->HintId()->SetLabel("User", 8);
    control->SetAlignHor(alhCentered);
    // The copy gets a form of its own, so both controls can bear the name Logo without sharing an
    // owner.
    TForm* other = NewForm();
    auto* copy = new TQzPkgImage(other);
    copy->SetParent(other);
    const TFormFileReadBack readBack = ReadBackFromFormFile(control, copy);
    EXPECT_EQ(readBack.Read, readBack.Written);
}

}  // namespace

// Completes the class declared with QZ_OBJECT above.
QZ_DEFINE_CLASS(TCountingPkgImage)

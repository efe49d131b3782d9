// The small routines of the list and bar controls: ruler units, file sizes
// as text (sizes past 2 GiB, separators of the call's own), the steps of a
// sliding animation and the lists of an enumeration's values.
#include <thread>
#include <vector>

#include "lib/lists/list_utils.h"
#include "lib/lists/paint_control_to.h"
#include "lib/panels/custom_panel.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/support/driver.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/format_settings.h"
#include "tests/lib/lists/lists_fixture.h"

namespace {

TEST(ListUtils, UnitsConvertThroughMillimetres) {
    // Both units go through millimetres: one inch is 25.4 mm, which is 2.54 cm.
    EXPECT_NEAR(ConvertUnits(ruuInch, ruuCentimeter, 1), 2.54, 1e-12);
    EXPECT_NEAR(ConvertUnits(ruuCentimeter, ruuMillimeter, 3), 30, 1e-12);
    // The factor is units per millimetre, not millimetres per unit, so an inch gives 1 / 25.4.
    EXPECT_NEAR(UnitsPerMillimetre(ruuInch), 0.03937007874015748, 1e-15);
    // A zoom of 0 counts as 100 %; 200 % halves the units of the same pixels.
    EXPECT_NEAR(PixelsToRulerUnits(50, ruuMillimeter, 0, 10), 10 + ConvertUnits(ruuPixel, ruuMillimeter, 50), 1e-12);
    EXPECT_NEAR(PixelsToRulerUnits(50, ruuMillimeter, 200, 0), ConvertUnits(ruuPixel, ruuMillimeter, 50) / 2, 1e-12);
}

// Sizes divide by 1024, and megabytes are the largest unit expected here: 3 GiB reads as 3072 MB.
// In the last case 5 GiB and 512 MiB make 5 * 1024 + 512 = 5632 MB, and the further 512 KiB add
// the half after the separator.
TEST(ListUtils, FileSizesReadInBytesKilobytesAndMegabytes) {
    const struct {
        Int64 size;
        bool comma;
        const char* text;
    } cases[] = {
        {3, false, "3 Bytes"},
        {1023, false, "1023 Bytes"},
        {1024, false, "1 KB"},
        {1536, false, "1.5 KB"},
        {1536, true, "1,5 KB"},
        {1048576, false, "1 MB"},
        // Past what 32 bits hold.
        {Int64(3) * 1024 * 1024 * 1024, false, "3072 MB"},
        {Int64(5) * 1024 * 1024 * 1024 + 512 * 1024 * 1024 + 512 * 1024, true, "5632,5 MB"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileSizeText(c.size, c.comma), c.text) << c.size;
}

// The separators belong to the call: the process-wide ones never change, so
// other threads formatting at the same time see only their own.
TEST(ListUtils, FileSizesLeaveTheProcessSeparatorsAlone) {
    const char decimal = FormatSettings().DecimalSeparator;
    std::vector<std::thread> threads;
    // One slot per thread, sized before they start, so the threads write without a lock. A slot
    // keeps the last wrong text its thread saw; an empty one means every call matched.
    std::vector<String> seen(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                // Even threads ask for a comma and odd ones for a point, so a separator shared
                // between calls would show up as the other kind's text.
                const String text = FileSizeText(1536, t % 2 == 0);
                if (text != (t % 2 == 0 ? "1,5 KB" : "1.5 KB")) seen[size_t(t)] = text;
            }
        });
    for (std::thread& thread : threads) thread.join();
    for (const String& text : seen) EXPECT_EQ(text, "");
    EXPECT_EQ(FormatSettings().DecimalSeparator, decimal);
}

// Runs a sequence to its end and returns its steps in order; the loop relies on NextAnimationStep
// returning false once the distance is used up.
std::vector<Integer> HandedOut(Integer distance, TQzAniSeqStyle style) {
    TQzAniSeq seq;
    InitAnimationSteps(seq, distance, 100, style);
    std::vector<Integer> steps;
    Integer step = 0;
    while (NextAnimationStep(seq, step)) steps.push_back(step);
    return steps;
}

TEST(ListUtils, AnimationStepsAddUpToTheDistance) {
    // 45 over 20 steps is 2 each with 5 left over, and the first five steps take one more: 5 * 3 +
    // 15 * 2 = 45.
    std::vector<Integer> lineal45(20, 2);
    for (int i = 0; i < 5; ++i) lineal45[size_t(i)] = 3;
    EXPECT_EQ(HandedOut(45, assLineal), lineal45);
    // A distance shorter than the number of steps gives fewer steps of 1, not steps of 0.
    EXPECT_EQ(HandedOut(3, assLineal), (std::vector<Integer>{1, 1, 1}));
    EXPECT_EQ(HandedOut(10, assIncrementalAcc), (std::vector<Integer>{1, 2, 3, 4}));
    // 1 + 2 + 3 + 4 covers 10 of the 12, and the remaining 2 comes as a last, smaller step. The
    // decelerating style hands out the same steps in reverse.
    EXPECT_EQ(HandedOut(12, assIncrementalAcc), (std::vector<Integer>{1, 2, 3, 4, 2}));
    EXPECT_EQ(HandedOut(12, assIncrementalDes), (std::vector<Integer>{2, 4, 3, 2, 1}));
    // Each step is half of what is left, rounded down: 50 of 100, 25 of 50, 12 of 25, 6 of 13, 3
    // of 7, 2 of 4. The final 2 goes out whole, so the sum is still 100.
    EXPECT_EQ(HandedOut(100, assExponentialDes), (std::vector<Integer>{50, 25, 12, 6, 3, 2, 2}));
    EXPECT_EQ(HandedOut(100, assExponentialAcc), (std::vector<Integer>{2, 2, 3, 6, 12, 25, 50}));
    EXPECT_TRUE(HandedOut(0, assLineal).empty());
}

TEST(ListUtils, AStoppedAnimationHandsOutNoMoreSteps) {
    TQzAniSeq seq;
    InitAnimationSteps(seq, 45, 100, assLineal);
    Integer step = 0;
    ASSERT_TRUE(NextAnimationStep(seq, step));
    // Only 3 of the 45 have been handed out, so the false that follows comes from the flag and not
    // from a finished sequence.
    seq.Stopped = true;
    EXPECT_FALSE(NextAnimationStep(seq, step));
}

using ListEnumChoices = ListsTest;

TEST_F(ListEnumChoices, EnumerationValuesAreAppendedAfterTheItemsThere) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"x", "Existing"}});
    // Each added item has the ordinal as its value and the enumerator's name as its description.
    // The last argument becomes the list's value: lmsCheck is ordinal 2, found at index 3 because
    // of the item already there.
    FillEnumChoices(*list, TQzListBox::StaticClass(), "ModeSelection", lmsCheck);
    ASSERT_EQ(list->Items()->Count(), 5);
    EXPECT_EQ(Item(*list, 0)->Description(), "Existing");
    EXPECT_EQ(Item(*list, 1)->Value(), "0");
    EXPECT_EQ(Item(*list, 1)->Description(), "lmsNormal");
    EXPECT_EQ(Item(*list, 4)->Description(), "lmsExtended");
    EXPECT_EQ(ValueText(*list), "2");
    EXPECT_EQ(list->ShownItem(list->ItemIndex())->Description(), "lmsCheck");
    TStringList names;
    EnumNamesToList(names, TQzListBox::StaticClass(), "AlignValues");
    EXPECT_EQ(names.Count(), 5);
    EXPECT_EQ(names.Strings(1), "alv1Byte");
    // A property that yields no enumeration names raises an exception instead of leaving the list
    // as it was without a word.
    EXPECT_THROW(EnumNamesToList(names, TQzListBox::StaticClass(), "DropDownCount"), Exception);
}

}  // namespace

namespace {

// A panel holding a list box, painted into a bitmap, looks as it does on screen.
TEST_F(ListEnumChoices, AControlPaintedIntoABitmapLooksAsOnScreen) {
    TForm* form = NewForm();
    form->SetName("PaintForm");
    auto* panel = new TQzPanel(form);
    panel->SetName("Host");
    panel->SetParent(form);
    panel->SetBounds(10, 10, 220, 160);
    panel->UpdateState();
    TQzListBox* list = NewList(panel, {{"1", "One"}, {"2", "Two"}, {"3", "Three"}});
    list->SetValue(String("2"));
    // Pending painting must be done before the capture, or the screen side of the comparison would
    // be out of date.
    Settle();
    TDriver driver(*form);
    std::unique_ptr<TBitmap> screen = driver.Capture("PaintForm/Host");
    TBitmap painted;
    painted.SetPixelFormat(pf24bit);
    // The bitmap is 10 pixels larger each way because the panel is painted at (10, 10); every read
    // from it below adds that offset.
    painted.SetSize(panel->Width() + 10, panel->Height() + 10);
    PaintControlTo(*panel, painted.Canvas()->Handle(), 10, 10);
    // Only the low 24 bits of a pixel are compared, as they hold the colour.
    int differing = 0;
    for (int y = 0; y < panel->Height(); ++y)
        for (int x = 0; x < panel->Width(); ++x)
            if ((screen->ScanLine(y)[x] & 0xFFFFFF) != (painted.ScanLine(y + 10)[x + 10] & 0xFFFFFF)) ++differing;
    // Fewer than one pixel in a hundred may differ: for 220 by 160 that is a limit of 352.
    EXPECT_LT(differing, panel->Width() * panel->Height() / 100) << differing << " pixels differ";
    // The row the value chose is painted in the copy too.
    const TRect row = list->ItemRect(1);
    // ItemRect is relative to the list, so the list's position is added to get panel coordinates.
    // The point lies just inside the row's top left corner, and it must match exactly.
    const int rx = list->Left() + row.Left + 2, ry = list->Top() + row.Top + 1;
    EXPECT_EQ(painted.ScanLine(ry + 10)[rx + 10] & 0xFFFFFF, screen->ScanLine(ry)[rx] & 0xFFFFFF);
}

}  // namespace

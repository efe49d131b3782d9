// The ruler: tick steps and numbers per unit and zoom, its thickness from
// its bands, the offset kept across units, and the inverting hair line.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "lib/application/application.h"
#include "lib/bars/ruler.h"
#include "lib/bars/ruler_scale.h"
#include "lib/foundation/packages/language_package.h"
#include "platform/controls/core/form.h"
#include "tests/lib/bars/bars_fixture.h"
#include "tests/support/driver.h"

namespace {

// One row of the scale table: a unit and a zoom in percent, the expected distance between two
// ticks in pixels at 96 dots per inch, and the texts expected at ticks 5, 10 and 15.
struct TScaleCase {
    TQzUnit Units;
    Integer Zoom;
    double Step;
    const char* Numbers[3];
};

TEST(RulerScale, TicksStayAboutTheSameWhileTheNumbersFollowTheZoom) {
    // Five ticks make one number, so the step is the unit's pixels times zoom times label factor,
    // divided by 5. Centimetres at 40 percent: 96 / 2.54 = 37.795 pixels, times 0.4, times a
    // factor of 2, divided by 5 gives 6.047, and the numbers run 2, 4, 6. The factor offsets the
    // zoom, which keeps the steps between 4.5 and 19.2 pixels here.
    const TScaleCase cases[] = {
        {ruuCentimeter, 100, 7.559, {"1", "2", "3"}},
        {ruuMillimeter, 100, 7.559, {"10", "20", "30"}},
        {ruuInch, 100, 19.2, {"1", "2", "3"}},
        {ruuPixel, 100, 10, {"50", "100", "150"}},
        {ruuPixel, 200, 10, {"25", "50", "75"}},
        {ruuCentimeter, 40, 6.047, {"2", "4", "6"}},
        {ruuCentimeter, 200, 7.559, {"0.5", "1", "1.5"}},
        {ruuInch, 300, 14.4, {"0.25", "0.5", "0.75"}},
        {ruuCentimeter, 2, 7.559, {"50", "100", "150"}},
        {ruuMillimeter, 600, 4.535, {"1", "2", "3"}},
    };
    for (const TScaleCase& c : cases) {
        EXPECT_NEAR(double(RulerTickStep(c.Units, c.Zoom, 96)), c.Step, 0.001) << c.Units << " at " << c.Zoom;
        // Numbers stand at every fifth tick, so n = 0, 1, 2 asks for ticks 5, 10 and 15.
        for (Integer n = 0; n < 3; ++n)
            EXPECT_EQ(RulerLabelText(RulerLabelValue(c.Units, 5 * (n + 1), c.Zoom)), c.Numbers[n])
                << c.Units << " at " << c.Zoom;
    }
}

TEST(RulerScale, LabelFactorsByZoom) {
    // The pairs sit on both sides of the limits where the factor changes: 50 still gives 2 and 51
    // gives 1, 125 still gives 1 and 126 gives 0.5. Moving a limit by one percent at these places
    // fails a row.
    const std::pair<Integer, double> cases[] = {{1, 100},   {2, 50},    {3, 25},    {8, 20},    {9, 10},    {25, 5},
                                                {26, 4},    {50, 2},    {51, 1},    {125, 1},   {126, 0.5}, {400, 0.25},
                                                {401, 0.2}, {500, 0.2}, {501, 0.1}, {2000, 0.1}};
    for (const auto& [zoom, factor] : cases) EXPECT_DOUBLE_EQ(double(RulerLabelFactor(zoom)), factor) << zoom;
}

class RulerTest : public BarsTest {
protected:
    // Makes a ruler on a named form and lets it settle, so that its bands and pixels can be read
    // at once. The height of 80 is a mere request: the thickness test expects the height to come
    // from the bands.
    TQzRuler* NewRuler(TQzRulerPosition position = rupTop) {
        TForm* form = NamedForm(420, 300);
        auto* ruler = new TQzRuler(form);
        ruler->SetName("Ruler");
        ruler->SetParent(form);
        ruler->SetPosition(position);
        ruler->SetBounds(10, 10, 300, 80);
        ruler->UpdateState();
        Settle();
        return ruler;
    }
};

TEST_F(RulerTest, TicksArePaintedWhereTheStepPutsThem) {
    TQzRuler* ruler = NewRuler();
    // The ruler starts in centimetres, so this zoom gives a step of about 6.047 pixels, a fraction
    // that has to be cut to a pixel column for each tick.
    ruler->SetZoom(40);
    Settle();
    const int baseLine = ruler->Height() - ruler->GetInsetY() - 1;
    // The base line runs in the tick colour along the whole scale.
    const uint32_t tick = ControlPixel(*ruler, 100, baseLine);
    EXPECT_NE(tick, ControlPixel(*ruler, 100, baseLine - ruler->TickZoneHeight() - 2));
    // Short ticks fill three quarters of the tick zone, in whole pixels, measured up from the base
    // line. This is their top row, which the long ticks cross as well, so one loop can check all
    // twelve.
    const int shortTickTop = baseLine - (ruler->TickZoneHeight() * 3 / 4) + 1;
    const double step = double(ruler->TickStep());
    for (int i = 1; i <= 12; ++i) {
        // The product is cut, not the step: tick 12 stands int(72.57) = 72 pixels after the inset.
        // Three pixels further on is the gap, since the next tick is at least 6 away.
        const int x = ruler->GetInsetX() + int(i * step);
        EXPECT_EQ(ControlPixel(*ruler, x, shortTickTop), tick) << "tick " << i;
        EXPECT_NE(ControlPixel(*ruler, x + 3, shortTickTop), tick) << "between ticks " << i;
    }
    // The top row of the whole tick zone is reached by long ticks alone, so tick 5 shows here and
    // tick 4 does not.
    const int longTickTop = baseLine - ruler->TickZoneHeight() + 1;
    EXPECT_EQ(ControlPixel(*ruler, ruler->GetInsetX() + int(5 * step), longTickTop), tick) << "every fifth is long";
    EXPECT_NE(ControlPixel(*ruler, ruler->GetInsetX() + int(4 * step), longTickTop), tick);
}

TEST_F(RulerTest, TheUnitCaptionIsTheSystemLabelOfTheUnit) {
    // The captions are "System" labels, which an active application resolves.
    std::unique_ptr<TForm> appForm(CreateNewForm<TForm>(nullptr));
    // The form owns the application object, so it is freed with appForm at the end of the test and
    // needs no delete.
    auto* application = new TQzCApplication(appForm.get());
    application->PkgLanguage()->LoadFromFile(QZ_ENGLISH_LANGUAGE);
    TQzRuler* ruler = NewRuler();
    const std::pair<TQzUnit, const char*> cases[] = {
        {ruuCentimeter, "cm"}, {ruuMillimeter, "mm"}, {ruuInch, "in"}, {ruuPixel, "px"}};
    for (const auto& [units, caption] : cases) {
        ruler->SetUnits(units);
        EXPECT_EQ(ruler->GetUnitCaption(), caption);
    }
}

TEST_F(RulerTest, ZoomZeroReadsBackAsAHundred) {
    TQzRuler* ruler = NewRuler();
    ruler->SetZoom(0);
    EXPECT_EQ(ruler->Zoom(), 100);
    // A zoom that is not positive cannot scale anything, so it reads back as 100, just as zero
    // does.
    ruler->SetZoom(-20);
    EXPECT_EQ(ruler->Zoom(), 100) << "a negative zoom would run the ticks backwards for ever";
    ruler->SetZoom(40);
    EXPECT_EQ(ruler->Zoom(), 40);
}

TEST_F(RulerTest, TheThicknessFollowsTheBandsAndAClientRulerAlignsToTheTop) {
    TQzRuler* ruler = NewRuler();
    const int bands = ruler->TopZoneHeight() + ruler->LabelZoneHeight() + ruler->TickZoneHeight();
    // Without this the sum below would also hold for a label band that had collapsed to nothing.
    EXPECT_GT(ruler->LabelZoneHeight(), 5);
    EXPECT_EQ(ruler->Height(), 2 * ruler->GetInsetY() + bands);
    // A client-aligned ruler would fill its parent and lose the thickness its bands give it. After
    // UpdateState it stands at the top instead, with the same height as before.
    ruler->SetAlign(alClient);
    ruler->UpdateState();
    EXPECT_EQ(ruler->Align(), alTop);
    EXPECT_EQ(ruler->Height(), 2 * ruler->GetInsetY() + bands);
    // Negative band heights are cut to 0, so a band cannot take thickness away from the others.
    ruler->SetTickZoneHeight(-4);
    EXPECT_EQ(ruler->TickZoneHeight(), 0);
    ruler->SetAlign(alNone);
    ruler->SetPosition(rupLeft);
    // A ruler at the left has its thickness in the width. The tick zone is missing from the sum
    // because it was set to 0 above.
    EXPECT_EQ(ruler->Width(), 2 * ruler->GetInsetX() + ruler->TopZoneHeight() + ruler->LabelZoneHeight());
}

TEST_F(RulerTest, UnitsKeepTheOffsetAsTheSameLength) {
    TQzRuler* ruler = NewRuler();
    // 2.54 centimetres are 1 inch and 25.4 millimetres, so each change of unit must convert the
    // stored offset rather than keep its number.
    ruler->SetOffset(2.54);
    ruler->SetUnits(ruuInch);
    EXPECT_NEAR(ruler->Offset(), 1.0, 1e-9);
    ruler->SetUnits(ruuMillimeter);
    EXPECT_NEAR(ruler->Offset(), 25.4, 1e-9);
    // 96 pixels are one inch at zoom 100. The offset is 25.4 as well at this point, yet the result
    // is not 50.8: the offset stays out of the conversion.
    EXPECT_NEAR(double(ruler->PixelsToUnits(96)), 25.4, 1e-9);
    ruler->SetUnits(ruuPixel);
    ruler->SetZoom(200);
    // At zoom 200, 97 pixels would be 48.5 units, but the pixel unit gives whole numbers.
    EXPECT_EQ(double(ruler->PixelsToUnits(97)), 48.0) << "whole pixels";
}

TEST_F(RulerTest, TheHairLineInvertsAndDrawingItAgainRestores) {
    TQzRuler* ruler = NewRuler();
    ruler->SetHairLine(true);
    Settle();
    TDriver driver(*GetParentForm(ruler));
    const int y = ruler->GetInsetY() + ruler->TopZoneHeight() + 2;
    const uint32_t before = ControlPixel(*ruler, 49, y);
    // Position 50 is drawn in column 49. The pixel is read back without settling, so the line must
    // be on the screen when the call returns.
    ruler->SetHairLinePos(50);
    const uint32_t inverted = ControlPixel(*ruler, 49, y);
    // Drawing flips all 24 colour bits, so the same drawing done twice gives the old colour back
    // and nothing has to be saved beneath the line.
    EXPECT_EQ(inverted, before ^ 0xFFFFFFu);
    // Drawing again at an unchanged position would flip the pixels back and erase the line, so the
    // call must do nothing.
    ruler->SetHairLinePos(50);
    EXPECT_EQ(ControlPixel(*ruler, 49, y), inverted) << "the same place changes nothing";
    // A position of -1 takes the line away by inverting its old place once more.
    ruler->SetHairLinePos(-1);
    EXPECT_EQ(ControlPixel(*ruler, 49, y), before);
}

}  // namespace

// The picture of captions: a two-line caption with an accelerator turned by
// 0, 30, 45, 90 and 180 degrees in framed boxes, and the five effects.
#include "appearance_fixture.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_frames.h"
#include "lib/drawing/draw_text.h"
#include "picture_compare.h"

namespace {

class CaptionsPicture : public DrawingTest {};

// Draws two rows of five boxes into one bitmap and compares it with the stored picture "captions".
// The upper row goes through DrawRotatedText with a plain font, the lower through DrawCaption with
// a font set found by its name.
TEST_F(CaptionsPicture, TurnedCaptionsAndEffects) {
    TFont font;
    font.SetName("Arial");
    font.SetHeight(-15);
    TQzPkgDisplaySetFont* big = FDisplay->SetsFont().Add("Caption");
    big->Font().SetName("Arial");
    // A negative height asks for the height of the characters without the internal leading, as
    // usual for Windows fonts.
    big->Font().SetHeight(-18);
    big->Font().SetStyle(TFontStyles{fsBold});
    TQzSetFont setFont;
    setFont.SetName("Caption");

    constexpr int box = 130, gap = 8;
    // Five boxes of 130 with gaps of 8 on both sides make 5 * 138 + 8 = 698 pixels across; two
    // rows make 284 down.
    TPaper paper(5 * (box + gap) + gap, 2 * (box + gap) + gap, 0xFFFFFF);
    int i = 0;
    for (int angle : {0, 30, 45, 90, 180}) {
        const TRect r = Rect(gap + i * (box + gap), gap, gap + i * (box + gap) + box, gap + box);
        PaintBackGroundStyle(paper.Canvas(), r, 2, RGB(250, 250, 240), RGB(220, 230, 250), clWhite, nullptr, false, 0);
        DrawFrame3D(paper.Canvas(), r, clWhite, RGB(100, 100, 120), false);
        TQzTextOptions o;
        o.Angle = angle;
        o.Alignment = aliCenter;
        o.Layout = layCenter;
        TRect out;
        DrawRotatedText(paper.Canvas(), r, "&Rotated caption\nsecond line", out, &font, RGB(20, 30, 60), RGB(200, 0, 0),
                        false, o);
        ++i;
    }
    // The column starts again at 0 for the second row, whose top is 2 * 8 + 130 = 146.
    i = 0;
    struct TEffect {
        TQzFontStyle Style;
        bool Enabled;
    };
    // The fifth case repeats the normal style but disabled, which has its own look.
    for (TEffect e : {TEffect{fosNormal, true}, TEffect{fos3DLight, true}, TEffect{fos3D, true},
                      TEffect{fos3DLight1, true}, TEffect{fosNormal, false}}) {
        const TRect r = Rect(gap + i * (box + gap), 2 * gap + box, gap + i * (box + gap) + box, 2 * gap + 2 * box);
        PaintBackGroundStyle(paper.Canvas(), r, 0, clWhite, clWhite, RGB(212, 208, 200), nullptr, false, 0);
        DrawFrame3D(paper.Canvas(), r, clWhite, RGB(100, 100, 120), true);
        TQzTextOptions o;
        o.Alignment = aliCenter;
        o.Layout = layCenter;
        o.WordWrap = true;
        TRect out;
        DrawCaption(paper.Canvas(), r, e.Style, out, "Effect &caption wraps here", &setFont, nullptr, nullptr, nullptr,
                    false, 2, e.Enabled, false, o);
        ++i;
    }
    EXPECT_TRUE(MatchesReferencePicture(paper.Bitmap(), "captions"));
}

}  // namespace

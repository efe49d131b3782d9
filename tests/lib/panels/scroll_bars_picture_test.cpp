// Pictures of custom-styled bars for a person to look at: both bars at
// rest, a hot arrow, a pressed arrow and thumb, a page area held with the
// mouse, and bars too short for both buttons. Besides writing the picture
// the test checks that the states it shows differ where they should.
#include "lib/application/application.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/references/set_references.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
#include "scroll_bars_fixture.h"

namespace {

class ScrollBarsPicture : public ScrollBarsTest {
protected:
    // A container on the picture's form with triangle arrows and a rounded thumb.
    TScrollHost* Styled(TForm* form, TRect bounds, Integer vertRange, Integer horzRange) {
        auto* host = new TScrollHost(form, true);
        host->SetParent(form);
        host->SetBoundsRect(bounds);
        TQzScrollBars& bars = host->Bars();
        bars.SetStyle(sbsCustom);
        bars.SetBorderStyle(bosSingle);
        const struct {
            TQzScrollBarButton* button;
            TQzShapeOrientation orientation;
        } arrows[] = {{host->VertBar().ButtonDec(), sorUp},
                      {host->VertBar().ButtonInc(), sorDown},
                      {host->HorzBar().ButtonDec(), sorLeft},
                      {host->HorzBar().ButtonInc(), sorRight}};
        for (const auto& arrow : arrows) {
            arrow.button->SetShape(shaTriangle);
            arrow.button->SetOrientation(arrow.orientation);
        }
        host->VertBar().Thumb()->SetShape(shaRoundRect);
        host->HorzBar().Thumb()->SetShape(shaRoundRect);
        SetBar(host->VertBar(), vertRange, 40, vertRange / 4);
        SetBar(host->HorzBar(), horzRange, 40, horzRange / 3);
        return host;
    }
    uint32_t WindowPixel(TScrollHost* host, TPoint windowPoint) {
        const TPoint p = ScreenOf(host, windowPoint);
        return ScreenPixel(p.X, p.Y);
    }
};

TEST_F(ScrollBarsPicture, CustomBarsInTheirStates) {
    NewApplication();  // the bars' sets resolve through an active application
    TForm* form = NewForm(50, 50, 460, 300);
    form->SetColor(clWhite);
    TScrollHost* rest = Styled(form, Bounds(10, 10, 130, 120), 200, 300);
    TScrollHost* hot = Styled(form, Bounds(160, 10, 130, 120), 200, 300);
    TScrollHost* pressed = Styled(form, Bounds(310, 10, 130, 120), 200, 300);
    TScrollHost* paging = Styled(form, Bounds(10, 150, 130, 120), 200, 300);
    TScrollHost* shortVertical = Styled(form, Bounds(160, 150, 130, 28), 200, 0);
    TScrollHost* shortHorizontal = Styled(form, Bounds(310, 150, 28, 120), 0, 300);
    form->Show();
    Settle();

    const TQzBarGeometry& h = hot->Bars().Geometry(sbVertical);
    MoveTo(hot, Centre(h.IncRect));
    ASSERT_EQ(hot->Bars().HoverPart(), sbpVertInc);
    pressed->Bars().SetPressedPart(sbpVertDec);
    pressed->Bars().SetHoverPart(sbpHorzThumb);
    const TQzBarGeometry& p = paging->Bars().Geometry(sbVertical);
    const TPoint page{Centre(p.PageIncRect).X, p.IncRect.Top - 3};
    Press(paging, page);
    ASSERT_EQ(paging->Bars().PressedPart(), sbpVertPageInc);
    Settle();

    Display->SaveWindowPng(form->Handle(), TestOutputFile("scrollbars_custom.png"));

    // The corner of an arrow's triangle is bar background; its middle is the
    // fill of its state.
    const auto arrowFill = [&](TScrollHost* host, const TRect& rect) {
        return WindowPixel(host, TPoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2 + 2});
    };
    const uint32_t up = arrowFill(rest, rest->Bars().Geometry(sbVertical).IncRect);
    EXPECT_EQ(up, RgbOf(clBtnFace));
    EXPECT_EQ(arrowFill(hot, h.IncRect), RgbOf(clBtnShadow)) << "hot: the over background";
    EXPECT_EQ(arrowFill(pressed, pressed->Bars().Geometry(sbVertical).DecRect), RgbOf(clBlack))
        << "pressed: the down background";
    EXPECT_EQ(WindowPixel(paging, TPoint{page.X, page.Y}), RgbOf(clBlack)) << "the held page area";
    EXPECT_NE(WindowPixel(rest, TPoint{page.X, page.Y}), RgbOf(clBlack));

    // The square between the bars shows the corner background.
    const TRect& bottomBar = rest->Bars().Geometry(sbHorizontal).BarRect;
    const TRect& sideBar = rest->Bars().Geometry(sbVertical).BarRect;
    const TPoint corner{(sideBar.Left + sideBar.Right) / 2, (bottomBar.Top + bottomBar.Bottom) / 2};
    EXPECT_EQ(WindowPixel(rest, corner), RgbOf(rest->SetBGCorner()->GetColor()));
    EXPECT_NE(WindowPixel(rest, corner), WindowPixel(rest, TPoint{corner.X, sideBar.Bottom - 20}));

    // The short bars' buttons meet in the middle of the bar, inside the frame.
    // 26 pixels inside the frame, less than two 17-pixel buttons.
    const TQzBarGeometry& sv = shortVertical->Bars().Geometry(sbVertical);
    EXPECT_EQ(sv.DecRect.Bottom, 14);
    EXPECT_EQ(sv.IncRect.Top, 14);
    const TQzBarGeometry& sh = shortHorizontal->Bars().Geometry(sbHorizontal);
    EXPECT_EQ(sh.DecRect.Right, 14);
    EXPECT_EQ(sh.IncRect.Left, 14);
    Release();
}

// The arrows' pictures keep the colour their bitmaps call transparent, magenta
// as the packages store them, out of the buttons.
TEST_F(ScrollBarsPicture, TheArrowPicturesLeaveTheirTransparentColourOut) {
    TQzCApplication* application = NewApplication();
    // Each arrow's picture: a dark dot on the magenta the packages leave out.
    TBitmap glyph;
    glyph.SetSize(12, 12);
    glyph.Canvas()->Brush()->SetColor(TColor(0xFF00FF));
    glyph.Canvas()->FillRect({0, 0, 12, 12});
    glyph.Canvas()->Brush()->SetColor(clBlack);
    glyph.Canvas()->FillRect({4, 4, 8, 8});
    for (Integer id : {71, 72, 73, 74}) {
        TMemoryStream stream;
        glyph.SaveToStream(stream);
        stream.Seek(0, soBeginning);
        application->PkgDisplay()->SystemImages().Images().Add(id)->LoadFromGraphicStream(&stream,
                                                                                          TBitmap::StaticClass());
    }
    TForm* form = NewForm(50, 50, 200, 200);
    TScrollHost* host = Styled(form, Bounds(10, 10, 150, 150), 300, 300);
    form->Show();
    Settle();
    for (TScrollBarKind kind : {sbVertical, sbHorizontal}) {
        const TQzBarGeometry& g = host->Bars().Geometry(kind);
        for (const TRect& button : {g.DecRect, g.IncRect}) {
            Integer magenta = 0, dark = 0;
            for (int y = button.Top; y < button.Bottom; ++y) {
                for (int x = button.Left; x < button.Right; ++x) {
                    const uint32_t pixel = WindowPixel(host, TPoint{x, y});
                    magenta += pixel == 0xFF00FF;
                    dark += pixel == 0;
                }
            }
            EXPECT_EQ(magenta, 0) << kind;
            EXPECT_GT(dark, 0) << "the picture is drawn, " << kind;
        }
    }
}

}  // namespace

// A picture of a scroll box hosting a form larger than it, scrolled part
// way in both directions, with custom-drawn bars; written to the test
// output folder for a person to look at. The test also checks that the
// form's tiles show where the scrolling puts them.
#include "lib/application/application.h"
#include "lib/drawing/draw_shape_types.h"
#include "platform/controls/stock/panel.h"
#include "scroll_box_fixture.h"

namespace {

constexpr int TileWidth = 110;
constexpr int TileHeight = 90;
constexpr TColor TileColors[] = {clRed, clLime, clBlue, clYellow, clFuchsia, clAqua};

TEST_F(ScrollBoxTest, PictureOfAHostedFormScrolledPartWay) {
    NewApplication();  // the bars' sets resolve through an active application
    TQzScrollBox* box = NewBox(420, 280);
    Outer->SetColor(clWhite);
    Outer->SetBounds(100, 100, 460, 320);
    box->SetBounds(20, 20, 420, 280);
    box->SetBevelOuter(bes3DBottom);
    box->VertScrollBar()->SetStyle(sbsCustom);
    box->VertScrollBar()->SetBorderStyle(bosSingle);
    for (TQzScrollBar* bar :
         {static_cast<TQzScrollBar*>(box->VertScrollBar()), static_cast<TQzScrollBar*>(box->HorzScrollBar())}) {
        bar->ButtonDec()->SetShape(shaTriangle);
        bar->ButtonInc()->SetShape(shaTriangle);
        bar->Thumb()->SetShape(shaRoundRect);
    }
    box->VertScrollBar()->ButtonDec()->SetOrientation(sorUp);
    box->VertScrollBar()->ButtonInc()->SetOrientation(sorDown);
    box->HorzScrollBar()->ButtonDec()->SetOrientation(sorLeft);
    box->HorzScrollBar()->ButtonInc()->SetOrientation(sorRight);

    // A form of 6 x 5 coloured tiles, each named by its column and row.
    THostedForm* form = NewHostedForm(box, 6 * TileWidth + 20, 5 * TileHeight + 20);
    form->SetColor(clCream);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 6; ++column) {
            auto* tile = new TPanel(form);
            tile->SetParent(form);
            tile->SetBounds(10 + column * TileWidth + 5, 10 + row * TileHeight + 5, TileWidth - 10, TileHeight - 10);
            tile->SetColor(TileColors[(row + column) % 6]);
            tile->SetCaption(String(1, char('A' + column)) + std::to_string(row + 1));
        }
    box->ShowForm(form, nullptr, true);
    Settle();
    box->HorzScrollBar()->SetPosition(150);
    box->VertScrollBar()->SetPosition(120);
    Settle();
    ASSERT_EQ(box->HorzScrollBar()->Position(), 150);
    ASSERT_EQ(box->VertScrollBar()->Position(), 120);

    Display->SaveWindowPng(Outer->Handle(), TestOutputFile("scrollbox_hosted_form.png"));

    // 20 pixels into tile (column 2, row 2) of the form, whose top-left
    // corner lies at the client origin less the positions.
    const TPoint client = box->ClientToScreen(TPoint{0, 0});
    const int x = 10 + 2 * TileWidth + 5 + 20 - 150;
    const int y = 10 + 2 * TileHeight + 5 + 20 - 120;
    EXPECT_EQ(ScreenPixel(client.X + x, client.Y + y), RgbOf(TileColors[4]));
    // In the gap before that tile the form's own colour shows.
    EXPECT_EQ(ScreenPixel(client.X + x - 25, client.Y + y), RgbOf(clCream));
    // The bars are drawn over the part of the form that reaches under them:
    // the thumb's middle is not the form's.
    TRect window;
    GetWindowRect(box->Handle(), &window);
    const TRect thumb = box->Bars()->Geometry(sbVertical).ThumbRect;
    ASSERT_FALSE(IsRectEmpty(thumb));
    const uint32_t thumbMiddle =
        ScreenPixel(window.Left + (thumb.Left + thumb.Right) / 2, window.Top + (thumb.Top + thumb.Bottom) / 2);
    EXPECT_NE(thumbMiddle, RgbOf(clCream));
    EXPECT_NE(thumbMiddle, RgbOf(TileColors[(2 + 5) % 6]));
}

}  // namespace

/*
 * Paints the four message pictures straight onto a canvas with a few GDI primitives.
 * DrawMessageIcon picks the picture and describes it in a 32 by 32 grid starting at zero, and
 * TIconPen adds the origin to every coordinate before it draws. The canvas's pen and brush are
 * changed on the way and not put back here.
 */
#include "lib/drawing/draw_message_icons.h"

#include <initializer_list>
#include <vector>

#include "platform/graphics/canvas.h"

namespace {

constexpr TColor MessageInk = TColor(0x202020);
constexpr TColor MessagePaper = TColor(0xFFFFFF);
// A TColor holds blue in its high byte and red in its low one: 0x00C8F0 is red F0, green C8 and no
// blue, an amber.
constexpr TColor MessageCaution = TColor(0x00C8F0);
constexpr TColor MessageAlarm = TColor(0x2020C0);
constexpr TColor MessageNotice = TColor(0xC06020);

// Draws in the icon's own coordinates, moved to where it stands.
class TIconPen {
public:
    TIconPen(TCanvas& canvas, TPoint origin) : FCanvas(canvas), FOrigin(origin) {}

    void Fill(TColor color, TRect rect) const {
        FCanvas.Brush()->SetColor(color);
        // The rectangle is a copy, so moving it leaves the caller's alone. FillRect stops short of
        // the right and bottom edges: {15, 8, 18, 11} covers three by three pixels.
        OffsetRect(rect, FOrigin.X, FOrigin.Y);
        FCanvas.FillRect(rect);
    }
    void Disc(TColor color) const {
        Pen(color, 1);
        FCanvas.Brush()->SetColor(color);
        FCanvas.Ellipse(FOrigin.X + 2, FOrigin.Y + 2, FOrigin.X + 30, FOrigin.Y + 30);
    }
    void Line(TColor color, int width, std::initializer_list<TPoint> points) const {
        Pen(color, width);
        FCanvas.Polyline(Moved(points));
    }
    void Polygon(TColor outline, TColor inside, std::initializer_list<TPoint> points) const {
        Pen(outline, 1);
        FCanvas.Brush()->SetColor(inside);
        FCanvas.Polygon(Moved(points));
    }

private:
    void Pen(TColor color, int width) const {
        FCanvas.Pen()->SetColor(color);
        FCanvas.Pen()->SetWidth(width);
    }
    std::vector<TPoint> Moved(std::initializer_list<TPoint> points) const {
        std::vector<TPoint> moved;
        for (TPoint p : points) moved.push_back(TPoint{p.X + FOrigin.X, p.Y + FOrigin.Y});
        return moved;
    }

    TCanvas& FCanvas;
    TPoint FOrigin;
};

}  // namespace

void DrawMessageIcon(TCanvas& canvas, TPoint origin, Byte msgType) {
    const TIconPen pen(canvas, origin);
    switch (msgType) {
        case 1:
            pen.Disc(MessageAlarm);
            pen.Line(MessagePaper, 3, {{10, 10}, {21, 21}});
            pen.Line(MessagePaper, 3, {{21, 10}, {10, 21}});
            break;
        case 2:
            pen.Disc(MessageNotice);
            pen.Fill(MessagePaper, TRect{15, 8, 18, 11});
            pen.Fill(MessagePaper, TRect{15, 13, 18, 24});
            break;
        case 3:
            pen.Disc(MessageNotice);
            pen.Line(MessagePaper, 3, {{11, 12}, {12, 9}, {16, 7}, {20, 9}, {21, 12}, {19, 15}, {16, 17}, {16, 20}});
            pen.Fill(MessagePaper, TRect{15, 22, 18, 25});
            break;
        default:
            // Type 0 lands here together with any value above 3, so an unknown type still gets the
            // caution picture.
            pen.Polygon(MessageInk, MessageCaution, {{16, 2}, {30, 29}, {2, 29}});
            pen.Fill(MessageInk, TRect{15, 10, 18, 21});
            pen.Fill(MessageInk, TRect{15, 23, 18, 26});
            break;
    }
}

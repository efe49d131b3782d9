#include "programs/common/system_pictures.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

#include "lib/drawing/draw_message_icons.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
#include "programs/common/text_tool_pictures.h"

namespace {

// The bottom-left pixel is the colour a bitmap leaves transparent: every
// glyph keeps it free.
constexpr TColor GlyphKey = TColor(0xFF00FF);
constexpr TColor Ink = TColor(0x202020);
constexpr TColor Paper = TColor(0xFFFFFF);
constexpr TColor Mark = TColor(0x404040);
constexpr TColor DimInk = TColor(0x808080);
constexpr TColor DimPaper = TColor(0xE0E0E0);

using TGlyphPainter = std::function<void(TCanvas&)>;

void AddGlyph(TQzPkgImages& package, std::initializer_list<Integer> ids, int width, int height,
              const TGlyphPainter& paint) {
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(GlyphKey);
    canvas.FillRect(TRect{0, 0, width, height});
    paint(canvas);
    for (Integer id : ids) StorePackageBitmap(package, id, bitmap);
}

void Pen(TCanvas& canvas, TColor color, int width = 1) {
    canvas.Pen()->SetColor(color);
    canvas.Pen()->SetWidth(width);
}

void Fill(TCanvas& canvas, TColor color, const TRect& rect) {
    canvas.Brush()->SetColor(color);
    canvas.FillRect(rect);
}

void Shape(TCanvas& canvas, TColor outline, TColor inside, std::initializer_list<TPoint> points) {
    Pen(canvas, outline);
    canvas.Brush()->SetColor(inside);
    canvas.Polygon(points);
}

void Tick(TCanvas& canvas, TColor color, int left, int top) {
    Pen(canvas, color, 2);
    canvas.Polyline(std::initializer_list<TPoint>{{left, top + 3}, {left + 3, top + 6}, {left + 8, top}});
}

void Cross(TCanvas& canvas, TColor color, const TRect& rect) {
    Pen(canvas, color, 2);
    canvas.Polyline(std::initializer_list<TPoint>{{rect.Left, rect.Top}, {rect.Right, rect.Bottom}});
    canvas.Polyline(std::initializer_list<TPoint>{{rect.Right, rect.Top}, {rect.Left, rect.Bottom}});
}

void Box(TCanvas& canvas) {
    Pen(canvas, Ink);
    canvas.Brush()->SetColor(Paper);
    canvas.Rectangle(0, 0, 13, 13);
}

// The box of a check that cannot be changed: dimmed ink on a greyed paper.
void DimBox(TCanvas& canvas) {
    Pen(canvas, DimInk);
    canvas.Brush()->SetColor(DimPaper);
    canvas.Rectangle(0, 0, 13, 13);
}

void Ring(TCanvas& canvas) {
    Pen(canvas, Ink);
    canvas.Brush()->SetColor(Paper);
    canvas.Ellipse(0, 0, 13, 13);
}

void Dot(TCanvas& canvas, const TRect& rect) {
    Pen(canvas, Mark);
    canvas.Brush()->SetColor(Mark);
    canvas.Ellipse(rect);
}

void DownArrow(TCanvas& canvas, int width, int height) {
    const int middle = width / 2, top = height / 2 - 2;
    Shape(canvas, Ink, Ink, {{middle - 4, top}, {middle + 4, top}, {middle, top + 4}});
}

void Pencil(TCanvas& canvas) {
    Shape(canvas, Ink, TColor(0x30C0F0), {{10, 1}, {14, 5}, {5, 14}, {1, 14}, {1, 10}});
    Pen(canvas, Ink);
    canvas.MoveTo(8, 3);
    canvas.LineTo(12, 7);
}

// A check box's unchecked, grayed and checked marks, in the box `box` draws.
void AddCheckMarkSet(TQzPkgImages& package, Integer unchecked, Integer grayed, Integer checked, void (*box)(TCanvas&),
                     TColor grayFill, TColor tick) {
    AddGlyph(package, {unchecked}, 14, 14, box);
    AddGlyph(package, {grayed}, 14, 14, [box, grayFill](TCanvas& canvas) {
        box(canvas);
        Fill(canvas, grayFill, TRect{3, 3, 10, 10});
    });
    AddGlyph(package, {checked}, 14, 14, [box, tick](TCanvas& canvas) {
        box(canvas);
        Tick(canvas, tick, 3, 3);
    });
}

void AddCheckMarks(TQzPkgImages& package) {
    AddCheckMarkSet(package, 28, 29, 30, Box, TColor(0xA0A0A0), Mark);
    // A disabled check box's, dimmed.
    AddCheckMarkSet(package, 174, 173, 172, DimBox, TColor(0xB0B0B0), DimInk);
    AddGlyph(package, {31}, 14, 14, Ring);
    AddGlyph(package, {32}, 14, 14, [](TCanvas& canvas) {
        Ring(canvas);
        Dot(canvas, TRect{4, 4, 9, 9});
    });
    // The menus' checked and radio items.
    AddGlyph(package, {6}, 14, 14, [](TCanvas& canvas) { Tick(canvas, Ink, 3, 3); });
    AddGlyph(package, {7}, 14, 14, [](TCanvas& canvas) { Dot(canvas, TRect{4, 4, 10, 10}); });
}

void AddBarButtons(TQzPkgImages& package) {
    // Load: an open folder. Save: a disk. Clear: a cross. Edit: a pencil.
    AddGlyph(package, {37, 43}, 16, 16, [](TCanvas& canvas) {
        Shape(canvas, TColor(0x206080), TColor(0x40B0E0), {{1, 3}, {6, 3}, {7, 5}, {13, 5}, {13, 13}, {1, 13}});
        Shape(canvas, TColor(0x206080), TColor(0x80E0FF), {{3, 8}, {15, 8}, {13, 13}, {1, 13}});
    });
    AddGlyph(package, {38, 44}, 16, 16, [](TCanvas& canvas) {
        Shape(canvas, TColor(0x603010), TColor(0xB06030), {{1, 1}, {13, 1}, {14, 2}, {14, 14}, {1, 14}});
        // The label is left open, so that the disabled look, a silhouette,
        // still shows a disk rather than a blank square.
        Fill(canvas, GlyphKey, TRect{4, 2, 11, 7});
        Fill(canvas, TColor(0x603010), TRect{4, 10, 11, 14});
    });
    AddGlyph(package, {39, 45}, 16, 16, [](TCanvas& canvas) { Cross(canvas, TColor(0x2020C0), TRect{3, 3, 12, 12}); });
    // The bar's edit button is the navigator's too.
    AddGlyph(package, {68, 81}, 16, 16, Pencil);
}

void OpenRing(TCanvas& canvas, TColor color, const TRect& rect) {
    Pen(canvas, color, 2);
    canvas.Brush()->SetStyle(bsClear);
    canvas.Ellipse(rect);
}

// The pictures of the bit buttons' other kinds, Help to Detail, at the size
// of OK and Cancel.
void AddKindGlyphs(TQzPkgImages& package) {
    constexpr TColor Blue = TColor(0xC06020), Green = TColor(0x20A020), Red = TColor(0x2020C0);
    constexpr TColor Wood = TColor(0x206090);
    AddGlyph(package, {11}, 16, 16, [](TCanvas& canvas) {
        Pen(canvas, Blue, 2);
        canvas.Polyline(
            std::initializer_list<TPoint>{{4, 5}, {5, 2}, {8, 1}, {11, 2}, {12, 4}, {11, 6}, {8, 8}, {8, 10}});
        Fill(canvas, Blue, TRect{7, 12, 10, 15});
    });
    AddGlyph(package, {12}, 16, 16, [](TCanvas& canvas) {
        OpenRing(canvas, Green, TRect{1, 1, 15, 15});
        Tick(canvas, Green, 4, 5);
    });
    AddGlyph(package, {13}, 16, 16, [](TCanvas& canvas) {
        OpenRing(canvas, Red, TRect{1, 1, 15, 15});
        canvas.Polyline(std::initializer_list<TPoint>{{4, 4}, {11, 11}});
    });
    AddGlyph(package, {14}, 16, 16, [](TCanvas& canvas) {
        Pen(canvas, Ink);
        canvas.Brush()->SetColor(Wood);
        canvas.Rectangle(3, 1, 13, 15);
        Fill(canvas, TColor(0x40A0E0), TRect{5, 3, 11, 7});
        Fill(canvas, Ink, TRect{10, 8, 12, 10});
    });
    AddGlyph(package, {15}, 16, 16, [](TCanvas& canvas) {
        Shape(canvas, Red, Red, {{5, 1}, {10, 1}, {14, 5}, {14, 10}, {10, 14}, {5, 14}, {1, 10}, {1, 5}});
        Fill(canvas, Paper, TRect{4, 7, 12, 9});
    });
    AddGlyph(package, {16}, 16, 16, [](TCanvas& canvas) {
        OpenRing(canvas, Green, TRect{2, 3, 14, 15});
        Shape(canvas, Green, Green, {{8, 0}, {12, 3}, {8, 6}});
    });
    AddGlyph(package, {17}, 16, 16, [](TCanvas& canvas) {
        Fill(canvas, TColor(0x808080), TRect{6, 9, 9, 15});
        Pen(canvas, Blue, 2);
        canvas.Polyline(std::initializer_list<TPoint>{{1, 13}, {3, 7}, {7, 4}, {11, 6}});
        Shape(canvas, Blue, Blue, {{14, 9}, {9, 9}, {13, 4}});
    });
    AddGlyph(package, {18}, 16, 16, [](TCanvas& canvas) {
        Tick(canvas, Green, 1, 5);
        Tick(canvas, Green, 6, 5);
    });
    AddGlyph(package, {19}, 16, 16, [](TCanvas& canvas) {
        Tick(canvas, Green, 3, 2);
        Fill(canvas, Ink, TRect{2, 12, 14, 14});
    });
    AddGlyph(package, {20}, 16, 16, [](TCanvas& canvas) {
        Pen(canvas, Red, 2);
        canvas.Polyline(std::initializer_list<TPoint>{{13, 13}, {13, 8}, {10, 5}, {4, 5}});
        Shape(canvas, Red, Red, {{5, 1}, {5, 9}, {1, 5}});
    });
    AddGlyph(package, {21}, 16, 16, [](TCanvas& canvas) {
        Pen(canvas, Ink);
        canvas.Brush()->SetColor(Paper);
        canvas.Rectangle(2, 1, 14, 15);
        for (int y : {4, 7, 10}) {
            Fill(canvas, Blue, TRect{4, y, 6, y + 2});
            Fill(canvas, Ink, TRect{7, y, 12, y + 1});
        }
    });
}

void AddButtonGlyphs(TQzPkgImages& package) {
    // The bit buttons' OK and Cancel are the navigator's post and cancel too.
    AddGlyph(package, {9, 82}, 16, 16, [](TCanvas& canvas) { Tick(canvas, TColor(0x20A020), 3, 4); });
    AddGlyph(package, {10, 83}, 16, 16, [](TCanvas& canvas) { Cross(canvas, TColor(0x2020C0), TRect{4, 4, 11, 11}); });
    AddKindGlyphs(package);
    // The drop-down arrows of combo boxes and speed buttons.
    AddGlyph(package, {8}, 15, 13, [](TCanvas& canvas) { DownArrow(canvas, 15, 13); });
    AddGlyph(package, {36}, 13, 13, [](TCanvas& canvas) { DownArrow(canvas, 13, 13); });
    // A window of the windows lists.
    AddGlyph(package, {168}, 16, 16, [](TCanvas& canvas) {
        Pen(canvas, Ink);
        canvas.Brush()->SetColor(Paper);
        canvas.Rectangle(1, 2, 15, 14);
        Fill(canvas, TColor(0xA06030), TRect{2, 3, 14, 6});
    });
}

// Minimise, restore, maximise and close, as the frames' caption buttons and
// the caption speed buttons ask for them.
void AddCaptionGlyphs(TQzPkgImages& package) {
    AddGlyph(package, {88, 93}, 14, 14, [](TCanvas& canvas) { Fill(canvas, Ink, TRect{3, 9, 11, 11}); });
    AddGlyph(package, {89, 94}, 14, 14, [](TCanvas& canvas) {
        Pen(canvas, Ink);
        canvas.Brush()->SetColor(Paper);
        canvas.Rectangle(5, 2, 12, 8);
        canvas.Rectangle(2, 5, 9, 11);
    });
    AddGlyph(package, {90, 95}, 14, 14, [](TCanvas& canvas) {
        Pen(canvas, Ink);
        canvas.Brush()->SetColor(Paper);
        canvas.Rectangle(2, 2, 12, 11);
        Fill(canvas, Ink, TRect{2, 2, 12, 4});
    });
    AddGlyph(package, {91, 96}, 14, 14, [](TCanvas& canvas) { Cross(canvas, Ink, TRect{3, 2, 10, 9}); });
}

// A glyph with the frame of its disabled look beside it: the library turns
// the white of that frame into the light and its mid grey into the shadow of
// the disabled colours. Embossing the glyph itself would make a solid block
// of a glyph on opaque paper.
using TDimmableGlyphPainter = std::function<void(TCanvas&, bool dimmed)>;

void AddGlyphWithDimmed(TQzPkgImages& package, Integer id, int width, int height, const TDimmableGlyphPainter& paint) {
    TBitmap strip;
    strip.SetSize(2 * width, height);
    for (int frame = 0; frame < 2; ++frame) {
        TBitmap glyph;
        glyph.SetSize(width, height);
        TCanvas& canvas = *glyph.Canvas();
        canvas.Brush()->SetColor(GlyphKey);
        canvas.FillRect(TRect{0, 0, width, height});
        paint(canvas, frame == 1);
        for (int y = 0; y < height; ++y)
            std::copy(glyph.ScanLine(y), glyph.ScanLine(y) + width, strip.ScanLine(y) + frame * width);
    }
    StorePackageBitmap(package, id, strip);
}

// The edit's side buttons: relation (a magnifier, it looks the value up in
// its table), maintenance (a card with lines, it opens the table's form),
// calculator, calendar, and the two custom buttons while they have no
// picture of their own.
void AddEditButtonGlyphs(TQzPkgImages& package) {
    AddGlyphWithDimmed(package, 22, 14, 14, [](TCanvas& canvas, bool dimmed) {
        Pen(canvas, dimmed ? DimInk : Ink, 2);
        canvas.Brush()->SetColor(Paper);
        canvas.Ellipse(1, 1, 10, 10);
        canvas.Polyline(std::initializer_list<TPoint>{{8, 8}, {12, 12}});
    });
    AddGlyphWithDimmed(package, 23, 14, 14, [](TCanvas& canvas, bool dimmed) {
        const TColor ink = dimmed ? DimInk : Ink;
        Pen(canvas, ink);
        canvas.Brush()->SetColor(Paper);
        canvas.Rectangle(1, 1, 13, 13);
        Fill(canvas, dimmed ? DimInk : TColor(0xA06030), TRect{2, 2, 12, 4});
        for (int y : {6, 8, 10}) Fill(canvas, ink, TRect{3, y, 11, y + 1});
    });
    AddGlyphWithDimmed(package, 24, 14, 14, [](TCanvas& canvas, bool dimmed) {
        const TColor ink = dimmed ? DimInk : Ink;
        Pen(canvas, ink);
        canvas.Brush()->SetColor(dimmed ? Paper : TColor(0xD0D0D0));
        canvas.Rectangle(2, 0, 12, 14);
        Fill(canvas, dimmed ? Paper : TColor(0xC0F0C0), TRect{3, 1, 11, 4});
        for (int y : {5, 8, 11})
            for (int x : {3, 6, 9}) Fill(canvas, ink, TRect{x, y, x + 2, y + 2});
    });
    AddGlyphWithDimmed(package, 25, 14, 14, [](TCanvas& canvas, bool dimmed) {
        const TColor ink = dimmed ? DimInk : Ink;
        Pen(canvas, ink);
        canvas.Brush()->SetColor(Paper);
        canvas.Rectangle(0, 1, 14, 13);
        Fill(canvas, dimmed ? DimInk : TColor(0x2020C0), TRect{1, 2, 13, 5});
        for (int y : {6, 9})
            for (int x : {2, 5, 8, 11}) Fill(canvas, ink, TRect{x, y, x + 2, y + 2});
    });
    AddGlyph(package, {26}, 14, 14, [](TCanvas& canvas) {
        for (int x : {2, 6, 10}) Fill(canvas, Ink, TRect{x, 9, x + 2, 11});
    });
    AddGlyph(package, {27}, 14, 14, [](TCanvas& canvas) {
        Shape(canvas, Ink, TColor(0x30C0F0), {{7, 2}, {12, 7}, {7, 12}, {2, 7}});
    });
}

// The page controls' tab scroll buttons: up, down, left and right.
void AddTabScrollGlyphs(TQzPkgImages& package) {
    AddGlyph(package, {71}, 12, 12, [](TCanvas& canvas) { Shape(canvas, Ink, Ink, {{2, 8}, {9, 8}, {5, 4}}); });
    AddGlyph(package, {72}, 12, 12, [](TCanvas& canvas) { Shape(canvas, Ink, Ink, {{2, 4}, {9, 4}, {5, 8}}); });
    AddGlyph(package, {73}, 12, 12, [](TCanvas& canvas) { Shape(canvas, Ink, Ink, {{8, 2}, {8, 9}, {4, 5}}); });
    AddGlyph(package, {74}, 12, 12, [](TCanvas& canvas) { Shape(canvas, Ink, Ink, {{4, 2}, {4, 9}, {8, 5}}); });
}

// The up-down buttons' arrows, up, down, left and right, raised and then
// pressed (the pressed ones one pixel lower and to the right).
void AddUpDownGlyphs(TQzPkgImages& package) {
    for (int pressed = 0; pressed < 2; ++pressed) {
        const int d = pressed;
        const Integer first = pressed ? 161 : 157;
        AddGlyph(package, {first}, 9, 7, [d](TCanvas& canvas) {
            Shape(canvas, Ink, Ink, {{1 + d, 5 + d}, {7 + d, 5 + d}, {4 + d, 2 + d}});
        });
        AddGlyph(package, {first + 1}, 9, 7, [d](TCanvas& canvas) {
            Shape(canvas, Ink, Ink, {{1 + d, 1 + d}, {7 + d, 1 + d}, {4 + d, 4 + d}});
        });
        AddGlyph(package, {first + 2}, 7, 9, [d](TCanvas& canvas) {
            Shape(canvas, Ink, Ink, {{5 + d, 1 + d}, {5 + d, 7 + d}, {2 + d, 4 + d}});
        });
        AddGlyph(package, {first + 3}, 7, 9, [d](TCanvas& canvas) {
            Shape(canvas, Ink, Ink, {{1 + d, 1 + d}, {1 + d, 7 + d}, {4 + d, 4 + d}});
        });
    }
}

// A triangle pointing left or right, with a bar at its tip for the first
// and last record.
void RecordPointer(TCanvas& canvas, bool right, bool bar) {
    const int tip = right ? 11 : 4, base = right ? 5 : 10;
    Shape(canvas, Ink, Ink, {{base, 3}, {tip, 8}, {base, 13}});
    if (bar) Fill(canvas, Ink, right ? TRect{12, 3, 14, 14} : TRect{2, 3, 4, 14});
}

void PlusSign(TCanvas& canvas) {
    Fill(canvas, TColor(0x208020), TRect{7, 3, 10, 14});
    Fill(canvas, TColor(0x208020), TRect{3, 7, 14, 10});
}

// The navigator's buttons, first to refresh, in its colour style (post,
// cancel and edit are the bit buttons' and the bar's), and the button a
// grid puts in a cell to open the row's record.
void AddRecordGlyphs(TQzPkgImages& package) {
    AddGlyph(package, {75}, 16, 16, [](TCanvas& canvas) { RecordPointer(canvas, false, true); });
    AddGlyph(package, {76}, 16, 16, [](TCanvas& canvas) { RecordPointer(canvas, false, false); });
    AddGlyph(package, {77}, 16, 16, [](TCanvas& canvas) { RecordPointer(canvas, true, false); });
    AddGlyph(package, {78}, 16, 16, [](TCanvas& canvas) { RecordPointer(canvas, true, true); });
    AddGlyph(package, {79}, 16, 16, PlusSign);
    AddGlyph(package, {165}, 16, 16, [](TCanvas& canvas) {
        PlusSign(canvas);
        Fill(canvas, Ink, TRect{3, 12, 14, 14});
    });
    AddGlyph(package, {80}, 16, 16, [](TCanvas& canvas) { Fill(canvas, TColor(0x2020C0), TRect{3, 7, 14, 10}); });
    AddGlyph(package, {84}, 16, 16, [](TCanvas& canvas) {
        Pen(canvas, TColor(0x806020), 2);
        canvas.Brush()->SetStyle(bsClear);
        canvas.Ellipse(3, 3, 13, 13);
        Shape(canvas, TColor(0x806020), TColor(0x806020), {{9, 1}, {14, 3}, {10, 6}});
    });
    // Three dots on a card, in another ink under the mouse and while pressed.
    struct TCardButton {
        Integer Id;
        TColor Color;
    };
    for (const TCardButton card : {TCardButton{122, Ink}, TCardButton{123, TColor(0xC06010)}})
        AddGlyph(package, {card.Id}, 14, 14, [ink = card.Color](TCanvas& canvas) {
            Pen(canvas, ink);
            canvas.Brush()->SetColor(Paper);
            canvas.Rectangle(1, 1, 13, 12);
            for (int x : {3, 6, 9}) Fill(canvas, ink, TRect{x, 6, x + 2, 8});
        });
}

// The pictures of the message boxes, one per kind of message: caution,
// error, information and confirmation, in that order from image 2.
void AddMessageIcons(TQzPkgImages& package) {
    for (Byte kind = 0; kind < 4; ++kind)
        AddGlyph(package, {Integer(2 + kind)}, MessageIconSize, MessageIconSize, [kind](TCanvas& canvas) {
            DrawMessageIcon(canvas, TPoint{0, 0}, kind);
        });
}

}  // namespace

TQzPkgImagesImage& StorePackageBitmap(TQzPkgImages& package, Integer id, TBitmap& bitmap) {
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    stream.SetPosition(0);
    TQzPkgImagesImage& image = *package.Images().Add(id);
    image.LoadFromGraphicStream(&stream, TBitmap::StaticClass());
    return image;
}

void AddSystemPictures(TQzPkgImages& package) {
    AddMessageIcons(package);
    AddCheckMarks(package);
    AddBarButtons(package);
    AddButtonGlyphs(package);
    AddCaptionGlyphs(package);
    AddRecordGlyphs(package);
    AddEditButtonGlyphs(package);
    AddTabScrollGlyphs(package);
    AddUpDownGlyphs(package);
    AddTextToolPictures(package);
}

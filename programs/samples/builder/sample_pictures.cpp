#include "programs/samples/builder/sample_pictures.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <string>

#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/regions.h"
#include "platform/rtl/streams.h"

namespace {

// The bottom-left pixel is the colour a bitmap leaves transparent: every
// glyph keeps it free.
constexpr TColor GlyphKey = TColor(0xFF00FF);
constexpr TColor Ink = TColor(0x202020);
constexpr TColor Paper = TColor(0xFFFFFF);
constexpr TColor Mark = TColor(0x404040);

TQzPkgImagesImage& StoreBitmap(TQzPkgImages& package, Integer id, TBitmap& bitmap) {
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    stream.SetPosition(0);
    TQzPkgImagesImage& image = *package.Images().Add(id);
    image.LoadFromGraphicStream(&stream, TBitmap::StaticClass());
    return image;
}

using TGlyphPainter = std::function<void(TCanvas&)>;

void AddGlyph(TQzPkgImages& package, std::initializer_list<Integer> ids, int width, int height,
              const TGlyphPainter& paint) {
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(GlyphKey);
    canvas.FillRect(TRect{0, 0, width, height});
    paint(canvas);
    for (Integer id : ids) StoreBitmap(package, id, bitmap);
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

void AddCheckMarks(TQzPkgImages& package) {
    AddGlyph(package, {28}, 14, 14, Box);
    AddGlyph(package, {29}, 14, 14, [](TCanvas& canvas) {
        Box(canvas);
        Fill(canvas, TColor(0xA0A0A0), TRect{3, 3, 10, 10});
    });
    AddGlyph(package, {30}, 14, 14, [](TCanvas& canvas) {
        Box(canvas);
        Tick(canvas, Mark, 3, 3);
    });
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
        Fill(canvas, Paper, TRect{4, 2, 11, 7});
        Fill(canvas, TColor(0x603010), TRect{4, 10, 11, 14});
    });
    AddGlyph(package, {39, 45}, 16, 16, [](TCanvas& canvas) { Cross(canvas, TColor(0x2020C0), TRect{3, 3, 12, 12}); });
    AddGlyph(package, {68}, 16, 16, [](TCanvas& canvas) {
        Shape(canvas, Ink, TColor(0x30C0F0), {{10, 1}, {14, 5}, {5, 14}, {1, 14}, {1, 10}});
        Pen(canvas, Ink);
        canvas.MoveTo(8, 3);
        canvas.LineTo(12, 7);
    });
}

void AddButtonGlyphs(TQzPkgImages& package) {
    // The bit buttons' OK and Cancel.
    AddGlyph(package, {9}, 16, 16, [](TCanvas& canvas) { Tick(canvas, TColor(0x20A020), 3, 4); });
    AddGlyph(package, {10}, 16, 16, [](TCanvas& canvas) { Cross(canvas, TColor(0x2020C0), TRect{4, 4, 11, 11}); });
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

// One row of the frame skin's title strip, darker towards the bottom.
TColor TitleShade(int row, int height) {
    const int lift = 90 - row * 70 / height;
    return TColor(((0x50 + lift) << 16) | ((0x38 + lift) << 8) | (0x28 + lift));
}

}  // namespace

void AddBadge(TQzPkgImages& package, Integer id, int size) {
    static const TColor Inks[] = {TColor(0x2060C0), TColor(0x20A040), TColor(0xC04020),
                                  TColor(0x8030A0), TColor(0x008080), TColor(0xA08000)};
    TBitmap bitmap;
    bitmap.SetSize(size, size);
    TCanvas& canvas = *bitmap.Canvas();
    Fill(canvas, Paper, TRect{0, 0, size, size});
    canvas.Brush()->SetColor(Inks[static_cast<size_t>(id) % std::size(Inks)]);
    canvas.Ellipse(1, 1, size - 1, size - 1);
    canvas.Font()->SetColor(clWhite);
    canvas.Font()->SetSize(size / 3);
    const String number = std::to_string(id);
    canvas.TextOut((size - canvas.TextWidth(number)) / 2, (size - canvas.TextHeight(number)) / 2, number);
    StoreBitmap(package, id, bitmap);
}

void AddFrameSkin(TQzPkgImages& package, Integer id) {
    constexpr int Size = 96, Title = 28, Rim = 4, Corner = 24, Round = 18;
    TBitmap bitmap;
    bitmap.SetSize(Size, Size);
    TCanvas& canvas = *bitmap.Canvas();
    Fill(canvas, TColor(0x403020), TRect{0, 0, Size, Size});
    for (int row = 0; row < Title; ++row) Fill(canvas, TitleShade(row, Title), TRect{0, row, Size, row + 1});
    // A light edge outside and a dark one along the content, as on a raised frame.
    canvas.Brush()->SetStyle(bsClear);
    Pen(canvas, TColor(0xC0A890));
    canvas.RoundRect(0, 0, Size, Size, Round, Round);
    Pen(canvas, TColor(0x201810));
    canvas.Rectangle(Rim - 1, Title - 1, Size - Rim + 1, Size - Rim + 1);
    TQzPkgImagesImage& image = StoreBitmap(package, id, bitmap);
    image.SetSkin(true);
    for (int corner = 0; corner < TQzPkgImagesImage::SkinCornerCount; ++corner)
        image.SetSkinCorner(static_cast<TQzPkgImagesImage::TSkinCorner>(corner), Corner);
    image.SetSkinCorner(TQzPkgImagesImage::scLeftTopHeight, Title + Rim);
    image.SetSkinCorner(TQzPkgImagesImage::scRightTopHeight, Title + Rim);
    const TRegionHandle outline(CreateRoundRectRgn(0, 0, Size + 1, Size + 1, Round, Round));
    image.SetRegion(outline.Get());
    const TRegionHandle inside(CreateRectRgn(Rim, Title, Size - Rim, Size - Rim));
    image.SetInnerRegion(inside.Get());
}

void AddSystemPictures(TQzPkgImages& package) {
    AddCheckMarks(package);
    AddBarButtons(package);
    AddButtonGlyphs(package);
    AddCaptionGlyphs(package);
}

/*
 * Paints small pictures and window skins on local bitmaps and stores them by number in an image
 * package. Each routine sizes a bitmap, lays its ground, paints the details over it and hands the
 * result to StorePackageBitmap; the frame and hint skins then set corners and regions on the image
 * that call returns. Glyphs, flags and 32-pixel pictures share helpers that lay the ground, so
 * their own code adds just the figure. AddCtDrawnFixImages draws the numbers that
 * CtDrawnFixImageIds lists, so the two must change together.
 */
#include "programs/controltour/builder/ct_skin_pictures.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/regions.h"
#include "programs/common/system_pictures.h"

namespace {

// The frames' buttons show their pictures as they are, so a glyph lies on a
// face of its own.
constexpr TColor CtGlyphFace = TColor(0xF0F0F0);

// A colour keeps red in its low byte, then green, then blue, so shifts of 0, 8 and 16 pick them in
// that order: 0x2D10CE has red 0xCE, green 0x10 and blue 0x2D.
Byte Channel(TColor color, int shift) { return static_cast<Byte>((static_cast<uint32_t>(color) >> shift) & 0xFF); }

// Gives all four corners one size. A skin whose title needs taller top corners sets those two
// heights again afterwards, so this call has to come first.
void SetAllCorners(TQzPkgImagesImage& image, Integer width, Integer height) {
    for (auto corner : {TQzPkgImagesImage::scLeftTopWidth, TQzPkgImagesImage::scRightTopWidth,
                        TQzPkgImagesImage::scLeftBottomWidth, TQzPkgImagesImage::scRightBottomWidth})
        image.SetSkinCorner(corner, width);
    for (auto corner : {TQzPkgImagesImage::scLeftTopHeight, TQzPkgImagesImage::scRightTopHeight,
                        TQzPkgImagesImage::scLeftBottomHeight, TQzPkgImagesImage::scRightBottomHeight})
        image.SetSkinCorner(corner, height);
}

// `paint` is a plain function pointer, so the lambdas passed here can capture nothing; size and
// ink reach them as arguments instead.
void CtGlyph(TQzPkgImages& package, Integer id, int size, void (*paint)(TCanvas&, int, TColor), TColor ink) {
    TBitmap bitmap;
    bitmap.SetSize(size, size);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(CtGlyphFace);
    canvas.Pen()->SetColor(TColor(0x808080));
    // The face and its grey edge go down before the glyph, since the filled rectangle would cover
    // whatever was painted earlier.
    canvas.Rectangle(0, 0, size, size);
    paint(canvas, size, ink);
    StorePackageBitmap(package, id, bitmap);
}

// A flag lies on the picture's ground, so that no colour of the flag
// itself is taken for transparent.
constexpr int CtFlagSize = 32;
// 30 pixels wide and 22 high. It stays clear of the bitmap's edges, so the bottom left pixel at
// (0, 31) keeps the ground colour that marks what is transparent.
constexpr TRect CtFlagArea{1, 5, 31, 27};

// Returns the caller's own bitmap, sized and filled with the ground, so that the call can be
// chained to Canvas(); the caller's bitmap must outlive the canvas reference.
TBitmap& CtFlagBitmap(TBitmap& bitmap) {
    bitmap.SetSize(CtFlagSize, CtFlagSize);
    bitmap.Canvas()->Brush()->SetColor(CtPictureGround);
    bitmap.Canvas()->FillRect(TRect{0, 0, CtFlagSize, CtFlagSize});
    return bitmap;
}

// A flag of three bands, across (`Across`) or side by side, the middle one
// `MiddleShare` times as wide as each outer one.
struct TCtFlag {
    Integer Id;
    bool Across;
    int MiddleShare;
    // From top to bottom when `Across` is set, otherwise from left to right.
    TColor Bands[3];
};

void AddCtBandFlag(TQzPkgImages& package, const TCtFlag& flag) {
    TBitmap bitmap;
    TCanvas& canvas = *CtFlagBitmap(bitmap).Canvas();
    const TRect area = CtFlagArea;
    const int from = flag.Across ? area.Top : area.Left, to = flag.Across ? area.Bottom : area.Right;
    // The division rounds down and the middle band takes what is left over. Across with a share of
    // 2, 22 / 4 gives outer bands of 5 and edges 5, 10, 22, 27, so the middle is 12 high; with a
    // share of 1, 22 / 3 gives 7, 8 and 7. Side by side, 30 / 3 divides evenly into 10 each.
    const int outer = (to - from) / (2 + flag.MiddleShare);
    const int edges[] = {from, from + outer, to - outer, to};
    for (int band = 0; band < 3; ++band) {
        canvas.Brush()->SetColor(flag.Bands[band]);
        canvas.FillRect(flag.Across ? TRect{area.Left, edges[band], area.Right, edges[band + 1]}
                                    : TRect{edges[band], area.Top, edges[band + 1], area.Bottom});
    }
    StorePackageBitmap(package, flag.Id, bitmap);
}

// England's: a red cross on white.
void AddCtCrossFlag(TQzPkgImages& package, Integer id) {
    // Even, so that half an arm on either side of the middle adds up to the full width: both
    // middles are 16, and each arm covers 13 up to 19.
    constexpr int Arm = 6;
    TBitmap bitmap;
    TCanvas& canvas = *CtFlagBitmap(bitmap).Canvas();
    const TRect area = CtFlagArea;
    const int middleX = (area.Left + area.Right) / 2, middleY = (area.Top + area.Bottom) / 2;
    canvas.Brush()->SetColor(TColor(0xFFFFFF));
    canvas.FillRect(area);
    canvas.Brush()->SetColor(TColor(0x2D10CE));
    canvas.FillRect(TRect{middleX - Arm / 2, area.Top, middleX + Arm / 2, area.Bottom});
    canvas.FillRect(TRect{area.Left, middleY - Arm / 2, area.Right, middleY + Arm / 2});
    StorePackageBitmap(package, id, bitmap);
}

}  // namespace

// Mixes each channel on its own, so no carry runs from one colour into the next. `step` has to lie
// between 0 and `steps`, as the result is not clamped to a byte. From 0xE0A060 to 0x804010 at step
// 15 of 30, red goes from 96 to 56, green from 160 to 112 and blue from 224 to 176, which gives
// 0xB07038.
TColor CtBlend(TColor from, TColor to, int step, int steps) {
    uint32_t mixed = 0;
    for (int shift : {0, 8, 16}) {
        const int a = Channel(from, shift), b = Channel(to, shift);
        // The product is taken before the division, as step / steps alone would round down to 0
        // for every step short of the last. A `steps` of 0 counts as 1, which avoids dividing by
        // zero.
        mixed |= static_cast<uint32_t>(a + (b - a) * step / std::max(steps, 1)) << shift;
    }
    return TColor(mixed);
}

// Lays the rim colour over the whole square, shades the title strip over its top 30 rows and draws
// the edge lines last, so that neither fill hides them. Corners and regions belong to the stored
// image, so they are set after the bitmap is in the package.
void AddCtFrameSkin(TQzPkgImages& package, const TCtFrameSkin& skin) {
    constexpr int Size = 96, Title = 30, Rim = 5, Corner = 24;
    TBitmap bitmap;
    bitmap.SetSize(Size, Size);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(skin.Rim);
    canvas.FillRect(TRect{0, 0, Size, Size});
    for (int row = 0; row < Title; ++row) {
        canvas.Brush()->SetColor(CtBlend(skin.Light, skin.Dark, row, Title));
        canvas.FillRect(TRect{0, row, Size, row + 1});
    }
    // A light edge outside and a dark one along the content, as on a raised frame.
    canvas.Brush()->SetStyle(bsClear);
    canvas.Pen()->SetColor(skin.Light);
    canvas.RoundRect(0, 0, Size, Size, skin.Round, skin.Round);
    canvas.Pen()->SetColor(skin.Dark);
    // The right and bottom bounds are exclusive, so the line runs through x 4 and 91 and y 29 and
    // 91, exactly one pixel outside the inner region below, which covers 5 to 90 across and 30 to
    // 90 down.
    canvas.Rectangle(Rim - 1, Title - 1, Size - Rim + 1, Size - Rim + 1);
    TQzPkgImagesImage& image = StorePackageBitmap(package, skin.Id, bitmap);
    image.SetSkin(true);
    SetAllCorners(image, Corner, Corner);
    // The top corners are 35 high rather than 24, so they hold the whole 30-pixel title strip and
    // a few rows below it. The bottom corners keep 24.
    image.SetSkinCorner(TQzPkgImagesImage::scLeftTopHeight, Title + Rim);
    image.SetSkinCorner(TQzPkgImagesImage::scRightTopHeight, Title + Rim);
    // One pixel larger than the bitmap, because CreateRoundRectRgn yields a shape a pixel short at
    // the right and bottom of what RoundRect draws from the same numbers. Both take the same
    // `Round`, so the region follows the painted edge; a value of 20 curves over 10 pixels from
    // each side, within the 24-pixel corner.
    const TRegionHandle outline(CreateRoundRectRgn(0, 0, Size + 1, Size + 1, skin.Round, skin.Round));
    image.SetRegion(outline.Get());
    const TRegionHandle inside(CreateRectRgn(Rim, Title, Size - Rim, Size - Rim));
    image.SetInnerRegion(inside.Get());
}

// Works like the frame skin but sets no inner region. `textTop` drives the layout: at 16 the
// picture is 32 high, with the band in rows 0 to 12 and three rows of paper before the text.
void AddCtHintSkin(TQzPkgImages& package, Integer id, int textTop, TColor band, TColor paper) {
    // Small, since the hint window never gets smaller than its skin.
    constexpr int Width = 30, Round = 10, Corner = 8;
    // The 16 rows below `textTop` are the 8 of the bottom corners and 8 between the corners, so
    // the part between them keeps the same height for every `textTop`.
    const int height = textTop + 16;
    TBitmap bitmap;
    bitmap.SetSize(Width, height);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(paper);
    canvas.FillRect(TRect{0, 0, Width, height});
    canvas.Brush()->SetColor(band);
    canvas.FillRect(TRect{0, 0, Width, textTop - 3});
    canvas.Brush()->SetStyle(bsClear);
    // Half way to black, so the edge is a darker shade of the band: 0xC08040 gives 0x604020.
    canvas.Pen()->SetColor(CtBlend(band, TColor(0), 1, 2));
    canvas.RoundRect(0, 0, Width, height, Round, Round);
    TQzPkgImagesImage& image = StorePackageBitmap(package, id, bitmap);
    image.SetSkin(true);
    SetAllCorners(image, Corner, Corner);
    image.SetSkinCorner(TQzPkgImagesImage::scLeftTopHeight, textTop);
    image.SetSkinCorner(TQzPkgImagesImage::scRightTopHeight, textTop);
    const TRegionHandle outline(CreateRoundRectRgn(0, 0, Width + 1, height + 1, Round, Round));
    image.SetRegion(outline.Get());
}

// Stored as an ordinary picture: unlike the two hint skins it gets no skin flag, corners or
// regions.
void AddCtPlainHint(TQzPkgImages& package, Integer id) {
    constexpr int Width = 30, Height = 25;
    TBitmap bitmap;
    bitmap.SetSize(Width, Height);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(CtPlainHintPaper);
    canvas.Pen()->SetColor(TColor(0));
    canvas.Rectangle(0, 0, Width, Height);
    // Two lines of text.
    canvas.Brush()->SetColor(TColor(0x606060));
    canvas.FillRect(TRect{4, 7, Width - 5, 9});
    canvas.FillRect(TRect{4, 14, Width - 11, 16});
    StorePackageBitmap(package, id, bitmap);
}

// Shades the square row by row from light to deep, then lays nine cells over it. Cells start every
// 28 pixels, the cell and its gap, at 12, 40 and 68.
void AddCtProductPicture(TQzPkgImages& package, Integer id) {
    constexpr int Size = 96, Cell = 22, Gap = 6, Margin = 12;
    constexpr TColor Deep = TColor(0x803010), Light = TColor(0xF0C070);
    TBitmap bitmap;
    bitmap.SetSize(Size, Size);
    TCanvas& canvas = *bitmap.Canvas();
    for (int row = 0; row < Size; ++row) {
        canvas.Brush()->SetColor(CtBlend(Light, Deep, row, Size));
        canvas.FillRect(TRect{0, row, Size, row + 1});
    }
    // A matrix of lit cells, brighter towards the top left.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const int left = Margin + x * (Cell + Gap), top = Margin + y * (Cell + Gap);
            // x + y runs from 0 to 4, so out of 5 steps the last cell goes four fifths of the way
            // and stays paler than `Light`: the first is pure white, the last 0xF3CD8D.
            canvas.Brush()->SetColor(CtBlend(TColor(0xFFFFFF), Light, x + y, 5));
            canvas.FillRect(TRect{left, top, left + Cell, top + Cell});
        }
    StorePackageBitmap(package, id, bitmap);
}

namespace {

// A drawn picture on the picture's ground, which stays transparent.
constexpr int CtDrawnPictureSize = 32;

// Fills the ground before `paint` runs. A paint function must leave the bottom left pixel alone,
// since its colour is the one taken as transparent, and must set its own pen and brush.
void CtDrawnPicture(TQzPkgImages& package, Integer id, void (*paint)(TCanvas&)) {
    TBitmap bitmap;
    bitmap.SetSize(CtDrawnPictureSize, CtDrawnPictureSize);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(CtPictureGround);
    canvas.FillRect(TRect{0, 0, CtDrawnPictureSize, CtDrawnPictureSize});
    paint(canvas);
    StorePackageBitmap(package, id, bitmap);
}

}  // namespace

void AddCtPalette(TQzPkgImages& package, Integer id) {
    CtDrawnPicture(package, id, [](TCanvas& canvas) {
        constexpr int Size = CtDrawnPictureSize;
        canvas.Pen()->SetColor(TColor(0x305070));
        canvas.Brush()->SetColor(TColor(0x90C8E8));
        canvas.Ellipse(1, 4, Size - 1, Size - 4);
        struct TDab {
            TPoint At;
            TColor Colour;
        };
        const TDab dabs[] = {{{8, 11}, TColor(0x2020D0)},
                             {{15, 8}, TColor(0x20B0F0)},
                             {{22, 11}, TColor(0x30A030)},
                             {{23, 19}, TColor(0xC05020)}};
        for (const TDab& dab : dabs) {
            canvas.Brush()->SetColor(dab.Colour);
            // Each point is a dab's centre, with 3 pixels to either side; the dab at (8, 11) fills
            // the box from (5, 8) to (11, 14). The outline keeps the palette's pen.
            canvas.Ellipse(dab.At.X - 3, dab.At.Y - 3, dab.At.X + 3, dab.At.Y + 3);
        }
        // The thumb hole.
        canvas.Brush()->SetColor(CtPictureGround);
        // Painted in the ground colour after the body, so the hole becomes transparent like the
        // area around the palette.
        canvas.Ellipse(8, 17, 14, 23);
    });
}

void AddCtCalendar(TQzPkgImages& package, Integer id) {
    CtDrawnPicture(package, id, [](TCanvas& canvas) {
        constexpr int Size = CtDrawnPictureSize;
        canvas.Pen()->SetColor(TColor(0x404040));
        canvas.Brush()->SetColor(TColor(0xFFFFFF));
        canvas.Rectangle(3, 4, Size - 3, Size - 3);
        canvas.Brush()->SetColor(CtCalendarBand);
        // Starts one pixel inside the sheet's outline on the left, top and right, so the frame
        // line stays visible round the band.
        canvas.FillRect(TRect{4, 5, Size - 4, 11});
        // The days: three rows of five.
        canvas.Brush()->SetColor(TColor(0x606060));
        // Marks of 2 by 2 pixels, every 4 across and every 5 down; the last one covers x 22 to 23
        // and y 24 to 25, inside the sheet.
        for (int row = 0; row < 3; ++row)
            for (int day = 0; day < 5; ++day)
                canvas.FillRect(TRect{6 + day * 4, 14 + row * 5, 8 + day * 4, 16 + row * 5});
    });
}

void AddCtCalculator(TQzPkgImages& package, Integer id) {
    CtDrawnPicture(package, id, [](TCanvas& canvas) {
        constexpr int Size = CtDrawnPictureSize;
        canvas.Pen()->SetColor(TColor(0x303030));
        canvas.Brush()->SetColor(TColor(0x505050));
        canvas.Rectangle(6, 2, Size - 6, Size - 1);
        canvas.Brush()->SetColor(CtCalculatorDisplay);
        canvas.FillRect(TRect{9, 5, Size - 9, 11});
        // The keys: four rows of three.
        canvas.Brush()->SetColor(TColor(0xE0E0E0));
        // Keys 3 wide and 2 high, every 5 across and every 4 down. The last row ends at y 27,
        // above the case's lower edge at 30.
        for (int row = 0; row < 4; ++row)
            for (int key = 0; key < 3; ++key)
                canvas.FillRect(TRect{9 + key * 5, 14 + row * 4, 12 + key * 5, 16 + row * 4});
    });
}

// Both states share the same face and cross; `down` changes just the ink, from dark grey to red.
void AddCtCloseGlyph(TQzPkgImages& package, Integer id, bool down) {
    CtGlyph(
        package, id, 16,
        [](TCanvas& canvas, int size, TColor ink) {
            canvas.Pen()->SetColor(ink);
            canvas.Pen()->SetWidth(2);
            // With a size of 16 the strokes run between 5 and 10 both ways, which keeps the cross
            // clear of the face's border.
            canvas.Polyline(std::initializer_list<TPoint>{{5, 5}, {size - 6, size - 6}});
            canvas.Polyline(std::initializer_list<TPoint>{{size - 6, 5}, {5, size - 6}});
        },
        down ? TColor(0x2020A0) : TColor(0x303030));
}

void AddCtMenuGlyph(TQzPkgImages& package, Integer id, TColor ink) {
    CtGlyph(
        package, id, 16,
        [](TCanvas& canvas, int size, TColor color) {
            canvas.Brush()->SetColor(color);
            // Bars two pixels high with one row of face between them, as the tops are three apart.
            for (int top : {4, 7, 10}) canvas.FillRect(TRect{3, top, size - 3, top + 2});
        },
        ink);
}

// Each column inks four rows starting at its own number, so the stripe moves down a pixel per
// column. The remainder wraps it at the bottom: column 14 inks rows 14, 15, 0 and 1, and column 15
// leads on to rows 0 to 3 in column 0 of the next tile.
void AddCtStripeTile(TQzPkgImages& package, Integer id, TColor paper, TColor ink) {
    constexpr int Size = 16;
    TBitmap bitmap;
    bitmap.SetSize(Size, Size);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(paper);
    canvas.FillRect(TRect{0, 0, Size, Size});
    canvas.Brush()->SetColor(ink);
    // Stripes that meet across the tile's edges.
    for (int x = 0; x < Size; ++x)
        for (int width = 0; width < 4; ++width)
            canvas.FillRect(TRect{x, (x + width) % Size, x + 1, (x + width) % Size + 1});
    StorePackageBitmap(package, id, bitmap);
}

// The list is written out by hand and has to hold exactly the numbers AddCtDrawnFixImages stores.
// It is built on the first call and the reference stays valid until the program ends.
const std::vector<Integer>& CtDrawnFixImageIds() {
    static const std::vector<Integer> ids = {39,  40,  41,  42,  43,  44,  57,  94,  101, 114,
                                             128, 129, 130, 136, 140, 142, 171, 172, 173};
    return ids;
}

void AddCtDrawnFixImages(TQzPkgImages& fixImages) {
    // The skins window's three looks and the about box's frame.
    AddCtFrameSkin(fixImages, {114, TColor(0xE0A060), TColor(0x804010), TColor(0x603010), 20});
    // Colours follow the field order light, dark, rim. The last number sets how round the window
    // is, from 20 on the first look down to nearly square at 2.
    AddCtFrameSkin(fixImages, {128, TColor(0x90E0A0), TColor(0x307040), TColor(0x205030), 8});
    AddCtFrameSkin(fixImages, {140, TColor(0x707070), TColor(0x202020), TColor(0x101010), 2});
    AddCtFrameSkin(fixImages, {136, TColor(0xF0D0B0), TColor(0xA06030), TColor(0x704020), 16});
    AddCtCloseGlyph(fixImages, 130, false);
    AddCtCloseGlyph(fixImages, 129, true);
    AddCtMenuGlyph(fixImages, 142, TColor(0x303030));
    // The hint skins: a title band above the text, and a slimmer one.
    AddCtHintSkin(fixImages, 171, 16, TColor(0xC08040), TColor(0xF0FFFF));
    // A `textTop` of 9 leaves a band of 6 rows and a picture 25 high, the same size as the plain
    // hint's.
    AddCtHintSkin(fixImages, 172, 9, TColor(0x40A060), TColor(0xE8F8E8));
    AddCtPlainHint(fixImages, 173);
    AddCtProductPicture(fixImages, 39);
    // The theme list's: a painter's palette.
    AddCtPalette(fixImages, 57);
    // The status bar page's calendar and calculator panels.
    AddCtCalendar(fixImages, 94);
    AddCtCalculator(fixImages, 101);
    // The language list's flags: English, Spanish, French, German, Italian.
    AddCtCrossFlag(fixImages, 40);
    const TColor white = TColor(0xFFFFFF);
    // The flags take numbers 40 to 44 in the order of the languages. The share of 2 makes the
    // middle band about twice as high as the outer ones; the others use 1 for equal bands.
    AddCtBandFlag(fixImages, {41, true, 2, {TColor(0x1B15AA), TColor(0x00C4F1), TColor(0x1B15AA)}});
    AddCtBandFlag(fixImages, {42, false, 1, {TColor(0xA45500), white, TColor(0x3541EF)}});
    AddCtBandFlag(fixImages, {43, true, 1, {TColor(0x000000), TColor(0x0000DD), TColor(0x00CEFF)}});
    AddCtBandFlag(fixImages, {44, false, 1, {TColor(0x458C00), white, TColor(0x372BCD)}});
}

/*
 * Draws a bitmap in memory and stores it in the image package in place of any picture with the
 * same number. The painters share one canvas and leave their brush, pen and font settings on it,
 * so each sets what it needs. The ground covers the whole bitmap and has to come first; the sheet
 * and the name are then laid over it.
 */
#include "programs/gridtour/builder/splash_picture.h"

#include "lib/foundation/packages/image_package.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "programs/common/system_pictures.h"
#include "programs/gridtour/builder/shell_image_ids.h"

namespace {

constexpr int SplashWidth = 253;
constexpr int SplashHeight = 238;
constexpr TColor SplashTop = TColor(0x8A5A2E);     // deep blue (BGR)
constexpr TColor SplashBottom = TColor(0xD9B48C);  // pale blue
constexpr TColor SheetPaper = TColor(0xFFFFFF);
constexpr TColor SheetTitles = TColor(0xE8D3BC);
constexpr TColor SheetLines = TColor(0xC0C0C0);
constexpr TColor SheetInk = TColor(0x505050);

// Mixes two colours channel by channel, `step` parts of `steps`, which must not be 0. Multiplying
// before dividing keeps the integer result from collapsing to 0. For the lowest byte of the splash
// colours, 46 to 140, step 118 of 238 gives 46 + 94 * 118 / 238 = 92.
TColor Between(TColor from, TColor to, int step, int steps) {
    auto channel = [&](int shift) {
        const int a = (static_cast<int>(from) >> shift) & 0xFF;
        const int b = (static_cast<int>(to) >> shift) & 0xFF;
        return (a + (b - a) * step / steps) << shift;
    };
    return TColor(channel(0) | channel(8) | channel(16));
}

void PaintGround(TCanvas& canvas) {
    for (int y = 0; y < SplashHeight; y += 2) {
        canvas.Brush()->SetColor(Between(SplashTop, SplashBottom, y, SplashHeight));
        canvas.FillRect(TRect{0, y, SplashWidth, y + 2});
    }
}

void PaintName(TCanvas& canvas) {
    // A clear brush lets the ground show between the letters instead of a filled box behind the
    // text.
    canvas.Brush()->SetStyle(bsClear);
    TFont& font = *canvas.Font();
    font.SetName("Liberation Sans");
    font.SetColor(clWhite);
    font.SetSize(22);
    font.SetStyle(TFontStyles{fsBold});
    const String name = "GridTour";
    // TextWidth measures with the font as it stands, so size and style are set before each line is
    // centred.
    canvas.TextOut((SplashWidth - canvas.TextWidth(name)) / 2, 22, name);
    font.SetSize(9);
    font.SetStyle(TFontStyles{});
    const String line = "Invoicing with the Lumatrix grids";
    canvas.TextOut((SplashWidth - canvas.TextWidth(line)) / 2, 64, line);
}

// A few rows of an invoice list, with a title row and a grouping bar.
void PaintSheet(TCanvas& canvas) {
    const TRect sheet{28, 96, SplashWidth - 28, SplashHeight - 26};
    // Set back to solid here, so the sheet is filled even if the name was painted before it.
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(SheetPaper);
    canvas.Pen()->SetColor(SheetLines);
    canvas.Rectangle(sheet);
    const int rowHeight = 14;
    const int columns[] = {sheet.Left + 58, sheet.Left + 120};
    canvas.Brush()->SetColor(SheetTitles);
    // The fill stays one pixel inside the sheet to spare its border, and stops at the first row
    // line.
    canvas.FillRect(TRect{sheet.Left + 1, sheet.Top + 1, sheet.Right - 1, sheet.Top + rowHeight});
    for (int y = sheet.Top + rowHeight; y < sheet.Bottom - 1; y += rowHeight) {
        canvas.MoveTo(sheet.Left + 1, y);
        canvas.LineTo(sheet.Right - 1, y);
    }
    for (int x : columns) {
        canvas.MoveTo(x, sheet.Top + 1);
        canvas.LineTo(x, sheet.Bottom - 1);
    }
    // Cell texts as grey strokes, right-aligned in the amount column.
    canvas.Brush()->SetColor(SheetInk);
    const int lengths[] = {34, 22, 40, 28, 18, 36, 26};
    int row = 0;
    // With the sheet from 96 to 212, strokes start at 115 and every 14 pixels after; the seventh,
    // at 199, is the last that fits.
    for (int y = sheet.Top + rowHeight + 5; y + 4 < sheet.Bottom; y += rowHeight, ++row) {
        const int length = lengths[row % 7];
        canvas.FillRect(TRect{sheet.Left + 6, y, sheet.Left + 6 + length, y + 4});
        canvas.FillRect(TRect{columns[0] + 6, y, columns[0] + 6 + length / 2 + 12, y + 4});
        // The right edge is fixed and the left one moves: length 34 gives a stroke from 192 to
        // 217.
        canvas.FillRect(TRect{sheet.Right - 8 - length / 2 - 8, y, sheet.Right - 8, y + 4});
    }
}

}  // namespace

void AddSplashPicture(TQzPkgImages& fixImages) {
    TQzPkgImagesImages& images = fixImages.Images();
    for (Integer i = 0; i < images.GetCount(); ++i)
        if (images.GetItem(i)->Id() == ShellSplashImage) {
            // Deleting shifts the later indices, so the loop ends at once.
            images.Delete(i);
            break;
        }
    TBitmap bitmap;
    bitmap.SetSize(SplashWidth, SplashHeight);
    TCanvas& canvas = *bitmap.Canvas();
    PaintGround(canvas);
    PaintSheet(canvas);
    PaintName(canvas);
    StorePackageBitmap(fixImages, ShellSplashImage, bitmap);
}

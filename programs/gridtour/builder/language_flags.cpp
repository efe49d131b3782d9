/*
 * Draws five small flags and puts them into the image package under the numbers 11 to 15. Four
 * come from a table of three-stripe flags; the English one is painted by its own routine. Either
 * way a flag is painted on a new bitmap and then handed to StoreFlag, which outlines it and swaps
 * it in for the image that held its number.
 */
#include "programs/gridtour/builder/language_flags.h"

#include "lib/foundation/packages/image_package.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "programs/common/system_pictures.h"

namespace {

constexpr int FlagWidth = 32;
constexpr int FlagHeight = 22;

enum TFlagStripes { fsAcross, fsDown };

// A flag of stripes of equal width, or of the widths given in `parts`.
struct TStripedFlag {
    Integer Id;
    TFlagStripes Direction;
    TColor Colors[3];
    // Relative weights, not pixels; their sum is the divisor in PaintStripes and must not be zero.
    int Parts[3];
};

// English, then Spanish, French, German and Italian, as the picker lists them.
constexpr Integer EnglishFlag = 11;
constexpr TStripedFlag StripedFlags[] = {
    {12, fsAcross, {RGB(170, 21, 27), RGB(241, 191, 0), RGB(170, 21, 27)}, {1, 2, 1}},
    {13, fsDown, {RGB(0, 85, 164), RGB(255, 255, 255), RGB(239, 65, 53)}, {1, 1, 1}},
    {14, fsAcross, {RGB(0, 0, 0), RGB(221, 0, 0), RGB(255, 206, 0)}, {1, 1, 1}},
    {15, fsDown, {RGB(0, 146, 70), RGB(255, 255, 255), RGB(206, 43, 55)}, {1, 1, 1}},
};

// Each edge is computed from the running sum of the weights, not by adding up rounded widths, so
// stripes meet without gaps and the last one ends exactly at the border. Weights 1, 2, 1 over 22
// rows give edges at 5, 16 and 22, that is stripes of 5, 11 and 6 rows.
void PaintStripes(TCanvas& canvas, const TStripedFlag& flag) {
    const int whole = flag.Parts[0] + flag.Parts[1] + flag.Parts[2];
    const int length = flag.Direction == fsAcross ? FlagHeight : FlagWidth;
    int from = 0, parts = 0;
    for (int i = 0; i < 3; ++i) {
        parts += flag.Parts[i];
        const int to = length * parts / whole;
        canvas.Brush()->SetColor(flag.Colors[i]);
        canvas.FillRect(flag.Direction == fsAcross ? TRect{0, from, FlagWidth, to} : TRect{from, 0, to, FlagHeight});
        from = to;
    }
}

// Paints from back to front: blue field, white then red diagonals, white then red upright cross.
// Changing the order would let the diagonals cut across the cross.
void PaintUnionFlag(TCanvas& canvas) {
    const TColor blue = RGB(1, 33, 105), red = RGB(200, 16, 46), white = RGB(255, 255, 255);
    canvas.Brush()->SetColor(blue);
    canvas.FillRect({0, 0, FlagWidth, FlagHeight});
    for (const auto& [color, width] : {std::pair{white, 5}, std::pair{red, 2}}) {
        canvas.Pen()->SetColor(color);
        canvas.Pen()->SetWidth(width);
        canvas.MoveTo(0, 0);
        canvas.LineTo(FlagWidth, FlagHeight);
        canvas.MoveTo(0, FlagHeight);
        canvas.LineTo(FlagWidth, 0);
    }
    // StoreFlag sets the pen's colour but not its width, so without this the outline would be
    // drawn 2 pixels wide.
    canvas.Pen()->SetWidth(1);
    // `half` reaches to both sides of the centre: the white upright bar covers columns 12 to 19
    // and the red one 14 to 17.
    for (const auto& [color, half] : {std::pair{white, 4}, std::pair{red, 2}}) {
        canvas.Brush()->SetColor(color);
        canvas.FillRect({FlagWidth / 2 - half, 0, FlagWidth / 2 + half, FlagHeight});
        canvas.FillRect({0, FlagHeight / 2 - half, FlagWidth, FlagHeight / 2 + half});
    }
}

void StoreFlag(TQzPkgImages& fixImages, Integer id, TBitmap& bitmap) {
    TCanvas& canvas = *bitmap.Canvas();
    // With a clear brush Rectangle draws just the outline; a solid one would paint over the flag.
    canvas.Brush()->SetStyle(bsClear);
    canvas.Pen()->SetColor(RGB(96, 96, 96));
    canvas.Rectangle({0, 0, FlagWidth, FlagHeight});
    TQzPkgImagesImages& images = fixImages.Images();
    for (Integer i = 0; i < images.GetCount(); ++i)
        if (images.GetItem(i)->Id() == id) {
            // The loop must stop after deleting, because the later images move down by one index.
            images.Delete(i);
            break;
        }
    StorePackageBitmap(fixImages, id, bitmap);
}

}  // namespace

void AddLanguageFlags(TQzPkgImages& fixImages) {
    {
        TBitmap bitmap;
        bitmap.SetSize(FlagWidth, FlagHeight);
        PaintUnionFlag(*bitmap.Canvas());
        StoreFlag(fixImages, EnglishFlag, bitmap);
    }
    for (const TStripedFlag& flag : StripedFlags) {
        // A bitmap per flag also means a fresh canvas, so the clear brush left by StoreFlag does
        // not carry over.
        TBitmap bitmap;
        bitmap.SetSize(FlagWidth, FlagHeight);
        PaintStripes(*bitmap.Canvas(), flag);
        StoreFlag(fixImages, flag.Id, bitmap);
    }
}

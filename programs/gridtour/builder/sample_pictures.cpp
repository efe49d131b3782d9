/*
 * Fills the picture fields of two tables by walking their records in table order and pairing each
 * record with an icon from a fixed list. WriteSamplePictures handles the fishes itself, then
 * passes the products to WriteProductPictures. Both wrap StoreIconPicture between Edit and Post,
 * so a picture reaches the table only once it has been drawn and stored in the field. The icon
 * lists rely on the records' order alone; no key is compared.
 */
#include "programs/gridtour/builder/sample_pictures.h"

#include <memory>

#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/exceptions.h"
#include "programs/common/stored_picture.h"
#include "programs/gridtour/data/module_parts.h"
#include "programs/gridtour/data/unit_table.h"

namespace {

constexpr int FishPictureWidth = 160;
constexpr int FishPictureHeight = 112;

// One icon per fish, in the order of their species numbers.
const char* const FishIcons[] = {
    "categories/emoji-nature-symbolic.symbolic.png",
    "categories/emoji-food-symbolic.symbolic.png",
    "status/weather-showers-symbolic.symbolic.png",
    "categories/applications-science-symbolic.symbolic.png",
};

constexpr int ProductPictureWidth = 64;
constexpr int ProductPictureHeight = 48;

// One icon per product, in the order of their codes, taken in turn.
const char* const ProductIcons[] = {
    "categories/emoji-objects-symbolic.symbolic.png",
    "categories/emoji-activities-symbolic.symbolic.png",
    "categories/emoji-travel-symbolic.symbolic.png",
    "categories/emoji-body-symbolic.symbolic.png",
    "categories/applications-science-symbolic.symbolic.png",
    "categories/applications-system-symbolic.symbolic.png",
    "categories/emoji-nature-symbolic.symbolic.png",
    "categories/emoji-symbols-symbolic.symbolic.png",
    "categories/applications-engineering-symbolic.symbolic.png",
    "categories/emoji-flags-symbolic.symbolic.png",
};

// The icon centred on `background`, in a picture of the size given.
void StoreIconPicture(const std::filesystem::path& icon, TBlobField& field, int width, int height, TColor background) {
    // The throw falls between the caller's Edit and Post, so the current record is not posted,
    // while the records before it already are.
    if (!std::filesystem::exists(icon)) throw Exception("The icon theme has no " + icon.string());
    TPNGImage png;
    png.LoadFromFile(icon.string());
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(width, height);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(background);
    // The ground is laid before the icon, so it shows through the icon's transparent parts.
    canvas.FillRect({0, 0, width, height});
    // A 32 by 32 icon in a 64 by 48 picture lands at (16, 8). A larger icon gets negative offsets
    // and loses its edges evenly.
    canvas.Draw((width - png.Width()) / 2, (height - png.Height()) / 2, &png);
    StorePictureInField(bitmap, field);
}

// Every product's picture, from the theme's icons of `sizeFolder`.
void WriteProductPictures(const std::filesystem::path& sizeFolder) {
    std::unique_ptr<TTable> products(MakeGridTourTable(nullptr, "TaProducts", "Products.db"));
    products->Open();
    auto& picture = static_cast<TBlobField&>(*products->FieldByName("Picture"));
    size_t index = 0;
    for (products->First(); !products->Eof(); products->Next()) {
        products->Edit();
        // The remainder starts the list again when it runs out: with ten icons, the eleventh
        // product (index 10) gets the first one.
        StoreIconPicture(sizeFolder / ProductIcons[index++ % std::size(ProductIcons)], picture, ProductPictureWidth,
                         ProductPictureHeight, RGB(245, 235, 210));
        products->Post();
    }
}

}  // namespace

void WriteSamplePictures(const std::filesystem::path& iconTheme) {
    std::unique_ptr<TTable> fishes(MakeGridTourTable(nullptr, "TaBiolife", "BIOLIFE.DB"));
    fishes->Open();
    auto& graphic = static_cast<TBlobField&>(*fishes->FieldByName("Graphic"));
    size_t index = 0;
    // Unlike the products, the fishes do not reuse icons: the walk ends after the fourth record,
    // and later ones keep what they hold.
    for (fishes->First(); !fishes->Eof() && index < std::size(FishIcons); fishes->Next()) {
        fishes->Edit();
        StoreIconPicture(iconTheme / "96x96" / FishIcons[index++], graphic, FishPictureWidth, FishPictureHeight,
                         RGB(200, 225, 245));
        fishes->Post();
    }
    WriteProductPictures(iconTheme / "32x32");
}

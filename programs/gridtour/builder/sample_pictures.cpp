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

// The icon centred on water blue.
void StoreFishPicture(const std::filesystem::path& icon, TBlobField& field) {
    if (!std::filesystem::exists(icon)) throw Exception("The icon theme has no " + icon.string());
    TPNGImage png;
    png.LoadFromFile(icon.string());
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(FishPictureWidth, FishPictureHeight);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(RGB(200, 225, 245));
    canvas.FillRect({0, 0, FishPictureWidth, FishPictureHeight});
    canvas.Draw((FishPictureWidth - png.Width()) / 2, (FishPictureHeight - png.Height()) / 2, &png);
    StorePictureInField(bitmap, field);
}

}  // namespace

void WriteSamplePictures(const std::filesystem::path& iconTheme) {
    std::unique_ptr<TTable> fishes(MakeGridTourTable(nullptr, "TaBiolife", "BIOLIFE.DB"));
    fishes->Open();
    auto& graphic = static_cast<TBlobField&>(*fishes->FieldByName("Graphic"));
    size_t index = 0;
    for (fishes->First(); !fishes->Eof() && index < std::size(FishIcons); fishes->Next()) {
        fishes->Edit();
        StoreFishPicture(iconTheme / "96x96" / FishIcons[index++], graphic);
        fishes->Post();
    }
}

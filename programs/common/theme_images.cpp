/*
 * Turns PNG files of an icon theme into bitmap images inside a package. The data goes from file to
 * PNG object to bitmap to memory stream, and the package's new image reads itself from that
 * stream. The bulk call picks a table entry for each id and hands the joined path to the single
 * call, so both share one conversion and one way of failing.
 */
#include "programs/common/theme_images.h"

#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

// Icons of the theme, by their place under a size folder; the images of a
// package take them in turn.
const char* const ThemeIcons[] = {
    "actions/document-new-symbolic.symbolic.png",
    "actions/document-open-symbolic.symbolic.png",
    "actions/document-save-symbolic.symbolic.png",
    "actions/document-print-symbolic.symbolic.png",
    "actions/edit-copy-symbolic.symbolic.png",
    "actions/edit-cut-symbolic.symbolic.png",
    "actions/edit-paste-symbolic.symbolic.png",
    "actions/edit-delete-symbolic.symbolic.png",
    "actions/edit-find-symbolic.symbolic.png",
    "actions/edit-undo-symbolic.symbolic.png",
    "actions/edit-redo-symbolic.symbolic.png",
    "actions/go-first-symbolic.symbolic.png",
    "actions/go-last-symbolic.symbolic.png",
    "actions/go-next-symbolic.symbolic.png",
    "actions/go-down-symbolic.symbolic.png",
    "actions/go-home-symbolic.symbolic.png",
    "actions/document-properties-symbolic.symbolic.png",
    "actions/contact-new-symbolic.symbolic.png",
    "actions/address-book-new-symbolic.symbolic.png",
    "actions/appointment-new-symbolic.symbolic.png",
    "actions/bookmark-new-symbolic.symbolic.png",
    "actions/folder-new-symbolic.symbolic.png",
    "actions/format-justify-left-symbolic.symbolic.png",
    "actions/color-select-symbolic.symbolic.png",
    "actions/font-select-symbolic.symbolic.png",
    "actions/document-edit-symbolic.symbolic.png",
    "actions/edit-select-all-symbolic.symbolic.png",
    "actions/edit-clear-symbolic.symbolic.png",
    "actions/find-location-symbolic.symbolic.png",
    "actions/document-send-symbolic.symbolic.png",
};
// Counted from the table, so a row added or removed keeps the lookup in range, though it shifts
// which icon an id gets.
constexpr size_t ThemeIconCount = sizeof(ThemeIcons) / sizeof(ThemeIcons[0]);

}  // namespace

void AddThemeImage(TQzPkgImages& package, Integer id, const std::filesystem::path& icon) {
    if (!std::filesystem::exists(icon)) throw Exception("The icon theme has no " + icon.string());
    TPNGImage png;
    png.LoadFromFile(icon.string());
    TBitmap bitmap;
    bitmap.Assign(&png);
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    // Saving leaves the position at the end of the stream; without the rewind the image would find
    // nothing to read.
    stream.Seek(0, soBeginning);
    package.Images().Add(id)->LoadFromGraphicStream(&stream, TBitmap::StaticClass());
}

// The icon depends on the id alone, not on its place in the list: with 30 icons, id 31 gives 31 %
// 30 = 1, the document-open picture, just as id 1 does. A missing file raises out of the loop, and
// the images added before it stay in the package.
void AddThemeImages(TQzPkgImages& package, const std::vector<Integer>& ids, const std::filesystem::path& sizeFolder) {
    for (Integer id : ids)
        AddThemeImage(package, id, sizeFolder / ThemeIcons[static_cast<size_t>(id) % ThemeIconCount]);
}

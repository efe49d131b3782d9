#pragma once
// The "FixImages" pictures that stand beside a caption: the left menu's
// groups and pages and the first page-control page's sample tabs. Each is the icon of
// the theme that shows what its caption names, where the other numbers take
// the theme's icons in turn.
#include <filesystem>
#include <vector>

#include "platform/rtl/types.h"

class TQzPkgImages;

// The sample tabs' pictures: customers, invoices, products, suppliers,
// payments, reports and settings, beyond the numbers the forms name.
inline constexpr Integer CtSampleTabImages[] = {225, 226, 227, 228, 229, 230, 231};

struct TCtIconPicture {
    Integer Id;
    // The icon's place under a size folder of the theme.
    const char* Icon;
};
const std::vector<TCtIconPicture>& CtIconPictures();
// The numbers CtIconPictures gives, which the theme's icons in turn leave out.
std::vector<Integer> CtIconPictureIds();
void AddCtIconPictures(TQzPkgImages& fixImages, const std::filesystem::path& sizeFolder);

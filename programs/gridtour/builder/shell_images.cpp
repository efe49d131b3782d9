#include "programs/gridtour/builder/shell_images.h"

#include "lib/foundation/packages/image_package.h"
#include "programs/common/theme_images.h"
#include "programs/gridtour/builder/shell_image_ids.h"

namespace {

struct TShellImage {
    Integer Id;
    const char* Icon;
    // Shown on a small button: the theme's small size.
    bool Small = false;
};

constexpr TShellImage ShellImages[] = {
    // The menu: its groups, the customers' sub-group and the entries.
    {17, "mimetypes/x-office-spreadsheet-symbolic.symbolic.png"},
    {18, "actions/view-grid-symbolic.symbolic.png"},
    {75, "actions/view-list-bullet-symbolic.symbolic.png"},
    {30, "actions/view-list-symbolic.symbolic.png"},
    {19, "actions/document-properties-symbolic.symbolic.png"},
    {21, "legacy/system-users-symbolic.symbolic.png"},
    {27, "actions/go-next-symbolic.symbolic.png"},
    // The login: whom to click and the session (the person, 68, is the
    // trees' customer picture too, drawn row-sized with the grids' pictures).
    {98, "legacy/user-info-symbolic.symbolic.png"},
    {104, "actions/system-log-out-symbolic.symbolic.png", true},
    // The schemes (the languages' flags are drawn).
    {51, "legacy/preferences-desktop-appearance-symbolic.symbolic.png"},
    {52, "legacy/preferences-desktop-display-symbolic.symbolic.png"},
    // The pictures of the groups of people.
    {99, "mimetypes/x-office-spreadsheet-symbolic.symbolic.png"},
    {100, "actions/document-send-symbolic.symbolic.png"},
    {101, "legacy/system-users-symbolic.symbolic.png"},
    {102, "actions/go-home-symbolic.symbolic.png"},
    // The caption and list buttons.
    {ShellRestoreImage, "ui/window-restore-symbolic.symbolic.png", true},
    {ShellMinimizeImage, "ui/window-minimize-symbolic.symbolic.png", true},
    {ShellMaximizeImage, "ui/window-maximize-symbolic.symbolic.png", true},
    {ShellCloseImage, "ui/window-close-symbolic.symbolic.png", true},
    {ShellWindowsListImage, "actions/view-list-symbolic.symbolic.png", true},
    {ShellCloseListImage, "ui/window-close-symbolic.symbolic.png", true},
    {ShellUndockListImage, "ui/window-new-symbolic.symbolic.png", true},
    {ShellDockListImage, "actions/go-bottom-symbolic.symbolic.png", true},
};

}  // namespace

void AddShellImages(TQzPkgImages& fixImages, const std::filesystem::path& iconTheme) {
    TQzPkgImagesImages& images = fixImages.Images();
    for (const TShellImage& entry : ShellImages) {
        for (Integer i = 0; i < images.GetCount(); ++i)
            if (images.GetItem(i)->Id() == entry.Id) {
                images.Delete(i);
                break;
            }
        AddThemeImage(fixImages, entry.Id, iconTheme / (entry.Small ? "16x16" : "32x32") / entry.Icon);
    }
}

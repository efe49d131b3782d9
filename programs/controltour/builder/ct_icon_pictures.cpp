#include "programs/controltour/builder/ct_icon_pictures.h"

#include "programs/common/theme_images.h"

const std::vector<TCtIconPicture>& CtIconPictures() {
    static const std::vector<TCtIconPicture> pictures = {
        // The left menu's groups.
        {0, "categories/applications-system-symbolic.symbolic.png"},         // Control components
        {7, "mimetypes/package-x-generic-symbolic.symbolic.png"},            // Components for packages
        {5, "actions/open-menu-symbolic.symbolic.png"},                      // Components for menus
        {2, "places/folder-symbolic.symbolic.png"},                          // Container components
        {1, "devices/input-mouse-symbolic.symbolic.png"},                    // Button components
        {4, "mimetypes/image-x-generic-symbolic.symbolic.png"},              // Components for images
        {163, "categories/applications-graphics-symbolic.symbolic.png"},     // Graphic components
        {3, "legacy/accessories-text-editor-symbolic.symbolic.png"},         // Edition components 1
        {185, "ui/checkbox-checked-symbolic.symbolic.png"},                  // Edition components 2
        {6, "actions/format-justify-left-symbolic.symbolic.png"},            // Multiline edition components
        {214, "legacy/preferences-desktop-wallpaper-symbolic.symbolic.png"}, // Packages Editors 1
        {215, "legacy/preferences-desktop-appearance-symbolic.symbolic.png"},// Packages Editors 2
        {216, "legacy/preferences-desktop-font-symbolic.symbolic.png"},      // Packages Editors 3
        {8, "devices/video-display-symbolic.symbolic.png"},                  // Others visible components
        {49, "status/alarm-symbolic.symbolic.png"},                          // Others non-visible components
        {159, "mimetypes/x-office-spreadsheet-symbolic.symbolic.png"},       // Data Controls
        {37, "mimetypes/x-office-presentation-symbolic.symbolic.png"},       // Combined components
        // The sample tabs.
        {CtSampleTabImages[0], "legacy/system-users-symbolic.symbolic.png"},
        {CtSampleTabImages[1], "mimetypes/x-office-document-symbolic.symbolic.png"},
        {CtSampleTabImages[2], "legacy/system-software-install-symbolic.symbolic.png"},
        {CtSampleTabImages[3], "places/network-workgroup-symbolic.symbolic.png"},
        {CtSampleTabImages[4], "legacy/accessories-calculator-symbolic.symbolic.png"},
        {CtSampleTabImages[5], "actions/document-print-symbolic.symbolic.png"},
        {CtSampleTabImages[6], "categories/preferences-system-symbolic.symbolic.png"},
    };
    return pictures;
}

std::vector<Integer> CtIconPictureIds() {
    std::vector<Integer> ids;
    for (const TCtIconPicture& picture : CtIconPictures()) ids.push_back(picture.Id);
    return ids;
}

void AddCtIconPictures(TQzPkgImages& fixImages, const std::filesystem::path& sizeFolder) {
    for (const TCtIconPicture& picture : CtIconPictures()) AddThemeImage(fixImages, picture.Id, sizeFolder / picture.Icon);
}

/*
 * Ties numbers in the fix-image package to chosen icons of a desktop icon theme, so that a picture
 * beside a caption shows what the caption names. One table holds the pairs of number and icon
 * path, and both other functions walk it, so the list of reserved numbers and the pictures loaded
 * can't drift apart. The package writer first asks for the numbers, leaves them out when it fills
 * the package with general theme pictures, and then has the chosen icons loaded under them.
 * Nothing is changed after the table is built.
 */
#include "programs/controltour/builder/ct_icon_pictures.h"

#include "programs/common/theme_images.h"

// The table is a local static, built on the first call and kept until the program ends, so callers
// may hold the reference. To give a page another icon, change the path here and nothing else. A
// new row needs a number no other row uses, and one that isn't among the separately drawn
// pictures, since both groups are added to the same package.
const std::vector<TCtIconPicture>& CtIconPictures() {
    // Each row pairs a package number with a path relative to the folder of one icon size,
    // subfolder and extension included. Numbers must differ, but icons may repeat: 206, 210 and
    // 214 share the wallpaper icon, because each number is loaded on its own. The row order
    // carries no meaning to the code here. The sample tabs take their numbers from the shared
    // CtSampleTabImages array, which must therefore have at least seven elements.
    static const std::vector<TCtIconPicture> pictures = {
        // The left menu's groups.
        {0, "categories/applications-system-symbolic.symbolic.png"},           // Control components
        {7, "mimetypes/package-x-generic-symbolic.symbolic.png"},              // Components for packages
        {5, "actions/open-menu-symbolic.symbolic.png"},                        // Components for menus
        {2, "places/folder-symbolic.symbolic.png"},                            // Container components
        {1, "devices/input-mouse-symbolic.symbolic.png"},                      // Button components
        {4, "mimetypes/image-x-generic-symbolic.symbolic.png"},                // Components for images
        {163, "categories/applications-graphics-symbolic.symbolic.png"},       // Graphic components
        {3, "legacy/accessories-text-editor-symbolic.symbolic.png"},           // Edition components 1
        {185, "ui/checkbox-checked-symbolic.symbolic.png"},                    // Edition components 2
        {6, "actions/format-justify-left-symbolic.symbolic.png"},              // Multiline edition components
        {214, "legacy/preferences-desktop-wallpaper-symbolic.symbolic.png"},   // Packages Editors 1
        {215, "legacy/preferences-desktop-appearance-symbolic.symbolic.png"},  // Packages Editors 2
        {216, "legacy/preferences-desktop-font-symbolic.symbolic.png"},        // Packages Editors 3
        {8, "devices/video-display-symbolic.symbolic.png"},                    // Others visible components
        {49, "status/alarm-symbolic.symbolic.png"},                            // Others non-visible components
        {159, "mimetypes/x-office-spreadsheet-symbolic.symbolic.png"},         // Data Controls
        {37, "mimetypes/x-office-presentation-symbolic.symbolic.png"},         // Combined components
        // The pages of the groups, by the control each shows.
        {34, "devices/computer-symbolic.symbolic.png"},                       // TQzCApplication
        {10, "ui/window-new-symbolic.symbolic.png"},                          // TQzCForm
        {123, "ui/focus-windows-symbolic.symbolic.png"},                      // TQzImageForm
        {127, "ui/list-drag-handle-symbolic.symbolic.png"},                   // TQzMoveForm
        {24, "mimetypes/package-x-generic-symbolic.symbolic.png"},            // TQzPkgImages
        {25, "mimetypes/text-x-generic-symbolic.symbolic.png"},               // TQzPkgStrings
        {35, "actions/document-properties-symbolic.symbolic.png"},            // TQzPkgVars
        {160, "status/changes-prevent-symbolic.symbolic.png"},                // TQzPkgPrivileges
        {19, "ui/focus-top-bar-symbolic.symbolic.png"},                       // TQzMainMenu
        {26, "actions/view-more-symbolic.symbolic.png"},                      // TQzPopupMenu
        {138, "actions/sidebar-show-symbolic.symbolic.png"},                  // TQzPanelMenu
        {23, "ui/window-maximize-symbolic.symbolic.png"},                     // TQzPanel
        {14, "actions/edit-select-all-symbolic.symbolic.png"},                // TQzGroupBox
        {31, "ui/pan-down-symbolic.symbolic.png"},                            // TQzScrollBox
        {22, "actions/tab-new-symbolic.symbolic.png"},                        // TQzPageControl
        {217, "actions/sidebar-show-right-symbolic.symbolic.png"},            // TQzOutLookBar
        {9, "emblems/emblem-ok-symbolic.symbolic.png"},                       // TQzBitBtn
        {32, "actions/media-playback-start-symbolic.symbolic.png"},           // TQzSpeedButton
        {180, "ui/pan-up-symbolic.symbolic.png"},                             // TQzUpDown
        {15, "devices/camera-photo-symbolic.symbolic.png"},                   // TQzImage
        {16, "devices/camera-video-symbolic.symbolic.png"},                   // TQzImageBar
        {17, "actions/insert-text-symbolic.symbolic.png"},                    // TQzLabel
        {164, "mimetypes/image-x-generic-symbolic.symbolic.png"},             // TQzPkgImage
        {165, "mimetypes/x-office-drawing-symbolic.symbolic.png"},            // TQzShape
        {13, "actions/document-edit-symbolic.symbolic.png"},                  // TQzEdit
        {18, "actions/view-list-symbolic.symbolic.png"},                      // TQzListBox
        {12, "actions/go-down-symbolic.symbolic.png"},                        // TQzComboBox
        {28, "ui/radio-checked-symbolic.symbolic.png"},                       // TQzRadioGroup
        {11, "ui/checkbox-mixed-symbolic.symbolic.png"},                      // TQzCheckBox
        {186, "ui/radio-mixed-symbolic.symbolic.png"},                        // TQzRadioButton
        {20, "actions/format-text-plaintext-symbolic.symbolic.png"},          // TQzMemo
        {29, "actions/format-text-rich-symbolic.symbolic.png"},               // TQzRichEdit
        {21, "actions/document-save-symbolic.symbolic.png"},                  // TQzMemoBar
        {30, "actions/format-text-bold-symbolic.symbolic.png"},               // TQzRichEditBar
        {205, "actions/insert-image-symbolic.symbolic.png"},                  // TQzCBPkgImages
        {206, "legacy/preferences-desktop-wallpaper-symbolic.symbolic.png"},  // TQzCBSetsBackGround
        {207, "legacy/preferences-color-symbolic.symbolic.png"},              // TQzCBSetsColor
        {208, "legacy/preferences-desktop-font-symbolic.symbolic.png"},       // TQzCBSetsFont
        {209, "actions/insert-image-symbolic.symbolic.png"},                  // TQzLBPkgImages
        {210, "legacy/preferences-desktop-wallpaper-symbolic.symbolic.png"},  // TQzLBSetsBackGround
        {211, "legacy/preferences-color-symbolic.symbolic.png"},              // TQzLBSetsColor
        {212, "legacy/preferences-desktop-font-symbolic.symbolic.png"},       // TQzLBSetsFont
        {204, "actions/color-select-symbolic.symbolic.png"},                  // TQzCBColors
        {213, "actions/color-select-symbolic.symbolic.png"},                  // TQzLBColors
        {220, "mimetypes/font-x-generic-symbolic.symbolic.png"},              // TQzFontComboBox
        {221, "mimetypes/font-x-generic-symbolic.symbolic.png"},              // TQzFontListBox
        {27, "status/content-loading-symbolic.symbolic.png"},                 // TQzProgressBar
        {33, "actions/object-flip-horizontal-symbolic.symbolic.png"},         // TQzSplitter
        {47, "status/dialog-information-symbolic.symbolic.png"},              // TQzStatusBar
        {166, "actions/format-indent-more-symbolic.symbolic.png"},            // TQzRuler
        {48, "legacy/preferences-system-time-symbolic.symbolic.png"},         // TQzTimer
        {50, "status/appointment-soon-symbolic.symbolic.png"},                // TQzThreadTimer
        // The sample tabs.
        {CtSampleTabImages[0], "legacy/system-users-symbolic.symbolic.png"},
        {CtSampleTabImages[1], "mimetypes/x-office-document-symbolic.symbolic.png"},
        {CtSampleTabImages[2], "actions/view-app-grid-symbolic.symbolic.png"},
        {CtSampleTabImages[3], "places/network-workgroup-symbolic.symbolic.png"},
        {CtSampleTabImages[4], "legacy/accessories-calculator-symbolic.symbolic.png"},
        {CtSampleTabImages[5], "actions/document-print-symbolic.symbolic.png"},
        {CtSampleTabImages[6], "categories/preferences-system-symbolic.symbolic.png"},
    };
    return pictures;
}

// Gives the numbers that the general fill has to skip. The package writer appends them to those of
// the drawn pictures and passes the lot to IdsBelowExcept with an end of 225. For example, 163 is
// in the table, so the fill goes from 162 on towards 164 without it, and only the graphics icon is
// loaded there. Without this step such a number would be filled twice.
std::vector<Integer> CtIconPictureIds() {
    std::vector<Integer> ids;
    // The numbers come out in table order, starting 0, 7, 5, 2, 1. They needn't be sorted, since
    // the caller looks each one up with a linear search.
    for (const TCtIconPicture& picture : CtIconPictures()) ids.push_back(picture.Id);
    return ids;
}

// Loads the chosen icons into the package the caller owns and will save. The folder has to be the
// one for a single size, such as "32x32" inside the theme, because the table's paths start below
// it. Call it once per package, and with the numbers from CtIconPictureIds kept free beforehand.
void AddCtIconPictures(TQzPkgImages& fixImages, const std::filesystem::path& sizeFolder) {
    // Row 163 with the folder "32x32" reads
    // "32x32/categories/applications-graphics-symbolic.symbolic.png". The table's paths must stay
    // relative: joining an absolute path would drop the folder altogether.
    for (const TCtIconPicture& picture : CtIconPictures())
        AddThemeImage(fixImages, picture.Id, sizeFolder / picture.Icon);
}

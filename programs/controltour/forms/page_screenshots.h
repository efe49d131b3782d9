#pragma once
// The screenshots the example pages explain packages by are pictures of
// ControlTour's own pages: the program is started on its written files,
// each page opened from its menu item and painted, and the pictures stored
// as the images package "DisplayApp" that the screenshot viewer reads.
#include <filesystem>

#include "platform/rtl/types.h"

// The viewer stretches a screenshot over its picture label, whose size
// this is: a screenshot drawn at that size keeps the page's proportions.
inline constexpr int ScreenshotWidth = 329;
inline constexpr int ScreenshotHeight = 170;

// The page each screenshot of "DisplayApp" shows, by its number.
struct TCtScreenshotPage {
    Integer ImageId;
    const char* PageClass;
};
inline constexpr TCtScreenshotPage CtScreenshotPages[] = {
    {0, "TFrCApplication1"},
    {1, "TFrCBSetsBackGround1"},
    {2, "TFrPkgStrings1"},
    {3, "TFrPkgVars1"},
    {4, "TFrLBPkgImages1"},
    {5, "TFrLabel1"},
    {6, "TFrLBSetsColor1"},
    {7, "TFrLBSetsFont1"},
    {8, "TFrLBSetsBackGround1"},
    {9, "TFrMainMenu1"},
    {10, "TFrEdit1"},
    {11, "TFrStatusBar1"},
    {12, "TFrUpDown1"},
    {13, "TFrListBox1"},
    {14, "TFrPrivileges1"},
};

// ControlTour started headless on the files in `programFolder` (which it
// may change, as the program does when it ends), its pages painted, and
// the screenshots written to `packageFile`.
void WritePageScreenshots(const std::filesystem::path& programFolder, const std::filesystem::path& packageFile);

// ControlSheet's panel menu lists as a person reads them: the text of an open
// list stands out from the list's background.
#include <map>

#include "control_sheet_fixture.h"
#include "lib/controls/menu_grid.h"
#include "lib/controls/menu_item.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

namespace {

// The brightness of a colour, 0 to 255, weighted as the eye sees it.
int SheetBrightness(COLORREF colour) {
    return (299 * GetRValue(colour) + 587 * GetGValue(colour) + 114 * GetBValue(colour)) / 1000;
}

}  // namespace

TEST_F(ControlSheetTest, TheTextOfAnOpenPanelMenuListReadsOnItsBackground) {
    auto& pages = dynamic_cast<TQzMenuItem&>(*Sheet->FindComponent("QzMenuItem1"));
    TQzMenuItem* bar = pages.ParentItem();
    ASSERT_NE(bar, nullptr);
    const TRect place = ShiftedItemRect(bar, bar->IndexOf(&pages));
    const TPoint centre =
        bar->Grid().GridWindow->ClientToScreen(TPoint{(place.Left + place.Right) / 2, (place.Top + place.Bottom) / 2});
    Driver->Display().Click(centre.X, centre.Y, rmbLeft);
    TDriver::Settle();
    TWinControl* list = pages.Grid().GridWindow;
    ASSERT_TRUE(list && list->HandleAllocated() && IsWindowVisible(list->Handle())) << "the list did not open";

    TRect shown;
    GetWindowRect(list->Handle(), &shown);
    std::map<COLORREF, int> counts;
    for (int y = shown.Top + 2; y < shown.Bottom - 2; ++y)
        for (int x = shown.Left + 2; x < shown.Right - 2; ++x) ++counts[Driver->Display().GetScreenPixel(x, y)];
    ASSERT_FALSE(counts.empty());
    COLORREF background = counts.begin()->first;
    for (const auto& [colour, count] : counts)
        if (count > counts[background]) background = colour;
    // The text: the pixels furthest in brightness from the background.
    int contrast = 0;
    for (const auto& [colour, count] : counts)
        contrast = std::max(contrast, std::abs(SheetBrightness(colour) - SheetBrightness(background)));
    EXPECT_GE(contrast, 125) << "text and background too alike";
    Driver->Display().SaveScreenPng(OutputFile("controlsheet_pages_list.png"));
}

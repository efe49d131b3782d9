/*
 * Drives the real main form through its menu to picture its pages. For each entry of
 * CtScreenshotPages the menu item is clicked, the messages are processed, and the opened page is
 * painted and scaled into a bitmap for the package. The package is saved only after the last page,
 * so a page that fails to open leaves the output file untouched.
 */
#include "programs/controltour/forms/page_screenshots.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "lib/application/application_sources.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/packages/image_package.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/exceptions.h"
#include "platform/windows/windows.h"
#include "programs/common/system_pictures.h"
#include "programs/controltour/forms/page_menu.h"
#include "programs/controltour/forms/wd_demo_main.h"

namespace {

// The gray around a page that is not as wide, or not as tall, as the viewer.
constexpr TColor ScreenshotMargin = TColor(0x808080);

// The main form's page list runs parallel to CtPageEntries, so the index of the class name is also
// the index of its menu item. The first match wins, and an unknown class throws.
TQzMenuItem& PageItem(const TFrDemoMain& main, const char* pageClass) {
    for (int i = 0; i < CtPageCount; ++i)
        if (std::strcmp(CtPageEntries[i].PageClass, pageClass) == 0) return *main.PageList().at(size_t(i));
    throw Exception(String("No page of the menu is ") + pageClass);
}

// The page as painted, shrunk into the viewer's picture and centred there.
void PaintScreenshot(TCustomForm& page, TBitmap& screenshot) {
    TBitmap painted;
    painted.SetPixelFormat(pf24bit);
    painted.SetSize(page.Width(), page.Height());
    page.PaintTo(painted.Canvas()->Handle(), 0, 0);
    // The smaller ratio lets both sides fit. A page of 658 by 300 gives 0.5 and 0.566, so it is
    // drawn 329 by 150 at left 0, top 10, with 10 gray rows above and below.
    const double scale = std::min(double(ScreenshotWidth) / page.Width(), double(ScreenshotHeight) / page.Height());
    const int width = int(page.Width() * scale), height = int(page.Height() * scale);
    const int left = (ScreenshotWidth - width) / 2, top = (ScreenshotHeight - height) / 2;
    screenshot.SetPixelFormat(pf24bit);
    screenshot.SetSize(ScreenshotWidth, ScreenshotHeight);
    screenshot.Canvas()->Brush()->SetColor(ScreenshotMargin);
    screenshot.Canvas()->FillRect(TRect{0, 0, ScreenshotWidth, ScreenshotHeight});
    screenshot.Canvas()->StretchDraw(TRect{left, top, left + width, top + height}, &painted);
}

}  // namespace

void WritePageScreenshots(const std::filesystem::path& programFolder, const std::filesystem::path& packageFile) {
    ResetApplicationLoadSequence();
    RegisterDemoMainForm(programFolder.string(), 0);
    const std::unique_ptr<TFrDemoMain> main(CreateNewForm<TFrDemoMain>(nullptr));
    FrDemoMain = main.get();
    ProcessPendingMessages();
    TQzPkgImages package(nullptr);
    package.SetDescription("DisplayApp");
    for (const TCtScreenshotPage& shot : CtScreenshotPages) {
        PageItem(*main, shot.PageClass).Click();
        // Messages queued by the click are handled before the page is checked and painted.
        ProcessPendingMessages();
        // Comparing the class also catches a previous page that is still open, which would
        // otherwise be stored under the wrong number.
        if (!main->PageForm() || main->PageForm()->ClassName() != shot.PageClass)
            throw Exception(String("The page ") + shot.PageClass + " did not open");
        TBitmap screenshot;
        PaintScreenshot(*main->PageForm(), screenshot);
        StorePackageBitmap(package, shot.ImageId, screenshot);
    }
    package.SaveToFile(packageFile.string());
}

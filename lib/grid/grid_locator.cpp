/*
 * Shows the drop arrow in a popup window that takes no part in the mouse handling. The grid
 * supplies the images, and the horizontal flag picks one of the two at each paint.
 */
#include "lib/grid/grid_locator.h"

#include "lib/drawing/draw_images.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_text_settings.h"
#include "platform/graphics/canvas.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TLocatorWindow)

TLocatorWindow::TLocatorWindow(TQzCustomGrid* grid) : TCustomControl(grid), FGrid(grid) {}

void TLocatorWindow::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // Assigned, not added: this drops the style bits the base class has just set, so it must
    // follow the base call.
    params.Style = WS_POPUP;
    params.WindowClassStyle |= CS_SAVEBITS;
}

void TLocatorWindow::Paint() {
    TQzGridLocators* locators = FGrid->Locators();
    TRect drawn;
    DrawMemoryImage(*Canvas(), ClientRect(), FHorizontal ? locators->HorzLoc() : locators->VertLoc(), drawn, false, 0,
                    0, false, false, istAll, false);
}

void TLocatorWindow::WndProc(TMessage& message) {
    switch (message.Msg) {
        // Windows then offers the point to the windows below that belong to the same thread.
        case WM_NCHITTEST: message.Result = HTTRANSPARENT; return;
        // The image covers the window: erasing first would only flicker.
        case WM_ERASEBKGND: message.Result = 1; return;
        default: TCustomControl::WndProc(message);
    }
}

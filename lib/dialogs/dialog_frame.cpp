/*
 * Builds the form companion, skinned frame and content panel that the built-in dialogs share, and
 * tells them how much room the skin takes. Each question about the common-window skin goes through
 * CommonWindowsDisplay, so the frame and the size added for it agree. The parts get the form as
 * their owner, and callers just keep plain pointers to them.
 */
#include "lib/dialogs/dialog_frame.h"

#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/image_form.h"

namespace {

TQzPkgDisplay* CommonWindowsDisplay() {
    TQzCApplication* application = GetCApplication();
    TQzPkgDisplay* display = application ? application->PkgDisplay() : nullptr;
    return display && display->WndWinRgn() ? display : nullptr;
}

}  // namespace

TQzDialogFrame CreateDialogFrame(TForm& form, const String& caption) {
    // The skinned frame's close box is a speed button.
    if (!ImageFormPartners().CreateCaptionButton) InstallSpeedButtonPartners();
    TQzDialogFrame parts;
    parts.CForm = new TQzCForm(&form);
    parts.CForm->SetIdentInt(0);
    parts.CForm->SetRegisterOptions(reoNone);
    parts.CForm->SetPkgVars("User");
    parts.CForm->SetAutoScroll(false);
    parts.CForm->SetCaption(caption);
    parts.Frame = new TQzImageForm(&form);
    parts.Frame->SetParent(&form);
    parts.Frame->BeginUpdate();
    parts.Frame->Header()->SetVisible(true);
    parts.Frame->SetSyncCommonWnds(CommonWindowsSkinned());
    // Reads back the setting made one line above, so the two must stay in this order.
    parts.Frame->Skin()->SetWinRgn(parts.Frame->SyncCommonWnds());
    parts.Frame->SetMarginLeft(0);
    parts.Frame->SetMarginTop(0);
    parts.Frame->SetMarginRight(0);
    parts.Frame->SetMarginBottom(0);
    parts.Frame->EndUpdate();
    parts.Panel = new TQzPanel(&form);
    parts.Panel->SetParent(parts.Frame);
    parts.Panel->SetBevelOuter(besNone);
    parts.Panel->SetAlign(alClient);
    parts.Panel->SetTransparent(true);
    return parts;
}

bool CommonWindowsSkinned() { return CommonWindowsDisplay() != nullptr; }

// Zero when nothing is skinned, so callers can add it unconditionally. Side margins of 4 and 4
// give a width of 8; top 4, bottom 4, title 22 and gap 2 give a height of 32.
TSize CommonWindowsFrameSize() {
    const TQzPkgDisplay* display = CommonWindowsDisplay();
    if (!display) return TSize{0, 0};
    return TSize{display->WndMarginLeft() + display->WndMarginRight(),
                 display->WndMarginTop() + display->WndMarginBottom() + display->WndTitleHeight() +
                     display->WndMarginAfterTitle()};
}

TQzTextOptions DialogTextOptions(bool wordWrap) {
    TQzTextOptions options;
    options.WordWrap = wordWrap;
    options.Layout = layCenter;
    options.ShowAccelChar = false;
    return options;
}

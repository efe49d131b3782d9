/*
 * Shows a text beside a picture in a modal window sized to fit them. Execute works in a fixed
 * order: take over the look, load the picture, compute the layout, size the window, then place the
 * view and paint box inside the panel. The paint handlers later read the same text, picture, font
 * and layout. Measuring and painting both go through DrawCaption, so a change to its options in
 * one place has to be made in the other, or the text no longer fits the height reserved for it.
 */
#include "lib/dialogs/help_window.h"

#include <algorithm>

#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/dialogs/dialog_frame.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/message_texts.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/config_dialogs.h"
#include "lib/groups/group_support.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/image_form.h"
#include "lib/panels/scroll_box.h"
#include "platform/controls/stock/paint_box.h"
#include "platform/graphics/canvas.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TFrMessageHlp)

TFrMessageHlp::TFrMessageHlp(TComponent* owner) : TForm(owner) {
    SetBounds(192, 177, Width(), Height());
    SetBorderStyle(bsDialog);
    SetCaption("FrMessageHlp");
    SetClientHeight(87);
    SetClientWidth(260);
    SetColor(clInfoBk);
    SetFormStyle(fsStayOnTop);
    // Lets the form see Esc before the focused control does, which FormKeyDown relies on.
    SetKeyPreview(true);
    SetScaled(false);
    SetShowHint(true);
    OnKeyDown = TEvent<void(TObject*, Word&, TShiftState)>(this, &TFrMessageHlp::FormKeyDown);
    SetPixelsPerInch(96);
    const TQzDialogFrame parts = CreateDialogFrame(*this, "FrMessageHlp");
    FCForm = parts.CForm;
    FFrame = parts.Frame;
    FPanel = parts.Panel;
    FPanel->OnPaint = TNotifyEvent(this, &TFrMessageHlp::PanelPaint);
    FTextView = new TQzScrollBox(this);
    FTextView->SetParent(FPanel);
    FTextView->BeginUpdate();
    FTextView->SetBounds(16, 8, 237, 73);
    FTextView->SetBevelOuter(besNone);
    FTextView->VertScrollBar()->SetTracking(true);
    FTextView->HorzScrollBar()->SetTracking(true);
    if (TQzPanelCaptionLabel* label = FTextView->CaptionLabel()) label->SetCaption("ScrollBox");
    FTextView->SetTransparent(true);
    FTextView->SetShowHint(true);
    FTextView->SetMultiList(false);
    FTextView->SetTabOrder(0);
    FTextView->EndUpdate();
    FPaintBox = new TPaintBox(this);
    FPaintBox->SetParent(FTextView);
    FPaintBox->SetBounds(26, 6, 185, 57);
    FPaintBox->OnPaint = TNotifyEvent(this, &TFrMessageHlp::PaintBoxPaint);
    FSetColText = NewGroupSetColor("Dft_ColText", false, nullptr);
    FSetFont = NewGroupSetFont("Dft_Font", true, nullptr);
    FPicture = std::make_unique<TQzMemoryImage>("", false, -1);
}

// Defined here because the header only forward-declares the types held by the unique pointers, and
// deleting them needs the full types.
TFrMessageHlp::~TFrMessageHlp() = default;

void TFrMessageHlp::Execute(const String& imagePkg, Integer imageId, const String& text) {
    FText = text;
    // The look comes before any measuring, since the font decides the size of the text.
    ApplyLook();
    if (imageId < 0) FPicture->SetImage("System", HelpPictureImage);
    else FPicture->SetImage(imagePkg, imageId);
    TRect picture;
    // Called for the size it reports in picture, with an empty target; PanelPaint does the
    // drawing.
    DrawMemoryImage(*Canvas(), TRect{}, FPicture.get(), picture, false, 0, 0, false, true, istUp, true);
    // MeasureText is called back for the widest word, then for the unwrapped text, and a third
    // time only if that is too wide. On a monitor 1920 wide with a 64 pixel picture the limit is
    // 480, so a line of 900 is wrapped.
    FLayout = LayoutHelpText(picture.Width(), MessageMonitorRect(),
                             [this](Integer wrapWidth) { return MeasureText(wrapWidth); });
    // The frame takes the common-window margins now, so that it does not
    // grow the window by them again once the size below is set.
    FFrame->ApplyCommonWnds();
    SetContentSize();

    // Read after the window has its size, because the panel fills the frame and changes with it.
    const TRect panel = FPanel->ClientRect();
    const Integer p = FLayout.PictureWidth;
    FTextView->SetBounds(p + 8, 4, panel.Width() - p - 12, panel.Height() - 8);
    // The view takes its range from the paint box: as tall as the text and no
    // wider than the view beside its bar, it scrolls only up and down.
    FPaintBox->SetBounds(0, 0, FTextView->Width() - FLayout.ScrollBarWidth,
                         std::max(FLayout.TextHeight, FTextView->Height()));

    FCForm->SetBorderIcons(TBorderIcons{biSystemMenu});
    SetCaption(SystemLabelCaption(HelpTitleLabel));
    FFrame->UpdateState();
    ShowModal();
}

// Without an application the colour and font made in the constructor stay in use.
void TFrMessageHlp::ApplyLook() {
    TQzCApplication* application = GetCApplication();
    if (!application) return;
    TQzCfgHelps* look = application->CfgHelps();
    FFrame->SetSetBackGround(look->SetBackGround());
    FSetColText->Assign(look->SetColText());
    FSetFont->Assign(look->SetFont());
}

TSize TFrMessageHlp::MeasureText(Integer wrapWidth) {
    // The caption keeps one pixel free on each side: a rectangle of just
    // those two pixels wraps at every word.
    const TRect rect{0, 0, wrapWidth < 0 ? 0 : std::max(wrapWidth, 2), 0};
    TRect measured;
    DrawCaption(*Canvas(), rect, fosNormal, measured, FText, FSetFont.get(), FSetColText.get(), nullptr, nullptr, true,
                1, true, false, DialogTextOptions(wrapWidth >= 0));
    return TSize{measured.Width(), measured.Height()};
}

void TFrMessageHlp::SetContentSize() {
    const TSize frame = CommonWindowsFrameSize();
    // The 8 pixels are the margins Execute takes off again around the view. With a picture of 64,
    // a text of 300 and no bar or frame, the client is 376 wide and the view gets 376 - 64 - 12 =
    // 300, just the text's width.
    SetClientWidth(FLayout.ContentWidth + FLayout.ScrollBarWidth + frame.cx + 8);
    SetClientHeight(FLayout.ViewHeight + frame.cy + 8);
}

void TFrMessageHlp::PanelPaint(TObject*) {
    TRect drawn;
    DrawMemoryImage(*FPanel->Canvas(), TRect{4, 4, FLayout.PictureWidth + 4, FPanel->ClientRect().Height() - 4},
                    FPicture.get(), drawn, false, 0, 0, false, true, istUp, false);
}

// The box is at least as tall as the view, and the options centre the text vertically: a text 30
// high beside a picture column of 64 starts 17 pixels down.
void TFrMessageHlp::PaintBoxPaint(TObject*) {
    TRect drawn;
    DrawCaption(*FPaintBox->Canvas(), FPaintBox->ClientRect(), fosNormal, drawn, FText, FSetFont.get(),
                FSetColText.get(), nullptr, nullptr, false, 1, true, false, DialogTextOptions(true));
}

void TFrMessageHlp::FormKeyDown(TObject*, Word& key, TShiftState) {
    if (key == VK_ESCAPE) Close();
}

/*
 * Runs a message box made of standard buttons, drawn in the form's own font. Execute stores the
 * request, measures the text on a memory canvas, sets the client size, creates the buttons inside
 * it and shows the form modally. Paint draws picture and text from the stored fields, using the
 * margins that the size calculation allowed for. The button pressed comes back as a 1-based modal
 * result, and a window close is given the position of the Cancel button, if there is one.
 */
#include "lib/dialogs/plain_message_dialog.h"

#include <algorithm>

#include "lib/dialogs/dialog_frame.h"
#include "lib/dialogs/measure_canvas.h"
#include "lib/dialogs/message_dialog.h"
#include "lib/dialogs/plain_help_window.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/message_texts.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/timer.h"
#include "platform/controls/stock/button.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TFrMsg)

namespace {

constexpr Integer ButtonWidth = 75;
// A button of 75 plus a gap of 4 to the next.
constexpr Integer ButtonStep = 79;
constexpr Integer PictureSize = 48;

}  // namespace

TFrMsg::TFrMsg(TComponent* owner) : TForm(owner) {
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    FActivationTimer = new TTimer(this);
    FActivationTimer->OnTimer = TNotifyEvent(this, &TFrMsg::ActivateTimer);
    FPicture = std::make_unique<TQzMemoryImage>("", false, -1);
    FOldWindowProc = WindowProc();
    // From here on the form's messages pass through FormWndProc, which hands them to the procedure
    // saved above.
    SetWindowProc(TWndMethod(this, &TFrMsg::FormWndProc));
}

// Taken out before the fields go, since the base destructor can still cause messages.
TFrMsg::~TFrMsg() { SetWindowProc(FOldWindowProc); }

TQzButtonKind TFrMsg::Execute(Byte msgType, const String& text, const String& helpStr, Integer helpId,
                              const std::vector<TQzButtonKind>& buttons, TQzButtonKind defaultKind) {
    FText = text;
    FHelpStr = helpStr;
    FHelpId = helpId;
    // The same limit of eight as in the skinned box; further kinds are ignored.
    FButtons.assign(buttons.begin(), buttons.begin() + std::min<size_t>(buttons.size(), TFrMessage::MaxButtons));
    FDefaultKind = defaultKind;
    FCloseResult = 0;
    if (!helpStr.empty() && helpStr[0] == '&') SetHelpFile(helpStr.substr(1, MaxHelpFileLength));

    // The last button has no gap after it, so two buttons take 79 * 2 - 4 = 154.
    const Integer rowWidth = ButtonStep * static_cast<Integer>(FButtons.size()) - 4;
    const Integer limit = std::max(MessageMonitorRect().Width() / 2, rowWidth + 8);
    // The 60 is the picture's 48, the 4 beside it and the outer margins of 8, so a wrapped text
    // keeps the form within the limit.
    const TSize textSize = MeasureText(limit - 60);
    SetCaption(MessageTitleCaption(msgType));
    // A text 200 wide over one button gives max(200 + 52, 75) + 8 = 260, and Paint then has
    // exactly 56 to 256 for it.
    SetClientWidth(std::max(textSize.cx + PictureSize + 4, rowWidth) + 8);
    SetClientHeight(std::max(textSize.cy, PictureSize) + MessageButtonRow + 8);
    SetBorderIcons(TBorderIcons{});
    // Needs the client size set above, and must follow the clearing of the border icons because a
    // Cancel button puts the system menu back.
    CreateButtons(rowWidth);
    FPicture->SetImage("System", MessageIconImageId(msgType));

    const TModalResult result = ShowModal();
    const auto count = static_cast<TModalResult>(FButtons.size());
    // A result outside the button positions answers bkiCancel, so the index stays within FButtons.
    return result >= 1 && result <= count ? FButtons[result - 1] : bkiCancel;
}

// The first pass finds the natural width. Only a text wider than the limit is measured again with
// wrapping, which trades width for height.
TSize TFrMsg::MeasureText(Integer limit) {
    TQzMeasureCanvas measuring;
    TRect measured;
    DrawRotatedText(measuring.Canvas(), TRect{0, 0, 0, 0}, FText, measured, Font(), Font()->Color(), Font()->Color(),
                    true, DialogTextOptions(false));
    if (measured.Width() > limit)
        DrawRotatedText(measuring.Canvas(), TRect{0, 0, limit, 0}, FText, measured, Font(), Font()->Color(),
                        Font()->Color(), true, DialogTextOptions(true));
    return TSize{measured.Width(), measured.Height()};
}

void TFrMsg::CreateButtons(Integer rowWidth) {
    for (size_t i = 0; i < FButtons.size(); ++i) {
        const TQzButtonKind kind = FButtons[i];
        const Integer position = static_cast<Integer>(i) + 1;
        auto* button = new TButton(this);
        button->SetParent(this);
        // In a client area 260 wide, a row of 154 starts at 53 and its second button at 132.
        button->SetBounds((ClientWidth() - rowWidth) / 2 + ButtonStep * static_cast<Integer>(i),
                          ClientHeight() - MessageButtonRow, ButtonWidth, MessageButtonHeight);
        button->SetModalResult(position);
        button->SetCaption(ButtonKindCaption(kind));
        button->SetHint(ButtonKindHint(kind));
        if (kind == bkiCancel) {
            button->SetCancel(true);
            SetBorderIcons(TBorderIcons{biSystemMenu});
            // FormWndProc uses this position when the window is closed. Without a Cancel button it
            // stays 0, which does not end the modal loop.
            FCloseResult = position;
        } else if (kind == bkiHelp) {
            // Help must not end the box, so its position is replaced by mrNone and the click is
            // handled instead.
            button->SetModalResult(mrNone);
            button->OnClick = TNotifyEvent(this, &TFrMsg::HelpClick);
        }
        if (kind == FDefaultKind) {
            button->SetDefault(true);
            FDefaultButton = button;
        }
        FButtonControls.push_back(button);
    }
}

void TFrMsg::Paint() {
    TForm::Paint();
    TCanvas& canvas = *Canvas();
    TRect drawn;
    // Picture and text both stop 4 pixels above the button row, so neither is drawn into it.
    DrawMemoryImage(canvas, TRect{4, 4, 4 + PictureSize, ClientHeight() - MessageButtonRow - 4}, FPicture.get(), drawn,
                    false, PictureSize, PictureSize, false, true, istUp, false);
    DrawRotatedText(canvas, TRect{PictureSize + 8, 4, ClientWidth() - 4, ClientHeight() - MessageButtonRow - 4}, FText,
                    drawn, Font(), Font()->Color(), Font()->Color(), false, DialogTextOptions(true));
}

void TFrMsg::HelpClick(TObject*) {
    // Stops the timer from activating this box over the help that is about to open.
    FActivationTimer->SetEnabled(false);
    if (FHelpStr.empty()) return;
    if (FHelpStr[0] == '&') {
        Application->HelpContext(FHelpId);
        return;
    }
    // The unique_ptr frees the help form as soon as it closes, before this box, its owner, could
    // do so.
    std::unique_ptr<TFrMsgHlp> help(CreatePlainHelpWindow(this));
    help->Execute(FHelpStr, FHelpId);
}

void TFrMsg::ActivateTimer(TObject*) {
    // The check keeps the timer from creating a window through Handle.
    if (HandleAllocated()) SetActiveWindow(Handle());
}

// The default button has the focus once the box is on the screen.
void TFrMsg::DoShow() {
    // Runs before the inherited DoShow and does not override a control that is already active.
    if (FDefaultButton && !ActiveControl()) SetActiveControl(FDefaultButton);
    TForm::DoShow();
}

// WM_CLOSE makes a modal VCL form set mrCancel, the value 2, which would read as the second
// button. Setting FCloseResult afterwards replaces it.
void TFrMsg::FormWndProc(TMessage& message) {
    const bool closing = message.Msg == WM_CLOSE;
    FOldWindowProc(message);
    if (closing) SetModalResult(FCloseResult);
}

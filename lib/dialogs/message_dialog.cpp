/*
 * Builds a skinned message box at run time and runs it modally. Execute stores the request, takes
 * the look from the application component, measures the text, sizes the form around it, creates
 * the buttons and then shows the box. That order matters, because the text size depends on the
 * fonts and the button positions depend on the final panel size. Buttons carry their 1-based
 * position as modal result, which Execute turns back into a kind. Painting and the help click work
 * later from the fields that Execute filled.
 */
#include "lib/dialogs/message_dialog.h"

#include <algorithm>

#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/controls/button.h"
#include "lib/dialogs/dialog_frame.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_message_icons.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/message_texts.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/groups/config_dialogs.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/group_support.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/image_form.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/timer.h"
#include "platform/graphics/canvas.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TFrMessage)

namespace {

constexpr Integer ButtonGap = 4;
// A single line of text without a picture still gets 48 pixels of height above the button row.
constexpr Integer MinContentHeight = 48;
constexpr Integer DefaultButtonWidth = 75;

}  // namespace

TFrMessage::TFrMessage(TComponent* owner) : TForm(owner) {
    SetBounds(287, 231, Width(), Height());
    SetBorderStyle(bsDialog);
    SetCaption("FrMessage");
    // A starting size only; Execute computes the real one through SetContentSize.
    SetClientHeight(79);
    SetClientWidth(357);
    SetKeyPreview(true);
    SetScaled(false);
    SetShowHint(true);
    SetPixelsPerInch(96);
    FActivationTimer = new TTimer(this);
    FActivationTimer->OnTimer = TNotifyEvent(this, &TFrMessage::ActivateTimer);
    const TQzDialogFrame parts = CreateDialogFrame(*this, "FrMessage");
    FCForm = parts.CForm;
    FCForm->SetStayOnTop(true);
    FCForm->SetBorderIcons(TBorderIcons{});
    FFrame = parts.Frame;
    FPanel = parts.Panel;
    FPanel->OnPaint = TNotifyEvent(this, &TFrMessage::PanelPaint);
    FSetFont = NewGroupSetFont("Dft_Font", true, nullptr);
    FSetColText = NewGroupSetColor("Dft_ColText", false, nullptr);
    FPicture = std::make_unique<TQzMemoryImage>("", false, -1);
    // The previous window procedure is kept because FormWndProc passes its messages on to it and
    // the destructor puts it back.
    FOldWindowProc = WindowProc();
    SetWindowProc(TWndMethod(this, &TFrMessage::FormWndProc));
}

// Messages that arrive while the base class tears the form down must not reach FormWndProc, whose
// fields are gone by then.
TFrMessage::~TFrMessage() { SetWindowProc(FOldWindowProc); }

TQzButtonKind TFrMessage::Execute(bool custom, TQzCenterOptions centerOptions, Byte msgType, const String& caption,
                                  const String& imagePkg, Integer imageId, const String& text, const String& helpStr,
                                  Integer helpId, const std::vector<TQzButtonKind>& buttons,
                                  TQzButtonKind defaultKind) {
    TQzCApplication* application = GetCApplication();
    // Without an application component the buttons are 75 pixels wide and ApplyLook leaves the
    // constructor's font and colour groups as they are.
    const Integer buttonWidth = application ? application->CfgMessages()->ButtonsWidth() : DefaultButtonWidth;
    FText = text;
    FHelpStr = helpStr;
    FHelpId = helpId;
    // Kinds after the eighth are dropped. Row width, button creation and the result check below
    // all count FButtons, so they agree on what is left.
    FButtons.assign(buttons.begin(), buttons.begin() + std::min<size_t>(buttons.size(), MaxButtons));
    FDefaultKind = defaultKind;
    FCloseResult = 0;
    FMsgType = msgType;
    FCustom = custom;
    // The ampersand marks a help file and is cut off: "&app.hlp" sets "app.hlp". HelpClick tests
    // the same first character to choose between help context and help text.
    if (!helpStr.empty() && helpStr[0] == '&') SetHelpFile(helpStr.substr(1, MaxHelpFileLength));
    // Must come before MeasureText, which measures with the font group assigned here.
    ApplyLook();
    if (custom) {
        FCForm->SetCenterOptions(centerOptions);
        // With no picture to show, its column disappears and the text starts at x = 8 instead of
        // 56.
        if (imagePkg.empty() || imageId < 0) FPictureSize = 0;
    }

    const Integer count = static_cast<Integer>(FButtons.size());
    // There is one gap fewer than there are buttons: three buttons of 75 give 79 * 3 - 4 = 233. No
    // buttons give -4, which the max calls below absorb.
    const Integer rowWidth = (buttonWidth + ButtonGap) * count - ButtonGap;
    const Integer limit = std::max(MessageMonitorRect().Width() / 2, rowWidth + 8);
    // The 12 is the 4 pixels between picture and text plus the 8 of outer margin that
    // SetContentSize adds. A limit of 960 with a 48-pixel picture leaves 900 for the text.
    const TSize textSize = MeasureText(limit - FPictureSize - 12);
    SetCaption(custom ? caption : MessageTitleCaption(msgType));
    // The frame takes the common-window margins now, so that it does not
    // grow the window by them again once the size below is set.
    FFrame->ApplyCommonWnds();
    // The wider of text and button row sets the width. For a text 20 high the height is max(20,
    // 48, 48) + 29 = 77, before margins and frame.
    SetContentSize(std::max(FPictureSize + textSize.cx + 4, rowWidth),
                   std::max({textSize.cy, FPictureSize, MinContentHeight}) + MessageButtonRow);
    // Cleared before CreateButtons, which gives the system menu back when there is a Cancel
    // button.
    FCForm->SetBorderIcons(TBorderIcons{});
    CreateButtons(buttonWidth, rowWidth);
    if (custom) FPicture->SetImage(imagePkg, imageId);
    else FPicture->SetImage("System", MessageIconImageId(msgType));

    FFrame->HandleNeeded();
    FFrame->UpdateState();
    const TModalResult result = ShowModal();
    // Result 2 answers FButtons[1]. Zero, a negative result or one above the count answers
    // bkiCancel.
    return result >= 1 && result <= count ? FButtons[result - 1] : bkiCancel;
}

void TFrMessage::ApplyLook() {
    TQzCApplication* application = GetCApplication();
    if (!application) return;
    TQzCfgMessages* look = application->CfgMessages();
    FFrame->SetSetBackGround(look->SetBackGround());
    FSetFont->Assign(look->SetFont());
    FSetColText->Assign(look->SetColText());
}

// Measures unwrapped first, so a short text keeps its natural width, and measures again with
// wrapping only when that exceeds the limit. With a limit of 900, a text 600 wide stays at 600,
// while one 1500 wide is wrapped into 900 and grows in height.
TSize TFrMessage::MeasureText(Integer limit) {
    TRect measured;
    DrawCaption(*Canvas(), TRect{0, 0, 0, 0}, fosNormal, measured, FText, FSetFont.get(), FSetColText.get(), nullptr,
                nullptr, true, 1, true, false, DialogTextOptions(false));
    if (measured.Width() > limit)
        DrawCaption(*Canvas(), TRect{0, 0, limit, 0}, fosNormal, measured, FText, FSetFont.get(), FSetColText.get(),
                    nullptr, nullptr, true, 1, true, false, DialogTextOptions(true));
    return TSize{measured.Width(), measured.Height()};
}

void TFrMessage::SetContentSize(Integer contentWidth, Integer contentHeight) {
    const TSize frame = CommonWindowsFrameSize();
    // The 8 is a margin of 4 pixels on either side, matching the offsets in PanelPaint.
    SetClientWidth(contentWidth + frame.cx + 8);
    SetClientHeight(contentHeight + frame.cy + 8);
}

// Reads the panel's client area, so the form must already have its final size. The form owns the
// buttons, and FButtonControls only refers to them.
void TFrMessage::CreateButtons(Integer buttonWidth, Integer rowWidth) {
    TQzCApplication* application = GetCApplication();
    TQzCfgAccelButtons* look = application ? application->CfgMessages()->Buttons() : nullptr;
    const TRect panel = FPanel->ClientRect();
    for (size_t i = 0; i < FButtons.size(); ++i) {
        const TQzButtonKind kind = FButtons[i];
        const Integer position = static_cast<Integer>(i) + 1;
        auto* button = new TQzBitBtn(this);
        button->SetParent(FPanel);
        if (look) {
            button->Shape()->Assign(look->Shape());
            button->Shape()->SetSetBackGround(look->SetBackGround());
            button->Shape()->SetBorderStyle(look->BorderStyle());
            button->SetFlat(look->Flat());
            button->Text()->SetSetFont(look->SetFont());
            button->Text()->SetSetColText(look->SetColText());
            button->Text()->SetSetColAccelChar(look->SetColAccelChar());
        }
        // Centres the row: in a panel 300 wide, a row of 233 starts at (300 - 233) / 2 = 33, and
        // the next button of 75 follows at 112.
        button->SetBounds((panel.Width() - rowWidth) / 2 + (buttonWidth + ButtonGap) * static_cast<Integer>(i),
                          panel.Height() - MessageButtonRow, buttonWidth, MessageButtonHeight);
        button->SetModalResult(position);
        button->SetCaption(ButtonKindCaption(kind));
        button->SetHint(ButtonKindHint(kind));
        if (kind == bkiCancel) {
            button->SetCancel(true);
            FCForm->SetBorderIcons(TBorderIcons{biSystemMenu});
            // Closing the window now answers the same as pressing Cancel.
            FCloseResult = position;
        } else if (kind == bkiHelp) {
            // A nonzero modal result would end the box; with mrNone it stays open while help is
            // shown.
            button->SetModalResult(mrNone);
            button->OnClick = TNotifyEvent(this, &TFrMessage::HelpClick);
        }
        if (kind == FDefaultKind) {
            button->SetDefault(true);
            FDefaultButton = button;
        }
        FButtonControls.push_back(button);
    }
}

void TFrMessage::PanelPaint(TObject*) {
    TCanvas& canvas = *FPanel->Canvas();
    const TRect panel = FPanel->ClientRect();
    TRect drawn;
    // The picture column ends 4 pixels above the button row. A panel 85 high gives 85 - 29 - 4 =
    // 52, so the column runs from 4 to 52.
    const TRect column{4, 4, FPictureSize + 4, panel.Height() - MessageButtonRow - 4};
    if (!FCustom && FPictureSize > 0 && !ResolvedImage(FPicture.get())) {
        // Shown before the display file is read, or because it could not be.
        const TPoint origin{column.Left + (column.Width() - MessageIconSize) / 2,
                            column.Top + (column.Height() - MessageIconSize) / 2};
        DrawMessageIcon(canvas, origin, FMsgType);
        drawn = TRect{origin.X, origin.Y, origin.X + MessageIconSize, origin.Y + MessageIconSize};
    } else {
        DrawMemoryImage(canvas, column, FPicture.get(), drawn, false, 0, 0, false, true, istUp, false);
    }
    // The wrapping width here has to match the one Execute reserved, or the lines would break
    // differently from the measured text.
    DrawCaption(canvas, TRect{FPictureSize + 8, 4, panel.Width() - 4, panel.Height() - MessageButtonRow - 4}, fosNormal,
                drawn, FText, FSetFont.get(), FSetColText.get(), nullptr, nullptr, false, 1, true, false,
                DialogTextOptions(true));
}

void TFrMessage::HelpClick(TObject*) {
    // Left running, the timer would make this box the active window again while the help is open.
    FActivationTimer->SetEnabled(false);
    if (FHelpStr.empty()) return;
    if (FHelpStr[0] == '&') Application->HelpContext(FHelpId);
    else ShowHelpTextId("", -1, FHelpStr, FHelpId);
}

void TFrMessage::ActivateTimer(TObject*) {
    // Asking for Handle would create a window that does not exist yet, so the check comes first.
    if (HandleAllocated()) SetActiveWindow(Handle());
}

// The default button has the focus once the box is on the screen.
void TFrMessage::DoShow() {
    // A control that is already active keeps its place. If the default kind is not among the
    // buttons, FDefaultButton is null and the form chooses the focus.
    if (FDefaultButton && !ActiveControl()) SetActiveControl(FDefaultButton);
    TForm::DoShow();
}

// The result is written after the old procedure has run, because a modal VCL form answers a close
// with mrCancel. That value is 2, which Execute would take for the second button.
void TFrMessage::FormWndProc(TMessage& message) {
    const bool closing = message.Msg == WM_CLOSE;
    FOldWindowProc(message);
    // Without a Cancel button the box cannot be closed through its window.
    if (closing) SetModalResult(FCloseResult);
}

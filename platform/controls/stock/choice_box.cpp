/*
 * Draws a tick box or a round option mark with a caption, and keeps its checked state on top of
 * the button window's click handling. A click comes back as CN_COMMAND and an accelerator as
 * CM_DIALOGCHAR; both go through UserChose, which changes the state and then calls Click.
 * SetChecked holds the exclusive rule, so code and user follow the same path, but code that sets
 * the state does not call Click.
 */
#include "platform/controls/stock/choice_box.h"

#include "platform/controls/stock/label.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/draw_text.h"
#include "platform/graphics/frames.h"
#include "platform/windows/windows.h"

namespace {

const int MarkSize = 13;
const int CaptionGap = 5;

}  // namespace

QZ_DEFINE_CLASS(TChoiceBox)

TChoiceBox::TChoiceBox(TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 120, 20);
    SetTabStop(true);
}

void TChoiceBox::SetChecked(bool value) {
    if (value == FChecked) return;
    FChecked = value;
    // FChecked is already true here. The siblings are set to false, and that never gets past this
    // test, so the calls do not recurse back to this box. Unticking an exclusive box leaves the
    // whole group without a choice.
    if (FChecked && FExclusive) ClearSiblings();
    Invalidate();
}

void TChoiceBox::SetExclusive(bool value) {
    if (value == FExclusive) return;
    FExclusive = value;
    Invalidate();
}

void TChoiceBox::ClearSiblings() {
    TWinControl* parent = Parent();
    if (!parent) return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        auto* sibling = As<TChoiceBox>(parent->Controls(i));
        // Plain tick boxes under the same parent keep their state.
        if (sibling && sibling != this && sibling->FExclusive) sibling->SetChecked(false);
    }
}

void TChoiceBox::UserChose() {
    // An option already picked stays picked: only another one moves the choice.
    SetChecked(FExclusive ? true : !FChecked);
    // Runs even when the state did not change, as with a second click on a picked option.
    Click();
}

void TChoiceBox::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CN_COMMAND:
            if (HIWORD(message.WParam) == BN_CLICKED) UserChose();
            break;
        case CM_DIALOGCHAR:
            if (IsAccel(static_cast<char32_t>(message.WParam), Caption()) && CanFocus()) {
                // An accelerator does not move the focus by itself, unlike a mouse press, which
                // does so in the button window.
                SetFocus();
                UserChose();
                message.Result = 1;
                return;
            }
            inherited::Dispatch(message);
            break;
        case CM_ENABLEDCHANGED:
            Invalidate();
            inherited::Dispatch(message);
            break;
        default: inherited::Dispatch(message); break;
    }
}

void TChoiceBox::DrawMark(TCanvas& canvas, const TRect& box) const {
    const TColor ink = Enabled() ? clWindowText : clGrayText;
    const TColor face = Enabled() && !Pressed() ? clWindow : clBtnFace;
    if (FExclusive) {
        canvas.Pen()->SetColor(clBtnShadow);
        canvas.Brush()->SetColor(face);
        canvas.Ellipse(box);
        if (!FChecked) return;
        canvas.Pen()->SetColor(ink);
        canvas.Brush()->SetColor(ink);
        // Four pixels off each side of the 13 pixel mark leave a dot of 5 by 5.
        canvas.Ellipse(box.Left + 4, box.Top + 4, box.Right - 4, box.Bottom - 4);
        return;
    }
    canvas.Brush()->SetColor(face);
    canvas.FillRect(box);
    TRect edge = box;
    DrawEdge(canvas.Handle(), edge, EDGE_SUNKEN, BF_RECT);
    if (!FChecked) return;
    // A tick three pixels thick: down to the bottom of the box's left third, then up to its right.
    canvas.Pen()->SetColor(ink);
    for (int dy = 0; dy < 3; ++dy) {
        const TPoint tick[] = {
            {box.Left + 3, box.Top + 5 + dy}, {box.Left + 5, box.Top + 7 + dy}, {box.Left + 10, box.Top + 2 + dy}};
        canvas.Polyline(tick);
    }
}

void TChoiceBox::PaintWindow(HDC dc) {
    TCanvas canvas;
    canvas.SetHandle(dc);
    const TRect r = ClientRect();
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(r);
    // Centres the mark: in a box 20 high, top is (20 - 13) / 2 = 3 and the mark ends at 16.
    const int top = (r.Height() - MarkSize) / 2;
    DrawMark(canvas, TRect{0, top, MarkSize, top + MarkSize});

    TRect text{MarkSize + CaptionGap, 0, r.Right, r.Bottom};
    DrawTextInFont(canvas.Handle(), Caption(), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, Font(),
                   Enabled() ? clBtnText : clGrayText);
    if (Focused()) {
        TRect focus = text;
        // DT_CALCRECT measures the caption without drawing it. The rectangle is then centred by
        // hand with one pixel to spare: text 13 high in a box 20 high gives 2 to 17.
        DrawTextInFont(canvas.Handle(), Caption(), focus, DT_LEFT | DT_SINGLELINE | DT_CALCRECT, Font(), clBtnText);
        focus = TRect{text.Left - 1, (r.Height() - focus.Height()) / 2 - 1, focus.Right + 1,
                      (r.Height() + focus.Height()) / 2 + 1};
        canvas.DrawFocusRect(focus);
    }
    canvas.SetHandle(nullptr);
}

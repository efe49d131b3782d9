/*
 * Builds both dialogs in code, with fixed positions and each child control owned by its form. The
 * question box reports its answer through the modal result of its buttons. The progress form only
 * displays: its user sets the label and bar, and the bar asks for a repaint when a value really
 * changes.
 */
#include "lib/application/package_update_dialogs.h"

#include <algorithm>

#include "platform/classes/properties.h"
#include "platform/controls/core/controls_messages.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/label.h"
#include "platform/controls/stock/panel.h"
#include "platform/graphics/canvas.h"

QZ_DEFINE_CLASS(TFrUpdateBox)
QZ_DEFINE_CLASS(TUpdateProgressBar)
QZ_DEFINE_CLASS(TFrUpdatePkgs)

namespace {

// The modal result does the work of a click handler: pressing the button ends ShowModal with that
// value.
TButton* NewButton(TForm* form, const String& caption, Integer left, TModalResult result) {
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetCaption(caption);
    button->SetBounds(left, 110, 75, 25);
    button->SetModalResult(result);
    return button;
}

}  // namespace

TFrUpdateBox::TFrUpdateBox(TComponent* owner) : TForm(owner) {
    SetCaption("Packages Updating");
    SetBorderStyle(bsDialog);
    SetClientWidth(401);
    SetClientHeight(138);
    SetPosition(poScreenCenter);
    NowButton = NewButton(this, "Now", 240, mrOk);
    // Enter answers "Now"; Escape answers "Later on", because that button is the cancel button.
    NowButton->SetDefault(true);
    LaterButton = NewButton(this, "Later on", 320, mrCancel);
    LaterButton->SetCancel(true);
    Panel = new TPanel(this);
    Panel->SetParent(this);
    Panel->SetBounds(4, 4, 393, 101);
    Panel->SetBevelOuter(bvNone);
    Panel->SetBevelInner(bvLowered);
    Panel->SetBorderWidth(4);
    Panel->SetColor(cl3DLight);
    ii = new TLabel(this);
    ii->SetParent(Panel);
    ii->SetCaption("Information:");
    ii->Font()->SetHeight(-13);
    ii->Font()->SetStyle(TFontStyles{fsBold});
    // The bounds come last and reuse the label's own size, which depends on the caption and the
    // bold font set above.
    ii->SetBounds(12, 10, ii->Width(), ii->Height());
    ll = new TLabel(this);
    ll->SetParent(Panel);
    ll->SetAutoSize(false);
    ll->SetBounds(12, 26, 369, 61);
    ll->SetTransparent(true);
    ll->SetLayout(tlCenter);
    ll->SetWordWrap(true);
}

bool ExecuteUpdateBox(TFrUpdateBox* box) {
    box->ll->SetWordWrap(true);
    // Closing the box in any way other than "Now" counts as later.
    return box->ShowModal() == mrOk;
}

TUpdateProgressBar::TUpdateProgressBar(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 369, 9); }

void TUpdateProgressBar::SetMax(Integer value) {
    if (value == FMax) return;
    FMax = value;
    Invalidate();
}

void TUpdateProgressBar::SetPosition(Integer value) {
    if (value == FPosition) return;
    FPosition = value;
    Invalidate();
}

void TUpdateProgressBar::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(ClientRect());
    // The position is clamped and multiplied before the division to keep precision: position 1 of
    // 4 on a width of 369 gives 92 pixels. A maximum of 0, as for a list with one entry, gives an
    // empty bar and avoids dividing by zero.
    const Integer filled = FMax > 0 ? std::clamp(FPosition, 0, FMax) * Width() / FMax : 0;
    canvas->Brush()->SetColor(clHighlight);
    canvas->FillRect(TRect{0, 0, filled, Height()});
}

TFrUpdatePkgs::TFrUpdatePkgs(TComponent* owner) : TForm(owner) {
    SetCaption("Updating System Packages");
    SetBorderStyle(bsDialog);
    // Without border icons there is no close button to press while the update runs.
    SetBorderIcons(TBorderIcons{});
    SetClientWidth(380);
    SetClientHeight(49);
    SetPosition(poScreenCenter);
    ll = new TLabel(this);
    ll->SetParent(this);
    ll->SetAutoSize(false);
    ll->SetBounds(4, 8, 369, 21);
    ll->SetColor(cl3DLight);
    ll->SetLayout(tlCenter);
    pp = new TUpdateProgressBar(this);
    pp->SetParent(this);
    pp->SetBounds(4, 36, 369, 9);
    pp->SetMax(100);
}

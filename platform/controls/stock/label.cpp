/*
 * Draws a text label, sizes it to its caption and passes its accelerator key on to another
 * control. Paint and MeasureText share DoDrawText and TextFormat, so the measured size follows the
 * same rules as the drawing. Setters and messages that can change the text's size lead to
 * AdjustBounds, which takes the size from MeasureText and sets new bounds. While the component is
 * loading AdjustBounds does nothing, and Loaded catches up afterwards.
 */
#include "platform/controls/stock/label.h"

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/win_control.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/draw_text.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"
#include "platform/windows/windows.h"

namespace {

// The initialiser runs with the other static objects, so TLabel gets registered without a call
// from elsewhere.
const bool labelRegistered = [] {
    RegisterClass(TLabel::StaticClass());
    return true;
}();

}  // namespace

// The first single ampersand decides, and a doubled one is skipped as a pair: in "Save && &Exit"
// the key is E. Letter case is ignored, a key or marked character outside ASCII never matches, and
// an ampersand at the very end marks nothing.
bool IsAccel(char32_t key, const String& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(caption[i + 1]);
        if (c >= 0x80 || key >= 0x80) return false;
        return std::tolower(c) == std::tolower(static_cast<int>(key));
    }
    return false;
}

QZ_DEFINE_CLASS(TCustomLabel)

QZ_PUBLISHED(TLabel, TCustomLabel) {
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(taLeftJustify);
    prop("AutoSize", &T::AutoSize, &T::SetAutoSize).def(true);
    prop("Caption", &T::Caption, &T::SetCaption);
    prop("FocusControl", &T::FocusControl, &T::SetFocusControl);
    prop("Layout", &T::Layout, &T::SetLayout).def(tlTop);
    prop("ShowAccelChar", &T::ShowAccelChar, &T::SetShowAccelChar).def(true);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    prop("WordWrap", &T::WordWrap, &T::SetWordWrap).def(false);
}

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    FControlStyle =
        TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csReplicatable, csDoubleClicks};
    SetBounds(0, 0, 65, 17);
    // Calls the base version directly, so nothing is measured during construction and the bounds
    // set above stay.
    TControl::SetAutoSize(true);
}

unsigned TCustomLabel::TextFormat() const {
    // Indexed by the value of FAlignment, so the entries must stay in the order of TAlignment.
    static constexpr unsigned alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    unsigned format = DT_EXPANDTABS | alignments[FAlignment];
    if (FWordWrap) format |= DT_WORDBREAK;
    if (!FShowAccelChar) format |= DT_NOPREFIX;
    return format;
}

void TCustomLabel::DoDrawText(HDC dc, TRect& rect, unsigned format) {
    const String caption = Caption();
    // An empty label still measures one line high.
    const bool blank = caption.empty() || (FShowAccelChar && caption == "&");
    const String text = (format & DT_CALCRECT) && blank ? String(1, ' ') : caption;
    // Disabled text is drawn twice for an engraved look, and the shadow must come second to lie
    // over the highlight. Measuring skips this branch, because the size has to end up in the
    // caller's rect and not in the shifted copy.
    if (!Enabled() && !(format & DT_CALCRECT)) {
        TRect shifted = rect;
        OffsetRect(shifted, 1, 1);
        DrawTextInFont(dc, text, shifted, format, Font(), clBtnHighlight);
        DrawTextInFont(dc, text, rect, format, Font(), clBtnShadow);
        return;
    }
    DrawTextInFont(dc, text, rect, format, Font(), Font()->Color());
}

void TCustomLabel::Paint() {
    TCanvas* canvas = Canvas();
    const TRect client = ClientRect();
    if (!Transparent()) {
        canvas->Brush()->SetColor(Color());
        canvas->Brush()->SetStyle(bsSolid);
        canvas->FillRect(client);
    }
    TRect rect = client;
    const unsigned format = TextFormat();
    if (FLayout != tlTop) {
        // Measures in a copy, so rect keeps the full client width that right and centre alignment
        // need. With a client height of 40 and text 16 high, free is 24 and the top moves down by
        // 12 for tlCenter or 24 for the bottom. Text taller than the client makes free negative
        // and moves the top above the edge.
        TRect measured = rect;
        DoDrawText(canvas->Handle(), measured, format | DT_CALCRECT);
        const int free = client.Height() - measured.Height();
        rect.Top += FLayout == tlCenter ? free / 2 : free;
    }
    DoDrawText(canvas->Handle(), rect, format);
}

TRect TCustomLabel::MeasureText() {
    const TFont* font = Font();
    // Gathers what the size depends on, as the key of the remembered result. A new input that
    // affects the size must be added here, or a stale size is returned. The wrap width is 0
    // without word wrap, so resizing such a label does not force a new measurement.
    TTextMeasure measure{Caption(),
                         TextFormat() | DT_CALCRECT,
                         FWordWrap ? Width() : 0,
                         font->Name(),
                         font->Height(),
                         font->Style(),
                         font->Charset(),
                         font->Pitch(),
                         font->Orientation()};
    if (FMeasured && FMeasured->Measure == measure) return FMeasured->Size;
    HDC dc = GetDC(nullptr);
    TRect rect{0, 0, measure.WrapWidth, 0};
    {
        // The inner block gives the DC back before the result is stored, even if drawing throws.
        TScopeExit releaseDC([&] { ReleaseDC(nullptr, dc); });
        DoDrawText(dc, rect, measure.Format);
    }
    FMeasured = TMeasuredText{std::move(measure), rect};
    return rect;
}

void TCustomLabel::AdjustBounds() {
    if (!AutoSize() || ComponentState().Contains(csLoading)) return;
    const TRect rect = MeasureText();
    int left = Left();
    // Keeps the right edge or the centre in place. With left 10, width 100 and text 60 wide, right
    // alignment gives left 50 and centring gives left 30.
    if (FAlignment == taRightJustify) left += Width() - rect.Width();
    else if (FAlignment == taCenter) left += (Width() - rect.Width()) / 2;
    SetBounds(left, Top(), rect.Width(), rect.Height());
}

void TCustomLabel::SetAutoSize(bool value) {
    // The base must store the value first, because AdjustBounds asks AutoSize().
    TControl::SetAutoSize(value);
    AdjustBounds();
}

void TCustomLabel::Loaded() {
    inherited::Loaded();
    // Must follow the inherited call: AdjustBounds returns at once for as long as csLoading is
    // set.
    AdjustBounds();
}

void TCustomLabel::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    // Alignment moves the text within the bounds without changing its size, so a repaint is
    // enough.
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value) {
    if (value == FLayout) return;
    FLayout = value;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool value) {
    if (value == FWordWrap) return;
    FWordWrap = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool value) {
    if (value == Transparent()) return;
    TControlStyle style = ControlStyle();
    if (value) style.Exclude(csOpaque);
    else style.Include(csOpaque);
    SetControlStyle(style);
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value) {
    if (value == FShowAccelChar) return;
    FShowAccelChar = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* value) {
    if (value == FFocusControl) return;
    FFocusControl = value;
    // Asks to be told when the control is destroyed, so that Notification can clear the pointer
    // before it dangles.
    if (value) value->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == opRemove && component == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_TEXTCHANGED:
            Invalidate();
            AdjustBounds();
            break;
        case CM_FONTCHANGED:
            // The inherited handling runs first, so the label is measured after the base class has
            // dealt with the new font.
            inherited::Dispatch(message);
            AdjustBounds();
            break;
        case CM_DIALOGCHAR:
            // Result becomes 1 only when the focus was really passed on; otherwise the message
            // keeps the result it came with.
            if (FFocusControl && Enabled() && FShowAccelChar &&
                IsAccel(static_cast<char32_t>(message.WParam), Caption()) && FFocusControl->CanFocus()) {
                FFocusControl->SetFocus();
                message.Result = 1;
            }
            break;
        default: inherited::Dispatch(message); break;
    }
}

/*
 * Connects the edit control's properties to its text buffer and its window. Text and selection are
 * read straight from FBuffer, while most setters that affect them send the control an edit message
 * through Perform, so that a property and a message from elsewhere take the same route. Options
 * that exist as window styles are kept in fields too, because CreateParams rebuilds the style from
 * them whenever the window is made. A change notice returns from the parent as CN_COMMAND and ends
 * in OnChange.
 */
#include "platform/controls/stock/custom_edit.h"

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/stock/edit_buffer.h"
#include "platform/controls/stock/edit_layout.h"
#include "platform/windows/caret.h"
#include "platform/windows/windows.h"

namespace {

const bool editRegistered = [] {
    RegisterClass(TEdit::StaticClass());
    return true;
}();

}  // namespace

QZ_DEFINE_CLASS(TCustomEdit)

QZ_PUBLISHED(TEdit, TCustomEdit) {
    prop("AutoSelect", &T::AutoSelect, &T::SetAutoSelect).def(true);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bsSingle);
    prop("CharCase", &T::CharCase, &T::SetCharCase).def(ecNormal);
    prop("Color", &T::Color, &T::SetColor).idents("TColor").def(clWindow);
    prop("ParentColor", &T::ParentColor, &T::SetParentColor).def(false);
    prop("HideSelection", &T::HideSelection, &T::SetHideSelection).def(true);
    prop("MaxLength", &T::MaxLength, &T::SetMaxLength).def(0);
    prop("PasswordChar", &T::PasswordChar, &T::SetPasswordChar).def(char(0));
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    prop("Text", &T::Text, &T::SetText);
    prop("OnChange", &T::OnChange);
}

TCustomEdit::TCustomEdit(TComponent* owner)
    : TWinControl(owner),
      FBuffer(std::make_unique<TEditBuffer>()),
      FMeasure(std::make_unique<TTextMeasure>()),
      FLayout(std::make_unique<TEditLayout>()) {
    FControlStyle = TControlStyle{csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight, csCaptureMouse};
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
}

TCustomEdit::~TCustomEdit() = default;

void TCustomEdit::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL;
    if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
    if (FReadOnly) params.Style |= ES_READONLY;
    if (!FHideSelection) params.Style |= ES_NOHIDESEL;
    if (FPasswordChar) params.Style |= ES_PASSWORD;
    if (FCharCase == ecUpperCase) params.Style |= ES_UPPERCASE;
    if (FCharCase == ecLowerCase) params.Style |= ES_LOWERCASE;
}

void TCustomEdit::CreateWnd() {
    // While the inherited call makes the window, FStyle may still hold the style of an earlier
    // one. Clearing the flag makes EditStyle work the style out from CreateParams until the new
    // style has been read.
    FHasWindowStyle = false;
    inherited::CreateWnd();
    FStyle = static_cast<DWORD>(GetWindowLongPtr(FHandle, GWL_STYLE));
    FHasWindowStyle = true;
    // The style can ask for a password field when no character is set, and then an asterisk is
    // shown. Zero means that the text is shown as it is.
    FShownPasswordChar = (FStyle & ES_PASSWORD) ? char32_t(FPasswordChar ? FPasswordChar : '*') : 0;
    // A new window starts unscrolled, whatever the previous one showed.
    FTopRow = 0;
    FScrollX = 0;
    ResetFormatRect();
    TextLayoutChanged();
    UpdateScrollBars();
}

DWORD TCustomEdit::EditStyle() const {
    // The cached style is used once a window has been made; otherwise a scratch record is filled
    // from the current fields.
    if (FHasWindowStyle) return FStyle;
    TCreateParams params;
    const_cast<TCustomEdit*>(this)->CreateParams(params);
    return params.Style;
}

void TCustomEdit::ChangeEditStyle(DWORD add, DWORD remove) {
    // Nothing is lost without a window, since CreateParams reads the same fields later. Bits are
    // removed before others are added, so a bit named in both ends up set; SetCharCase relies on
    // this when it removes both case styles and adds one.
    if (!FHandle) return;
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(FHandle, GWL_STYLE));
    SetWindowLongPtr(FHandle, GWL_STYLE, LONG_PTR((style & ~remove) | add));
}

// ---------------------------------------------------------------- properties

void TCustomEdit::RecreateEditWindow() {
    // Read before the window is destroyed, because the focus goes with it.
    const bool focused = Focused();
    RecreateWnd();
    TextLayoutChanged();
    if (focused && CanFocus()) SetFocus();
}

void TCustomEdit::SetBorderStyle(TBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    RecreateEditWindow();
}

void TCustomEdit::SetCharCase(TEditCharCase value) {
    if (value == FCharCase) return;
    FCharCase = value;
    ChangeEditStyle(value == ecUpperCase   ? DWORD(ES_UPPERCASE)
                    : value == ecLowerCase ? DWORD(ES_LOWERCASE)
                                           : 0,
                    ES_UPPERCASE | ES_LOWERCASE);
    if (value != ecNormal) {
        // Text already in the edit is converted as well, but set again only if that changes it.
        // Going back to ecNormal leaves the text as it stands, as the typed case is not kept.
        const String converted = EncodeEditText(AdjustedText(FBuffer->Chars()));
        if (converted != Text()) SetText(converted);
    }
}

void TCustomEdit::SetHideSelection(bool value) {
    if (value == FHideSelection) return;
    FHideSelection = value;
    ChangeEditStyle(value ? 0 : DWORD(ES_NOHIDESEL), value ? DWORD(ES_NOHIDESEL) : 0);
    Invalidate();
}

int TCustomEdit::MaxLength() const { return FBuffer->MaxLength(); }

void TCustomEdit::SetMaxLength(int value) { Perform(EM_LIMITTEXT, WPARAM(value < 0 ? 0 : value)); }

void TCustomEdit::SetPasswordChar(char value) {
    if (value == FPasswordChar) return;
    FPasswordChar = value;
    // The cast keeps a character above 127 from being sign-extended: 0xE9 would otherwise arrive
    // as a huge value where char is signed.
    Perform(EM_SETPASSWORDCHAR, WPARAM(static_cast<unsigned char>(value)));
}

void TCustomEdit::SetReadOnly(bool value) {
    if (value == FReadOnly) return;
    FReadOnly = value;
    Perform(EM_SETREADONLY, value);
}

int TCustomEdit::SelStart() const { return FBuffer->SelStart(); }

// Equal ends collapse the selection to a caret.
void TCustomEdit::SetSelStart(int value) { Perform(EM_SETSEL, WPARAM(value), LPARAM(value)); }

int TCustomEdit::SelLength() const { return FBuffer->SelLength(); }

void TCustomEdit::SetSelLength(int value) {
    const int start = FBuffer->SelStart();
    // The message takes two positions, not a length: start 3 with length 4 selects from 3 to 7. A
    // negative length counts as 0 and leaves just the caret at the start.
    Perform(EM_SETSEL, WPARAM(start), LPARAM(start + (value < 0 ? 0 : value)));
}

String TCustomEdit::SelText() const { return EncodeEditText(FBuffer->SelectedChars()); }

void TCustomEdit::SetSelText(const String& value) {
    Perform(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(value.c_str()));
}

// By the convention of EM_SETSEL, 0 and -1 select the whole text.
void TCustomEdit::SelectAll() { Perform(EM_SETSEL, 0, -1); }

bool TCustomEdit::CanUndo() const { return FBuffer->CanUndo(); }

void TCustomEdit::Undo() { Perform(WM_UNDO); }

void TCustomEdit::Clear() { SetText(String()); }

void TCustomEdit::ClearSelection() { Perform(WM_CLEAR); }

// ---------------------------------------------------------------- text

String TCustomEdit::GetText() const { return EncodeEditText(FBuffer->Chars()); }

void TCustomEdit::SetTextBuf(const String& value) {
    if (FHandle) SetWindowText(FHandle, value);
    else SetWindowTextOf(value);
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

// GetKeyState is negative while the key is down, so the test passes when the left button is up.
// Multi-line edits keep their caret and selection on entry.
void TCustomEdit::DoEnter() {
    // A click places the caret itself; only entering by keyboard selects all.
    if (FAutoSelect && !MultiLine() && GetKeyState(VK_LBUTTON) >= 0) SelectAll();
    inherited::DoEnter();
}

void TCustomEdit::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CN_COMMAND:
            if (message.WParamHi() == EN_CHANGE) Change();
            break;
        case CM_FONTCHANGED:
            TextLayoutChanged();
            // The caret takes the height of the new font's lines.
            if (Focused()) {
                // CreateCaret replaces the old caret with a hidden one, so it has to be put in
                // place and then shown. An edit without the focus skips this, as the caret belongs
                // to the focused window.
                CreateCaret(FHandle, nullptr, 1, LineHeight());
                Perform(EM_SCROLLCARET);
                ShowCaret(FHandle);
            }
            inherited::Dispatch(message);
            break;
        default: inherited::Dispatch(message); break;
    }
}

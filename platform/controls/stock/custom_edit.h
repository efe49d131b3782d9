#pragma once
// TCustomEdit: the edit window, single-line or (with ES_MULTILINE in its
// style) multi-line: its text, caret and selection, typing, the mouse, the
// clipboard, one step of undo, word wrap, scrolling and the formatting
// rectangle the text is laid out in. The window's own behaviour runs in
// DefaultHandler, so a descendant that answers a message first and then
// passes it on gets the edit's behaviour after its own. TEdit publishes it.
//
// Positions (SelStart, SelLength, the EM_ messages) count characters, not
// bytes of the UTF-8 text; a line break is CR LF, two characters.
#include <memory>
#include <string>

#include "platform/controls/core/win_control.h"
#include "platform/controls/stock/edit_messages.h"
#include "platform/controls/core/scroll_box.h"

class TEditBuffer;
class TEditLayout;
class TTextMeasure;

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
QZ_ENUM_NAMES(TEditCharCase, ecNormal, ecUpperCase, ecLowerCase)

class TCustomEdit : public TWinControl {
    QZ_OBJECT(TCustomEdit, TWinControl)
public:
    explicit TCustomEdit(TComponent* owner);
    ~TCustomEdit() override;

    // Entering by keyboard selects the whole text (single-line only).
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    // Setting it converts the text that is there too.
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase value);
    // The selection shows only while the edit has the focus.
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);
    // 0: no limit. Text that does not fit is cut at a character.
    int MaxLength() const;
    void SetMaxLength(int value);
    // Set when the user changes the text; setting the text clears it.
    bool Modified() const { return FModified; }
    void SetModified(bool value) { FModified = value; }
    // Shown in place of each character; 0 shows the text. Such text cannot
    // be copied or cut to the clipboard.
    char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);

    int SelStart() const;
    void SetSelStart(int value);
    int SelLength() const;
    void SetSelLength(int value);
    String SelText() const;
    // Replaces the selection (not undoable), as typing would, cut to MaxLength.
    void SetSelText(const String& value);
    void SelectAll();

    bool CanUndo() const;
    void Undo();
    void Clear();
    void ClearSelection();

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Dispatch(TMessage& message) override;
    // The edit window's own answer to every message.
    void DefaultHandler(TMessage& message) override;
    String GetText() const override;
    void SetTextBuf(const String& value) override;
    void PaintWindow(HDC dc) override;
    void DoEnter() override;
    // The text changed (by the user or by code): fires OnChange.
    virtual void Change();

    // What the window style says, whether or not the window exists yet.
    DWORD EditStyle() const;
    bool MultiLine() const { return (EditStyle() & ES_MULTILINE) != 0; }
    bool WordWrapping() const { return MultiLine() && !(EditStyle() & ES_AUTOHSCROLL); }
    // Changes edit style bits of the window (or of the window to come).
    void ChangeEditStyle(DWORD add, DWORD remove);
    // The text is laid out again at the next look.
    void TextLayoutChanged();
    // Makes the window again for a style it cannot change while it exists;
    // the focus stays with it.
    void RecreateEditWindow();

    const TEditBuffer& Buffer() const { return *FBuffer; }
    const TEditLayout& Layout() const;
    int LineHeight() const;
    TRect FormatRect() const;
    int TopRow() const { return FTopRow; }
    // Where the text stands in the client area, for the mouse, the caret and
    // EM_CHARFROMPOS/EM_POSFROMCHAR; a descendant that lays the text out
    // itself answers from its own layout.
    virtual int CharFromPoint(TPoint point) const;
    virtual TPoint PointFromChar(int position) const;
    // A descendant that scrolls its text itself keeps the scroll bars; the
    // edit then leaves them alone.
    virtual bool ScrollsItself() const { return false; }

private:
    // ---- the window's state and behaviour (custom_edit_window.cpp)
    void ResetFormatRect();
    void EditMessage(TMessage& message);
    void SetWindowTextOf(const String& text);
    // Replaces the selection as the user would: case, length and line breaks
    // adjusted; notifies a change. False when nothing changed.
    bool ReplaceSel(std::u32string text, bool undoable, bool typing);
    void TextChanged(bool byUser);
    void SelectionChanged();
    // The caret shows at once after it moved, and blinks from there.
    void RestartCaretBlink();
    void ScrollCaret();
    void ClampScroll();
    void UpdateScrollBars();
    void ScrollMessage(TMessage& message, bool vertical);
    int VisibleRows() const;
    int RowX(int row) const;
    std::u32string ShownChars() const;
    std::u32string AdjustedText(std::u32string text) const;
    bool CanChange() const;

    // ---- keys and mouse (custom_edit_input.cpp)
    void KeyDownMessage(TMessage& message);
    void CharMessage(TMessage& message);
    void MouseMessage(TMessage& message);
    void VerticalMove(int rows, bool extend);
    void CopySelection();
    void Paste();

    std::unique_ptr<TEditBuffer> FBuffer;
    std::unique_ptr<TTextMeasure> FMeasure;
    // Laid out when first looked at after a change.
    std::unique_ptr<TEditLayout> FLayout;
    mutable bool FLayoutValid = false;
    bool FAutoSelect = true;
    TBorderStyle FBorderStyle = bsSingle;
    TEditCharCase FCharCase = ecNormal;
    bool FHideSelection = true;
    bool FModified = false;
    char FPasswordChar = 0;
    bool FReadOnly = false;
    // The edit bits of the window's style while it exists.
    DWORD FStyle = 0;
    bool FHasWindowStyle = false;
    char32_t FShownPasswordChar = 0;
    TRect FFormatRect;
    bool FFormatRectSet = false;
    int FLeftMargin = 1;
    int FRightMargin = 1;
    int FTopRow = 0;
    int FScrollX = 0;
    // Where up and down keep the caret across rows of different lengths.
    int FDesiredX = -1;
    bool FMouseSelecting = false;
    // A double click selects by words while the button stays down.
    bool FWordSelecting = false;
    int FWordAnchorStart = 0;
    int FWordAnchorEnd = 0;
    bool FUpdatingScrollBars = false;
    bool FCaretOn = true;
};

class TEdit : public TCustomEdit {
    QZ_OBJECT(TEdit, TCustomEdit)
public:
    explicit TEdit(TComponent* owner) : TCustomEdit(owner) {}
};

#pragma once
// TCustomRichEdit: the memo with formatted text — fonts, colours and styles
// of characters, alignment, indents, tabs and bullets of paragraphs, and
// embedded pictures and objects — loaded and saved as rich text. TRichEdit
// publishes it.
#include <memory>

#include "platform/controls/rich/rich_document.h"
#include "platform/controls/rich/rich_messages.h"
#include "platform/controls/stock/memo.h"

class TCustomRichEdit;
class TRichLayout;
class TRichObject;

enum TAttributeType { atDefaultText, atSelected };
enum TConsistentAttribute { caBold, caColor, caFace, caItalic, caSize, caStrikeOut, caUnderline, caProtected };
QZ_ENUM_NAMES(TConsistentAttribute, caBold, caColor, caFace, caItalic, caSize, caStrikeOut, caUnderline, caProtected)
using TConsistentAttributes = TSet<TConsistentAttribute>;

// The character attributes of the selection (or, with no selection, of what
// is typed next) or the control's default ones.
class TTextAttributes : public TPersistent {
    QZ_OBJECT(TTextAttributes, TPersistent)
public:
    TTextAttributes(TCustomRichEdit* owner, TAttributeType type) : FOwner(owner), FType(type) {}

    String Name() const;
    void SetName(const String& value);
    int Size() const;  // points
    void SetSize(int value);
    int Height() const;  // pixels at the screen's resolution
    void SetHeight(int value);
    TFontStyles Style() const;
    void SetStyle(TFontStyles value);
    TColor Color() const;
    void SetColor(TColor value);
    TFontCharset Charset() const;
    void SetCharset(TFontCharset value);
    TFontPitch Pitch() const;
    void SetPitch(TFontPitch value);
    bool Protected() const;
    void SetProtected(bool value);
    // What is the same all through the selection.
    TConsistentAttributes ConsistentAttributes() const;

    // From a TFont or other text attributes.
    void Assign(const TPersistent* source) override;
    // To a TFont.
    void AssignTo(TPersistent* dest) const override;

private:
    CHARFORMAT Get() const;
    void Set(const CHARFORMAT& format);

    TCustomRichEdit* FOwner;
    TAttributeType FType;
};

// The paragraph attributes of the paragraphs the selection touches.
class TParaAttributes : public TPersistent {
    QZ_OBJECT(TParaAttributes, TPersistent)
public:
    explicit TParaAttributes(TCustomRichEdit* owner) : FOwner(owner) {}

    TAlignment Alignment() const;
    void SetAlignment(TAlignment value);
    int FirstIndent() const;  // points
    int LeftIndent() const;
    int RightIndent() const;
    TNumberingStyle Numbering() const;
    void SetNumbering(TNumberingStyle value);
    // Raises EListError "List index out of bounds (<i>)" outside 0..TabCount-1.
    int Tab(int index) const;
    int TabCount() const;
    // At most MAX_TAB_STOPS; new stops are every half inch after the last.
    void SetTabCount(int value);

    void Assign(const TPersistent* source) override;

private:
    TRichParaFormat Get() const;
    void Set(const TRichParaFormat& format);

    TCustomRichEdit* FOwner;
};

enum TSearchType { stWholeWord, stMatchCase };
QZ_ENUM_NAMES(TSearchType, stWholeWord, stMatchCase)
using TSearchTypes = TSet<TSearchType>;

// Lines of a rich edit: loading and saving go through rich text unless the
// control's PlainText is set.
class TRichEditStrings : public TMemoStrings {
    QZ_OBJECT(TRichEditStrings, TMemoStrings)
public:
    explicit TRichEditStrings(TCustomRichEdit* edit);
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) const override;

private:
    TCustomRichEdit* FEdit;
};

// Asked before the user's edit changes protected text [StartPos, EndPos);
// AllowChange starts false.
using TRichEditProtectChangeEvent = TEvent<void(TObject* Sender, int StartPos, int EndPos, bool& AllowChange)>;
// The content needs another height: Rect is the format rectangle with its
// bottom where the content ends.
using TRichEditResizeEvent = TEvent<void(TObject* Sender, const TRect& Rect)>;
// The control goes while the clipboard still holds what it cut or copied
// there: SaveClipboard (true) leaves it to others, false empties it.
using TRichEditSaveClipboardEvent = TEvent<void(TObject* Sender, int NumObjects, int NumChars, bool& SaveClipboard)>;

class TCustomRichEdit : public TCustomMemo {
    QZ_OBJECT(TCustomRichEdit, TCustomMemo)
public:
    explicit TCustomRichEdit(TComponent* owner);
    ~TCustomRichEdit() override;

    // The lines, loading and saving rich text (hides the memo's).
    TRichEditStrings* Lines() const { return FRichLines.get(); }
    void SetLines(TStrings* value) { FRichLines->Assign(value); }
    bool PlainText() const { return FPlainText; }
    void SetPlainText(bool value) { FPlainText = value; }
    // Scroll bars the text does not need are hidden, else shown disabled.
    bool HideScrollBars() const { return FHideScrollBars; }
    void SetHideScrollBars(bool value);
    TTextAttributes* SelAttributes() const { return FSelAttributes.get(); }
    void SetSelAttributes(const TTextAttributes* value) { FSelAttributes->Assign(value); }
    TTextAttributes* DefAttributes() const { return FDefAttributes.get(); }
    void SetDefAttributes(const TTextAttributes* value) { FDefAttributes->Assign(value); }
    TParaAttributes* Paragraph() const { return FParagraph.get(); }

    const TRichDocument& Document() const { return FDocument; }
    // Replaces the whole content; on EParserError or EInvalidGraphic the
    // content stays as it was.
    void LoadRichText(std::string_view rtf);
    std::string RichText() const { return WriteRichTextOf(FDocument); }
    // Puts an object in place of the selection.
    void InsertObject(std::shared_ptr<const TRichObject> object);

    // The first position of `text` within [start, start + length), or -1.
    int FindText(const String& text, int start, int length, TSearchTypes options) const;
    // Prints the whole text on the application's printer as a document of that title.
    void Print(const String& caption);

    TRichEditProtectChangeEvent OnProtectChange;
    // The caret or the selection moved, by the user or by a message.
    TNotifyEvent OnSelectionChange;
    TRichEditResizeEvent OnResizeRequest;
    TRichEditSaveClipboardEvent OnSaveClipboard;

protected:
    void Dispatch(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;
    void PaintWindow(HDC dc) override;
    void Change() override;
    int CharFromPoint(TPoint point) const override;
    TPoint PointFromChar(int position) const override;
    bool ScrollsItself() const override { return true; }
    // Whether the user may change [startPos, endPos), which holds protected
    // text: OnProtectChange decides, refusing when unassigned.
    virtual bool ProtectChange(int startPos, int endPos);

private:
    friend class TTextAttributes;
    friend class TParaAttributes;
    friend class TRichEditStrings;
    static std::string WriteRichTextOf(const TRichDocument& document);
    // Takes a new document as the whole content.
    void SetDocument(TRichDocument document);
    const TRichLayout& ShownLayout() const;
    void InvalidateLayout();
    TRichCharFormat TypingFormat() const;
    CHARFORMAT GetCharFormat(bool selection) const;
    void SetCharFormat(const CHARFORMAT& format, WPARAM scope);
    int FormatRange(bool render, const FORMATRANGE* range);

    // The rich edit's own messages; the rest go to the memo.
    void RichMessage(TMessage& message);
    // OnResizeRequest with the content's height, when that changed or always.
    void RequestSize(bool always);
    // A cut or copy, remembering what it put on the clipboard.
    void CopyToClipboard(TMessage& message);

    // ---- scrolling by pixels (rich_scrolling.cpp)
    // The layout line at the top of the format rectangle.
    int FirstShownLine() const;
    // How wide the text is scrolled across, in pixels.
    int HorzExtent() const;
    int MaxScrollX() const;
    int MaxScrollY() const;
    void SetScroll(int x, int y);
    // Scrolls as little as shows the caret and the whole of its line.
    void ScrollToCaret();
    // The bars: the layout's width and height in pixels, a page the format
    // rectangle's width and height.
    void UpdatePixelScrollBars();
    void Scroll(TMessage& message, bool vertical);
    // WM_VSCROLL, WM_HSCROLL, WM_MOUSEWHEEL and EM_GETFIRSTVISIBLELINE; false for other messages.
    bool PixelScrollMessage(TMessage& message);
    // After a message: the view follows the caret when it moved or the
    // text was laid out anew.
    void FollowCaret(int caretBefore, UINT messageId);

    // ---- the caret, the mouse and protected text (rich_input.cpp)
    // Up, Down, Page Up, Page Down, Home and End by the lines as laid out;
    // false for other keys.
    bool MoveCaretByKey(Word key);
    // Ctrl+B, Ctrl+I and Ctrl+U give the selection bold, italic or underline
    // (take it away when all of it has it); Ctrl+L, Ctrl+E and Ctrl+R align
    // its paragraphs left, centred or right. False for other keys, and while
    // the control is read-only.
    bool FormatByKey(Word key);
    // The range an edit message would change, or false when it changes nothing.
    bool RangeChangedBy(const TMessage& message, int& start, int& end) const;
    // False when the edit would touch protected text and may not.
    bool MayChange(const TMessage& message);

    TRichDocument FDocument;
    std::unique_ptr<TRichEditStrings> FRichLines;
    std::unique_ptr<TTextAttributes> FSelAttributes;
    std::unique_ptr<TTextAttributes> FDefAttributes;
    std::unique_ptr<TParaAttributes> FParagraph;
    bool FPlainText = false;
    bool FHideScrollBars = true;
    // Where Up and Down keep the caret across lines, while the caret stays
    // where the last such move put it.
    int FDesiredX = -1;
    int FDesiredCaret = -1;
    // Pixels of the layout left of and above the format rectangle.
    int FScrollX = 0;
    int FScrollY = 0;
    bool FLayoutChanged = false;
    int FRequestedHeight = -1;
    // The clipboard's content as the last cut or copy left it, and what it held.
    DWORD FClipboardSequence = 0;
    int FClipboardChars = 0;
    int FClipboardObjects = 0;
    bool FFollowingCaret = false;
    // What the bars of FBarWindow were last given: {max, page, position}
    // across, then down.
    HWND FBarWindow = nullptr;
    int FBarState[6] = {-1, -1, -1, -1, -1, -1};
    // The format of what is typed next at an empty selection, once set.
    std::unique_ptr<TRichCharFormat> FTypingFormat;
    int FTypingAt = -1;
    TColor FBackColor = clWindow;
    mutable std::unique_ptr<TRichLayout> FLayout;
    mutable int FLayoutWidth = -1;
};

class TRichEdit : public TCustomRichEdit {
    QZ_OBJECT(TRichEdit, TCustomRichEdit)
public:
    explicit TRichEdit(TComponent* owner) : TCustomRichEdit(owner) {}
};

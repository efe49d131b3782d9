#pragma once
// The text of an edit window as characters (code points), with its
// selection and one step of undo. Positions count characters; the caret
// never stands between the CR and the LF of a line break, so moving and
// deleting treat CR LF as one.
#include <string>
#include <string_view>

#include "platform/rtl/types.h"

inline bool IsBreak(char32_t c) { return c == '\r' || c == '\n'; }

// UTF-8 to characters and back. A byte that is not part of a well-formed
// character becomes a character of its own (U+DC80 + byte) and is written
// back as that byte, so no text is changed by passing through an edit.
std::u32string DecodeEditText(std::string_view utf8);
String EncodeEditText(std::u32string_view chars);
// Bytes kept for an ill-formed input show as U+FFFD.
String DisplayEditText(std::u32string_view chars);

// The kind of an edit, so that a run of typed characters is taken back by
// one undo.
enum TEditChange { ecTyping, ecOther };

class TEditBuffer {
public:
    const std::u32string& Chars() const { return FChars; }
    int Length() const { return static_cast<int>(FChars.size()); }
    // Replaces the whole text; the caret goes to the start and the undo step is dropped.
    void Assign(std::u32string chars);

    int Anchor() const { return FAnchor; }
    int Caret() const { return FCaret; }
    int SelStart() const { return FAnchor < FCaret ? FAnchor : FCaret; }
    int SelEnd() const { return FAnchor < FCaret ? FCaret : FAnchor; }
    int SelLength() const { return SelEnd() - SelStart(); }
    std::u32string SelectedChars() const { return FChars.substr(SelStart(), SelLength()); }
    // Both ends are brought into the text and out of the middle of a line break.
    void Select(int anchor, int caret);
    // Moves the caret; with `extend` the anchor stays, so the selection grows or shrinks.
    void MoveCaret(int position, bool extend) { Select(extend ? FAnchor : position, position); }

    // The most characters the text may hold; 0 for no limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value) { FMaxLength = value < 0 ? 0 : value; }
    // Replaces the selection with `text`, cut to what MaxLength leaves room
    // for; the caret ends after it. False when nothing changed. With
    // `undoable` the change can be taken back.
    bool ReplaceSelection(std::u32string_view text, bool undoable, TEditChange kind = ecOther);

    bool CanUndo() const { return FHasUndo; }
    // Puts back the text and selection before the last change; undoing
    // again puts the change back.
    bool Undo();
    void EmptyUndo() { FHasUndo = false; }

    // Navigation; each answers a position on a character boundary.
    int NextChar(int position) const;
    int PrevChar(int position) const;
    int NextWord(int position) const;
    int PrevWord(int position) const;
    // The word (or run of blanks, or of punctuation) around a position.
    void WordAt(int position, int& start, int& end) const;

private:
    int Snap(int position, bool forward) const;

    std::u32string FChars;
    int FAnchor = 0;
    int FCaret = 0;
    int FMaxLength = 0;
    bool FHasUndo = false;
    std::u32string FUndoChars;
    int FUndoAnchor = 0;
    int FUndoCaret = 0;
    // Where the running typing unit ends: typing there joins it.
    bool FTyping = false;
    int FTypingEnd = -1;
};

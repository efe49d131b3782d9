#pragma once
// Typing through a mask: which characters a mask accepts, where they go in
// the picture, Backspace and Delete, cut and paste. The routines work on an
// abstract edit state, so that the data edit, the grid's in-place editor and
// the status bar share them. Positions count characters, never bytes.
//
// A key text is one character (UTF-8); "\b" is Backspace. `decimals` below 0
// count as 15; `maxLength` 0 means no limit.
#include "lib/foundation/masks/mask_info.h"
#include "lib/foundation/values/format_locale.h"
#include "platform/rtl/types.h"

class TQzMaskEditState {
public:
    virtual ~TQzMaskEditState() = default;
    virtual String Text() const = 0;
    virtual void SetText(const String& text) = 0;
    // The caret is the selection's start; both in characters.
    virtual Integer SelStart() const = 0;
    virtual Integer SelLength() const = 0;
    virtual void SetSelection(Integer start, Integer length) = 0;
    // The application-wide insert (true) or overwrite mode of edits.
    virtual bool InsertMode() const = 0;
    // Around a paste: the edit holds back its own notifications and, at the
    // end, signals one change of its text.
    virtual void BeginPaste() {}
    virtual void EndPaste() {}
};

// An edit state of plain values, for controls without a window of their own
// and for tests.
class TQzMaskTextState : public TQzMaskEditState {
public:
    TQzMaskTextState(const String& text = {}, Integer selStart = 0, Integer selLength = 0, bool insertMode = true);
    String Text() const override { return FText; }
    void SetText(const String& text) override { FText = text; }
    Integer SelStart() const override { return FSelStart; }
    Integer SelLength() const override { return FSelLength; }
    void SetSelection(Integer start, Integer length) override;
    bool InsertMode() const override { return FInsertMode; }
    void BeginPaste() override { ++FPasteDepth; }
    void EndPaste() override;
    // Text changes signalled by pastes.
    Integer PasteChanges() const { return FPasteChanges; }

private:
    String FText;
    Integer FSelStart = 0;
    Integer FSelLength = 0;
    bool FInsertMode = true;
    Integer FPasteDepth = 0;
    Integer FPasteChanges = 0;
};

// False when the mask refuses the character.
bool FilterMaskChar(const TQzMaskInfo& info, Integer decimals, const String& key, const TQzMaskEditState& edit,
                    const TQzFormatLocale& locale);
// Places a typed character. An emptied key text means the engine handled or
// refused it; a "\b" that remains is the window's own Backspace.
void PlaceMaskChar(const TQzMaskInfo& info, TQzMaskEditState& edit, Integer decimals, Integer maxLength, String& key,
                   const TQzFormatLocale& locale);
// Backspace (VK_BACK) and Delete (VK_DELETE) at key-down; a cleared key
// code means the engine took the key.
void MaskKeyDown(const TQzMaskInfo& info, TQzMaskEditState& edit, Integer decimals, Integer maxLength, Word& keyCode,
                 const TQzFormatLocale& locale);
// Enters a text as if typed, then signals one text change.
void MaskPasteText(const TQzMaskInfo& info, TQzMaskEditState& edit, Integer decimals, Integer maxLength,
                   const String& text, const TQzFormatLocale& locale);
// Cut: the selected slots lose their characters and the following ones
// close up (without a picture the selected text goes).
void MaskDeleteSelection(const TQzMaskInfo& info, TQzMaskEditState& edit, const TQzFormatLocale& locale);

// Where a click leaves the caret in the edit text: never past the first
// free slot of the blank run that ends the picture, so that what is typed
// next goes on from the last character entered (in an empty picture, from
// its first slot). Without a picture, or before that slot, the caret itself.
Integer MaskClickCaret(const TQzMaskInfo& info, const String& text, Integer caret, const TQzFormatLocale& locale);

// Picture primitives.
// The first slot at or after the caret takes the character, or, with none
// there, the first free slot of the picture; the caret moves to just before
// the next slot. Only a picture without a free slot refuses it.
void MaskPutChar(const TQzMaskInfo& info, TQzMaskEditState& edit, const String& c, const TQzFormatLocale& locale);
// The first slot at or after the caret loses its character; later slots
// move up one slot.
void MaskDeleteChar(const TQzMaskInfo& info, TQzMaskEditState& edit, const TQzFormatLocale& locale);
// The selected slots take the blank character; literals stay.
void MaskBlankSelection(const TQzMaskInfo& info, TQzMaskEditState& edit, const TQzFormatLocale& locale);

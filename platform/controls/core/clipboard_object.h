#pragma once
// TClipboard: the program's view of the window system's clipboard, and the
// Clipboard() object every control uses. Text goes in and out as UTF-8;
// graphics and pictures are put on it with Assign and taken from it by
// assigning the clipboard to them.
#include "platform/classes/persistent.h"
#include "platform/windows/clipboard.h"

class TClipboard : public TPersistent {
    QZ_OBJECT(TClipboard, TPersistent)
public:
    TClipboard() = default;
    ~TClipboard() override;

    // Opens may nest; the clipboard stays open until the last Close. Raises
    // Exception "Cannot open clipboard" while another window has it open.
    void Open();
    void Close();
    // Empties the clipboard.
    void Clear();
    bool HasFormat(Word format) const;
    // The formats the clipboard holds, in the order they were put on it.
    int FormatCount();
    // Raises EListError "List index out of bounds (%d)" for a bad index.
    Word Formats(int index);

    // CF_TEXT; "" when the clipboard holds no text.
    String AsText();
    void SetAsText(const String& value);

    // Replaces the whole clipboard with `value` in `format`; the clipboard
    // then owns the handle. When the window system refuses it, Exception
    // "Cannot put data on the clipboard" is raised and the caller keeps it.
    void SetAsHandle(Word format, HANDLE value);

    // Puts a graphic or the graphic of a picture on the clipboard in the
    // graphic's own format. Anything else raises the usual assign error.
    void Assign(const TPersistent* source) override;

protected:
    // Loads a picture or a graphic from the first format on the clipboard it
    // can read; EInvalidGraphic "Unsupported clipboard format" when none.
    void AssignTo(TPersistent* dest) const override;

private:
    int FOpenRefCount = 0;
};

// The one clipboard object, made on first use.
TClipboard* Clipboard();

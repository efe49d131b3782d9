// Text that reaches an edit from outside (the clipboard, a form file, code):
// decoding keeps every byte, and no sequence of edits driven by the same
// bytes leaves the caret outside the text or inside a line break.
#include <cstddef>
#include <cstdint>

#include "platform/controls/stock/edit_buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u32string chars = DecodeEditText(bytes);
    if (EncodeEditText(chars) != bytes) __builtin_trap();
    DisplayEditText(chars);

    TEditBuffer buffer;
    buffer.SetMaxLength(size ? data[0] % 64 : 0);
    buffer.Assign(chars);
    for (size_t i = 0; i + 1 < size; i += 2) {
        const int at = data[i + 1] % (buffer.Length() + 2);
        switch (data[i] % 8) {
            case 0: buffer.Select(at, buffer.Length() - at); break;
            case 1: buffer.MoveCaret(buffer.NextWord(buffer.Caret()), true); break;
            case 2: buffer.MoveCaret(buffer.PrevWord(at), false); break;
            case 3: buffer.ReplaceSelection(chars.substr(0, at), true, ecTyping); break;
            case 4: buffer.ReplaceSelection(U"\r\n", true); break;
            case 5: buffer.Undo(); break;
            case 6: {
                int start = 0, end = 0;
                buffer.WordAt(at, start, end);
                buffer.Select(start, end);
                break;
            }
            default: buffer.MoveCaret(buffer.NextChar(at), false); break;
        }
        const auto& text = buffer.Chars();
        const int caret = buffer.Caret();
        if (caret < 0 || caret > buffer.Length() || buffer.SelStart() < 0 || buffer.SelEnd() > buffer.Length())
            __builtin_trap();
        if (caret > 0 && caret < buffer.Length() && text[caret - 1] == '\r' && text[caret] == '\n') __builtin_trap();
    }
    return 0;
}

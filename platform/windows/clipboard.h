#pragma once
// The clipboard: one set of data handles, one per format, that a window
// fills between OpenClipboard and CloseClipboard. Data handles are global
// memory blocks (global_memory.h), except CF_BITMAP (an HBITMAP) and
// CF_PALETTE (an HPALETTE); the clipboard owns whatever it is given and
// frees it when it is emptied or the format is set again.
//
// When the back end has a desktop clipboard, CF_TEXT lives there, so that
// text travels to and from other programs.
#include <cstdint>
#include <optional>

#include "platform/graphics/clipboard_formats.h"
#include "platform/graphics/global_memory.h"
#include "platform/windows/window_types.h"

using HANDLE = uintptr_t;

enum : Word {
    CF_TEXT = 1,          // 0-terminated Windows-1252 bytes
    CF_UNICODETEXT = 13,  // 0-terminated UTF-16 (little-endian) units
};

// False while another window has it open.
bool OpenClipboard(HWND owner);
bool CloseClipboard();
// Frees every handle and makes the opener the owner. Needs the clipboard open.
bool EmptyClipboard();
// Returns `data`, or 0 when the clipboard is not open, the format is 0 or
// `data` is 0; on failure the caller keeps the handle.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard's handle, still owned by it; 0 when the clipboard is not open
// or has no such data.
HANDLE GetClipboardData(UINT format);
bool IsClipboardFormatAvailable(UINT format);
// The formats in the order they were set: 0 starts, the last gives 0. Needs
// the clipboard open.
UINT EnumClipboardFormats(UINT format);
// Counts every change of what the clipboard holds: the same number means the
// same content.
DWORD GetClipboardSequenceNumber();

// The desktop's clipboard text, UTF-8, as a back end reaches it.
class TDesktopClipboard {
public:
    virtual ~TDesktopClipboard() = default;
    // Nothing when the desktop clipboard holds no text.
    virtual std::optional<String> Text() = 0;
    virtual void SetText(const String& text) = 0;
};
// Installed by a back end that has one (null removes it); the caller keeps it.
void SetDesktopClipboard(TDesktopClipboard* desktop);

#pragma once
// The messages, styles and notifications of the edit window behind TEdit and
// TMemo. Character positions in these messages count characters (Unicode
// code points) from 0, never bytes of the UTF-8 text, so that no position
// can fall inside a character; a line break is the two characters CR LF.
// Lines in these messages are the lines the window shows: a line that word
// wrap breaks counts as several.
#include "platform/windows/messages.h"

// Edit styles: the low word of the window style.
enum : DWORD {
    ES_LEFT = 0x0000,
    ES_CENTER = 0x0001,
    ES_RIGHT = 0x0002,
    ES_MULTILINE = 0x0004,
    ES_UPPERCASE = 0x0008,
    ES_LOWERCASE = 0x0010,
    ES_PASSWORD = 0x0020,
    ES_AUTOVSCROLL = 0x0040,
    // A multi-line window with it scrolls sideways instead of wrapping words.
    ES_AUTOHSCROLL = 0x0080,
    ES_NOHIDESEL = 0x0100,
    ES_READONLY = 0x0800,
    ES_WANTRETURN = 0x1000,
};

enum : UINT {
    // wParam: where the selection starts and ends (pointers to int, either
    // may be null); answers start in the low word and end in the high word.
    EM_GETSEL = 0x00B0,
    // wParam anchor, lParam caret; anchor -1 removes the selection, caret -1
    // means the end of the text.
    EM_SETSEL = 0x00B1,
    // lParam: TRect* that receives the formatting rectangle.
    EM_GETRECT = 0x00B2,
    // lParam: TRect* (client coordinates), null for the default rectangle.
    EM_SETRECT = 0x00B3,
    EM_SETRECTNP = 0x00B4,
    EM_SCROLLCARET = 0x00B7,
    EM_GETMODIFY = 0x00B8,
    EM_SETMODIFY = 0x00B9,
    EM_GETLINECOUNT = 0x00BA,
    // wParam line, -1 the caret's line; answers its first character, -1 past the last line.
    EM_LINEINDEX = 0x00BB,
    // wParam a character position; answers the length of its line.
    EM_LINELENGTH = 0x00C1,
    // lParam: const char* (UTF-8) that replaces the selection; wParam true
    // lets EM_UNDO take it back.
    EM_REPLACESEL = 0x00C2,
    // wParam the most characters the text may hold; 0 lifts the limit.
    EM_LIMITTEXT = 0x00C5,
    EM_SETLIMITTEXT = EM_LIMITTEXT,
    EM_CANUNDO = 0x00C6,
    EM_UNDO = 0x00C7,
    // wParam a character position, -1 the caret's; answers its line.
    EM_LINEFROMCHAR = 0x00C9,
    EM_EMPTYUNDOBUFFER = 0x00CD,
    EM_GETFIRSTVISIBLELINE = 0x00CE,
    // wParam true makes the window read-only, false writable.
    EM_SETREADONLY = 0x00CF,
    // wParam the character shown in place of each character; 0 shows the text.
    EM_SETPASSWORDCHAR = 0x00CC,
    EM_GETPASSWORDCHAR = 0x00D2,
    // wParam EC_LEFTMARGIN and/or EC_RIGHTMARGIN; lParam left in the low
    // word and right in the high word (pixels).
    EM_SETMARGINS = 0x00D3,
    EM_GETMARGINS = 0x00D4,
    EM_GETLIMITTEXT = 0x00D5,
    // lParam a client point; answers its character in the low word and its line in the high word.
    EM_CHARFROMPOS = 0x00D7,
    // wParam a character position; answers its client point (x low, y high).
    EM_POSFROMCHAR = 0x00D6,
};

enum : WPARAM { EC_LEFTMARGIN = 0x0001, EC_RIGHTMARGIN = 0x0002 };

// Notification codes, the high word of the wParam of CN_COMMAND.
enum : Word {
    EN_SETFOCUS = 0x0100,
    EN_KILLFOCUS = 0x0200,
    EN_CHANGE = 0x0300,
    EN_MAXTEXT = 0x0501,
};

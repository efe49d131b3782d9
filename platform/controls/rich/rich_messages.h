#pragma once
// The messages and structures of the rich edit window beyond the edit's.
// Positions count characters as in the edit's messages.
#include "platform/controls/stock/edit_messages.h"
#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"

enum : UINT {
    // wParam 0 (format 0: any the control takes); answers whether the clipboard has something to paste.
    EM_CANPASTE = WM_USER + 50,
    // lParam a character position; answers its line.
    EM_EXLINEFROMCHAR = WM_USER + 54,
    // wParam 0 measures only, else draws; lParam FORMATRANGE*, null frees
    // what was kept. Answers the first character that did not fit.
    EM_FORMATRANGE = WM_USER + 57,
    // Tells OnResizeRequest the height the content needs, changed or not.
    EM_REQUESTRESIZE = WM_USER + 65,
    // wParam SCF_SELECTION or SCF_DEFAULT; lParam CHARFORMAT* filled in,
    // dwMask answering the attributes that are the same all through.
    EM_GETCHARFORMAT = WM_USER + 58,
    // wParam true: back to the system's window colour; else lParam the
    // COLORREF. Answers the colour it was.
    EM_SETBKGNDCOLOR = WM_USER + 67,
    // wParam SCF_SELECTION, SCF_DEFAULT or SCF_ALL; lParam CHARFORMAT*:
    // the attributes dwMask names are set.
    EM_SETCHARFORMAT = WM_USER + 68,
};

enum : WPARAM { SCF_DEFAULT = 0x0000, SCF_SELECTION = 0x0001, SCF_ALL = 0x0004 };

enum : DWORD {
    CFM_BOLD = 0x00000001,
    CFM_ITALIC = 0x00000002,
    CFM_UNDERLINE = 0x00000004,
    CFM_STRIKEOUT = 0x00000008,
    CFM_PROTECTED = 0x00000010,
    CFM_CHARSET = 0x08000000,
    CFM_FACE = 0x20000000,
    CFM_COLOR = 0x40000000,
    CFM_SIZE = 0x80000000,
    CFE_BOLD = CFM_BOLD,
    CFE_ITALIC = CFM_ITALIC,
    CFE_UNDERLINE = CFM_UNDERLINE,
    CFE_STRIKEOUT = CFM_STRIKEOUT,
    CFE_PROTECTED = CFM_PROTECTED,
    // The text colour follows the window's text colour.
    CFE_AUTOCOLOR = CFM_COLOR,
};

struct CHARFORMAT {
    UINT cbSize = sizeof(CHARFORMAT);
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    int yHeight = 0;  // twips
    int yOffset = 0;
    COLORREF crTextColor = 0;
    Byte bCharSet = 0;
    Byte bPitchAndFamily = 0;
    char szFaceName[32] = {};  // UTF-8, zero-terminated
};

struct CHARRANGE {
    int cpMin = 0;
    int cpMax = -1;  // -1: to the end
};

// rc and rcPage in twips on hdc; hdcTarget is the device measured for (may be hdc).
struct FORMATRANGE {
    HDC hdc = nullptr;
    HDC hdcTarget = nullptr;
    TRect rc;
    TRect rcPage;
    CHARRANGE chrg;
};

constexpr int MAX_TAB_STOPS = 32;

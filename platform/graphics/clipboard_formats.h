#pragma once
// Clipboard formats as the graphic classes name their data: the predefined
// numbers, and formats registered by name.
#include "platform/rtl/types.h"

enum : Word {
    CF_BITMAP = 2,        // data: an HBITMAP
    CF_METAFILEPICT = 3,  // data: a global memory block holding a metafile file
    CF_DIB = 8,
    CF_PALETTE = 9,
    CF_ENHMETAFILE = 14,  // data: a global memory block holding an enhanced metafile file
};

// Registered formats are numbered from 0xC000 up; the same name (any letter
// case) always gives the same number. An empty name, or a full table, gives 0.
Word RegisterClipboardFormat(const String& name);
// The registered name, or "" for a predefined or unknown format.
String GetClipboardFormatName(Word format);

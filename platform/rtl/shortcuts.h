#pragma once
// Keyboard shortcuts: a virtual key in the low byte plus modifier bits, and
// their texts ("Ctrl+Ins", "Shift+F5", "Alt+F4").
#include "platform/rtl/keys.h"
#include "platform/rtl/types.h"

inline constexpr TShortCut scNone = 0;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

// Only ssShift, ssCtrl and ssAlt count; a key above 0xFF gives scNone.
TShortCut ShortCut(Word key, TShiftState shift);
void ShortCutToKey(TShortCut shortCut, Word& key, TShiftState& shift);

// Modifiers are written "Shift+", "Ctrl+", "Alt+" in that order; scNone gives "".
String ShortCutToText(TShortCut shortCut);
// Modifiers are read in any order and the whole text case-insensitively;
// "", "(None)" and any text that names no key give scNone.
TShortCut TextToShortCut(const String& text);

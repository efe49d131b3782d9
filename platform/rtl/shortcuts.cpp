/*
 * Converts a shortcut between three forms: a key with a shift state, one packed word, and display
 * text. Packing and unpacking only move modifier flags; both text directions rely on KeyName, so a
 * key can be parsed exactly when it can be printed. No state is kept between calls.
 */
#include "platform/rtl/shortcuts.h"

namespace {

constexpr TShortCut ModifierMask = scShift | scCtrl | scAlt;

// The text of a key on its own; "" for keys that have no name.
String KeyName(Word key) {
    // Indexed by key - VK_SPACE, so the order must follow the consecutive key codes: VK_LEFT
    // (0x25) minus VK_SPACE (0x20) gives 5, "Left".
    static const char* const navigation[] = {"Space", "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right", "Down"};
    if (key == VK_BACK) return "BkSp";
    if (key == VK_TAB) return "Tab";
    if (key == VK_RETURN) return "Enter";
    if (key == VK_ESCAPE) return "Esc";
    if (key >= VK_SPACE && key <= VK_DOWN) return navigation[key - VK_SPACE];
    if (key == VK_INSERT) return "Ins";
    if (key == VK_DELETE) return "Del";
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return String(1, static_cast<char>(key));
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return "Num " + String(1, static_cast<char>('0' + key - VK_NUMPAD0));
    if (key >= VK_F1 && key <= VK_F24) return "F" + std::to_string(key - VK_F1 + 1);
    return "";
}

bool SameTextAscii(const String& a, const String& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// Removes prefix from the front of text when it is there, ignoring letter case.
bool TakePrefix(String& text, const String& prefix) {
    if (text.size() < prefix.size() || !SameTextAscii(text.substr(0, prefix.size()), prefix)) return false;
    text.erase(0, prefix.size());
    return true;
}

}  // namespace

TShortCut ShortCut(Word key, TShiftState shift) {
    // A larger key could set modifier bits by itself, so it is refused rather than masked.
    if (key > 0xFF) return scNone;
    TShortCut result = key;
    if (shift.Contains(ssShift)) result |= scShift;
    if (shift.Contains(ssCtrl)) result |= scCtrl;
    if (shift.Contains(ssAlt)) result |= scAlt;
    return result;
}

void ShortCutToKey(TShortCut shortCut, Word& key, TShiftState& shift) {
    // Bits 0x1F00 belong to neither mask nor key byte and stay in key, which is why ShortCutToText
    // checks the range again.
    key = shortCut & ~ModifierMask;
    shift.Clear();
    if (shortCut & scShift) shift.Include(ssShift);
    if (shortCut & scCtrl) shift.Include(ssCtrl);
    if (shortCut & scAlt) shift.Include(ssAlt);
}

String ShortCutToText(TShortCut shortCut) {
    const Word key = shortCut & ~ModifierMask;
    const String name = key <= 0xFF ? KeyName(key) : String();
    if (name.empty()) return "";
    String result;
    if (shortCut & scShift) result += "Shift+";
    if (shortCut & scCtrl) result += "Ctrl+";
    if (shortCut & scAlt) result += "Alt+";
    return result + name;
}

TShortCut TextToShortCut(const String& text) {
    String rest = text;
    TShortCut modifiers = 0;
    // Each pass strips one prefix: "alt+CTRL+a" leaves "a" with modifiers 0xC000, and the scan
    // below finds key 0x41, giving 0xC041.
    while (true) {
        if (TakePrefix(rest, "Shift+")) modifiers |= scShift;
        else if (TakePrefix(rest, "Ctrl+")) modifiers |= scCtrl;
        else if (TakePrefix(rest, "Alt+")) modifiers |= scAlt;
        else break;
    }
    // Modifiers alone, such as "Ctrl+", end here too. Past this point rest is not empty, so keys
    // without a name cannot match it.
    if (rest.empty()) return scNone;
    for (Word key = 1; key <= 0xFF; ++key) {
        if (SameTextAscii(rest, KeyName(key))) return key | modifiers;
    }
    return scNone;
}

// The keyboard: key messages from raw key events, the key-state tables,
// and the characters keys type (TranslateMessage).
#include "platform/rtl/keys.h"
#include "platform/rtl/unicode.h"
#include "platform/windows/input.h"

namespace wnd {

namespace {

// Punctuation keys of the US layout, each with its plain and shifted character.
struct TPunctuationKey {
    Word Key;
    char Plain;
    char Shifted;
    Word Scan;
};
// Searched by key in ScanCode and CharForKey and by character in KeyForChar, so one table serves
// both directions.
constexpr TPunctuationKey Punctuation[] = {
    {0xBA, ';', ':', 0x27},  {0xBB, '=', '+', 0x0D}, {0xBC, ',', '<', 0x33},  {0xBD, '-', '_', 0x0C},
    {0xBE, '.', '>', 0x34},  {0xBF, '/', '?', 0x35}, {0xC0, '`', '~', 0x29},  {0xDB, '[', '{', 0x1A},
    {0xDC, '\\', '|', 0x2B}, {0xDD, ']', '}', 0x1B}, {0xDE, '\'', '"', 0x28},
};
// Indexed by the digit: position 2 holds '@', which is Shift+2. KeyForChar searches it backwards.
constexpr char ShiftedDigits[] = ")!@#$%^&*(";
// Scan codes of the letters A..Z.
constexpr Byte LetterScans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                  0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Stands in when a raw event brings no scan code of its own. Navigation keys share codes with the
// numeric keypad, for example 0x47 for both Home and keypad 7; ExtendedKey tells them apart.
// Unlisted keys give 0.
Word ScanCode(Word vk) {
    if (vk >= 'A' && vk <= 'Z') return LetterScans[vk - 'A'];
    // The row starts with 1, so '5' gives 0x02 + 4 = 0x06, and 0 follows 9 at 0x0B instead of
    // preceding 1.
    if (vk >= '1' && vk <= '9') return Word(0x02 + (vk - '1'));
    if (vk == '0') return 0x0B;
    if (vk >= VK_F1 && vk <= VK_F10) return Word(0x3B + (vk - VK_F1));
    for (const TPunctuationKey& p : Punctuation)
        if (p.Key == vk) return p.Scan;
    switch (vk) {
        case VK_ESCAPE: return 0x01;
        case VK_BACK: return 0x0E;
        case VK_TAB: return 0x0F;
        case VK_RETURN: return 0x1C;
        case VK_CONTROL:
        case VK_LCONTROL:
        case VK_RCONTROL: return 0x1D;
        case VK_SHIFT:
        case VK_LSHIFT: return 0x2A;
        case VK_RSHIFT: return 0x36;
        case VK_MENU:
        case VK_LMENU:
        case VK_RMENU: return 0x38;
        case VK_SPACE: return 0x39;
        case VK_CAPITAL: return 0x3A;
        case VK_NUMLOCK: return 0x45;
        case VK_SCROLL: return 0x46;
        case VK_F11: return 0x57;
        case VK_F12: return 0x58;
        case VK_HOME:
        case VK_NUMPAD7: return 0x47;
        case VK_UP:
        case VK_NUMPAD8: return 0x48;
        case VK_PRIOR:
        case VK_NUMPAD9: return 0x49;
        case VK_SUBTRACT: return 0x4A;
        case VK_LEFT:
        case VK_NUMPAD4: return 0x4B;
        case VK_NUMPAD5: return 0x4C;
        case VK_RIGHT:
        case VK_NUMPAD6: return 0x4D;
        case VK_ADD: return 0x4E;
        case VK_END:
        case VK_NUMPAD1: return 0x4F;
        case VK_DOWN:
        case VK_NUMPAD2: return 0x50;
        case VK_NEXT:
        case VK_NUMPAD3: return 0x51;
        case VK_INSERT:
        case VK_NUMPAD0: return 0x52;
        case VK_DELETE:
        case VK_DECIMAL: return 0x53;
        case VK_MULTIPLY: return 0x37;
        case VK_DIVIDE: return 0x35;
        default: return 0;
    }
}

// Decides bit 24 of a key message's lParam, which separates keys that share a scan code, such as
// the right Ctrl from the left.
bool ExtendedKey(Word vk) {
    switch (vk) {
        case VK_INSERT:
        case VK_DELETE:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_DIVIDE:
        case VK_NUMLOCK:
        case VK_RCONTROL:
        case VK_RMENU:
        case VK_LWIN:
        case VK_RWIN:
        case VK_APPS: return true;
        default: return false;
    }
}

// The character a key types on the US layout, 0 for none.
char32_t CharForKey(Word vk, bool shift, bool ctrl, bool alt, bool capsLock) {
    // Ctrl with Alt types nothing from this table; such characters have to come as text with the
    // raw key event.
    if (ctrl && alt) return 0;
    if (ctrl) {
        // Control characters by place in the alphabet: Ctrl+C gives 3. Shift and Caps Lock make no
        // difference.
        if (vk >= 'A' && vk <= 'Z') return char32_t(vk - 'A' + 1);
        switch (vk) {
            case VK_RETURN: return 10;
            case VK_BACK: return 127;
            case VK_SPACE: return ' ';
            case VK_ESCAPE: return 27;
            case 0xDB: return 27;
            case 0xDC: return 28;
            case 0xDD: return 29;
            default: return 0;
        }
    }
    // Shift and Caps Lock cancel each other: with both on, the A key types 'a'. Digits and
    // punctuation below heed Shift alone.
    if (vk >= 'A' && vk <= 'Z') return char32_t(shift != capsLock ? vk : vk - 'A' + 'a');
    if (vk >= '0' && vk <= '9') return char32_t(shift ? ShiftedDigits[vk - '0'] : vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return char32_t('0' + (vk - VK_NUMPAD0));
    for (const TPunctuationKey& p : Punctuation)
        if (p.Key == vk) return char32_t(shift ? p.Shifted : p.Plain);
    switch (vk) {
        case VK_SPACE: return ' ';
        case VK_RETURN: return '\r';
        case VK_BACK: return 8;
        case VK_TAB: return 9;
        case VK_ESCAPE: return 27;
        case VK_MULTIPLY: return '*';
        case VK_ADD: return '+';
        case VK_SUBTRACT: return '-';
        case VK_DECIMAL: return '.';
        case VK_DIVIDE: return '/';
        default: return 0;
    }
}

// WM_CHAR and friends go right after the key message that typed them,
// ahead of whatever else was posted.
void PostCharsFirst(HWND window, UINT message, const std::vector<char32_t>& chars, LPARAM lParam) {
    TSystem& s = System();
    std::lock_guard guard(s.PostedLock);
    auto at = s.Posted.begin();
    for (char32_t c : chars) {
        // Continuing from the iterator that insert returns, one step on, keeps the characters in
        // typing order: "ab" is queued as a, b and not reversed.
        at = s.Posted.insert(at, MSG{window, message, WPARAM(c), lParam, s.LastMessageTime, s.LastMessagePos});
        ++at;
    }
    // Remembers whose characters stand at the front and how many, which is what TakeTypedChars
    // goes by.
    s.TypedWindow = window;
    s.TypedCount = chars.size();
}

// `sys` is only ever raised here, never cleared, so the caller must set it first. Null means that
// neither a focus nor an active window exists and the key is dropped.
HWND KeyboardTarget(bool& sys) {
    TSystem& s = System();
    if (s.Focus && Find(s.Focus)) return s.Focus;
    // Without a focus window the active window hears the keyboard, as system keys.
    if (s.Active && Find(s.Active)) {
        sys = true;
        return s.Active;
    }
    return nullptr;
}

}  // namespace

Word GenericKey(Word vk) {
    switch (vk) {
        case VK_LSHIFT:
        case VK_RSHIFT: return VK_SHIFT;
        case VK_LCONTROL:
        case VK_RCONTROL: return VK_CONTROL;
        case VK_LMENU:
        case VK_RMENU: return VK_MENU;
        default: return vk;
    }
}

// The toggle bit flips only when the key goes from up to down, so auto-repeat leaves it alone.
// From 0x00: press 0x81, repeat 0x81, release 0x01, next press 0x80, release 0x00.
void ApplyKey(Byte* state, Word vk, bool down) {
    Byte& k = state[vk & 0xFF];
    if (down) {
        if (!(k & 0x80)) k ^= 0x01;
        k |= 0x80;
    } else {
        k &= Byte(~0x80);
    }
}

// The reverse of CharForKey without Ctrl, Alt or Caps Lock: '!' gives the key '1' with Shift. On
// false, `vk` is left untouched and `shift` is false.
bool KeyForChar(char32_t c, Word& vk, bool& shift) {
    shift = false;
    if (c >= 'a' && c <= 'z') {
        vk = Word(c - 'a' + 'A');
        return true;
    }
    if (c >= 'A' && c <= 'Z') {
        vk = Word(c);
        shift = true;
        return true;
    }
    if (c >= '0' && c <= '9') {
        vk = Word(c);
        return true;
    }
    for (int d = 0; d < 10; ++d)
        if (c == char32_t(ShiftedDigits[d])) {
            vk = Word('0' + d);
            shift = true;
            return true;
        }
    for (const TPunctuationKey& p : Punctuation) {
        if (c == char32_t(p.Plain)) {
            vk = p.Key;
            return true;
        }
        if (c == char32_t(p.Shifted)) {
            vk = p.Key;
            shift = true;
            return true;
        }
    }
    switch (c) {
        case ' ': vk = VK_SPACE; return true;
        case '\r':
        case '\n': vk = VK_RETURN; return true;
        case '\t': vk = VK_TAB; return true;
        case 8: vk = VK_BACK; return true;
        case 27: vk = VK_ESCAPE; return true;
        default: return false;
    }
}

void ConvertKey(const TRawEvent& e) {
    TSystem& s = System();
    const Word vk = GenericKey(e.Key);
    // Read before the tables change; it is the only trace of whether this press is a repeat, which
    // bit 30 reports.
    const bool wasDown = (s.InputKeys[vk] & 0x80) != 0;
    ApplyKey(s.InputKeys, vk, e.Down);
    // A sided modifier is recorded under both codes, while the message carries the generic one.
    if (vk != e.Key) ApplyKey(s.InputKeys, e.Key, e.Down);
    // On the release of Alt its down bit has just been cleared, so the key itself is checked as
    // well.
    const bool alt = vk == VK_MENU || (s.InputKeys[VK_MENU] & 0x80);
    const bool ctrl = (s.InputKeys[VK_CONTROL] & 0x80) != 0;
    // Alt makes a key a system key unless Ctrl is also down; Alt itself and F10 are system keys in
    // either case.
    bool sys = vk == VK_MENU || vk == VK_F10 || (alt && !ctrl);
    const HWND target = KeyboardTarget(sys);
    if (!target) return;
    const Word scan = e.Scan ? e.Scan : ScanCode(e.Key);
    // Repeat count 1 in the low word, the scan code in bits 16 to 23, flags above. Without Alt,
    // and with the scan code from the table, the A key gives 0x001E0001 when pressed and
    // 0xC01E0001 when released.
    LPARAM lParam = LPARAM(1) | (LPARAM(scan & 0xFF) << 16);
    if (ExtendedKey(e.Key)) lParam |= LPARAM(1) << 24;
    // A key can also be a system key merely because no window has the focus; bit 29 then stays
    // clear, which lets the receiver tell that from Alt being held.
    if (alt && sys) lParam |= LPARAM(1) << 29;
    if (wasDown || !e.Down) lParam |= LPARAM(1) << 30;
    if (!e.Down) lParam |= LPARAM(1) << 31;
    lParam &= 0xFFFFFFFF;
    // A nonzero answer from the hook swallows the message, but InputKeys has already changed, so
    // later events still see the key's true state.
    if (HasHooks(WH_KEYBOARD) && CallHooks(WH_KEYBOARD, HC_ACTION, vk, lParam) != 0) return;
    // Kept by generic key until TranslateMessage asks for it; a press without text overwrites what
    // an earlier press left.
    if (e.Down) s.KeyText[vk] = e.Text;
    const UINT message = e.Down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    PostInput(MSG{target, message, vk, lParam, e.Time, e.Pos});
}

void ConvertText(const TRawEvent& e) {
    bool sys = false;
    const HWND target = KeyboardTarget(sys);
    if (!target) return;
    // One WM_CHAR for each code point, with a repeat count of 1 and no key messages around it. It
    // stays WM_CHAR even when the active window stands in for a missing focus, as `sys` is not
    // used.
    for (char32_t c : Utf8ToUtf32(e.Text)) PostInput(MSG{target, WM_CHAR, WPARAM(c), 1, e.Time, e.Pos});
}

// Moves SyncKeys along with the messages, so that GetKeyState answers as of the message and not as
// of the keyboard now. A double click counts as a press, since it replaces the second down
// message.
void UpdateSyncKeyState(const MSG& m) {
    Byte* keys = System().SyncKeys;
    switch (m.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: ApplyKey(keys, Word(m.wParam & 0xFF), true); break;
        case WM_KEYUP:
        case WM_SYSKEYUP: ApplyKey(keys, Word(m.wParam & 0xFF), false); break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK: ApplyKey(keys, VK_LBUTTON, true); break;
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP: ApplyKey(keys, VK_LBUTTON, false); break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_NCRBUTTONDOWN:
        case WM_NCRBUTTONDBLCLK: ApplyKey(keys, VK_RBUTTON, true); break;
        case WM_RBUTTONUP:
        case WM_NCRBUTTONUP: ApplyKey(keys, VK_RBUTTON, false); break;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_NCMBUTTONDOWN:
        case WM_NCMBUTTONDBLCLK: ApplyKey(keys, VK_MBUTTON, true); break;
        case WM_MBUTTONUP:
        case WM_NCMBUTTONUP: ApplyKey(keys, VK_MBUTTON, false); break;
        default: break;
    }
}

}  // namespace wnd

using namespace wnd;

SmallInt GetKeyState(int virtualKey) {
    TSystem& s = System();
    const int vk = virtualKey & 0xFF;
    // The sides of a modifier are only known as the keyboard gave them.
    const Byte k = GenericKey(Word(vk)) != vk ? s.AsyncKeys[vk] : s.SyncKeys[vk];
    // A key that is down gives a negative value, which callers test with < 0; bit 0 is the toggle.
    // Down and toggled is 0xFF81, or -127.
    return SmallInt(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}

SmallInt GetAsyncKeyState(int virtualKey) {
    // Reports the state as of the latest raw event, even if its message is still waiting, and
    // leaves out the toggle bit.
    return SmallInt((System().AsyncKeys[virtualKey & 0xFF] & 0x80) ? 0x8000 : 0);
}

std::vector<MSG> TakeTypedChars(HWND window) {
    TSystem& s = System();
    std::lock_guard guard(s.PostedLock);
    std::vector<MSG> taken;
    // A request for a different window leaves the record intact for the one that typed.
    if (!window || window != s.TypedWindow) return taken;
    // Only what still waits in front is this key's: a loop may have
    // handed some out already.
    while (taken.size() < s.TypedCount && !s.Posted.empty()) {
        const MSG& front = s.Posted.front();
        if (front.hwnd != window || (front.message != WM_CHAR && front.message != WM_SYSCHAR)) break;
        taken.push_back(front);
        s.Posted.pop_front();
    }
    // The record is used up even if fewer characters were found than counted, so a second call
    // returns nothing.
    s.TypedWindow = nullptr;
    s.TypedCount = 0;
    return taken;
}

void PutBackTypedChars(const std::vector<MSG>& chars) {
    if (chars.empty()) return;
    TSystem& s = System();
    std::lock_guard guard(s.PostedLock);
    // Back to the front in their old order, ahead of anything posted since, with the record
    // restored so that TakeTypedChars can fetch them again. The characters must all belong to one
    // window, as only the first one's is recorded.
    s.Posted.insert(s.Posted.begin(), chars.begin(), chars.end());
    s.TypedWindow = chars.front().hwnd;
    s.TypedCount = chars.size();
}

bool TranslateMessage(const MSG* message) {
    if (!message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) return false;
    // The lock is confined to this block because PostCharsFirst takes it again below.
    TSystem& s = System();
    {
        // A key that types nothing has no characters to take back: those of
        // an earlier key are not its own.
        std::lock_guard guard(s.PostedLock);
        s.TypedWindow = nullptr;
        s.TypedCount = 0;
    }
    const Word vk = Word(message->wParam & 0xFF);
    std::vector<char32_t> chars;
    // Text that came with the key wins over the US table, so other layouts type their own
    // characters, and one key may type several.
    if (!s.KeyText[vk].empty()) {
        const std::u32string typed = Utf8ToUtf32(s.KeyText[vk]);
        chars.assign(typed.begin(), typed.end());
    } else {
        // Uses the states that go with the messages read so far, so a Shift released in the
        // meantime but not yet processed still counts.
        const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
        const bool alt = GetKeyState(VK_MENU) < 0, caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
        if (const char32_t c = CharForKey(vk, shift, ctrl, alt, caps)) chars.push_back(c);
    }
    if (chars.empty()) return false;
    // A system key types WM_SYSCHAR, and the characters inherit the key message's lParam.
    PostCharsFirst(message->hwnd, message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, chars, message->lParam);
    return true;
}

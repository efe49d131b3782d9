/*
 * Checks the conversions between a shortcut value, its text and its separate key and modifiers. A
 * shortcut is a key code joined with modifier bits. The first table must hold in both directions,
 * so its texts are the exact spelling that gets written; the tests after it feed the reader looser
 * and invalid texts.
 */
#include "platform/rtl/shortcuts.h"

#include <gtest/gtest.h>

namespace {

// The texts both ways: written exactly so, and read back to the same value.
TEST(ShortCutText, WritesAndReadsTheKeyNames) {
    // Modifiers are written in the order Shift, Ctrl, Alt. Letters and digits use their upper-case
    // character as the key code.
    const struct {
        const char* text;
        TShortCut value;
    } cases[] = {
        {"F2", VK_F2},
        {"F5", VK_F5},
        {"F6", VK_F6},
        {"F7", VK_F7},
        {"F8", VK_F8},
        {"F12", VK_F12},
        {"F24", VK_F24},
        {"Alt+F4", scAlt | VK_F4},
        {"Ctrl+Ins", scCtrl | VK_INSERT},
        {"Shift+Ctrl+Ins", scShift | scCtrl | VK_INSERT},
        {"Ctrl+Enter", scCtrl | VK_RETURN},
        {"Ctrl+Del", scCtrl | VK_DELETE},
        {"Ctrl+Home", scCtrl | VK_HOME},
        {"Ctrl+End", scCtrl | VK_END},
        {"Ctrl+PgUp", scCtrl | VK_PRIOR},
        {"Ctrl+PgDn", scCtrl | VK_NEXT},
        {"BkSp", VK_BACK},
        {"Tab", VK_TAB},
        {"Esc", VK_ESCAPE},
        {"Space", VK_SPACE},
        {"Left", VK_LEFT},
        {"Up", VK_UP},
        {"Right", VK_RIGHT},
        {"Down", VK_DOWN},
        {"A", 'A'},
        {"Shift+Z", scShift | 'Z'},
        {"0", '0'},
        {"Ctrl+9", scCtrl | '9'},
        {"Num 0", VK_NUMPAD0},
        {"Num 9", VK_NUMPAD9},
        {"Shift+Ctrl+Alt+Del", scShift | scCtrl | scAlt | VK_DELETE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortCutToText(c.value), c.text) << c.value;
        EXPECT_EQ(TextToShortCut(c.text), c.value) << c.text;
    }
}

TEST(ShortCutText, ReadsModifiersInAnyOrderAndCase) {
    EXPECT_EQ(TextToShortCut("Ctrl+Shift+Ins"), scShift | scCtrl | VK_INSERT);
    EXPECT_EQ(TextToShortCut("ctrl+shift+ins"), scShift | scCtrl | VK_INSERT);
    EXPECT_EQ(TextToShortCut("ALT+f4"), scAlt | VK_F4);
    EXPECT_EQ(TextToShortCut("Alt+Ctrl+pgdn"), scAlt | scCtrl | VK_NEXT);
    // A small letter means the key, not a typed character: the result is 'A' without scShift.
    EXPECT_EQ(TextToShortCut("a"), 'A');
}

TEST(ShortCutText, NoneAndUnknownTextsAreZero) {
    // Unreadable text gives scNone rather than an exception. A valid modifier does not survive a
    // bad key, so "Ctrl+Bogus" is not scCtrl, and blanks are not skipped, so " F2" fails too.
    for (const char* text : {"", "(None)", "Ctrl+", "Ctrl+Bogus", "Hyper+A", "F25", "F0", "Ctrl Ins", " F2", "Num 10"})
        EXPECT_EQ(TextToShortCut(text), scNone) << text;
    EXPECT_EQ(ShortCutToText(scNone), "");
    EXPECT_EQ(ShortCutToText(scCtrl), "");             // a modifier without a key
    EXPECT_EQ(ShortCutToText(scCtrl | VK_SHIFT), "");  // a key without a name
}

TEST(ShortCut, CombinesKeyAndModifiers) {
    EXPECT_EQ(ShortCut(VK_F4, {ssAlt}), scAlt | VK_F4);
    // The mouse states ssLeft and ssDouble leave no trace in the value.
    EXPECT_EQ(ShortCut(VK_INSERT, {ssCtrl, ssShift, ssLeft, ssDouble}), scCtrl | scShift | VK_INSERT);
    // 0x100 does not fit the byte of a key code, so the whole shortcut is refused, Ctrl included.
    EXPECT_EQ(ShortCut(0x100, {ssCtrl}), scNone);

    Word key = 0;
    // Starts with a state that must vanish: ShortCutToKey replaces the set instead of adding to
    // it. The second call likewise has to clear the Shift and Alt of the first.
    TShiftState shift{ssLeft};
    ShortCutToKey(scShift | scAlt | VK_DELETE, key, shift);
    EXPECT_EQ(key, VK_DELETE);
    EXPECT_EQ(shift, (TShiftState{ssShift, ssAlt}));
    ShortCutToKey(VK_RETURN, key, shift);
    EXPECT_EQ(key, VK_RETURN);
    EXPECT_TRUE(shift.Empty());
}

}  // namespace

// Keys through the companion, typed as a user types them: Tab, Enter, Esc,
// Insert and Ctrl with the arrows; the data-set shortcuts of the setup
// package; keys typed elsewhere while a palette form is open; and the
// taskbar menu of the application window.
#include "companion_fixture.h"

#include <memory>

#include "lib/foundation/packages/setup_keys.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/text_controls/memo.h"
#include "lib/text_controls/rich_edit.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/rtl/keys.h"
#include "platform/windows/system_menu.h"
#include "tests/support/memory_dataset.h"

namespace {

// An edit bound to a data source, as data-aware edits answer CM_GETDATALINK.
class TLinkedEdit : public TEdit {
public:
    explicit TLinkedEdit(TComponent* owner) : TEdit(owner) {}
    TDataLink Link;
    std::vector<char32_t> Typed;

protected:
    // Answers CM_GETDATALINK with the address of its own link, which is how the companion finds
    // the data set of the focused control. Characters are noted before the edit handles them, so
    // Typed shows all that reached this window.
    void WndProc(TMessage& message) override {
        if (message.Msg == CM_GETDATALINK) {
            message.Result = reinterpret_cast<LRESULT>(&Link);
            return;
        }
        if (message.Msg == WM_CHAR) Typed.push_back(char32_t(message.WParam));
        TEdit::WndProc(message);
    }
};

// A multi-line text bound to a data source, as the data-aware memo and rich
// edit are.
template <class TText>
class TLinkedText : public TText {
public:
    explicit TLinkedText(TComponent* owner) : TText(owner) {}
    TDataLink Link;

protected:
    // The same answer as in TLinkedEdit, for whichever text control is the base. The link stays
    // owned by the control.
    void WndProc(TMessage& message) override {
        if (message.Msg == CM_GETDATALINK) {
            message.Result = reinterpret_cast<LRESULT>(&Link);
            return;
        }
        TText::WndProc(message);
    }
};

// A second form with three linked edits, the first one focused. The tests type on the display, so
// keys pass through the message loop and the companion before they reach a control.
class CompanionKeys : public CompanionTest {
protected:
    void SetUp() override {
        CompanionTest::SetUp();
        MakeMainForm();
        FMain->Show();
        FForm = MakeForm<TCompanionFormA>("FrKeys");
        // The tops are 10, 40 and 70. The edits are made in the order in which Tab is expected to
        // visit them.
        for (int i = 0; i < 3; ++i) {
            auto* edit = new TLinkedEdit(FForm);
            edit->SetParent(FForm);
            edit->SetBounds(10, 10 + 30 * i, 120, 24);
            FEdits.push_back(edit);
        }
        FForm->Show();
        FEdits[0]->SetFocus();
        ProcessPendingMessages();
    }
    // Modifiers go down before the key and up after it, as on a real keyboard. Messages are
    // processed only at the end, when the whole stroke has been typed.
    void Press(Word key, std::initializer_list<Word> modifiers = {}) {
        for (Word m : modifiers) FDisplay->KeyDown(m);
        FDisplay->KeyDown(key);
        FDisplay->KeyUp(key);
        for (Word m : modifiers) FDisplay->KeyUp(m);
        ProcessPendingMessages();
    }
    TWinControl* Focused() const { return Screen->ActiveControl(); }

    TCompanionFormA* FForm = nullptr;
    std::vector<TLinkedEdit*> FEdits;
};

// Ctrl+Down and Ctrl+Up act like Tab and Shift+Tab. Once OnSpecialKeyPress reports a key as
// handled, the companion leaves the focus alone.
TEST_F(CompanionKeys, TabAndCtrlArrowsMoveTheFocusUnlessTheProgramClaimsTheKey) {
    Press(VK_TAB);
    EXPECT_EQ(Focused(), FEdits[1]);
    Press(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(Focused(), FEdits[0]);
    Press(VK_DOWN, {VK_CONTROL});
    EXPECT_EQ(Focused(), FEdits[1]);
    Press(VK_UP, {VK_CONTROL});
    EXPECT_EQ(Focused(), FEdits[0]);
    std::vector<TQzSpecialKeyPress> claimed;
    FForm->CForm->OnSpecialKeyPress = [&](TObject*, TControl*, TQzSpecialKeyPress key, bool& handled) {
        claimed.push_back(key);
        handled = true;
    };
    Press(VK_TAB);
    Press(VK_DOWN, {VK_CONTROL});
    // Neither claimed key moved the focus, and the log below shows that the handler was asked once
    // for each.
    EXPECT_EQ(Focused(), FEdits[0]);
    EXPECT_EQ(claimed, (std::vector<TQzSpecialKeyPress>{skpTab, skpCursorDown}));
}

// Enter moves on only with EnterAsTab set in the setup package, and Ctrl+Enter does not even then.
TEST_F(CompanionKeys, EnterMovesOnOnlyWhenTheSetupSaysSoAndNeverWithCtrl) {
    Press(VK_RETURN);
    EXPECT_EQ(Focused(), FEdits[0]);
    FMain->App->PkgSetup()->Keys().SetEnterAsTab(true);
    Word seen = 0;
    // Notes the key that the form's handler sees, to show that turning Enter into a step to the
    // next control does not hide it from the form.
    FForm->OnKeyDown = [&](TObject*, Word& key, TShiftState) { seen = key; };
    Press(VK_RETURN);
    EXPECT_EQ(Focused(), FEdits[1]);
    EXPECT_EQ(seen, VK_RETURN) << "the form's own key handling sees the Enter";
    Press(VK_RETURN, {VK_CONTROL});
    EXPECT_EQ(Focused(), FEdits[1]);
}

// Esc closes the form only when ActiveEscape is set and no button is on the form. The three
// presses fail on the first condition, fail on the second, and then meet both.
TEST_F(CompanionKeys, EscClosesAFormWithoutButtonsThatAllowsIt) {
    FForm->CForm->SetActiveEscape(false);
    Press(VK_ESCAPE);
    EXPECT_TRUE(FForm->Visible());
    FForm->CForm->SetActiveEscape(true);
    auto* button = new TButton(FForm);
    button->SetParent(FForm);
    button->SetTop(150);
    Press(VK_ESCAPE);
    EXPECT_TRUE(FForm->Visible()) << "a form with buttons leaves Esc to its Cancel button";
    // Removing the button is the only change before the last press, so it alone explains why the
    // form now closes.
    delete button;
    Press(VK_ESCAPE);
    EXPECT_FALSE(FForm->Visible());
    EXPECT_EQ(FForm->ModalResult(), mrCancel);
}

// The edit gives the main form a focused control, so that Esc is typed into the main form and not
// into FrKeys.
TEST_F(CompanionKeys, EscNeverClosesTheMainForm) {
    auto* edit = new TEdit(FMain);
    edit->SetParent(FMain);
    FMain->SetFocus();
    edit->SetFocus();
    ProcessPendingMessages();
    Press(VK_ESCAPE);
    EXPECT_TRUE(FMain->Visible());
}

// The insert mode is shared by the whole program. The two plain presses toggle it twice, so the
// test leaves it as it found it.
TEST_F(CompanionKeys, InsertTogglesTheInsertModeAndCanBeLetThroughToTheControl) {
    const bool before = GetInsertMode();
    std::vector<Word> reached;
    FEdits[0]->OnKeyDown = [&](TObject*, Word& key, TShiftState) { reached.push_back(key); };
    Press(VK_INSERT);
    EXPECT_NE(GetInsertMode(), before);
    // By default the toggle uses the key up, and the edit's own OnKeyDown is not called.
    EXPECT_TRUE(reached.empty()) << "the key was used up";
    Press(VK_INSERT, {VK_SHIFT});
    EXPECT_NE(GetInsertMode(), before) << "Shift+Insert is no toggle";
    // Clearing cancelKey lets the key go on to the control, but the mode is toggled all the same.
    FForm->CForm->OnSpecialKeyPressEx = [](TObject*, TControl*, TQzSpecialKeyPress, bool&, bool& cancelKey) {
        cancelKey = false;
    };
    reached.clear();
    Press(VK_INSERT);
    EXPECT_EQ(GetInsertMode(), before);
    EXPECT_EQ(reached, (std::vector<Word>{VK_INSERT})) << "the control receives the key";
}

// The record goes from Ann to Cid and back to Bob. Bob is then kept by the first answer and
// deleted by the second, which leaves Ann and Cid for the read-only checks.
TEST_F(CompanionKeys, DataShortcutsActOnTheDataSetOfTheFocusedControl) {
    // The data set and its source are local and go before the edit does, so the edit's link has to
    // be cleared at the end of the test.
    TMemoryDataSet dataSet;
    dataSet.AddColumn("Name", ftString, 20);
    for (const char* name : {"Ann", "Bob", "Cid"}) dataSet.AddRow({Variant(String(name))});
    dataSet.Open();
    TDataSource source(nullptr);
    source.SetDataSet(&dataSet);
    FEdits[0]->Link.SetDataSource(&source);
    Press(VK_END, {VK_CONTROL});
    EXPECT_EQ(dataSet.FieldByName("Name")->AsString(), "Cid");
    Press(VK_PRIOR, {VK_CONTROL});
    EXPECT_EQ(dataSet.FieldByName("Name")->AsString(), "Bob");
    FForm->CForm->SetConfirmDelete(true);
    // The first Ctrl+Delete is refused and the second confirmed. There must be an answer for each
    // question, as the list is not checked for being empty.
    std::vector<TQzButtonKind> answers{bkiCancel, bkiOK};
    SetMessageDialogs(
        [&](const TQzMessageBoxRequest&) {
            const TQzButtonKind answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        },
        nullptr, nullptr);
    Press(VK_DELETE, {VK_CONTROL});
    EXPECT_EQ(dataSet.Rows().size(), 3u) << "Cancel keeps the record";
    Press(VK_DELETE, {VK_CONTROL});
    EXPECT_EQ(dataSet.Rows().size(), 2u);
    dataSet.SetReadOnly(true);
    Press(VK_INSERT, {VK_CONTROL});
    // dsBrowse shows that Ctrl+Insert did not start a new record.
    EXPECT_EQ(dataSet.State(), dsBrowse) << "a read-only data set takes no new record";
    Press(VK_HOME, {VK_CONTROL});
    EXPECT_EQ(dataSet.FieldByName("Name")->AsString(), "Ann") << "moves work on a read-only data set";
    FEdits[0]->Link.SetDataSource(nullptr);
}

// In a memo or a rich edit Ctrl+Home and Ctrl+End move the caret through
// the text; the record stays, so what is typed next lands in it. A one-line
// edit leaves them to the record.
TEST_F(CompanionKeys, RecordShortcutsLeaveTheCaretKeysToAMultiLineText) {
    TMemoryDataSet dataSet;
    dataSet.AddColumn("Name", ftString, 20);
    for (const char* name : {"Ann", "Bob", "Cid"}) dataSet.AddRow({Variant(String(name))});
    dataSet.Open();
    TDataSource source(nullptr);
    source.SetDataSet(&dataSet);
    // Runs the same steps on either control. It takes the link separately because TCustomMemo, the
    // common base, has none.
    const auto check = [&](TCustomMemo& text, TDataLink& link) {
        // Puts the data set on Bob, the middle record, so that a wrong move in either direction
        // would show.
        dataSet.First();
        dataSet.Next();
        text.SetParent(FForm);
        text.SetBounds(140, 10, 200, 80);
        text.SetText("first line\nsecond line");
        link.SetDataSource(&source);
        text.SetFocus();
        // The caret starts at neither end of the text, so both Ctrl+End and Ctrl+Home have to move
        // it.
        text.SetSelStart(3);
        ProcessPendingMessages();
        Press(VK_END, {VK_CONTROL});
        EXPECT_EQ(dataSet.FieldByName("Name")->AsString(), "Bob") << "no other record";
        EXPECT_EQ(text.SelStart(), static_cast<int>(text.Text().size())) << "the caret at the end of the text";
        Press(VK_HOME, {VK_CONTROL});
        EXPECT_EQ(dataSet.FieldByName("Name")->AsString(), "Bob");
        EXPECT_EQ(text.SelStart(), 0);
        // Clears the link before the text control and the data set go.
        link.SetDataSource(nullptr);
    };
    {
        SCOPED_TRACE("memo");
        // Deleted at the end of the block, before the form that owns it, so the rich edit below is
        // tested without the memo.
        std::unique_ptr<TLinkedText<TQzMemo>> memo(new TLinkedText<TQzMemo>(FForm));
        check(*memo, memo->Link);
    }
    {
        SCOPED_TRACE("rich edit");
        std::unique_ptr<TLinkedText<TQzRichEdit>> rich(new TLinkedText<TQzRichEdit>(FForm));
        check(*rich, rich->Link);
    }
    // The data set is still on Bob; now that a one-line edit has the focus, the same Ctrl+End
    // moves the record to Cid.
    FEdits[0]->SetFocus();
    FEdits[0]->Link.SetDataSource(&source);
    Press(VK_END, {VK_CONTROL});
    EXPECT_EQ(dataSet.FieldByName("Name")->AsString(), "Cid");
    FEdits[0]->Link.SetDataSource(nullptr);
}

// The focus and the activation stay with FrKeys while the palette runs, yet keys typed there go to
// the palette as key events and characters, just as they were typed.
TEST_F(CompanionKeys, KeysTypedElsewhereWhileAPaletteRunsReachItAsTheKeysTheyAre) {
    auto* palette = MakeForm<TCompanionFormB>("FrPalette", "    Style = fmsNoBorder\n");
    std::vector<char32_t> typed;
    std::vector<Word> pressed;
    palette->OnKeyPress = [&](TObject*, char32_t& key) { typed.push_back(key); };
    palette->OnKeyDown = [&](TObject*, Word& key, TShiftState) { pressed.push_back(key); };
    PostMessage(FEdits[0]->Handle(), WM_NULL, 0, 0);
    TModalResult result = mrNone;
    // The keys are typed once the palette's loop runs.
    SetTimer(nullptr, 0, 10, [&](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        FDisplay->KeyDown(VK_LEFT);
        FDisplay->KeyUp(VK_LEFT);
        // Typing "a" makes both a key press with the code 'A' and the character 'a', so it appears
        // once in each list.
        FDisplay->TypeText("a");
        FDisplay->KeyDown(VK_ESCAPE);
        FDisplay->KeyUp(VK_ESCAPE);
    });
    result = palette->CForm->RunPalette();
    EXPECT_EQ(result, mrCancel) << "Esc closed it";
    EXPECT_EQ(pressed, (std::vector<Word>{VK_LEFT, 'A', VK_ESCAPE}));
    // Only 'a' and the Esc character, 27, may arrive. The Left key's code is 37, which is also the
    // code of '%', so taking the key code for a character would add a '%'.
    EXPECT_EQ(typed, (std::vector<char32_t>{U'a', char32_t(27)})) << "no character made of the Left key's code";
    EXPECT_TRUE(FEdits[0]->Typed.empty()) << "the focused control got none of them";
    EXPECT_EQ(GetActiveWindow(), FForm->Handle()) << "the palette never took the activation";
}

// A key sent over to a palette takes its own characters along and no
// other: a character typed as text right after it (an accented letter
// with no key of its own) is not lost with it.
TEST_F(CompanionKeys, AKeySentToAPaletteTakesOnlyItsOwnCharacters) {
    auto* palette = MakeForm<TCompanionFormB>("FrPalette", "    Style = fmsNoBorder\n");
    std::vector<Word> pressed;
    palette->OnKeyDown = [&](TObject*, Word& key, TShiftState) { pressed.push_back(key); };
    PostMessage(FEdits[0]->Handle(), WM_NULL, 0, 0);
    SetTimer(nullptr, 0, 10, [&](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        FDisplay->KeyDown(VK_LEFT);
        FDisplay->KeyUp(VK_LEFT);
        // The two bytes are the UTF-8 form of U+00E9: 3 * 64 + 41 = 233, or E9 in hexadecimal.
        FDisplay->TypeText("\xC3\xA9");
        FDisplay->KeyDown(VK_ESCAPE);
        FDisplay->KeyUp(VK_ESCAPE);
    });
    EXPECT_EQ(palette->CForm->RunPalette(), mrCancel);
    EXPECT_EQ(pressed, (std::vector<Word>{VK_LEFT, VK_ESCAPE}));
    // Exactly one character: neither Left nor Esc left one behind in the edit.
    EXPECT_EQ(FEdits[0]->Typed, std::vector<char32_t>{U'\u00E9'}) << "the letter went where text goes";
}

// The application window has a system menu of its own that stands for the main form's. The
// commands are renumbered, their states follow the main form, and choosing one acts on that form.
TEST_F(CompanionKeys, TheTaskbarMenuCopiesTheMainFormsMenuAndFollowsItsState) {
    HMENU menu = GetSystemMenu(Application->Handle(), false);
    const int count = GetMenuItemCount(menu);
    ASSERT_GT(count, 0);
    std::vector<UINT> ids;
    for (int i = 0; i < count; ++i) {
        MENUITEMINFO info;
        info.fMask = MIIM_ID | MIIM_FTYPE;
        // With true the item is looked up by its position, here to list the whole menu; the state
        // lookup below passes false and finds an item by its command.
        ASSERT_TRUE(GetMenuItemInfo(menu, UINT(i), true, &info));
        // Separators are noted as 0, so their ids cannot be taken for a command.
        ids.push_back(info.fType == MFT_SEPARATOR ? 0 : info.wID);
    }
    // The main form has a border: its own menu, renumbered.
    for (const UINT renumbered : {0xFFF0u, 0xFFF2u, 0xFFF3u, 0xFFF4u, 0xFFF5u})
        EXPECT_NE(std::find(ids.begin(), ids.end(), renumbered), ids.end()) << std::hex << renumbered;
    EXPECT_NE(std::find(ids.begin(), ids.end(), UINT(SC_CLOSE)), ids.end());
    // Reads the state afresh at each call, as it changes with the main form's window state.
    auto state = [&](UINT id) {
        MENUITEMINFO info;
        info.cbSize = MenuItemInfoShortSize;
        info.fMask = MIIM_STATE;
        GetMenuItemInfo(menu, id, false, &info);
        return info.fState;
    };
    FMain->SetWindowState(wsMaximized);
    ProcessPendingMessages();
    // A maximised form can be restored but not maximised again; the checks after wsNormal expect
    // the reverse.
    EXPECT_EQ(state(0xFFF3), UINT(MFS_GRAYED)) << "maximize";
    EXPECT_EQ(state(0xFFF0), UINT(MFS_ENABLED)) << "restore";
    FMain->SetWindowState(wsNormal);
    ProcessPendingMessages();
    EXPECT_EQ(state(0xFFF3), UINT(MFS_ENABLED));
    EXPECT_EQ(state(0xFFF0), UINT(MFS_GRAYED));
    // Sent to the application window, not to the form, as the taskbar does when its menu is used.
    SendMessage(Application->Handle(), WM_SYSCOMMAND, 0xFFF3, 0);
    ProcessPendingMessages();
    EXPECT_EQ(FMain->WindowState(), wsMaximized) << "the menu's Maximize reaches the main form";
}

}  // namespace

namespace {

using CompanionTaskbar = CompanionTest;

// A form without a border has no usable menu to copy, so the full list is built, in a fixed order.
TEST_F(CompanionTaskbar, AFramelessMainFormGetsTheSixCommandsAndASeparator) {
    MakeMainForm("    Style = fmsNoBorder\n");
    HMENU menu = GetSystemMenu(Application->Handle(), false);
    std::vector<String> texts;
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[256] = {};
        MENUITEMINFO info;
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
        // The item's text is written to this buffer and cch gives its size. The buffer is cleared
        // for each item, so no text is carried over.
        info.dwTypeData = text;
        info.cch = sizeof text;
        ASSERT_TRUE(GetMenuItemInfo(menu, UINT(i), true, &info));
        texts.push_back(info.fType == MFT_SEPARATOR ? String("-") : String(text));
        ids.push_back(info.wID);
    }
    EXPECT_EQ(texts,
              (std::vector<String>{"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "-", "&Close\tAlt+F4"}));
    // Matches the texts above one by one: 0xFFF0 is Restore, 0xFFF5 Move, 0xFFF4 Size, 0xFFF2
    // Minimize and 0xFFF3 Maximize. The separator has the id 0.
    EXPECT_EQ(ids, (std::vector<UINT>{0xFFF0, 0xFFF5, 0xFFF4, 0xFFF2, 0xFFF3, 0, UINT(SC_CLOSE)}));
}

}  // namespace

#include "companion_host.h"

namespace {

using CompanionEmbeddedKeys = CompanionTest;

// The edit sits on a form embedded in the main form, so that the main form's window is the active
// one. The key events still have to reach the embedded form's own handlers.
TEST_F(CompanionEmbeddedKeys, KeysOfAnEmbeddedFormsControlsReachThatFormAsTyped) {
    MakeMainForm();
    auto* host = new TTestHost(FMain);
    host->SetParent(FMain);
    host->SetBounds(0, 0, 300, 200);
    FMain->Show();
    auto* inner = MakeForm<TCompanionFormA>("FrInner");
    auto* edit = new TEdit(inner);
    edit->SetParent(inner);
    // Shown through the lists, not by Show(), so that the form is embedded in the host.
    host->WindowsLists()->ShowForm(1, inner, nullptr, true, 0, bttSelect);
    edit->SetFocus();
    ProcessPendingMessages();
    std::vector<Word> pressed;
    std::vector<char32_t> typed;
    inner->OnKeyDown = [&](TObject*, Word& key, TShiftState) { pressed.push_back(key); };
    inner->OnKeyPress = [&](TObject*, char32_t& key) { typed.push_back(key); };
    // Delete's key code is the code of '.'.
    FDisplay->KeyDown(VK_DELETE);
    FDisplay->KeyUp(VK_DELETE);
    FDisplay->TypeText("b");
    ProcessPendingMessages();
    // Delete gives a key press but no character, while "b" gives the key 'B' and the character
    // 'b'.
    EXPECT_EQ(pressed, (std::vector<Word>{VK_DELETE, 'B'}));
    EXPECT_EQ(typed, (std::vector<char32_t>{U'b'})) << "the character typed, not one made of the key code";
    EXPECT_TRUE(FMain->KeyPreview()) << "the main form's preview is given back";
    // Must be paired with EndDropDown(). Between the two "c" is typed, and the count of characters
    // staying at 1 shows that the embedded form did not see it.
    BeginDropDown();
    FDisplay->TypeText("c");
    ProcessPendingMessages();
    EndDropDown();
    EXPECT_EQ(typed.size(), 1u) << "nothing is forwarded while a drop-down list is open";
    // Ends the embedding before TearDown deletes the inner form and then the main form, which owns
    // the host.
    host->WindowsLists()->CloseAll();
}

// The key concerns both the embedded form and the main form around it, and only one of them may
// act on it.
TEST_F(CompanionEmbeddedKeys, TabInAnEmbeddedFormMovesToItsNextControlOnce) {
    MakeMainForm();
    auto* host = new TTestHost(FMain);
    host->SetParent(FMain);
    host->SetBounds(0, 0, 300, 200);
    FMain->Show();
    auto* inner = MakeForm<TCompanionFormA>("FrInner");
    std::vector<TEdit*> edits;
    // Three edits, so that a Tab handled twice would show: the focus would be on the third one and
    // not on the second.
    for (int i = 0; i < 3; ++i) {
        auto* edit = new TEdit(inner);
        edit->SetParent(inner);
        edit->SetBounds(10, 10 + 30 * i, 100, 21);
        edits.push_back(edit);
    }
    host->WindowsLists()->ShowForm(1, inner, nullptr, true, 0, bttSelect);
    edits[0]->SetFocus();
    ProcessPendingMessages();
    FDisplay->KeyDown(VK_TAB);
    FDisplay->KeyUp(VK_TAB);
    ProcessPendingMessages();
    EXPECT_EQ(GetFocus(), edits[1]->Handle()) << "one Tab, one step";
    host->WindowsLists()->CloseAll();
}

}  // namespace

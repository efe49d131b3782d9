// The page control's Value: which tab a value selects, the events of a
// change and the rollback when one of them refuses or fails, the typed text
// of the active page applied first, the data type, the required check, and
// the tabs that privileges and states leave out.
#include <vector>

#include "lib/application/form_companion.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/runtime/master_messages.h"
#include "page_control_fixture.h"
#include "platform/classes/properties.h"
#include "platform/classes/string_list.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/rtl/exceptions.h"

namespace {

// An edit whose typed text becomes its value when the form commits it;
// the text "bad" cannot.
class TCommitEdit : public TEdit {
public:
    explicit TCommitEdit(TComponent* owner) : TEdit(owner) {}
    // The text of the last successful commit; a refused one leaves it as it was.
    String Committed;

protected:
    // The commit request arrives as a window message whose WParam names the command. It is handled
    // completely here, and everything else goes on to TEdit.
    void WndProc(TMessage& message) override {
        if (message.Msg == MasterMessage() && message.WParam == WPARAM(mmcCommitValue)) {
            // Thrown before Committed is assigned, and it travels out through the SetValue call
            // that asked for the commit.
            if (Text() == "bad") throw Exception("Not a value");
            Committed = Text();
            return;
        }
        TEdit::WndProc(message);
    }
};

// Gives null if the tab has no page of this class. The index is not checked, and the tests here
// select a tab before they ask for its page.
TQzTabSheet* PageOf(TQzPageControl* pages, int index) {
    return As<TQzTabSheet>(pages->GetTabPage(pages->Tabs()->Items(index)));
}

TEST_F(PageControlTest, ValueSelectsTheFirstTabWithThatTextInAnyCase) {
    TQzPageControl* pages = NewPages({"orders", "Stock", "", "stock"});
    struct TCase {
        const char* value;
        int active;  // -1: none
    };
    // "stock" takes tab 1 although tab 3 has the same text, as the first match wins. "2" reaches
    // tab 2 by its index because that tab's text is empty, while "3" finds nothing because tab 3
    // has a text of its own.
    const TCase cases[] = {
        {"ORDERS", 0}, {"stock", 1}, {"2", 2}, {"3", -1}, {"nothing", -1}, {"Orders", 0},
    };
    // All cases run on one control, so the final "Orders" also shows that two misses in a row do
    // not block a later match.
    for (const TCase& c : cases) {
        pages->SetValue(String(c.value));
        EXPECT_EQ(pages->ActiveTab(), c.active < 0 ? nullptr : Tab(pages, c.active)) << c.value;
        EXPECT_EQ(VarToStr(pages->Value()), c.value) << "the value is kept as given";
    }
    // Null matches no tab, not even the one whose text is empty.
    pages->SetValue(Null());
    EXPECT_EQ(pages->ActiveTab(), nullptr);
}

TEST_F(PageControlTest, ValueIsPublishedButFormFilesKeepItAsXValue) {
    TQzPageControl* pages = NewPages({"a", "b"});
    // Goes through the property's type information instead of the setter, the way streaming code
    // reaches published properties.
    const TPropInfo* prop = GetPropInfo(pages, "Value");
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->Kind(), tkVariant);
    // A writer that asks IsStored leaves Value out.
    EXPECT_FALSE(prop->IsStored(pages));
    prop->SetVariant(pages, Variant(String("b")));
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 1));
    EXPECT_EQ(VarToStr(prop->GetVariant(pages)), "b");
}

TEST_F(PageControlTest, EachSelectedTabShowsItsOwnPageAndAValueWithoutTabHidesThemAll) {
    TQzPageControl* pages = NewPages({"a", "b", "c"});
    pages->SetValue(String("a"));
    TQzTabSheet* first = PageOf(pages, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->PageShown());
    pages->SetValue(String("b"));
    TQzTabSheet* second = PageOf(pages, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(second->PageShown());
    EXPECT_FALSE(first->PageShown());
    EXPECT_EQ(second->BoundsRect(), pages->GetSheetRect());
    // Tab and page must point at each other: the tab holds the page's id, and the page gives back
    // its tab.
    EXPECT_EQ(Tab(pages, 1)->PageId(), second->Id());
    EXPECT_EQ(second->GetTabItem(), Tab(pages, 1));

    // A value no tab has is still accepted; it hides the page shown last without freeing it, so
    // both pointers stay usable below.
    pages->SetValue(String("zzz"));
    EXPECT_EQ(pages->ActiveTab(), nullptr);
    EXPECT_FALSE(first->PageShown());
    EXPECT_FALSE(second->PageShown());
}

TEST_F(PageControlTest, EventsFireOnceForAChangeAndNotAtAllForTheSameValue) {
    TQzPageControl* pages = NewPages({"a", "b"});
    std::vector<String> log;
    pages->OnChanging = [&](TObject*, const Variant& oldValue, const Variant& newValue, bool&) {
        log.push_back("changing " + VarToStr(oldValue) + ">" + VarToStr(newValue));
    };
    pages->OnValidate = [&](TObject*) { log.push_back("validate"); };
    pages->OnShowPage = [&](TObject*) { log.push_back("show"); };
    pages->OnChange = [&](TObject*) { log.push_back("change"); };
    pages->SetValue(String("b"));
    // Nothing stands before the ">" because the control had no value yet, which prints as empty
    // text. The order matters too: asking and validating come before the page is shown, and
    // OnChange comes last.
    const std::vector<String> expected{"changing >b", "validate", "show", "change"};
    EXPECT_EQ(log, expected);
    log.clear();
    pages->SetValue(String("b"));
    EXPECT_TRUE(log.empty());
}

TEST_F(PageControlTest, RefusedOrFailedChangeKeepsTheOldValueTabAndPage) {
    TQzPageControl* pages = NewPages({"a", "b"});
    pages->SetValue(String("a"));
    TQzTabSheet* page = PageOf(pages, 0);
    bool allow = false;
    // Reads allow through a reference, so changing the variable later changes the answer without a
    // new handler.
    pages->OnChanging = [&](TObject*, const Variant&, const Variant&, bool& allowChange) { allowChange = allow; };
    // A refusal by OnChanging is silent: SetValue returns normally and nothing has moved.
    pages->SetValue(String("b"));
    EXPECT_EQ(VarToStr(pages->Value()), "a");
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 0));
    EXPECT_TRUE(page->PageShown());

    // OnChanging has to agree now, or the change would stop before it reached OnValidate.
    allow = true;
    pages->OnValidate = [](TObject*) { throw Exception("refused"); };
    // Unlike a refusal, an exception reaches the caller, but only after the value, the tab and the
    // page are back to "a".
    EXPECT_THROW(pages->SetValue(String("b")), Exception);
    EXPECT_EQ(VarToStr(pages->Value()), "a");
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 0));
    EXPECT_TRUE(page->PageShown());

    pages->OnValidate = nullptr;
    pages->SetValue(String("b"));
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 1)) << "a later change goes through";
}

TEST_F(PageControlTest, TheActivePagesTypedTextIsAppliedBeforeTheChange) {
    TQzPageControl* pages = NewPages({"a", "b"});
    // Owned by the form, which frees it, so no pointer is kept.
    new TQzCForm(Form);
    pages->SetValue(String("a"));
    auto* edit = new TCommitEdit(Form);
    edit->SetParent(PageOf(pages, 0));
    edit->SetBounds(5, 5, 80, 20);
    Settle();
    edit->SetFocus();
    // The rest of the test is about text in the focused edit, so it stops here if the focus went
    // elsewhere.
    ASSERT_EQ(Form->ActiveControl(), edit);

    std::vector<String> log;
    // Records what was committed at the moment OnChanging runs; seeing "typed" there proves that
    // the commit came first.
    pages->OnChanging = [&](TObject*, const Variant&, const Variant&, bool&) {
        log.push_back("changing after " + edit->Committed);
    };
    edit->SetText("typed");
    pages->SetValue(String("b"));
    EXPECT_EQ(log, std::vector<String>{"changing after typed"});

    pages->SetValue(String("a"));
    edit->SetFocus();
    edit->SetText("bad");
    // The edit refuses to commit "bad", and its exception calls off the whole change.
    EXPECT_THROW(pages->SetValue(String("b")), Exception);
    EXPECT_EQ(VarToStr(pages->Value()), "a");
    EXPECT_TRUE(PageOf(pages, 0)->PageShown());

    // With the check off the change no longer asks the edit to commit. Committed still holds
    // "typed" from the first round although the edit now shows "later", and that is what the log
    // repeats.
    pages->SetCheckValuesPending(false);
    log.clear();
    edit->SetText("later");
    pages->SetValue(String("b"));
    EXPECT_EQ(log, std::vector<String>{"changing after typed"}) << "the edit's text is left alone";
}

TEST_F(PageControlTest, StartEditFiresOnceWhileTheControlKeepsTheFocus) {
    TQzPageControl* pages = NewPages({"a", "b", "c"});
    // Gives the focus somewhere else to go.
    auto* other = new TButton(Form);
    other->SetParent(Form);
    other->SetBounds(10, 250, 60, 24);
    Settle();
    int starts = 0;
    pages->OnStartEdit = [&](TObject*) { ++starts; };
    pages->SetFocus();
    pages->SetValue(String("b"));
    pages->SetValue(String("c"));
    // Two changes within one stay of the focus count as a single edit.
    EXPECT_EQ(starts, 1);
    other->SetFocus();
    EXPECT_FALSE(pages->EditStarted());
    // Losing the focus ended the edit, so the next change starts a new one and the count reaches
    // 2.
    pages->SetValue(String("a"));
    EXPECT_EQ(starts, 2);
}

TEST_F(PageControlTest, DataTypeConvertsTheValueAndRefusesBlobs) {
    TQzPageControl* pages = NewPages({"1", "2"});
    pages->SetValue(String("2"));
    // The current value is converted along with the type: the text "2" becomes the number 2 and
    // still finds the same tab.
    pages->SetDataType(dtyInteger);
    EXPECT_EQ(pages->Value().VType(), varInteger);
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 1));
    for (TQzDataType blob : {dtyBinary, dtyMemo}) {
        // The refusal must leave the earlier type in place.
        EXPECT_THROW(pages->SetDataType(blob), Exception) << blob;
        EXPECT_EQ(pages->DataType(), dtyInteger);
    }
    // The number is compared with the tabs' texts, so 1 selects the tab "1" at index 0 and not the
    // tab at index 1.
    pages->SetValue(1);
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 0));
}

TEST_F(PageControlTest, RequiredControlWithoutValueFailsTheCheck) {
    TQzPageControl* pages = NewPages({"a"});
    EXPECT_NO_THROW(SendMasterMessage(pages, mmcValidate, 0)) << "not required";
    pages->SetRequired(true);
    // A try block instead of EXPECT_THROW, because the message is checked too; FAIL leaves the
    // test if nothing was thrown.
    try {
        SendMasterMessage(pages, mmcValidate, 0);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "(Pages1) Required value.") << "the caption label names the control";
    }
    pages->SetValue(String("a"));
    EXPECT_NO_THROW(SendMasterMessage(pages, mmcValidate, 0));
}

TEST_F(PageControlTest, HidingTheActiveTabSelectsTheNextUsableOneElseTheOneBefore) {
    TQzPageControl* pages = NewPages({"a", "b", "c", "d"});
    // Puts an unusable tab right after the active one, so the search has something to skip.
    Tab(pages, 2)->SetReadOnly(true);
    pages->SetValue(String("b"));
    Tab(pages, 1)->SetVisible(false);
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 3)) << "c is read-only";
    // Nothing usable follows d, so the search turns back: c is read-only and b is hidden, which
    // leaves a.
    Tab(pages, 3)->SetVisible(false);
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 0));
    Tab(pages, 1)->SetVisible(true);
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 0)) << "showing a tab moves nothing";
}

TEST_F(PageControlTest, PrivilegesHideTabsOrMakeTheirPagesReadOnly) {
    TQzCApplication* application = NewApplication();
    TQzPageControl* pages = NewPages({"a", "b", "c"});
    // One object serves both tabs with its id changed in between, so the test relies on
    // SetPrivilege taking over the id at the time of the call.
    TQzPrivilege privilege;
    privilege.SetId(1);
    Tab(pages, 1)->SetPrivilege(&privilege);
    privilege.SetId(2);
    Tab(pages, 2)->SetPrivilege(&privilege);
    // Level 0 hides the tab and level 1 leaves it visible with a page that cannot be edited.
    SetLevel(application, 1, 0);
    SetLevel(application, 2, 1);
    // The levels were set after the tabs got their privileges, so the control has to work out its
    // state again.
    pages->UpdateState();

    const std::vector<TQzTabControl*> shown{Tab(pages, 0), Tab(pages, 2)};
    EXPECT_EQ(pages->VisibleTabs(), shown);
    pages->SetValue(String("b"));
    EXPECT_EQ(pages->ActiveTab(), nullptr) << "a hidden tab cannot be selected";

    pages->SetValue(String("c"));
    ASSERT_EQ(pages->ActiveTab(), Tab(pages, 2));
    TQzTabSheet* page = PageOf(pages, 2);
    EXPECT_FALSE(page->IsAllowed()) << "level 1 reads only";
    // The qualified call reads the window's own enabled flag and bypasses any version of Enabled
    // in the sheet class.
    EXPECT_FALSE(page->TWinControl::Enabled());
    pages->SetValue(String("a"));
    EXPECT_TRUE(PageOf(pages, 0)->IsAllowed());
}

TEST_F(PageControlTest, TabsTakeNumberedCaptionsOrTheLinesOfAList) {
    TQzPageControl* pages = NewPages({});
    pages->Tabs()->Add();
    pages->Tabs()->Add();
    EXPECT_EQ(Tab(pages, 0)->GetDescription(), "TQzTabsControl0");
    EXPECT_EQ(Tab(pages, 1)->GetDescription(), "TQzTabsControl1");
    TStringList lines;
    lines.Add("Orders");
    lines.Add("Stock");
    lines.Add("Customers");
    // Assigning replaces the two tabs from above instead of adding to them, hence 3 and not 5.
    pages->Tabs()->Assign(&lines);
    ASSERT_EQ(pages->Tabs()->Count(), 3);
    EXPECT_EQ(Tab(pages, 2)->GetDescription(), "Customers");
    EXPECT_EQ(Tab(pages, 2)->Value(), "2") << "a tab without a value of its own is selected by its index";
    EXPECT_EQ(pages->VisibleTabs().size(), 3u);
}

}  // namespace

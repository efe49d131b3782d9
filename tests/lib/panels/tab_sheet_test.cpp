// Pages and their tab items: each frees the other, in every order, without
// freeing anything twice (page Id 0 included); pages are made on demand with
// Ids from their names; a control asks to be shown; and a page control with
// its tabs, pages and value survives a text form file.
#include <functional>

#include "lib/foundation/runtime/master_messages.h"
#include "page_control_fixture.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/controls/stock/button.h"
#include "platform/rtl/streams.h"

// A designed form's class, as the form designer makes one.
class TDesignedForm : public TForm {
    QZ_OBJECT(TDesignedForm, TForm)
public:
    using TForm::TForm;
};
// The paste test needs a form whose class is not plain TForm. The tests that read whole form files
// use plain TForm, where pages do load.
QZ_DEFINE_CLASS(TDesignedForm)

namespace {

// Says when it goes.
class TWatchedButton : public TButton {
public:
    // The counter is held by reference and must outlive the button. One step per destruction lets
    // a test tell a button left behind from one that was freed.
    TWatchedButton(TComponent* owner, int& freed) : TButton(owner), FFreed(freed) {}
    ~TWatchedButton() override { ++FFreed; }

private:
    int& FFreed;
};

class TabSheetTest : public PageControlTest {
protected:
    // Tabs a, b, c; the pages of a and b made (Ids 0 and 1), b active, a
    // watched button on each of the two pages.
    TQzPageControl* PagesWithTwoSheets() {
        TQzPageControl* pages = NewPages({"a", "b", "c"});
        // A page is made when its tab is first selected, so the order of these two calls gives a
        // the Id 0 and b the Id 1. c is left without a page.
        pages->SetValue(String("a"));
        pages->SetValue(String("b"));
        for (int i = 0; i < 2; ++i) {
            // The form owns the button while the page is its parent. Freeing the page has to free
            // the button and also take it off the form's list, or the form would free it again.
            auto* button = new TWatchedButton(Form, ButtonsFreed);
            button->SetParent(Page(pages, i));
        }
        return pages;
    }
    // Goes through the tab's PageId, so the index counts tabs, not pages; the two differ as soon
    // as a tab has no page.
    static TQzTabSheet* Page(TQzPageControl* pages, int index) { return pages->FindPage(Tab(pages, index)->PageId()); }

    // Adds up over a whole test, across several page controls, unless the test sets it back.
    int ButtonsFreed = 0;
};

// Ids count up from 0 as pages are made, which makes 0 a valid Id and -1 the mark of a tab without
// a page.
TEST_F(TabSheetTest, PagesGetIdsInTheOrderTheyAreMade) {
    TQzPageControl* pages = PagesWithTwoSheets();
    EXPECT_EQ(Tab(pages, 0)->PageId(), 0);
    EXPECT_EQ(Tab(pages, 1)->PageId(), 1);
    EXPECT_EQ(Tab(pages, 2)->PageId(), -1) << "never shown, no page";
    ASSERT_EQ(pages->Pages().size(), 2u);
    EXPECT_EQ(Page(pages, 0)->GetTabItem(), Tab(pages, 0));
    EXPECT_EQ(pages->NextPageId(), 2);
    struct TCase {
        const char* name;
        Integer id;
    };
    // A number at the end of the name is used if no page has it yet: 7 is free, but 1 belongs to
    // b, so the next Id 2 is given. Names without a number at the end, such as 12x, also get 2.
    // Asking reserves nothing, since 2 is still the answer after 7 was returned.
    const TCase cases[] = {{"TabSheet7", 7}, {"TabSheet1", 2}, {"Sheet", 2}, {"", 2}, {"12x", 2}};
    for (const TCase& c : cases) EXPECT_EQ(pages->PageIdFromName(c.name), c.id) << c.name;
}

TEST_F(TabSheetTest, FreeingATabFreesItsPageWithItsControls) {
    TQzPageControl* pages = PagesWithTwoSheets();
    // Deleting the tab alters the indexes at once: from here on Tab(pages, 0) is b. Page Ids do
    // not move up, so b's page keeps Id 1.
    delete Tab(pages, 0);
    EXPECT_EQ(ButtonsFreed, 1);
    ASSERT_EQ(pages->Pages().size(), 1u);
    EXPECT_EQ(pages->Pages().front()->Id(), 1);
    EXPECT_EQ(pages->Tabs()->Count(), 2);
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 0)) << "b, now first, stays active";
    EXPECT_TRUE(pages->Pages().front()->PageShown());
}

TEST_F(TabSheetTest, FreeingAPageFreesItsTab) {
    TQzPageControl* pages = PagesWithTwoSheets();
    // Kept before the page goes, because Tab(pages, 1) would then be c. Afterwards the pointer
    // serves only to be looked up in the list.
    TQzTabControl* b = Tab(pages, 1);
    delete Page(pages, 1);
    EXPECT_EQ(ButtonsFreed, 1);
    EXPECT_EQ(pages->Tabs()->Count(), 2);
    EXPECT_EQ(pages->Tabs()->IndexOfItem(b), -1);
    // No neighbour is selected in place of the lost tab; the control is left without an active
    // one.
    EXPECT_EQ(pages->ActiveTab(), nullptr) << "the active tab went with its page";
    EXPECT_EQ(pages->VisibleTabs().size(), 2u);
}

// Id 0 is where a test for "has a page" can go wrong if it treats 0 as none. It is tried from both
// directions: freeing the tab must free the page, and freeing the page on a mode change must not
// take a tab along.
TEST_F(TabSheetTest, PageIdZeroIsFreedOnceAndOnlyWithItsOwnTab) {
    TQzPageControl* pages = PagesWithTwoSheets();
    ASSERT_EQ(Tab(pages, 0)->PageId(), 0);
    // Freeing the item of page 0 frees that page once.
    delete Tab(pages, 0);
    EXPECT_EQ(ButtonsFreed, 1);
    EXPECT_EQ(pages->Pages().size(), 1u);
    EXPECT_EQ(pages->Tabs()->Count(), 2);

    // A page whose Id is 0 going by a mode change leaves every tab alone.
    TQzPageControl* other = PagesWithTwoSheets();
    other->SetMode(pmoTabs);
    EXPECT_EQ(other->Tabs()->Count(), 3) << "the tab of page 0 stays";
    EXPECT_TRUE(other->Pages().empty());
    // One button went with the deleted tab of the first control and two with the pages of the
    // second. The first control still has its page b.
    EXPECT_EQ(ButtonsFreed, 3);
}

// In tab mode controls lie directly on the page control, with no page between. Going over to pages
// frees them, while the tabs stay because both modes use them.
TEST_F(TabSheetTest, ModeChangeAtRunTimeFreesPagesAndChildControls) {
    TQzPageControl* pages = NewPages({"a", "b"});
    pages->SetMode(pmoTabs);
    auto* child = new TWatchedButton(Form, ButtonsFreed);
    child->SetParent(pages);
    pages->SetValue(String("b"));
    EXPECT_EQ(pages->GetActivePage(), nullptr) << "no pages in tab mode";
    pages->SetMode(pmoPages);
    EXPECT_EQ(ButtonsFreed, 1);
    EXPECT_EQ(pages->Tabs()->Count(), 2);
}

// Leaving page mode frees the pages and must set each tab's PageId back to -1. A tab that kept its
// old Id would point to a page that is gone and would not get a new one.
TEST_F(TabSheetTest, TabsGetNewPagesAfterTheModeWasChangedBack) {
    TQzPageControl* pages = PagesWithTwoSheets();
    pages->SetMode(pmoTabs);
    pages->SetMode(pmoPages);
    EXPECT_EQ(Tab(pages, 0)->PageId(), -1);
    ASSERT_EQ(pages->Pages().size(), 1u) << "the active tab b gets a new page at once";
    EXPECT_EQ(pages->Pages().front()->GetTabItem(), Tab(pages, 1));
    // a was not active at the mode change, so its page is made only now, on selection, as for a
    // tab shown for the first time.
    pages->SetValue(String("a"));
    auto* page = As<TQzTabSheet>(pages->GetActivePage());
    ASSERT_NE(page, nullptr) << "the tab of a freed page gets a new one";
    EXPECT_TRUE(page->PageShown());
    EXPECT_EQ(page->GetTabItem(), Tab(pages, 0));
    EXPECT_EQ(pages->Pages().size(), 2u);
}

// At design time the change is refused with an exception while a page holds controls, since it
// would free them. At run time the same call goes through and frees them.
TEST_F(TabSheetTest, DesignedControlChangesModeOnlyWhileItsPagesAreEmpty) {
    TQzPageControl* pages = PagesWithTwoSheets();
    pages->SetDesigning(true);
    try {
        pages->SetMode(pmoTabs);
        // FAIL returns from the test and throws nothing by default, so the catch below does not
        // swallow it.
        FAIL() << "changed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "(Pages1) To change mode it must be empty.");
    }
    // The refusal has to come before anything is changed: mode and buttons are as they were.
    EXPECT_EQ(pages->Mode(), pmoPages);
    EXPECT_EQ(ButtonsFreed, 0);
    // Empty means that no page holds a control. The pages themselves may stay and are freed by the
    // mode change.
    delete Page(pages, 0)->Controls(0);
    delete Page(pages, 1)->Controls(0);
    pages->SetMode(pmoTabs);
    EXPECT_EQ(pages->Mode(), pmoTabs);
    EXPECT_TRUE(pages->Pages().empty());
}

TEST_F(TabSheetTest, EverythingGoesOnceInAnyOrder) {
    struct TCase {
        const char* name;
        // Takes apart some of the objects; whatever is left goes with the form afterwards.
        std::function<void(TQzPageControl*)> free;
    };
    // The cases start from different ends of the same structure of form, control, tabs and pages.
    // Since a tab and its page free each other, each side must drop its link before it frees the
    // other, or the deletion would run in a circle.
    const TCase cases[] = {
        {"control", [](TQzPageControl* pages) { delete pages; }},
        {"pages then control",
         [](TQzPageControl* pages) {
             while (!pages->Pages().empty()) delete pages->Pages().back();
             delete pages;
         }},
        {"tabs then control",
         [](TQzPageControl* pages) {
             pages->Tabs()->Clear();
             EXPECT_TRUE(pages->Pages().empty());
             delete pages;
         }},
        {"first page, last tab, then form",
         [](TQzPageControl* pages) {
             // The first page takes tab a along. The last tab is then c, which has no page, so b
             // and its page are left for the form to free.
             delete pages->Pages().front();
             delete pages->Tabs()->Items(pages->Tabs()->Count() - 1);
         }},
        {"form", [](TQzPageControl*) {}},
    };
    // PagesWithTwoSheets builds a new form each time, so a round can delete its own form without
    // disturbing the next.
    for (const TCase& c : cases) {
        ButtonsFreed = 0;
        TQzPageControl* pages = PagesWithTwoSheets();
        c.free(pages);
        // The form leaves the fixture's list before it is deleted, so the list keeps no pointer to
        // a freed form.
        Forms.erase(std::find(Forms.begin(), Forms.end(), Form));
        delete Form;
        // Counted after the form is gone: fewer than 2 would mean that a button was left behind.
        EXPECT_EQ(ButtonsFreed, 2) << c.name;
    }
}

// There are three ways to bring a tab forward: a message to the page itself, ShowControl with the
// page, and a message to the page control that carries the tab's pointer. The last also works for
// c, which has no page yet.
TEST_F(TabSheetTest, AControlOnAPageBringsItsTabForward) {
    TQzPageControl* pages = PagesWithTwoSheets();
    SendMasterMessage(Page(pages, 0), mmcShowControlPage, 0);
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 0));
    pages->ShowControl(Page(pages, 1));
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 1));
    EXPECT_TRUE(Page(pages, 1)->PageShown());
    SendMasterMessage(pages, mmcActivateTabItem, reinterpret_cast<LPARAM>(Tab(pages, 2)));
    EXPECT_EQ(pages->ActiveTab(), Tab(pages, 2));
}

// ---------------------------------------------------------------- form files

TEST_F(TabSheetTest, APageCannotBePastedOntoADesignedForm) {
    // The reader finds a class by the name in the text, so it must be registered before anything
    // is read.
    RegisterClasses({TQzTabSheet::StaticClass()});
    auto* form = CreateNewForm<TDesignedForm>(nullptr);
    Forms.push_back(form);
    auto* pages = new TQzPageControl(form);
    pages->SetParent(form);
    TStringStream input("object TabSheet9: TQzTabSheet\nend\n");
    TMemoryStream binary;
    ObjectTextToBinary(input, binary);
    // Writing leaves the stream at its end; without going back to the start the reader would find
    // nothing.
    binary.SetPosition(0);
    TReader reader(binary);
    try {
        // The form is to be the owner and the page control the parent, as when pasting into a
        // selected control. The callback for components read has nothing to do.
        reader.ReadComponents(form, pages, [](TComponent*) {});
        FAIL() << "pasted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "(TabSheet9) Can not paste TQzTabSheet in the form designer.");
    }
    // The refused page must leave no trace, neither among the pages nor among the form's
    // components.
    EXPECT_TRUE(pages->Pages().empty());
    EXPECT_EQ(form->FindComponent("TabSheet9"), nullptr);
}

// Writes a component in the binary form and turns that into text, so a test can search it or read
// it back with ReadFormText.
String FormText(TComponent* root) {
    TMemoryStream binary;
    {
        // The writer has its own block so that it is destroyed, and anything it still buffers is
        // written, before the stream is rewound.
        TWriter writer(binary);
        writer.WriteRootComponent(root);
    }
    binary.SetPosition(0);
    TStringStream text("");
    ObjectBinaryToText(binary, text);
    return text.DataString();
}

// The reverse of FormText. The root must already exist: its properties are set from the text and
// its child components are created in it.
void ReadFormText(TComponent* root, const String& text) {
    TStringStream input(text);
    TMemoryStream binary;
    ObjectTextToBinary(input, binary);
    binary.SetPosition(0);
    TReader reader(binary);
    reader.ReadRootComponent(root);
}

// A file can give a page to a control in tab mode, although that mode makes none itself. The page
// is kept on loading, without a tab of its own, and has to be freed along with everything else.
TEST_F(TabSheetTest, APageReadIntoATabModeControlGoesWithTheForm) {
    RegisterClasses({TQzPageControl::StaticClass(), TQzTabSheet::StaticClass()});
    TForm* form = CreateNewForm<TForm>(nullptr);
    ReadFormText(form,
                 "object Form1: TForm\n"
                 "  object Pages1: TQzPageControl\n"
                 "    Mode = pmoTabs\n"
                 "    object TabSheet1: TQzTabSheet\n"
                 "      PageId = 0\n"
                 "    end\n"
                 "  end\n"
                 "end\n");
    auto* pages = As<TQzPageControl>(form->FindComponent("Pages1"));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->Mode(), pmoTabs);
    EXPECT_EQ(pages->Pages().size(), 1u);
    // The form was not put on the fixture's list, so it is deleted here. This is the step under
    // test: it has to run through with a page that has no tab.
    delete form;
}

TEST_F(TabSheetTest, TabsPagesAndValueSurviveATextFormFile) {
    RegisterClasses({TQzPageControl::StaticClass(), TQzTabSheet::StaticClass(), TButton::StaticClass()});
    // The middle tab has an empty value and no page. That makes page Ids and tab indexes differ:
    // stock is tab 2 but has page Id 1.
    TQzPageControl* pages = NewPages({"orders", "", "stock"});
    pages->SetValue(String("orders"));
    pages->SetValue(String("stock"));
    // The pages get names so that they can be looked up by name in the copy.
    Page(pages, 0)->SetName("TabSheet1");
    Page(pages, 2)->SetName("TabSheet2");
    auto* inside = new TButton(Form);
    inside->SetName("Inside");
    inside->SetParent(Page(pages, 2));
    const String text = FormText(Form);
    EXPECT_NE(text.find("xValue = 'stock'"), String::npos) << text;
    EXPECT_NE(text.find("PageId = 1"), String::npos) << text;
    EXPECT_EQ(text.find("Value = ''"), String::npos) << "an empty Value is not written\n" << text;

    TForm* copy = CreateNewForm<TForm>(nullptr);
    Forms.push_back(copy);
    // Value, tabs and pages come from separate parts of the text, so the active tab and its page
    // can be matched up only once everything has been read.
    ReadFormText(copy, text);
    copy->Show();
    Settle();
    auto* read = As<TQzPageControl>(copy->FindComponent("Pages1"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(VarToStr(read->Value()), "stock");
    ASSERT_EQ(read->Tabs()->Count(), 3);
    EXPECT_EQ(read->Tabs()->Items(0)->Value(), "orders");
    // The empty value was left out of the text, so this tab does not come back empty: it reads as
    // 1.
    EXPECT_EQ(read->Tabs()->Items(1)->Value(), "1");
    EXPECT_EQ(read->ActiveTab(), read->Tabs()->Items(2));
    ASSERT_EQ(read->Pages().size(), 2u);
    auto* sheet = As<TQzTabSheet>(copy->FindComponent("TabSheet2"));
    ASSERT_NE(sheet, nullptr);
    // PageId ties the page to its tab again after reading. Had the page received a fresh Id by its
    // position, it could have ended up with another tab.
    EXPECT_EQ(sheet->Id(), 1);
    EXPECT_EQ(sheet->GetTabItem(), read->Tabs()->Items(2));
    EXPECT_TRUE(sheet->PageShown());
    EXPECT_FALSE(As<TQzTabSheet>(copy->FindComponent("TabSheet1"))->PageShown());
    EXPECT_EQ(As<TControl>(copy->FindComponent("Inside"))->Parent(), sheet);

    // Null means that no value is set, so the property is left out, unlike the text stock above.
    read->SetValue(Null());
    EXPECT_EQ(FormText(copy).find("xValue"), String::npos) << "a Null value is not written";
}

// A value that is Null and a value whose text is {NULL} must stay apart in the file. The type is
// checked before the text, because converting to a string could hide a Null that was read by
// mistake.
TEST_F(TabSheetTest, AValueThatReadsLikeTheNullMarkStaysAText) {
    RegisterClasses({TQzPageControl::StaticClass(), TQzTabSheet::StaticClass()});
    TQzPageControl* pages = NewPages({"{NULL}", "b"});
    pages->SetValue(String("{NULL}"));
    ASSERT_EQ(pages->ActiveTab(), Tab(pages, 0));
    const String text = FormText(Form);
    TForm* copy = CreateNewForm<TForm>(nullptr);
    Forms.push_back(copy);
    ReadFormText(copy, text);
    auto* read = As<TQzPageControl>(copy->FindComponent("Pages1"));
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(VarIsNull(read->Value())) << text;
    EXPECT_EQ(VarToStr(read->Value()), "{NULL}");
}

}  // namespace

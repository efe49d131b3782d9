// Every page of the edit group is found by its class name, as the main form
// finds it, and opens on its own without packages.
#include "edit_page_fixture.h"
#include "platform/classes/class_registry.h"
#include "programs/controltour/pages/edit_page_kit.h"
#include "programs/controltour/pages/page_registration.h"
#include "programs/controltour/pages/wd_compo_db1.h"

namespace {

// Looks up page classes by name in the class registry, builds each without an owner and checks the
// caption, border style and name it comes up with. The second test clicks the data page's button
// with no opener set and then with a recording one. The opener is set through a free function and
// outlasts a page, so that test clears it both before and after use.
TEST_F(EditPageTest, EveryEditPageIsRegisteredAndOpensWithItsCaption) {
    RegisterEditPages();
    struct TCase {
        const char* ClassName;
        const char* Caption;
    };
    const TCase cases[] = {
        {"TFrEdit1", "TQzEdit"},
        {"TFrListBox1", "TQzListBox (1)"},
        {"TFrListBox5", "TQzListBox (5)"},
        {"TFrComboBox2", "TQzComboBox (2)"},
        {"TFrRadioGroup1", "TQzRadioGroup (1)"},
        {"TFrRadioButton1", "TQzRadioButton"},
        {"TFrCheckBox3", "TQzCheckBox (3)"},
        {"TFrMemo1", "TQzMemo"},
        {"TFrRichEdit1", "TQzRichEdit"},
        {"TFrRichEditBar1", "TQzRichEditBar"},
        {"TFrProgressBar1", "TQzProgressBar"},
        {"TFrSplitter1", "TQzSplitter"},
        {"TFrStatusBar1", "TQzStatusBar"},
        {"TFrRuler1", "TQzRuler"},
        {"TFrTimer1", "TQzTimer"},
        {"TFrThreadTimer1", "TQzThreadTimer"},
        {"TFrCompoDB1", "Data Controls"},
        {"TFrFontComboBox1", "TQzFontComboBox"},
        {"TFrFontListBox1", "TQzFontListBox"},
        {"TFrCBColors1", "TQzCBColors"},
        {"TFrLBColors1", "TQzLBColors"},
        {"TFrCBSetsBackGround1", "TQzCBSetsBackGround"},
        {"TFrLBSetsColor1", "TQzLBSetsColor"},
        {"TFrLBSetsFont1", "TQzLBSetsFont"},
        {"TFrCBPkgImages1", "TQzCBPkgImages"},
        {"TFrLBPkgImages1", "TQzLBPkgImages"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ClassName);
        TClass pageClass = GetClass(c.ClassName);
        ASSERT_NE(pageClass, nullptr);
        // The old page is destroyed first: a single reset with the new form as its argument would
        // build the next page while the last one still lived.
        Page.reset();
        Page.reset(static_cast<TCustomForm*>(CreateComponent(pageClass, nullptr)));
        Page->AfterConstruction();
        // The cast above is unchecked; this one proves that the registered class really is an edit
        // page before CForm is used.
        auto* page = dynamic_cast<TCtEditPage*>(Page.get());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->CForm()->Caption(), c.Caption);
        EXPECT_EQ(page->CForm()->Style(), fmsNoBorder);
        // Adding 1 skips the leading T, so "TFrEdit1" must give a component named "FrEdit1".
        EXPECT_EQ(page->Name(), String(c.ClassName + 1));
    }
}

// Each click opens a further Biolife form over the page.
TEST_F(EditPageTest, DataControlsButtonOpensTheBiolifeFormOverThePage) {
    // The program's main form, made by a test before, sets the real opener.
    SetBiolifeFormOpener(nullptr);
    OpenPage<TFrCompoDB1>();
    // With no opener set, this click must pass harmlessly; it is not recorded, as the list does
    // not exist yet.
    Driver->Click(Path("SBBiolife"));
    std::vector<TCustomForm*> owners;
    SetBiolifeFormOpener([&owners](TCustomForm& page) { owners.push_back(&page); });
    Driver->Click(Path("SBBiolife"));
    Driver->Click(Path("SBBiolife"));
    // The lambda holds a reference to the local list, so it must not stay installed once the test
    // returns.
    SetBiolifeFormOpener(nullptr);
    EXPECT_EQ(owners, (std::vector<TCustomForm*>{Page.get(), Page.get()}));
}

}  // namespace

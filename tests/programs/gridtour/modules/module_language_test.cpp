// A language chosen while record forms are open: what they show follows it
// at once, without waiting for the data to move.
#include "lib/application/application.h"
#include "lib/controls/label_basic.h"
#include "lib/data_aware/db_navigator.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "module_forms_fixture.h"
#include "platform/data/data_source.h"
#include "platform/data/dataset.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/search_form.h"

namespace {

// Adds only the language switch to the module fixture, so a test can change language with forms
// already open and read their captions straight after.
class GridTourLanguage : public GridTourModuleForms {
protected:
    void ChooseLanguage(const char* language) {
        // The wait belongs to the change: the tests read captions on the very next line, so any
        // updates still pending must have run by then.
        Main->CApplication->PkgSetup()->SetLanguageFileName(language);
        TDriver::Settle();
    }
};

TEST_F(GridTourLanguage, TheNavigatorsStateFollowsTheLanguageInEveryState) {
    ChooseMenu("miExample1");
    auto& navigator = Driver->Find<TQzDbNavigator>("FrCustomer1/Navigator");
    // Looks the state element up again at each call, so every check reads the text of that moment.
    // Casting to a reference throws if the element is not a label, instead of giving null.
    const auto shown = [&] { return VarToStr(dynamic_cast<TQzBasicLabel&>(*navigator.GetElement(dnbState)).Value()); };
    ASSERT_EQ(shown(), "View");
    ChooseLanguage("Spanish");
    EXPECT_NE(shown(), "View");
    EXPECT_EQ(shown(), GetPkgLabelCaption("System", 93));
    navigator.DataSource()->DataSet()->Edit();
    TDriver::Settle();
    // Kept as a copy because the label is about to turn English; the last comparison needs the
    // Spanish text to prove that the two languages differ in this state too.
    const String editing = shown();
    EXPECT_EQ(editing, GetPkgLabelCaption("System", 94));
    ChooseLanguage("English");
    EXPECT_EQ(shown(), "Editing");
    EXPECT_NE(editing, "Editing");
    // Gives up the edit begun above, so the test does not end with a record still being edited.
    navigator.DataSource()->DataSet()->Cancel();
}

TEST_F(GridTourLanguage, TheSearchWindowIsNamedInTheLanguageAndFollowsAChange) {
    ChooseLanguage("Spanish");
    // The window is first opened with Spanish already chosen, then meets English while open, so
    // the two captions cover both opening in a language and following a change.
    ChooseMenu("miCities");
    Driver->Click("FrCities1/SBSearch");
    TDriver::Settle();
    auto& search = Driver->Find<TFrSearch1>("FrSearch1");
    ASSERT_EQ(Hosted(), &search);
    EXPECT_EQ(search.Caption(), "Buscar");
    ChooseLanguage("English");
    EXPECT_EQ(search.Caption(), "Search");
}

}  // namespace

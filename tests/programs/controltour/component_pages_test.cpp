// The poster pages of the application, form and package components: each is
// found by its class name, titled, worded from "User" labels the program
// ships, and its buttons open the right screenshot or window.
#include <algorithm>
#include <set>

#include "component_fixture.h"
#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/panels/single_panel.h"
#include "platform/classes/class_registry.h"
#include "platform/rtl/keys.h"
#include "programs/controltour/builder/page_texts.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "programs/controltour/pages/page_registration.h"
#include "programs/controltour/pages/shell_calls.h"
#include "programs/controltour/pages/wd_c_application1.h"
#include "programs/controltour/pages/wd_c_form1.h"
#include "programs/controltour/pages/wd_image_form.h"
#include "programs/controltour/pages/wd_move_form.h"
#include "programs/controltour/pages/wd_pkg_images1.h"
#include "programs/controltour/pages/wd_pkg_strings1.h"
#include "programs/controltour/pages/wd_pkg_vars1.h"
#include "programs/controltour/pages/wd_examples1.h"
#include "programs/controltour/pages/wd_privileges1.h"

namespace {

// Every "User" label a page shows: explanations, button captions, titles.
std::set<Integer> UserLabelsOf(const TComponent& page) {
    // Walks the components the page owns and gathers the label Ids in a set, so a label used twice
    // counts once. A control type that keeps its label elsewhere needs a line of its own below, or
    // its labels go unchecked.
    std::set<Integer> ids;
    // Leaves out a missing label, one from another package and one with a negative Id, so that
    // what remains are labels the program has to ship.
    const auto add = [&](const TQzMemoryLabel* label) {
        if (label && label->PkgName() == "User" && label->Id() >= 0) ids.insert(label->Id());
    };
    for (int i = 0; i < page.ComponentCount(); ++i) {
        TComponent* component = page.Components(i);
        // The casts are separate tests, not an else chain, because they ask about unrelated kinds:
        // labels keep their text in ValueId, while buttons, panels, edits and the form's companion
        // keep it in CaptionId.
        if (auto* label = dynamic_cast<TQzBasicLabel*>(component)) add(label->ValueId());
        if (auto* button = dynamic_cast<TQzCustomSpeedButton*>(component)) add(button->CaptionId());
        if (auto* panel = dynamic_cast<TQzSinglePanel*>(component)) add(panel->CaptionId());
        if (auto* edit = dynamic_cast<TQzCustomEdit*>(component)) add(edit->CaptionId());
        if (auto* companion = dynamic_cast<TQzCForm*>(component)) add(companion->CaptionId());
    }
    return ids;
}

class ComponentPages : public ComponentPageTest {
protected:
    // Opens the page, checks its title and that the program ships every label it shows.
    template <class F>
    F& OpenAndCheck(const char* title) {
        F& page = OpenPage<F>();
        EXPECT_EQ(GetCForm(&page)->Caption(), title);
        // A page may show labels from either list, so the Ids of the component pages and the
        // option pages are joined before the comparison.
        std::set<Integer> shipped;
        for (const TCtUserText& text : ComponentPageTexts()) shipped.insert(text.Id);
        for (const TCtUserText& text : OptionPageTexts()) shipped.insert(text.Id);
        const std::set<Integer> shown = UserLabelsOf(page);
        // With no labels found the loop below would pass without checking a thing, so an empty set
        // counts as a failure.
        EXPECT_FALSE(shown.empty()) << title;
        for (Integer id : shown) EXPECT_TRUE(shipped.count(id)) << title << " shows \"User\" label " << id;
        return page;
    }
};

TEST_F(ComponentPages, EachPageIsFoundByItsClassName) {
    // The names are looked up in the class registry, so the pages must be registered before
    // GetClass is asked for them.
    RegisterExamplePages();
    const std::pair<const char*, TClass> pages[] = {
        {"TFrCApplication1", TFrCApplication1::StaticClass()}, {"TFrCForm1", TFrCForm1::StaticClass()},
        {"TFrImageForm1", TFrImageForm1::StaticClass()},       {"TFrImageForm2", TFrImageForm2::StaticClass()},
        {"TFrMoveForm1", TFrMoveForm1::StaticClass()},         {"TFrMoveForm2", TFrMoveForm2::StaticClass()},
        {"TFrPkgImages1", TFrPkgImages1::StaticClass()},       {"TFrPkgStrings1", TFrPkgStrings1::StaticClass()},
        {"TFrPkgVars1", TFrPkgVars1::StaticClass()},           {"TFrPrivileges1", TFrPrivileges1::StaticClass()},
        {"TFrExamples1", TFrExamples1::StaticClass()},
    };
    // Compares the class itself, so a name registered for the wrong page fails as surely as a name
    // that is not registered.
    for (const auto& [name, expected] : pages) EXPECT_EQ(GetClass(name), expected) << name;
}

// The page type is a template argument, so a new page needs its own line here, with the exact
// title its companion shows.
TEST_F(ComponentPages, EachPageHasItsTitleAndShipsEveryLabelItShows) {
    OpenAndCheck<TFrCApplication1>("TQzCApplication");
    OpenAndCheck<TFrCForm1>("TQzCForm");
    OpenAndCheck<TFrImageForm1>("TQzImageForm (1)");
    OpenAndCheck<TFrImageForm2>("TQzImageForm (2)");
    OpenAndCheck<TFrMoveForm1>("TQzMoveForm (1)");
    OpenAndCheck<TFrMoveForm2>("TQzMoveForm (2)");
    OpenAndCheck<TFrPkgImages1>("TQzPkgImages");
    OpenAndCheck<TFrPkgStrings1>("TQzPkgStrings");
    OpenAndCheck<TFrPkgVars1>("TQzPkgVars");
    OpenAndCheck<TFrPrivileges1>("TQzPkgPrivileges");
    OpenAndCheck<TFrExamples1>("Examples");
}

TEST_F(ComponentPages, TheShippedLabelsAreEachWrittenOnceInEveryLanguage) {
    std::set<Integer> seen;
    for (const TCtUserText& text : ComponentPageTexts()) {
        // insert reports false in second when the Id is already in the set, which is how a label
        // listed twice is noticed. An entry also fails if any of its texts is null or empty.
        EXPECT_TRUE(seen.insert(text.Id).second) << "label " << text.Id << " twice";
        for (const char* translation : text.Texts)
            EXPECT_TRUE(translation && *translation) << "label " << text.Id << " lacks a language";
    }
}

TEST_F(ComponentPages, ExplanationsAndCaptionsFollowTheLanguage) {
    // The application comes before the page, because it holds the "User" strings, filled from the
    // first text of each entry, which are the texts expected below.
    NewApplication();
    OpenPage<TFrCApplication1>();
    // Finds the entry by Id and takes its first text, the one NewApplication loads. The result of
    // the search is used unchecked, so the Ids passed in must exist in ComponentPageTexts.
    const auto english = [](Integer id) {
        const auto& texts = ComponentPageTexts();
        return String(std::find_if(texts.begin(), texts.end(), [id](const auto& t) { return t.Id == id; })->Texts[0]);
    };
    EXPECT_EQ(Driver->Find<TQzLabel>("FrCApplication1/LabHeadline").Caption(), english(20));
    EXPECT_EQ(Driver->Find<TQzLabel>("FrCApplication1/LabPkgVars").Caption(), english(24));
    EXPECT_EQ(Driver->Find<TQzSpeedButton>("FrCApplication1/SBPrivileges").Caption(), english(363));
    EXPECT_EQ(Driver->Find<TQzSpeedButton>("FrCApplication1/SBConfiguration").Caption(), english(13));
}

TEST_F(ComponentPages, EachPackageButtonShowsItsScreenshot) {
    TFrCApplication1& page = OpenPage<TFrCApplication1>();
    // The rows stand in the order of the clicks below and give the owner, the caption, the picture
    // and the text label: SBPkgSetup must ask for picture 0 with text 359.
    const TRecordedShellCall expected[] = {
        {"ShowImagesView", &page, "PkgSetup", 0, 359},    {"ShowImagesView", &page, "PkgDisplay", 1, 360},
        {"ShowImagesView", &page, "PkgLanguage", 2, 364}, {"ShowImagesView", &page, "PkgVars", 3, 365},
        {"ShowImagesView", &page, "Privileges", 14, 494},
    };
    for (const char* button : {"SBPkgSetup", "SBPkgDisplay", "SBPkgLanguage", "SBPkgVars", "SBPrivileges"})
        Driver->Click(String("FrCApplication1/") + button, {10, 10});
    // Comparing the whole list checks the order and the number of calls as well as their contents,
    // so a button that opened two windows would fail too.
    EXPECT_EQ(ShellCalls, std::vector<TRecordedShellCall>(std::begin(expected), std::end(expected)));
    Driver->Click("FrCApplication1/SBConfiguration");
    EXPECT_EQ(ShellCalls.back(), (TRecordedShellCall{"ShowConfiguration", &page, "", -1, -1}));
}

TEST_F(ComponentPages, TheFirstItemOfEachDropDownMenuShowsTheButtonsOwnScreenshot) {
    TFrCApplication1& page = OpenPage<TFrCApplication1>();
    for (const char* button : {"SBPkgSetup", "SBPkgDisplay", "SBPkgLanguage"}) {
        // Emptied for each button, so that exactly two calls remain: one from the click on the
        // button and one from the first item of its menu, which must be equal in every field.
        ShellCalls.clear();
        Driver->Click(String("FrCApplication1/") + button, {10, 10});
        // One side is made a String so that the texts are compared; two plain char pointers would
        // be compared by address.
        const TQzPopupMenu* menu = button == String("SBPkgSetup")     ? page.PMSetup
                                   : button == String("SBPkgDisplay") ? page.PMDisplay
                                                                      : page.PMLanguage;
        menu->Items()->Items(0)->Click();
        ASSERT_EQ(ShellCalls.size(), 2u) << button;
        EXPECT_EQ(ShellCalls[0], ShellCalls[1]) << button;
    }
}

TEST_F(ComponentPages, TheDetailMenusShowTheirScreenshots) {
    TFrCApplication1& page = OpenPage<TFrCApplication1>();
    const TRecordedShellCall expected[] = {
        {"ShowImagesView", &page, "PkgSetsColor", 6, 371},
        {"ShowImagesView", &page, "PkgSetsFont", 7, 372},
        {"ShowImagesView", &page, "PkgSetsBackGround", 8, 373},
        {"ShowImagesView", &page, "Keys", 9, 374},
        {"ShowImagesView", &page, "Date", 10, 375},
        {"ShowImagesView", &page, "Time", 11, 376},
        {"ShowImagesView", &page, "Number", 12, 377},
    };
    // The items are found by name and clicked directly, without opening their menus, in the same
    // order as the rows above.
    for (const char* item : {"MISetsColor", "MISetsFont", "MISetsBackGround", "MIKeys", "MIDate", "MITime", "MINumber"})
        Driver->Find<TQzMenuItem>(String("FrCApplication1/") + item).Click();
    EXPECT_EQ(ShellCalls, std::vector<TRecordedShellCall>(std::begin(expected), std::end(expected)));
}

TEST_F(ComponentPages, PackagePagesShowTheirScreenshotsAndPickers) {
    TFrPkgStrings1& strings = OpenPage<TFrPkgStrings1>();
    for (const char* button : {"SBScreenShot1", "SBScreenShot2", "SBLanguage"})
        Driver->Click(String("FrPkgStrings1/") + button);
    EXPECT_EQ(ShellCalls, (std::vector<TRecordedShellCall>{{"ShowImagesView", &strings, "PkgStrings", 5, 369},
                                                           {"ShowImagesView", &strings, "Translator", 13, 381},
                                                           {"ShowLanguage", &strings, "", -1, -1}}));
    // Drops the calls of the strings page, so that the next comparison sees just what the images
    // page asks for.
    ShellCalls.clear();
    TFrPkgImages1& images = OpenPage<TFrPkgImages1>();
    Driver->Click("FrPkgImages1/SBScreenShot");
    EXPECT_EQ(ShellCalls, (std::vector<TRecordedShellCall>{{"ShowImagesView", &images, "PkgImages", 4, 368}}));
}

// The picture formats come after the sentence that announces them, each
// named in the middle of its star.
TEST_F(ComponentPages, ThePictureFormatsFollowTheirSentenceCentredInTheirStars) {
    OpenPage<TFrPkgImages1>();
    const auto& sentence = Driver->Find<TQzLabel>("FrPkgImages1/LabText482");
    for (const char* format : {"BMP", "ICO", "WMF", "EMF", "JPG"}) {
        const auto& star = Driver->Find<TQzLabel>(String("FrPkgImages1/Lab") + format);
        // The sentence's lower edge may touch the star's upper edge but not pass it: a sentence at
        // top 100 with height 40 needs its stars at 140 or lower.
        EXPECT_LE(sentence.Top() + sentence.Height(), star.Top()) << format;
        EXPECT_EQ(star.TextAlignment(), aliCenter) << format;
    }
    // The remaining texts are measured against the lower edge of the JPG star, so moving that star
    // moves the limit for all three.
    for (const char* text : {"LabText35", "LabText36", "LabText37"}) {
        const auto& after = Driver->Find<TQzLabel>(String("FrPkgImages1/") + text);
        EXPECT_GE(after.Top(), Driver->Find<TQzLabel>("FrPkgImages1/LabJPG").BoundsRect().Bottom) << text;
    }
}

TEST_F(ComponentPages, TheAboutButtonsOpenTheAboutBox) {
    TFrImageForm1& imageForm = OpenPage<TFrImageForm1>();
    Driver->Click("FrImageForm1/SBAbout");
    EXPECT_EQ(ShellCalls, (std::vector<TRecordedShellCall>{{"ShowAbout", &imageForm, "", -1, -1}}));
    TFrMoveForm1& moveForm = OpenPage<TFrMoveForm1>();
    Driver->Click("FrMoveForm1/SBAbout");
    // The first page's call is still in the list, so the newest entry is the one compared, and its
    // owner must be the second page.
    EXPECT_EQ(ShellCalls.back(), (TRecordedShellCall{"ShowAbout", &moveForm, "", -1, -1}));
}

TEST_F(ComponentPages, WithoutTheProgramsWindowsTheButtonsDoNothing) {
    // Takes out the recorders that SetUp put in, leaving the calls unset, so a button has to check
    // its call before making it.
    CtShellCalls() = {};
    OpenPage<TFrCApplication1>();
    for (const char* button : {"SBPkgSetup", "SBPrivileges", "SBConfiguration"})
        EXPECT_NO_THROW(Driver->Click(String("FrCApplication1/") + button, {10, 10}));
    OpenPage<TFrPkgStrings1>();
    EXPECT_NO_THROW(Driver->Click("FrPkgStrings1/SBLanguage"));
    // Confirms that the clicks did not reach a recorder, so the test really ran with the calls
    // unset.
    EXPECT_TRUE(ShellCalls.empty());
}

}  // namespace

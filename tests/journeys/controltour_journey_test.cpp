// ControlTour as a user walks it: every page through Next and through its
// menu, the themes, language and hints pickers of its Configuration menu
// opened twice each, and the Biolife forms opened and closed.
#include <functional>
#include <set>

#include "journeys/journey_fixture.h"

namespace {

constexpr int PageCount = 75;

class ControlTourJourney : public JourneyTest {
protected:
    void SetUp() override {
        Open("QZ_JOURNEY_CONTROLTOUR", "controltour");
        Program->Start("FrDemoMain");
        Program->Step("started");
    }

    // What says which page is shown: the forms on screen and the page's title.
    std::string PageShown() {
        std::string shown = Program->Control("FrDemoMain/LabComp").Text;
        for (const TJourneyForm& form : Program->Forms()) shown += "|" + form.Name;
        return shown;
    }

    // The page form embedded in the main form; empty while none is.
    std::string PageForm() {
        for (const TJourneyForm& form : Program->Forms())
            if (form.Name != "FrDemoMain" && !form.Name.empty()) return form.Name;
        return std::string();
    }

    // Clicks the menu entries in turn, each once it shows, and waits for the
    // page the last one opens.
    std::string OpenPageThrough(const std::vector<std::string>& entries) {
        const std::string before = PageShown();
        for (const std::string& entry : entries) Program->ClickItem("FrDemoMain/" + entry);
        Program->MoveTo(0, 0);
        Program->WaitFor("the page of " + entries.back(), [&] { return PageShown() != before; });
        return PageForm();
    }
};

TEST_F(ControlTourJourney, NextWalksEveryPage) {
    Program->Click("FrDemoMain/SBInitial");
    Program->WaitFor("the first page", [&] { return Program->Control("FrDemoMain/SBNext").Visible; });
    for (int page = 2; page <= PageCount; ++page) {
        const std::string before = PageShown();
        Program->Click("FrDemoMain/SBNext");
        // Off the button, as a hand leaves it: its hint would wait there.
        Program->MoveTo(0, 0);
        Program->WaitFor("page " + std::to_string(page) + " after Next", [&] { return PageShown() != before; });
        if (page % 15 == 0) Program->Step("page_" + std::to_string(page));
    }
}

// Each page as the layout checker sees it on the real screen: among the rest,
// a check box or radio button whose mark is not drawn.
TEST_F(ControlTourJourney, EveryPageIsLaidOutCleanly) {
    Program->Click("FrDemoMain/SBInitial");
    Program->WaitFor("the first page", [&] { return Program->Control("FrDemoMain/SBNext").Visible; });
    std::string found;
    for (int page = 1; page <= PageCount; ++page) {
        if (page > 1) {
            const std::string before = PageShown();
            Program->Click("FrDemoMain/SBNext");
            Program->MoveTo(0, 0);
            Program->WaitFor("page " + std::to_string(page) + " after Next", [&] { return PageShown() != before; });
        }
        for (const TJourneyForm& form : Program->Forms())
            if (form.Name != "FrDemoMain" && !form.Name.empty())
                for (const TJourneyLayoutFault& fault : Program->LayoutFaults(form.Name))
                    found += "\n  page " + std::to_string(page) + ": " + fault.Form + "/" + fault.Control + ": " +
                             fault.What;
    }
    EXPECT_EQ(found, "");
}

// Each entry of the left menu, through its group and the level of a control
// with several pages, opens a page of its own.
TEST_F(ControlTourJourney, EveryMenuEntryOpensItsPage) {
    std::set<std::string> pages;
    int opened = 0;
    for (const TJourneyEntry& group : Program->Entries("FrDemoMain/QzLeftMenu"))
        for (const TJourneyEntry& entry : Program->Entries("FrDemoMain/" + group.Name)) {
            if (entry.Entries == 0) {
                pages.insert(OpenPageThrough({group.Name, entry.Name}));
                ++opened;
                continue;
            }
            for (const TJourneyEntry& page : Program->Entries("FrDemoMain/" + entry.Name)) {
                pages.insert(OpenPageThrough({group.Name, entry.Name, page.Name}));
                ++opened;
            }
            Program->Step(entry.Name);
        }
    EXPECT_EQ(opened, PageCount);
    EXPECT_EQ(pages.size(), size_t(PageCount)) << "entries opened the same page";
    EXPECT_EQ(pages.count(""), 0u) << "an entry left no page shown";
    // The last entry is the last page: Previous and Next know where it is.
    EXPECT_TRUE(Program->Control("FrDemoMain/SBPrior").Enabled);
    EXPECT_FALSE(Program->Control("FrDemoMain/SBNext").Enabled);
}

TEST_F(ControlTourJourney, ThemesLanguageAndHintsOpenTwice) {
    struct TCase {
        const char* Entry;
        const char* Form;
    };
    const TCase pickers[] = {{"opThemes", "FrSelConf"}, {"opLanguage", "FrSelLang"}, {"opMConfig", "FrConfig1"}};
    for (const TCase& picker : pickers)
        for (int round = 1; round <= 2; ++round) {
            Program->ClickItem("FrDemoMain/opConfig");
            Program->ClickItem(std::string("FrDemoMain/") + picker.Entry);
            Program->WaitForForm(picker.Form);
            Program->Step(std::string(picker.Form) + "_" + std::to_string(round));
            Program->Key("Escape");
            Program->WaitForNoForm(picker.Form);
        }
}

// The data controls page opens the Biolife record form and, from there, its
// search form, each a window of its own; the search closes each way a user
// closes it, and the record form after it, without the program using a
// window that is gone (an X error fails the journey).
TEST_F(ControlTourJourney, TheBiolifeFormsOpenAndClose) {
    std::string group;
    for (const TJourneyEntry& entry : Program->Entries("FrDemoMain/QzLeftMenu"))
        if (entry.Item.Caption == "Data Controls") group = entry.Name;
    ASSERT_NE(group, "") << "no Data Controls entry on the menu";
    std::string page;
    for (const TJourneyEntry& entry : Program->Entries("FrDemoMain/" + group))
        if (entry.Entries == 0) page = OpenPageThrough({group, entry.Name});
    ASSERT_EQ(page, "FrCompoDB1");
    const std::function<void()> closings[] = {
        [&] { Program->Click("FrScrollBoxSimple2da/BtCancel"); },
        [&] { Program->Click("FrScrollBoxSimple2da/BtOk"); },
        [&] { Program->Key("Escape"); },
        [&] {
            const TJourneyRect list = Program->Control("FrScrollBoxSimple2da/LB").Rect;
            Program->DoubleClickAt(list.Left + 20, list.Top + 12);
        },
    };
    int round = 0;
    for (const std::function<void()>& close : closings) {
        const std::string suffix = "_" + std::to_string(++round);
        Program->Click("FrCompoDB1/SBBiolife");
        Program->WaitForForm("FrScrollBoxSimple1da");
        Program->Click("FrScrollBoxSimple1da/SBSearch");
        Program->WaitForForm("FrScrollBoxSimple2da");
        Program->Step("biolife_search" + suffix);
        close();
        Program->WaitForNoForm("FrScrollBoxSimple2da");
        Program->Step("biolife_search_closed" + suffix);
        Program->Click("FrScrollBoxSimple1da/BtClose");
        Program->WaitForNoForm("FrScrollBoxSimple1da");
        Program->Step("biolife_closed" + suffix);
    }
}

}  // namespace

// ControlTour's choosing and typing as a user does it: items of the second
// list-box page chosen with the mouse, and a date typed after a click into
// the middle of an empty date field of the form the scroll box embeds.
#include <string>
#include <vector>

#include "journeys/controltour_steps.h"
#include "journeys/journey_fixture.h"

namespace {

class ControlTourEntryJourney : public JourneyTest {
protected:
    void SetUp() override {
        Open("QZ_JOURNEY_CONTROLTOUR", "controltour");
        Program->Start("FrDemoMain");
    }

    std::string OpenPage(const std::vector<std::string>& entries, const std::string& pageClass) {
        return OpenControlTourPage(*Program, entries, pageClass);
    }

    // The rows of the list that are chosen, by their place in the list.
    std::vector<int> ChosenRows(const std::string& list) {
        std::vector<int> chosen;
        const std::vector<TJourneyItem> rows = Program->Rows(list);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Checked) chosen.push_back(int(i));
        return chosen;
    }

    void WaitForChosen(const std::string& list, const std::vector<int>& rows, const std::string& what) {
        Program->WaitFor(
            what, [&] { return ChosenRows(list) == rows; }, 5000);
    }
};

// A plain click chooses one item, the items from the eleventh on too, whose
// values have two digits; Shift+click chooses the range from it.
TEST_F(ControlTourEntryJourney, TheSecondListBoxPageChoosesItemsAndRanges) {
    const std::string list =
        OpenPage({"opGroupEditioncomponents1", "opTQzListBox", "opTQzListBox2"}, "TFrListBox2") + "/QzListBox2";
    const auto clickRow = [&](int row) {
        const TJourneyItem item = Program->Rows(list).at(size_t(row));
        Program->ClickAt(item.Rect.CentreX(), item.Rect.CentreY());
    };
    // The first click gives the list the focus, and the page scrolls to
    // show the whole list: the rows are read again after it.
    const TJourneyRect box = Program->Control(list).Rect;
    Program->ClickAt(box.CentreX(), box.CentreY());
    Program->WaitFor(
        "the list focused", [&] { return Program->Control(list).Focused; }, 5000);
    clickRow(2);
    WaitForChosen(list, {2}, "Sample item 3 chosen");
    clickRow(10);
    WaitForChosen(list, {10}, "Sample item 11 chosen alone");
    Program->Step("item_11");
    const TJourneyItem last = Program->Rows(list).at(13);
    Program->ClickWithAt("shift", last.Rect.CentreX(), last.Rect.CentreY());
    WaitForChosen(list, {10, 11, 12, 13}, "Shift+click choosing items 11 to 14");
    Program->Step("items_11_to_14");
    Program->CheckHealthy("choosing in the list");
}

// Digits typed after a click past the empty picture fill it from its first
// slot, and Tab keeps the date.
TEST_F(ControlTourEntryJourney, ADateTypedAfterAClickInTheMiddleOfItsFieldIsKept) {
    const std::string page =
        OpenPage({"opGroupContainercomponents", "opTQzScrollBox", "opTQzScrollBox1"}, "TFrScrollBox1");
    Program->Click(page + "/SBFormE");
    Program->WaitForForm("FrExample1");
    const std::string date = "FrExample1/QzEdit3";
    const TJourneyRect field = Program->Control(date).Rect;
    Program->ClickAt(field.CentreX(), field.CentreY());
    Program->WaitFor(
        "the date field focused", [&] { return Program->Control(date).Focused; }, 5000);
    // A date of the same digits in either order of day and month.
    Program->Type("11122026");
    Program->Step("date_typed");
    Program->Key("Tab");
    Program->WaitFor(
        "the date field left", [&] { return !Program->Control(date).Focused; }, 5000);
    std::string digits;
    for (char c : Program->Control(date).Text)
        if (c >= '0' && c <= '9') digits += c;
    EXPECT_EQ(digits, "11122026") << Program->Control(date).Text;
    Program->Step("date_kept");
    Program->CheckHealthy("typing the date");
}

}  // namespace

// ControlTour's Biolife record form as a clerk uses it: a change typed into a
// fish and the window closed by its close button and by the x of its title
// bar. Each asks first; kept, the change is
// stored with Update record, and dropped on purpose it leaves the stored
// fish as it was, which the table's file, read afterwards, shows.
#include <functional>
#include <string>

#include "journeys/controltour_steps.h"
#include "journeys/journey_database.h"
#include "journeys/journey_fixture.h"

namespace {

constexpr char RecordForm[] = "FrScrollBoxSimple1da";

class ControlTourDataJourney : public JourneyTest {
protected:
    void SetUp() override {
        Open("QZ_JOURNEY_CONTROLTOUR", "controltour");
        Program->Start("FrDemoMain");
    }

    void OpenBiolife() {
        if (!Program->FindForm("FrCompoDB1")) {
            std::string group;
            for (const TJourneyEntry& entry : Program->Entries("FrDemoMain/QzLeftMenu"))
                if (entry.Item.Caption == "Data Controls") group = entry.Name;
            ASSERT_NE(group, "") << "no Data Controls entry on the menu";
            std::string page;
            for (const TJourneyEntry& entry : Program->Entries("FrDemoMain/" + group))
                if (entry.Entries == 0) page = entry.Name;
            OpenControlTourPage(*Program, {group, page}, "TFrCompoDB1");
        }
        Program->Click("FrCompoDB1/SBBiolife");
        Program->WaitForForm(RecordForm);
    }

    // The shown fish's category typed over, as a clerk types into the field.
    void TypeCategory(const std::string& text) {
        const std::string edit = std::string(RecordForm) + "/EdCategory";
        Program->Click(edit);
        Program->WaitFor("the category focused", [&] { return Program->Control(edit).Focused; });
        Program->Key("ctrl+a");
        Program->Type(text);
    }

    std::string StoredCategory() {
        return StoredValue(Program->Folder() / "DB" / "tables.sqlite",
                           "SELECT \"Category\" FROM biolife WHERE \"Species No\" = 90020");
    }

    // Closes the record form by `close` and answers the question that
    // comes with `answer` (an xdotool key); the question's text.
    std::string CloseAndAnswer(const std::function<void()>& close, const std::string& answer) {
        Program->SetBoxesAllowed(true);
        close();
        std::string question;
        Program->WaitFor("a question before the typed change goes", [&] {
            question = Program->ErrorBox().value_or("");
            return !question.empty();
        });
        Program->Step("asked");
        Program->Key(answer);
        Program->WaitFor("the question to go", [&] { return !Program->ErrorBox().has_value(); });
        Program->SetBoxesAllowed(false);
        return question;
    }

    // The x at the right end of the record form's title bar.
    void ClickTitleBarX() {
        const TJourneyRect window = Program->FindForm(RecordForm)->Rect;
        const TJourneyRect client = Program->Control(RecordForm).Rect;
        Program->ClickAt(client.Left + client.Width - 10, (window.Top + client.Top) / 2);
    }
};

TEST_F(ControlTourDataJourney, TheBiolifeFormAsksBeforeATypedChangeIsLost) {
    ASSERT_EQ(StoredCategory(), "Triggerfish");
    OpenBiolife();
    TypeCategory("Reef fish");
    Program->Step("typed");
    struct TCase {
        const char* Name;
        std::function<void()> Close;
    };
    const TCase closings[] = {
        {"its close button", [&] { Program->Click(std::string(RecordForm) + "/BtClose"); }},
        {"the x of its title bar", [&] { ClickTitleBarX(); }},
    };
    for (const TCase& closing : closings) {
        const std::string question = CloseAndAnswer(closing.Close, "Escape");
        EXPECT_NE(question.find("cancel the changes"), std::string::npos) << closing.Name << ": " << question;
        ASSERT_TRUE(Program->FindForm(RecordForm)) << closing.Name << " closed the form though the answer kept it";
        EXPECT_EQ(Program->Control(std::string(RecordForm) + "/EdCategory").Text, "Reef fish") << closing.Name;
        EXPECT_EQ(StoredCategory(), "Triggerfish") << closing.Name << " stored the change unasked";
    }
    Program->Click(std::string(RecordForm) + "/BtOk");
    Program->WaitFor("the change stored", [&] { return StoredCategory() == "Reef fish"; });
    Program->Click(std::string(RecordForm) + "/BtClose");
    Program->WaitForNoForm(RecordForm);
    Program->Step("stored_and_closed");

    // A change dropped on purpose: the title bar's x, and OK to the question.
    OpenBiolife();
    TypeCategory("Dropped");
    CloseAndAnswer([&] { ClickTitleBarX(); }, "Return");
    Program->WaitForNoForm(RecordForm);
    EXPECT_EQ(StoredCategory(), "Reef fish");
}

}  // namespace

// The about box names the same maker, with the same web and contact
// addresses, as ControlSheet's "About" sheet.
#include "lib/controls/label.h"
#include "programs/controltour/forms/wd_about.h"
#include "shell_program.h"

namespace {

// Starts the program before each test, then opens the about box and compares its maker and contact
// labels with a table. Each row gives a label's path below the form, the text it shows and the
// target it carries.
class ControlTourAboutMaker : public ControlTourProgram {
protected:
    void SetUp() override {
        ControlTourProgram::SetUp();
        Start();
    }
};

TEST_F(ControlTourAboutMaker, TheAboutBoxNamesTheMakerAndItsAddresses) {
    struct TCase {
        const char* Label;
        const char* Text;
        const char* Execute;
    };
    // The credits line has an empty target, so it must show its text without leading anywhere; the
    // web and mail labels need a scheme in front of the text they show.
    const TCase cases[] = {
        {"LabCredits2", "by Orvanta", ""},
        {"PanelContacts/LabWeb", "www.orvanta.example", "https://www.orvanta.example"},
        {"PanelContacts/LabInfo", "info@orvanta.example", "mailto:info@orvanta.example"},
        {"PanelContacts/LabSupport", "support@orvanta.example", "mailto:support@orvanta.example"},
        {"PanelContacts/LabSales", "sales@orvanta.example", "mailto:sales@orvanta.example"},
    };
    OpenDialog<TFrAbout>();
    for (const TCase& c : cases) {
        auto& label = DialogDriver->Find<TQzLabel>(String("FrAbout/") + c.Label);
        EXPECT_EQ(label.Value().AsString(), c.Text) << c.Label;
        EXPECT_EQ(label.Execute(), c.Execute) << c.Label;
    }
}

}  // namespace

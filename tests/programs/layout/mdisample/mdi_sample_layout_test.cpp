// MdiSample's main form alone and with each of its children, one at a time
// so that no child hides another's controls.
#include "programs/layout/layout_report.h"
#include "programs/mdisample/mdi_sample_fixture.h"

namespace {

TEST_F(MdiSampleTest, TheMainFormAndEachChildAreLaidOutCleanly) {
    TLayoutReport Report;
    Report.Check(*Main, "the main form");
    struct TCase {
        const char* Button;
        TCustomForm* TForm1::*Child;
    };
    const TCase cases[] = {
        {"QzSpeedButton1", &TForm1::Form2}, {"QzSpeedButton2", &TForm1::Form3}, {"QzSpeedButton3", &TForm1::Form4}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Button);
        Driver->Click(String("Form1/QzPanel1/") + c.Button);
        TCustomForm* child = Main->*c.Child;
        ASSERT_NE(child, nullptr);
        Report.Check(*Main, "the main form with " + child->Name());
        if (child->Parent() == nullptr) Report.Check(*child, child->Name());
        delete child;
        TDriver::Settle();
    }
}

}  // namespace

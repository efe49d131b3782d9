// ControlSheet's form with each of its sheets shown in turn, checked as a
// person would look at it.
#include "lib/panels/page_control.h"
#include "lib/panels/tab_sheet.h"
#include "programs/controlsheet/control_sheet_fixture.h"
#include "programs/layout/layout_report.h"

namespace {

TEST_F(ControlSheetTest, EverySheetIsLaidOutCleanly) {
    TLayoutReport Report;
    const Integer count = static_cast<Integer>(Sheet->PageControl->Pages().size());
    ASSERT_GT(count, 0);
    for (Integer index = 0; index < count; ++index) {
        Sheet->PageControl->SetValue(Variant(index));
        TDriver::Settle();
        Report.Check(*Sheet, "sheet " + std::to_string(index));
    }
}

}  // namespace

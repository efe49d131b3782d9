// A band bound to a privilege: the user who may not see it does not find it
// or its cells, the one who may only read it reaches its cells and cannot
// change them, and a band made ReadOnly keeps its cells as they are.
#include "grid_keys_fixture.h"
#include "lib/application/application.h"
#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/grid/grid_column.h"

namespace {

using GridBandPrivilegeTest = GridKeysTest;

TEST_F(GridBandPrivilegeTest, ABandShowsAndTakesValuesAsThePrivilegeAllows) {
    struct TCase {
        const char* what;
        Byte level;
        bool readOnly;
        bool shown;
        const char* typed;
    };
    const TCase cases[] = {
        {"read and write", 2, false, true, "x"},
        {"ReadOnly band", 2, true, true, "b"},
        {"read privilege", 1, false, true, "b"},
        {"no privilege", 0, false, false, "b"},
    };
    for (const TCase& c : cases) {
        auto* application = new TQzCApplication(Form.get());
        application->Privileges()->AddItem(7);
        application->Privileges()->SetReadStateDisableControl(false);
        TQzGrid* grid = ShownGrid({dtyString, dtyString}, {{"a", "b"}});
        grid->BeginGridUpdate();
        grid->BandsCfg()->SetVisible(true);
        TQzGridBand* second = grid->Bands()->Add();
        grid->Columns()->Items(1)->SetBandIndex(1);
        second->Privilege()->SetId(7);
        second->SetReadOnly(c.readOnly);
        grid->EndGridUpdate();
        application->Privileges()->FindById(7)->SetLevel(c.level);
        TDriver::Settle();
        EXPECT_EQ(second->IsShown(), c.shown) << c.what;
        EXPECT_EQ(grid->Columns()->Items(1)->Geometry().Placed, c.shown) << c.what;

        grid->FocusCell(0, 0);
        Press(VK_END);
        EXPECT_EQ(grid->FocusedColumnIndex(), c.shown ? 1 : 0) << c.what << ": End";
        grid->FocusCell(0, 0);
        Press(VK_RIGHT);
        EXPECT_EQ(grid->FocusedColumnIndex(), c.shown ? 1 : 0) << c.what;
        if (c.shown) {
            Type("x");
            Press(VK_RETURN);
            grid->CheckBrowseMode();
        }
        EXPECT_EQ(CellText(grid, 1, 0), c.typed) << c.what;
        EXPECT_EQ(CellText(grid, 0, 0), "a") << c.what;
        delete grid;
        delete application;
    }
}

}  // namespace

// The privileges editor as the program shows it, with the program's own
// themes: what a person must be able to read on it.
#include <algorithm>
#include <memory>

#include "lib/application/form_companion.h"
#include "lib/lists/privileges_list.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "programs/controltour/pages/wd_privileges_d.h"
#include "shell_program.h"

namespace {

// How far apart the lightest and the darkest pixel of `area` are (0 to 255):
// a text or a shape that can be read stands well apart from its ground.
Integer LevelBoxContrast(TBitmap& picture, const TRect& area) {
    Integer lightest = 0, darkest = 255;
    for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x) {
            const TColor c = picture.Canvas()->Pixels(x, y);
            const Integer light = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
            lightest = std::max(lightest, light);
            darkest = std::min(darkest, light);
        }
    }
    return lightest - darkest;
}

class ControlTourPrivilegesEditor : public ControlTourProgram {
protected:
    void SetUp() override {
        ControlTourProgram::SetUp();
        Start();
    }
};

TEST_F(ControlTourPrivilegesEditor, TheSelectedRowsLevelAndTheRecordButtonsCanBeRead) {
    auto& editor = OpenDialog<TFrPrivilegesD>();
    const TRect row = editor.QzLBPrivileges1->ItemRect(1);
    // A click on the row's description selects it without changing its level.
    DialogDriver->Click("FrPrivilegesD/QzLBPrivileges1", {row.Left + 150, (row.Top + row.Bottom) / 2});
    TDriver::Settle();
    ASSERT_EQ(editor.QzLBPrivileges1->ItemIndex(), 1);
    const std::unique_ptr<TBitmap> list = DialogDriver->Capture("FrPrivilegesD/QzLBPrivileges1");
    EXPECT_GT(LevelBoxContrast(*list, {row.Left + 2, row.Top + 2, row.Left + 50, row.Bottom - 2}), 128)
        << "the level box";

    const std::unique_ptr<TBitmap> add = DialogDriver->Capture("FrPrivilegesD/SBAdd");
    EXPECT_GT(LevelBoxContrast(*add, {0, 0, add->Width(), add->Height()}), 128) << "the add button";
    DialogDriver->SavePng("FrPrivilegesD", ShellPictureFile("controltour_privileges_editor_in_the_program.png"));
    EXPECT_EQ(editor.Caption(), "Privileges Form");
    EXPECT_EQ(editor.CForm->Caption(), "Privileges Form");
}

}  // namespace

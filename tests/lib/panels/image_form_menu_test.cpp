// Menus on a skinned form: a main menu made at run time puts its bar into the
// frame, and the Size command of a menu follows the frame's sizing rules, not
// the border the frame took away from the form.
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "skinned_form_fixture.h"

namespace {

TEST_F(SkinnedFormTest, AMainMenuMadeAtRunTimeLiesOnTheFrame) {
    TSkinnedForm* form = MakeSkinnedForm();
    auto* menu = new TQzMainMenu(form);
    menu->SetName("Menu1");
    TControl* bar = nullptr;
    for (int i = 0; i < form->Frame->ControlCount(); ++i)
        if (form->Frame->Controls(i)->Name() == "Menu1_Window") bar = form->Frame->Controls(i);
    ASSERT_NE(bar, nullptr) << "the bar is not among the frame's controls";
    EXPECT_EQ(bar->Parent(), form->Frame);
}

TEST_F(SkinnedFormTest, AMainMenuOnAPlainFormLiesOnTheForm) {
    auto* form = CreateNewForm<TForm>(nullptr);
    auto* menu = new TQzMainMenu(form);
    menu->SetName("Menu1");
    ASSERT_EQ(form->ControlCount(), 1);
    EXPECT_EQ(form->Controls(0)->Name(), "Menu1_Window");
    delete form;
}

TEST_F(SkinnedFormTest, TheSizeCommandFollowsTheFramesSizingRules) {
    struct TCase {
        const char* style;
        bool sizeable;
    };
    const TCase cases[] = {{"fmsSizeable", true}, {"fmsSizeToolWin", true}, {"fmsDialog", false}, {"fmsSingle", false}};
    for (const TCase& c : cases) {
        TSkinnedForm* form = MakeSkinnedForm(c.style);
        // The region took the border: the form's own style says "not sizeable".
        ASSERT_EQ(form->BorderStyle(), bsNone) << c.style;
        auto* menu = new TQzPopupMenu(form);
        auto* size = new TQzMenuItem(menu);
        size->SetDefaultAction(mdaSize);
        menu->Items()->Add(size);
        size->SetEnabled(!c.sizeable);
        menu->Items()->UpdateDefaultActions();
        EXPECT_EQ(size->Enabled(), c.sizeable) << c.style;
        delete Main;
        Main = nullptr;
    }
}

}  // namespace

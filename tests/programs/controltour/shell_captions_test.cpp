// What a person reads beside each control: a caption the program gave it,
// never the name the control was made under, on every page and in the
// windows of the Configuration menu.
#include "lib/controls/label_caption.h"
#include "lib/controls/menu_item.h"
#include "lib/groups/control_text_groups.h"
#include "programs/controltour/forms/wd_config1.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "programs/controltour/forms/wd_sel_conf.h"
#include "programs/controltour/forms/wd_sel_lang.h"
#include "programs/controltour/pages/name_captions.h"
#include "shell_program.h"

namespace {

class ControlTourCaptions : public ControlTourProgram {
protected:
    void SetUp() override {
        ControlTourProgram::SetUp();
        Start();
    }
    // The controls of `form` whose caption shows their component name.
    static String NamesShown(TComponent& form) {
        String names;
        for (int index = 0; index < form.ComponentCount(); ++index) {
            TComponent* component = form.Components(index);
            const TQzCustomILabel* caption = AttachedCaptionOf(component);
            if (caption && caption->Visible() && caption->Caption() == component->Name())
                names += component->Name() + " ";
            if (const TQzBoxText* title = GroupTitleOf(component); title && title->Caption() == component->Name())
                names += component->Name() + " ";
        }
        return names;
    }
};

TEST_F(ControlTourCaptions, NoPageShowsAControlsComponentName) {
    for (size_t index = 0; index < Main->PageList().size(); ++index) {
        Main->PageList()[index]->Click();
        TDriver::Settle();
        ASSERT_NE(Main->PageForm(), nullptr) << index;
        EXPECT_EQ(NamesShown(*Main->PageForm()), "") << Main->PageForm()->ClassName();
    }
}

TEST_F(ControlTourCaptions, NoConfigurationWindowShowsAControlsComponentName) {
    EXPECT_EQ(NamesShown(OpenDialog<TFrSelConf>()), "");
    CloseDialog(mrCancel);
    EXPECT_EQ(NamesShown(OpenDialog<TFrSelLang>()), "");
    CloseDialog(mrCancel);
    EXPECT_EQ(NamesShown(OpenDialog<TFrConfig1>()), "");
    CloseDialog(mrCancel);
}

}  // namespace

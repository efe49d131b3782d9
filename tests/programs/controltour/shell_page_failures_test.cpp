// A page that cannot be made, because its class is missing or because making
// it fails, still moves the shell to its position: the page view stays
// empty, the error is reported, and Previous and Next go on from there.
#include "lib/controls/label.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/scroll_box.h"
#include "platform/classes/class_registry.h"
#include "platform/rtl/scope_exit.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "programs/controltour/pages/wd_bit_btn1.h"
#include "programs/controltour/pages/wd_bit_btn2.h"
#include "programs/controltour/pages/wd_speed_button1.h"
#include "shell_program.h"

namespace {

// A page whose making fails half-way.
class TShellFailingPage : public TForm {
    QZ_OBJECT(TShellFailingPage, TForm)
public:
    explicit TShellFailingPage(TComponent* owner) : TForm(owner) {
        SetName("ShellFailingPage");
        throw Exception("The page cannot be made");
    }
};

}  // namespace

QZ_DEFINE_CLASS(TShellFailingPage)

namespace {

// The positions of the first and second bit-button pages and the first speed-button page.
constexpr Integer BitBtn1At = 23;
constexpr Integer BitBtn2At = 24;
constexpr Integer SpeedButton1At = 25;

class ControlTourPageFailures : public ControlTourProgram {
protected:
    void SetUp() override {
        ControlTourProgram::SetUp();
        Start();
    }
    void ClickPageButton(const char* name) {
        Driver->Click(String("FrDemoMain/") + name);
        TDriver::Settle();
    }
    String Shown() const { return Main->PageForm() ? Main->PageForm()->ClassName() : String("none"); }
    // The page view is empty: no page, no title left from the page before.
    void ExpectEmptyPageViewAt(Integer index) {
        EXPECT_EQ(Main->PageIndex(), index);
        EXPECT_EQ(Main->PageForm(), nullptr);
        EXPECT_EQ(Main->PanelForm->HostedForm(), nullptr);
        EXPECT_TRUE(Main->PanelMain->Visible());
        EXPECT_TRUE(VarIsNull(Main->LabComp->Value()) || Main->LabComp->Value().AsString().empty());
        EXPECT_TRUE(Main->SBPrior->Enabled());
        EXPECT_TRUE(Main->SBNext->Enabled());
    }
};

TEST_F(ControlTourPageFailures, NextAndPreviousStepOverAMissingPageClass) {
    UnRegisterClass(TFrBitBtn2::StaticClass());
    TScopeExit registerAgain([] { RegisterClass(TFrBitBtn2::StaticClass()); });
    OpenProbeAt(BitBtn1At);
    ClickPageButton("SBNext");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages.back(), "Class TFrBitBtn2 not found.");
    ExpectEmptyPageViewAt(BitBtn2At);
    ClickPageButton("SBNext");
    EXPECT_EQ(Main->PageIndex(), SpeedButton1At);
    EXPECT_EQ(Shown(), "TFrSpeedButton1");
    ClickPageButton("SBPrior");
    ExpectEmptyPageViewAt(BitBtn2At);
    EXPECT_EQ(Messages.size(), 2u);
    ClickPageButton("SBPrior");
    EXPECT_EQ(Main->PageIndex(), BitBtn1At);
    EXPECT_EQ(Shown(), "TFrBitBtn1");
}

TEST_F(ControlTourPageFailures, AMissingPageClassChosenFromTheMenuTakesItsPosition) {
    UnRegisterClass(TFrBitBtn2::StaticClass());
    TScopeExit registerAgain([] { RegisterClass(TFrBitBtn2::StaticClass()); });
    OpenProbeAt(3);
    EXPECT_THROW(Main->PageList()[BitBtn2At]->Click(), EClassNotFound);
    TDriver::Settle();
    ExpectEmptyPageViewAt(BitBtn2At);
    ClickPageButton("SBNext");
    EXPECT_EQ(Shown(), "TFrSpeedButton1");
}

TEST_F(ControlTourPageFailures, APageThatFailsToOpenLeavesAnEmptyViewAtItsPosition) {
    OpenProbeAt(BitBtn1At);
    EXPECT_THROW(Main->ShowExamplePage(TShellFailingPage::StaticClass(), true, Main->PageList()[BitBtn2At]), Exception);
    TDriver::Settle();
    ExpectEmptyPageViewAt(BitBtn2At);
    ClickPageButton("SBNext");
    EXPECT_EQ(Main->PageIndex(), SpeedButton1At);
    EXPECT_EQ(Shown(), "TFrSpeedButton1");
}

}  // namespace

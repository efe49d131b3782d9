// The main form as a person sees it: in login mode with the login list,
// with the password form over it, and logged in with the menu and tools.
#include "gridtour_program.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/forms/demo_main.h"

namespace {

TEST_F(GridTourProgram, PictureOfTheLoginAndTheMainForm) {
    Driver->SavePng("FrDemoMain", PictureFile("gridtour_login.png"));
    ChoosePerson(SampleUserCode);
    Driver->SavePng("FrDemoMain", PictureFile("gridtour_password.png"));
    GivePassword(SampleUserPassword);
    ASSERT_TRUE(Main->LoggedIn);
    Driver->SavePng("FrDemoMain", PictureFile("gridtour_main.png"));
}

}  // namespace

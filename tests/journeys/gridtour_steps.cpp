#include "journeys/gridtour_steps.h"

void ChoosePerson(TJourneyProgram& program, const std::string& code) {
    TJourneyCell row;
    program.WaitFor("the row of " + code + " in the login list", [&] {
        for (const TJourneyCell& cell : program.Cells("FrUsers1T/dbGrid"))
            if (cell.Field == "CODE" && cell.Text == code) {
                row = cell;
                return true;
            }
        return false;
    });
    program.ClickAt(row.Rect.CentreX(), row.Rect.CentreY());
    program.WaitForForm("FrPassword1");
}

void LogInAsJohnWithClicks(TJourneyProgram& program) {
    ChoosePerson(program, "john");
    program.Click("FrPassword1/EdPassword");
    program.WaitFor("the password edit to take the focus",
                    [&] { return program.Control("FrPassword1/EdPassword").Focused; });
    program.Type("john");
    program.Click("FrPassword1/BtnOk");
    program.WaitFor("the tour after john's login", [&] { return program.Control("FrDemoMain/SBOptions").Visible; });
}

void OpenFromMenu(TJourneyProgram& program, const std::string& group, const std::string& entry, const std::string& form,
                  const char* subGroup) {
    program.ClickItem("FrDemoMain/" + group);
    if (subGroup) program.ClickItem(std::string("FrDemoMain/") + subGroup);
    program.ClickItem("FrDemoMain/" + entry);
    program.WaitForForm(form);
}

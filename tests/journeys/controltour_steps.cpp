/*
 * Opens a page by menu clicks, then looks through the program's forms until one of the wanted
 * class turns up.
 */
#include "journeys/controltour_steps.h"

std::string OpenControlTourPage(TJourneyProgram& program, const std::vector<std::string>& entries,
                                const std::string& pageClass) {
    for (const std::string& entry : entries) program.ClickItem("FrDemoMain/" + entry);
    program.MoveTo(0, 0);
    std::string page;
    program.WaitFor("the page " + pageClass, [&] {
        for (const TJourneyForm& form : program.Forms())
            if (form.Class == pageClass) page = form.Name;
        // The name doubles as the found flag, so a matching form without a name keeps the wait
        // going.
        return !page.empty();
    });
    return page;
}

/*
 * Takes a journey through login and menu with real clicks, and reads the program's SQLite file
 * directly so that a test can check what was stored. The click steps end by waiting for the form
 * or button they lead to, so the next step finds it there. Login starts at the user list and goes
 * through the password form; the menu steps need it done first.
 */
#include "journeys/gridtour_steps.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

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
    ChoosePerson(program, "John");
    program.Click("FrPassword1/EdPassword");
    // Type names no control, so its keys need the focus to be in the edit already.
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

// Columns are joined by a colon and rows by a space, as in "John Changed:21"; a NULL column adds
// no text. A failed open or prepare fails the test without stopping it and gives an empty string.
std::string StoredRows(const TJourneyProgram& program, const std::string& sql) {
    const std::string file = (program.Folder() / "DB" / "tables.sqlite").string();
    sqlite3* database = nullptr;
    std::string rows;
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(database);
        // SQLite usually hands out a handle even when opening fails, so it is closed here too,
        // after its message is read.
        sqlite3_close(database);
        return rows;
    }
    // The program may be writing at the moment.
    sqlite3_busy_timeout(database, 5000);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(database);
    } else {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            if (!rows.empty()) rows += ' ';
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                if (column > 0) rows += ':';
                if (const unsigned char* text = sqlite3_column_text(statement, column))
                    rows += reinterpret_cast<const char*>(text);
            }
        }
    }
    // Finalized before the close, which would otherwise be refused as busy; after a failed prepare
    // the statement is null and this does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return rows;
}

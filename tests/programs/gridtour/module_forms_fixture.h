#pragma once
// GridTour running headless with the sample user logged in, for the tests of
// the module forms: the menu chosen by item name, the form the scroll box
// shows, the texts of the language loaded, and the database read directly.
#include <functional>

#include "gridtour_program.h"

class TGtTableForm;

class GridTourModuleForms : public GridTourProgram {
protected:
    void SetUp() override;

    // The menu entry `item` (e.g. "miCities") chosen.
    void ChooseMenu(const String& item);
    // The form the main form's scroll box shows.
    TCustomForm* Hosted() const;
    // The text of "User" label `id` in the language loaded.
    String UserLabel(Integer id) const;
    // The first value of `sql` on the program's database, as text ("" for none).
    static String Stored(const String& sql);
    // Every row of `sql`, its values as the fields show them, ":" between
    // values and " " between rows: the same text on every engine.
    static String StoredRows(const String& sql);
    // In the table form `formName`, shown over another, the row of `code`
    // chosen with OK.
    void ChooseInTable(const String& formName, Integer code);
    // `draw` run in English and in Spanish, each in the colourful and the
    // gray scheme, with the suffix that names the look ("_colorful_en").
    void InEachLook(const std::function<void(const String& suffix)>& draw);
    // The form `formName` compared with the reference `picture` in each look.
    void ExpectInEachLook(const String& formName, const String& picture);
};

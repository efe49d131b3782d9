/*
 * Supplies a fixed table of label texts, built on the first call and then shared by reference;
 * each row's texts follow the order of GridTourLanguages.
 */
#include "programs/gridtour/builder/user_strings.h"

const std::vector<TGtUserString>& GridTourShellStrings() {
    static const std::vector<TGtUserString> strings = {
        {false, 600, {"Demo Grid", "Demo de cuadr\u00edculas", "D\u00e9mo des grilles", "Grid-Demo", "Demo griglie"}},
        {false, 601, {"Record/s", "Registro/s", "Enregistrement/s", "Datensatz/-s\u00e4tze", "Record"}},
        {false, 602, {"Grid", "Cuadr\u00edcula", "Grille", "Gitter", "Griglia"}},
        {false, 603, {"Tree", "\u00c1rbol", "Arbre", "Baum", "Albero"}},
    };
    return strings;
}

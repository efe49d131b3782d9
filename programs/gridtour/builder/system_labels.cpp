/*
 * Holds a constant table of captions and one message, each with its text in five languages, and
 * hands it out by reference. A row is a kind, a number and the texts in the order of
 * GridTourLanguages, so a text's position alone decides its language. The table is data only:
 * nothing here looks up a number or picks a language.
 */
#include "programs/gridtour/builder/system_labels.h"

namespace {

// Names for the IsMessage flag, so that a row tells its kind. The flag is part of a row's
// identity, because labels and messages are numbered apart: 95 is both the label "Inserting" and
// the message about rows with children.
constexpr bool Label = false;
constexpr bool Message = true;

}  // namespace

// The reference stays valid until the program's static objects are destroyed, so callers may keep
// it without copying the rows. Being const, it can be read by several callers but not extended by
// them.
const std::vector<TGtUserString>& GridTourSystemLabels() {
    // Built once, on the first call. A row with fewer than five texts would still compile and
    // leave null pointers at its end, so a new row needs all five. An ampersand marks the letter
    // that works as the access key: in English the window commands 96 to 101 use R, M, S, N, X and
    // C. Accented letters are written as escapes of exactly four hex digits, so a following letter
    // such as the c in the French "précédent" is not taken into the code.
    static const std::vector<TGtUserString> labels = {
        {Label, 3, {"Ok", "Aceptar", "OK", "OK", "OK"}},
        {Label, 4, {"Cancel", "Cancelar", "Annuler", "Abbrechen", "Annulla"}},
        {Label, 8, {"&Close", "&Cerrar", "&Fermer", "&Schlie\u00dfen", "&Chiudi"}},
        {Label, 30, {"Open", "Abrir", "Ouvrir", "\u00d6ffnen", "Apri"}},
        {Label, 31, {"Save", "Guardar", "Enregistrer", "Speichern", "Salva"}},
        {Label, 32, {"New", "Nuevo", "Nouveau", "Neu", "Nuovo"}},
        {Label, 78, {"Empty", "Vac\u00edo", "Vide", "Leer", "Vuoto"}},
        {Label, 82, {"First record", "Primer registro", "Premier enregistrement", "Erster Datensatz", "Primo record"}},
        {Label,
         83,
         {"Previous record", "Registro anterior", "Enregistrement pr\u00e9c\u00e9dent", "Vorheriger Datensatz",
          "Record precedente"}},
        {Label,
         84,
         {"Next record", "Registro siguiente", "Enregistrement suivant", "N\u00e4chster Datensatz",
          "Record successivo"}},
        {Label,
         85,
         {"Last record", "\u00daltimo registro", "Dernier enregistrement", "Letzter Datensatz", "Ultimo record"}},
        {Label,
         86,
         {"Insert record", "Insertar registro", "Ins\u00e9rer un enregistrement", "Datensatz einf\u00fcgen",
          "Inserisci record"}},
        {Label,
         87,
         {"Erase record", "Borrar registro", "Effacer l'enregistrement", "Datensatz l\u00f6schen", "Elimina record"}},
        {Label,
         88,
         {"Edit record", "Editar registro", "Modifier l'enregistrement", "Datensatz bearbeiten", "Modifica record"}},
        {Label, 89, {"Update record", "Guardar registro", "Enregistrer", "Speichern", "Salva record"}},
        {Label,
         90,
         {"Cancel changes", "Cancelar cambios", "Annuler les modifications", "\u00c4nderungen verwerfen",
          "Annulla modifiche"}},
        {Label,
         91,
         {"Refresh information", "Actualizar informaci\u00f3n", "Actualiser", "Aktualisieren", "Aggiorna dati"}},
        {Label, 92, {"Inactive", "Inactivo", "Inactif", "Inaktiv", "Inattivo"}},
        {Label, 93, {"View", "Ver", "Affichage", "Ansicht", "Vista"}},
        {Label, 94, {"Editing", "Editando", "Modification", "Bearbeiten", "Modifica"}},
        {Label, 95, {"Inserting", "Insertando", "Insertion", "Einf\u00fcgen", "Inserimento"}},
        {Label, 96, {"&Restore", "&Restaurar", "&Restaurer", "&Wiederherstellen", "&Ripristina"}},
        {Label, 97, {"&Move", "&Mover", "&D\u00e9placer", "&Verschieben", "&Sposta"}},
        {Label, 98, {"&Size", "&Tama\u00f1o", "&Taille", "&Gr\u00f6\u00dfe", "&Dimensione"}},
        {Label, 99, {"Mi&nimize", "Mi&nimizar", "R\u00e9&duire", "Mi&nimieren", "Ri&duci a icona"}},
        {Label, 100, {"Ma&ximize", "Ma&ximizar", "A&grandir", "Ma&ximieren", "In&grandisci"}},
        {Label, 101, {"&Close", "&Cerrar", "&Fermer", "&Schlie\u00dfen", "&Chiudi"}},
        {Label,
         103,
         {"Read/Write", "Lectura/Escritura", "Lecture/\u00c9criture", "Lesen/Schreiben", "Lettura/Scrittura"}},
        {Label, 104, {"Read", "Lectura", "Lecture", "Lesen", "Lettura"}},
        {Label, 105, {"None", "Ninguno", "Aucun", "Keiner", "Nessuno"}},
        {Label, 140, {"Description", "Descripci\u00f3n", "Description", "Beschreibung", "Descrizione"}},
        {Label, 141, {"Access", "Acceso", "Acc\u00e8s", "Zugriff", "Accesso"}},
        // The grid's refusal to delete a group whose records it cannot find.
        {Message,
         95,
         {"Rows with children cannot be deleted without key fields",
          "Las filas con hijas no se pueden borrar sin campos clave",
          "Les lignes qui ont des enfants ne peuvent \u00eatre supprim\u00e9es sans champs cl\u00e9s",
          "Zeilen mit Unterzeilen k\u00f6nnen ohne Schl\u00fcsselfelder nicht gel\u00f6scht werden",
          "Le righe con figlie non si possono eliminare senza campi chiave"}},
    };
    return labels;
}

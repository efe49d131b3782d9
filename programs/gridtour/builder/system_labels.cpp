#include "programs/gridtour/builder/system_labels.h"

namespace {

constexpr bool Label = false;

}  // namespace

const std::vector<TGtUserString>& GridTourSystemLabels() {
    static const std::vector<TGtUserString> labels = {
        {Label, 3, {"Ok", "Aceptar", "OK", "OK", "OK"}},
        {Label, 4, {"Cancel", "Cancelar", "Annuler", "Abbrechen", "Annulla"}},
        {Label, 8, {"&Close", "&Cerrar", "&Fermer", "&Schlie\u00dfen", "&Chiudi"}},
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
        {Label, 141, {"Access", "Acceso", "Acc\u00e8s", "Zugriff", "Accesso"}},
    };
    return labels;
}

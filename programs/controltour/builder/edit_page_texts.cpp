/*
 * Holds the edit pages' captions in five languages under their label numbers, built once on the
 * first call. UserLabelOfEnglish finds a number by the first text, so rewording the English
 * changes what that lookup matches.
 */
#include "programs/controltour/builder/page_texts.h"

// Each entry keeps the order English, Spanish, French, German, Italian; the position alone tells
// the language.
const std::vector<TCtUserText>& EditPageTexts() {
    static const std::vector<TCtUserText> texts = {
        // The elements of the memo and rich-edit bars.
        {143, {"Location", "Localización", "Emplacement", "Position", "Posizione"}},
        {144, {"Texts load", "Carga de textos", "Chargement des textes", "Texte laden", "Caricamento dei testi"}},
        {145,
         {"Texts record", "Grabación de textos", "Enregistrement des textes", "Texte speichern",
          "Registrazione dei testi"}},
        {146,
         {"Erased of texts", "Borrado de textos", "Effacement des textes", "Texte löschen", "Cancellazione dei testi"}},
        {290,
         {"Rich text editor", "Editor de texto enriquecido", "Éditeur de texte enrichi", "Rich-Text-Editor",
          "Editor di testo formattato"}},
    };
    return texts;
}

/*
 * Supplies the longer texts of the pages in five languages: help paragraphs from one function and
 * short messages from another. Each function builds its table on the first call and returns the
 * same constant table from then on. The tables number their entries separately, so 1 means the
 * memo bar's help in the first and the missing user name in the second. Neither is among the
 * tables UserLabelOfEnglish searches, so these numbers may repeat those of labels.
 */
#include "programs/controltour/builder/page_texts.h"

// Numbers 1 to 9 are help paragraphs, while 0 is just a short caption that a message begins with,
// so code that walks the table for help has to pass over it. The language is given by position
// alone, in the order English, Spanish, French, German, Italian. Several texts describe how their
// page behaves: number 6 states steps of five between 0 and 100 in every language, so a change to
// those limits means changing five texts.
const std::vector<TCtUserText>& PageHelpTexts() {
    // Neighbouring string literals join with nothing between them, so a text split over several
    // lines needs its space inside the quotes, as in "loads a text " followed by "file". The comma
    // after a language's last piece matters just as much: without it two languages run together
    // into one string, the compiler does not object, and each later language moves up one place,
    // so that German would stand where French is expected.
    static const std::vector<TCtUserText> texts = {
        // The drop-down width button's message starts with it.
        {0, {"Pen width", "Ancho del lápiz", "Épaisseur du crayon", "Stiftbreite", "Spessore della penna"}},
        {1,
         {"The memo bar works on the memo it is bound to: it shows the caret's line and column, loads a text "
          "file into the memo, saves the memo into a file and erases it. Choose in the list which of these "
          "parts the bar shows.",
          "La barra de memo trabaja sobre el memo al que está unida: muestra la línea y la columna del cursor, "
          "carga un archivo de texto en el memo, lo guarda en un archivo y lo borra. Elija en la lista qué "
          "partes muestra la barra.",
          "La barre de mémo agit sur le mémo auquel elle est liée : elle affiche la ligne et la colonne du "
          "curseur, charge un fichier texte dans le mémo, l'enregistre dans un fichier et l'efface. Choisissez "
          "dans la liste les parties que la barre affiche.",
          "Die Memo-Leiste arbeitet auf dem Memo, an das sie gebunden ist: Sie zeigt Zeile und Spalte der "
          "Schreibmarke, lädt eine Textdatei in das Memo, speichert das Memo in eine Datei und löscht es. "
          "Wählen Sie in der Liste, welche Teile die Leiste zeigt.",
          "La barra del memo lavora sul memo a cui è legata: mostra riga e colonna del cursore, carica un file "
          "di testo nel memo, lo salva in un file e lo cancella. Scegliete nell'elenco quali parti mostra la "
          "barra."}},
        {2,
         {"Each edit takes one type of data: strings, integers, currency, floating point numbers, dates and "
          "times. Its mask decides how the value is typed and shown, and a value that does not fit the type "
          "is refused when the edit is left.",
          "Cada edición admite un tipo de dato: textos, enteros, moneda, números decimales, fechas y horas. "
          "Su máscara decide cómo se escribe y se muestra el valor, y un valor que no encaja con el tipo se "
          "rechaza al salir de la edición.",
          "Chaque champ accepte un type de données : textes, entiers, monnaie, nombres décimaux, dates et "
          "heures. Son masque décide comment la valeur est saisie et affichée, et une valeur qui ne convient "
          "pas au type est refusée quand on quitte le champ.",
          "Jedes Eingabefeld nimmt eine Art von Daten an: Texte, ganze Zahlen, Währung, Dezimalzahlen, Datum "
          "und Uhrzeit. Seine Maske bestimmt, wie der Wert eingegeben und gezeigt wird, und ein Wert, der nicht "
          "zur Art passt, wird beim Verlassen des Feldes abgelehnt.",
          "Ogni campo accetta un tipo di dato: testi, interi, valuta, numeri decimali, date e ore. La sua "
          "maschera decide come il valore viene scritto e mostrato, e un valore che non si adatta al tipo "
          "viene rifiutato quando si lascia il campo."}},
        {3,
         {"The rich edit bar works on the rich edit it is bound to: it shows the caret's position, loads and "
          "saves rich text files, opens the rich text editor and erases the text. Choose in the list which of "
          "these parts the bar shows.",
          "La barra de texto enriquecido trabaja sobre el texto al que está unida: muestra la posición del "
          "cursor, carga y guarda archivos de texto enriquecido, abre el editor y borra el texto. Elija en la "
          "lista qué partes muestra la barra.",
          "La barre de texte enrichi agit sur le texte auquel elle est liée : elle affiche la position du "
          "curseur, charge et enregistre des fichiers de texte enrichi, ouvre l'éditeur et efface le texte. "
          "Choisissez dans la liste les parties que la barre affiche.",
          "Die Rich-Text-Leiste arbeitet auf dem Rich-Text, an den sie gebunden ist: Sie zeigt die Stelle der "
          "Schreibmarke, lädt und speichert Rich-Text-Dateien, öffnet den Rich-Text-Editor und löscht den "
          "Text. Wählen Sie in der Liste, welche Teile die Leiste zeigt.",
          "La barra del testo formattato lavora sul testo a cui è legata: mostra la posizione del cursore, "
          "carica e salva file di testo formattato, apre l'editor e cancella il testo. Scegliete nell'elenco "
          "quali parti mostra la barra."}},
        {4,
         {"The image bar works on the image it is bound to: it shows the type of the picture, loads a picture "
          "from a file, saves it into a file and erases it. Choose in the list which of these parts the bar "
          "shows.",
          "La barra de imagen trabaja sobre la imagen a la que está unida: muestra el tipo de la imagen, carga "
          "una imagen de un archivo, la guarda en un archivo y la borra. Elija en la lista qué partes muestra "
          "la barra.",
          "La barre d'image agit sur l'image à laquelle elle est liée : elle affiche le type de l'image, charge "
          "une image depuis un fichier, l'enregistre dans un fichier et l'efface. Choisissez dans la liste les "
          "parties que la barre affiche.",
          "Die Bildleiste arbeitet auf dem Bild, an das sie gebunden ist: Sie zeigt die Art des Bildes, lädt "
          "ein Bild aus einer Datei, speichert es in eine Datei und löscht es. Wählen Sie in der Liste, welche "
          "Teile die Leiste zeigt.",
          "La barra dell'immagine lavora sull'immagine a cui è legata: mostra il tipo dell'immagine, carica "
          "un'immagine da un file, la salva in un file e la cancella. Scegliete nell'elenco quali parti mostra "
          "la barra."}},
        {5,
         {"A radio group shows one choice out of several items, in one or more columns. Each item carries a "
          "value and a description, and the group's value is the value of the item chosen.",
          "Un grupo de opciones muestra una elección entre varios elementos, en una o más columnas. Cada "
          "elemento lleva un valor y una descripción, y el valor del grupo es el del elemento elegido.",
          "Un groupe d'options montre un choix parmi plusieurs éléments, sur une ou plusieurs colonnes. Chaque "
          "élément porte une valeur et une description, et la valeur du groupe est celle de l'élément choisi.",
          "Eine Optionsgruppe zeigt eine Wahl unter mehreren Einträgen, in einer oder mehreren Spalten. Jeder "
          "Eintrag hat einen Wert und eine Beschreibung, und der Wert der Gruppe ist der des gewählten "
          "Eintrags.",
          "Un gruppo di opzioni mostra una scelta tra più elementi, in una o più colonne. Ogni elemento ha un "
          "valore e una descrizione, e il valore del gruppo è quello dell'elemento scelto."}},
        {6,
         {"The two arrow buttons move the position of the bars whose boxes are ticked, five at a time between "
          "0 and 100. A bar whose box is cleared goes back to the middle. The indeterminate bar moves on its "
          "own while its box is ticked.",
          "Los dos botones de flecha mueven la posición de las barras marcadas, de cinco en cinco entre 0 y "
          "100. Una barra cuya casilla se desmarca vuelve al centro. La barra indeterminada se mueve sola "
          "mientras su casilla está marcada.",
          "Les deux boutons fléchés déplacent la position des barres cochées, de cinq en cinq entre 0 et 100. "
          "Une barre dont la case est décochée revient au milieu. La barre indéterminée avance seule tant que "
          "sa case est cochée.",
          "Die beiden Pfeiltasten verschieben die Stellung der angekreuzten Balken in Fünferschritten zwischen "
          "0 und 100. Ein Balken, dessen Kästchen geleert wird, kehrt in die Mitte zurück. Der unbestimmte "
          "Balken bewegt sich von selbst, solange sein Kästchen angekreuzt ist.",
          "I due pulsanti a freccia spostano la posizione delle barre selezionate, di cinque in cinque tra 0 e "
          "100. Una barra la cui casella viene deselezionata torna al centro. La barra indeterminata si muove "
          "da sola finché la sua casella è selezionata."}},
        {7,
         {"Drag the splitter with the mouse to share the width between the two panels. The panel on the right "
          "and its edits follow the new size.",
          "Arrastre el divisor con el ratón para repartir el ancho entre los dos paneles. El panel de la "
          "derecha y sus ediciones siguen el nuevo tamaño.",
          "Faites glisser le séparateur avec la souris pour partager la largeur entre les deux panneaux. Le "
          "panneau de droite et ses champs suivent la nouvelle taille.",
          "Ziehen Sie den Teiler mit der Maus, um die Breite zwischen den beiden Feldern aufzuteilen. Das "
          "rechte Feld und seine Eingabefelder folgen der neuen Größe.",
          "Trascinate il divisore con il mouse per ripartire la larghezza tra i due pannelli. Il pannello di "
          "destra e i suoi campi seguono la nuova dimensione."}},
        {8,
         {"A status bar holds panels of text, pictures, progress bars and system information. Click the "
          "calendar or the calculator panel to open it; the boxes show or hide each panel.",
          "Una barra de estado contiene paneles de texto, imágenes, barras de progreso e información del "
          "sistema. Pulse el panel del calendario o de la calculadora para abrirlo; las casillas muestran u "
          "ocultan cada panel.",
          "Une barre d'état contient des panneaux de texte, d'images, de barres de progression et "
          "d'informations système. Cliquez sur le panneau du calendrier ou de la calculatrice pour l'ouvrir ; "
          "les cases affichent ou masquent chaque panneau.",
          "Eine Statusleiste enthält Felder mit Text, Bildern, Fortschrittsbalken und Systemangaben. Klicken "
          "Sie auf das Kalender- oder Rechnerfeld, um es zu öffnen; die Kästchen zeigen oder verbergen jedes "
          "Feld.",
          "Una barra di stato contiene pannelli di testo, immagini, barre di avanzamento e informazioni di "
          "sistema. Fate clic sul pannello del calendario o della calcolatrice per aprirlo; le caselle mostrano "
          "o nascondono ogni pannello."}},
        {9,
         {"The rich edit keeps fonts, colours and paragraph settings within one text. Its bar loads and saves "
          "rich text files, and the pencil opens the rich text editor with its tool bar.",
          "El texto enriquecido guarda fuentes, colores y formato de párrafo dentro de un mismo texto. Su barra "
          "carga y guarda archivos, y el lápiz abre el editor de texto enriquecido con su barra de "
          "herramientas.",
          "Le texte enrichi garde polices, couleurs et mise en forme des paragraphes dans un même texte. Sa "
          "barre charge et enregistre des fichiers, et le crayon ouvre l'éditeur de texte enrichi avec sa "
          "barre d'outils.",
          "Der Rich-Text behält Schriften, Farben und Absatzformate in einem Text. Seine Leiste lädt und "
          "speichert Dateien, und der Stift öffnet den Rich-Text-Editor mit seiner Werkzeugleiste.",
          "Il testo formattato conserva caratteri, colori e formato dei paragrafi in un unico testo. La sua "
          "barra carica e salva file, e la matita apre l'editor di testo formattato con la sua barra degli "
          "strumenti."}},
    };
    // Returned by reference to the static table, so a caller can keep pointers to its entries
    // until the program ends and must not free them. The table is constant after it is built, and
    // C++ guarantees that this happens once even if two threads make the first call together.
    return texts;
}

// Messages are told apart by their number and not by their place: the first entry, at index 0, has
// number 1. Code that looks one up has to compare the Id, and a new message needs a number not yet
// used in this table, though it may be one that PageHelpTexts uses.
const std::vector<TCtUserText>& PageMessages() {
    // Same layout as the help texts, with five languages in the same order. A new message needs
    // all five, because a text left out would move the later languages into the wrong places.
    static const std::vector<TCtUserText> messages = {
        // The privileges editor refuses to save a user without a name.
        {1,
         {"Type the name of the user.", "Escriba el nombre del usuario.", "Saisissez le nom de l'utilisateur.",
          "Geben Sie den Namen des Benutzers ein.", "Scrivete il nome dell'utente."}},
    };
    // Like the help table, this one lives until the program ends and is shared by all callers.
    return messages;
}

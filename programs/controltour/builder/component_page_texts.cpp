/*
 * Supplies the texts of the component pages in five languages, as a list of numbers with their
 * translations. One function builds the list on its first call and returns the same list from then
 * on. Each entry gives its strings in the order English, Spanish, French, German, Italian, and
 * that position is the only sign of the language. Entries are grouped by subject and not sorted by
 * number, so a text has to be found by its number and not by its place in the list.
 */
#include "programs/controltour/builder/page_texts.h"

// Hands out a read-only reference to one shared list, without copying it. The place of an entry
// says nothing about its number: the first entry has number 13 and number 20 comes only after the
// captions. Whoever needs a certain text must compare the numbers.
const std::vector<TCtUserText>& ComponentPageTexts() {
    static const std::vector<TCtUserText> texts = {
        // Captions of buttons, titles and fields.
        {13, {"Configuration", "Configuraci\u00f3n", "Configuration", "Einstellungen", "Configurazione"}},
        {234, {"Labels", "Etiquetas", "\u00c9tiquettes", "Beschriftungen", "Etichette"}},
        {245, {"Helps", "Ayudas", "Aides", "Hilfen", "Guide"}},
        {268, {"Texts", "Textos", "Textes", "Texte", "Testi"}},
        {271, {"Messages", "Mensajes", "Messages", "Meldungen", "Messaggi"}},
        {356, {"PkgSetup", "PkgSetup", "PkgSetup", "PkgSetup", "PkgSetup"}},
        {357, {"PkgDisplay", "PkgDisplay", "PkgDisplay", "PkgDisplay", "PkgDisplay"}},
        {361, {"PkgLanguage", "PkgLanguage", "PkgLanguage", "PkgLanguage", "PkgLanguage"}},
        {362, {"PkgVars", "PkgVars", "PkgVars", "PkgVars", "PkgVars"}},
        {363, {"Privileges", "Privilegios", "Privil\u00e8ges", "Berechtigungen", "Privilegi"}},
        {366, {"ScreenShot", "Captura", "Capture", "Bildschirmfoto", "Schermata"}},
        {492, {"ABOUT", "ACERCA DE", "\u00c0 PROPOS", "INFO", "INFORMAZIONI"}},
        {493, {"Language", "Idioma", "Langue", "Sprache", "Lingua"}},
        {505, {"DEMO", "DEMO", "D\u00c9MO", "DEMO", "DEMO"}},
        {526, {"Skin choice", "Elecci\u00f3n de piel", "Choix de l'habillage", "Skin-Auswahl", "Scelta della skin"}},
        // The application component.
        {20,
         {"TQzCApplication owns the packages of a program: setup, display, language, variables and privileges.",
          "TQzCApplication contiene los paquetes de un programa: configuraci\u00f3n, visualizaci\u00f3n, idioma, "
          "variables y privilegios.",
          "TQzCApplication poss\u00e8de les paquets d'un programme : configuration, affichage, langue, variables "
          "et privil\u00e8ges.",
          "TQzCApplication besitzt die Pakete eines Programms: Einstellungen, Anzeige, Sprache, Variablen und "
          "Berechtigungen.",
          "TQzCApplication possiede i pacchetti di un programma: impostazioni, visualizzazione, lingua, variabili "
          "e privilegi."}},
        {21,
         {"The setup package names the files of the other packages and the keys of the program.",
          "El paquete de configuraci\u00f3n nombra los ficheros de los dem\u00e1s paquetes y las teclas del "
          "programa.",
          "Le paquet de configuration nomme les fichiers des autres paquets et les touches du programme.",
          "Das Einstellungspaket nennt die Dateien der anderen Pakete und die Tasten des Programms.",
          "Il pacchetto delle impostazioni indica i file degli altri pacchetti e i tasti del programma."}},
        {22,
         {"The display package holds the sets of colours, fonts and backgrounds every control paints with.",
          "El paquete de visualizaci\u00f3n guarda los conjuntos de colores, fuentes y fondos con que se pintan "
          "los controles.",
          "Le paquet d'affichage contient les jeux de couleurs, de polices et de fonds avec lesquels les "
          "contr\u00f4les se dessinent.",
          "Das Anzeigepaket enth\u00e4lt die Farb-, Schrift- und Hintergrundgruppen, mit denen jedes "
          "Steuerelement zeichnet.",
          "Il pacchetto di visualizzazione contiene gli insiemi di colori, caratteri e sfondi con cui si "
          "disegnano i controlli."}},
        {23,
         {"The language package holds the texts of the program and the formats of dates, times and numbers.",
          "El paquete de idioma guarda los textos del programa y los formatos de fechas, horas y n\u00fameros.",
          "Le paquet de langue contient les textes du programme et les formats des dates, heures et nombres.",
          "Das Sprachpaket enth\u00e4lt die Texte des Programms und die Formate von Datum, Uhrzeit und Zahlen.",
          "Il pacchetto della lingua contiene i testi del programma e i formati di date, ore e numeri."}},
        {24,
         {"The variables package keeps the settings of the program and of each user between runs.",
          "El paquete de variables conserva los ajustes del programa y de cada usuario entre ejecuciones.",
          "Le paquet de variables garde les r\u00e9glages du programme et de chaque utilisateur d'une "
          "ex\u00e9cution \u00e0 l'autre.",
          "Das Variablenpaket bewahrt die Einstellungen des Programms und jedes Benutzers zwischen den "
          "L\u00e4ufen auf.",
          "Il pacchetto delle variabili conserva le impostazioni del programma e di ogni utente tra le "
          "esecuzioni."}},
        {25,
         {"The privileges package shows, hides or locks each control according to the user.",
          "El paquete de privilegios muestra, oculta o bloquea cada control seg\u00fan el usuario.",
          "Le paquet de privil\u00e8ges affiche, cache ou verrouille chaque contr\u00f4le selon l'utilisateur.",
          "Das Berechtigungspaket zeigt, verbirgt oder sperrt jedes Steuerelement je nach Benutzer.",
          "Il pacchetto dei privilegi mostra, nasconde o blocca ogni controllo secondo l'utente."}},
        // The form companion.
        {26,
         {"TQzCForm is the companion of every form: it gives the form its look and keeps its settings.",
          "TQzCForm es el acompa\u00f1ante de cada formulario: le da su aspecto y guarda sus ajustes.",
          "TQzCForm accompagne chaque formulaire : il lui donne son aspect et garde ses r\u00e9glages.",
          "TQzCForm begleitet jedes Formular: Es gibt ihm sein Aussehen und bewahrt seine Einstellungen.",
          "TQzCForm accompagna ogni modulo: gli d\u00e0 il suo aspetto e ne conserva le impostazioni."}},
        {27,
         {"The kind of window: dialog, sizeable, tool window, child or without border.",
          "El tipo de ventana: di\u00e1logo, redimensionable, herramienta, hija o sin borde.",
          "Le genre de fen\u00eatre : dialogue, redimensionnable, outil, enfant ou sans bord.",
          "Die Art des Fensters: Dialog, ver\u00e4nderbar, Werkzeug, Kind oder ohne Rand.",
          "Il tipo di finestra: dialogo, ridimensionabile, strumento, figlia o senza bordo."}},
        {28,
         {"What the form remembers: its position, its size, its state.",
          "Lo que el formulario recuerda: su posici\u00f3n, su tama\u00f1o, su estado.",
          "Ce que le formulaire retient : sa position, sa taille, son \u00e9tat.",
          "Was sich das Formular merkt: seine Lage, seine Gr\u00f6\u00dfe, seinen Zustand.",
          "Ci\u00f2 che il modulo ricorda: la posizione, la dimensione, lo stato."}},
        {29,
         {"The background of the form, a set of the display package.",
          "El fondo del formulario, un conjunto del paquete de visualizaci\u00f3n.",
          "Le fond du formulaire, un jeu du paquet d'affichage.",
          "Der Hintergrund des Formulars, eine Gruppe des Anzeigepakets.",
          "Lo sfondo del modulo, un insieme del pacchetto di visualizzazione."}},
        {30,
         {"The smallest and largest size the user may give the form.",
          "El tama\u00f1o m\u00e1s peque\u00f1o y el m\u00e1s grande que el usuario puede dar al formulario.",
          "La plus petite et la plus grande taille que l'utilisateur peut donner au formulaire.",
          "Die kleinste und die gr\u00f6\u00dfte Gr\u00f6\u00dfe, die der Benutzer dem Formular geben kann.",
          "La dimensione minima e massima che l'utente pu\u00f2 dare al modulo."}},
        {31,
         {"The decimals and the year of dates the controls of the form take when they have none of their own.",
          "Los decimales y el a\u00f1o de las fechas que toman los controles del formulario sin valor propio.",
          "Les d\u00e9cimales et l'ann\u00e9e des dates que prennent les contr\u00f4les du formulaire sans "
          "valeur propre.",
          "Die Nachkommastellen und das Jahr der Daten, die die Steuerelemente ohne eigene Angabe nehmen.",
          "I decimali e l'anno delle date che i controlli del modulo prendono se non ne hanno di propri."}},
        // The packages.
        {32,
         {"TQzPkgImages keeps the pictures of a program in one file.",
          "TQzPkgImages guarda las im\u00e1genes de un programa en un solo fichero.",
          "TQzPkgImages garde les images d'un programme dans un seul fichier.",
          "TQzPkgImages bewahrt die Bilder eines Programms in einer Datei auf.",
          "TQzPkgImages conserva le immagini di un programma in un solo file."}},
        {33,
         {"A package is read from its file when the program starts, or stored in the form.",
          "Un paquete se lee de su fichero al arrancar el programa, o se guarda en el formulario.",
          "Un paquet est lu depuis son fichier au d\u00e9marrage du programme, ou stock\u00e9 dans le "
          "formulaire.",
          "Ein Paket wird beim Start des Programms aus seiner Datei gelesen oder im Formular gespeichert.",
          "Un pacchetto si legge dal suo file all'avvio del programma, o \u00e8 salvato nel modulo."}},
        {34,
         {"Changing the package changes the program without building it again.",
          "Cambiar el paquete cambia el programa sin volver a compilarlo.",
          "Changer le paquet change le programme sans le recompiler.",
          "Ein ge\u00e4ndertes Paket \u00e4ndert das Programm, ohne es neu zu \u00fcbersetzen.",
          "Cambiare il pacchetto cambia il programma senza ricompilarlo."}},
        {35,
         {"Every control names its pictures by package and number.",
          "Cada control nombra sus im\u00e1genes por paquete y n\u00famero.",
          "Chaque contr\u00f4le d\u00e9signe ses images par paquet et num\u00e9ro.",
          "Jedes Steuerelement benennt seine Bilder nach Paket und Nummer.",
          "Ogni controllo indica le sue immagini per pacchetto e numero."}},
        {36,
         {"A picture may carry the region that shapes a window or a button.",
          "Una imagen puede llevar la regi\u00f3n que da forma a una ventana o un bot\u00f3n.",
          "Une image peut porter la r\u00e9gion qui donne sa forme \u00e0 une fen\u00eatre ou un bouton.",
          "Ein Bild kann die Region tragen, die einem Fenster oder einer Schaltfl\u00e4che die Form gibt.",
          "Un'immagine pu\u00f2 portare la regione che d\u00e0 forma a una finestra o a un pulsante."}},
        {37,
         {"The same picture serves every control that names it, and is loaded once.",
          "La misma imagen sirve a todos los controles que la nombran y se carga una sola vez.",
          "La m\u00eame image sert \u00e0 tous les contr\u00f4les qui la d\u00e9signent et n'est lue "
          "qu'une fois.",
          "Dasselbe Bild dient jedem Steuerelement, das es nennt, und wird einmal geladen.",
          "La stessa immagine serve a ogni controllo che la indica ed \u00e8 caricata una volta sola."}},
        {482,
         {"Pictures come in these formats:", "Las im\u00e1genes pueden tener estos formatos:",
          "Les images existent dans ces formats :", "Bilder gibt es in diesen Formaten:",
          "Le immagini possono avere questi formati:"}},
        {38,
         {"TQzPkgStrings keeps the texts of a program, one package per language.",
          "TQzPkgStrings guarda los textos de un programa, un paquete por idioma.",
          "TQzPkgStrings garde les textes d'un programme, un paquet par langue.",
          "TQzPkgStrings bewahrt die Texte eines Programms auf, ein Paket je Sprache.",
          "TQzPkgStrings conserva i testi di un programma, un pacchetto per lingua."}},
        {39,
         {"Labels are short captions with a hint; messages and texts are longer and may be formatted.",
          "Las etiquetas son t\u00edtulos cortos con una ayuda; los mensajes y textos son m\u00e1s largos y "
          "pueden llevar formato.",
          "Les \u00e9tiquettes sont des l\u00e9gendes courtes avec une bulle ; messages et textes sont plus "
          "longs et peuvent \u00eatre format\u00e9s.",
          "Beschriftungen sind kurze Titel mit einem Hinweis; Meldungen und Texte sind l\u00e4nger und "
          "k\u00f6nnen formatiert sein.",
          "Le etichette sono titoli brevi con un suggerimento; messaggi e testi sono pi\u00f9 lunghi e possono "
          "essere formattati."}},
        {40,
         {"Choosing another language changes every text of the running program at once.",
          "Elegir otro idioma cambia a la vez todos los textos del programa en marcha.",
          "Choisir une autre langue change d'un coup tous les textes du programme en cours.",
          "Eine andere Sprache zu w\u00e4hlen \u00e4ndert sofort jeden Text des laufenden Programms.",
          "Scegliere un'altra lingua cambia subito tutti i testi del programma in esecuzione."}},
        {41,
         {"TQzPkgVars keeps values in a tree of paths, such as \"xData/ActiveSkin\".",
          "TQzPkgVars guarda valores en un \u00e1rbol de rutas, como \"xData/ActiveSkin\".",
          "TQzPkgVars garde des valeurs dans un arbre de chemins, comme \"xData/ActiveSkin\".",
          "TQzPkgVars bewahrt Werte in einem Baum von Pfaden auf, etwa \"xData/ActiveSkin\".",
          "TQzPkgVars conserva valori in un albero di percorsi, come \"xData/ActiveSkin\"."}},
        {42,
         {"Forms store their position and size there, and the examples their last values.",
          "Los formularios guardan ah\u00ed su posici\u00f3n y tama\u00f1o, y los ejemplos sus \u00faltimos "
          "valores.",
          "Les formulaires y rangent leur position et leur taille, et les exemples leurs derni\u00e8res "
          "valeurs.",
          "Formulare legen dort Lage und Gr\u00f6\u00dfe ab, die Beispiele ihre letzten Werte.",
          "I moduli vi salvano posizione e dimensione, e gli esempi i loro ultimi valori."}},
        {43,
         {"The package is written back to its file when the program ends.",
          "El paquete se escribe de nuevo en su fichero al terminar el programa.",
          "Le paquet est r\u00e9\u00e9crit dans son fichier \u00e0 la fin du programme.",
          "Das Paket wird beim Ende des Programms in seine Datei zur\u00fcckgeschrieben.",
          "Il pacchetto \u00e8 riscritto nel suo file alla fine del programma."}},
        // The skinned form and its move handles.
        {491,
         {"TQzImageForm gives a form the shape and the frame of a picture; its caption buttons and title are "
          "controls of their own.",
          "TQzImageForm da a un formulario la forma y el marco de una imagen; sus botones de t\u00edtulo y su "
          "t\u00edtulo son controles propios.",
          "TQzImageForm donne \u00e0 un formulaire la forme et le cadre d'une image ; ses boutons de titre et "
          "son titre sont des contr\u00f4les \u00e0 part.",
          "TQzImageForm gibt einem Formular Form und Rahmen eines Bildes; Titelschaltfl\u00e4chen und Titel "
          "sind eigene Steuerelemente.",
          "TQzImageForm d\u00e0 a un modulo la forma e la cornice di un'immagine; i pulsanti e il titolo sono "
          "controlli a s\u00e9."}},
        {504,
         {"One form may change its whole skin while it runs: try the three skins of the demo.",
          "Un formulario puede cambiar toda su piel mientras funciona: pruebe las tres pieles de la demo.",
          "Un formulaire peut changer tout son habillage en cours d'ex\u00e9cution : essayez les trois "
          "habillages de la d\u00e9mo.",
          "Ein Formular kann w\u00e4hrend des Laufs seinen ganzen Skin wechseln: probieren Sie die drei Skins "
          "der Demo.",
          "Un modulo pu\u00f2 cambiare tutta la sua skin mentre funziona: provate le tre skin della demo."}},
        {495,
         {"TQzMoveForm marks an area of a skinned frame that moves the form when dragged.",
          "TQzMoveForm marca una zona del marco que mueve el formulario al arrastrarla.",
          "TQzMoveForm marque une zone du cadre qui d\u00e9place le formulaire quand on la fait glisser.",
          "TQzMoveForm markiert einen Bereich des Rahmens, der beim Ziehen das Formular bewegt.",
          "TQzMoveForm segna una zona della cornice che sposta il modulo quando la si trascina."}},
        {496,
         {"Other areas size the form in one direction: left, right, top, bottom or a corner.",
          "Otras zonas cambian el tama\u00f1o en una direcci\u00f3n: izquierda, derecha, arriba, abajo o una "
          "esquina.",
          "D'autres zones redimensionnent dans une direction : gauche, droite, haut, bas ou un coin.",
          "Andere Bereiche \u00e4ndern die Gr\u00f6\u00dfe in eine Richtung: links, rechts, oben, unten oder "
          "eine Ecke.",
          "Altre zone ridimensionano in una direzione: sinistra, destra, alto, basso o un angolo."}},
        {499,
         {"The handles are invisible while the program runs and follow the form when it is sized.",
          "Las zonas son invisibles en ejecuci\u00f3n y siguen al formulario cuando cambia de tama\u00f1o.",
          "Les zones sont invisibles \u00e0 l'ex\u00e9cution et suivent le formulaire quand il change de "
          "taille.",
          "Die Bereiche sind zur Laufzeit unsichtbar und folgen dem Formular, wenn es seine Gr\u00f6\u00dfe "
          "\u00e4ndert.",
          "Le zone sono invisibili in esecuzione e seguono il modulo quando cambia dimensione."}},
        // The privileges page and its editor.
        {416, {"Name", "Nombre", "Nom", "Name", "Nome"}},
        {419, {"of", "de", "sur", "von", "di"}},
        {420, {"Users", "Usuarios", "Utilisateurs", "Benutzer", "Utenti"}},
        {542,
         {"Choose a user: the controls below appear, turn read-only or disappear as the privileges of that user say. "
          "The button of the list edits the users and their privileges.",
          "Elija un usuario: los controles de abajo aparecen, quedan de solo lectura o desaparecen seg\u00fan sus "
          "privilegios. El bot\u00f3n de la lista edita los usuarios y sus privilegios.",
          "Choisissez un utilisateur : les contr\u00f4les ci-dessous apparaissent, passent en lecture seule ou "
          "disparaissent selon ses privil\u00e8ges. Le bouton de la liste modifie les utilisateurs et leurs "
          "privil\u00e8ges.",
          "W\u00e4hlen Sie einen Benutzer: Die Steuerelemente unten erscheinen, werden schreibgesch\u00fctzt oder "
          "verschwinden nach seinen Berechtigungen. Die Schaltfl\u00e4che der Liste bearbeitet Benutzer und "
          "Berechtigungen.",
          "Scegliete un utente: i controlli qui sotto compaiono, diventano di sola lettura o spariscono secondo i suoi "
          "privilegi. Il pulsante della lista modifica gli utenti e i loro privilegi."}},
        // The examples and the mini-notebook.
        {135,
         {"Combined examples: controls of the library working together in a small program.",
          "Ejemplos combinados: controles de la biblioteca trabajando juntos en un peque\u00f1o programa.",
          "Exemples combin\u00e9s : des contr\u00f4les de la biblioth\u00e8que qui travaillent ensemble dans un "
          "petit programme.",
          "Kombinierte Beispiele: Steuerelemente der Bibliothek arbeiten in einem kleinen Programm zusammen.",
          "Esempi combinati: controlli della libreria che lavorano insieme in un piccolo programma."}},
        {136, {"Number 1", "N\u00famero 1", "Num\u00e9ro 1", "Nummer 1", "Numero 1"}},
        {137, {"Number 2", "N\u00famero 2", "Num\u00e9ro 2", "Nummer 2", "Numero 2"}},
        {138, {"Number 3", "N\u00famero 3", "Num\u00e9ro 3", "Nummer 3", "Numero 3"}},
        {141, {"Examples", "Ejemplos", "Exemples", "Beispiele", "Esempi"}},
        {409,
         {"Example 1: Mini-notebook", "Ejemplo 1: Mini-agenda", "Exemple 1 : Mini-carnet", "Beispiel 1: Mini-Notizbuch",
          "Esempio 1: Mini-agenda"}},
        {415, {"Surname", "Apellidos", "Nom de famille", "Nachname", "Cognome"}},
        {417, {"Address", "Direcci\u00f3n", "Adresse", "Adresse", "Indirizzo"}},
        {418,
         {"Telephone numbers", "Tel\u00e9fonos", "Num\u00e9ros de t\u00e9l\u00e9phone", "Telefonnummern",
          "Numeri di telefono"}},
    };
    // The list has static storage, so the reference stays good after the return and callers may
    // keep it. Being const, it lets no caller change the texts for the others.
    return texts;
}

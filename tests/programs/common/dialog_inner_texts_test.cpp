// What the common dialogs say inside (their labels, boxes, buttons, the
// font styles, the notices they give) comes from the session's System
// strings: no English is left in another language, and a change of
// language shows in the next dialog opened.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "lib/application/application.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/standard_strings.h"
#include "platform/controls/dialogs/color_dialog.h"
#include "platform/controls/dialogs/dialog_list.h"
#include "platform/controls/dialogs/dialog_texts.h"
#include "platform/controls/dialogs/file_dialog_form.h"
#include "platform/controls/dialogs/file_dialogs.h"
#include "platform/controls/dialogs/find_dialogs.h"
#include "platform/controls/dialogs/font_dialog.h"
#include "platform/controls/dialogs/picture_dialogs.h"
#include "platform/controls/dialogs/print_dialog_form.h"
#include "platform/controls/dialogs/print_dialogs.h"
#include "platform/controls/printing/printer.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/choice_box.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/label.h"
#include "platform/graphics/picture.h"
#include "programs/common/system_texts.h"
#include "support/library_forms_fixture.h"
#include "support/modal_answers.h"
#include "support/print_server.h"
#include "support/scoped_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int EnglishTexts = 0;
constexpr int FrenchTexts = 2;
constexpr int GermanTexts = 3;

// Words a language writes as English does.
bool WrittenAlike(int language, const String& text) {
    static const std::vector<String> french = {"OK", "Pages", "Copies", "Orientation", "Portrait"};
    static const std::vector<String> german = {"OK"};
    const auto& alike = language == FrenchTexts ? french : german;
    return std::find(alike.begin(), alike.end(), text) != alike.end();
}

void PressKeys(THeadlessBackend& display, std::initializer_list<Word> keys) {
    for (Word key : keys) {
        display.KeyDown(key);
        display.KeyUp(key);
    }
}

// Every text the form shows, or shows once an option asks for it (hidden
// controls too): its title, labels, boxes and buttons, and the rows of its
// lists that are its own words (the font styles, the file types), each
// under a key that is the same in every language.
std::map<String, String> FormTexts(const TForm& form) {
    std::map<String, String> texts;
    texts["title"] = form.Caption();
    for (int i = 0; i < form.ComponentCount(); ++i) {
        const TComponent* component = form.Components(i);
        const String key = std::to_string(i) + " " + component->ClassName();
        if (const auto* label = As<TLabel>(component)) {
            // The paper's name is the printer's, the folder's the user's.
            if (component->Name() != "PaperLabel" && component->Name() != "FolderLabel" && !label->Caption().empty())
                texts[key] = label->Caption();
        } else if (const auto* button = As<TButtonControl>(component)) {
            texts[key] = button->Caption();
        } else if (const auto* list = As<TDialogList>(component)) {
            if (component->Name() != "StyleList" && component->Name() != "TypeList") continue;
            for (size_t row = 0; row < list->Items().size(); ++row)
                texts[key + " row " + std::to_string(row)] = list->Items()[row];
        }
    }
    return texts;
}

class DialogInnerTextsTest : public LibraryFormsTest {
protected:
    void SetUp() override {
        LibraryFormsTest::SetUp();
        OldPrinter = SetPrinter(std::make_unique<TPrinter>());
        // Each notice is read as it comes up; the keys queued answer it.
        Screen->OnActiveFormChange = [this](TObject*) {
            TCustomForm* form = Screen->ActiveForm();
            if (const auto* text = form ? As<TLabel>(form->FindComponent("MessageText")) : nullptr)
                Notices.push_back(text->Caption());
        };
    }
    void TearDown() override {
        Screen->OnActiveFormChange = nullptr;
        SetPrinter(std::move(OldPrinter));
        LibraryFormsTest::TearDown();
    }
    // The session's System strings in `language`; the first call starts the session.
    void UseLanguage(int language) {
        if (!System) {
            System = &NewApplication()->PkgLanguage()->SystemStrings();
            LoadStandardSystemStrings(*System);
        }
        TranslateSystemTexts(*System, language);
    }

    TQzPkgStrings* System = nullptr;
    TNoPrintServer NoServer;
    std::unique_ptr<TPrinter> OldPrinter;
    std::vector<String> Notices;
};

using TTexts = std::map<String, String>;

struct TFormCase {
    const char* Name;
    // Opens the dialog and reads its form.
    std::function<TTexts(THeadlessBackend&)> Read;
    // A few of its texts as each language writes them.
    std::vector<String> French;
    std::vector<String> German;
};

TTexts ReadModal(TCommonDialog& dialog, THeadlessBackend& display) {
    TTexts texts;
    dialog.OnShow = [&](TObject*) {
        texts = FormTexts(*dialog.Form());
        PressKeys(display, {VK_ESCAPE});
    };
    dialog.Execute();
    return texts;
}

TTexts ReadFind(bool withReplace) {
    TForm* main = CreateNewForm<TForm>(nullptr);
    std::unique_ptr<TForm> kept(main);
    main->SetBounds(0, 0, 200, 100);
    main->Show();
    std::unique_ptr<TFindDialog> dialog(withReplace ? new TReplaceDialog(main) : new TFindDialog(main));
    dialog->Execute();
    TTexts texts = dialog->Form() ? FormTexts(*dialog->Form()) : TTexts{};
    dialog->CloseDialog();
    return texts;
}

const TFormCase FormCases[] = {
    {"find",
     [](THeadlessBackend&) { return ReadFind(false); },
     {"&Rechercher :", "Mot &entier uniquement", "Respecter la &casse", "Sens", "&Haut", "&Bas", "&Suivant"},
     {"Su&chen nach:", "Richtung", "&Weitersuchen"}},
    {"replace",
     [](THeadlessBackend&) { return ReadFind(true); },
     {"Remplacer &par :", "Re&mplacer", "Remplacer &tout"},
     {"Ersetzen &durch:", "&Ersetzen", "&Alle ersetzen"}},
    {"font",
     [](THeadlessBackend& display) {
         TFontDialog dialog(nullptr);
         dialog.SetOptions(TFontDialogOptions{fdEffects, fdApplyButton});
         return ReadModal(dialog, display);
     },
     {"&Police :", "St&yle :", "&Taille :", "&Appliquer", "Aperçu", "Effets", "&Barré", "&Souligné",
      "&Couleur :", "Normal", "Italique", "Gras", "Gras italique"},
     {"Schrift&art:", "Schrift&schnitt:", "&Grad:", "Fett Kursiv"}},
    {"colour",
     [](THeadlessBackend& display) {
         TColorDialog dialog(nullptr);
         dialog.SetOptions(TColorDialogOptions{cdFullOpen});
         return ReadModal(dialog, display);
     },
     {"Couleur", "Couleurs de &base :", "Couleurs &personnalisées :", "&Teinte :", "&Rouge :", "Bl&eu :",
      "&Ajouter aux couleurs personnalisées"},
     {"Farbe", "&Grundfarben:", "Farben &definieren >>", "Gr&ün:"}},
    {"print",
     [](THeadlessBackend& display) {
         TPrintDialog dialog(nullptr);
         dialog.SetOptions(TPrintDialogOptions{poPrintToFile, poPageNums, poSelection, poHelp});
         return ReadModal(dialog, display);
     },
     {"Imprimer", "Imprimante :", "Fichier :", "Parcourir...", "Imprimer dans un fichier", "Pages à imprimer", "Tout",
      "à", "Sélection", "Nombre de copies :", "Copies assemblées", "&Aide"},
     {"Drucken", "Drucker:", "Druckbereich", "bis", "Anzahl Exemplare:", "Sortieren"}},
    {"print setup",
     [](THeadlessBackend& display) {
         TPrinterSetupDialog dialog(nullptr);
         return ReadModal(dialog, display);
     },
     {"Configuration de l'impression", "Orientation", "Paysage", "Papier", "Taille :"},
     {"Druckeinrichtung", "Ausrichtung", "Hochformat", "Querformat", "Größe:"}},
    {"open picture",
     [](THeadlessBackend& display) {
         TOpenPictureDialog dialog(nullptr);
         return ReadModal(dialog, display);
     },
     {"Ouvrir", "Images bitmap (*.bmp)", "Icônes (*.ico)", "Graphiques réseau portables (*.png)",
      "Fichier image Lumatrix (*.imqz)"},
     {"Öffnen", "Bitmap-Grafiken (*.bmp)", "PNG-Grafik (*.png)", "Lumatrix-Bilddatei (*.imqz)"}},
    {"print to file",
     [](THeadlessBackend& display) {
         // The file the print dialog's Browse asks for.
         TTexts texts;
         TPrintDialog dialog(nullptr);
         dialog.OnShow = [&](TObject*) {
             auto* form = static_cast<TPrintDialogForm*>(dialog.Form());
             WhenActive<TFileDialogForm>([&](TFileDialogForm& files) {
                 texts = FormTexts(files);
                 PressKeys(display, {VK_ESCAPE});
             });
             form->BrowseButton()->Click();
             PressKeys(display, {VK_ESCAPE});
         };
         dialog.Execute();
         return texts;
     },
     {"Imprimer dans un fichier", "Fichiers PDF (*.pdf)", "Tous les fichiers (*.*)"},
     {"In Datei drucken", "PDF-Dateien (*.pdf)", "Alle Dateien (*.*)"}},
};

bool Holds(const TTexts& texts, const String& text) {
    for (const auto& [key, shown] : texts)
        if (shown == text) return true;
    return false;
}

TEST_F(DialogInnerTextsTest, NoEnglishIsLeftInTheDialogsOfAnotherLanguage) {
    for (const TFormCase& c : FormCases) {
        SCOPED_TRACE(c.Name);
        // The dialogs' own English, before any language package.
        const TTexts english = c.Read(*Display);
        ASSERT_GT(english.size(), 3u);
        // French first, then German in the same session: the next dialog follows the change.
        for (const auto& [language, samples] : {std::pair{FrenchTexts, c.French}, std::pair{GermanTexts, c.German}}) {
            SCOPED_TRACE(language);
            UseLanguage(language);
            const TTexts shown = c.Read(*Display);
            ASSERT_EQ(shown.size(), english.size());
            for (const auto& [key, text] : shown) {
                const auto same = english.find(key);
                ASSERT_NE(same, english.end()) << key;
                if (!WrittenAlike(language, text)) {
                    EXPECT_NE(text, same->second) << key << " is left in English";
                }
            }
            for (const String& sample : samples) EXPECT_TRUE(Holds(shown, sample)) << sample;
        }
        TearDown();
        System = nullptr;
        SetUp();
    }
}

// The find and replace dialogs keep their form between openings; opened
// again after a change of language, they speak the new one.
TEST_F(DialogInnerTextsTest, AFindDialogOpenedAgainFollowsAChangeOfLanguage) {
    struct TCase {
        const char* Name;
        bool WithReplace;
        const char* French;
        const char* German;
    };
    const TCase cases[] = {{"find", false, "Respecter la &casse", "Groß-/&Kleinschreibung"},
                           {"replace", true, "Remplacer &tout", "&Alle ersetzen"}};
    TForm* main = NewHiddenForm(0, 0, 200, 100);
    main->Show();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TFindDialog> dialog(c.WithReplace ? new TReplaceDialog(main) : new TFindDialog(main));
        for (const auto& [language, title, inner] :
             {std::tuple{FrenchTexts, c.WithReplace ? "Remplacer" : "Rechercher", c.French},
              std::tuple{GermanTexts, c.WithReplace ? "Ersetzen" : "Suchen", c.German}}) {
            UseLanguage(language);
            ASSERT_TRUE(dialog->Execute());
            ASSERT_NE(dialog->Form(), nullptr);
            const TTexts texts = FormTexts(*dialog->Form());
            EXPECT_EQ(texts.at("title"), title);
            EXPECT_TRUE(Holds(texts, inner)) << inner;
            dialog->CloseDialog();
        }
    }
}

// The English column of the System strings is the dialogs' own English, so
// a text given the wrong number shows at once; every other language has
// its own word for each.
TEST_F(DialogInnerTextsTest, EachInnerTextIsASystemStringOfItsOwn) {
    std::vector<String> own;
    for (int key = int(TDialogText::FindWhatLabel); key <= int(TDialogText::CreatePrompt); ++key)
        own.push_back(DialogText(TDialogText(key)));
    const String ownFilter = GraphicFilter(TGraphic::StaticClass());
    for (int language : {EnglishTexts, FrenchTexts, GermanTexts}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        for (int key = int(TDialogText::FindWhatLabel); key <= int(TDialogText::CreatePrompt); ++key) {
            const String text = DialogText(TDialogText(key));
            const String& english = own[size_t(key - int(TDialogText::FindWhatLabel))];
            if (language == EnglishTexts) {
                EXPECT_EQ(text, english) << key;
            } else if (!WrittenAlike(language, text)) {
                EXPECT_NE(text, english) << key;
            }
        }
        // The picture dialogs' words for the formats.
        const String filter = GraphicFilter(TGraphic::StaticClass());
        if (language == EnglishTexts) {
            EXPECT_EQ(filter, ownFilter);
        }
        // Each "Words (*.ext)" of the English filter is there in English only.
        for (size_t start = 0, end = 0; start < ownFilter.size(); start = end + 1) {
            end = std::min(ownFilter.find('|', start), ownFilter.size());
            const String part = ownFilter.substr(start, end - start);
            if (part.find('(') == String::npos) continue;
            EXPECT_EQ(filter.find(part) != String::npos, language == EnglishTexts) << part;
        }
    }
}

struct TNoticeCase {
    const char* Name;
    // Brings up the notice in a folder of the test's own.
    std::function<void(THeadlessBackend&, const fs::path&)> Provoke;
    // The French notice; "%s" stands for the folder.
    const char* French;
};

// An open dialog with `options` given `typed` and Enter; Enter answers the
// notice (or No to the question) and Escape leaves.
void TypeIntoOpenDialog(THeadlessBackend& display, const fs::path& folder, TOpenOptions options, const String& typed) {
    TOpenDialog dialog(nullptr);
    dialog.SetInitialDir(folder.string());
    dialog.SetOptions(options);
    dialog.OnShow = [&](TObject*) {
        display.TypeText(typed);
        PressKeys(display, {VK_RETURN, VK_RETURN, VK_ESCAPE});
    };
    EXPECT_FALSE(dialog.Execute());
}

// The font dialog with `edit` given `typed`, then OK; Enter answers the notice and Escape leaves.
void TypeIntoFontDialog(THeadlessBackend& display, TFontDialogOptions options, const char* edit, const String& typed) {
    TFontDialog dialog(nullptr);
    dialog.SetOptions(options);
    dialog.OnShow = [&](TObject*) {
        auto* form = dialog.Form();
        As<TEdit>(form->FindComponent(edit))->SetText(typed);
        PressKeys(display, {VK_RETURN, VK_RETURN, VK_ESCAPE});
    };
    EXPECT_FALSE(dialog.Execute());
}

// The print dialog after `fill` and OK; Enter answers the notice and Escape leaves.
void FillPrintDialog(THeadlessBackend& display, std::function<void(TPrintDialogForm&)> fill) {
    TPrintDialog dialog(nullptr);
    dialog.SetOptions(TPrintDialogOptions{poPageNums});
    dialog.SetMinPage(1);
    dialog.SetMaxPage(5);
    dialog.OnShow = [&](TObject*) {
        fill(*static_cast<TPrintDialogForm*>(dialog.Form()));
        PressKeys(display, {VK_RETURN, VK_RETURN, VK_ESCAPE});
    };
    EXPECT_FALSE(dialog.Execute());
}

const TNoticeCase NoticeCases[] = {
    {"a file not found",
     [](THeadlessBackend& display, const fs::path& folder) {
         TypeIntoOpenDialog(display, folder, TOpenOptions{ofFileMustExist}, "absent.txt");
     },
     "absent.txt\nFichier introuvable.\nVérifiez le nom du fichier et réessayez."},
    {"a file to create",
     [](THeadlessBackend& display, const fs::path& folder) {
         TypeIntoOpenDialog(display, folder, TOpenOptions{ofCreatePrompt}, "new.txt");
     },
     "new.txt\nCe fichier n'existe pas.\nVoulez-vous le créer ?"},
    {"a folder not there",
     [](THeadlessBackend& display, const fs::path& folder) {
         TypeIntoOpenDialog(display, folder, TOpenOptions{ofPathMustExist}, (folder / "gone" / "a.txt").string());
     },
     "%s/gone/a.txt\nLe dossier n'existe pas.\nVérifiez le chemin et réessayez."},
    {"a font not there",
     [](THeadlessBackend& display, const fs::path&) {
         TypeIntoFontDialog(display, TFontDialogOptions{fdForceFontExist}, "FamilyEdit", "No Such Family");
     },
     "Aucune police ne porte ce nom.\nChoisissez une police dans la liste des polices."},
    {"a size that is no number",
     [](THeadlessBackend& display, const fs::path&) {
         TypeIntoFontDialog(display, TFontDialogOptions{}, "SizeEdit", "x");
     },
     "La taille doit être un nombre."},
    {"a size too big",
     [](THeadlessBackend& display, const fs::path&) {
         TypeIntoFontDialog(display, TFontDialogOptions{}, "SizeEdit", "5000");
     },
     "La taille doit être comprise entre 1 et 1638 points."},
    {"no copies",
     [](THeadlessBackend& display, const fs::path&) {
         FillPrintDialog(display, [](TPrintDialogForm& form) { form.CopiesEdit()->SetText("0"); });
     },
     "Entrez un nombre de copies compris entre 1 et 999."},
    {"pages out of the range",
     [](THeadlessBackend& display, const fs::path&) {
         FillPrintDialog(display, [](TPrintDialogForm& form) {
             form.PagesBox()->SetChecked(true);
             form.FromEdit()->SetText("7");
             form.ToEdit()->SetText("9");
         });
     },
     "Les pages à imprimer ne sont pas valides.\nEntrez des pages de 1 à 5, la première ne venant pas après la "
     "dernière."},
    {"a folder to print into",
     [](THeadlessBackend& display, const fs::path& folder) {
         FillPrintDialog(display, [&](TPrintDialogForm& form) {
             As<TEdit>(form.FindComponent("FileEdit"))->SetText(folder.string());
         });
     },
     "%s\nCeci est un dossier.\nEntrez le nom d'un fichier."},
    {"a folder not there to print into",
     [](THeadlessBackend& display, const fs::path& folder) {
         FillPrintDialog(display, [&](TPrintDialogForm& form) {
             As<TEdit>(form.FindComponent("FileEdit"))->SetText((folder / "gone" / "out.pdf").string());
         });
     },
     "%s/gone/out.pdf\nLe dossier n'existe pas.\nVérifiez le chemin et réessayez."},
};

TEST_F(DialogInnerTextsTest, TheDialogsNoticesSpeakTheSessionsLanguage) {
    UseLanguage(FrenchTexts);
    for (const TNoticeCase& c : NoticeCases) {
        SCOPED_TRACE(c.Name);
        TScopedFolder folder;
        Notices.clear();
        c.Provoke(*Display, folder.Path());
        ASSERT_EQ(Notices.size(), 1u);
        EXPECT_EQ(Notices[0], Format(c.French, {folder.Path().string()}));
    }
}

// A translation whose "%" do not take what the dialog gives keeps the
// notice, in English, rather than losing it.
TEST_F(DialogInnerTextsTest, ATranslationThatCannotTakeTheValuesGivesWayToEnglish) {
    UseLanguage(FrenchTexts);
    for (const char* translation : {"Taille entre %s et %s.", "Taille entre %d, %d et %d."}) {
        SCOPED_TRACE(translation);
        System->Messages().Delete(System->Messages().FindById(101));
        System->Messages().Add(101, translation);
        EXPECT_EQ(DialogTextFmt(TDialogText::SizeRangeNotice, {1, 1638}), "Size must be between 1 and 1638 points.");
    }
}

}  // namespace

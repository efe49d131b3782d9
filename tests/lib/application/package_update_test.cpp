// At design time the application takes the installed standard display
// package and language files, and merges newer ones item by item, keeping
// the items the user protected.
#include "application_fixture.h"

#include "lib/application/package_update_dialogs.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "platform/classes/registry.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/label.h"
#include "platform/controls/stock/panel.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/png_snapshot.h"
#include "platform/rtl/files.h"
#include "platform/rtl/streams.h"

namespace {

// An image of w x w pixels, so that its width tells which one it is.
void SetImage(TQzPkgImagesImages& images, Integer id, Integer w, bool isProtected = false) {
    // The pixels are left undrawn, since the tests compare nothing but the size.
    TBitmap bitmap;
    bitmap.SetWidth(w);
    bitmap.SetHeight(w);
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    // Saving leaves the stream at its end, so without the rewind the image would have nothing to
    // read.
    stream.SetPosition(0);
    // An id already in the collection is reused, so a second call with the same id replaces the
    // picture instead of adding a duplicate.
    TQzPkgImagesImage* image = images.FindById(id);
    if (!image) image = images.Add(id);
    image->LoadFromGraphicStream(&stream, TBitmap::StaticClass());
    // Set on each call, so leaving the argument out also lifts an earlier protection.
    image->SetProtected(isProtected);
}

// Each test starts with an installation folder of three package files and registry entries that
// lead to it. The installed images are 3 and 4 pixels wide, and the tests give their own images a
// width of 9, which tells at once whose picture survived a merge.
class PackageUpdate : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        const char* saved = std::getenv("XDG_CONFIG_HOME");
        FHadConfig = saved != nullptr;
        // The value is copied before setenv, which may invalidate the pointer getenv returned. The
        // flag is kept apart from the text because a variable that was set but empty must be
        // restored, not removed.
        if (saved) FSavedConfig = saved;
        // Redirected before the first TRegistry is made, so that anything kept under the
        // configuration directory goes to the test's folder.
        setenv("XDG_CONFIG_HOME", (FFolder / "config").c_str(), 1);
        FInstall = (FFolder / "inst" / "Lumatrix_D6IruRav_Reg").string();
        std::filesystem::create_directories(FInstall);
        TRegistry registry;
        registry.OpenKey("\\SoftWare\\Orvanta", true);
        // The value names the parent folder; the package files lie one level below, in a folder
        // with the same name as the registry key opened next.
        registry.WriteString("PathInstall", (FFolder / "inst").string());
        registry.WriteInteger("Language", 2);
        registry.OpenKey("\\SoftWare\\Orvanta\\Lumatrix_D6IruRav_Reg", true);

        TQzPkgDisplay standard(nullptr);
        SetImage(standard.SystemImages().Images(), 1, 3);
        SetImage(standard.SystemImages().Images(), 2, 4);
        standard.SaveToFile(FInstall + "/Standard.dis");
        TQzPkgLanguage french(nullptr);
        // The items with id 0 identify the language in each of the three lists, and
        // FindInstalledLanguageFile goes by them. The message ids jump from 0 to 3, so that an
        // item's id and its position differ, which shows in the progress test.
        french.SystemStrings().Labels().Add(0, "Français", "");
        french.SystemStrings().Labels().Add(1, "Oui", "Oui !");
        french.SystemStrings().Messages().Add(0, "Langue");
        french.SystemStrings().Messages().Add(3, "Erreur");
        french.SystemStrings().Texts().Add(0, "fr");
        french.SaveToFile(FInstall + "/French.lan");
        TQzPkgLanguage english(nullptr);
        // English has the id 0 items and nothing else, so finding label 1 after a load proves that
        // the French file was read.
        english.SystemStrings().Labels().Add(0, "English", "");
        english.SystemStrings().Messages().Add(0, "Language");
        english.SystemStrings().Texts().Add(0, "en");
        english.SaveToFile(FInstall + "/English.lan");
    }
    void TearDown() override {
        // The base class cleans up while the variable still points into the test's folder; the
        // user's value comes back last.
        ApplicationTest::TearDown();
        if (FHadConfig) setenv("XDG_CONFIG_HOME", FSavedConfig.c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
    }

    // An application dropped on a form in the designer.
    TQzCApplication* Drop() {
        TForm* form = Adopt(CreateNewForm<TForm>(nullptr));
        // Design mode has to be on before the application is constructed, because construction is
        // when the installed packages are taken in; the tests read them without a further call.
        // The form owns the application, so the tests never delete it.
        form->SetDesigning(true);
        return new TQzCApplication(form);
    }
    // The date is read from disk, since SetUp writes the files anew and they have no fixed date.
    static TDateTime DateOf(const String& fileName) {
        TDateTime date = 0;
        FileAge(fileName, date);
        return date;
    }

    String FInstall;
    bool FHadConfig = false;
    std::string FSavedConfig;
};

// Construction alone must load both packages and note the file each came from. The recorded date
// is what later checks compare with the installed file.
TEST_F(PackageUpdate, ADroppedApplicationIsFilledFromTheInstallation) {
    TQzCApplication* application = Drop();
    TQzPkgImagesImages& images = application->PkgDisplay()->SystemImages().Images();
    ASSERT_EQ(images.GetCount(), 2);
    EXPECT_EQ(application->PkgDisplay()->UpdateFileName(), "Standard.dis");
    EXPECT_EQ(application->PkgDisplay()->UpdateDate(), DateOf(FInstall + "/Standard.dis"));
    // Language 2 is French.
    ASSERT_NE(application->PkgLanguage()->SystemStrings().Labels().FindById(1), nullptr);
    EXPECT_EQ(application->PkgLanguage()->UpdateFileName(), "French.lan");
}

// Protection is decided item by item. Image 1 is protected at width 9 and keeps it although the
// file has 3; image 2 is unprotected at 9 and takes the file's 4.
TEST_F(PackageUpdate, TheMergeKeepsAProtectedImageAndAddsTheOnesMissing) {
    TQzCApplication* application = Drop();
    TQzPkgImagesImages& images = application->PkgDisplay()->SystemImages().Images();
    images.Clear();
    SetImage(images, 1, 9, true);
    SetImage(images, 2, 9);
    // With false the merge runs without a question and whatever the date: the drop has already
    // recorded this file's date, and image 2 is replaced all the same.
    application->CheckDisplayUpdate("", false);
    ASSERT_EQ(images.GetCount(), 2);
    EXPECT_EQ(images.FindById(1)->Width(), 9) << "protected";
    EXPECT_TRUE(images.FindById(1)->Protected());
    EXPECT_EQ(images.FindById(2)->Width(), 4) << "replaced";

    images.Delete(1);
    // Neither the folder nor the letter case of the argument matters, and the recorded name keeps
    // the spelling of the installed file.
    application->CheckDisplayUpdate("/nowhere/else/STANDARD.DIS", false);
    ASSERT_NE(images.FindById(2), nullptr) << "looked for under its bare name in the installation";
    EXPECT_EQ(images.FindById(2)->Width(), 4);
    EXPECT_EQ(application->PkgDisplay()->UpdateFileName(), "Standard.dis");
}

TEST_F(PackageUpdate, TheStringsMergeKeepsProtectedItemsAndCopiesTheOthers) {
    TQzCApplication* application = Drop();
    TQzPkgStrings& strings = application->PkgLanguage()->SystemStrings();
    // Clearing empties labels, messages and texts together, so label 0 and text 0 found afterwards
    // can have come from the merge alone.
    strings.Clear();
    // Protection covers the whole item: the hint survives along with the caption, where the file
    // has "Oui" and "Oui !".
    strings.Labels().Add(1, "Mine", "my hint")->SetProtected(true);
    strings.Messages().Add(3, "Old");
    application->CheckLanguageUpdate("French.lan", false);
    EXPECT_EQ(strings.Labels().FindById(1)->Caption(), "Mine");
    EXPECT_EQ(strings.Labels().FindById(1)->Hint(), "my hint");
    EXPECT_EQ(strings.Messages().FindById(3)->Text(), "Erreur");
    ASSERT_NE(strings.Labels().FindById(0), nullptr) << "added";
    EXPECT_EQ(strings.Texts().FindById(0)->Text(), "fr");
    EXPECT_EQ(application->PkgLanguage()->UpdateDate(), DateOf(FInstall + "/French.lan"));
}

// The label, message and text with id 0 are compared with those of the installed files. A match
// gives the file's name, a package without such items gives English.lan, and items that match no
// file give an empty name.
TEST_F(PackageUpdate, TheInstalledLanguageFileIsFoundByItsItemsWithIdZero) {
    TQzCApplication* application = Drop();
    TQzPkgStrings& strings = application->PkgLanguage()->SystemStrings();
    EXPECT_EQ(application->FindInstalledLanguageFile(application->PkgLanguage()), "French.lan");
    strings.Clear();
    EXPECT_EQ(application->FindInstalledLanguageFile(application->PkgLanguage()), "English.lan")
        << "without items of Id 0";
    strings.Labels().Add(0, "ENGLISH", "");
    strings.Messages().Add(0, "language");
    strings.Texts().Add(0, "En");
    EXPECT_EQ(application->FindInstalledLanguageFile(application->PkgLanguage()), "English.lan")
        << "compared without letter case";
    // The old item goes first, so that id 0 is not held twice. Label and message still match
    // English, so the one different text is enough to rule that file out, and the English fallback
    // does not apply once items with id 0 exist.
    strings.Texts().Delete(strings.Texts().FindById(0));
    strings.Texts().Add(0, "de");
    EXPECT_EQ(application->FindInstalledLanguageFile(application->PkgLanguage()), "");
}

TEST_F(PackageUpdate, AskingHappensOnlyForANewerFileAndLaterOnLeavesThePackage) {
    TQzCApplication* application = Drop();
    TQzPkgImagesImages& images = application->PkgDisplay()->SystemImages().Images();
    images.Clear();
    SetImage(images, 2, 9);
    int asked = 0;
    // The question is modal, so CheckDisplayUpdate does not return until it is answered; the
    // answer is given from inside the notification that the box became active. Other forms fail
    // the cast and are not counted.
    Screen->OnActiveFormChange = [&](TObject*) {
        if (auto* box = As<TFrUpdateBox>(Screen->ActiveForm())) {
            ++asked;
            EXPECT_EQ(box->ii->Caption(), "Images Information:");
            box->LaterButton->Click();
        }
    };
    application->PkgDisplay()->SetUpdateDate(DateOf(FInstall + "/Standard.dis"));
    application->CheckDisplayUpdate("Standard.dis", true);
    EXPECT_EQ(asked, 0) << "the same date asks nothing";

    // The date 0 lies before that of the installed file, which therefore counts as newer.
    application->PkgDisplay()->SetUpdateDate(0);
    application->CheckDisplayUpdate("Standard.dis", true);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(images.FindById(2)->Width(), 9) << "Later on";
    // Postponing must not add missing images either: image 1 is in the file, yet the count stays
    // at 1.
    EXPECT_EQ(images.GetCount(), 1);
    // Later on records no date, so the same file still counts as newer.
    application->CheckDisplayUpdate("Standard.dis", true);
    EXPECT_EQ(asked, 2) << "asked again at the next load";

    Screen->OnActiveFormChange = [&](TObject*) {
        if (auto* box = As<TFrUpdateBox>(Screen->ActiveForm())) {
            ++asked;
            // Pending paint messages are handled first, otherwise the picture could be taken
            // before the box is drawn.
            Application->ProcessMessages();
            HBITMAP screen = FDisplay->CaptureScreen();
            SaveBitmapAsPng(screen, TestOutputFile("package_update_box.png"));
            DeleteObject(screen);
            box->NowButton->Click();
        }
    };
    application->CheckDisplayUpdate("Standard.dis", true);
    // The handler holds references to the test's locals, so it is detached before they go out of
    // scope.
    Screen->OnActiveFormChange = nullptr;
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(images.FindById(2)->Width(), 4) << "Now";
    EXPECT_EQ(images.GetCount(), 2);
    EXPECT_EQ(application->PkgDisplay()->UpdateDate(), DateOf(FInstall + "/Standard.dis"));
    application->CheckDisplayUpdate("Standard.dis", true);
    EXPECT_EQ(asked, 3) << "the installed date is recorded: no question for the same file";
}

TEST_F(PackageUpdate, OnADesignedFormASecondApplicationOrOneOffAFormIsRefused) {
    TQzCApplication* application = Drop();
    // A refusal is an exception from the constructor. C++ then releases the memory of the new
    // expression itself, so there is no object to delete.
    try {
        new TQzCApplication(application->Owner());
        FAIL() << "a second application was accepted";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("13"), String::npos) << e.Message();
    }
    // The application from Drop still exists, so this one could also be refused for being the
    // second. The message is compared to make sure that the missing form is the reason.
    TComponent holder(nullptr);
    holder.SetDesigning(true);
    try {
        new TQzCApplication(&holder);
        FAIL() << "an application off a form was accepted";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("TQzCApplication object must be on a Form"), String::npos) << e.Message();
    }
    // A refused application must not stay registered, or the list would hold a pointer to an
    // object that was never completed.
    EXPECT_EQ(ApplicationList()->size(), 1u);
}

// The question names what is updated and warns about unprotected items; the
// user answers with one of its two buttons.
TEST_F(PackageUpdate, TheQuestionSaysWhatIsUpdatedAndOffersNowAndLaterOn) {
    TQzCApplication* application = Drop();
    // The values are copied out while the box is up and compared after both calls, because the box
    // is not to be relied on once its button is clicked.
    struct TSeen {
        String caption, information, text;
        TRect client, panel, informationAt, textAt, now, later;
        bool nowDefault = false, laterCancel = false, wordWrap = false;
        TModalResult nowResult = 0, laterResult = 0;
    };
    std::vector<TSeen> seen;
    Screen->OnActiveFormChange = [&](TObject*) {
        auto* box = As<TFrUpdateBox>(Screen->ActiveForm());
        if (!box) return;
        // The initialisers follow the field order of TSeen. The three flags share one type, so a
        // swap among them would compile and compare the wrong things.
        seen.push_back({box->Caption(), box->ii->Caption(), box->ll->Caption(), box->ClientRect(),
                        box->Panel->BoundsRect(), box->ii->BoundsRect(), box->ll->BoundsRect(),
                        box->NowButton->BoundsRect(), box->LaterButton->BoundsRect(), box->NowButton->Default(),
                        box->LaterButton->Cancel(), box->ll->WordWrap(), box->NowButton->ModalResult(),
                        box->LaterButton->ModalResult()});
        box->LaterButton->Click();
    };
    // The drop recorded the installed dates, so without this reset no question would appear.
    application->PkgDisplay()->SetUpdateDate(0);
    application->CheckDisplayUpdate("Standard.dis", true);
    application->PkgLanguage()->SetUpdateDate(0);
    application->CheckLanguageUpdate("French.lan", true);
    Screen->OnActiveFormChange = nullptr;

    // The leading tab and the double space before "button" belong to the expected text. The first
    // argument is the singular, the second the plural.
    const auto warning = [](const String& item, const String& what) {
        return "\tThe system " + what + " will be updated to a more recent version. If you have modified some " + item +
               " and you have not checked it as protected, click on the \"Later on\"  button for a later "
               "updating and then check it as protected, otherwise it will be replaced.";
    };
    // Asserted rather than expected, since the lines below index both elements.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].information, "Images Information:");
    EXPECT_EQ(seen[0].text, warning("image", "images"));
    EXPECT_EQ(seen[1].information, "Strings Information:");
    EXPECT_EQ(seen[1].text, warning("string", "strings"));
    for (const TSeen& box : seen) {
        EXPECT_EQ(box.caption, "Packages Updating");
        EXPECT_EQ(box.client, (TRect{0, 0, 401, 138}));
        EXPECT_EQ(box.panel, (TRect{4, 4, 397, 105}));
        EXPECT_EQ(box.informationAt.TopLeft(), (TPoint{12, 10}));
        EXPECT_EQ(box.textAt, (TRect{12, 26, 381, 87}));
        EXPECT_TRUE(box.wordWrap);
        // Both buttons measure 75 by 25, from 315 - 240 and 135 - 110, and the second starts 5
        // pixels after the first ends.
        EXPECT_EQ(box.now, (TRect{240, 110, 315, 135}));
        EXPECT_EQ(box.later, (TRect{320, 110, 395, 135}));
        EXPECT_TRUE(box.nowDefault);
        EXPECT_TRUE(box.laterCancel);
        EXPECT_EQ(box.nowResult, mrOk);
        EXPECT_EQ(box.laterResult, mrCancel);
    }
}

// The progress names each item as it is merged, in the installed order.
TEST_F(PackageUpdate, TheProgressNamesEveryItemItMerges) {
    TQzCApplication* application = Drop();
    std::vector<String> steps;
    TFrUpdatePkgs* shown = nullptr;
    Screen->OnActiveFormChange = [&](TObject*) {
        auto* progress = As<TFrUpdatePkgs>(Screen->ActiveForm());
        // The notification can come more than once for the same form; the remembered pointer keeps
        // the set-up to the first time.
        if (!progress || progress == shown) return;
        shown = progress;
        EXPECT_EQ(progress->Caption(), "Updating System Packages");
        EXPECT_EQ(progress->ClientRect(), (TRect{0, 0, 380, 49}));
        EXPECT_EQ(progress->BorderIcons(), TBorderIcons{});
        EXPECT_EQ(progress->ll->BoundsRect(), (TRect{4, 8, 373, 29}));
        EXPECT_EQ(progress->pp->BoundsRect(), (TRect{4, 36, 373, 45}));
        // The form is captured by value because the local pointer ends with the outer handler,
        // while painting comes later. Each paint adds a step, so the exact lists below also
        // require one paint for each item.
        progress->OnPaint = [&steps, progress](TObject*) {
            steps.push_back(progress->ll->Caption() + " at " + std::to_string(progress->pp->Position()) + " of " +
                            std::to_string(progress->pp->Max()));
        };
    };
    application->CheckDisplayUpdate("Standard.dis", false);
    // The numbers are positions, not ids: the images have ids 1 and 2 but are named 0 and 1. The
    // maximum is the last position, which is 1 for two images.
    EXPECT_EQ(steps, (std::vector<String>{"Updating Image: 0 at 0 of 1", "Updating Image: 1 at 1 of 1"}));
    steps.clear();
    // The next progress form may get the address the first one had; without the reset it would be
    // taken for the same form and get no paint handler.
    shown = nullptr;
    application->CheckLanguageUpdate("French.lan", false);
    Screen->OnActiveFormChange = nullptr;
    // Each list counts from 0 again with its own maximum. Message 1 is the item with id 3, and the
    // single text gives a maximum of 0.
    EXPECT_EQ(steps, (std::vector<String>{"Updating Label: 0 at 0 of 1", "Updating Label: 1 at 1 of 1",
                                          "Updating Message: 0 at 0 of 1", "Updating Message: 1 at 1 of 1",
                                          "Updating Text: 0 at 0 of 0"}));
}

}  // namespace

// The first application created is the active one; when it goes, the next
// takes over every look-up and the program's exception reporting.
#include "application_fixture.h"

#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/packages/set_names.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"

namespace {

// Checks what follows the active application when it goes. The tests fill the packages of one or
// two applications in memory, load them, attach colour and label references by name, then delete
// the owning form and look at what the references and the platform's Application answer. Deleting
// that form is what hands over: the next application in line serves the look-ups and installs the
// exception handler, or, with none left, references use their defaults and the handler is empty.
class ApplicationSwitch : public ApplicationTest {
protected:
    // Gives both packages an entry under the same name and number in each application. A reference
    // therefore resolves whichever is active, and only the value tells which one answered.
    static void Fill(TQzCApplication& application, TColor brand, const String& caption) {
        application.PkgDisplay()->SetsColor().Add("Brand")->SetColor(brand);
        application.PkgLanguage()->UserStrings().Labels().Add(3, caption, "");
    }
};

TEST_F(ApplicationSwitch, DestroyingTheActiveApplicationReResolvesEverythingAgainstTheNextOne) {
    TQzCApplication* first = nullptr;
    TQzCApplication* second = nullptr;
    TForm* firstForm = NewApplicationForm(&first);
    NewApplicationForm(&second);
    Fill(*first, clRed, "First");
    Fill(*second, clBlue, "Second");
    // Loading comes after filling and keeps what was filled, as the look-ups below show. It also
    // installs the exception handler, but for the active application only.
    first->LoadPackages();
    second->LoadPackages();
    ASSERT_EQ(GetCApplication(), first);
    EXPECT_TRUE(first->ExceptionHandlerInstalled());
    EXPECT_FALSE(second->ExceptionHandlerInstalled()) << "only the active application reports";

    TQzSetColor brand;
    brand.SetName("Brand");
    TQzMemoryLabel caption("", false, -1);
    caption.SetLabel("User", 3);
    int brandChanges = 0;
    int captionChanges = 0;
    // The handlers are attached once the names are set, so they count only what the switch brings
    // about. A count of 1 means that the step from red to blue is reported once, without a stop at
    // a default in between.
    brand.OnChange = [&](TObject*) { ++brandChanges; };
    caption.OnChange = [&](TObject*) { ++captionChanges; };
    EXPECT_EQ(brand.GetColor(), clRed);
    EXPECT_EQ(caption.GetCaption(), "First");

    delete firstForm;
    // Only the first form was deleted, so just its entry leaves the fixture's list; the second
    // form is still in use.
    FForms.erase(FForms.begin());
    EXPECT_EQ(GetCApplication(), second);
    EXPECT_EQ(brandChanges, 1);
    EXPECT_EQ(captionChanges, 1);
    EXPECT_EQ(brand.GetColor(), clBlue);
    EXPECT_EQ(caption.GetCaption(), "Second");
    EXPECT_TRUE(second->ExceptionHandlerInstalled());
    EXPECT_TRUE(Application->OnException);
}

TEST_F(ApplicationSwitch, AHandlerRaisingWhileTheNextApplicationTakesOverIsReported) {
    TQzCApplication* first = nullptr;
    TQzCApplication* second = nullptr;
    TForm* firstForm = NewApplicationForm(&first);
    NewApplicationForm(&second);
    Fill(*first, clRed, "First");
    Fill(*second, clBlue, "Second");
    first->LoadPackages();
    second->LoadPackages();
    TQzSetColor brand;
    brand.SetName("Brand");
    EXPECT_EQ(brand.GetColor(), clRed);
    // Raised in the middle of deleting the first form. The error must not escape from the delete
    // or stop the next application from taking over, so it ends up as a shown message, with a full
    // stop added.
    brand.OnChange = [](TObject*) { throw Exception("Repaint failed"); };
    delete firstForm;
    FForms.erase(FForms.begin());
    EXPECT_EQ(GetCApplication(), second);
    EXPECT_EQ(FShownMessages, (std::vector<String>{"Repaint failed."}));
    // Taken off so that no later change of this colour raises again.
    brand.OnChange = nullptr;
}

TEST_F(ApplicationSwitch, WithoutAnyApplicationReferencesFallBackAndSourcesSayNone) {
    TQzCApplication* only = nullptr;
    TForm* form = NewApplicationForm(&only);
    Fill(*only, clRed, "Only");
    only->LoadPackages();
    // The default set passed here is what the reference returns to when no display is active.
    // While the application lives, its "Brand" entry goes first and gives clRed.
    TQzSetColor brand(FindDefaultSetColor("Dft_ColText"));
    brand.SetName("Brand");
    EXPECT_EQ(brand.GetColor(), clRed);
    delete form;
    FForms.clear();
    EXPECT_EQ(GetCApplication(), nullptr);
    EXPECT_EQ(ActiveDisplay(), nullptr);
    EXPECT_EQ(ActiveLanguagePackage(), nullptr);
    EXPECT_EQ(brand.GetColor(), FindDefaultSetColor("Dft_ColText")->GetColor());
    // The handler belonged to the application just deleted and must not stay behind in the
    // platform's Application.
    EXPECT_FALSE(Application->OnException);
}

TEST_F(ApplicationSwitch, TheExceptionHandlerShowsTheTextOnExceptionMayChange) {
    TQzCApplication* application = nullptr;
    NewApplicationForm(&application);
    application->OnException = [](TObject*, Exception*, String& msg) { msg += " (seen)"; };
    application->LoadPackages();
    try {
        throw Exception("Disk full");
    } catch (...) {
        // Called from within the catch block because it is passed no exception: the one being
        // handled is what it reports. The event adds " (seen)" first and the full stop comes
        // after, giving "Disk full (seen).".
        Application->HandleException(nullptr);
    }
    EXPECT_EQ(FShownMessages, (std::vector<String>{"Disk full (seen)."}));

    // Switching off after the load removes the installed handler at once, and the same goes for
    // the hint handler below.
    application->SetHandleExceptions(false);
    EXPECT_FALSE(Application->OnException);
    EXPECT_FALSE(application->ExceptionHandlerInstalled());
    application->SetHandleHints(false);
    EXPECT_FALSE(Application->OnShowHint);
}

TEST_F(ApplicationSwitch, WithHandleExceptionsOffTheHandlerIsNeverInstalled) {
    TQzCApplication* application = nullptr;
    NewApplicationForm(&application);
    // Here the switch comes before the load, so LoadPackages must respect it and leave the
    // platform's handler empty.
    application->SetHandleExceptions(false);
    application->LoadPackages();
    EXPECT_FALSE(Application->OnException);
}

}  // namespace

// A form and the display package of its application made on a screen of 96
// pixels per inch and shown on one of 144: the form's sizes and font, and the
// font heights the package stored, grow by half.
#include "application_fixture.h"

#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/packages/setup_package.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/stock/panel.h"
#include "platform/graphics/graphics_objects.h"

namespace {

// The application's own form, never scaled itself, and a form of the program.
class TDenseAppForm : public TForm {
    QZ_OBJECT(TDenseAppForm, TForm)
public:
    explicit TDenseAppForm(TComponent* owner) : TForm(owner) {}
    // Null until the form is read from its text; the field is published under the component's name
    // so that the reader can store the component here.
    TQzCApplication* App = nullptr;
};

class TDenseForm : public TForm {
    QZ_OBJECT(TDenseForm, TForm)
public:
    explicit TDenseForm(TComponent* owner) : TForm(owner) {}
    TPanel* Panel1 = nullptr;
};

}  // namespace

QZ_PUBLISHED(TDenseAppForm, TForm) { field("App", &T::App); }

QZ_PUBLISHED(TDenseForm, TForm) { field("Panel1", &T::Panel1); }

namespace {

using PixelDensity = ApplicationTest;

TEST_F(PixelDensity, AFormAndItsDisplayPackageMadeAt96GrowByHalfAt144) {
    // The package files must be written while the screen is at 96, the density their font heights
    // are meant for.
    ASSERT_EQ(Screen->PixelsPerInch(), 96);
    TQzPkgSetup setup(nullptr);
    // The form text names dense.stp alone; the display file is reached through the name stored in
    // this setup.
    setup.SetDisplayFileName("dense.dis");
    setup.SaveToFile(FilePath("dense.stp"));
    TQzPkgDisplay display(nullptr);
    display.SetsFont().Add("Title")->Font().SetHeight(-12);
    display.SaveToFile(FilePath("dense.dis"));

    // The screen changes after the files are saved. FDisplay is set along with it, so that the
    // fixture refers to the backend now in use.
    FDisplay = &UseHeadlessBackend({TMonitor{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true, 144}});
    ASSERT_EQ(Screen->PixelsPerInch(), 144);
    // The reader creates components by the class names in the form text, so these classes must be
    // registered before a form is made.
    RegisterClasses({TQzCApplication::StaticClass(), TPanel::StaticClass()});
    RegisterFormText(TDenseAppForm::StaticClass(),
                     "object DenseAppForm: TDenseAppForm\n"
                     "  BorderStyle = bsNone\n"
                     "  object App: TQzCApplication\n"
                     "    Scaled = True\n"
                     "    Path = '" +
                         FFolder.string() +
                         "'\n"
                         "    PkgSetupInitMode = rimFILE\n"
                         "    PkgDisplayInitMode = rimFILE\n"
                         "    PkgSetupFileName = 'dense.stp'\n"
                         "  end\n"
                         "end\n");
    // PixelsPerInch = 96 states the density these sizes were designed at; against the screen's 144
    // it gives the factor 144 / 96 = 1.5.
    RegisterFormText(TDenseForm::StaticClass(),
                     "object DenseForm: TDenseForm\n"
                     "  BorderStyle = bsNone\n"
                     "  ClientHeight = 200\n"
                     "  ClientWidth = 300\n"
                     "  Font.Height = -12\n"
                     "  PixelsPerInch = 96\n"
                     "  object Panel1: TPanel\n"
                     "    Left = 20\n"
                     "    Top = 10\n"
                     "    Width = 100\n"
                     "    Height = 50\n"
                     "  end\n"
                     "end\n");
    // The application's form comes first, so that the application exists when the second form is
    // made.
    auto* applicationForm = Adopt(CreateNewForm<TDenseAppForm>(nullptr));
    ASSERT_EQ(GetCApplication(), applicationForm->App);
    auto* form = Adopt(CreateNewForm<TDenseForm>(nullptr));
    EXPECT_EQ(form->PixelsPerInch(), 144);
    EXPECT_EQ(form->ClientWidth(), 450);
    EXPECT_EQ(form->ClientHeight(), 300);
    // Scaling keeps the sign, which marks a character height: -12 * 1.5 = -18.
    EXPECT_EQ(form->Font()->Height(), -18);
    // Left 20 becomes 30 and width 100 becomes 150, so the right edge is 180; top 10 becomes 15
    // and height 50 becomes 75, so the bottom is 90.
    EXPECT_EQ(form->Panel1->BoundsRect(), (TRect{30, 15, 180, 90}));
    const TQzPkgDisplaySetFont* title = applicationForm->App->PkgDisplay()->SetsFont().FindByName("Title");
    ASSERT_NE(title, nullptr);
    // Saved as -12 at 96 and loaded at 144, so this growth comes with the package and not with the
    // scaling of the second form.
    EXPECT_EQ(title->Font().Height(), -18);
}

}  // namespace

// The main form and the invoice form in both schemes and in two languages,
// drawn for a person to look at.
#include "lib/application/application.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/panels/scroll_box.h"
#include "module_forms_fixture.h"
#include "programs/gridtour/forms/demo_main.h"

namespace {

using GridTourShellPictures = GridTourModuleForms;

TEST_F(GridTourShellPictures, PictureOfTheMainAndInvoiceFormsInBothSchemesAndTwoLanguages) {
    ChooseMenu("miInvoicing");
    ASSERT_NE(Hosted(), nullptr);
    ASSERT_EQ(Hosted()->Name(), "FrInvoicing1");
    for (const auto& [language, suffix] : {std::pair{"English", "en"}, std::pair{"Spanish", "es"}}) {
        Main->CApplication->PkgSetup()->SetLanguageFileName(language);
        for (const auto& [display, scheme] : {std::pair{"Display1", "colorful"}, std::pair{"Display2", "gray"}}) {
            Main->CApplication->PkgSetup()->SetDisplayFileName(display);
            TDriver::Settle();
            Driver->SavePng("FrDemoMain", PictureFile(String("gridtour_main_") + scheme + "_" + suffix + ".png"));
            Driver->SavePng("FrInvoicing1", PictureFile(String("gridtour_invoice_") + scheme + "_" + suffix + ".png"));
        }
    }
    // The captions did follow the language: the last pictures are Spanish.
    EXPECT_EQ(Main->CApplication->PkgSetup()->LanguageFileName(), "Spanish");
    EXPECT_EQ(UserLabel(158), "Facturaci\u00f3n");
}

}  // namespace

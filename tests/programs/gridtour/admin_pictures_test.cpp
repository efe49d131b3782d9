// The main form and the invoice form compared with reviewed pictures in
// both schemes and two languages.
#include "lib/application/application.h"
#include "lib/bars/status_bar.h"
#include "lib/bars/status_panel.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/type_info_values.h"
#include "module_forms_fixture.h"
#include "platform/graphics/bitmap.h"
#include "programs/gridtour/forms/demo_main.h"
#include "tests/lib/drawing/picture_compare.h"

namespace {

using GridTourShellPictures = GridTourModuleForms;

TEST_F(GridTourShellPictures, PictureOfTheMainAndInvoiceFormsInBothSchemesAndTwoLanguages) {
    // The clock of the status bar would make every picture differ.
    TQzStatusBarPanel* clock = Driver->Find<TQzStatusBar>("FrDemoMain/QzStatusBar1").Panels()->Items(2);
    clock->SetTypeInfo(timDefault);
    clock->SetValue(Variant(String("01/01/2026 00:00:00")));
    ChooseMenu("miInvoicing");
    ASSERT_NE(Hosted(), nullptr);
    ASSERT_EQ(Hosted()->Name(), "FrInvoicing1");
    InEachLook([&](const String& suffix) {
        EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture("FrDemoMain"), "gridtour_main" + suffix));
        EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture("FrInvoicing1"), "gridtour_invoice" + suffix));
    });
    // The captions did follow the language: the last pictures are Spanish.
    EXPECT_EQ(Main->CApplication->PkgSetup()->LanguageFileName(), "Spanish");
    EXPECT_EQ(UserLabel(158), "Facturaci\u00f3n");
}

}  // namespace

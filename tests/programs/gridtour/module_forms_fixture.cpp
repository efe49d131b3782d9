/*
 * Puts a headless run of the program into a known state and gives tests short ways to act on it
 * and read it. SetUp logs the sample user in first, since the other helpers reach the program
 * through Main and Driver. ChooseMenu and ChooseInTable settle the message loop before they
 * return, so a test can look at the result at once. Stored and StoredRows open queries of their
 * own, so they can show what was saved rather than what a form displays.
 */
#include "module_forms_fixture.h"

#include "lib/application/application.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/panels/scroll_box.h"
#include "platform/data/fields.h"
#include "platform/data/query.h"
#include "platform/data/table.h"
#include "platform/graphics/bitmap.h"
#include "programs/gridtour/data/module_parts.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/table_form.h"
#include "tests/lib/drawing/picture_compare.h"

// A fatal failure here makes the test framework skip the test body, so tests can rely on a
// logged-in user.
void GridTourModuleForms::SetUp() {
    GridTourProgram::SetUp();
    ChoosePerson(SampleUserCode);
    GivePassword(SampleUserPassword);
    ASSERT_TRUE(Main->LoggedIn);
}

void GridTourModuleForms::ChooseMenu(const String& item) {
    // The cast is unchecked: `item` has to name a component that really is a TQzMenuItem.
    static_cast<TQzMenuItem&>(Driver->FindComponent("FrDemoMain/" + item)).Click();
    TDriver::Settle();
}

TCustomForm* GridTourModuleForms::Hosted() const { return Main->ScrollBox()->HostedForm(); }

String GridTourModuleForms::UserLabel(Integer id) const {
    const auto* label = Main->CApplication->PkgLanguage()->UserStrings().Labels().FindById(id);
    return label ? label->Caption() : String();
}

String GridTourModuleForms::Stored(const String& sql) {
    std::unique_ptr<TQuery> query(MakeGridTourQuery(nullptr, "QuCheck", sql));
    query->Open();
    // No row, a null and an empty text all come back as "", so a caller cannot tell them apart.
    return query->Eof() || query->Fields(0)->IsNull() ? String() : query->Fields(0)->AsString();
}

String GridTourModuleForms::StoredRows(const String& sql) {
    std::unique_ptr<TQuery> query(MakeGridTourQuery(nullptr, "QuCheck", sql));
    query->Open();
    String text;
    for (; !query->Eof(); query->Next()) {
        if (!text.empty()) text += " ";
        // Two rows of two fields, 1 and A, then 2 and B, give "1:A 2:B".
        for (Integer i = 0; i < query->FieldCount(); ++i) text += (i ? ":" : "") + query->Fields(i)->AsString();
    }
    return text;
}

void GridTourModuleForms::ChooseInTable(const String& formName, Integer code) {
    auto& table = Driver->Find<TGtTableForm>(formName);
    // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
    // statement.
    ASSERT_EQ(Hosted(), &table);
    ASSERT_TRUE(table.MasterTable()->Locate("Code", Variant(code), {}));
    Driver->Click(formName + "/BtOk");
    TDriver::Settle();
    // Just the address of `table` is used here, since closing may already have destroyed the form.
    ASSERT_NE(Hosted(), &table) << "the table form closed" << (Messages.empty() ? String() : Messages.back());
}

void GridTourModuleForms::InEachLook(const std::function<void(const String& suffix)>& draw) {
    // Runs colourful then gray in English, then the same in Spanish, and leaves Spanish and gray
    // in force for whatever the test does next.
    for (const auto& [language, languageSuffix] : {std::pair{"English", "_en"}, std::pair{"Spanish", "_es"}}) {
        Main->CApplication->PkgSetup()->SetLanguageFileName(language);
        for (const auto& [display, scheme] : {std::pair{"Display1", "_colorful"}, std::pair{"Display2", "_gray"}}) {
            Main->CApplication->PkgSetup()->SetDisplayFileName(display);
            TDriver::Settle();
            draw(String(scheme) + languageSuffix);
        }
    }
}

void GridTourModuleForms::ExpectInEachLook(const String& formName, const String& picture) {
    // With the picture name "x" the first look is compared with "x_colorful_en". EXPECT lets the
    // remaining looks be compared after one differs.
    InEachLook([&](const String& suffix) {
        EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture(formName), picture + suffix));
    });
}

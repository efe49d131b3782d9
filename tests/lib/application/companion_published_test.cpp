// What form files and property access find published on the companion and
// the application component: the palette flag, the data-source list once the
// data-aware controls make it, and the packages the application owns.
#include "companion_fixture.h"

#include "lib/application/form_companion_partners.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "platform/classes/collection.h"
#include "platform/classes/properties.h"

namespace {

// Looks properties up by name through GetPropInfo and checks what the descriptor reports: value,
// writability and whether it would be stored. The data-source test installs a factory with
// SetCompanionPartners, a setting that outlives the test's forms. TearDown therefore puts back
// empty partners, so a later test does not inherit the factory.
class CompanionPublished : public CompanionTest {
protected:
    void TearDown() override {
        SetCompanionPartners({});
        CompanionTest::TearDown();
    }
};

TEST_F(CompanionPublished, ThePaletteFlagIsPublishedReadOnlyAndNeverStored) {
    MakeMainForm();
    const TPropInfo* prop = GetPropInfo(FMain->CForm, "IsPalette");
    ASSERT_NE(prop, nullptr);
    EXPECT_FALSE(prop->IsWritable());
    EXPECT_FALSE(prop->IsStored(FMain->CForm));
    EXPECT_EQ(prop->GetOrd(FMain->CForm), 0);
}

TEST_F(CompanionPublished, AFormFileFillsTheDataSourceList) {
    TQzCompanionPartners partners;
    // Stands in for the data-aware controls: a plain collection of base items is enough, since the
    // test only counts what the form text adds.
    partners.MakeDataSources = [](TQzCForm*) -> TCollection* {
        return new TCollection(TCollectionItem::StaticClass());
    };
    // Must come before MakeMainForm, because the list is needed while the form text with its
    // DataSources is being read. The two item blocks there give a Count of 2.
    SetCompanionPartners(std::move(partners));
    MakeMainForm("    DataSources = <\n      item\n      end\n      item\n      end>\n");
    ASSERT_NE(FMain->CForm->DataSources(), nullptr);
    EXPECT_EQ(FMain->CForm->DataSources()->Count(), 2);
}

TEST_F(CompanionPublished, TheApplicationPublishesItsPackagesAndStoresThemOnlyAsTheirData) {
    MakeMainForm();
    TQzCApplication* app = FMain->App;
    struct TCase {
        const char* name;
        TObject* package;
        bool stored;
    };
    const TCase cases[] = {
        {"PkgDisplay", app->PkgDisplay(), false}, {"PkgLanguage", app->PkgLanguage(), false},
        {"PkgSetup", app->PkgSetup(), false},     {"PkgVars", app->PkgVars(), true},
        {"Privileges", app->Privileges(), false},
    };
    for (const TCase& c : cases) {
        const TPropInfo* prop = GetPropInfo(app, c.name);
        ASSERT_NE(prop, nullptr) << c.name;
        // Compares object identity: the property has to hand out the same package as the getter,
        // not an equal one. Of the five, only PkgVars is expected to be stored.
        EXPECT_EQ(prop->GetObject(app), c.package) << c.name;
        EXPECT_FALSE(prop->IsWritable()) << c.name;
        EXPECT_EQ(prop->IsStored(app), c.stored) << c.name;
    }
}

}  // namespace

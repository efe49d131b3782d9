// Edits whose value, caption and required text come from a strings package.
#include <memory>

#include "lib/controls/label_basic.h"
#include "lib/controls/label_caption.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/values/variant_utils.h"
#include "tests/lib/entry/edit_fixture.h"

namespace {

class EditPackageTest : public EditTest {
protected:
    // Label 5 holds a number as text, label 6 a caption with a hint, and message 7 has no full
    // stop; the tests below depend on each of these.
    void SetUp() override {
        EditTest::SetUp();
        Language = std::make_unique<TQzPkgLanguage>(nullptr);
        Language->UserStrings().Labels().Add(5, "1250", "");
        Language->UserStrings().Labels().Add(6, "Amount", "The amount to pay");
        Language->UserStrings().Messages().Add(7, "An amount is needed");
        // The source hands out a plain pointer and captures the fixture, so it may not stay active
        // longer than the fixture lives.
        SetActiveLanguageSource([this] { return Language.get(); });
    }
    void TearDown() override {
        // The edits go while the package can still be asked for texts. The source is cleared next,
        // before Language is destroyed with the fixture.
        EditTest::TearDown();
        SetActiveLanguageSource(nullptr);
    }
    std::unique_ptr<TQzPkgLanguage> Language;
};

TEST_F(EditPackageTest, APackageLabelBecomesTheValueInTheDataType) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyInteger);
    // The label's text "1250" is converted to the edit's data type, so the value is the number
    // 1250 and not a string.
    edit->ValueId()->SetLabel("User", 5);
    EXPECT_TRUE(VariantsEqual(edit->Value(), Variant(Int64(1250))));
    EXPECT_EQ(edit->Text(), "1250");
}

TEST_F(EditPackageTest, ThePackageGivesTheCaptionItsTextAndTheEditItsHint) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyInteger);
    edit->CaptionId()->SetLabel("User", 6);
    EXPECT_EQ(edit->ILabel()->Caption(), "Amount");
    // The third argument given to Add for label 6 arrives as the hint, on the edit and on its
    // caption label alike.
    EXPECT_EQ(edit->Hint(), "The amount to pay");
    EXPECT_EQ(edit->CaptionLabel()->Hint(), "The amount to pay");
}

TEST_F(EditPackageTest, ARequiredTextFromThePackageWinsOverTheOwnText) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyInteger);
    edit->ILabel()->SetCaption("Total");
    edit->SetRequired(true);
    edit->SetRequiredText("Own text");
    edit->RequiredTextId()->SetPkgName("User");
    edit->RequiredTextId()->SetId(7);
    // The message is the caption in brackets, the package's text and an added full stop. "Own
    // text" does not appear, although it was set too.
    EXPECT_EQ(RaisedBy([&] { SendMasterMessage(edit, mmcValidate, 0); }), "(Total) An amount is needed.");
}

}  // namespace

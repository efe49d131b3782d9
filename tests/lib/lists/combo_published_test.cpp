// Every combo box and combo picker publishes the edit's properties beside its
// list's: a form file that sets them loads, and they come back as they were.
#include <functional>

#include "lib/entry/edit_button_down.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/groups/control_groups.h"
#include "platform/classes/properties.h"
#include "lib/lists/colour_pickers.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/font_lists.h"
#include "lib/lists/pkg_image_pickers.h"
#include "lib/lists/sets_pickers.h"
#include "tests/lib/lists/pickers_fixture.h"

namespace {

using ComboPublished = PickersTest;

// Pairs a class name, which serves only the failure messages, with a factory. The factory returns
// the common base class, so one test body can set and compare the same properties on every row of
// the table, whichever combo it is given.
struct TComboKind {
    const char* name;
    std::function<TQzCustomComboBox*(TComponent*)> make;
};

// The loop in the test has no other source of kinds, so a new combo class is covered only once it
// has a row here.
const TComboKind ComboKinds[] = {
    {"TQzComboBox", [](TComponent* owner) { return new TQzComboBox(owner); }},
    {"TQzFontComboBox", [](TComponent* owner) { return new TQzFontComboBox(owner); }},
    {"TQzCBSetsColor", [](TComponent* owner) { return new TQzCBSetsColor(owner); }},
    {"TQzCBSetsBackGround", [](TComponent* owner) { return new TQzCBSetsBackGround(owner); }},
    {"TQzCBSetsFont", [](TComponent* owner) { return new TQzCBSetsFont(owner); }},
    {"TQzCBPkgImages", [](TComponent* owner) { return new TQzCBPkgImages(owner); }},
    {"TQzCBColors", [](TComponent* owner) { return new TQzCBColors(owner); }},
};

// Builds the source and the copy alike, so they start out differing only in form and name. The
// form is passed to the constructor as owner and then set as parent.
TQzCustomComboBox* PlaceCombo(const TComboKind& kind, TForm* form, const String& name) {
    TQzCustomComboBox* combo = kind.make(form);
    combo->SetName(name);
    combo->SetParent(form);
    combo->SetBounds(10, 10, 160, 40);
    return combo;
}

TEST_F(ComboPublished, TheEditsPropertiesGoThroughTheFormFile) {
    for (const TComboKind& kind : ComboKinds) {
        TForm* form = NewForm();
        TQzCustomComboBox* combo = PlaceCombo(kind, form, "Source");
        // Properties at their default are left out of a form file, so a value expected in the text
        // below has to differ from its default.
        combo->SetEditLines(2);
        combo->SetRequiredText("Choose one");
        combo->SetRequiredOnExit(false);
        combo->SetActionEnter(false);
        combo->SetDateTimeNavigation(false);
        combo->SetAutoSelect(false);
        combo->SetRefValue("design value");
        combo->ButtonDown()->SetFocused(true);
        combo->Buttons()->SetButtons(TQzEditButtons{edbCalculator});
        combo->SetBorders(TQzBordersCustom{bocLeft, bocBottom});
        combo->ValueId()->SetPkgName("User");
        // The two ids differ, 7 here and 9 below, so a mix-up between ValueId and RequiredTextId
        // would show after loading.
        combo->ValueId()->SetId(7);
        combo->RequiredTextId()->SetPkgName("User");
        combo->RequiredTextId()->SetId(9);
        const String text = FormText(combo);
        // The string properties are matched only up to the equals sign; their contents are
        // compared after loading.
        for (const char* written :
             {"EditLines = 2", "RequiredText = ", "RequiredOnExit = False", "ActionEnter = False",
              "DateTimeNavigation = False", "AutoSelect = False", "RefValue = ", "ButtonDown.Focused = True"})
            EXPECT_NE(text.find(written), String::npos) << kind.name << " writes no " << written << "\n" << text;

        // The copy is left as constructed apart from its placing, so the values found on it below
        // come from the text.
        TQzCustomComboBox* copy = PlaceCombo(kind, NewForm(), "Copy");
        // A failed load ends the whole test, later kinds included, since the comparisons below
        // would mean nothing without it.
        ASSERT_NO_THROW(ReadFormText(text, copy)) << kind.name;
        EXPECT_EQ(copy->EditLines(), 2) << kind.name;
        EXPECT_EQ(copy->RequiredText(), "Choose one") << kind.name;
        EXPECT_FALSE(copy->RequiredOnExit()) << kind.name;
        EXPECT_FALSE(copy->ActionEnter()) << kind.name;
        EXPECT_FALSE(copy->DateTimeNavigation()) << kind.name;
        EXPECT_FALSE(copy->AutoSelect()) << kind.name;
        EXPECT_EQ(copy->RefValue(), "design value") << kind.name;
        EXPECT_TRUE(copy->ButtonDown()->Focused()) << kind.name;
        // Visible was never set on the source, so this checks that loading ButtonDown.Focused
        // leaves its neighbour at the default.
        EXPECT_TRUE(copy->ButtonDown()->Visible()) << kind.name << ": the drop-down button shows by default";
        EXPECT_EQ(copy->Buttons()->Buttons(), TQzEditButtons{edbCalculator}) << kind.name;
        // The extra parentheses keep the comma between the two borders from splitting the macro's
        // arguments.
        EXPECT_EQ(copy->Borders(), (TQzBordersCustom{bocLeft, bocBottom})) << kind.name;
        EXPECT_EQ(copy->ValueId()->Id(), 7) << kind.name;
        EXPECT_EQ(copy->RequiredTextId()->Id(), 9) << kind.name;
        for (const char* event :
             {"AfterValidate", "OnButtons", "OnDownClick", "OnCurrencyFormat", "OnDrawImage", "OnMeasureImage"})
            EXPECT_NE(GetPropInfo(copy, event), nullptr) << kind.name << " publishes no " << event;
    }
}

}  // namespace

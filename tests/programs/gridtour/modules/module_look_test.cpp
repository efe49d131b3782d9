// How the record forms and examples look to a user: no control shows the
// name it has in the program, the record navigator keeps to its row above
// the fields, and the payment type's and customer's pictures are there.
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>

#include "lib/controls/button.h"
#include "lib/controls/image_bar.h"
#include "lib/controls/label_basic.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/data_aware/db_edit.h"
#include "lib/data_aware/db_focus_image.h"
#include "lib/data_aware/db_grid.h"
#include "lib/data_aware/db_label.h"
#include "lib/data_aware/db_navigator.h"
#include "lib/application/application.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/groups/control_text_groups.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_node.h"
#include "lib/grid/memory_grid.h"
#include "lib/groups/image_groups.h"
#include "lib/panels/group_box.h"
#include "module_forms_fixture.h"
#include "platform/data/fields.h"
#include "platform/rtl/streams.h"
#include "platform/data/table.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/ex_grid3.h"
#include "programs/gridtour/forms/payments_record.h"
#include "programs/gridtour/forms/record_form.h"

namespace {

// The form a menu entry opens, by the entry's and the form's names.
struct TFormCase {
    const char* Item;
    const char* Form;
};

// Tests that walk this list look for an OK and a Cancel button on each form, and some also need a
// navigator, a code field, table and search buttons and a TGtRecordForm. An entry added here has
// to offer all of these.
constexpr TFormCase RecordForms[] = {{"miExample1", "FrCustomer1"}, {"miExample2", "FrCustomer2"},
                                     {"miCities", "FrCities1"},     {"miCountries", "FrCountries1"},
                                     {"miPayments", "FrPayments1"}, {"miInvoicing", "FrInvoicing1"},
                                     {"miProducts", "FrProducts1"}};

// These go only through the sweeps over component names and captions, which ask nothing of a form
// beyond its name. The two lookup examples are listed again by hand where a master table is
// needed.
constexpr TFormCase Examples[] = {
    {"miExDbGrid1", "FrExDbGrid1"},     {"miExDbGrid2", "FrExDbGrid2"},    {"miExDbGrid5", "FrExDbGrid5"},
    {"miExDbGrid6", "FrExDbGrid6"},     {"miExGrid1", "FrExGrid1"},        {"miExGrid3", "FrExGrid3"},
    {"miExGrid4", "FrExGrid4"},         {"miExTree1", "FrExTree1"},        {"miExTree2", "FrExTree2"},
    {"miExDbLookup1", "FrExDbLookup1"}, {"miExDbLookup2", "FrExDbLookup2"}};

// Every component `owner` holds, and those they hold, in turn.
void ForEachComponent(TComponent& owner, const std::function<void(TComponent&)>& visit) {
    // Follows ownership, not the parent on screen, and visits an owner before what it owns. The
    // count is read again at each step, but `visit` should still not add or remove components,
    // since that would shift the indexes.
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        visit(*owner.Components(i));
        ForEachComponent(*owner.Components(i), visit);
    }
}

// The texts a control shows: a label's (the caption beside a data control
// among them), a button's caption, a box's title.
std::vector<String> ShownTexts(TControl& control) {
    // The checks are independent and not a chain, so a control that fits several kinds gives
    // several texts, and one that fits none gives an empty list. Texts come back unfiltered, empty
    // ones included; the callers decide what counts.
    std::vector<String> texts;
    if (auto* label = dynamic_cast<TQzBasicLabel*>(&control)) texts.push_back(VarToStr(label->Value()));
    if (dynamic_cast<TQzSpeedButton*>(&control) || dynamic_cast<TQzCustomBitBtn*>(&control))
        texts.push_back(control.Caption());
    if (auto* box = dynamic_cast<TQzCustomGroupBox*>(&control)) texts.push_back(box->Title()->Caption());
    // A grid's column titles, where the header shows them.
    if (auto* grid = dynamic_cast<TQzCustomGrid*>(&control); grid && grid->HeaderCfg()->Visible())
        for (Integer i = 0; i < grid->Columns()->Count(); ++i)
            if (grid->Columns()->Items(i)->Visible()) texts.push_back(grid->Columns()->Items(i)->Caption());
    return texts;
}

class GridTourFormsLook : public GridTourModuleForms {
protected:
    // The text of "System" label `id` in the language loaded.
    String SystemLabel(Integer id) const {
        // Looked up anew at each call, so the same id gives the Spanish text after a switch to
        // Spanish. An id the package lacks gives an empty string.
        const auto* label = Main->CApplication->PkgLanguage()->SystemStrings().Labels().FindById(id);
        return label ? label->Caption() : String();
    }
    // "Name: text" for every showing control of `form` whose text is the
    // name of a component of the form.
    // Some label of `strings` reads `text`.
    static bool InPackage(const TQzPkgStrings& strings, const String& text) {
        // The whole caption has to be equal: a label "Total" does not vouch for a text "Total
        // due".
        for (Integer i = 0; i < strings.Labels().GetCount(); ++i)
            if (strings.Labels().Items(i)->Caption() == text) return true;
        return false;
    }
    // "Name: text" for every showing control of `form` with a caption of
    // more than a letter; data and names of the library's classes aside.
    static std::vector<String> CaptionsOnScreen(TCustomForm& form) {
        std::vector<String> shown;
        ForEachComponent(form, [&](TComponent& component) {
            // Owned components need not be controls; for those the cast gives null and they are
            // skipped.
            auto* control = dynamic_cast<TControl*>(&component);
            // The record navigator's state text is the data set's, renewed with its state.
            if (!control || !control->Showing() || dynamic_cast<TQzDbLabel*>(control) ||
                (dynamic_cast<TQzBasicLabel*>(control) && dynamic_cast<TQzDbNavigator*>(control->Parent())))
                return;
            // With these conditions "OK" is kept, while "X" is too short and "12.50" has no
            // letter. The cast to unsigned char matters for accented text, whose bytes may be
            // negative as char, which isalpha does not accept.
            for (const String& text : ShownTexts(*control))
                if (text.size() > 1 && text.find("TQz") == String::npos &&
                    std::any_of(text.begin(), text.end(),
                                [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
                    shown.push_back(component.Name() + ": " + text);
        });
        return shown;
    }
    // Takes two passes, because a control may show the name of a component that is visited after
    // it; the set of names must be complete before any text is compared. Only whole texts count,
    // so a caption that merely contains a name is not reported.
    static std::vector<String> NamesOnScreen(TCustomForm& form) {
        std::set<String> names;
        ForEachComponent(form, [&names](TComponent& component) {
            // Unnamed components stay out of the set, otherwise every control with an empty
            // caption would match the empty name.
            if (!component.Name().empty()) names.insert(component.Name());
        });
        std::vector<String> shown;
        ForEachComponent(form, [&](TComponent& component) {
            auto* control = dynamic_cast<TControl*>(&component);
            if (!control || !control->Showing()) return;
            for (const String& text : ShownTexts(*control))
                if (names.count(text)) shown.push_back(component.Name() + ": " + text);
        });
        return shown;
    }
};

TEST_F(GridTourFormsLook, NoControlShowsTheNameItHasInTheProgram) {
    std::vector<TFormCase> forms(std::begin(RecordForms), std::end(RecordForms));
    forms.insert(forms.end(), std::begin(Examples), std::end(Examples));
    for (const TFormCase& test : forms) {
        ChooseMenu(test.Item);
        auto* form = Hosted();
        // Stops the test here, since the lines below use the form through this pointer.
        ASSERT_NE(form, nullptr) << test.Item;
        EXPECT_EQ(form->Name(), test.Form);
        // Comparing with an empty list, and not just testing for emptiness, makes a failure print
        // each offending control with its text.
        EXPECT_EQ(NamesOnScreen(*form), std::vector<String>{}) << test.Form;
    }
}

TEST_F(GridTourFormsLook, UpdateAndCancelShowOkAndCancelWhileNothingIsEditedInEveryLanguage) {
    std::vector<TFormCase> forms(std::begin(RecordForms), std::end(RecordForms));
    // These two examples join the record forms because the loop needs a TGtModuleForm with a
    // master table it can put into edit.
    forms.insert(forms.end(), {{"miExDbLookup1", "FrExDbLookup1"}, {"miExDbLookup2", "FrExDbLookup2"}});
    for (const char* language : {"English", "Spanish"}) {
        Main->CApplication->PkgSetup()->SetLanguageFileName(language);
        TDriver::Settle();
        for (const TFormCase& test : forms) {
            ChooseMenu(test.Item);
            ASSERT_NE(Hosted(), nullptr) << test.Item;
            ASSERT_EQ(Hosted()->Name(), test.Form);
            auto* form = dynamic_cast<TGtModuleForm*>(Hosted());
            ASSERT_NE(form, nullptr);
            // Nothing edited, then the master edited, then given up: the
            // record's looks come and go.
            struct TCase {
                const char* Button;
                Integer Idle, Editing;
            };
            // Each case gives the label id for the idle state and the one for editing. For BtOk
            // the caption must go from label 3 to 89 on Edit and back to 3 on Cancel; for BtCancel
            // from 4 to 90 and back to 4. The texts come from the loaded package, so the same ids
            // serve both languages.
            for (const TCase& look : {TCase{"/BtOk", 3, 89}, TCase{"/BtCancel", 4, 90}}) {
                // The reference is taken once and read in all three states, so it is the same
                // button that has to change its caption.
                const TControl& button = Driver->FindControl(test.Form + String(look.Button));
                EXPECT_EQ(button.Caption(), SystemLabel(look.Idle)) << language << " " << test.Form << look.Button;
                form->MasterTable()->Edit();
                TDriver::Settle();
                EXPECT_EQ(button.Caption(), SystemLabel(look.Editing)) << language << " " << test.Form << look.Button;
                // Besides being the third state to check, this leaves the table idle for the next
                // button, whose first check expects its idle caption.
                form->MasterTable()->Cancel();
                TDriver::Settle();
                EXPECT_EQ(button.Caption(), SystemLabel(look.Idle)) << language << " " << test.Form << look.Button;
            }
        }
    }
}

// A table form only reads its table: its buttons choose a record or give
// up, and say OK and Cancel, never that a record would be saved.
TEST_F(GridTourFormsLook, TheTableFormsButtonsSayOkAndCancelInEveryLanguage) {
    for (const char* language : {"English", "Spanish"}) {
        Main->CApplication->PkgSetup()->SetLanguageFileName(language);
        TDriver::Settle();
        for (const TFormCase& test : RecordForms) {
            ChooseMenu(test.Item);
            // Remembered so that the check after the click can tell that another form has really
            // come up, and not the record form again.
            TCustomForm* record = Hosted();
            Driver->Click(test.Form + String("/SBTable"));
            TDriver::Settle();
            TCustomForm* table = Hosted();
            ASSERT_NE(table, record) << test.Form;
            // The same ids as the idle captions of the record forms, 3 for OK and 4 for Cancel; no
            // editing pair is needed here.
            for (const auto& [button, label] : {std::pair{"/BtOk", 3}, std::pair{"/BtCancel", 4}})
                EXPECT_EQ(Driver->FindControl(table->Name() + button).Caption(), SystemLabel(label))
                    << language << " " << table->Name() << button;
            // Closes the table form as given up before the next menu entry is chosen, so it does
            // not stay open over the record form.
            static_cast<TGtForm*>(table)->CForm()->CloseForm(mrCancel);
            TDriver::Settle();
        }
    }
}

TEST_F(GridTourFormsLook, InSpanishNoFixedEnglishCaptionIsLeft) {
    std::vector<TFormCase> forms(std::begin(RecordForms), std::end(RecordForms));
    forms.insert(forms.end(), std::begin(Examples), std::end(Examples));
    // Keyed by the form object, not its name, so the second pass finds its English captions only
    // if the menu brings back the same instance. The forms must therefore live through the
    // language change.
    std::map<TCustomForm*, std::vector<String>> english;
    for (const TFormCase& test : forms) {
        // Every form is opened and read before the language changes, so the second pass looks at
        // forms that were built earlier and had to be translated while they existed.
        ChooseMenu(test.Item);
        ASSERT_NE(Hosted(), nullptr) << test.Item;
        english[Hosted()] = CaptionsOnScreen(*Hosted());
    }
    Main->CApplication->PkgSetup()->SetLanguageFileName("Spanish");
    TDriver::Settle();
    for (const TFormCase& test : forms) {
        ChooseMenu(test.Item);
        TCustomForm* form = Hosted();
        const std::vector<String> spanish = CaptionsOnScreen(*form);
        // A text the Spanish package gives too ("Total", "Fax") is its.
        const TQzPkgLanguage& package = *Main->CApplication->PkgLanguage();
        std::vector<String> left;
        for (const String& caption : spanish) {
            // Cuts the component's name off at the first ": ", so "LbSum: Total: 5" leaves "Total:
            // 5". The search must find the separator, which CaptionsOnScreen puts into every
            // entry.
            const String text = caption.substr(caption.find(": ") + 2);
            // A caption is reported only if the same component showed the same text before the
            // change and neither Spanish package list has that text. The full entry is compared,
            // name included, so equal words on two different controls are not confused.
            if (std::find(english[form].begin(), english[form].end(), caption) != english[form].end() &&
                !InPackage(package.UserStrings(), text) && !InPackage(package.SystemStrings(), text))
                left.push_back(caption);
        }
        EXPECT_EQ(left, std::vector<String>{}) << test.Form;
    }
}

TEST_F(GridTourFormsLook, InSpanishTheTableAndSearchFormsLeaveNoFixedEnglishCaption) {
    // Here the language is set before any form is opened, so there are no English captions to
    // compare with. The test is stricter instead: every caption kept by the filter must be a text
    // of the package.
    Main->CApplication->PkgSetup()->SetLanguageFileName("Spanish");
    TDriver::Settle();
    const TQzPkgLanguage& package = *Main->CApplication->PkgLanguage();
    for (const TFormCase& test : RecordForms) {
        ChooseMenu(test.Item);
        auto* record = dynamic_cast<TGtRecordForm*>(Hosted());
        ASSERT_NE(record, nullptr) << test.Form;
        for (const char* button : {"/SBTable", "/SBSearch"}) {
            Driver->Click(test.Form + String(button));
            TDriver::Settle();
            TCustomForm* over = Hosted();
            // The click must have put another form in front; otherwise the captions read below
            // would be those of the record form.
            ASSERT_NE(over, record) << test.Form << button;
            std::vector<String> left;
            for (const String& caption : CaptionsOnScreen(*over)) {
                const String text = caption.substr(caption.find(": ") + 2);
                if (!InPackage(package.UserStrings(), text) && !InPackage(package.SystemStrings(), text))
                    left.push_back(caption);
            }
            EXPECT_EQ(left, std::vector<String>{}) << over->Name();
            // Its name above it and in the path of open forms too.
            EXPECT_TRUE(InPackage(package.UserStrings(), over->Caption())) << over->Name() << ": " << over->Caption();
            // Gives the form up so that the record form comes back. The assertion after it matters
            // for the next round, which clicks a button on that same record form.
            static_cast<TGtForm*>(over)->CForm()->CloseForm(mrCancel);
            TDriver::Settle();
            ASSERT_EQ(Hosted(), record);
        }
    }
}

TEST_F(GridTourFormsLook, TheDataGridsKeepTheEditorsTheFormsLendTheirColumns) {
    struct TEditorCase {
        const char* Item;
        const char* Grid;
        // An id for ColumnById, not a position in the grid, so moving columns about does not
        // change which one is meant.
        Integer Column;
        const char* Editor;
    };
    for (const TEditorCase& test :
         {TEditorCase{"miExDbGrid1", "FrExDbGrid1/DbGrid", 15, "FrExDbGrid1/LookupCBGrid1"},
          TEditorCase{"miExDbGrid1", "FrExDbGrid1/DbGrid", 2, "FrExDbGrid1/LookupCBGrid2"},
          TEditorCase{"miExDbGrid5", "FrExDbGrid5/DbGrid", 8, "FrExDbGrid5/CBPayments"},
          TEditorCase{"miInvoicing", "FrInvoicing1/GridLines", 6, "FrInvoicing1/EdGridProduct"},
          TEditorCase{"miInvoicing", "FrInvoicing1/GridLines", 0, "FrInvoicing1/EdQty"}}) {
        ChooseMenu(test.Item);
        auto& grid = Driver->Find<TQzDbGrid>(test.Grid);
        // Compares addresses: the column must hold the very component the form owns, and another
        // editor of the same class would not do.
        EXPECT_EQ(grid.GetColumns()->ColumnById(test.Column)->InplaceEdit(), &Driver->FindComponent(test.Editor))
            << test.Grid << " " << test.Column;
    }
}

TEST_F(GridTourFormsLook, TheCustomersCardKeepsItsNavigatorAboveTheGrid) {
    ChooseMenu("miExGrid4");
    const TRect navigator = Driver->FindControl("FrExGrid4/QzDbNavigator1").BoundsRect();
    // Equal edges pass, so the navigator may touch the grid but not reach into it.
    EXPECT_LE(navigator.Bottom, Driver->FindControl("FrExGrid4/QzGrid").BoundsRect().Top);
}

TEST_F(GridTourFormsLook, EveryProductShowsItsPictureInItsRow) {
    ChooseMenu("miExGrid3");
    auto& example = Driver->Find<TFrExGrid3>("FrExGrid3");
    TQzGrid* grid = example.Grid();
    // Without this an empty grid would pass, as the loop below would have nothing to check.
    ASSERT_GT(grid->Root()->Count(), 0);
    EXPECT_TRUE(grid->Columns()->ColumnById(4)->InpImage()->AutoDisplay());
    for (Integer row = 0; row < grid->Root()->Count(); ++row) {
        // A new stream for each row, so bytes saved from one row cannot make the size of the next
        // look filled.
        TMemoryStream picture;
        grid->Root()->Items(row)->SaveBlobToStream(4, &picture);
        EXPECT_GT(picture.Size(), 0) << "row " << row;
    }
}

TEST_F(GridTourFormsLook, TheRecordNavigatorKeepsToOneRowAboveTheFields) {
    for (const TFormCase& test : RecordForms) {
        ChooseMenu(test.Item);
        auto& form = Driver->Find<TGtRecordForm>(test.Form);
        const TRect navigator = Driver->FindControl(String(test.Form) + "/Navigator").BoundsRect();
        // The code field stands for all the fields: the navigator has to end at or above its top
        // edge.
        const TRect code = form.EdCode()->BoundsRect();
        EXPECT_LE(navigator.Bottom, code.Top) << test.Form;
        for (const char* button : {"BtOk", "BtCancel"}) {
            // Only filled because IntersectRect needs somewhere to put the common area; the test
            // uses the result alone, which is false when the two rectangles share nothing.
            TRect overlap;
            EXPECT_FALSE(
                IntersectRect(overlap, navigator, Driver->FindControl(String(test.Form) + "/" + button).BoundsRect()))
                << test.Form << " " << button;
        }
    }
}

TEST_F(GridTourFormsLook, ThePaymentTypeShowsItsPictureFromTheStart) {
    ChooseMenu("miPayments");
    auto& payments = Driver->Find<TFrPayments1>("FrPayments1");
    // The picture is checked against the record the form opens on, with no move in between, so
    // that record must have one for the checks below to mean anything.
    ASSERT_FALSE(payments.MasterTable()->FieldByName("Picture")->IsNull());
    TQzMemoryImage* shown = payments.LaImage()->Image()->Image();
    EXPECT_NE(shown->GetImage(), nullptr) << "the first record's picture";
    // The field holds the id of an image, so equal ids show that the label has this record's
    // picture and not just some picture.
    EXPECT_EQ(shown->Id(), payments.MasterTable()->FieldByName("Picture")->AsInteger());
    EXPECT_GE(payments.LaImage()->Width(), shown->GetWidth()) << "the label holds the whole picture";
}

TEST_F(GridTourFormsLook, TheCustomersPictureHasItsBarAndCaption) {
    for (const char* item : {"miExample1", "miExample2"}) {
        ChooseMenu(item);
        // Taken from the form that came up, so the same paths serve both customer examples.
        const String form = Hosted()->Name();
        auto& picture = Driver->Find<TQzDbFocusImage>(form + "/FiPicture");
        auto& bar = Driver->Find<TQzImageBar>(form + "/ImageBar");
        EXPECT_EQ(bar.Image(), &picture) << form;
        EXPECT_TRUE(bar.Showing()) << form;
        // One row is told by height: with elements of 24, a bar of up to 47 passes, while two full
        // rows would need 48 and fail.
        EXPECT_LT(bar.Height(), 2 * bar.ElementsSize()) << form << ": the bar's elements in one row";
    }
}

}  // namespace

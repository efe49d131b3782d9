/*
 * Drives data-bound controls by typed keys and by direct calls, and compares the three places
 * where a value can stand: the control, the field of the current record and the stored row. A test
 * opens a table, binds controls to it through a data source, changes one side and reads the
 * others. The stored row is read by a query of its own, so it can differ from the field until the
 * record is posted. After the record moves or is cancelled, Settle has to run before a control is
 * read.
 */
#include <gtest/gtest.h>

#include "data_controls_fixture.h"
#include "lib/controls/label_caption.h"
#include "lib/data_aware/db_check_box.h"
#include "lib/data_aware/db_combo_box.h"
#include "lib/data_aware/db_edit.h"
#include "lib/data_aware/db_label.h"
#include "lib/data_aware/db_memo.h"
#include "lib/data_aware/db_rich_edit.h"
#include "lib/foundation/masks/mask.h"
#include "platform/controls/core/clipboard_object.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"

class FieldBindingTest : public DataControlsTest {
protected:
    // Queries the row by its code instead of asking the table under test, so an edit still pending
    // in the record does not show here. VarToStr turns a null into an empty text, so a null name
    // and an empty one look alike to the caller.
    String StoredName(Integer code) {
        return VarToStr(Scalar("SELECT \"Name\" FROM \"customers\" WHERE \"Code\" = " + std::to_string(code)));
    }
};

TEST_F(FieldBindingTest, TypedTextReachesTheDatabaseOnlyWhenPostedAndCancelGivesItBack) {
    TForm* form = NewForm();
    TTable* customers = OpenTable(form, "customers");
    auto* edit = NewControl<TQzDbEdit>(form, SourceOf(form, customers), "Name");
    EXPECT_EQ(edit->Text(), "Acme");

    Focus(edit);
    // With the whole text selected the typed one replaces it; otherwise the keys would be added to
    // Acme.
    edit->SelectAll();
    Type("Apex");
    EXPECT_EQ(customers->State(), dsEdit) << "the first key starts the record's edit";
    // Return hands the text to the field but does not post, so for a moment the field says Apex
    // while the row still says Acme.
    Press(VK_RETURN);
    EXPECT_EQ(customers->FieldByName("Name")->AsString(), "Apex");
    EXPECT_EQ(StoredName(1), "Acme") << "nothing is stored before the post";
    customers->Post();
    EXPECT_EQ(StoredName(1), "Apex");

    customers->Next();
    Settle();
    EXPECT_EQ(edit->Text(), "Bolt");
    // The edit still has the focus from above, so only its selection has to be renewed after the
    // move to Bolt.
    edit->SelectAll();
    Type("Gone");
    // Gone was typed without Return, so the cancel has to drop text that only the control holds,
    // not just a changed field.
    customers->Cancel();
    Settle();
    EXPECT_EQ(edit->Text(), "Bolt") << "the cancelled text is discarded";
    EXPECT_EQ(StoredName(2), "Bolt");

    // Text typed but not applied yet is applied by the post itself.
    edit->SelectAll();
    // No Return follows: the post has to fetch Beta from the edit by itself, and Modified turning
    // false shows that nothing is left pending there.
    Type("Beta");
    customers->Post();
    EXPECT_EQ(StoredName(2), "Beta");
    EXPECT_FALSE(edit->Modified());
}

TEST_F(FieldBindingTest, AReadOnlyPrivilegeRefusesEveryWayOfEditingTheField) {
    // The form is made under privilege 1, and the three controls are given that same id below,
    // which ties them to its read-only right.
    TForm* form = NewFormWithPrivilege(1);
    TTable* customers = OpenTable(form, "customers");
    TDataSource* source = SourceOf(form, customers);
    auto* edit = NewControl<TQzDbEdit>(form, source, "Name");
    auto* combo = NewControl<TQzDbComboBox>(form, source, "Vat", 50);
    auto* box = NewControl<TQzDbCheckBox>(form, source, "Active", 80);
    edit->Privilege()->SetId(1);
    combo->Privilege()->SetId(1);
    box->Privilege()->SetId(1);
    edit->ApplyPackages();
    combo->ApplyPackages();
    Settle();

    Focus(edit);
    // Selecting everything first makes a leak visible: an accepted key, Delete or paste would
    // replace or remove the whole of Acme.
    edit->SelectAll();
    Type("x");
    Press(VK_DELETE);
    Clipboard()->SetAsText("pasted");
    PressWith(VK_CONTROL, 'V');
    EXPECT_EQ(edit->Text(), "Acme");
    // Values set by code take another way in than the keyboard and have to be refused as well.
    // EAbort is the silent exception, so the caller's work stops without an error message.
    EXPECT_THROW(edit->SetValue(Variant(String("by code"))), EAbort);
    EXPECT_THROW(combo->SetValue(Variant(String("by code"))), EAbort);
    EXPECT_THROW(box->SetValue(Variant(0)), EAbort);
    Focus(box);
    // Space toggles a focused check box, so a box that is still checked afterwards has refused the
    // key.
    Press(VK_SPACE);
    EXPECT_EQ(edit->Value(), Variant(String("Acme")));
    EXPECT_EQ(box->State(), cksChecked);
    EXPECT_EQ(customers->State(), dsBrowse) << "no path put the record into edit state";
    EXPECT_EQ(customers->FieldByName("Name")->AsString(), "Acme");
    // Vat was null from the start, so a null here shows that the combo box did not pass its
    // refused text on.
    EXPECT_TRUE(customers->FieldByName("Vat")->IsNull());
    EXPECT_TRUE(Scalar("SELECT \"Active\" FROM \"customers\" WHERE \"Code\" = 1").AsBoolean());
}

TEST_F(FieldBindingTest, AssigningDataFieldConfiguresTheControlFromTheField) {
    TForm* form = NewForm();
    TTable* products = OpenTable(form, "Products");
    TTable* customers = OpenTable(form, "customers");
    // The caption is in small letters on purpose: the edit's label capitalises each word, the data
    // label does not, and a caption already capitalised would not tell them apart. Both field
    // settings come before the controls are made, because the controls take them over when they
    // are bound.
    products->FieldByName("SellPrice")->SetDisplayLabel("sell price");
    customers->FieldByName("Name")->SetRequired(true);
    TDataSource* productSource = SourceOf(form, products);
    auto* price = NewControl<TQzDbEdit>(form, productSource, "SellPrice");
    auto* priceLabel = NewControl<TQzDbLabel>(form, productSource, "SellPrice", 50);
    auto* picture = NewControl<TQzDbEdit>(form, productSource, "Picture", 80);
    auto* name = NewControl<TQzDbEdit>(form, SourceOf(form, customers), "Name", 110);

    EXPECT_EQ(price->DataType(), dtyDouble);
    EXPECT_EQ(price->Mask()->Decimals(), 15) << "a float field's precision";
    EXPECT_EQ(price->ILabel()->Caption(), "Sell Price");
    EXPECT_EQ(priceLabel->ILabel()->Caption(), "sell price") << "a label keeps the field's own caption";
    // An empty mask means that the field's alignment is the usual one for its type. The test of
    // alignments below shows the masks that other alignments give.
    EXPECT_EQ(price->Mask()->Text(), "") << "a right-aligned number keeps its mask";
    EXPECT_EQ(picture->DataType(), dtyString);
    // The content of a blob is not shown as text; the edit shows a fixed mark in its place.
    EXPECT_EQ(picture->Text(), "(BLOB)");
    EXPECT_EQ(name->Mask()->Text(), "") << "a left-aligned text keeps its mask";
    EXPECT_TRUE(name->Required());
    EXPECT_EQ(name->MaxLength(), 60) << "the field's size";
}

// Forms built in code bind their edits before the table opens, so only the
// column's definition is there, which names no precision for a float, or
// before their data source has a data set at all: either way the amount
// keeps its decimals when shown, typed and stored.
TEST_F(FieldBindingTest, AFloatBoundBeforeItsTableOpensKeepsItsDecimals) {
    // With false the source already has its table, which is still closed; with true it has no data
    // set until SetDataSet is called below.
    for (const bool sourceEmpty : {false, true}) {
        TForm* form = NewForm();
        auto* products = new TTable(form);
        products->SetDatabaseName(TestAlias);
        products->SetTableName("Products");
        TDataSource* source = SourceOf(form, sourceEmpty ? nullptr : products);
        auto* price = NewControl<TQzDbEdit>(form, source, "SellPrice");
        auto* priceLabel = NewControl<TQzDbLabel>(form, source, "SellPrice", 50);
        // Has to come before Open, so that in both passes the controls are bound while the table
        // is closed. With false it assigns the data set the source already has.
        source->SetDataSet(products);
        products->Open();
        products->Edit();
        // The second pass finds the 41.25 stored by the first, so the price is set anew before
        // anything is read. One decimal here and two in the typed price would reveal a mask that
        // cuts or rounds them.
        products->FieldByName("SellPrice")->SetAsFloat(39.9);
        Settle();
        EXPECT_EQ(price->Text(), "39.9") << sourceEmpty;
        EXPECT_EQ(priceLabel->Caption(), "39.9") << sourceEmpty;
        Focus(price);
        price->SelectAll();
        Type("41.25");
        Press(VK_RETURN);
        products->Post();
        EXPECT_DOUBLE_EQ(Scalar("SELECT \"SellPrice\" FROM \"Products\" WHERE \"Code\" = 1").AsDouble(), 41.25)
            << sourceEmpty;
    }
}

TEST_F(FieldBindingTest, AlignmentChoosesTheMaskOfTheField) {
    struct TCase {
        const char* field;
        TAlignment alignment;
        const char* mask;
    };
    // The usual alignment is right for the number Code and left for the text Name, and each gives
    // an empty mask. Another alignment puts its sign in front: < for left, % for centred, > for
    // right. Centring Name thus gives %sadw, while centring Code gives % alone.
    const TCase cases[] = {
        {"Code", taLeftJustify, "<"},      {"Code", taCenter, "%"},     {"Code", taRightJustify, ""},
        {"Name", taRightJustify, ">sadw"}, {"Name", taCenter, "%sadw"}, {"Name", taLeftJustify, ""},
    };
    TForm* form = NewForm();
    TTable* customers = OpenTable(form, "customers");
    TDataSource* source = SourceOf(form, customers);
    for (const TCase& c : cases) {
        // The alignment is set before the edit is made, since the mask is chosen on binding. The
        // edit is deleted at the end of the pass, so each case is bound afresh.
        customers->FieldByName(c.field)->SetAlignment(c.alignment);
        auto* edit = NewControl<TQzDbEdit>(form, source, c.field);
        EXPECT_EQ(edit->Mask()->Text(), c.mask) << c.field << " " << int(c.alignment);
        delete edit;
    }
}

TEST_F(FieldBindingTest, ReadOnlyOnEditLetsOnlyANewRecordBeTyped) {
    TForm* form = NewForm();
    TTable* customers = OpenTable(form, "customers");
    auto* edit = NewControl<TQzDbEdit>(form, SourceOf(form, customers), "Name");
    edit->SetReadOnlyOnEdit(true);
    // The qualified call reads the flag of the underlying plain edit, which is the one that
    // changes with the state of the record.
    EXPECT_TRUE(edit->TCustomEdit::ReadOnly());
    customers->Edit();
    Settle();
    EXPECT_TRUE(edit->TCustomEdit::ReadOnly()) << "an existing record in edit state";
    customers->Cancel();
    customers->Append();
    Settle();
    EXPECT_FALSE(edit->TCustomEdit::ReadOnly());
    // The edit covers Name alone, so the key is set by code; it is also what StoredName looks for
    // after the post.
    customers->FieldByName("Code")->SetAsInteger(7);
    Focus(edit);
    Type("Newco");
    customers->Post();
    EXPECT_EQ(StoredName(7), "Newco");
    // Once posted, the new record is an existing one, so the edit has to lock itself again.
    Settle();
    EXPECT_TRUE(edit->TCustomEdit::ReadOnly());
}

TEST_F(FieldBindingTest, WithoutAutoEditTheEditWaitsForTheRecordToBeEdited) {
    TForm* form = NewForm();
    TTable* customers = OpenTable(form, "customers");
    TDataSource* source = SourceOf(form, customers);
    // Without AutoEdit a key may not start the record's edit, so the x below is refused outright
    // and not kept as pending text.
    source->SetAutoEdit(false);
    auto* edit = NewControl<TQzDbEdit>(form, source, "Name");
    Focus(edit);
    edit->SelectAll();
    Type("x");
    EXPECT_EQ(edit->Text(), "Acme");
    EXPECT_EQ(customers->State(), dsBrowse);
    // After an explicit Edit the same keys are accepted, and the post takes Axe from the edit
    // without a Return.
    customers->Edit();
    Settle();
    edit->SelectAll();
    Type("Axe");
    customers->Post();
    EXPECT_EQ(StoredName(1), "Axe");
}

TEST_F(FieldBindingTest, ARequiredEmptyValueRaisesOnlyWhileTheRecordIsEdited) {
    TForm* form = NewForm();
    TTable* customers = OpenTable(form, "customers");
    auto* edit = NewControl<TQzDbEdit>(form, SourceOf(form, customers), "Zip");
    edit->SetRequired(true);
    // The record is only being browsed, so the empty value is let through although the edit is
    // required. Looking at old records must not raise.
    EXPECT_NO_THROW(edit->CheckRequired());
    customers->Edit();
    // The wording of the message is left open: whatever differs from the text RaisedBy gives for
    // no exception passes.
    EXPECT_NE(RaisedBy([&] { edit->CheckRequired(); }), "(nothing raised)");
}

TEST_F(FieldBindingTest, ABooleanFieldIsStoredAsOneAndZeroAndNullShowsGrayed) {
    // Done before the table is opened, so the table reads the null. Customer 1 keeps its true
    // value, and the test meets all three states of the box by going from one record to the next.
    Exec("UPDATE \"customers\" SET \"Active\" = NULL WHERE \"Code\" = 2");
    TForm* form = NewForm();
    TTable* customers = OpenTable(form, "customers");
    auto* box = NewControl<TQzDbCheckBox>(form, SourceOf(form, customers), "Active");
    EXPECT_EQ(box->ValueChecked(), "1");
    EXPECT_EQ(box->ValueUnChecked(), "0");
    EXPECT_EQ(box->ValueGrayed(), "{NULL}");
    EXPECT_EQ(box->State(), cksChecked);

    Focus(box);
    // A toggle goes into the field at once, without Return or leaving the box, but the stored row
    // stays true until the post.
    Press(VK_SPACE);
    EXPECT_EQ(box->State(), cksUnChecked);
    EXPECT_EQ(customers->State(), dsEdit);
    EXPECT_FALSE(customers->FieldByName("Active")->AsBoolean());
    EXPECT_TRUE(Scalar("SELECT \"Active\" FROM \"customers\" WHERE \"Code\" = 1").AsBoolean());
    customers->Post();
    EXPECT_FALSE(Scalar("SELECT \"Active\" FROM \"customers\" WHERE \"Code\" = 1").AsBoolean());

    customers->Next();
    Settle();
    EXPECT_EQ(box->State(), cksGrayed);
    // The key takes the box out of its grayed state and the cancel has to bring that back,
    // although null is neither of the two values a toggle writes for a boolean.
    Press(VK_SPACE);
    customers->Cancel();
    Settle();
    EXPECT_EQ(box->State(), cksGrayed) << "the cancelled record shows its value again";
    EXPECT_TRUE(VarIsNull(Scalar("SELECT \"Active\" FROM \"customers\" WHERE \"Code\" = 2")));
}

TEST_F(FieldBindingTest, TheComboBoxWritesItsValueAndLimitsOnlyTexts) {
    TForm* form = NewForm();
    TTable* customers = OpenTable(form, "customers");
    TDataSource* source = SourceOf(form, customers);
    // The variable vat holds the combo box of the Zip field, a text, and so gets a limit of 10.
    // City is a number: its combo box gets 0, which is no limit, while an edit over the same field
    // takes the field's display width.
    auto* vat = NewControl<TQzDbComboBox>(form, source, "Zip");
    auto* city = NewControl<TQzDbComboBox>(form, source, "City", 50);
    auto* cityEdit = NewControl<TQzDbEdit>(form, source, "City", 80);
    EXPECT_EQ(vat->MaxLength(), 10);
    EXPECT_EQ(city->MaxLength(), 0);
    EXPECT_EQ(cityEdit->MaxLength(), customers->FieldByName("City")->DisplayWidth());

    // No Edit call comes first: setting a value by code starts the record's edit by itself.
    vat->SetValue(Variant(String("28001")));
    EXPECT_EQ(customers->State(), dsEdit);
    customers->Post();
    EXPECT_EQ(Scalar("SELECT \"Zip\" FROM \"customers\" WHERE \"Code\" = 1"), Variant(String("28001")));
}

// A value refused as it leaves the control (by the control's check or by the
// field's) stays typed in the control and out of the field: the field keeps
// what it held, and a post from elsewhere (a navigator's, the program's) is
// refused with the same reason instead of storing either value unseen.
TEST_F(FieldBindingTest, ARefusedValueStaysTypedAndNoPostStoresIt) {
    // Names the one place that refuses in a case: the handler of the control or the handler of the
    // field.
    enum TRefusal { rfControlCheck, rfFieldCheck };
    struct TCase {
        const char* Control;
        TRefusal Refusal;
    };
    const TCase cases[] = {
        {"TQzDbEdit", rfControlCheck},
        {"TQzDbEdit", rfFieldCheck},
        {"TQzDbMemo", rfFieldCheck},
        {"TQzDbRichEdit", rfFieldCheck},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(String(c.Control) + (c.Refusal == rfControlCheck ? " refusing" : " with its field refusing"));
        TForm* form = NewForm();
        TTable* customers = OpenTable(form, "customers");
        TDataSource* source = SourceOf(form, customers);
        TCustomEdit* control = nullptr;
        const String kind = c.Control;
        if (kind == "TQzDbEdit") {
            auto* edit = NewControl<TQzDbEdit>(form, source, "Name");
            edit->OnValidate = [edit](TObject*) {
                if (edit->Text() == "Bad") throw Exception("Not that");
            };
            // Taken away again when the field is to refuse, so that just one of the two checks can
            // raise and the case proves what it names.
            if (c.Refusal != rfControlCheck) edit->OnValidate = nullptr;
            control = edit;
        } else if (kind == "TQzDbMemo") {
            control = NewControl<TQzDbMemo>(form, source, "Name");
        } else {
            control = NewControl<TQzDbRichEdit>(form, source, "Name");
        }
        // Where Tab would go.
        NewControl<TQzDbEdit>(form, source, "Vat", 60);
        TField* name = customers->FieldByName("Name");
        // While it runs, the handler reads the new text as the field's value. The field therefore
        // has to show Acme again once the exception has left the handler.
        if (c.Refusal == rfFieldCheck)
            name->OnValidate = [](TField* field) {
                if (field->AsString() == "Bad") throw Exception("Not that");
            };
        Focus(control);
        control->SelectAll();
        Type("Bad");
        // Emptied so that the count below covers the Tab key alone. An exception raised by a key
        // is collected in Errors, while the one raised by Post reaches its caller, hence RaisedBy
        // further down.
        Errors.clear();
        Press(VK_TAB);
        EXPECT_EQ(Errors.size(), 1u);
        EXPECT_TRUE(control->Focused());
        EXPECT_EQ(control->Text(), "Bad") << "the refused text stays typed";
        EXPECT_EQ(name->AsString(), "Acme") << "the field keeps its value";

        const String refused = RaisedBy([&] { customers->Post(); });
        EXPECT_EQ(refused, "Not that");
        EXPECT_EQ(StoredName(1), "Acme");
        customers->Cancel();
        Settle();
        EXPECT_EQ(StoredName(1), "Acme");
        name->OnValidate = nullptr;
        delete form;
        // The form is deleted inside the loop so that the next case starts with a fresh one. It
        // also has to leave the fixture's list, which would otherwise keep a pointer to a deleted
        // form.
        std::erase(Forms, form);
    }
}

TEST_F(FieldBindingTest, TheLabelFollowsTheRecordAndIgnoresItsStoredValue) {
    TForm* form = NewForm();
    TTable* customers = OpenTable(form, "customers");
    auto* label = NewControl<TQzDbLabel>(form, SourceOf(form, customers), "Name");
    EXPECT_TRUE(label->IgnoreStoredValue());
    EXPECT_FALSE(label->AutoSize());
    EXPECT_EQ(label->Caption(), "Acme");
    customers->Last();
    Settle();
    EXPECT_EQ(label->Caption(), "Zeta");
    customers->Edit();
    // Set by code and not posted, with no move of the record, so the label has to react to the
    // field's own change.
    customers->FieldByName("Name")->SetAsString("Zulu");
    Settle();
    EXPECT_EQ(label->Caption(), "Zulu") << "a change of the field alone";
}

TEST_F(FieldBindingTest, RemovingTheDataSourceUnbindsEveryControl) {
    TForm* form = NewForm();
    TTable* customers = OpenTable(form, "customers");
    TDataSource* source = SourceOf(form, customers);
    auto* edit = NewControl<TQzDbEdit>(form, source, "Name");
    auto* label = NewControl<TQzDbLabel>(form, source, "Name", 50);
    auto* box = NewControl<TQzDbCheckBox>(form, source, "Active", 80);
    // The message answers with the address of the control's data link, so code that knows a
    // control only by its messages can reach the link.
    EXPECT_EQ(edit->Perform(CM_GETDATALINK), reinterpret_cast<LRESULT>(edit->DataLink()));
    // The source goes while its controls live on. Each has to forget it, or its pointer would lead
    // to freed memory.
    delete source;
    EXPECT_EQ(edit->DataSource(), nullptr);
    EXPECT_EQ(label->DataSource(), nullptr);
    EXPECT_EQ(box->DataSource(), nullptr);
}

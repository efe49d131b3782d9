// A customer's record as the data-aware controls show it, driven by name and
// compared with the reviewed reference: the edit, label, combo box and check
// box on their fields, the city chosen in the lookup by typing, the memo
// waiting to be loaded and the product's picture.
#include <gtest/gtest.h>

#include "data_controls_fixture.h"
#include "lib/controls/label_caption.h"
#include "lib/data_aware/db_check_box.h"
#include "lib/data_aware/db_combo_box.h"
#include "lib/data_aware/db_edit.h"
#include "lib/data_aware/db_grid.h"
#include "lib/data_aware/db_image.h"
#include "lib/data_aware/db_label.h"
#include "lib/data_aware/db_memo.h"
#include "lib/data_aware/lookup_combo_box.h"
#include "platform/data/fields.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "support/driver.h"
#include "tests/lib/drawing/picture_compare.h"

// Each test builds a form over the seeded tables, brings it to a known state through the driver,
// checks texts and fields, then captures the form and compares it with a stored picture by name.
// The names given to form and controls make up the driver's paths, such as "Customer/CityLookup",
// so renaming one breaks the lookup. Place leaves the binding to the test, because some controls
// need settings before they meet their data source. The value checks come before the capture, so a
// wrong state is reported as itself and not just as a differing picture.
class DataControlsPictureTest : public DataControlsTest {
protected:
    template <class T>
    T* Place(TWinControl* parent, const String& name, int left, int top, int width, int height) {
        auto* control = new T(parent);
        control->SetName(name);
        control->SetParent(parent);
        control->SetBounds(left, top, width, height);
        return control;
    }
};

TEST_F(DataControlsPictureTest, PictureOfACustomerRecordInBoundControls) {
    // Written before the table is opened, so the first record, customer 1 in primary key order, is
    // read with these values.
    Exec("UPDATE \"customers\" SET \"Memo\" = 'Delivers on Mondays', \"Zip\" = '28001' WHERE \"Code\" = 1");
    TForm* form = NewForm(460, 260);
    form->SetName("Customer");
    form->SetColor(clBtnFace);
    TTable* customers = OpenTable(form, "customers");
    TTable* cities = OpenTable(form, "Cities");
    TTable* products = OpenTable(form, "Products");
    TDataSource* source = SourceOf(form, customers);
    // The product has to be in edit state before the blob is assigned; Post then stores the
    // picture for the image placed further down.
    products->Edit();
    {
        TBitmap square;
        square.SetSize(40, 30);
        square.Canvas()->Brush()->SetColor(clTeal);
        square.Canvas()->FillRect(TRect{0, 0, 40, 30});
        square.Canvas()->Brush()->SetColor(clYellow);
        // Yellow covers 20 by 14 of the 40 by 30 bitmap, leaving teal margins of 10 at the sides
        // and 8 above and below.
        square.Canvas()->FillRect(TRect{10, 8, 30, 22});
        // Has no owner and ends with this block, while the data source made for it belongs to the
        // form and lives on.
        TQzDbImage loader(nullptr);
        loader.SetDataSource(SourceOf(form, products));
        loader.SetDataField("Picture");
        loader.Blob()->Assign(&square);
        products->Post();
    }

    auto* name = Place<TQzDbEdit>(form, "NameEdit", 80, 10, 150, 21);
    name->SetDataSource(source);
    name->SetDataField("Name");
    auto* code = Place<TQzDbLabel>(form, "CodeLabel", 300, 12, 60, 17);
    code->SetDataSource(source);
    code->SetDataField("Code");
    auto* zip = Place<TQzDbComboBox>(form, "ZipCombo", 80, 42, 100, 21);
    zip->SetDataSource(source);
    zip->SetDataField("Zip");
    auto* active = Place<TQzDbCheckBox>(form, "ActiveBox", 300, 44, 20, 20);
    active->Check()->SetStyle(cksShape);
    active->SetDataSource(source);
    active->SetDataField("Active");
    auto* city = Place<TQzDbLookupComboBox>(form, "CityLookup", 80, 74, 150, 21);
    // The lookup shows the city's Name, takes its Code as key and stores that key in the
    // customer's City field.
    city->ListDisplayFields()->Add()->SetFieldName("Name");
    city->SetListSource(SourceOf(form, cities));
    city->SetListKeyFields("Code");
    city->SetDataSource(source);
    city->SetDataFields("City");
    city->ILabel()->SetCaption("City");
    auto* memo = Place<TQzDbMemo>(form, "MemoBox", 80, 110, 150, 60);
    // Turned off before the binding, so the memo shows "(Memo)" although the record holds a text.
    memo->SetAutoDisplay(false);
    memo->SetDataSource(source);
    memo->SetDataField("Memo");
    auto* picture = Place<TQzDbImage>(form, "Picture", 300, 110, 120, 90);
    picture->SetDataSource(SourceOf(form, products));
    picture->SetDataField("Picture");

    TDriver ui(*form);
    ui.TypeInto("Customer/CityLookup", "p");
    TDriver::Settle();
    EXPECT_EQ(city->Text(), "Paris");
    // Typing "p" picks Paris, whose code 3 lands in the field; nothing posts the record, so the
    // database is not asked.
    EXPECT_EQ(customers->FieldByName("City")->AsInteger(), 3);
    EXPECT_EQ(memo->Text(), "(Memo)");
    // No caption is set for the edit above: the label matches the field, not the control's name,
    // NameEdit.
    EXPECT_EQ(name->ILabel()->Caption(), "Name");
    std::unique_ptr<TBitmap> shot = ui.Capture("Customer");
    EXPECT_TRUE(MatchesReferencePicture(*shot, "data_controls_record"));
}

TEST_F(DataControlsPictureTest, PictureOfTheDataAwareGridOnTheProducts) {
    TForm* form = NewForm(420, 150);
    form->SetName("Products");
    // Built by hand because OpenTable would open it at once, and the grid has to meet a closed
    // data set first.
    auto* products = new TTable(form);
    products->SetDatabaseName(TestAlias);
    products->SetTableName("Products");
    auto* grid = Place<TQzDbGrid>(form, "ProductGrid", 8, 8, 404, 134);
    grid->SetDataSource(SourceOf(form, products));
    Settle();
    // The grid was shown, and painted, before its data set opened.
    products->Open();
    Settle();
    // Stops the test here if rows are lacking, since the click below needs the geometry of row 1.
    ASSERT_EQ(grid->Root()->Count(), 3);
    TDriver ui(*form);
    // Aims 4 pixels inside the corner of the first column's cell in row 1; rows count from 0, so
    // this is the second product.
    ui.Click("Products/ProductGrid", TPoint{grid->ColumnGeometry(0).Left + 4, grid->RowGeometry(1).Top + 4});
    TDriver::Settle();
    // The click has to move the data set itself, not just the grid's highlight.
    EXPECT_EQ(products->FieldByName("Name")->AsString(), "Nut");
    std::unique_ptr<TBitmap> shot = ui.Capture("Products");
    EXPECT_TRUE(MatchesReferencePicture(*shot, "db_grid_products"));
}

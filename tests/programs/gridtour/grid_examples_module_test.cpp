// The data of the data-grid examples: sums per row, footer totals,
// drill-down filters and the rebuild of the statistics.
#include <gtest/gtest.h>

#include "gridtour_fixture.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box_items.h"
#include "platform/data/fields.h"
#include "platform/rtl/datetime.h"
#include "platform/data/table.h"
#include "programs/gridtour/data/grid_examples_module.h"
#include "programs/gridtour/data/statistics.h"

namespace {

// Checks the data behind the grid examples on a small sample filled in anew for each test:
// calculated sums, footer totals, drill-down filters, the rebuild of the statistics and the lists
// of the combo boxes. A test first changes rows by SQL where it needs to, then creates its own
// data module and reads the outcome through the module's tables or by direct queries. The last
// test checks the share calculation alone and needs no database.
class GridExamplesModule : public GridTourDatabase {
protected:
    void SetUp() override {
        GridTourDatabase::SetUp();
        FillSmallSample();
    }
    // Opens the table afresh on each call and leaves it closed, so the records follow the filter
    // fields as they stand at that moment. Codes 1 and 2 give "1 2"; no record gives an empty
    // string.
    static String Codes(TTable* table) {
        String codes;
        table->Open();
        for (table->First(); !table->Eof(); table->Next())
            codes += (codes.empty() ? "" : " ") + table->FieldByName("Code")->AsString();
        table->Close();
        return codes;
    }
};

TEST_F(GridExamplesModule, ARowSumsItsMonthsAndAveragesOverTwelve) {
    // A year with no month amounts at all, whose sum and average must still come out as 0.
    Exec("INSERT INTO \"InvoicingI\" (\"Year\") VALUES (2020)");
    TFrExDbGridDM module(nullptr);
    TTable* table = module.TaInvoicingI();
    table->Open();
    struct TCase {
        Integer Year;
        double Sum;
    };
    for (const TCase& c : {TCase{2020, 0.0}, TCase{2024, 38.0}, TCase{2025, 36.0}}) {
        ASSERT_TRUE(table->Locate("Year", Variant(c.Year), {}));
        EXPECT_DOUBLE_EQ(table->FieldByName("SUM")->AsFloat(), c.Sum) << c.Year;
        // The divisor is 12 however few months have amounts: 38 for 2024 gives about 3.17.
        EXPECT_DOUBLE_EQ(table->FieldByName("AVG")->AsFloat(), c.Sum / 12) << c.Year;
    }
}

TEST_F(GridExamplesModule, FooterTotalsCoverTheRecordsShown) {
    TFrExDbGridDM module(nullptr);
    TTable* products = module.TaProductsI();
    // The table is still closed here, and the totals must be 0 without a failure.
    EXPECT_DOUBLE_EQ(module.FooterTotals(products).Sum, 0.0);
    products->Open();
    TGtFooterTotals all = module.FooterTotals(products);
    EXPECT_DOUBLE_EQ(all.Months[2], 30.0);
    EXPECT_DOUBLE_EQ(all.Months[5], 36.0);
    // 30 and 36 from the two years make 66, and the average over twelve months is 5.5. With the
    // filter below only the 36 of 2025 is left.
    EXPECT_DOUBLE_EQ(all.Sum, 66.0);
    EXPECT_DOUBLE_EQ(all.Average, 66.0 / 12);
    products->SetFilter("Year = 2025");
    products->SetFiltered(true);
    EXPECT_DOUBLE_EQ(module.FooterTotals(products).Sum, 36.0);
    // Adding up must not leave the cursor somewhere among the records.
    EXPECT_TRUE(products->Bof());
}

TEST_F(GridExamplesModule, DrillDownTablesShowTheKeyAndYearAsked) {
    TFrExDbGridDM module(nullptr);
    module.FilterKey = 2;
    module.FilterYear = 2025;
    for (TTable* table : {module.TaInvoicingTool(), module.TaInvoicingLTool()}) table->SetFiltered(true);
    EXPECT_EQ(Codes(module.TaInvoicingTool()), "2");
    // Product 2 was sold in both years; 2025 has only invoice 2's line.
    EXPECT_EQ(Codes(module.TaInvoicingLTool()), "2");
    // Only the year changes. The modules' tables are read again with the same key, and each must
    // give a different answer from before.
    module.FilterYear = 2024;
    EXPECT_EQ(Codes(module.TaInvoicingTool()), "");
    EXPECT_EQ(Codes(module.TaInvoicingLTool()), "1");
    // For this table the key is itself a year, not a customer or product code.
    module.FilterKey = 2024;
    module.TaInvoicingTool1()->SetFiltered(true);
    EXPECT_EQ(Codes(module.TaInvoicingTool1()), "1");
}

TEST_F(GridExamplesModule, RegeneratingTakesInvoiceTotalsAndDropsYearsWithoutAmounts) {
    // Totals that tax and freight make differ from the sum of the lines.
    Exec(
        "UPDATE \"Invoicing\" SET \"Total\" = 50 WHERE \"Code\" = 1; "
        "INSERT INTO \"Invoicing\" VALUES (3, '2021-01-05', 3, 1, 0, 0, 0, 0, 0); "
        "INSERT INTO \"InvoicingL\" VALUES (3, 0, '2021-01-05', 3, 30.0, 0, 0, 0); "
        "INSERT INTO \"ProductsI\" (\"Year\", \"Code\", \"1\") VALUES (2019, 3, 5)");
    TFrExDbGridDM module(nullptr);
    TTable* shown = module.TaCustomersI();
    // Opened before the rebuild, so that the check after it shows the table open for the user
    // again.
    shown->Open();
    module.RegenerateStats(shown);
    EXPECT_TRUE(shown->Active());
    // Invoice 1 now has a total of 50 that its lines do not add up to, so 50 here proves that the
    // invoice's own total was taken.
    EXPECT_EQ(Scalar("SELECT \"3\" FROM \"InvoicingI\" WHERE \"Year\" = 2024"), "50");
    EXPECT_EQ(Scalar("SELECT \"3\" FROM \"CustomersI\" WHERE \"Year\" = 2024 AND \"Code\" = 1"), "50");
    // 2019 had only a leftover statistics row and 2021 an invoice entered with zeros, so both
    // years must go, although the line of 2021 carries 30.
    EXPECT_EQ(Scalar("SELECT count(*) FROM \"InvoicingI\" WHERE \"Year\" IN (2019, 2021)"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM \"ProductsI\" WHERE \"Year\" IN (2019, 2021)"), "0");
}

TEST_F(GridExamplesModule, ARegenerationThatFailsAnywhereLeavesTheStatistics) {
    Exec("UPDATE \"Invoicing\" SET \"Total\" = 50 WHERE \"Code\" = 1");
    ExpectEachFailureLeavesDatabase([] {
        // The module is created inside the callback, so each run starts with closed tables and
        // nothing kept from a run that failed.
        TFrExDbGridDM module(nullptr);
        TTable* shown = module.TaInvoicingI();
        shown->Open();
        module.RegenerateStats(shown);
        EXPECT_TRUE(shown->Active());
    });
    // The 50 shows that the rebuild did get through in the end; without it the check above could
    // pass on a rebuild that changes nothing.
    EXPECT_EQ(Scalar("SELECT \"3\" FROM \"InvoicingI\" WHERE \"Year\" = 2024"), "50");
}

TEST_F(GridExamplesModule, TheComboBoxesListThePaymentTypesAndTheYearsOfTheStatistics) {
    TFrExDbGridDM module(nullptr);
    TQzComboBox combo(nullptr);
    module.FillPaymentItems(&combo);
    String payments;
    for (Integer i = 0; i < combo.Items()->Count(); ++i) {
        const TQzListBoxItem* item = combo.Items()->Items(i);
        payments += item->Value() + ":" + item->Description() + ":" + item->Image()->PkgName() + " " +
                    std::to_string(item->Image()->Id()) + ";";
    }
    EXPECT_EQ(payments, "1:Cash:ImPayments 0;2:Card:ImPayments 2;3:Cheque:ImPayments 1;");
    // The payments table is opened only for the filling and must be closed again.
    EXPECT_FALSE(module.TaPayments()->Active());

    module.FillYearItems(&combo);
    // The box still held three payment types, so a count of 2 also shows that the old items were
    // cleared.
    ASSERT_EQ(combo.Items()->Count(), 2);
    EXPECT_EQ(combo.Items()->Items(0)->Value(), "2024");
    EXPECT_EQ(combo.Items()->Items(1)->Value(), "2025");
    EXPECT_EQ(combo.Items()->Items(1)->Image()->Id(), 43);
    EXPECT_EQ(VarToStr(combo.Value()), "2024");

    // The years come from this table. With no rows left the list falls back to a single item, the
    // current year.
    Exec("DELETE FROM \"CustomersI\"");
    module.FillYearItems(&combo);
    Word year = 0, month = 0, day = 0;
    DecodeDate(Date(), year, month, day);
    ASSERT_EQ(combo.Items()->Count(), 1);
    EXPECT_EQ(combo.Items()->Items(0)->Value(), std::to_string(year));
}

TEST(StatisticsShare, IsTheTruncatedPercentageAndZeroOfNothing) {
    struct TCase {
        double Amount;
        double Total;
        Integer Share;
    };
    // 2 of 3 is 66.67 percent and gives 66, not 67. A total of 0 gives 0, even for an amount of 7,
    // where a division would have no result.
    for (const TCase& c : {TCase{1, 3, 33}, TCase{2, 3, 66}, TCase{5, 5, 100}, TCase{0, 0, 0}, TCase{7, 0, 0}})
        EXPECT_EQ(ShareOfTotal(c.Amount, c.Total), c.Share) << c.Amount << " of " << c.Total;
}

}  // namespace

// An invoice and its lines as one unit of work: line numbers, amounts,
// totals, the statistics each change moves, renumbering, and failures that
// leave everything as it was.
#include <gtest/gtest.h>

#include "gridtour_fixture.h"
#include "platform/data/database.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "platform/rtl/datetime.h"
#include "programs/gridtour/data/invoicing_module.h"
#include "programs/gridtour/data/statistics.h"

namespace {

// Gives each test the small sample and an open invoicing module on it. Lines are posted into a
// cache and reach the database with the invoice's own Post, so tests change lines first, post the
// invoice, and then read the stored rows with Scalar, beside the module.
class InvoicingModule : public GridTourDatabase {
protected:
    void SetUp() override {
        GridTourDatabase::SetUp();
        FillSmallSample();
        Module = MakeModule();
    }
    // The module is released before the base class drops the data module and deletes the database
    // folder.
    void TearDown() override {
        Module.reset();
        GridTourDatabase::TearDown();
    }
    // Static, so that the failure tests can build a module of their own inside each attempt.
    // Cached updates are switched on before the two tables open, and Decimals is the number of
    // places amounts are rounded to.
    static std::unique_ptr<TFrInvoicing1DM> MakeModule() {
        auto module = std::make_unique<TFrInvoicing1DM>(nullptr);
        module->Decimals = 2;
        module->TaProducts()->Open();
        module->TaInvoicing()->SetCachedUpdates(true);
        module->TaInvoicingL()->SetCachedUpdates(true);
        module->TaInvoicing()->Open();
        module->TaInvoicingL()->Open();
        return module;
    }
    // Sets no price: choosing the product brings it. The line's Post only caches it, so the caller
    // still has to post the invoice.
    static void AddLine(TFrInvoicing1DM& module, Integer product, double qty) {
        TTable* lines = module.TaInvoicingL();
        lines->Append();
        lines->FieldByName("Product")->SetAsInteger(product);
        lines->FieldByName("Qty")->SetAsFloat(qty);
        lines->Post();
    }
    // A new invoice of customer 3 on 2024-05-15 with the lines given.
    static void NewInvoice(TFrInvoicing1DM& module, const std::vector<std::pair<Integer, double>>& lines) {
        TTable* invoices = module.TaInvoicing();
        invoices->Append();
        invoices->FieldByName("DateI")->SetAsDateTime(EncodeDate(2024, 5, 15));
        invoices->FieldByName("Customer")->SetAsInteger(3);
        invoices->FieldByName("Payment")->SetAsInteger(1);
        invoices->FieldByName("Tax")->SetAsFloat(10);
        invoices->FieldByName("Freight")->SetAsFloat(2);
        // The lines are added while the invoice is still being inserted, so the one Post after the
        // loop stores them all together. No Code is set either; with invoices 1 and 2 in the
        // sample the new one becomes 3.
        for (const auto& [product, qty] : lines) AddLine(module, product, qty);
        invoices->Post();
    }
    // Moves the module's invoice table, and the lines table follows to that invoice's lines.
    bool GoToInvoice(Integer code) { return Module->TaInvoicing()->Locate("Code", Variant(code), {}); }
    // The statistics as they stand, and as a regeneration makes them.
    // A month left at 0 and a month never set are the same statistic.
    String Statistics() {
        // Writes each row as year, code and twelve months, sorted, so that equal statistics give
        // equal text. InvoicingI has no Code, so a constant 0 takes its place. The sample's 2024
        // row there reads "2024 0 0 0 38 0 0 0 0 0 0 0 0 0", with invoice 1's total in March.
        String text;
        for (const char* table : {"InvoicingI", "CustomersI", "ProductsI"}) {
            text += Scalar(String("SELECT group_concat(row, ';') FROM (SELECT printf('%d %d', \"Year\", ") +
                           (String(table) == "InvoicingI" ? "0" : "\"Code\"") +
                           ") || printf(' %g %g %g %g %g %g %g %g %g %g %g %g', \"1\", \"2\", \"3\", \"4\", "
                           "\"5\", \"6\", \"7\", \"8\", \"9\", \"10\", \"11\", \"12\") AS row FROM \"" +
                           table + "\" ORDER BY row)") +
                    "\n";
        }
        return text;
    }
    // What a regeneration makes of the invoices as they stand.
    String Regenerated() {
        // This overwrites the stored statistics, so a test must read the ones the module kept
        // before calling it.
        RegenerateStatistics(DataMod->Database1()->Storage());
        return Statistics();
    }
    std::unique_ptr<TFrInvoicing1DM> Module;
};

TEST_F(InvoicingModule, ALineAmountIsRoundedAfterItsDiscount) {
    ASSERT_TRUE(GoToInvoice(1));
    TTable* lines = Module->TaInvoicingL();
    lines->Append();
    lines->FieldByName("Product")->SetAsInteger(3);
    // The price comes from the product as soon as it is chosen, before the line is posted.
    EXPECT_DOUBLE_EQ(lines->FieldByName("SellPrice")->AsFloat(), 30.0);
    lines->FieldByName("SellPrice")->SetAsFloat(10);
    lines->FieldByName("Qty")->SetAsFloat(3);
    lines->FieldByName("Discount")->SetAsFloat(15);
    // 3 x 10 is 30, less 15 % is 25.5. The amount follows each field as it is set, with no Post
    // needed.
    EXPECT_DOUBLE_EQ(lines->FieldByName("ExtPrice")->AsFloat(), 25.5);
    // A quantity keeps its decimals (a price is kept to the amounts'): 0.999
    // less 15 % is 0.84915.
    lines->FieldByName("SellPrice")->SetAsFloat(3);
    // Rounding the quantity to 0.33 first would give 0.99 less 15 %, which is 0.8415 and ends as
    // 0.84, so the expected 0.85 shows that only the result is rounded.
    lines->FieldByName("Qty")->SetAsFloat(0.333);
    EXPECT_DOUBLE_EQ(lines->FieldByName("ExtPrice")->AsFloat(), 0.85);
}

TEST_F(InvoicingModule, ANewInvoicesLinesCountFromZeroAndALaterLineFromTheHighest) {
    // Product 2 has a discount of 10 % in the sample, so two of them at 20 come to 36.
    NewInvoice(*Module, {{1, 1}, {2, 2}, {3, 1}});
    EXPECT_EQ(Scalar("SELECT group_concat(\"Line\") FROM \"InvoicingL\" WHERE \"Code\" = 3"), "0,1,2");
    // Subtotal 10 + 36 + 30, tax 10 %, freight 2.
    EXPECT_EQ(Scalar("SELECT \"SubTotal\" || ' ' || \"TaxImport\" || ' ' || \"Total\" FROM \"Invoicing\" WHERE "
                     "\"Code\" = 3"),
              "76.0 7.6 85.6");
    ASSERT_TRUE(GoToInvoice(3));
    AddLine(*Module, 1, 2);
    // No Edit comes before this Post: after a line has changed, posting the invoice is enough to
    // store the line and the new totals. The added 2 x 10 makes the subtotal 96, tax 9.6 and, with
    // freight 2, the total 107.6.
    Module->TaInvoicing()->Post();
    EXPECT_EQ(Scalar("SELECT group_concat(\"Line\") FROM \"InvoicingL\" WHERE \"Code\" = 3"), "0,1,2,3");
    EXPECT_EQ(Scalar("SELECT \"Total\" FROM \"Invoicing\" WHERE \"Code\" = 3"), "107.6");
}

// The lines are not touched here, so the subtotal must stay 30; tax of 20 % is 6, and freight 5
// brings the total to 41.
TEST_F(InvoicingModule, ChangingOnlyTheTaxKeepsTheSubtotal) {
    ASSERT_TRUE(GoToInvoice(1));
    Module->TaInvoicing()->Edit();
    Module->TaInvoicing()->FieldByName("Tax")->SetAsFloat(20);
    Module->TaInvoicing()->Post();
    EXPECT_EQ(Scalar("SELECT \"SubTotal\" || ' ' || \"TaxImport\" || ' ' || \"Total\" FROM \"Invoicing\" WHERE "
                     "\"Code\" = 1"),
              "30.0 6.0 41.0");
}

TEST_F(InvoicingModule, EveryChangeKeepsTheStatisticsEqualToTheirRegeneration) {
    struct TChange {
        const char* Name;
        std::function<void(TFrInvoicing1DM&)> Apply;
    };
    // The changes run in this order on one module and one database, each starting from what the
    // one before left. The closing checks depend on that: invoice 1 has to pass to customer 3, and
    // invoice 2 has to go, before they hold.
    const TChange changes[] = {
        {
            "a new invoice",
            [](TFrInvoicing1DM& m) {
                NewInvoice(m, {{1, 1}, {2, 1}});
            },
        },
        {
            "a date moved from March to April",
            [](TFrInvoicing1DM& m) {
                ASSERT_TRUE(m.TaInvoicing()->Locate("Code", Variant(1), {}));
                m.TaInvoicing()->Edit();
                m.TaInvoicing()->FieldByName("DateI")->SetAsDateTime(EncodeDate(2024, 4, 2));
                m.TaInvoicing()->Post();
            },
        },
        {
            "another customer",
            [](TFrInvoicing1DM& m) {
                ASSERT_TRUE(m.TaInvoicing()->Locate("Code", Variant(1), {}));
                m.TaInvoicing()->Edit();
                m.TaInvoicing()->FieldByName("Customer")->SetAsInteger(3);
                m.TaInvoicing()->Post();
            },
        },
        {
            "a line deleted",
            [](TFrInvoicing1DM& m) {
                ASSERT_TRUE(m.TaInvoicing()->Locate("Code", Variant(1), {}));
                // The first line is product 1 with an amount of 10. By now the invoice stands in
                // April and belongs to customer 3, so those are the figures that have to drop.
                m.TaInvoicingL()->First();
                m.TaInvoicingL()->Delete();
                m.TaInvoicing()->Post();
            },
        },
        {
            "the only invoice of its year deleted",
            [](TFrInvoicing1DM& m) {
                ASSERT_TRUE(m.TaInvoicing()->Locate("Code", Variant(2), {}));
                // Deleting an invoice is stored at once, without a Post afterwards.
                m.TaInvoicing()->Delete();
            },
        },
    };
    for (const TChange& change : changes) {
        SCOPED_TRACE(change.Name);
        change.Apply(*Module);
        // Read into a variable first, because Regenerated rewrites the same tables and the order
        // in which a call's arguments are evaluated is not fixed. A row of zeros left behind would
        // also make the two texts differ, since each stored row is listed.
        const String kept = Statistics();
        EXPECT_EQ(kept, Regenerated());
    }
    // Customer 1 lost its only invoice to customer 3, and 2025 has no invoice left.
    EXPECT_EQ(Scalar("SELECT count(*) FROM \"CustomersI\" WHERE \"Code\" = 1"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM \"InvoicingI\" WHERE \"Year\" = 2025"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM \"ProductsI\" WHERE \"Year\" = 2025"), "0");
}

TEST_F(InvoicingModule, ADateMovedFromMarchToAprilMovesEveryContribution) {
    ASSERT_TRUE(GoToInvoice(1));
    Module->TaInvoicing()->Edit();
    Module->TaInvoicing()->FieldByName("DateI")->SetAsDateTime(EncodeDate(2024, 4, 2));
    Module->TaInvoicing()->Post();
    // The year and customer statistics hold the invoice total, 38, while the product statistics
    // below hold the line amounts, 10 and 20, without tax or freight.
    for (const char* table : {"InvoicingI", "CustomersI"}) {
        EXPECT_EQ(Scalar(String("SELECT printf('%g %g', \"3\", \"4\") FROM \"") + table + "\" WHERE \"Year\" = 2024"),
                  "0 38")
            << table;
    }
    EXPECT_EQ(Scalar("SELECT group_concat(printf('%g %g', \"3\", \"4\"), ', ') FROM \"ProductsI\" WHERE "
                     "\"Year\" = 2024"),
              "0 10, 0 20");
    // Each line stores the invoice's date as well. DISTINCT gives a single date only if both lines
    // moved with the invoice.
    EXPECT_EQ(Scalar("SELECT group_concat(DISTINCT \"DateI\") FROM \"InvoicingL\" WHERE \"Code\" = 1"), "2024-04-02");
}

TEST_F(InvoicingModule, AnInvoiceRenumberedWhileStoredTakesItsLinesAlong) {
    TTable* invoices = Module->TaInvoicing();
    invoices->Append();
    // The number is proposed on Append, one above the sample's highest, but is not yet reserved.
    // That leaves room for the clash below, where Post finds 3 taken, moves on to 4 and has to
    // carry both cached lines with it.
    EXPECT_EQ(invoices->FieldByName("Code")->AsInteger(), 3);
    invoices->FieldByName("DateI")->SetAsDateTime(EncodeDate(2025, 3, 15));
    invoices->FieldByName("Customer")->SetAsInteger(1);
    AddLine(*Module, 1, 1);
    AddLine(*Module, 2, 1);
    // Another form stores invoice 3 first.
    Exec("INSERT INTO \"Invoicing\" (\"Code\", \"Total\") VALUES (3, 0)");
    invoices->Post();
    EXPECT_EQ(Scalar("SELECT \"Customer\" FROM \"Invoicing\" WHERE \"Code\" = 4"), "1");
    EXPECT_EQ(Scalar("SELECT group_concat(\"Code\" || '.' || \"Line\") FROM \"InvoicingL\" WHERE \"Code\" >= 3"),
              "4.0,4.1");
    // The first attempt's statistics went with it: nothing counts twice.
    const String kept = Statistics();
    EXPECT_EQ(kept, Regenerated());
}

TEST_F(InvoicingModule, AnInvoiceShowsItsCustomerAndALineItsProductByName) {
    for (const char* lookup : {"TaCities1", "TaCities2", "TaCountries", "TaCustomers"})
        static_cast<TTable*>(Module->FindComponent(lookup))->Open();
    // The invoices are closed and opened again once the lookup tables are open, so that the name
    // fields are filled from them.
    Module->TaInvoicing()->Close();
    Module->TaInvoicing()->Open();
    ASSERT_TRUE(GoToInvoice(2));
    TTable* invoice = Module->TaInvoicing();
    EXPECT_EQ(invoice->FieldByName("CustName")->AsString(), "Barna");
    EXPECT_EQ(invoice->FieldByName("CustCityName")->AsString(), "Barcelona");
    // City and state are both looked up in Cities: customer 2 has city 2, Barcelona, and state 3,
    // Catalonia.
    EXPECT_EQ(invoice->FieldByName("CustStateName")->AsString(), "Catalonia");
    EXPECT_EQ(invoice->FieldByName("CustCountryName")->AsString(), "Spain");
    EXPECT_EQ(Module->TaInvoicingL()->FieldByName("ProductName")->AsString(), "Fins");
}

TEST_F(InvoicingModule, ALineWithoutProductIsNotPosted) {
    ASSERT_TRUE(GoToInvoice(1));
    TTable* lines = Module->TaInvoicingL();
    lines->Append();
    lines->FieldByName("Qty")->SetAsFloat(1);
    EXPECT_THROW(lines->Post(), Exception);
    // The refused line stays in insert state, so its values are kept and a product can still be
    // chosen.
    EXPECT_EQ(lines->State(), dsInsert);
}

TEST_F(InvoicingModule, AnInvoiceThatFailsAnywhereLeavesTheDatabaseAsItWas) {
    // The fixture's own module is let go, so that each attempt works through a fresh one with
    // nothing cached from a failed run.
    Module.reset();
    const int writes = ExpectEachFailureLeavesDatabase([] {
        auto module = MakeModule();
        NewInvoice(*module, {{1, 1}, {2, 2}});
    });
    // The invoice and its two lines, a new year row of the invoicing and the
    // customer statistics, and the two products' existing rows.
    EXPECT_EQ(writes, 7);
    // Seven attempts fail and the eighth succeeds. Because the failed ones leave nothing behind,
    // the stored invoice still gets number 3 and has its two lines just once.
    EXPECT_EQ(Scalar("SELECT count(*) FROM \"InvoicingL\" WHERE \"Code\" = 3"), "2");
    const String kept = Statistics();
    EXPECT_EQ(kept, Regenerated());
}

// Deleting touches the invoice, its lines and their statistics, and a failure at any of these
// writes must bring all of them back. The number of writes is not checked here.
TEST_F(InvoicingModule, ADeletedInvoiceThatFailsAnywhereLeavesTheDatabaseAsItWas) {
    Module.reset();
    ExpectEachFailureLeavesDatabase([] {
        auto module = MakeModule();
        ASSERT_TRUE(module->TaInvoicing()->Locate("Code", Variant(1), {}));
        module->TaInvoicing()->Delete();
    });
    // These look at the final, successful run. Invoice 1 was the only one of 2024, so that year's
    // row has to disappear rather than stay at zero.
    EXPECT_EQ(Scalar("SELECT count(*) FROM \"InvoicingL\" WHERE \"Code\" = 1"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM \"InvoicingI\" WHERE \"Year\" = 2024"), "0");
}

}  // namespace

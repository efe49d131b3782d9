// The master-data modules: numbering, the carry of a changed code into the
// tables that refer to it, refused deletes, and each change stored whole.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "gridtour_fixture.h"
#include "platform/data/fields.h"
#include "platform/rtl/exceptions.h"
#include "programs/gridtour/data/master_modules.h"
#include "programs/gridtour/data/unit_table.h"

namespace {

using TModuleMaker = std::function<std::unique_ptr<TGtMasterModule>()>;

// Returns a maker and not a module, so a table of cases can name module types without opening any.
// Each call builds a new one with no owner, freed by the unique_ptr.
template <class T>
TModuleMaker MakerOf() {
    return [] { return std::make_unique<T>(nullptr); };
}

// One change of code to try: the module to make, the code to replace, the unused code to put in
// its place and the columns that must follow.
struct TCarryCase {
    const char* Name;
    TModuleMaker Make;
    Integer OldCode;
    Integer NewCode;
    // Where the old code stands before and the new one after: "table.field"
    // counted before and after.
    std::vector<std::pair<const char*, const char*>> References;
};

// Each test gets a freshly filled small sample; the codes and counts in the tests rest on its
// rows.
class MasterModules : public GridTourDatabase {
protected:
    void SetUp() override {
        GridTourDatabase::SetUp();
        FillSmallSample();
    }
    // Asks the database itself rather than a module's table, so it sees what was really stored.
    // The names are put in quotes to keep their case.
    Integer Count(const char* table, const char* field, Integer code) {
        return std::stoi(
            Scalar(String("SELECT count(*) FROM \"") + table + "\" WHERE \"" + field + "\" = " + std::to_string(code)));
    }
    // Does what a user's edit does, and leaves the carry to whatever Post sets off. It is static
    // so that a lambda without captures can call it.
    static void ChangeCode(TGtMasterModule& module, Integer from, Integer to) {
        TGtTable* master = module.Master();
        master->Open();
        // Without the record the helper returns here, before Edit could touch another one.
        ASSERT_TRUE(master->Locate("Code", Variant(from), {}));
        master->Edit();
        master->FieldByName("Code")->SetAsInteger(to);
        master->Post();
    }
};

TEST_F(MasterModules, AChangedCodeIsCarriedIntoEveryReference) {
    const TCarryCase cases[] = {
        {"customer", MakerOf<TFrCustomer1DM>(), 1, 7, {{"Invoicing", "Customer"}, {"CustomersI", "Code"}}},
        {"city and state", MakerOf<TFrCities1DM>(), 1, 9, {{"customers", "City"}, {"customers", "State"}}},
        {"state only", MakerOf<TFrCities1DM>(), 3, 8, {{"customers", "State"}}},
        {"country", MakerOf<TFrCountries1DM>(), 1, 6, {{"customers", "Country"}}},
        {"payment", MakerOf<TFrPayments1DM>(), 2, 5, {{"Invoicing", "Payment"}}},
        {"product", MakerOf<TFrProducts1DM>(), 2, 4, {{"InvoicingL", "Product"}, {"ProductsI", "Code"}}},
    };
    for (const TCarryCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<Integer> before;
        for (const auto& [table, field] : c.References) {
            before.push_back(Count(table, field, c.OldCode));
            // A column that did not hold the old code would pass the later checks with nothing
            // carried, so at least one row is required.
            EXPECT_GT(before.back(), 0);
        }
        auto module = c.Make();
        // For the product this turns code 2 into 4: the rows with 2 must drop to none and those
        // with 4 must reach the count taken before.
        ChangeCode(*module, c.OldCode, c.NewCode);
        for (size_t i = 0; i < c.References.size(); ++i) {
            const auto& [table, field] = c.References[i];
            EXPECT_EQ(Count(table, field, c.OldCode), 0) << table << "." << field;
            EXPECT_EQ(Count(table, field, c.NewCode), before[i]) << table << "." << field;
        }
        // Back again, so that the next case starts from the sample.
        ChangeCode(*module, c.NewCode, c.OldCode);
    }
}

TEST_F(MasterModules, ACodeThatExistsFailsThePostAndCarriesNothing) {
    const String before = Snapshot();
    TFrProducts1DM module(nullptr);
    // Product 1 exists already, so giving its code to product 2 must fail in Post.
    EXPECT_THROW(ChangeCode(module, 2, 1), EDatabaseError);
    // The record stays in editing, so the user can still correct the code or cancel.
    EXPECT_EQ(module.Master()->State(), dsEdit);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(MasterModules, NewRecordsAreNumberedFromTheHighestCode) {
    TFrCountries1DM countries(nullptr);
    EXPECT_EQ(countries.NextCode(), 3);
    // The customers are emptied along with the countries, so the new customer further down gets 1
    // too.
    Exec("DELETE FROM \"Countries\"; DELETE FROM \"customers\";");
    EXPECT_EQ(countries.NextCode(), 1);
    countries.Master()->Open();
    // The code is filled in by Append itself; the test does not set it.
    countries.Master()->Append();
    EXPECT_EQ(countries.Master()->FieldByName("Code")->AsInteger(), 1);

    TFrCustomer1DM customers(nullptr);
    customers.Master()->Open();
    customers.Master()->Append();
    EXPECT_EQ(customers.Master()->FieldByName("Code")->AsInteger(), 1);
    EXPECT_TRUE(customers.Master()->FieldByName("Active")->AsBoolean());
}

TEST_F(MasterModules, TwoFormsInsertingAtOnceGetTwoCodes) {
    TFrPayments1DM first(nullptr), second(nullptr);
    for (TGtMasterModule* module : {static_cast<TGtMasterModule*>(&first), static_cast<TGtMasterModule*>(&second)}) {
        module->Master()->Open();
        // Both records are begun before either is posted, so neither can see the other's code in
        // the table yet. Once posted they must hold 4 and 5.
        module->Master()->Append();
        module->Master()->FieldByName("Name")->SetAsString("Voucher");
    }
    first.Master()->Post();
    second.Master()->Post();
    EXPECT_EQ(first.Master()->FieldByName("Code")->AsInteger(), 4);
    EXPECT_EQ(second.Master()->FieldByName("Code")->AsInteger(), 5);
    EXPECT_EQ(Scalar("SELECT group_concat(\"Code\") FROM \"Payments\" WHERE \"Name\" = 'Voucher'"), "4,5");
    // The two codes must be sorted out without a word to the user.
    EXPECT_TRUE(UserMessages.empty());
}

TEST_F(MasterModules, AReferredRecordIsNotDeleted) {
    struct TDeleteCase {
        const char* Name;
        TModuleMaker Make;
        Integer Code;
        bool Referred;
    };
    const TDeleteCase cases[] = {
        {"customer with invoices", MakerOf<TFrCustomer1DM>(), 2, true},
        {"customer without", MakerOf<TFrCustomer1DM>(), 3, false},
        {"city as a state only", MakerOf<TFrCities1DM>(), 3, true},
        {"city unused", MakerOf<TFrCities1DM>(), 2 + 10, false},
        {"country", MakerOf<TFrCountries1DM>(), 1, true},
        {"payment used", MakerOf<TFrPayments1DM>(), 1, true},
        {"payment unused", MakerOf<TFrPayments1DM>(), 3, false},
        {"product used", MakerOf<TFrProducts1DM>(), 1, true},
        {"product unused", MakerOf<TFrProducts1DM>(), 3, false},
    };
    // The city of the "city unused" case: a new row with code 12, which no customer refers to.
    Exec("INSERT INTO \"Cities\" VALUES (12, 'Lyon')");
    for (const TDeleteCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Keeps one case's refusal from being counted in the next.
        UserMessages.clear();
        auto module = c.Make();
        TGtTable* master = module->Master();
        master->Open();
        ASSERT_TRUE(master->Locate("Code", Variant(c.Code), {}));
        if (c.Referred) {
            // A refusal shows in three ways: EAbort is thrown, message 4 is given exactly once,
            // and the record can still be found.
            EXPECT_THROW(master->Delete(), EAbort);
            EXPECT_EQ(UserMessages, std::vector<Integer>{4});
            EXPECT_TRUE(master->Locate("Code", Variant(c.Code), {}));
        } else {
            master->Delete();
            EXPECT_TRUE(UserMessages.empty());
            EXPECT_FALSE(master->Locate("Code", Variant(c.Code), {}));
        }
    }
}

TEST_F(MasterModules, ACarryThatFailsAnywhereLeavesTheDatabaseAsItWas) {
    // The module is made inside the lambda, so a run does not begin with a table left in editing
    // by a failed one.
    const int writes = ExpectEachFailureLeavesDatabase([] {
        TFrCustomer1DM module(nullptr);
        ChangeCode(module, 1, 7);
    });
    // The invoice, the customer statistics row and the customer itself.
    EXPECT_GE(writes, 3);
    // When the helper returns, the change has gone through: the customer and its one invoice both
    // carry 7.
    EXPECT_EQ(Count("Invoicing", "Customer", 7), 1);
    EXPECT_EQ(Count("customers", "Code", 7), 1);
}

}  // namespace

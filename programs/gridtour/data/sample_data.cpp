/*
 * Fills an empty database in three steps: fixed master rows, then invoices drawn from a seeded
 * number sequence, then groups and people. The invoices name customers, payments and products by
 * code, so the master rows have to be there first and the ranges drawn have to match their codes.
 * Master rows go straight into the tables, while invoices and users are entered through the tables
 * of their data modules. The tables and modules created on the way belong to one owner, which
 * lives as long as FillSampleData runs.
 */
#include "programs/gridtour/data/sample_data.h"

#include <vector>

#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "platform/rtl/datetime.h"
#include "programs/gridtour/data/gridtour_privileges.h"
#include "programs/gridtour/data/invoicing_module.h"
#include "programs/gridtour/data/module_parts.h"
#include "programs/gridtour/data/passwords.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"

namespace {

// The same content at every build: a small linear congruential sequence.
class TSampleSequence {
public:
    // Gives 0 to limit - 1, so callers add 1 where codes start at 1; limit must be above 0, as it
    // is the divisor. The upper bits are taken because the low bits of such a sequence repeat
    // after few steps. Each call moves the state on, so one draw added or left out changes the
    // content of all that follows.
    Integer Below(Integer limit) {
        FState = FState * 1103515245u + 12345u;
        return static_cast<Integer>((FState >> 16) % static_cast<unsigned>(limit));
    }

private:
    unsigned FState = 20240601u;
};

// Values are matched to fields by position, and row[i] is not checked, so each row needs at least
// as many values as there are fields. The table is only closed at the end; it stays with `owner`
// until that is destroyed.
void AppendRows(TComponent* owner, const String& tableName, const std::vector<String>& fields,
                const std::vector<std::vector<Variant>>& rows) {
    TTable* table = MakeGridTourTable(owner, {}, tableName);
    table->Open();
    for (const auto& row : rows) {
        table->Append();
        for (size_t i = 0; i < fields.size(); ++i) table->FieldByName(fields[i])->SetValue(row[i]);
        table->Post();
    }
    table->Close();
}

// Codes are written out because other rows refer to them: customer 2 has city 2 (Barcelona), state
// 10 (Catalonia) and country 1 (Spain). Renumbering a city or country means changing the customers
// too.
void FillMasterData(TComponent* owner) {
    AppendRows(owner, "Countries.db", {"Code", "Name"},
               {{1, "Spain"}, {2, "France"}, {3, "Germany"}, {4, "Italy"}, {5, "United Kingdom"}});
    // Cities and the states (regions) the customers name share one table.
    AppendRows(owner, "Cities.DB", {"Code", "Name"},
               {{1, "Madrid"},
                {2, "Barcelona"},
                {3, "Paris"},
                {4, "Lyon"},
                {5, "Berlin"},
                {6, "Munich"},
                {7, "Rome"},
                {8, "Milan"},
                {9, "London"},
                {10, "Catalonia"},
                {11, "Bavaria"},
                {12, "Lombardy"},
                {13, "Ile-de-France"},
                {14, "Rhone"},
                {15, "Lazio"}});
    // The order here is the order of the values in each customer row below; a field moved or
    // inserted needs the same change in all nine rows.
    const std::vector<String> customerFields = {"Code", "Name",  "Address", "City", "State", "Zip",   "Country",
                                                "Vat",  "Phone", "Mail",    "Web",  "Memo",  "Active"};
    AppendRows(owner, "customers.DB", customerFields,
               {{1, "Alameda Sports", "Calle Mayor 12", 1, 1, "28013", 1, "ES-B1234567", "+34 915 550 101",
                 "orders@alameda.example", "www.alameda.example", "Pays by transfer at month end.", true},
                {2, "Barna Nautica", "Passeig de Gracia 40", 2, 10, "08007", 1, "ES-B7654321", "+34 935 550 102",
                 "info@barna.example", "www.barna.example", "Diving gear retailer.", true},
                {3, "Seine Loisirs", "12 rue de Rivoli", 3, 13, "75004", 2, "FR-40123456789", "+33 1 55 50 10 03",
                 "contact@seine.example", "www.seine.example", "", true},
                {4, "Lyon Plongee", "3 quai Saint-Antoine", 4, 14, "69002", 2, "FR-40987654321", "+33 4 55 50 10 04",
                 "lyon@plongee.example", "www.plongee.example", "Seasonal customer.", true},
                {5, "Spree Wassersport", "Unter den Linden 5", 5, 5, "10117", 3, "DE-123456789", "+49 30 5550 105",
                 "kontakt@spree.example", "www.spree.example", "", true},
                {6, "Isar Tauchshop", "Marienplatz 8", 6, 11, "80331", 3, "DE-987654321", "+49 89 5550 106",
                 "shop@isar.example", "www.isar.example", "Asks for paper invoices.", true},
                {7, "Tevere Sub", "Via del Corso 21", 7, 15, "00186", 4, "IT-01234567890", "+39 06 5550 107",
                 "info@tevere.example", "www.tevere.example", "", true},
                {8, "Navigli Mare", "Corso di Porta Ticinese 9", 8, 12, "20123", 4, "IT-09876543210", "+39 02 5550 108",
                 "vendite@navigli.example", "www.navigli.example", "", false},
                {9, "Thames Divers", "221 Baker Street", 9, 9, "NW1 6XE", 5, "GB-123456789", "+44 20 5550 109",
                 "sales@thames.example", "www.thames.example", "Closed for winter.", true}});
    // Picture is the image number in the package "ImPayments".
    AppendRows(owner, "Payments.DB", {"Code", "Name", "Picture"},
               {{1, "Cash", 0}, {2, "Cheque", 1}, {3, "Credit card", 2}, {4, "Bank transfer", 3}, {5, "30 days", 4}});
    // FillInvoices draws products from 1 to 10, so a product removed here would leave invoice
    // lines naming a code that does not exist, and one added is not sold until that range grows.
    AppendRows(owner, "Products.db", {"Code", "Name", "SellPrice", "Discount"},
               {{1, "Diving mask", 39.9, 0.0},
                {2, "Snorkel", 12.5, 0.0},
                {3, "Fins", 54.0, 5.0},
                {4, "Wetsuit 5 mm", 189.0, 10.0},
                {5, "Regulator", 349.0, 7.5},
                {6, "Dive computer", 420.0, 5.0},
                {7, "Buoyancy jacket", 299.0, 10.0},
                {8, "Torch", 64.9, 0.0},
                {9, "Weight belt", 24.0, 0.0},
                {10, "Logbook", 9.95, 15.0}});
    // Length_In is the length in centimetres divided by 2.54, to two decimals: 50 cm gives 19.69.
    AppendRows(owner, "BIOLIFE.DB",
               {"Species No", "Category", "Common_Name", "Species Name", "Length (cm)", "Length_In", "Notes"},
               {{90020.0, "Triggerfish", "Clown Triggerfish", "Ballistoides conspicillum", 50.0, 19.69,
                 "Lives on coral reefs and eats sea urchins and crabs."},
                {90030.0, "Snapper", "Red Emperor", "Lutjanus sebae", 60.0, 23.62,
                 "Young ones shelter among the spines of sea urchins."},
                {90050.0, "Wrasse", "Giant Maori Wrasse", "Cheilinus undulatus", 229.0, 90.16,
                 "One of the largest fishes of the reef."},
                {90070.0, "Angelfish", "Blue Angelfish", "Pomacanthus nauarchus", 30.0, 11.81,
                 "Often seen in pairs near the reef's edge."}});
}

// Three years of invoices, each with one to four lines, entered as a user
// enters them in the invoice form.
void FillInvoices(TComponent* owner) {
    auto* invoicing = new TFrInvoicing1DM(owner);
    invoicing->Decimals = 2;
    TTable* invoices = invoicing->TaInvoicing();
    TTable* lines = invoicing->TaInvoicingL();
    for (TTable* table : {invoicing->TaProducts(), invoicing->TaCustomers()}) table->Open();
    invoices->SetCachedUpdates(true);
    lines->SetCachedUpdates(true);
    invoices->Open();
    lines->Open();
    TSampleSequence sequence;
    for (Word year = 2023; year <= 2025; ++year) {
        for (Word month = 1; month <= 12; ++month) {
            // One to three invoices a month, so the 36 months hold between 36 and 108.
            const Integer count = 1 + sequence.Below(3);
            for (Integer n = 0; n < count; ++n) {
                invoices->Append();
                // Days stop at 28, so that the date exists in every month, February included.
                invoices->FieldByName("DateI")->SetAsDateTime(
                    EncodeDate(year, month, static_cast<Word>(1 + sequence.Below(28))));
                // The nine customer codes of FillMasterData; the one marked inactive, code 8, can
                // be drawn as well.
                invoices->FieldByName("Customer")->SetAsInteger(1 + sequence.Below(9));
                invoices->FieldByName("Payment")->SetAsInteger(1 + sequence.Below(5));
                invoices->FieldByName("Tax")->SetAsFloat(sequence.Below(2) == 0 ? 21.0 : 16.0);
                // Gives 0, 5, 10 or 15.
                invoices->FieldByName("Freight")->SetAsFloat(sequence.Below(4) * 5.0);
                const Integer lineCount = 1 + sequence.Below(4);
                // The lines are entered while their invoice is still being inserted; the invoice
                // itself is posted after its last line.
                for (Integer l = 0; l < lineCount; ++l) {
                    lines->Append();
                    // Draws are independent, so one invoice can name the same product on two
                    // lines. Only product and quantity are set here.
                    lines->FieldByName("Product")->SetAsInteger(1 + sequence.Below(10));
                    lines->FieldByName("Qty")->SetAsFloat(1 + sequence.Below(6));
                    lines->Post();
                }
                invoices->Post();
            }
        }
    }
}

constexpr Byte FullAccess = 2;

// Groups come before people, who name their group by number, although no group code is written
// here. The keeper codes are plain text: "Boss" is given as the keeper of a group before his own
// row is added below.
void FillUsers(TComponent* owner) {
    auto* users = new TFrUsers1DM(owner);
    TTable* groups = users->TaUsersGroups();
    groups->Open();
    // The flag, the keeper and the image are handed to the module before Append rather than
    // written to the row here, and each call sets all three, so nothing carries over from the
    // group before. `admin` is wrapped in a String for the comparison with "Y", because comparing
    // two char pointers would compare addresses, not text.
    const auto addGroup = [&](const char* admin, const String& keeper, const char* description, Integer image) {
        users->NewAdmin = admin;
        users->NewCreateAdmin = keeper;
        users->NewGroupImage = image;
        groups->Append();
        groups->FieldByName("DESCRIPTION")->SetAsString(description);
        // Every item exists for the administrators, and their users start with full access.
        WriteGroupPrivileges(groups->FieldByName("PRIVILEGES"), String(admin) == "Y", FullAccess);
        groups->Post();
    };
    addGroup("Y", "*", "Administrators", 101);
    addGroup("N", SampleAdminCode, "Accounting", 99);
    addGroup("N", SampleAdminCode, "Invoicing", 100);
    addGroup("N", "Boss", "Department Store", 102);

    // Written beside the rules: the sample's passwords need no second typing.
    TTable* people = users->TaUsers1();
    people->Open();
    const auto addPerson = [&](const char* admin, const char* keeper, const char* code, const char* name, Integer group,
                               const char* password) {
        people->Append();
        people->FieldByName("ADMIN")->SetAsString(admin);
        people->FieldByName("CREATEADMIN")->SetAsString(keeper);
        people->FieldByName("CODE")->SetAsString(code);
        people->FieldByName("COMPLETENAME")->SetAsString(name);
        people->FieldByName("CODEGROUP")->SetAsInteger(group);
        // HashPassword leaves an empty password empty, so Boss, Mary and Peter have none, and
        // PasswordMatches accepts only an empty entry for them.
        people->FieldByName("PASSWORD")->SetAsString(HashPassword(password, THashCost::Least));
        people->Post();
    };
    addPerson("Y", "*", SampleAdminCode, "Ana Administrator", 1, SampleAdminPassword);
    addPerson("Y", "*", "Boss", "Bruno Boss", 1, "");
    addPerson("N", SampleAdminCode, SampleUserCode, "John Clerk", 1, SampleUserPassword);
    addPerson("N", SampleAdminCode, "Mary", "Mary Accountant", 2, "");
    addPerson("N", "Boss", "Peter", "Peter Storekeeper", 1, "");
}

}  // namespace

// The owner is a local without an owner of its own; its end frees the tables and modules that the
// three steps created, also when one of them throws.
void FillSampleData() {
    TComponent owner(nullptr);
    FillMasterData(&owner);
    FillInvoices(&owner);
    FillUsers(&owner);
}

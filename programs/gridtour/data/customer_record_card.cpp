// The customers module's record card: the current customer shown in a grid
// of two columns, a caption and a value per row.
#include "lib/foundation/masks/value_format.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/values/format_locale.h"
#include "lib/grid/memory_grid.h"
#include "platform/data/fields.h"
#include "platform/rtl/scope_exit.h"
#include "programs/gridtour/data/master_modules.h"
#include "programs/gridtour/data/unit_table.h"

namespace {

constexpr Integer CardCodeWidth = 6;

struct TCardRow {
    Integer LabelId;
    const char* Field;
};

// In the order the card shows them; the phone row adds the fax. The places
// show by their names: their codes would tell a reader nothing.
constexpr TCardRow CardRows[] = {{68, "Code"},  {69, "Name"},       {70, "Vat"},         {38, "Address"},
                                 {39, "Zip"},   {40, "TaCityName"}, {41, "TaStateName"}, {42, "TaCountryName"},
                                 {51, "Phone"}, {4, "Active"},      {35, "Memo"}};

String CardCaption(Integer labelId) {
    TQzMemoryLabel text(String(), false, -1);
    text.SetLabel("User", labelId);
    return text.GetCaption();
}

Variant CardValue(TDataSet* customers, const TCardRow& row) {
    TField* field = customers->FieldByName(row.Field);
    const String name = row.Field;
    if (name == "Code") return Variant(FormatIntShow(field->AsInteger(), ">0", CardCodeWidth, ActiveFormatLocale()));
    if (name == "Phone") {
        String phone = field->AsString();
        TField* fax = customers->FieldByName("Fax");
        if (!fax->IsNull() && !fax->AsString().empty()) phone += " FAX: " + fax->AsString();
        return Variant(phone);
    }
    // Without notes the cell stays Null and shows as empty.
    if (name == "Memo") return field->IsNull() ? Null() : Variant(field->AsString());
    if (name == "Active") return Variant(field->AsBoolean());
    return field->AsVariant();
}

}  // namespace

void TFrCustomer1DM::FillRecordCard(TQzGrid* grid) {
    grid->BeginGridUpdate();
    TScopeExit endUpdate([grid] { grid->EndGridUpdate(); });
    grid->Root()->Clear();
    for (const TCardRow& row : CardRows) {
        TQzGridNode* node = grid->Root()->AddChild();
        node->SetValue(0, Variant(CardCaption(row.LabelId)));
        node->SetValue(1, CardValue(TaCustomers(), row));
    }
}

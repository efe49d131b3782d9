// Datasets, their persistent fields and data sources as form files hold them.
#include <gtest/gtest.h>

#include "platform/classes/class_registry.h"
#include "platform/data/data_source.h"
#include "platform/data/field_defs.h"
#include "tests/platform/controls/form_file_text.h"
#include "tests/support/memory_dataset.h"

namespace {
// A dataset that fills itself with the rows (1, "N1") to (3, "N3") in its constructor, since the
// form text sets only properties and fields and brings no rows.
class TSampleDataSet : public TMemoryDataSet {
    QZ_OBJECT(TSampleDataSet, TMemoryDataSet)
public:
    explicit TSampleDataSet(TComponent* owner) : TMemoryDataSet(owner) {
        AddColumn("ID", ftInteger);
        AddColumn("NAME", ftString, 20);
        for (int i = 1; i <= 3; ++i) AddRow({i, "N" + std::to_string(i)});
    }
};
}  // namespace

QZ_DEFINE_CLASS(TSampleDataSet)

TEST(DataFormFile, ReadsADataSetWithFieldsAndASource) {
    // Must come before the read, because the text refers to the class only by its name.
    RegisterClass(TSampleDataSet::StaticClass());
    TComponent module(nullptr);
    module.SetName("Module");
    // Active stands before the field objects in the text, yet the opened dataset must end up with
    // exactly those fields.
    ReadFormText(&module,
                 "object Module: TComponent\n"
                 "  object Numbers: TSampleDataSet\n"
                 "    Filter = 'ID > 1'\n"
                 "    Filtered = True\n"
                 "    Active = True\n"
                 "    object NumbersNAME: TStringField\n"
                 "      DisplayLabel = 'Customer'\n"
                 "      FieldName = 'NAME'\n"
                 "      Size = 10\n"
                 "    end\n"
                 "    object NumbersID: TIntegerField\n"
                 "      FieldName = 'ID'\n"
                 "      Visible = False\n"
                 "    end\n"
                 "  end\n"
                 "  object Source: TDataSource\n"
                 "    AutoEdit = False\n"
                 "    DataSet = Numbers\n"
                 "  end\n"
                 "end\n");
    auto* data = As<TSampleDataSet>(module.FindComponent("Numbers"));
    auto* source = As<TDataSource>(module.FindComponent("Source"));
    ASSERT_TRUE(data && source);
    EXPECT_TRUE(data->Active());
    // Fields follow the text's order, not the columns': NAME is field 0 although ID was added
    // first.
    ASSERT_EQ(data->FieldCount(), 2);
    EXPECT_EQ(data->Fields(0)->Name(), "NumbersNAME");
    EXPECT_EQ(data->Fields(0)->DisplayLabel(), "Customer");
    // The form's size replaces the 20 the column was added with.
    EXPECT_EQ(data->Fields(0)->Size(), 10);
    EXPECT_FALSE(data->Fields(1)->Visible());
    // The module owns the field even though the text nests it inside Numbers.
    EXPECT_EQ(data->Fields(0)->Owner(), &module);
    // The filter ID > 1 hides the first row, so the cursor stands on row 2.
    EXPECT_EQ(data->FieldByName("NAME")->AsString(), "N2");
    EXPECT_EQ(source->DataSet(), data);
    EXPECT_FALSE(source->AutoEdit());
    EXPECT_EQ(source->State(), dsBrowse);
}

TEST(IndexDefs, FindByNameInAnyLetterCase) {
    TSampleDataSet data(nullptr);
    TIndexDefs indexes(&data);
    // An empty name is a valid key, used here for the primary index.
    indexes.Add("", "ID", {ixPrimary, ixUnique});
    indexes.Add("ByName", "NAME;ID", {});
    indexes.Add("ByNameCI", "NAME", {ixCaseInsensitive});
    EXPECT_EQ(indexes.Find("")->Options(), (TIndexOptions{ixPrimary, ixUnique}));
    EXPECT_EQ(indexes.Find("byname")->Fields(), "NAME;ID");
    // An unknown name throws, so the results above are used without a null check.
    EXPECT_THROW(indexes.Find("Nope"), EDatabaseError);
    // A name already taken is refused even though the fields differ.
    EXPECT_THROW(indexes.Add("ByName", "ID", {}), EDatabaseError);
}

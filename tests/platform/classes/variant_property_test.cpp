// A published Variant: read and written through the table, carried by form
// files as Null or as the simple value it holds, and left out while Empty.
#include <gtest/gtest.h>

#include "platform/classes/component.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/classes/properties.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

// FValue is private, so a value loaded from a form file arrives by way of SetValue.
class TVariantHolder : public TComponent {
    QZ_OBJECT(TVariantHolder, TComponent)
public:
    using TComponent::TComponent;
    const Variant& Value() const { return FValue; }
    void SetValue(const Variant& value) { FValue = value; }

private:
    Variant FValue;
};

}  // namespace

QZ_PUBLISHED(TVariantHolder, TComponent) { prop("Value", &T::Value, &T::SetValue); }

namespace {

// Writes the holder in binary form first and then converts that to text. The inner block destroys
// the writer before the stream is read back.
String HolderText(TVariantHolder& holder) {
    TMemoryStream binary;
    {
        TWriter writer(binary);
        writer.WriteSignature();
        writer.WriteComponent(&holder);
    }
    // Writing leaves the position at the end, so without the rewind the conversion would find
    // nothing to read.
    binary.SetPosition(0);
    TStringStream text;
    ObjectBinaryToText(binary, text);
    return text.DataString();
}

// The reverse of HolderText. The values go into the holder passed in, and the signature has to be
// read before the component because it comes first in the stream.
void ReadHolderText(const String& text, TVariantHolder& holder) {
    TStringStream input(text);
    TMemoryStream binary;
    ObjectTextToBinary(input, binary);
    binary.SetPosition(0);
    TReader reader(binary);
    reader.ReadSignature();
    reader.ReadComponent(&holder);
}

TEST(VariantProperty, TheTableReadsAndWritesTheValue) {
    TVariantHolder holder(nullptr);
    const TPropInfo* prop = GetPropInfo(&holder, "Value");
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->Kind(), tkVariant);
    EXPECT_TRUE(prop->IsWritable());
    prop->SetVariant(&holder, Variant(String("abc")));
    EXPECT_EQ(holder.Value(), Variant(String("abc")));
    EXPECT_EQ(prop->GetVariant(&holder), Variant(String("abc")));
    // An ordinal read of a Variant property throws instead of converting the value.
    EXPECT_THROW(prop->GetOrd(&holder), EPropertyError);
}

TEST(VariantProperty, FormFilesCarryEachSimpleValueAndNull) {
    struct TCase {
        Variant value;
        const char* text;
    };
    // 5000000000 is above 2147483647, the largest signed 32-bit value, so it would not survive a
    // trip through an Integer.
    const TCase cases[] = {
        {Null(), "Value = Null"},
        {Variant(Integer(42)), "Value = 42"},
        {Variant(Int64(5000000000)), "Value = 5000000000"},
        {Variant(2.5), "Value = 2.5"},
        {Variant(String("Total")), "Value = 'Total'"},
        {Variant(true), "Value = True"},
    };
    for (const TCase& c : cases) {
        TVariantHolder holder(nullptr);
        holder.SetName("Holder1");
        holder.SetValue(c.value);
        const String text = HolderText(holder);
        EXPECT_NE(text.find(c.text), String::npos) << text;
        TVariantHolder copy(nullptr);
        ReadHolderText(text, copy);
        // The type is compared on its own, as a matching value alone would not show that 42 came
        // back as an Integer.
        EXPECT_EQ(VarType(copy.Value()), VarType(c.value)) << text;
        if (!VarIsNull(c.value)) {
            EXPECT_EQ(copy.Value(), c.value) << text;
        }
    }
}

TEST(VariantProperty, AnEmptyValueIsLeftOut) {
    TVariantHolder holder(nullptr);
    holder.SetName("Holder1");
    // Neither `Holder1` nor `TVariantHolder` contains the letters `Value`, so finding them would
    // mean the property was written.
    EXPECT_EQ(HolderText(holder).find("Value"), String::npos);
}

}  // namespace

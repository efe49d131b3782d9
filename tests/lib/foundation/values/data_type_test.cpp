/*
 * Pins the names, the order and the grouping of the data types, with the name lookup checked in
 * both directions and each type in just one of the two groups, simple or blob.
 */
#include <gtest/gtest.h>

#include "lib/foundation/values/data_type.h"

namespace {

// Form files name the data types; the names and their ordinals are stored data.
TEST(DataType, NamesAndOrdinals) {
    const char* names[] = {"dtyInteger",  "dtyCurrency", "dtyDouble", "dtyString",
                           "dtyDateTime", "dtyBinary",   "dtyMemo"};
    // The position in names is the expected ordinal, so inserting or moving an enumerator fails
    // here.
    for (int ordinal = 0; ordinal < 7; ++ordinal) {
        EXPECT_EQ(GetEnumName(static_cast<TQzDataType>(ordinal)), names[ordinal]);
        EXPECT_EQ(GetEnumValue(EnumInfo<TQzDataType>(), names[ordinal]), ordinal);
    }
}

TEST(DataType, SimpleAndBlobTypes) {
    const TQzDataType simple[] = {dtyInteger, dtyCurrency, dtyDouble, dtyString, dtyDateTime};
    for (TQzDataType type : simple) {
        EXPECT_TRUE(IsSimpleDataType(type)) << type;
        EXPECT_FALSE(IsBlobDataType(type)) << type;
    }
    for (TQzDataType type : {dtyBinary, dtyMemo}) {
        EXPECT_FALSE(IsSimpleDataType(type)) << type;
        EXPECT_TRUE(IsBlobDataType(type)) << type;
    }
}

}  // namespace

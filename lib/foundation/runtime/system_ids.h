#pragma once
// The numbers of the "System" strings and images the library raises and shows
// itself. The numbers are the packages': they never change (the texts are in
// foundation/data/system_strings.txt).
#include "platform/rtl/types.h"

namespace SystemMessageId {
constexpr Integer DataTypeIncorrect = 1;
constexpr Integer FileTypeMissing = 3;
constexpr Integer ExtensionMissing = 4;
constexpr Integer FormCompanionExists = 11;
constexpr Integer ApplicationExists = 13;
constexpr Integer IdIncorrect = 22;
constexpr Integer IdTooHigh = 23;
constexpr Integer IdExists = 24;
constexpr Integer ExtensionNotSupported = 38;
constexpr Integer GroupIndexTooLow = 52;
constexpr Integer MenuItemReinserted = 53;
constexpr Integer MenuItemIndexIncorrect = 54;
constexpr Integer MenuItemNotFound = 55;
constexpr Integer PackageNameIncorrect = 67;
constexpr Integer EraseImageQuestion = 70;
constexpr Integer DeleteRecordQuestion = 79;
constexpr Integer ImageFormOutsideForm = 88;
constexpr Integer RequiredValue = 93;
}  // namespace SystemMessageId

namespace SystemLabelId {
constexpr Integer MoreWindows = 20;
}  // namespace SystemLabelId

namespace SystemImageId {
constexpr Integer FormWindow = 168;
}  // namespace SystemImageId

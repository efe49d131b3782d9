#pragma once
// The mask text a control of each data type uses while its own mask is empty.
#include "lib/foundation/values/data_type.h"
#include "platform/rtl/types.h"

inline String DefaultMask(TQzDataType dataType) {
    switch (dataType) {
        case dtyInteger: return ">";
        case dtyCurrency:
        case dtyDouble: return "&>.-";
        case dtyString:
        case dtyMemo: return "<sadw";
        case dtyDateTime: return "<dmy";
        case dtyBinary: break;
    }
    return {};
}

/*
 * Defines the root class record, whose null Parent ends the InheritsFrom walk.
 */
#include "platform/rtl/object.h"

TClass TObject::StaticClass() {
    static const TClassInfo info{"TObject", nullptr, nullptr, nullptr};
    return &info;
}

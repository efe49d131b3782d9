/*
 * Matches set names and keeps the pointer to the active application's host, which it does not own
 * and through which ActiveDisplay reaches the display package.
 */
#include "lib/foundation/packages/set_names.h"

#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/values/text_utils.h"
#include "platform/rtl/text.h"

namespace {

TQzDisplayHost* activeHost = nullptr;

}  // namespace

bool IsDefaultSetName(const String& name) { return SameText(Trim(name), DefaultSetName); }

bool IsBlankSetName(const String& name) { return Trim(name).empty(); }

// Upper-casing puts names that differ only in letter case, such as "Red" and "RED", in one bucket,
// as FindSet needs.
Integer SetNameBucket(const String& name) { return HashText(UpperCase(name), SetNameBuckets); }

bool SameSetName(const String& a, const String& b) { return SameText(a, b); }

TQzDisplayHost* ActiveDisplayHost() { return activeHost; }

void SetActiveDisplayHost(TQzDisplayHost* host) { activeHost = host; }

TQzPkgDisplay* ActiveDisplay() { return activeHost ? activeHost->PkgDisplay() : nullptr; }

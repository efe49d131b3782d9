#pragma once
// How the name of a colour, font or background set is matched, and where it
// is looked up: in the display package of the active application.
#include "platform/rtl/types.h"

class TQzPkgDisplay;

// The name a reference carries to stand for its default set.
inline constexpr const char* DefaultSetName = "<Default>";

// The number of buckets of a set list's name hash.
inline constexpr Integer SetNameBuckets = 53;

// "<Default>" in any letter case, blanks around it aside.
bool IsDefaultSetName(const String& name);
// Blank names name no set.
bool IsBlankSetName(const String& name);
// The bucket of `name`: HashText of the upper-cased (untrimmed) name.
Integer SetNameBucket(const String& name);
// Names match without regard to the case of the letters A-Z.
bool SameSetName(const String& a, const String& b);

// What set resolution and the display package need of the active
// application. Until an application component installs one there is no
// active application, and every reference falls back on its default set.
class TQzDisplayHost {
public:
    virtual ~TQzDisplayHost() = default;
    // The application's display package (never nil while it is active).
    virtual TQzPkgDisplay* PkgDisplay() const = 0;
    // A size of the screen that wrote a file, at `fromPixelsPerInch`, in
    // this screen's pixels when the application is scaled; else unchanged.
    virtual Integer ScaleSizeFrom(Integer size, Integer fromPixelsPerInch) const = 0;
    // A size of the design screen in this screen's pixels, when scaled.
    virtual Integer ScaleSize(Integer size) const = 0;
};

// Nil: no active application.
TQzDisplayHost* ActiveDisplayHost();
void SetActiveDisplayHost(TQzDisplayHost* host);

// The active application's display package; nil without one.
TQzPkgDisplay* ActiveDisplay();

#pragma once
// What the checks of one form share: where a fault is written down, the
// names a control is reported by, and the checks each file holds.
#include <set>
#include <vector>

#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"
#include "programs/common/layout_check.h"

class TControl;

// A control and its text are not worth telling apart by a pixel or two: a
// caption measures with a pixel of margin on each side, and neighbours
// may touch.
constexpr int LayoutSlack = 2;

class TLayoutFindings {
public:
    void Add(const TControl& control, const String& what);
    std::vector<TLayoutFault>& Faults() { return FFaults; }

private:
    std::vector<TLayoutFault> FFaults;
};

// The name a fault gives the control (see TLayoutFault).
String LayoutControlName(const TControl& control);
String LayoutSize(int width, int height);
String LayoutRect(const TRect& rect);

// The texts the control shows: a component name among them, and a caption
// the control cuts.
void CheckShownNames(TControl& control, const std::set<String>& names, TLayoutFindings& findings);
void CheckTextFits(TControl& control, TLayoutFindings& findings);
// A button with neither picture nor text.
void CheckButtonFace(TControl& control, TLayoutFindings& findings);
// A check box or radio button whose box or mark the pixels do not show.
void CheckMarkDrawn(TControl& control, TLayoutFindings& findings);
// Whether the control paints nothing a person could see (an empty label).
bool ShowsNothing(TControl& control);

/*
 * Publishes the caption label's text properties and translates its alignment to and from the mask
 * text.
 */
#include "lib/groups/ilabel_text.h"

#include "lib/foundation/references/set_references.h"
#include "platform/classes/properties.h"

QZ_PUBLISHED(TQzILabelText, TPersistent) {
    // The defaults repeat the starting values of TQzControlText and have to follow them.
    prop("Width", &T::Width, &T::SetWidth).def(0);
    prop("FontStyle", &T::FontStyle, &T::SetFontStyle).def(fosNormal);
    prop("Angle", &T::Angle, &T::SetAngle).def(0);
    prop("Spacing3D", &T::Spacing3D, &T::SetSpacing3D).def(1);
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(aliLeft);
    prop("Layout", &T::Layout, &T::SetLayout).def(layCenter);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetColLight", &T::SetColLight, &T::SetSetColLight);
    prop("SetColShadow", &T::SetColShadow, &T::SetSetColShadow);
    prop("SetColAccelChar", &T::SetColAccelChar, &T::SetSetColAccelChar);
    prop("SetColDisabled", &T::SetColDisabled, &T::SetSetColDisabled);
    prop("SetColReadOnly", &T::SetColReadOnly, &T::SetSetColReadOnly);
}

TQzAlignment TQzILabelText::Alignment() const {
    const String mask = FLabel.MaskText();
    // Only an exact "<" or "%" is recognised: a mask such as "<<" reads as aliRight.
    if (mask.empty() || mask == "<") return aliLeft;
    if (mask == "%") return aliCenter;
    return aliRight;
}

void TQzILabelText::SetAlignment(TQzAlignment value) {
    // Indexed by the enum value, so left, centre and right must be 0, 1 and 2. The mask is
    // replaced whole.
    static const char* const masks[] = {"<", "%", ">"};
    FLabel.SetMaskText(masks[value]);
}

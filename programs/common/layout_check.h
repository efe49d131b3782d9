#pragma once
// What a person notices first on an unfinished form, found by walking its
// visible controls (embedded forms and the shown pages of page controls
// included): a component name shown as a text, a caption its control cuts,
// controls lying over one another or outside their parent, a button with
// neither picture nor text, and a check box or radio button whose mark is
// not drawn. Texts are measured as their controls measure them; marks are
// read back from the pixels the box paints.
#include <vector>

#include "platform/rtl/types.h"

class TCustomForm;

struct TLayoutFault {
    // The form that holds the control (an embedded form for its own controls).
    String Form;
    // The control's name; an attached caption is named after its host
    // ("EdName.ILabel"), a control without a name after its owner and class.
    String Control;
    String What;
};

// The form must be shown. The mark checks paint the boxes and radio groups
// in their other state for a moment and put the state back, with no event
// fired. When QZ_TEST_OUTPUT names a folder, a picture of the form is kept
// in its folder "layout/<program>".
std::vector<TLayoutFault> CheckLayout(TCustomForm& form);

// "FormName/Control: what is wrong".
String DescribeLayoutFault(const TLayoutFault& fault);

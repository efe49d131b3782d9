/*
 * Sets the state of a record page's buttons and position label from the index, the count and the
 * editing flag.
 */
#include "programs/controltour/pages/record_buttons.h"

#include <string>

#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/text_references.h"

void ShowRecordButtons(const TCtRecordButtons& buttons, Integer index, Integer count, bool editing) {
    buttons.Prior->SetEnabled(index > 0);
    // With index -1, a count of 3 enables Next, while a count of 1 does not, because of the second
    // test.
    buttons.Next->SetEnabled(index < count - 1 && count > 1);
    buttons.Delete->SetEnabled(index >= 0);
    buttons.Ok->SetEnabled(editing);
    buttons.Cancel->SetEnabled(editing);
    TQzMemoryLabel of("", false, -1);
    of.SetLabel("User", 419);
    // The index counts from zero, so index 0 of 3 shows 1 and 3.
    const String position = count == 0 ? "0" : std::to_string(index + 1);
    buttons.Position->SetValue(Variant(position + " " + of.GetCaption() + " " + std::to_string(count)));
}

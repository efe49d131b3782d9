/*
 * Keeps at most one button checked among siblings by a broadcast through the parent. A button that
 * becomes checked sends mmcRadioChecked with its own address, and the others uncheck themselves in
 * WndProc.
 */
#include "lib/controls/radio_button.h"

#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/groups/text_groups.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/actions.h"
#include "platform/controls/core/menus.h"
#include "platform/controls/core/win_control.h"
#include "platform/rtl/scope_exit.h"

QZ_PUBLISHED(TQzRadioButton, TQzCustomCheckBox) { PublishCheckProperties(*this, false); }

// Refusing while checked keeps a second click from leaving the group without a choice.
bool TQzRadioButton::CanModify() { return !Checked() && TQzCustomCheckBox::CanModify(); }

void TQzRadioButton::ValueChanged() {
    // Only a newly checked button unchecks its siblings: unchecking one must
    // not clear the button that is checked.
    if (FSuppressBroadcast || !Checked() || !Parent()) return;
    TMessage message{MasterMessage(), WPARAM(mmcRadioChecked), LPARAM(this), 0};
    Parent()->Broadcast(message);
}

void TQzRadioButton::WndProc(TMessage& message) {
    if (message.Msg == MasterMessage() && Integer(message.WParam) == mmcRadioChecked) {
        // The sender receives its own broadcast and must stay checked. The address is only
        // compared, not dereferenced.
        if (reinterpret_cast<TQzRadioButton*>(message.LParam) != this) {
            // Keeps ValueChanged quiet while this button is unchecked in answer to a sibling.
            FSuppressBroadcast = true;
            TScopeExit undo([&] { FSuppressBroadcast = false; });
            SetChecked(false);
        }
        return;
    }
    TQzCustomCheckBox::WndProc(message);
}

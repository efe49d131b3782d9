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

QZ_PUBLISHED(TQzRadioButton, TQzCustomCheckBox) {
    prop("DataType", &T::DataType, &T::SetDataType).def(dtyString);
    prop("ValueChecked", &T::ValueChecked, &T::SetValueChecked).def("1");
    prop("ValueUnChecked", &T::ValueUnChecked, &T::SetValueUnChecked).def("0");
    prop("Checked", &T::Checked, &T::SetChecked).stored(false);
    prop("State", &T::State, &T::SetState).stored(false);
    prop("Check", &T::Check, &T::SetCheck);
    prop("ILabel", &T::ILabel, &T::SetILabel);
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("Required", &T::Required, &T::SetRequired).def(false);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("Action", &T::Action, &T::SetAction);
    prop("Hint", &T::Hint, &T::SetHint);
    prop("DragCursor", &T::DragCursor, &T::SetDragCursor).def(crDrag);
    prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    prop("OnCanModify", &T::OnCanModify);
    prop("OnStartEdit", &T::OnStartEdit);
    prop("OnValidate", &T::OnValidate);
    prop("OnLabelClick", &T::OnLabelClick);
    prop("OnLabelDblClick", &T::OnLabelDblClick);
    prop("OnClick", &T::OnClick);
    prop("OnDblClick", &T::OnDblClick);
    prop("OnEnter", &T::OnEnter);
    prop("OnExit", &T::OnExit);
    prop("OnResize", &T::OnResize);
    prop("OnMouseDown", &T::OnMouseDown);
    prop("OnMouseMove", &T::OnMouseMove);
    prop("OnMouseUp", &T::OnMouseUp);
    prop("OnDragDrop", &T::OnDragDrop);
    prop("OnDragOver", &T::OnDragOver);
    prop("OnEndDrag", &T::OnEndDrag);
    prop("OnStartDrag", &T::OnStartDrag);
}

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
        if (reinterpret_cast<TQzRadioButton*>(message.LParam) != this) {
            FSuppressBroadcast = true;
            TScopeExit undo([&] { FSuppressBroadcast = false; });
            SetChecked(false);
        }
        return;
    }
    TQzCustomCheckBox::WndProc(message);
}

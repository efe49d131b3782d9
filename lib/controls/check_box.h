#pragma once
// TQzCustomCheckBox: the library's two- or three-state value control. It
// holds a typed Variant value, and three texts say which values mean
// checked, unchecked and grayed ("{NULL}" stands for Null). The box is only
// the mark, sized to it; its caption is the attached caption label on its
// right, which also shows the focus rectangle and toggles the box when
// clicked. Every change goes through one routine that rolls back when the
// validation raises. TQzCheckBox publishes it.
#include <memory>

#include "lib/drawing/draw_marks.h"
#include "lib/foundation/values/data_type.h"
#include "lib/panels/custom_panel.h"
#include "platform/rtl/variant.h"

class TQzMemoryMessage;
class TQzSingleCheck;

using TQzNotifyCanModify = TEvent<void(TObject* Sender, bool& CanModify)>;

// The check mark's look as the mark painter takes it; `pen` holds the shape's pen.
TQzSingleCheckLook CheckLookOf(TQzSingleCheck& check, TQzPenLook& pen);

class TQzCustomCheckBox : public TQzCustomPanel {
    QZ_OBJECT(TQzCustomCheckBox, TQzCustomPanel)
public:
    explicit TQzCustomCheckBox(TComponent* owner);
    ~TQzCustomCheckBox() override;

    // ---- value ----
    const Variant& Value() const { return FValue; }
    void SetValue(const Variant& value);
    // Stores the value converted to DataType and redraws, with no events.
    void InternalSetValue(const Variant& value);
    TQzDataType DataType() const { return FDataType; }
    void SetDataType(TQzDataType value);
    const String& ValueChecked() const { return FValueChecked; }
    void SetValueChecked(const String& value);
    const String& ValueUnChecked() const { return FValueUnChecked; }
    void SetValueUnChecked(const String& value);
    const String& ValueGrayed() const { return FValueGrayed; }
    void SetValueGrayed(const String& value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value);
    bool Checked() const;
    void SetChecked(bool value);
    TQzCheckState State() const { return ValueToState(FValue); }
    void SetState(TQzCheckState value);

    // ---- look and checks ----
    TQzSingleCheck* Check() const { return FCheck.get(); }
    void SetCheck(TQzSingleCheck* value);
    bool Required() const { return FRequired; }
    void SetRequired(bool value) { FRequired = value; }
    bool RequiredName() const { return FRequiredName; }
    void SetRequiredName(bool value) { FRequiredName = value; }
    // The text of RequiredTextId while that is defined.
    String RequiredText() const;
    void SetRequiredText(const String& value) { FRequiredText = value; }
    TQzMemoryMessage* RequiredTextId() const { return FRequiredTextId.get(); }
    void SetRequiredTextId(TQzMemoryMessage* value);
    bool Modified() const { return FModified; }

    // ---- the state machine ----
    virtual TQzCheckState ValueToState(const Variant& value) const;
    // The value the state's text stands for.
    Variant StateToValue(TQzCheckState state) const;
    TQzCheckState NextState(TQzCheckState state) const;
    virtual TQzCheckState GetDisplayState() const { return FDrawnState; }
    virtual bool CanModify();
    virtual void CheckRequired();

    void UpdateState() override;

    TQzNotifyCanModify OnCanModify;
    TNotifyEvent OnStartEdit;
    TNotifyEvent OnValidate;

protected:
    virtual void ValueChanged() {}
    // The mark's groups take their default images by this box's class, so a
    // descendant makes them again once it is constructed.
    void MakeCheck();
    virtual void StartEdit();

    void AdjustLayout() override;
    bool IsFixedWidth() override { return true; }
    bool IsFixedHeight() override { return true; }
    void Paint() override;
    void WndProc(TMessage& message) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void DefineProperties(TFiler& filer) override;
    TClass GetActionLinkClass() const override;
    void ActionChange(TObject* sender, bool checkDefaults) override;

    void SetDrawnState(TQzCheckState state);
    // The user's change: the next state's value, then OnClick.
    void UserToggle();

private:
    bool HandleMouse(TMessage& message);
    void SetCaptionFocused(bool value);
    TQzCheckState TextToState(const String& text) const;

    Variant FValue = Null();
    TQzDataType FDataType = dtyString;
    String FValueChecked = "1";
    String FValueUnChecked = "0";
    String FValueGrayed = "2";
    bool FAllowGrayed = false;
    std::unique_ptr<TQzSingleCheck> FCheck;
    bool FRequired = false;
    bool FRequiredName = true;
    String FRequiredText;
    std::unique_ptr<TQzMemoryMessage> FRequiredTextId;

    bool FModified = false;
    bool FEditing = false;
    bool FSettingValue = false;
    bool FTracking = false;
    TQzCheckState FTargetState = cksUnChecked;
    TQzCheckState FPreviousState = cksUnChecked;
    TQzCheckState FDrawnState = cksUnChecked;
};

// The properties the check box and the radio button publish, in their form
// files' order. A radio button has no grayed state and only the standard
// required message: `threeStates` is false for it.
template <class TBuilder>
void PublishCheckProperties(TBuilder& b, bool threeStates) {
    using T = typename TBuilder::T;
    b.prop("DataType", &T::DataType, &T::SetDataType).def(dtyString);
    b.prop("ValueChecked", &T::ValueChecked, &T::SetValueChecked).def("1");
    b.prop("ValueUnChecked", &T::ValueUnChecked, &T::SetValueUnChecked).def("0");
    if (threeStates) {
        b.prop("ValueGrayed", &T::ValueGrayed, &T::SetValueGrayed).def("2");
        b.prop("AllowGrayed", &T::AllowGrayed, &T::SetAllowGrayed).def(false);
    }
    b.prop("Checked", &T::Checked, &T::SetChecked).stored(false);
    b.prop("State", &T::State, &T::SetState).stored(false);
    b.prop("Check", &T::Check, &T::SetCheck);
    b.prop("ILabel", &T::ILabel, &T::SetILabel);
    b.prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    b.prop("Privilege", &T::Privilege, &T::SetPrivilege);
    b.prop("Visible", &T::Visible, &T::SetVisible).def(true);
    b.prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    b.prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    b.prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    b.prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    b.prop("Required", &T::Required, &T::SetRequired).def(false);
    if (threeStates) {
        b.prop("RequiredName", &T::RequiredName, &T::SetRequiredName).def(true);
        b.prop("RequiredText", &T::RequiredText, &T::SetRequiredText).def("");
        b.prop("RequiredTextId", &T::RequiredTextId, &T::SetRequiredTextId);
    }
    b.prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    b.prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    b.prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    b.prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    b.prop("Action", &T::Action, &T::SetAction);
    b.prop("Hint", &T::Hint, &T::SetHint);
    b.prop("DragCursor", &T::DragCursor, &T::SetDragCursor).def(crDrag);
    b.prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    b.prop("OnCanModify", &T::OnCanModify);
    b.prop("OnStartEdit", &T::OnStartEdit);
    b.prop("OnValidate", &T::OnValidate);
    b.prop("OnLabelClick", &T::OnLabelClick);
    b.prop("OnLabelDblClick", &T::OnLabelDblClick);
    b.prop("OnClick", &T::OnClick);
    b.prop("OnDblClick", &T::OnDblClick);
    b.prop("OnEnter", &T::OnEnter);
    b.prop("OnExit", &T::OnExit);
    b.prop("OnResize", &T::OnResize);
    b.prop("OnMouseDown", &T::OnMouseDown);
    b.prop("OnMouseMove", &T::OnMouseMove);
    b.prop("OnMouseUp", &T::OnMouseUp);
    b.prop("OnDragDrop", &T::OnDragDrop);
    b.prop("OnDragOver", &T::OnDragOver);
    b.prop("OnEndDrag", &T::OnEndDrag);
    b.prop("OnStartDrag", &T::OnStartDrag);
}

class TQzCheckBox : public TQzCustomCheckBox {
    QZ_OBJECT(TQzCheckBox, TQzCustomCheckBox)
public:
    explicit TQzCheckBox(TComponent* owner) : TQzCustomCheckBox(owner) {}
};

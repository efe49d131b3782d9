/*
 * Declares two buttons that join a visual button class with the action logic of
 * TQzDbButtonActions. That logic reaches the button through the protected overrides: ButtonControl
 * and the Face methods forward to what the visual base offers, so one implementation serves both
 * classes. Click leads into the shared logic, and InheritedClick leads back out to the visual
 * base.
 */
#pragma once
// The data-aware action buttons: a bit button and a speed button that run
// one data-set action each (TQzDbButtonActions).
#include "lib/controls/button.h"
#include "lib/controls/speed_button.h"
#include "lib/data_aware/db_button_actions.h"

// The control is the first base and is therefore constructed before the action part, which is
// given a pointer to the button.
class TQzDbBitBtn : public TQzCustomBitBtn, public TQzDbButtonActions {
    QZ_OBJECT(TQzDbBitBtn, TQzCustomBitBtn)
public:
    explicit TQzDbBitBtn(TComponent* owner);

    // Ignored while the button is a form's OK or Cancel button.
    void SetDbAction(TQzDbAction value);

    void Click() override;
    bool IsVisibleEffective() const override;
    // Also a cancel of the record that takes no typed values.
    bool DropsTypedValues() const override;
    void ApplyFormRoleSkin() override;
    bool ExecuteAction(TBasicAction* action) override;
    bool UpdateAction(TBasicAction* action) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void LinkLoaded() override;

    TControl& ButtonControl() override { return *this; }
    TQzMemoryLabel* FaceCaptionId() const override { return CaptionId(); }
    TQzMemoryImage* FaceImage() const override;
    void SetFaceCaption(const String& value) override { SetCaption(value); }
    void SetFaceVisible(bool value) override { SetVisible(value); }
    void SetFaceEnabled(bool value) override { SetEnabled(value); }
    // This button has no update block to offer: the answer is false and the begin and end calls do
    // nothing, so face changes made between them are not held back.
    bool FaceUpdating() const override { return false; }
    void BeginFaceUpdate() override {}
    void EndFaceUpdate() override {}
    Byte FaceFormRole() const override { return FFormRole; }
    // The qualified name matters: a plain Click would dispatch to the override, which calls
    // RunClick, and could come back here without end.
    void InheritedClick() override { TQzCustomBitBtn::Click(); }
    // Of the two buttons just this one overrides the checks; the speed button keeps what
    // TQzDbButtonActions provides.
    void RunPostChecks() override;
};

class TQzDbSpeedButton : public TQzCustomSpeedButton, public TQzDbButtonActions {
    QZ_OBJECT(TQzDbSpeedButton, TQzCustomSpeedButton)
public:
    explicit TQzDbSpeedButton(TComponent* owner);

    // Stores the action even under a form role, where the bit button ignores the call.
    void SetDbAction(TQzDbAction value);

    void Click() override;
    bool IsVisibleEffective() const override;
    void ApplyFormRoleSkin() override;
    bool ExecuteAction(TBasicAction* action) override;
    bool UpdateAction(TBasicAction* action) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void LinkLoaded() override;
    // Prior and Next repeat while held; no other action does.
    void ApplyActionLook(TQzDbAction action) override;

    TControl& ButtonControl() override { return *this; }
    TQzMemoryLabel* FaceCaptionId() const override { return CaptionId(); }
    TQzMemoryImage* FaceImage() const override;
    void SetFaceCaption(const String& value) override { SetCaption(value); }
    void SetFaceVisible(bool value) override { SetVisible(value); }
    void SetFaceEnabled(bool value) override { SetEnabled(value); }
    // Here the update block is the control's own, so BeginFaceUpdate and EndFaceUpdate have to be
    // called in pairs.
    bool FaceUpdating() const override { return IsUpdating(); }
    void BeginFaceUpdate() override { BeginUpdate(); }
    void EndFaceUpdate() override { EndUpdate(); }
    Byte FaceFormRole() const override { return FormRole(); }
    void InheritedClick() override { TQzCustomSpeedButton::Click(); }
};

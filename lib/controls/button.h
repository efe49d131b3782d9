#pragma once
// TQzButton: the windowed push button with the dialog roles of a default
// button (Enter) and a cancel button (Escape) and a modal result that closes
// its form through the form companion. TQzCustomBitBtn paints it entirely
// itself: caption, glyph, state images and backgrounds and a vector or image
// face whose window is cut to the shape; a Kind preset sets caption, glyph,
// modal result and roles at once. TQzBitBtn publishes it.
#include <memory>

#include "lib/appearance/draw_button_faces.h"
#include "lib/appearance/form_companion.h"
#include "lib/appearance/form_companion_partners.h"
#include "lib/foundation/button_kind.h"
#include "platform/controls/button.h"

class TQzBitBtnShape;
class TQzButtonImage;
class TQzButtonText;
class TQzLinkEvt;
class TQzMemoryLabel;
class TQzPrivilege;

class TQzButton : public TButtonControl {
    QZ_OBJECT(TQzButton, TButtonControl)
public:
    explicit TQzButton(TComponent* owner);

    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    TModalResult ModalResult() const { return FModalResult; }
    // Kept while a form role is set.
    void SetModalResult(TModalResult value);
    // This button shows the default look now.
    bool ActiveDefault() const { return FActiveDefault; }

    void Click() override;
    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    virtual void SetButtonStyle(bool isDefault);

    Byte FFormRole = 0;
    TQzButtonsType FFormButtonsState = bttSelect;
    TModalResult FModalResult = mrNone;
    bool FDefault = false;
    bool FCancel = false;
    bool FActiveDefault = false;

private:
    void CMDialogKey(TMessage& message);
    void CMFocusChanged(TMessage& message);
};

class TQzCustomBitBtn : public TQzButton, public TQzFormRoleButton {
    QZ_OBJECT(TQzCustomBitBtn, TQzButton)
public:
    explicit TQzCustomBitBtn(TComponent* owner);
    ~TQzCustomBitBtn() override;

    TQzButtonKind Kind() const { return FKind; }
    void SetKind(TQzButtonKind value);
    // A typed caption is kept only while Kind is bkiNone.
    void SetCaption(const String& value);
    TQzMemoryLabel* CaptionId() const { return FCaptionId.get(); }
    void SetCaptionId(TQzMemoryLabel* value);
    const String& Hint() const { return FHint; }
    void SetHint(const String& value);
    bool CheckValuesPending() const { return FCheckValuesPending; }
    void SetCheckValuesPending(bool value) { FCheckValuesPending = value; }
    bool CheckRequireds() const { return FCheckRequireds; }
    void SetCheckRequireds(bool value) { FCheckRequireds = value; }
    TQzButtonStyle Style() const { return FStyle; }
    // btsImage takes the border away.
    void SetStyle(TQzButtonStyle value);
    TQzButtonText* Text() const { return FText.get(); }
    void SetText(TQzButtonText* value);
    TQzButtonImage* Image() const { return FImage.get(); }
    void SetImage(TQzButtonImage* value);
    TQzBitBtnShape* Shape() const { return FShape.get(); }
    void SetShape(TQzBitBtnShape* value);
    TQzPrivilege* Privilege() const { return FPrivilege.get(); }
    void SetPrivilege(TQzPrivilege* value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) override;

    void SetFormRole(Byte role) override;
    void SetFormButtonsState(TQzButtonsType state) override;

    bool IsEnabledEffective() const;
    virtual bool IsVisibleEffective() const;
    virtual void UpdateState();
    virtual void ApplyFormRoleSkin();
    void Click() override;
    void Dispatch(TMessage& message) override;

    TNotifyEvent OnPaint;

protected:
    virtual void LinkLoaded();
    void Loaded() override;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void SetButtonStyle(bool isDefault) override;
    TClass GetActionLinkClass() const override;
    void ActionChange(TObject* sender, bool checkDefaults) override;

private:
    void GroupChanged(TObject* sender);
    void Refresh();
    bool IsUpdating() const;
    void ApplyWindowRegion();
    void DrawItem(const DRAWITEMSTRUCT& item);

    std::unique_ptr<TQzLinkEvt> FLink;
    TQzButtonKind FKind = bkiNone;
    std::unique_ptr<TQzMemoryLabel> FCaptionId;
    String FHint;
    bool FCheckValuesPending = true;
    bool FCheckRequireds = false;
    TQzButtonStyle FStyle = btsShape;
    std::unique_ptr<TQzButtonText> FText;
    std::unique_ptr<TQzButtonImage> FImage;
    std::unique_ptr<TQzBitBtnShape> FShape;
    std::unique_ptr<TQzPrivilege> FPrivilege;
    bool FVisible = true;
    bool FEnabled = true;
    bool FApplyingRegion = false;
    bool FConstructed = false;
};

class TQzBitBtn : public TQzCustomBitBtn {
    QZ_OBJECT(TQzBitBtn, TQzCustomBitBtn)
public:
    explicit TQzBitBtn(TComponent* owner) : TQzCustomBitBtn(owner) {}
};

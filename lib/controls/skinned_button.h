#pragma once
// TQzSkinnedButton: what the bit button and the speed button share, written
// once for both. It sits between the control's window class (TBase) and the
// button (TSelf) and holds the caption reference and hint, the text and
// image groups, margin, shadow and flat look, the value checks before a
// click, the privilege with the requested visibility and enabling, the
// alignment, the form role's texts and images, and the hover state. The
// button lends it its link, shape, frame colour, form role and refresh; its
// methods are in skinned_button_methods.h, instantiated once per button.
#include <memory>
#include <utility>

#include "lib/application/form_companion.h"
#include "lib/application/form_companion_partners.h"
#include "lib/foundation/graphics/align_info.h"
#include "platform/rtl/events.h"
#include "platform/rtl/types.h"

class TCustomAction;
class TQzButtonImage;
class TQzButtonText;
class TQzMemoryLabel;
class TQzPrivilege;

// The role a form companion gives a button.
enum TQzFormRole : Byte { forNone = 0, forOk = 8, forCancel = 9 };

// TSelf provides, to this class as a friend: FLink, FShape, FSetColBox,
// FFormRole, IsUpdating, IsEnabledEffective, Refresh, UpdateState,
// ApplyFormRoleSkin, SetCaption and SetEnabled.
template <class TBase, class TSelf>
class TQzSkinnedButton : public TBase, public TQzFormRoleButton {
public:
    template <class... TArgs>
    explicit TQzSkinnedButton(TArgs&&... args) : TBase(std::forward<TArgs>(args)...) {}
    ~TQzSkinnedButton() override;

    // ---- texts and look ----
    TQzMemoryLabel* CaptionId() const { return FCaptionId.get(); }
    void SetCaptionId(TQzMemoryLabel* value);
    // The button's own hint; the window's hint is derived from it.
    const String& Hint() const { return FHint; }
    void SetHint(const String& value);
    TQzButtonText* Text() const { return FText.get(); }
    void SetText(TQzButtonText* value);
    TQzButtonImage* Image() const { return FImage.get(); }
    void SetImage(TQzButtonImage* value);
    Integer Margin() const { return FMargin; }
    // Below -1 means -1: image and caption centred as a block.
    void SetMargin(Integer value);
    bool Shadow() const { return FShadow; }
    void SetShadow(bool value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);

    // ---- behaviour ----
    bool CheckValuesPending() const { return FCheckValuesPending; }
    void SetCheckValuesPending(bool value) { FCheckValuesPending = value; }
    bool CheckRequireds() const { return FCheckRequireds; }
    void SetCheckRequireds(bool value) { FCheckRequireds = value; }
    TQzPrivilege* Privilege() const { return FPrivilege.get(); }
    void SetPrivilege(TQzPrivilege* value);
    // Stored wishes; the control's own state follows IsVisibleEffective and
    // IsEnabledEffective.
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool Enabled() const { return FEnabled; }
    TQzAlignHor AlignHor() const { return FAlignHor; }
    TQzAlignVer AlignVer() const { return FAlignVer; }

    // ---- form roles ----
    void SetFormButtonsState(TQzButtonsType state) override;
    virtual bool IsVisibleEffective() const;

    bool Hovering() const { return FHovering; }

    TNotifyEvent OnPaint;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    virtual void LinkLoaded();
    void Loaded() override;

    // The caption reference and the text and image groups, reporting to `changed`.
    void MakeTextGroups(const TNotifyEvent& changed);
    void GroupChanged(TObject* sender);
    void ColBoxChanged(TObject* sender);
    // Visibility, enabling, hint and caption as the settings have them now.
    void ApplyStates();
    // The caption, its reference and the image of the form role.
    void ApplyRoleTexts();
    // The caption, enabling, hint and visibility the action gives; with
    // `checkDefaults`, only where the button still has its own defaults.
    void FollowAction(const TCustomAction& action, bool checkDefaults);

    std::unique_ptr<TQzMemoryLabel> FCaptionId;
    String FHint;
    std::unique_ptr<TQzButtonText> FText;
    std::unique_ptr<TQzButtonImage> FImage;
    Integer FMargin = -1;
    bool FCheckValuesPending = true;
    bool FCheckRequireds = false;
    bool FShadow = false;
    bool FFlat = false;
    std::unique_ptr<TQzPrivilege> FPrivilege;
    bool FVisible = true;
    bool FEnabled = true;
    TQzAlignHor FAlignHor = alhLeft;
    TQzAlignVer FAlignVer = alvTop;
    TQzAlignInfo FAlignInfo;
    TQzButtonsType FFormButtonsState = bttSelect;
    bool FHovering = false;
    bool FHotText = false;
    bool FConstructed = false;

private:
    TSelf& Self() { return static_cast<TSelf&>(*this); }
    const TSelf& Self() const { return static_cast<const TSelf&>(*this); }
};

// The placement and the hooks both buttons publish alike, in their form files' order.
template <class TBuilder>
void PublishButtonPlacement(TBuilder& b) {
    using T = typename TBuilder::T;
    b.prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    b.prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    b.prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    b.prop("Action", &T::Action, &T::SetAction);
    b.prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    b.prop("Constraints", &T::Constraints, &T::SetConstraints);
}

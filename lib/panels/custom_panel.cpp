/*
 * Paints a panel from its skin image when there is one and otherwise leaves the painting to the
 * base panel; the same image can fix the panel's size and shape its window. It also keeps a
 * caption label beside the panel. The label comes from a factory that has to be set before the
 * panel is constructed, and a panel without a label still works. UpdateState and LabelChanged
 * refresh the label's text and then show or hide it as LabelShown decides, while a window move
 * just places it again. The table at the top publishes the properties and events of TQzPanel.
 */
#include "lib/panels/custom_panel.h"

#include "lib/drawing/draw_skins.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "lib/groups/panel_skins.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/menus.h"
#include "platform/graphics/regions.h"
#include "platform/rtl/variant.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TQzBasePanelSkin)
QZ_DEFINE_CLASS(TQzCustomPanel)

QZ_PUBLISHED(TQzPanel, TQzCustomPanel) {
    prop("InternalBuffer", &T::InternalBuffer, &T::SetInternalBuffer).def(true);
    prop("Align", &T::Align, &T::SetAlign).def(alNone);
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("BevelInner", &T::BevelInner, &T::SetBevelInner).def(besNone);
    prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).def(bes3DTop);
    prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(0);
    prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(0);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(0);
    prop("MarginLeft", &T::MarginLeft, &T::SetMarginLeft).def(0);
    prop("MarginTop", &T::MarginTop, &T::SetMarginTop).def(0);
    prop("MarginRight", &T::MarginRight, &T::SetMarginRight).def(0);
    prop("MarginBottom", &T::MarginBottom, &T::SetMarginBottom).def(0);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("ILabel", &T::ILabel, &T::SetILabel);
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("FullRepaint", &T::FullRepaint, &T::SetFullRepaint).def(false);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    prop("Hint", &T::Hint, &T::SetHint);
    prop("Skin", &T::Skin, &T::SetSkin);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("DragCursor", &T::DragCursor, &T::SetDragCursor).def(crDrag);
    prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    prop("Locked", &T::Locked, &T::SetLocked).def(false);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(false);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    prop("Constraints", &T::Constraints, &T::SetConstraints);
    prop("DockSite", &T::DockSite, &T::SetDockSite).def(false);
    prop("UseDockManager", &T::UseDockManager, &T::SetUseDockManager).def(false);
    prop("DragKind", &T::DragKind, &T::SetDragKind).def(dkDrag);
    prop("OnConstrainedResize", &T::OnConstrainedResize);
    prop("OnStartDock", &T::OnStartDock);
    prop("OnEndDock", &T::OnEndDock);
    prop("OnDockDrop", &T::OnDockDrop);
    prop("OnDockOver", &T::OnDockOver);
    prop("OnGetSiteInfo", &T::OnGetSiteInfo);
    prop("OnUnDock", &T::OnUnDock);
    prop("OnLabelClick", &T::OnLabelClick);
    prop("OnLabelDblClick", &T::OnLabelDblClick);
    prop("OnClick", &T::OnClick);
    prop("OnDblClick", &T::OnDblClick);
    prop("OnDragDrop", &T::OnDragDrop);
    prop("OnDragOver", &T::OnDragOver);
    prop("OnEndDrag", &T::OnEndDrag);
    prop("OnEnter", &T::OnEnter);
    prop("OnExit", &T::OnExit);
    prop("OnMouseDown", &T::OnMouseDown);
    prop("OnMouseMove", &T::OnMouseMove);
    prop("OnMouseUp", &T::OnMouseUp);
    prop("OnResize", &T::OnResize);
    prop("OnStartDrag", &T::OnStartDrag);
    prop("OnKeyPress", &T::OnKeyPress);
    prop("OnKeyDown", &T::OnKeyDown);
    prop("OnPaint", &T::OnPaint);
}

namespace {

// Being local to the function, the factory object is built on first use, so it can be set from
// another file's start-up code whatever order the files initialise in. It stays empty until then,
// which CreateLabel tests for.
TQzCaptionLabelFactory& LabelFactory() {
    static TQzCaptionLabelFactory factory;
    return factory;
}

}  // namespace

// Affects panels constructed from now on. CreateLabel reads the factory once, in the constructor,
// so existing panels keep the label they have or stay without one.
void SetCaptionLabelFactory(TQzCaptionLabelFactory factory) { LabelFactory() = std::move(factory); }

// ---------------------------------------------------------------- skinned panel

TQzBasePanelSkin::TQzBasePanelSkin(TComponent* owner) : TQzSinglePanel(owner) { CreateSkin(); }

TQzBasePanelSkin::TQzBasePanelSkin(TComponent* owner, bool ncBorders, bool editBackground, bool focusFrame)
    : TQzSinglePanel(owner, ncBorders, editBackground, focusFrame) {
    CreateSkin();
}

TQzBasePanelSkin::~TQzBasePanelSkin() = default;

// Called from both constructors, because the methods below use FSkin without a null test. The
// callback captures this, which holds because the panel owns the skin.
void TQzBasePanelSkin::CreateSkin() {
    FSkin = std::make_unique<TQzPanelSkin>();
    FSkin->OnChange = [this](TObject* sender) { Link().Changed(sender); };
}

// Assigns into the skin the panel already owns instead of taking the pointer. Skin() therefore
// keeps returning the same object, and the caller still owns value.
void TQzBasePanelSkin::SetSkin(TQzPanelSkin* value) {
    FSkin->Assign(value);
    Changed();
}

void TQzBasePanelSkin::PaintBackground(TCanvas& canvas) {
    if (!FSkin->Image()->GetImage()) {
        inherited::PaintBackground(canvas);
        return;
    }
    DrawSkin(ClientRect(), canvas, FSkin->Image(), nullptr, GetEffectiveBackGround(), FSkin->Shadow(),
             FSkin->SmoothSh(), FSkin->MarginSh());
    // The inherited painting is skipped on this path, so the design name has to be painted here.
    PaintDesignName(canvas);
}

bool TQzBasePanelSkin::IsFixedWidth() {
    // A skin image that cannot stretch fixes the panel to its size.
    TQzPkgImagesImage* image = FSkin->Image()->GetImage();
    return image && !image->Skin();
}

// One flag of the image decides for both directions, so width and height are fixed or free
// together.
bool TQzBasePanelSkin::IsFixedHeight() { return IsFixedWidth(); }

void TQzBasePanelSkin::AdjustLayout() {
    TQzPkgImagesImage* image = FSkin->Image()->GetImage();
    // Keeps the top left corner and takes both sizes from the image: a 120 by 40 image that cannot
    // stretch makes the panel 120 by 40, whatever size it had.
    if (image && (IsFixedWidth() || IsFixedHeight())) SetBounds(Left(), Top(), image->Width(), image->Height());
}

// The skin is drawn to fit the whole client rectangle, so after a resize the old pixels no longer
// match and repainting just the newly exposed strip would not do.
bool TQzBasePanelSkin::NeedsFullRepaint() { return FullRepaint() || FSkin->Image()->GetImage(); }

void TQzBasePanelSkin::SizeChanged(int width, int height) {
    // A region belongs to a window, so without a handle there is nothing to set and FRegionSet
    // stays as it is.
    if (!HandleAllocated()) return;
    if (FSkin->WinRgn() && FSkin->Image()->GetImage()) {
        FRegionSet = true;
        // Region coordinates count from the window's own corner, hence the rectangle starting at
        // 0, 0. Once the call succeeds the system owns the region, so it must not be deleted or
        // reused here.
        SetWindowRgn(Handle(), CreateSkinRegion(TRect{0, 0, width, height}, FSkin->Image(), true), true);
    } else if (FRegionSet) {
        // Reached when the image or WinRgn has gone since a region was set. A null region gives
        // the window its full rectangle back, and clearing the flag keeps later size changes from
        // repeating the call.
        FRegionSet = false;
        SetWindowRgn(Handle(), nullptr, true);
    }
}

// ---------------------------------------------------------------- custom panel

TQzCustomPanel::TQzCustomPanel(TComponent* owner) : TQzBasePanelSkin(owner) { CreateLabel(); }

// FLabelKind is initialised before the body runs, so CreateLabel can hand it to the factory. The
// factory is called during construction: virtual calls it makes on the panel do not reach
// overrides in derived classes.
TQzCustomPanel::TQzCustomPanel(TComponent* owner, Integer labelKind, bool ncBorders, bool editBackground,
                               bool focusFrame)
    : TQzBasePanelSkin(owner, ncBorders, editBackground, focusFrame), FLabelKind(labelKind) {
    CreateLabel();
}

// Deletes the label while the panel's own members and base classes are still intact. reset()
// clears the pointer before deleting, so LabelShown and HideLabel see no label if they are called
// meanwhile.
TQzCustomPanel::~TQzCustomPanel() { FLabel.reset(); }

void TQzCustomPanel::CreateLabel() {
    // With no factory, or one that returns null, FLabel stays empty. LabelShown then returns false
    // and the other label steps are skipped.
    if (!LabelFactory()) return;
    FLabel = LabelFactory()(this, FLabelKind);
    if (FLabel) FLabel->SetOnChange([this](TObject* sender) { LabelChanged(sender); });
}

void TQzCustomPanel::SetILabel(TPersistent* value) {
    if (FLabel) FLabel->Settings()->Assign(value);
}

bool TQzCustomPanel::LabelShown() const {
    // At design time the privilege is not asked, so a label hidden from the user by privilege can
    // still be edited. The label's own Visible setting counts in both cases.
    return FLabel && FLabel->Visible() && (Designing() || IsVisibleByPrivilege());
}

// Needs a label: FLabel is used untested, so call this after LabelShown has returned true. The
// parent is set before the position because the label's coordinates are relative to that parent.
void TQzCustomPanel::PlaceLabel() {
    TControl* label = FLabel->Control();
    label->SetParent(Parent());
    label->SetVisible(true);
    if (GetParentForm(this)) label->SendToBack();
    PlaceLabelAtControl(this, label, FLabel->ExtLayout(), FLabel->ExtSpacing());
}

// Detaches the label from the parent as well as hiding it; PlaceLabel attaches it again.
void TQzCustomPanel::HideLabel() {
    if (!FLabel) return;
    FLabel->Control()->SetVisible(false);
    FLabel->Control()->SetParent(nullptr);
}

void TQzCustomPanel::UpdateState() {
    if (FLabel) {
        // A caption id that finds no label leaves the caption as it was given.
        if (CaptionId()->IsDefined() && CaptionId()->GetLabel()) {
            FLabel->SetValueText(CaptionId()->GetCaption());
            // Changes the panel's own hint, so it must come before the line that passes Hint() on
            // to the label.
            SetHint(CaptionId()->GetHint());
        }
        if (ShowHint()) FLabel->SetHint(Hint());
        FLabel->UpdateState();
        if (LabelShown()) PlaceLabel();
        else HideLabel();
    }
    inherited::UpdateState();
    if (FLabel) {
        // Read after the inherited update, so that the label gets the permission and read-only
        // state which that update leaves behind.
        FLabel->SetEnabled(IsAllowed());
        FLabel->SetReadOnly(IsReadOnly());
    }
}

void TQzCustomPanel::LabelChanged(TObject* sender) {
    if (IsUpdating() || (QzScreen && !QzScreen->CanUpdate())) {
        // Handled when the update ends.
        Link().Changed(sender);
        return;
    }
    // Setting the text can itself report a change. The callback is taken off around it so that
    // this method does not call itself, and must be put back afterwards or later changes would go
    // unnoticed.
    FLabel->SetOnChange(nullptr);
    if (CaptionId()->IsDefined() && CaptionId()->GetLabel()) FLabel->SetValueText(CaptionId()->GetCaption());
    FLabel->SetOnChange([this](TObject* s) { LabelChanged(s); });
    if (LabelShown()) {
        FLabel->UpdateState();
        PlaceLabel();
        if (ImmediateLabelUpdate()) FLabel->Control()->Update();
    } else {
        HideLabel();
    }
}

void TQzCustomPanel::WMWindowPosChanged(TMessage& message) {
    // Goes first so that the label is placed against the panel's new position.
    inherited::WMWindowPosChanged(message);
    // The label lives on the panel's parent and follows the panel.
    if (!IsUpdating() && !ComponentState().Contains(csDestroying) && LabelShown()) PlaceLabel();
}

void TQzCustomPanel::SetName(const String& value) {
    const auto* ownerControl = dynamic_cast<const TControl*>(Owner());
    const bool ownerLoading = ownerControl && ownerControl->ComponentState().Contains(csLoading);
    // Decided before the inherited call, while Name() is still the old name. Renaming Panel1 to
    // Info turns a label reading Panel1 into Info, but a label reading Totals keeps its text.
    // While an owning control is loading, the label is left alone.
    const bool follow =
        FLabel && ControlStyle().Contains(csSetCaption) && !ownerLoading && FLabel->Value() == Variant(Name());
    inherited::SetName(value);
    // The label shows the name until a caption is given.
    if (follow) FLabel->SetCaption(value);
}

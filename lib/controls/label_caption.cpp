/*
 * Ties a caption label to the control it describes. Placement and visibility are kept here, while
 * shape, image, margins, shadow, background and caption text live in the label and are reached
 * through it. Changes made here and changes reported by the label's hook both end in Changed,
 * which hands them to OnChange. Nothing moves until Place is called. The label may be freed before
 * or after this object, so two hooks installed by the constructor keep either side from using the
 * other once it is gone.
 */
#include "lib/controls/label_caption.h"

#include "lib/groups/control_text_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/controls/label_basic.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/win_control.h"

QZ_DEFINE_CLASS(TQzCustomILabel)

QZ_PUBLISHED(TQzILabel, TQzCustomILabel) {
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("ExtSpacing", &T::ExtSpacing, &T::SetExtSpacing).def(2);
    prop("ExtLayout", &T::ExtLayout, &T::SetExtLayout).def(eclLeftCenter);
    prop("Text", &T::Text, &T::SetText);
    prop("Shape", &T::Shape, &T::SetShape);
    prop("Image", &T::Image, &T::SetImage);
    prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(0);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(0);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("Caption", &T::Caption, &T::SetCaption).def("");
}

// The defaults published for a variant must equal what its constructor sets, here Visible false;
// change both together.
QZ_PUBLISHED(TQzLabelILabel, TQzILabel) { prop("Visible", &T::Visible, &T::SetVisible).def(false); }

QZ_PUBLISHED(TQzPanelILabel, TQzILabel) {
    prop("Visible", &T::Visible, &T::SetVisible).def(false);
    prop("ExtLayout", &T::ExtLayout, &T::SetExtLayout).def(eclTopLeft);
}

QZ_PUBLISHED(TQzTopILabel, TQzILabel) { prop("ExtLayout", &T::ExtLayout, &T::SetExtLayout).def(eclTopLeft); }

QZ_PUBLISHED(TQzRightILabel, TQzILabel) { prop("ExtLayout", &T::ExtLayout, &T::SetExtLayout).def(eclRightCenter); }

TQzCustomILabel::TQzCustomILabel(TControl* host, TQzSingleLabel* captionLabel)
    : FHost(host), FCaptionLabel(captionLabel), FText(std::make_unique<TQzILabelText>(*captionLabel)) {
    // Between BeginUpdate and EndUpdate the label's setters only store, so a half-prepared label
    // is not refreshed.
    FCaptionLabel->BeginUpdate();
    // Only a windowed host can take the focus; for any other host the cast yields null and no
    // focus control is set.
    if (auto* windowed = As<TWinControl>(host)) FCaptionLabel->SetFocusControl(windowed);
    FCaptionLabel->SetIsCaptionLabel(true);
    FCaptionLabel->SetTag(-1);
    FCaptionLabel->Text()->SetShowAccelChar(true);
    FCaptionLabel->Text()->SetWordWrap(true);
    FCaptionLabel->SetCaption("");
    // Both hooks capture this object, so they must not outlive it; the destructor removes them.
    FCaptionLabel->SetChangeHook([this] { Changed(); });
    // Runs when the label is freed first, and leaves the null that the destructor tests for.
    FCaptionLabel->SetFreeHook([this] { FCaptionLabel = nullptr; });
    TControlStyle style = FCaptionLabel->ControlStyle();
    style.Include(csDoubleClicks);
    FCaptionLabel->SetControlStyle(style);
    FCaptionLabel->SendToBack();
    FCaptionLabel->EndUpdate();
}

// The caption label usually goes after the ILabel, with its host's components;
// when its owner freed it first there is nothing left to let go.
TQzCustomILabel::~TQzCustomILabel() {
    if (!FCaptionLabel) return;
    // The label is still alive here and would otherwise call back into a destroyed object on its
    // next change or when it is freed.
    FCaptionLabel->SetChangeHook(nullptr);
    FCaptionLabel->SetFreeHook(nullptr);
}

void TQzCustomILabel::Assign(const TPersistent* source) {
    const auto* other = As<TQzCustomILabel>(source);
    if (!other) {
        inherited::Assign(source);
        return;
    }
    // Each setter notifies on its own, so one Assign can raise OnChange several times, and at
    // least once because SetCaption does not compare.
    SetVisible(other->Visible());
    SetExtSpacing(other->ExtSpacing());
    SetExtLayout(other->ExtLayout());
    SetText(other->Text());
    SetCaption(other->Caption());
}

void TQzCustomILabel::Changed() {
    // No handler is attached while the constructors run, so the values they set are stored
    // silently.
    if (OnChange) OnChange(this);
}

void TQzCustomILabel::SetVisible(bool value) {
    // An unchanged value returns early, so setting it again from an OnChange handler does not
    // notify again.
    if (value == FVisible) return;
    FVisible = value;
    Changed();
}

void TQzCustomILabel::SetExtSpacing(Integer value) {
    if (value == FExtSpacing) return;
    FExtSpacing = value;
    Changed();
}

void TQzCustomILabel::SetExtLayout(TQzExternalControlLayout value) {
    if (value == FExtLayout) return;
    FExtLayout = value;
    Changed();
}

void TQzCustomILabel::SetText(TQzILabelText* value) {
    // Null is ignored. Otherwise the settings are copied one by one into the existing group, which
    // this object keeps owning; the passed group is not taken over.
    if (!value) return;
    FText->SetWidth(value->Width());
    FText->SetFontStyle(value->FontStyle());
    FText->SetAngle(value->Angle());
    FText->SetSpacing3D(value->Spacing3D());
    FText->SetAlignment(value->Alignment());
    FText->SetLayout(value->Layout());
    FText->SetSetFont(value->SetFont());
    FText->SetSetColText(value->SetColText());
    FText->SetSetColLight(value->SetColLight());
    FText->SetSetColShadow(value->SetColShadow());
    FText->SetSetColAccelChar(value->SetColAccelChar());
    FText->SetSetColDisabled(value->SetColDisabled());
    FText->SetSetColReadOnly(value->SetColReadOnly());
}

TQzFullShape* TQzCustomILabel::Shape() const { return FCaptionLabel->Shape(); }
void TQzCustomILabel::SetShape(TQzFullShape* value) { FCaptionLabel->SetShape(value); }
TQzLabelImage* TQzCustomILabel::Image() const { return FCaptionLabel->Image(); }
void TQzCustomILabel::SetImage(TQzLabelImage* value) { FCaptionLabel->SetImage(value); }
Integer TQzCustomILabel::MarginLeftRight() const { return FCaptionLabel->MarginLeftRight(); }
void TQzCustomILabel::SetMarginLeftRight(Integer value) { FCaptionLabel->SetMarginLeftRight(value); }
Integer TQzCustomILabel::MarginTopBottom() const { return FCaptionLabel->MarginTopBottom(); }
void TQzCustomILabel::SetMarginTopBottom(Integer value) { FCaptionLabel->SetMarginTopBottom(value); }
bool TQzCustomILabel::Shadow() const { return FCaptionLabel->Shadow(); }
void TQzCustomILabel::SetShadow(bool value) { FCaptionLabel->SetShadow(value); }
TQzSetBackGround* TQzCustomILabel::SetBackGround() const { return FCaptionLabel->SetBackGround(); }
void TQzCustomILabel::SetSetBackGround(TQzSetBackGround* value) { FCaptionLabel->SetSetBackGround(value); }

String TQzCustomILabel::Caption() const { return VarToStrInvariant(FCaptionLabel->Value()); }

void TQzCustomILabel::SetCaption(const String& value) {
    // There is no comparison with the old text: Changed follows even when the caption stays the
    // same.
    FCaptionLabel->SetValue(value);
    Changed();
}

// A new ExtLayout or ExtSpacing is only stored and announced by its setter; the label moves when
// the host answers by calling this.
void TQzCustomILabel::Place() { PlaceLabelAtControl(FHost, FCaptionLabel, FExtLayout, FExtSpacing); }

TQzLabelILabel::TQzLabelILabel(TControl* host, TQzSingleLabel* captionLabel) : TQzILabel(host, captionLabel) {
    // The base constructor has already run with Visible true, so this overrides a finished setup.
    SetVisible(false);
}

TQzPanelILabel::TQzPanelILabel(TControl* host, TQzSingleLabel* captionLabel) : TQzILabel(host, captionLabel) {
    SetVisible(false);
    SetExtLayout(eclTopLeft);
}

TQzTopILabel::TQzTopILabel(TControl* host, TQzSingleLabel* captionLabel) : TQzILabel(host, captionLabel) {
    SetExtLayout(eclTopLeft);
}

TQzRightILabel::TQzRightILabel(TControl* host, TQzSingleLabel* captionLabel) : TQzILabel(host, captionLabel) {
    SetExtLayout(eclRightCenter);
}

/*
 * Shows one image control's picture as a row of four elements: a label that names its format and
 * buttons that load, save and clear it. CreateElement builds the elements, UpdateElement dresses
 * them from the bar's settings and the host's current state, and ElementClick passes a click on to
 * the host's blob adapter. Host turns the bound component into the image interface and gives null
 * while nothing is bound; buttons are then disabled and clicks ignored. Bar and image hold
 * pointers to each other, so a change of binding has to be made at both ends.
 */
#include "lib/controls/image_bar.h"

#include "lib/controls/image_host.h"
#include "lib/controls/image_menu.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/graphics/graphic_formats.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/panels/navigator_groups.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/data/fields.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/text.h"

// The defaults given here repeat the initial values of the fields in the class, such as 60 for
// TypeWidth and all four elements for ElementsShow. Change both places together.
QZ_PUBLISHED(TQzImageBar, TQzNavigator) {
    prop("Image", &T::Image, &T::SetImage);
    prop("ElementsShow", &T::ElementsShow, &T::SetElementsShow)
        .def(TQzImageBarElementsShow{iesType, iesLoadImage, iesSaveImage, iesClearImage});
    prop("Buttons", &T::Buttons, &T::SetButtons);
    prop("Labels", &T::Labels, &T::SetLabels);
    prop("TypeWidth", &T::TypeWidth, &T::SetTypeWidth).def(60);
    prop("SyncState", &T::SyncState, &T::SetSyncState).def(true);
    prop("AlwaysSave", &T::AlwaysSave, &T::SetAlwaysSave).def(false);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("HintLoad", &T::HintLoad, &T::SetHintLoad).def("");
    prop("HintLoadId", &T::HintLoadId, &T::SetHintLoadId);
    prop("HintSave", &T::HintSave, &T::SetHintSave).def("");
    prop("HintSaveId", &T::HintSaveId, &T::SetHintSaveId);
    prop("HintClear", &T::HintClear, &T::SetHintClear).def("");
    prop("HintClearId", &T::HintClearId, &T::SetHintClearId);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("BeforeLoad", &T::BeforeLoad);
    prop("AfterLoad", &T::AfterLoad);
    prop("BeforeSave", &T::BeforeSave);
    prop("AfterSave", &T::AfterSave);
    prop("BeforeClear", &T::BeforeClear);
    prop("AfterClear", &T::AfterClear);
}

namespace {
// Initialising this constant runs the class registration at start-up, without a call from
// elsewhere.
const bool imageBarsRegistered = [] {
    RegisterClass(TQzImageBar::StaticClass());
    return true;
}();

// Ids within the "System" package. The table below has no row for the type label, so it is indexed
// by element index minus one and its rows must follow the order of TQzImageBarElement:
// iesSaveImage is 2 and takes row 1, image 44 and label 31.
struct TButtonLook {
    Integer ImageId;
    Integer LabelId;
};
// Load, save and clear: their "System" images and captions.
const TButtonLook ButtonLooks[] = {{43, 30}, {44, 31}, {45, 32}};

// Caption for no image, an empty picture, or a field that is not a BLOB.
const Integer EmptyLabel = 78;
// Caption for a BLOB field that holds data while the picture holds no graphic.
const Integer GraphicLabel = 80;
}  // namespace

// ---------------------------------------------------------------- life

TQzImageBar::TQzImageBar(TComponent* owner) : TQzNavigator(owner) {
    // One handler serves all the settings groups: a change inside any of them is reported through
    // the bar's own link.
    const TNotifyEvent changed = [this](TObject* sender) { Link().Changed(sender); };
    FButtons = std::make_unique<TQzNavigatorButtons>();
    FButtons->OnChange = changed;
    FLabels = std::make_unique<TQzNavigatorLabels>();
    FLabels->OnChange = changed;
    FHintLoadId = std::make_unique<TQzMemoryLabel>("", false, -1);
    FHintLoadId->OnChange = changed;
    FHintSaveId = std::make_unique<TQzMemoryLabel>("", false, -1);
    FHintSaveId->OnChange = changed;
    FHintClearId = std::make_unique<TQzMemoryLabel>("", false, -1);
    FHintClearId->OnChange = changed;
    SetWidth(200);
    // Comes last because UpdateButton and UpdateTypeLabel use the groups above without a null
    // test. The call stands in this constructor, not the base one, since only here do virtual
    // calls reach this class's CreateElement and GetElementCount.
    CreateElements();
}

TQzImageBar::~TQzImageBar() {
    // The host keeps a plain pointer to the bar, which must be cleared before the bar is gone.
    if (TQzImageHost* host = Host()) host->ClearImageBar();
    if (FImage) FImage->RemoveFreeNotification(this);
    FImage = nullptr;
    FHintClearId.reset();
    FHintSaveId.reset();
    FHintLoadId.reset();
    FLabels.reset();
    FButtons.reset();
}

TQzImageHost* TQzImageBar::Host() const { return FImage ? AsImageHost(FImage) : nullptr; }

void TQzImageBar::SetImage(TComponent* value) {
    // Binding the same image again must not detach and reattach it.
    if (value == FImage) return;
    TQzImageHost* host = value ? AsImageHost(value) : nullptr;
    // While the form is read, a component of another kind is not refused but
    // is not bound either: the bar stays without image.
    if (value && !host) {
        if (!IsUpdating()) throw Exception("Invalid Object");
        value = nullptr;
    }
    // The old host is released while FImage still points to it, because Host reads FImage.
    // ClearImageBar only resets the host's pointer and does not call back into the bar.
    if (TQzImageHost* previous = Host()) previous->ClearImageBar();
    if (FImage) FImage->RemoveFreeNotification(this);
    FImage = value;
    if (host) {
        // If the new image already had another bar, this call makes that bar forget the image, so
        // an image never serves two bars.
        host->SetImageBar(this);
        value->FreeNotification(this);
    }
    if (!IsUpdating()) LayoutElements();
}

// Called by the host, which looks after its own pointer, so only the bar's end is undone here.
// FImage is null before the layout runs, so nothing in it can reach the departing image.
void TQzImageBar::ForgetImage() {
    if (FImage) FImage->RemoveFreeNotification(this);
    FImage = nullptr;
    if (!IsUpdating() && !ComponentState().Contains(csDestroying)) LayoutElements();
}

void TQzImageBar::Notification(TComponent* component, TOperation operation) {
    TQzNavigator::Notification(component, operation);
    // Only the pointer is dropped; no call is made on the component that is being removed.
    if (operation == opRemove && component == FImage) FImage = nullptr;
}

// ---------------------------------------------------------------- settings

void TQzImageBar::SetElementsShow(TQzImageBarElementsShow value) {
    // An unchanged value returns early, so Changed runs only for a real change. The plain setters
    // below work the same way.
    if (value == FElementsShow) return;
    FElementsShow = value;
    Changed();
}

void TQzImageBar::SetButtons(TQzNavigatorButtons* value) {
    // The settings are assigned into the group the bar owns; the group object itself is not
    // replaced, and null leaves it as it is.
    if (value) FButtons->Assign(value);
}

void TQzImageBar::SetLabels(TQzNavigatorLabels* value) {
    if (value) FLabels->Assign(value);
}

void TQzImageBar::SetTypeWidth(Integer value) {
    if (value == FTypeWidth) return;
    FTypeWidth = value;
    Changed();
}

void TQzImageBar::SetSyncState(bool value) {
    if (value == FSyncState) return;
    FSyncState = value;
    Changed();
}

void TQzImageBar::SetAlwaysSave(bool value) {
    if (value == FAlwaysSave) return;
    FAlwaysSave = value;
    Changed();
}

void TQzImageBar::SetHintLoad(const String& value) {
    if (value == FHintLoad) return;
    FHintLoad = value;
    Changed();
}

void TQzImageBar::SetHintSave(const String& value) {
    if (value == FHintSave) return;
    FHintSave = value;
    Changed();
}

void TQzImageBar::SetHintClear(const String& value) {
    if (value == FHintClear) return;
    FHintClear = value;
    Changed();
}

void TQzImageBar::SetHintLoadId(TQzMemoryLabel* value) { FHintLoadId->Assign(value); }
void TQzImageBar::SetHintSaveId(TQzMemoryLabel* value) { FHintSaveId->Assign(value); }
void TQzImageBar::SetHintClearId(TQzMemoryLabel* value) { FHintClearId->Assign(value); }

// ---------------------------------------------------------------- elements

TControl* TQzImageBar::CreateElement(int index) {
    // The type label is element 0; the buttons are 1 to 3.
    if (index == iesType) {
        auto* label = new TQzLabel(this);
        label->BeginUpdate();
        label->SetAutoSize(false);
        label->Mask()->SetText("%");
        label->EndUpdate();
        return label;
    }
    auto* button = new TQzSpeedButton(this);
    // Valid for indexes 1 to 3 only, as the label has returned above.
    const TButtonLook& look = ButtonLooks[index - 1];
    button->BeginUpdate();
    button->Image()->Image()->SetImage("System", look.ImageId);
    button->CaptionId()->SetLabel("System", look.LabelId);
    // The button shows its image alone; the caption set above is not displayed as text.
    button->Text()->SetVisible(false);
    button->Image()->SetVisible(true);
    button->EndUpdate();
    return button;
}

void TQzImageBar::UpdateState() {
    // Element indexes double as TQzImageBarElement values, so the enum order and the element order
    // must stay the same. Visibility is set before the inherited update runs.
    for (int index = 0; index < ElementCount(); ++index)
        SetElementVisible(index, FElementsShow.Contains(TQzImageBarElement(index)));
    TQzNavigator::UpdateState();
}

void TQzImageBar::LinkNotify(Integer code, void* data) {
    TQzNavigator::LinkNotify(code, data);
    // The type label's text is read from the "System" labels when the label
    // is dressed, and keeps no reference to them.
    if (code == mmcLanguageChanged && !IsUpdating()) UpdateState();
}

void TQzImageBar::UpdateElement(int index, TControl* element) {
    if (index == iesType) UpdateTypeLabel(element);
    else UpdateButton(index, element);
}

// Also true without a host, so callers that need an image test for it themselves.
bool TQzImageBar::FieldOK() const {
    TQzImageHost* host = Host();
    TField* field = host ? host->GetField() : nullptr;
    return !field || field->IsBlob();
}

void TQzImageBar::UpdateButton(int index, TControl* element) {
    auto* button = dynamic_cast<TQzCustomSpeedButton*>(element);
    if (!button) return;
    // Without automatic sizing each button is a square of ElementsSize at its present position.
    if (ElementsAutoSize() == nasNone) button->SetBounds(button->Left(), button->Top(), ElementsSize(), ElementsSize());
    button->BeginUpdate();
    button->SetImagesButton(FButtons->ImagesButton());
    button->SetShape(FButtons->Shape());
    button->SetSetColBox(FButtons->SetColBox());
    button->SetStyle(FButtons->Style());
    button->SetFlat(FButtons->Flat());
    button->SetBorderStyle(FButtons->BorderStyle());

    TQzImageHost* host = Host();
    // Stays false without an image, which disables all three buttons.
    bool enabled = false;
    if (host) {
        const bool allowed = !IsReadOnly();
        // SyncState ties loading and clearing to the host's CanModify. With it off, a host that
        // cannot be modified now still leaves them enabled, provided the bar is not read-only and
        // the field fits.
        const bool mayChange = allowed && FieldOK() && (host->CanModify() || !FSyncState);
        const bool filled = !host->IsEmpty();
        switch (index) {
            case iesLoadImage: enabled = mayChange; break;
            // AlwaysSave lifts the read-only and CanModify conditions, since saving leaves the
            // picture unchanged; a picture and a suitable field are still needed.
            case iesSaveImage: enabled = FAlwaysSave ? FieldOK() && filled : mayChange && filled; break;
            case iesClearImage: enabled = mayChange && filled; break;
            default: break;
        }
    }

    TQzMemoryLabel* hintId = index == iesLoadImage   ? FHintLoadId.get()
                             : index == iesSaveImage ? FHintSaveId.get()
                                                     : FHintClearId.get();
    const String& hint = index == iesLoadImage ? FHintLoad : index == iesSaveImage ? FHintSave : FHintClear;
    // A defined label reference wins over the plain hint text, and the text wins over the button's
    // standard "System" caption.
    if (hintId->IsDefined()) {
        button->SetCaptionId(hintId);
    } else if (!hint.empty()) {
        button->CaptionId()->SetLabel("", -1);
        button->SetHint(hint);
    } else {
        button->CaptionId()->SetLabel("System", ButtonLooks[index - 1].LabelId);
    }
    button->EndUpdate();
    SetElementEnabled(index, enabled);
    button->UpdateState();
}

String TQzImageBar::TypeText() const {
    TQzImageHost* host = Host();
    Integer labelId = EmptyLabel;
    if (host) {
        TField* field = host->GetField();
        // A field of another kind can hold no picture, so this test comes before any look at the
        // picture.
        if (field && !field->IsBlob()) {
            labelId = EmptyLabel;
        } else if (!host->IsEmpty()) {
            // A format the library's list does not describe says its extension.
            const TGraphicClass graphicClass = host->DialogGraphicClass();
            const String description = GetGraphicDescription(graphicClass);
            return "(" + (description.empty() ? UpperCase(GetGraphicExtension(graphicClass)) : description) + ")";
        } else if (field && !field->IsNull()) {
            // Reached only with a BLOB field or none, and an empty picture: data is there, but no
            // graphic came of it.
            labelId = GraphicLabel;
        }
    }
    return "(" + GetPkgLabelCaption("System", labelId) + ")";
}

void TQzImageBar::UpdateTypeLabel(TControl* element) {
    if (auto* label = dynamic_cast<TQzBasicLabel*>(element))
        DressElementBarLabel(*label, *FLabels, TypeText(), FImage != nullptr, FTypeWidth, ElementsSize(), "Lg");
}

// The looks are set inside one update, and the label is measured only afterwards, with its final
// font.
void DressElementBarLabel(TQzBasicLabel& label, const TQzNavigatorLabels& looks, const String& value, bool enabled,
                          Integer width, Integer maxHeight, const String& sample) {
    label.BeginUpdate();
    TQzFullShape* shape = label.Shape();
    shape->SetBorderStyle(bos3D);
    shape->SetDown(true);
    label.SetMarginLeftRight(1);
    label.SetMarginTopBottom(1);
    shape->Brush()->SetSetBackGround(looks.SetBackGround());
    // The background is painted only when the group defines a colour; otherwise the brush is
    // clear.
    shape->Brush()->SetStyle(looks.SetBackGround()->IsDefined() ? brsSolid : brsClear);
    shape->SetVisible(true);
    label.Text()->SetSetFont(looks.SetFont());
    label.Text()->SetSetColText(looks.SetColText());
    label.SetValue(Variant(value));
    label.SetEnabled(enabled);
    label.EndUpdate();
    label.UpdateState();
    // The height comes from the fixed sample, not from the value, so it does not jump when the
    // text changes. A sample measuring 15 under a maxHeight of 25 gives 15; one measuring 30 is
    // cut to 25.
    TRect measured{0, 0, width, 0};
    label.MeasureText(sample, measured);
    label.SetBounds(label.Left(), label.Top(), width, std::min(maxHeight, measured.Height()));
}

// ---------------------------------------------------------------- clicks

void TQzImageBar::ElementClick(int index, TObject*) {
    TQzImageHost* host = Host();
    if (!host) return;
    switch (index) {
        case iesLoadImage: LoadClick(*host); break;
        case iesSaveImage: SaveClick(*host); break;
        case iesClearImage: ClearClick(*host); break;
        default: break;
    }
}

void TQzImageBar::LoadClick(TQzImageHost& host) {
    String fileName;
    if (!ChoosePictureToLoad(host, fileName)) return;
    // The handler gets the name by reference and may replace it; the load and AfterLoad use the
    // replaced name.
    if (BeforeLoad) BeforeLoad(this, fileName);
    // A load that raises skips AfterLoad.
    host.Blob()->LoadFromFile(fileName);
    if (AfterLoad) AfterLoad(this, fileName);
}

void TQzImageBar::SaveClick(TQzImageHost& host) {
    // Checked again at the click, before a dialog opens, because the button's state may be older
    // than the picture.
    if (host.IsEmpty()) return;
    String fileName;
    if (!ChoosePictureFileToSave(host, fileName)) return;
    if (BeforeSave) BeforeSave(this, fileName);
    host.Blob()->SaveToFile(fileName);
    if (AfterSave) AfterSave(this, fileName);
}

void TQzImageBar::ClearClick(TQzImageHost& host) {
    // BeforeClear runs only once the user has agreed, so it cannot count on seeing refused clicks.
    if (!ConfirmImageErase(true)) return;
    if (BeforeClear) BeforeClear(this);
    host.Blob()->Clear();
    if (AfterClear) AfterClear(this);
}

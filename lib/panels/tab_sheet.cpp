/*
 * Implements one page of the page control and its tie to a tab. The tie is a number: the sheet's
 * FId is looked up among the control's tabs whenever the tab is needed, so neither side depends on
 * a stored pointer here. Loading sets FId directly and then attaches the sheet to its page
 * control, while later changes go through SetId, which has the control refresh its state.
 * Destroying a sheet also deletes its tab.
 */
#include "lib/panels/tab_sheet.h"

#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"

QZ_PUBLISHED(TQzTabSheet, TQzCustomPanel) {
    // Not stored under this name, because DefineProperties streams the same field as PageId and
    // reads it back without the setter.
    prop("Id", &T::Id, &T::SetId).stored(false);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(true);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("Constraints", &T::Constraints, &T::SetConstraints);
    prop("DockSite", &T::DockSite, &T::SetDockSite).def(false);
    prop("UseDockManager", &T::UseDockManager, &T::SetUseDockManager).def(false);
    prop("OnDockDrop", &T::OnDockDrop);
    prop("OnDockOver", &T::OnDockOver);
    prop("OnGetSiteInfo", &T::OnGetSiteInfo);
    prop("OnUnDock", &T::OnUnDock);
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
    prop("OnKeyUp", &T::OnKeyUp);
}

// A new page fills the area its parent leaves it and starts hidden, so it does not cover the page
// that is showing.
TQzTabSheet::TQzTabSheet(TComponent* owner) : TQzCustomPanel(owner) {
    SetTransparent(true);
    SetAlign(alClient);
    SetBevelOuter(besNone);
    SetVisible(false);
    TControlStyle style = ControlStyle();
    style.Include(csAcceptsControls);
    style.Include(csNoDesignVisible);
    SetControlStyle(style);
}

TQzTabSheet::~TQzTabSheet() {
    // When the page control itself is being destroyed, the sheet leaves both the tab and the page
    // list alone.
    if (FPageControl && !FPageControl->IsDestroying()) {
        if (FId >= 0) {
            const Integer oldId = FId;
            // Written directly: the setter keeps Ids at 0 or more, and the
            // item must find no page to free in return.
            FId = -1;
            // The tab's link is cut before the delete, so that neither destructor sets off the
            // other again.
            if (TQzTabControl* item = FPageControl->FindTabByPageId(oldId)) {
                item->FPageId = -1;
                delete item;
            }
        }
        if (FPageControl) FPageControl->RemovePage(this);
    }
}

void TQzTabSheet::UpdateState() {
    // The page control shows and hides its pages through the window's own
    // state, which the panel's rule would otherwise take from Visible.
    const bool shown = GetControlVisible();
    inherited::UpdateState();
    // At design time the state set by the inherited call stands.
    if (!Designing()) SetControlVisible(shown);
}

// Outside an update, negative values become 0, so -5 is stored as 0. During an update the value is
// taken as it is and the page control is not refreshed.
void TQzTabSheet::SetId(Integer value) {
    const bool updating = IsUpdating();
    if (!updating && value < 0) value = 0;
    if (value == FId) return;
    FId = value;
    if (!updating && FPageControl) FPageControl->UpdateState();
}

// Leaves the old control before joining the new one, and has its new parent by the time AddPage
// runs. Null just detaches the sheet.
void TQzTabSheet::SetPageControl(TQzCustomPageControl* value) {
    if (value == FPageControl) return;
    if (FPageControl) FPageControl->RemovePage(this);
    SetParent(value);
    if (value) value->AddPage(this);
}

// Null means that the sheet has no page control, no valid Id or no matching tab, so callers have
// to test for it.
TQzTabControl* TQzTabSheet::GetTabItem() const {
    if (!FPageControl) return nullptr;
    if (FId < 0) return nullptr;
    return FPageControl->FindTabByPageId(FId);
}

// A page without a tab counts as not allowed, as does one whose tab is read-only.
bool TQzTabSheet::IsAllowed() {
    if (!inherited::IsAllowed()) return false;
    TQzTabControl* item = GetTabItem();
    return item && !item->IsReadOnly();
}

void TQzTabSheet::DefineProperties(TFiler& filer) {
    inherited::DefineProperties(filer);
    filer.DefineProperty(
        "PageId", [this](TReader& reader) { FId = reader.ReadInteger(); },
        [this](TWriter& writer) { writer.WriteInteger(FId); }, true);
}

void TQzTabSheet::ReadState(TReader& reader) {
    inherited::ReadState(reader);
    TComponent* parent = reader.Parent();
    if (auto* control = As<TQzCustomPageControl>(parent)) SetPageControl(control);
    // A parent that is still loading means ordinary streaming of a form. Past this point the sheet
    // is being read into a finished parent, as happens when pasting, and that is refused on forms
    // whose class derives directly from TForm.
    if (!parent || parent->ComponentState().Contains(csLoading)) return;
    const auto* form = As<TCustomForm>(parent->Owner());
    if (form && form->ClassParent() == TForm::StaticClass())
        RaiseError(Name(), "Can not paste TQzTabSheet in the form designer");
}

void TQzTabSheet::WndProc(TMessage& message) {
    // A request to show this page activates its tab, if there is one. The message still goes on to
    // the inherited handler.
    if (message.Msg == MasterMessage() && message.WParam == WPARAM(mmcShowControlPage))
        if (TQzTabControl* item = GetTabItem()) item->SetActive(true);
    inherited::WndProc(message);
}

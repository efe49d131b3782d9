/*
 * Lays a skinned frame over its owner form: it removes the form's border when a region is wanted,
 * cuts the window to the skin's shape, places the caption buttons and takes over the form's other
 * controls. Zoomed state, border icons and icon are asked of the form or its companion on each
 * call, not cached. UpdateState settles border, size, limits and buttons in that order; Resize
 * then only moves the buttons. The buttons come from the partner callbacks, which must be set
 * before a frame is constructed, because the constructor asks for them only once.
 */
#include "lib/foundation/runtime/system_ids.h"
#include "lib/panels/image_form.h"

#include <algorithm>
#include <vector>

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/drawing/draw_skins.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/groups/panel_skins.h"
#include "lib/panels/move_areas.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/menus.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

QZ_PUBLISHED(TQzImageForm, TQzSinglePanel) {
    prop("Hint", &T::Hint, &T::SetHint);
    prop("OnPaint", &T::OnPaint);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("Skin", &T::Skin, &T::SetSkin);
    prop("Header", &T::Header, &T::SetHeader);
    prop("MarginLeft", &T::MarginLeft, &T::SetMarginLeft).def(2);
    prop("MarginTop", &T::MarginTop, &T::SetMarginTop).def(2);
    prop("MarginRight", &T::MarginRight, &T::SetMarginRight).def(2);
    prop("MarginBottom", &T::MarginBottom, &T::SetMarginBottom).def(2);
    prop("AutoMax", &T::AutoMax, &T::SetAutoMax).def(true);
    prop("SyncCommonWnds", &T::SyncCommonWnds, &T::SetSyncCommonWnds).def(false);
    prop("BorderIcons", &T::BorderIcons, &T::SetBorderIcons);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("DockSite", &T::DockSite, &T::SetDockSite).def(false);
    prop("UseDockManager", &T::UseDockManager, &T::SetUseDockManager).def(false);
    prop("DragKind", &T::DragKind, &T::SetDragKind).def(dkDrag);
    prop("OnStartDock", &T::OnStartDock);
    prop("OnEndDock", &T::OnEndDock);
    prop("OnDockDrop", &T::OnDockDrop);
    prop("OnDockOver", &T::OnDockOver);
    prop("OnGetSiteInfo", &T::OnGetSiteInfo);
    prop("OnUnDock", &T::OnUnDock);
}

namespace {

// A static inside a function is built on first use, so partners can be set during static
// initialization of other units.
TQzImageFormPartners& Partners() {
    static TQzImageFormPartners partners;
    return partners;
}

// The list exists only while there are frames: the first constructor makes it and the last
// destructor deletes it. Callers must allow for null.
std::vector<TQzImageForm*>*& ImageForms() {
    static std::vector<TQzImageForm*>* list = nullptr;
    return list;
}

}  // namespace

void SetImageFormPartners(TQzImageFormPartners partners) { Partners() = std::move(partners); }
const TQzImageFormPartners& ImageFormPartners() { return Partners(); }

// Matches by owner, not by parent. If a form owned two frames, the one created first would be
// returned.
TQzImageForm* FindImageForm(const TCustomForm* form) {
    if (!form || !ImageForms()) return nullptr;
    for (TQzImageForm* frame : *ImageForms())
        if (frame->Owner() == form) return frame;
    return nullptr;
}

TQzImageForm::TQzImageForm(TComponent* owner) : TQzSinglePanel(owner) {
    SetAlign(alClient);
    SetBevelOuter(besNone);
    FSkin = std::make_unique<TQzImageFormSkin>();
    FSkin->OnChange = [this](TObject* sender) { Link().Changed(sender); };
    FHeader = std::make_unique<TQzImageFormHeader>(this);
    FHeader->OnChange = [this](TObject* sender) { Link().Changed(sender); };
    BeginUpdate();
    // Without this callback no button is made, which is why the later code checks every button for
    // null before using it.
    if (Partners().CreateCaptionButton)
        for (TQzCaptionButtonKind kind : {cbkClose, cbkMaximize, cbkRestore, cbkMinimize, cbkHelp})
            FButtons[kind] = Partners().CreateCaptionButton(this, kind);
    EndUpdate();
    FActive = true;
    SetMarginLeft(2);
    SetMarginTop(2);
    SetMarginRight(2);
    SetMarginBottom(2);
    FAutoMax = true;
    if (!ImageForms()) ImageForms() = new std::vector<TQzImageForm*>;
    ImageForms()->push_back(this);
}

TQzImageForm::~TQzImageForm() {
    TForm* form = OwnerForm();
    // When the form itself is being destroyed there is nothing to hand back to. When only the
    // frame is freed, the controls still on it would be destroyed with it.
    if (form && !form->ComponentState().Contains(csDestroying)) {
        // Main menu bars that lie on a frame freed alone go back to the form.
        for (int i = ControlCount() - 1; i >= 0; --i) {
            TControl* control = Controls(i);
            // Compared by class name, so this code needs no declaration of the menu bar class;
            // renaming that class would silently stop the match.
            if (control->ClassName() != "TWindowMain") continue;
            control->SetParent(form);
            if (Designing()) control->SendToBack();
        }
    }
    if (auto*& list = ImageForms()) {
        std::erase(*list, this);
        if (list->empty()) {
            delete list;
            list = nullptr;
        }
    }
    FHeader.reset();
    FSkin.reset();
}

TForm* TQzImageForm::OwnerForm() const { return dynamic_cast<TForm*>(Owner()); }

// ---------------------------------------------------------------- properties

void TQzImageForm::SetSkin(TQzImageFormSkin* value) { FSkin->Assign(value); }
void TQzImageForm::SetHeader(TQzImageFormHeader* value) { FHeader->Assign(value); }

TBorderIcons TQzImageForm::BorderIcons() const {
    TForm* form = OwnerForm();
    return form ? form->BorderIcons() : TBorderIcons{};
}

// The form holds the value and the frame keeps no copy, so without an owner form the setting is
// dropped and BorderIcons reads as empty.
void TQzImageForm::SetBorderIcons(TBorderIcons value) {
    if (TForm* form = OwnerForm()) form->SetBorderIcons(value);
    if (!IsUpdating()) Invalidate();
}

void TQzImageForm::SetSyncCommonWnds(bool value) {
    if (value == FSyncCommonWnds) return;
    FSyncCommonWnds = value;
    // During an update only the flag is stored; UpdateState applies the common look later if the
    // flag is still on.
    if (IsUpdating()) return;
    if (value) {
        // Switching the flag on copies the common look into the frame's own header, skin and
        // margins. Switching it off does not bring the earlier values back.
        ApplyCommonWnds();
    } else {
        Realign();
        Invalidate();
    }
}

void TQzImageForm::SetActive(bool value) {
    if (value == FActive) return;
    FActive = value;
    // Posted, not sent, so the region is refreshed only after the message now being handled is
    // done.
    if (HandleAllocated()) PostMessage(Handle(), MasterMessage(), mmcRefreshFormRegion, 0);
    InvalidateTitle();
}

// Clears each pointer to a component that is being freed, so none is left dangling. FHeader is
// checked for null because removals can still arrive after the destructor has reset it.
void TQzImageForm::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation != opRemove) return;
    if (FHeader && component == FHeader->SystemMenu()) FHeader->SetSystemMenu(nullptr);
    if (component == FDefaultSystemMenu) FDefaultSystemMenu = nullptr;
    for (TControl*& button : FButtons)
        if (component == button) button = nullptr;
}

void TQzImageForm::SetParent(TWinControl* value) {
    // A null parent is let through so the frame can be detached, and a frame being destroyed is
    // not checked, so the error cannot interrupt its teardown.
    if (value && !dynamic_cast<TCustomForm*>(value) && !ComponentState().Contains(csDestroying))
        RaiseErrorId(Name(), "System", SystemMessageId::ImageFormOutsideForm);
    inherited::SetParent(value);
}

// ---------------------------------------------------------------- derived values

bool TQzImageForm::IsMDIChild() const {
    TForm* form = OwnerForm();
    return form && form->FormStyle() == fsMDIChild;
}

// Asks the window itself for its state. The HandleAllocated check keeps a mere question from
// creating the window; without a handle the answer is false.
bool TQzImageForm::OwnerZoomed() const {
    TForm* form = OwnerForm();
    return form && form->HandleAllocated() && IsZoomed(form->Handle());
}

bool TQzImageForm::OwnerIconic() const {
    TForm* form = OwnerForm();
    return form && form->HandleAllocated() && IsIconic(form->Handle());
}

bool TQzImageForm::HasWindowRegion() const { return FHeader->Visible() && FSkin->WinRgn(); }

// Windows moves the caption buttons of a maximized MDI child to the main window's menu bar, so the
// frame shows no title of its own then.
bool TQzImageForm::TitleVisible() const { return HasWindowRegion() && !(IsMDIChild() && OwnerZoomed()); }

// Reads the saved border style, because the form's own style is bsNone once UpdateState has taken
// the border away.
bool TQzImageForm::ShowsIcon() const {
    return BorderIcons().Contains(biSystemMenu) &&
           (Designing() || FSavedBorderStyle == bsSingle || FSavedBorderStyle == bsSizeable);
}

// The form's own icon wins over the application's. Null means that neither is defined, and the
// title then reserves no place for one.
TQzMemoryImage* TQzImageForm::GetIcon() const {
    TQzCForm* companion = GetCForm(OwnerForm());
    if (companion && companion->Icon()->IsDefined()) return companion->Icon();
    TQzCApplication* application = GetCApplication();
    if (application && application->Icon()->IsDefined()) return application->Icon();
    return nullptr;
}

// Here fmsNone leaves the choice to the form's MDI style or its saved border, while the sizeable
// styles also depend on the skin image. The designer and a form without a companion count as not
// sizeable.
bool TQzImageForm::IsSizeable() const {
    TForm* form = OwnerForm();
    TQzCForm* companion = Designing() ? nullptr : GetCForm(form);
    if (!companion) return false;
    switch (companion->Style()) {
        case fmsNone:
            return form->FormStyle() == fsMDIChild || form->FormStyle() == fsMDIForm ||
                   FSavedBorderStyle == bsSizeable || FSavedBorderStyle == bsSizeToolWin;
        case fmsNoBorder:
        case fmsSizeable:
        case fmsMDIForm:
        case fmsMDIChildSize:
        case fmsSizeToolWin: {
            // A skin image that cannot stretch fixes the size.
            TQzPkgImagesImage* image = ResolvedImage(FSkin->ImageActivate());
            return !image || image->Skin();
        }
        default: return false;
    }
}

// With the common look on, the display package is asked directly, because UpdateState calls this
// before ApplyCommonWnds has copied the flag into the skin.
bool TQzImageForm::WantsRegion() const {
    TQzCApplication* application = GetCApplication();
    if (FSyncCommonWnds && application && application->PkgDisplay()) return application->PkgDisplay()->WndWinRgn();
    return FSkin->WinRgn();
}

void TQzImageForm::GetImageFormClientRect(TRect& rect) const {
    rect = ClientRect();
    TForm* form = OwnerForm();
    if (!form || !form->HandleAllocated()) return;
    TRect window;
    GetWindowRect(form->Handle(), &window);
    // Shifts the client rectangle into coordinates that start at the form window's top left
    // corner. If the window is at 100, 100 and the frame's client area begins at screen point 108,
    // 130, the rectangle moves by 8 and 30. Without a window handle it stays unshifted.
    const TPoint origin = ClientOrigin();
    OffsetRect(rect, origin.X - window.Left, origin.Y - window.Top);
}

TRect TQzImageForm::FrameClientRect() const {
    TRect rect;
    GetImageFormClientRect(rect);
    return rect;
}

TQzMoveDirection TQzImageForm::BorderDirectionAt(TPoint screenPoint) const {
    if (!IsSizeable()) return mvdMove;
    TForm* form = OwnerForm();
    return AutomaticMoveDirection(form->ScreenToClient(screenPoint), form->ClientWidth(), form->ClientHeight());
}

// ---------------------------------------------------------------- title bar

TQzHeaderGeometry TQzImageForm::HeaderGeometry() {
    TQzHeaderGeometry h;
    // FLaidOutIcon records the icon this layout was measured with. It is cleared first, so a
    // hidden title or a missing icon leaves no pointer from an earlier layout.
    FLaidOutIcon = nullptr;
    h.TitleVisible = TitleVisible();
    h.Width = Width();
    h.MarginLeft = MarginLeft();
    h.MarginTop = MarginTop();
    h.MarginRight = MarginRight();
    h.TitleHeight = FHeader->TitleHeight();
    h.ButtonsWidth = FHeader->ButtonsWidth();
    h.ButtonsHeight = FHeader->ButtonsHeight();
    h.ButtonsSpacing = FHeader->ButtonsSpacing();
    h.ButtonsMargin = FHeader->ButtonsMargin();
    h.ShowsIcon = ShowsIcon();
    h.BorderIcons = BorderIcons();
    if (h.TitleVisible && h.ShowsIcon) {
        FLaidOutIcon = GetIcon();
        if (FLaidOutIcon) {
            h.HasIcon = true;
            h.IconWidth = FLaidOutIcon->GetWidth();
            h.IconHeight = FLaidOutIcon->GetHeight();
        }
    }
    return h;
}

// The geometry is gathered anew on every call, so a changed margin, icon or border icon takes
// effect without a cache to reset.
void TQzImageForm::GetHeaderRect(int kind, TRect& rect) { rect = HeaderRect(HeaderGeometry(), kind); }

void TQzImageForm::InvalidateTitle() {
    if (!HandleAllocated()) return;
    TRect rect;
    GetHeaderRect(hrkTitle, rect);
    InvalidateRect(Handle(), &rect, true);
}

// ---------------------------------------------------------------- caption buttons

void TQzImageForm::ApplyButtonSettings(TControl* button, TQzCommonWndsButton* source, const TRect& rect) {
    if (button && Partners().ApplyButtonSettings) Partners().ApplyButtonSettings(button, source, rect);
}

void TQzImageForm::SetButtonVisible(TControl* button, bool visible) {
    if (button && Partners().SetButtonVisible) Partners().SetButtonVisible(button, visible);
}

// While the form is maximized the restore button holds the maximize
// button's place; showing both would leave maximize on top of it.
bool TQzImageForm::RestoreHoldsMaximizePlace() const { return FButtons[cbkRestore] && OwnerZoomed(); }

// Gives the buttons their settings, place and parent. Nothing is done in the designer or while the
// title is hidden; LayoutCaptionButtons handles later moves and does not apply the settings again.
void TQzImageForm::CreateCaptionButtons() {
    if (Designing() || !TitleVisible()) return;
    struct TPlace {
        TQzCaptionButtonKind Button;
        int Kind;
        TBorderIcon Icon;
        TQzCommonWndsButton* Source;
    };
    const TPlace places[] = {
        {cbkClose, hrkClose, biSystemMenu, FHeader->BtnClose()},
        {cbkMaximize, hrkMaximize, biMaximize, FHeader->BtnMaximize()},
        {cbkMinimize, hrkMinimize, biMinimize, FHeader->BtnMinimize()},
        {cbkHelp, hrkHelp, biHelp, FHeader->BtnHelp()},
    };
    const TBorderIcons icons = BorderIcons();
    for (const TPlace& place : places) {
        TControl* button = FButtons[place.Button];
        if (!button) continue;
        if (icons.Contains(place.Icon)) {
            TRect rect;
            GetHeaderRect(place.Kind, rect);
            ApplyButtonSettings(button, place.Source, rect);
            button->SetParent(this);
            // Maximize stays hidden only while the form is zoomed and a restore button exists to
            // take its place; in every other case the button is shown.
            SetButtonVisible(button, !RestoreHoldsMaximizePlace() || place.Button != cbkMaximize);
        } else {
            SetButtonVisible(button, false);
        }
    }
    if (icons.Contains(biMaximize) && FButtons[cbkRestore]) {
        TRect rect;
        GetHeaderRect(hrkMaximize, rect);
        // Whether restore or maximize shows is the companion's to say.
        ApplyButtonSettings(FButtons[cbkRestore], FHeader->BtnRestore(), rect);
        FButtons[cbkRestore]->SetParent(this);
    }
}

// Runs on each resize. Since the caption buttons are placed from the right end, a new width moves
// all of them. It also hides them when the title goes away, as when an MDI child is maximized, and
// shows them once it is back.
void TQzImageForm::LayoutCaptionButtons() {
    if (Designing()) return;
    if (!TitleVisible()) {
        for (TControl* button : FButtons) SetButtonVisible(button, false);
        return;
    }
    struct TPlace {
        TQzCaptionButtonKind Button;
        int Kind;
        TBorderIcon Icon;
    };
    const TPlace places[] = {{cbkClose, hrkClose, biSystemMenu},
                             {cbkMaximize, hrkMaximize, biMaximize},
                             {cbkMinimize, hrkMinimize, biMinimize},
                             {cbkHelp, hrkHelp, biHelp}};
    const TBorderIcons icons = BorderIcons();
    const bool maximized = RestoreHoldsMaximizePlace();
    for (const TPlace& place : places) {
        TControl* button = FButtons[place.Button];
        // A button whose border icon is off has an empty rectangle and was hidden by
        // CreateCaptionButtons, so it is passed over.
        if (!button || !icons.Contains(place.Icon)) continue;
        TRect rect;
        GetHeaderRect(place.Kind, rect);
        button->SetBoundsRect(rect);
        SetButtonVisible(button, !(maximized && place.Button == cbkMaximize));
    }
    if (icons.Contains(biMaximize) && FButtons[cbkRestore]) {
        TRect rect;
        GetHeaderRect(hrkMaximize, rect);
        FButtons[cbkRestore]->SetBoundsRect(rect);
    }
}

void TQzImageForm::Resize() {
    inherited::Resize();
    LayoutCaptionButtons();
}

// ---------------------------------------------------------------- state and regions

void TQzImageForm::UpdateState() {
    TForm* form = OwnerForm();
    TQzCForm* companion = Designing() || !form ? nullptr : GetCForm(form);
    if (companion) {
        // This can run again after the border is gone. Skipping bsNone keeps the real style, which
        // ShowsIcon and IsSizeable still need.
        if (form->BorderStyle() != bsNone) FSavedBorderStyle = form->BorderStyle();
        // Removing the border changes how much of the window is client area, so the size is read
        // first and set again below.
        const int clientWidth = form->ClientWidth(), clientHeight = form->ClientHeight();
        if (WantsRegion()) form->SetBorderStyle(bsNone);
        form->SetPosition(poDesigned);
        form->SetClientWidth(clientWidth);
        form->SetClientHeight(clientHeight);
        // Comes before the limits, because the common margins and title height can resize the
        // form.
        if (FSyncCommonWnds) ApplyCommonWnds();
        switch (companion->Style()) {
            case fmsSingle:
            case fmsDialog:
            case fmsMenuDialog:
            case fmsNoSizeable:
            case fmsMDIChildNoSize:
            case fmsToolWindow:
                // Equal minimum and maximum pin the form to its present size: a form 400 wide gets
                // 400 for both.
                companion->SetMinWidth(form->Width());
                companion->SetMaxWidth(form->Width());
                companion->SetMinHeight(form->Height());
                companion->SetMaxHeight(form->Height());
                break;
            default:
                // A negative minimum counts as not set and takes the present size; a limit given
                // by the companion is kept.
                if (companion->MinWidth() < 0) companion->SetMinWidth(form->Width());
                if (companion->MinHeight() < 0) companion->SetMinHeight(form->Height());
                break;
        }
        FLimitsReady = true;
        CreateCaptionButtons();
    }
    inherited::UpdateState();
}

void TQzImageForm::SizeChanged(int, int) {
    TForm* form = OwnerForm();
    if (Designing() || !form) return;
    // SetWindowRgn needs a real window, so the handle is created here if there is none yet.
    form->HandleNeeded();
    // A maximized or minimized MDI child goes without the skin's shape, and the branch below then
    // removes a region set earlier.
    const bool regionWanted = FSkin->WinRgn() && (!IsMDIChild() || (!OwnerZoomed() && !OwnerIconic()));
    if (regionWanted) {
        FRegionSet = true;
        SetWindowRgn(form->Handle(), CreateSkinRegion(ClientRect(), FSkin->ImageActivate(), true), true);
    } else if (FRegionSet) {
        FRegionSet = false;
        SetWindowRgn(form->Handle(), nullptr, true);
    }
    // A form that cannot be sized and whose image cannot stretch takes exactly the image's size,
    // so picture and window match.
    if (IsSizeable()) return;
    TQzPkgImagesImage* image = ResolvedImage(FSkin->ImageActivate());
    if (image && !image->Skin()) form->SetBounds(form->Left(), form->Top(), image->Width(), image->Height());
}

void TQzImageForm::UpdateImageFormRegion(Integer state) {
    if (!FSkin->WinRgn()) return;
    TForm* form = OwnerForm();
    if (!form) return;
    // Stays null for state 1, and for an MDI child in state 2. Handing null to SetWindowRgn gives
    // the window back its plain rectangle.
    TRegionHandle region;
    if (state != 1 && !(IsMDIChild() && state == 2))
        region.Reset(CreateSkinRegion(ClientRect(), FSkin->ImageActivate(), true));
    // The window takes the region over.
    if (!OwnerIconic() && FRegionSet && form->HandleAllocated()) SetWindowRgn(form->Handle(), region.Release(), true);
    if (IsMDIChild()) {
        if (auto* main = dynamic_cast<TCustomForm*>(Application->MainForm()))
            if (TQzImageForm* mainFrame = FindImageForm(main)) mainFrame->InvalidateTitle();
    } else if (FHeader->Visible() && state == 2) {
        SetButtonVisible(FButtons[cbkMaximize], false);
    }
}

// Repaints the ring when the frame changes between active and inactive. It needs both images,
// since with only one there is no other look to change to. The region only marks the area to
// repaint and is not given to the window, so the handle object keeps it.
void TQzImageForm::UpdateRegion() {
    TQzPkgImagesImage* active = ResolvedImage(FSkin->ImageActivate());
    TQzPkgImagesImage* inactive = ResolvedImage(FSkin->ImageDeactivate());
    if (!active || !inactive || !HandleAllocated()) return;
    // The frame ring of the skin repaints in the other image.
    const TRegionHandle ring(CreateSkinRegion(ClientRect(), FSkin->ImageActivate(), false));
    if (ring) InvalidateRgn(Handle(), ring.Get(), true);
}

bool TQzImageForm::NeedsFullRepaint() { return FullRepaint() || ResolvedImage(FSkin->ImageActivate()); }

void TQzImageForm::LinkNotify(Integer code, void*) {
    // Frames that do not follow the common look ignore the change.
    if (code == mmcCommonWindowsSkinChanged && FSyncCommonWnds) ApplyCommonWnds();
}

// Copies the application's common window look into this frame and resizes the form by the
// difference in margins and title height.
void TQzImageForm::ApplyCommonWnds() {
    TQzCApplication* application = GetCApplication();
    if (!application || !FSyncCommonWnds) return;
    TQzPkgDisplay* display = application->PkgDisplay();
    // Set before the early return, so a display package that turns regions off also turns them off
    // here, with the rest of the frame's look left alone.
    FSkin->SetWinRgn(display->WndWinRgn());
    if (!display->WndWinRgn()) return;
    // Both differences must be worked out before the setters below overwrite the old values. With
    // common side margins of 4 and 4 against 2 and 2, dw is 4 and the form grows 4 wider.
    const int dw = (display->WndMarginLeft() + display->WndMarginRight()) - (MarginLeft() + MarginRight());
    int dh = (display->WndMarginTop() + display->WndMarginBottom()) - (MarginTop() + MarginBottom());
    if (FHeader->Visible())
        dh += display->WndTitleHeight() + display->WndMarginAfterTitle() - FHeader->TitleHeight() -
              FHeader->MarginAfterTitle();
    BeginUpdate();
    {
        // Closes the update even if an Assign throws, and does so at the end of this block, before
        // the form is resized.
        TScopeExit endUpdate([&] { EndUpdate(); });
        // The Assign calls go first, so the display package's measures set after them have the
        // last word.
        FHeader->Assign(application->CfgCommonWnds());
        FSkin->Assign(application->CfgCommonWnds()->Skin());
        FHeader->SetMarginAfterTitle(display->WndMarginAfterTitle());
        FHeader->SetTitleHeight(display->WndTitleHeight());
        FHeader->SetButtonsWidth(display->WndButtonsWidth());
        FHeader->SetButtonsHeight(display->WndButtonsHeight());
        FHeader->SetButtonsSpacing(display->WndButtonsSpacing());
        FHeader->SetButtonsMargin(display->WndButtonsMargin());
        SetMarginLeft(display->WndMarginLeft());
        SetMarginTop(display->WndMarginTop());
        SetMarginRight(display->WndMarginRight());
        SetMarginBottom(display->WndMarginBottom());
    }
    // The client area keeps its size.
    if (TForm* form = OwnerForm(); form && (dw != 0 || dh != 0))
        form->SetBounds(form->Left(), form->Top(), form->Width() + dw, form->Height() + dh);
    Realign();
    Invalidate();
}

// ---------------------------------------------------------------- adoption

void TQzImageForm::AdoptFormControls() {
    TWinControl* form = Parent();
    if (!form) return;
    // Collected first and moved afterwards, because SetParent shortens the form's list during the
    // walk. With A, B and C, moving A at index 0 would put B there while the loop went on to index
    // 1, and B would be missed.
    std::vector<TControl*> others;
    for (int i = 0; i < form->ControlCount(); ++i)
        if (form->Controls(i) != this) others.push_back(form->Controls(i));
    for (TControl* control : others) control->SetParent(this);
}

void TQzImageForm::Loaded() {
    inherited::Loaded();
    // By now the form's controls have been read from the stream, so they can all be moved
    // together.
    AdoptFormControls();
}

void TQzImageForm::CreateWnd() {
    inherited::CreateWnd();
    // Serves a frame created in code, for which Loaded is not called by streaming. During loading
    // the move is left to Loaded. Running it again is harmless, since controls already moved are
    // no longer in the form's list.
    if (!ComponentState().Contains(csLoading)) AdoptFormControls();
}

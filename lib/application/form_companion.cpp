/*
 * Attaches a companion component to a form and steers the form's window messages, close handlers,
 * caption, icon, style, background and size limits. The constructor hooks the form's window
 * procedure and enters the companion in a shared list, and the destructor takes it out again and
 * puts back what the form can still use. Run-time set-up happens once, from Loaded for a form that
 * was read or from SetUpBuiltForm for one built in code, with FSetUpDone as the shared guard.
 * Changes to the background, caption or icon reference pass through ReferenceChanged and FLink to
 * LinkChanged, which applies them to the form. FLink's load event runs LinkLoaded, which settles
 * limits, placement and window state in that order. IsUpdating holds back repaints and broadcasts
 * while a style or link change is under way.
 */
#include "lib/application/form_companion.h"

#include <algorithm>

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/application/application_sources.h"
#include "lib/application/form_companion_partners.h"
#include "lib/application/windows_lists.h"
#include "lib/drawing/draw_parent_background.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/system_ids.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/collection.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/icon.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/streams.h"
#include "platform/windows/windows.h"

namespace {

// The initializer runs with the program's static objects, so the class can be found by name before
// a form file that mentions it is read. The bool exists only to give the registration a place to
// run.
const bool companionClassRegistered = [] {
    RegisterClasses({TQzCForm::StaticClass()});
    return true;
}();

// Initialization comes first because the list is dereferenced without a null test. Code that may
// run at shutdown, such as the destructor, asks CompanionList directly instead.
std::vector<TQzCForm*>& Companions() {
    InitializeQzMain();
    return *CompanionList();
}

}  // namespace

// Does nothing for a null form or one that already has a companion, so repeated calls are
// harmless. The form owns the new companion and frees it. The mark makes Loaded do the run-time
// set-up although the companion itself was never read, and makes SetUpBuiltForm wait until then.
void EnsureFormCompanion(TCustomForm* form) {
    if (!form || FindCForm(form)) return;
    auto* companion = new TQzCForm(form);
    companion->MarkMadeByLoad();
}

// A default here sets nothing: it names the value that streaming leaves out. It must match what a
// new companion starts with, or a left-out value would come back as a different one.
QZ_PUBLISHED(TQzCForm, TComponent) {
    prop("InternalBuffer", &T::InternalBuffer, &T::SetInternalBuffer).def(true);
    prop("IdentInt", &T::IdentInt, &T::SetIdentInt).def(0);
    prop("IdentName", &T::IdentName, &T::SetIdentName).def("");
    prop("RegisterOptions", &T::RegisterOptions, &T::SetRegisterOptions).def(reoAll);
    prop("CenterOptions", &T::CenterOptions, &T::SetCenterOptions).def(ceoPriorWindow);
    prop("PkgVars", &T::PkgVars, &T::SetPkgVars).def("User");
    prop("Style", &T::Style, &T::SetStyle).def(fmsNone);
    // AutoScroll, Caption and Hint live in the form and are only passed through, so they are not
    // stored a second time with the companion.
    prop("AutoScroll", &T::AutoScroll, &T::SetAutoScroll).stored(false);
    prop("BorderIcons", &T::BorderIcons, &T::SetBorderIcons).def(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("Caption", &T::Caption, &T::SetCaption).stored(false);
    prop("Hint", &T::Hint, &T::SetHint).stored(false);
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("Icon", &T::Icon, &T::SetIcon);
    prop("FormDestroy", &T::FormDestroy, &T::SetFormDestroy).def(false);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    prop("IsPalette", &T::IsPalette).stored(false);
    prop("RequiresLeaving", &T::RequiresLeaving, &T::SetRequiresLeaving).def(true);
    prop("CheckCloseQuerys", &T::CheckCloseQuerys, &T::SetCheckCloseQuerys).def(true);
    prop("RefAdjust", &T::RefAdjust, &T::SetRefAdjust).def(false);
    // In the four limits a negative value means not set. LinkLoaded may fill such a limit with the
    // form's size, while an explicit 0 is kept.
    prop("MinWidth", &T::MinWidth, &T::SetMinWidth).def(-1);
    prop("MaxWidth", &T::MaxWidth, &T::SetMaxWidth).def(-1);
    prop("MinHeight", &T::MinHeight, &T::SetMinHeight).def(-1);
    prop("MaxHeight", &T::MaxHeight, &T::SetMaxHeight).def(-1);
    prop("InitState", &T::InitState, &T::SetInitState).def(wsNormal);
    prop("MaskDecimals", &T::MaskDecimals, &T::SetMaskDecimals).def(0);
    prop("MaskDateYear", &T::MaskDateYear, &T::SetMaskDateYear).def(dyeYear4);
    prop("MaskDateYearFix", &T::MaskDateYearFix, &T::SetMaskDateYearFix).def(0);
    prop("BtnOk", &T::BtnOk, &T::SetBtnOk);
    prop("BtnCancel", &T::BtnCancel, &T::SetBtnCancel);
    prop("StateButtons", &T::StateButtons, &T::SetStateButtons).def(bttSelect);
    prop("ConfirmCancel", &T::ConfirmCancel, &T::SetConfirmCancel).def(false);
    prop("CancelAllDSources", &T::CancelAllDSources, &T::SetCancelAllDSources).def(false);
    prop("ConfirmDelete", &T::ConfirmDelete, &T::SetConfirmDelete).def(false);
    prop("DataSources", &T::DataSources, &T::SetDataSources);
    prop("ActiveEscape", &T::ActiveEscape, &T::SetActiveEscape).def(true);
    prop("StayOnTop", &T::StayOnTop, &T::SetStayOnTop).stored(false);
    prop("PaletteResize", &T::PaletteResize, &T::SetPaletteResize).def(false);
    prop("ShowInTaskBar", &T::ShowInTaskBar, &T::SetShowInTaskBar).def(false);
    prop("OnInitExec", &T::OnInitExec);
    prop("OnFormDestroy", &T::OnFormDestroy);
    prop("OnLoadRegistry", &T::OnLoadRegistry);
    prop("OnSaveRegistry", &T::OnSaveRegistry);
    prop("OnActivate", &T::OnActivate);
    prop("OnDeactivate", &T::OnDeactivate);
    prop("OnFocusChanged", &T::OnFocusChanged);
    prop("OnSpecialKeyPress", &T::OnSpecialKeyPress);
    prop("OnSpecialKeyPressEx", &T::OnSpecialKeyPressEx);
    prop("OnCommit", &T::OnCommit);
    prop("OnRollBack", &T::OnRollBack);
    prop("OnClickMoveForm", &T::OnClickMoveForm);
    prop("OnNextCForm", &T::OnNextCForm);
    prop("OnPrevCForm", &T::OnPrevCForm);
    prop("OnActiveQueryClose", &T::OnActiveQueryClose);
    prop("OnActiveDataSource", &T::OnActiveDataSource);
}

// Copies the items into the companion's own collection, and the caller keeps the one passed in.
// Null, the collection itself, or a companion without a collection changes nothing.
void TQzCForm::SetDataSources(TCollection* value) {
    if (FDataSources && value && value != FDataSources) FDataSources->Assign(value);
}

// FForm stays null when the owner is not a form, which is why the methods below test it. The old
// window procedure is saved before the hook goes in, and design mode of either the companion or
// the form selects the design-time one.
TQzCForm::TQzCForm(TComponent* owner) : TComponent(owner), FForm(As<TCustomForm>(owner)) {
    if (FForm) {
        FOldWindowProc = FForm->WindowProc();
        FForm->SetWindowProc(ComponentState().Contains(csDesigning) || FForm->ComponentState().Contains(csDesigning)
                                 ? TWndMethod(this, &TQzCForm::DesignWndProc)
                                 : TWndMethod(this, &TQzCForm::WndProc));
    }
    Companions().push_back(this);
    // A second companion dropped on the form is refused here.
    ListenForInserts();
    FLink = std::make_unique<TQzLinkEvt>(this, lnkFormCompanion);
    FLink->OnChange = TNotifyEvent(this, &TQzCForm::LinkChanged);
    FLink->OnLoaded = TNotifyEvent(this, &TQzCForm::LinkLoaded);
    FLink->OnMouse = TQzLinkMouseEvent(this, &TQzCForm::PaletteMouse);
    FSetBackGround = std::make_unique<TQzSetBackGround>();
    FCaptionId = std::make_unique<TQzMemoryLabel>("", false, -1);
    FIcon = std::make_unique<TQzMemoryImage>("", false, -1);
    // One handler serves the three references, so a change in one of them has LinkChanged apply
    // caption, icon and background together.
    const TNotifyEvent changed(this, &TQzCForm::ReferenceChanged);
    FSetBackGround->OnChange = changed;
    FCaptionId->OnChange = changed;
    FIcon->OnChange = changed;
    // The collection comes from a partner that may not be installed; without one the companion
    // works with no data sources.
    if (CompanionPartners().MakeDataSources) FDataSources = CompanionPartners().MakeDataSources(this);
    if (FForm) {
        FForm->SetKeyPreview(true);
        FForm->SetAutoScroll(false);
        FForm->SetShowHint(true);
        FForm->SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
    }
}

// The order matters: references to this companion are withdrawn first, then the form gets back its
// handlers and window procedure, and the owned collection goes last. With a form that is itself
// being destroyed, its events and window procedure are left alone.
TQzCForm::~TQzCForm() {
    Destroying();
    // Sets flags that live outside this object, so code still holding one can learn that the
    // companion is gone without touching it.
    for (bool* freed : FPaletteFreed) *freed = true;
    if (std::vector<TQzCForm*>* list = CompanionList())
        list->erase(std::remove(list->begin(), list->end(), this), list->end());
    if (FForm) {
        // A form being freed has lost its form part by now: only what stands
        // apart from it is put back.
        const bool formGoing = FForm->ComponentState().Contains(csDestroying);
        // Passes 0 where the other language notices pass this companion, because it is going away
        // and must not be used by the receivers.
        if (!formGoing && Application && !Application->ComponentState().Contains(csDestroying))
            NotifyForm(FForm, mmcLanguageChanged, 0);
        if (!Designing()) {
            // Only handlers that RunTimeSetUp really replaced are put back. Otherwise the saved
            // events would be empty and would wipe out the form's own.
            if (FTookOverHandlers && !formGoing) {
                FForm->OnClose = FOldOnClose;
                FForm->OnCloseQuery = FOldOnCloseQuery;
                FForm->OnDestroy = FOldOnDestroy;
            }
            ReleaseApplicationWindow();
            if (FPrivateWindow) DeallocateHWnd(FPrivateWindow);
            FPrivateWindow = nullptr;
            UnsubclassMDIClient();
        }
        if (!formGoing) FForm->SetWindowProc(FOldWindowProc);
    }
    if (FWindowsList) FWindowsList->Forget(this);
    delete FDataSources;
    FDataSources = nullptr;
}

bool TQzCForm::Designing() const { return ComponentState().Contains(csDesigning); }

bool TQzCForm::FormDestroying() const { return !FForm || FForm->ComponentState().Contains(csDestroying); }

bool TQzCForm::MDIForm() const { return FForm && FForm->FormStyle() == fsMDIForm; }

// True while the form style is being switched or the link is in an update. Callers use it to skip
// repaints and notices that would act on a half-changed form.
bool TQzCForm::IsUpdating() const { return FChangingStyle || FLink->IsUpdating(); }

// ---------------------------------------------------------------- loading

void TQzCForm::Loaded() {
    // Must be read before the inherited Loaded, which clears csLoading. A companion made by
    // EnsureFormCompanion never has that state and gets in through FMadeByLoad.
    const bool runTimeLoad = ComponentState().Contains(csLoading) && !Designing();
    if (FForm && !FSetUpDone && (runTimeLoad || FMadeByLoad)) {
        FMadeByLoad = false;
        // Set before the call, so a message handled during set-up cannot start it a second time
        // through SetUpBuiltForm.
        FSetUpDone = true;
        RunTimeSetUp();
    }
    TComponent::Loaded();
    FLink->Loaded();
    // Gives the roles again now that the whole form is read, with the final FStateButtons.
    RoleButton(FBtnOk, 8);
    RoleButton(FBtnCancel, 9);
}

void TQzCForm::RunTimeSetUp() {
    FPrivateWindow = AllocateHWnd(TWndMethod(this, &TQzCForm::PrivateWndProc));
    // Tested once, before anything else can give the application a main form, and used at both
    // ends: the first form's menus are taken before its handlers change, and the application menu
    // is built after.
    const bool firstForm = Application && !Application->MainForm();
    if (firstForm) TakeApplicationMenus();
    // The old handlers must be saved before the assignments below, or the companion would save its
    // own methods and the form's would be lost.
    FOldOnClose = FForm->OnClose;
    FOldOnCloseQuery = FForm->OnCloseQuery;
    FOldOnDestroy = FForm->OnDestroy;
    FForm->OnClose = TCloseEvent(this, &TQzCForm::DoFormClose);
    FForm->OnCloseQuery = TCloseQueryEvent(this, &TQzCForm::DoFormCloseQuery);
    FForm->OnDestroy = TNotifyEvent(this, &TQzCForm::DoFormDestroy);
    FTookOverHandlers = true;
    if (firstForm) BuildApplicationMenu();
}

// A form built in code reads no form file that names this companion, so no
// Loaded sets it up: the first message the finished form handles does, and
// from then on it closes, frees and remembers the form as a read one does.
void TQzCForm::SetUpBuiltForm() {
    // Each test rules out a moment that is too early or pointless: set-up already done, Loaded
    // still expected to do it, a missing or dying form, design time, and a companion or form that
    // is still being read or constructed.
    if (FSetUpDone || FMadeByLoad || FormDestroying() || Designing() || ComponentState().Contains(csLoading) ||
        FForm->ComponentState().Contains(csLoading) || FForm->FormState().Contains(fsCreating))
        return;
    FSetUpDone = true;
    RunTimeSetUp();
}

void TQzCForm::ReadState(TReader& reader) {
    TComponent::ReadState(reader);
    // Follows the inherited read so that the application's setting has the last word. Without an
    // application object the form keeps its own value.
    if (FForm)
        if (const TQzCApplication* application = GetCApplication()) FForm->SetScaled(application->Scaled());
}

void TQzCForm::SetParentComponent(TComponent* value) {
    TComponent::SetParentComponent(value);
    // A companion placed in code rather than read from a stream has no load to wait for, so the
    // link is told not to expect one.
    if (!ComponentState().Contains(csLoading)) FLink->CancelFirstLoad();
}

// Insertions are judged only at design time, and only for another companion with the same owner
// once that owner has finished loading. Removals clear the pointers kept to outside controls,
// which would otherwise dangle after the control is freed.
void TQzCForm::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opInsert && Designing() && component != this && Is<TQzCForm>(component) &&
        component->Owner() == Owner() && Owner() && !Owner()->ComponentState().Contains(csLoading)) {
        // The missing form is reported first, since a second companion is only worth naming where
        // the first one has a form.
        if (!FForm) RaiseError(component->Name(), "TQzCForm object must be on a Form");
        RaiseErrorId(component->Name(), "System", SystemMessageId::FormCompanionExists);
    }
    if (operation != opRemove) return;
    if (component == FBtnOk) FBtnOk = nullptr;
    if (component == FBtnCancel) FBtnCancel = nullptr;
    if (component == FSavedFocus) FSavedFocus = nullptr;
}

void TQzCForm::LinkLoaded(TObject*) {
    if (!FForm) return;
    // These three styles are not meant to change size, so the maximize button goes. The same
    // styles get maximum limits further down.
    if (FStyle == fmsMenuDialog || FStyle == fmsNoSizeable || FStyle == fmsMDIChildNoSize) {
        TBorderIcons icons = FForm->BorderIcons();
        icons.Exclude(biMaximize);
        FForm->SetBorderIcons(icons);
    }
    ApplyIcon();
    ApplyCaption();
    if (!Designing()) {
        FModal = TakeNextFormModal();
        TCustomForm* const mainForm = GetMainForm();
        // Hidden until its settings are restored at its first showing; a form
        // already on the screen by then (shown while the program still loads)
        // has had them, and stays.
        if (mainForm && mainForm != FForm && !FShown) FForm->SetVisible(false);
        // An MDI child cannot be shown modally, so a modal form loses its MDI style.
        // FChangingStyle makes IsUpdating true meanwhile, which keeps Resized from passing the
        // change on to the children, and the scope exit clears it even if the switch throws.
        if (FModal && (FForm->FormStyle() == fsMDIChild || FForm->FormStyle() == fsMDIForm)) {
            FChangingStyle = true;
            TScopeExit undo([&] { FChangingStyle = false; });
            FForm->SetFormStyle(fsNormal);
        }
        if (!FindFormFrame(FForm)) {
            const TFormBorderStyle border = FForm->BorderStyle();
            // Applies to borders other than the three fixed ones, and only without a skinned
            // frame. For example, a 400 by 300 fmsNoSizeable form with every limit at -1 ends with
            // minimum and maximum both 400 by 300, while an fmsMDIForm of that size gets the
            // minimum only and keeps -1 as maximum.
            if (border != bsSingle && border != bsDialog && border != bsToolWindow) {
                if (FMinWidth < 0) FMinWidth = FForm->Width();
                if (FMinHeight < 0) FMinHeight = FForm->Height();
                if (FStyle == fmsMenuDialog || FStyle == fmsNoSizeable || FStyle == fmsMDIChildNoSize) {
                    if (FMaxWidth < 0) FMaxWidth = FForm->Width();
                    if (FMaxHeight < 0) FMaxHeight = FForm->Height();
                }
            }
        }
        // One step out and back lays the form and its controls out once.
        FInternalResize = true;
        FForm->SetWidth(FForm->Width() + 1);
        FForm->SetWidth(FForm->Width() - 1);
        FInternalResize = false;
        // Taken after the width is back and before the initial state is applied below, so a form
        // that starts maximized still has its normal size on record.
        RecordNormalPlacement();
    }
    // The companion travels in the message so that receivers can tell whose settings to use. With
    // no main form yet the notice is skipped.
    if (GetMainForm()) NotifyForm(FForm, mmcLanguageChanged, reinterpret_cast<LPARAM>(this));
    if (FInitState != wsNormal) FForm->SetWindowState(FInitState);
}

// Keeps the outer left and top but the client width and height. Code that restores the placement
// must set the client size, or the form would shrink by its borders and caption.
void TQzCForm::RecordNormalPlacement() {
    FNormalPlacement = {FForm->Left(), FForm->Top(), FForm->ClientWidth(), FForm->ClientHeight()};
}

// ---------------------------------------------------------------- changes

void TQzCForm::ReferenceChanged(TObject*) const { FLink->Changed(nullptr); }

// Caption and icon are applied even during an update; only the form's own repaint waits. At run
// time the children are not told of the background while a deferred load is running, but a frame
// is repainted in either case.
void TQzCForm::LinkChanged(TObject*) {
    ApplyCaption();
    ApplyIcon();
    if (!FForm) return;
    if (!IsUpdating() && !Designing()) FForm->Invalidate();
    if (Designing() || !DeferredLoadRunning()) BackgroundChanged();
    if (TQzFormFrame* frame = FindFormFrame(FForm)) frame->FrameControl()->Invalidate();
}

void TQzCForm::ApplyCaption() {
    // Without a label for the id the form keeps its own caption and hint. With one, both are
    // replaced, even by an empty hint.
    if (!FForm || !FCaptionId->GetLabel()) return;
    FForm->SetCaption(FCaptionId->GetCaption());
    FForm->SetHint(FCaptionId->GetHint());
}

void TQzCForm::ApplyIcon() {
    if (!FForm) return;
    TQzPkgImagesImage* image = FIcon->GetImage();
    // Unlike the caption, a missing, empty or non-icon image does not keep what the form had: the
    // form is given an empty icon.
    if (!image || image->IsEmpty() || image->GraphicClass() != TIcon::StaticClass()) {
        TIcon none;
        FForm->SetIcon(&none);
        return;
    }
    TIcon icon;
    TMemoryStream* data = image->GetData();
    // Loading starts at the stream's current position, which an earlier read may have left at the
    // end.
    data->SetPosition(0);
    icon.LoadFromStream(*data);
    FForm->SetIcon(&icon);
}

// Reaches the form's direct children that have a window. Graphic controls fail the cast and are
// skipped, having no window to receive a message.
void TQzCForm::BackgroundChanged() {
    if (!FForm) return;
    for (int i = 0; i < FForm->ControlCount(); ++i)
        if (auto* child = As<TWinControl>(FForm->Controls(i))) SendMasterMessage(child, mmcBackGroundChanged, 0);
}

void TQzCForm::Resized() {
    // Before the first showing, and during style changes or destruction, the sizes are not final,
    // so the children are not bothered with them.
    if (!FForm || IsUpdating() || FormDestroying() || !FShown) return;
    NotifyChildrenResize(FForm);
    BackgroundChanged();
}

void TQzCForm::PaintBackground(HDC dc) {
    if (!FForm) return;
    // A minimized MDI child has no client area worth filling. HandleAllocated is asked first
    // because reading Handle would create the window.
    if (FForm->FormStyle() == fsMDIChild && FForm->HandleAllocated() && IsIconic(FForm->Handle())) return;
    TCanvas canvas;
    canvas.SetHandle(dc);
    // The caller owns the device context. It must be detached before the canvas is destroyed, also
    // when drawing throws.
    TScopeExit setHandle([&] { canvas.SetHandle(nullptr); });
    // In an MDI form the client window covers the form's client area, so the background is
    // measured against that window instead.
    const bool mdi = MDIForm() && FForm->ClientHandle();
    TRect area = FForm->ClientRect();
    if (mdi) GetClientRect(FForm->ClientHandle(), &area);
    // Transparency needs something behind the form, so it counts only for a form placed inside a
    // parent.
    const bool throughParent = FTransparent && FForm->Parent();
    DrawParentBackGround(canvas, area, TRect{}, FForm, false, mdi, FSetBackGround.get(), throughParent);
}

// ---------------------------------------------------------------- properties

void TQzCForm::SetStyle(TQzFormStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    ApplyStyle();
}

// Turns one style value into form style, border and position; fmsNone leaves the form as it is.
// For example, fmsDialog with FStayOnTop set gives fsStayOnTop, bsDialog and poDesigned.
// fmsMDIChildNoSize still gets a sizeable border here, and its fixed size comes from the limits
// set in LinkLoaded.
void TQzCForm::ApplyStyle() {
    if (!FForm || FStyle == fmsNone) return;
    const TFormStyle top = FStayOnTop ? fsStayOnTop : fsNormal;
    TFormStyle formStyle = top;
    TFormBorderStyle border = bsSizeable;
    TPosition position = poDesigned;
    switch (FStyle) {
        case fmsNoBorder:
        case fmsNoBorderMax: border = bsNone; break;
        case fmsSingle: border = bsSingle; break;
        case fmsDialog: border = bsDialog; break;
        case fmsMDIForm: formStyle = fsMDIForm; break;
        case fmsMDIChildSize:
        case fmsMDIChildNoSize:
            formStyle = fsMDIChild;
            position = poDefaultPosOnly;
            break;
        // Both tool window styles stay on top whatever FStayOnTop says.
        case fmsToolWindow:
            formStyle = fsStayOnTop;
            border = bsToolWindow;
            break;
        case fmsSizeToolWin:
            formStyle = fsStayOnTop;
            border = bsSizeToolWin;
            break;
        default: break;
    }
    // Must be read before FChangingStyle is set, since IsUpdating is true from then on and the
    // steps after the switch would never run.
    const bool updating = IsUpdating();
    FChangingStyle = true;
    {
        TScopeExit undo([&] { FChangingStyle = false; });
        FForm->SetFormStyle(formStyle);
        FForm->SetBorderStyle(border);
        FForm->SetPosition(position);
    }
    if (updating) return;
    FForm->SetAutoScroll(false);
    if (formStyle == fsMDIChild) FForm->SetVisible(true);
}

bool TQzCForm::AutoScroll() const { return FForm && FForm->AutoScroll(); }

void TQzCForm::SetAutoScroll(bool value) {
    if (FForm) FForm->SetAutoScroll(value);
}

TBorderIcons TQzCForm::BorderIcons() const {
    return FForm ? FForm->BorderIcons() : TBorderIcons{biSystemMenu, biMinimize, biMaximize};
}

void TQzCForm::SetBorderIcons(TBorderIcons value) {
    if (!FForm) return;
    FForm->SetBorderIcons(value);
    if (IsUpdating()) return;
    // A skinned frame has its own caption buttons and must be told of the new set; without one the
    // form's own caption is enough.
    if (TQzFormFrame* frame = FindFormFrame(FForm)) frame->RefreshCaptionButtons();
}

// Copies into the companion's own object, whose OnChange is already connected, so a change reaches
// LinkChanged without a call here.
void TQzCForm::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }

String TQzCForm::Caption() const { return FForm ? FForm->Caption() : String(); }

void TQzCForm::SetCaption(const String& value) {
    if (FForm) FForm->SetCaption(value);
}

String TQzCForm::Hint() const { return FForm ? FForm->Hint() : String(); }

void TQzCForm::SetHint(const String& value) {
    if (FForm) FForm->SetHint(value);
}

void TQzCForm::SetCaptionId(TQzMemoryLabel* value) { FCaptionId->Assign(value); }

void TQzCForm::SetIcon(TQzMemoryImage* value) { FIcon->Assign(value); }

void TQzCForm::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FTransparent = value;
    // At design time the value is only stored, with no report to the link.
    if (!Designing()) FLink->Changed(nullptr);
}

void TQzCForm::SetRefAdjust(bool value) {
    if (value == FRefAdjust) return;
    FRefAdjust = value;
    // The reverse of most setters: the form is told at design time only, and at run time the value
    // is just kept.
    if (Designing() && !IsUpdating() && FForm) NotifyForm(FForm, mmcRefAdjustChanged, reinterpret_cast<LPARAM>(this));
}

void TQzCForm::SetMaskDecimals(Integer value) {
    if (value == FMaskDecimals) return;
    FMaskDecimals = value;
    // A new number format is announced with the language code, so controls that refresh their
    // texts for a language change take it up too. SetMaskDateYear does the same.
    if (!IsUpdating() && FForm) NotifyForm(FForm, mmcLanguageChanged, reinterpret_cast<LPARAM>(this));
}

void TQzCForm::SetMaskDateYear(TQzDateYear value) {
    if (value == FMaskDateYear) return;
    FMaskDateYear = value;
    if (!IsUpdating() && FForm) NotifyForm(FForm, mmcLanguageChanged, reinterpret_cast<LPARAM>(this));
}

// The cast gives null both for a null button and for a control that is no role button, so callers
// pass either without a test. Role 0 takes the role away, 8 marks FBtnOk and 9 marks FBtnCancel.
void TQzCForm::RoleButton(TControl* button, Byte role) const {
    if (auto* roleButton = dynamic_cast<TQzFormRoleButton*>(button)) {
        roleButton->SetFormButtonsState(FStateButtons);
        roleButton->SetFormRole(role);
    }
}

void TQzCForm::SetBtnOk(TControl* value) {
    if (value == FBtnOk) return;
    // The old button loses its role while the pointer still refers to it. The free notification on
    // the new one lets Notification clear the pointer if the button is freed first, even when it
    // has another owner.
    RoleButton(FBtnOk, 0);
    FBtnOk = value;
    if (value) value->FreeNotification(this);
    RoleButton(FBtnOk, 8);
}

void TQzCForm::SetBtnCancel(TControl* value) {
    if (value == FBtnCancel) return;
    RoleButton(FBtnCancel, 0);
    FBtnCancel = value;
    if (value) value->FreeNotification(this);
    RoleButton(FBtnCancel, 9);
}

void TQzCForm::SetStateButtons(TQzButtonsType value) {
    if (value == FStateButtons) return;
    FStateButtons = value;
    for (TControl* button : {FBtnOk, FBtnCancel})
        if (auto* roleButton = dynamic_cast<TQzFormRoleButton*>(button)) roleButton->SetFormButtonsState(value);
}

void TQzCForm::SetStayOnTop(bool value) {
    // Has no early return for an equal value, because the form's style can be changed without
    // passing here. An MDI form or child keeps its style, and the flag waits for the next
    // ApplyStyle.
    FStayOnTop = value;
    if (!FForm) return;
    const TFormStyle style = FForm->FormStyle();
    if (style == fsNormal || style == fsStayOnTop) FForm->SetFormStyle(value ? fsStayOnTop : fsNormal);
}

void TQzCForm::SetShowInTaskBar(bool value) {
    if (value == FShowInTaskBar) return;
    FShowInTaskBar = value;
    // Whether a window has a taskbar button is settled by its styles and owner, so the window is
    // made anew. This is skipped while properties are still being read.
    if (FForm && !Designing() && !ComponentState().Contains(csReading)) FForm->RecreateWnd();
}

// The free notification moves along with the pointer, so that Notification clears the saved
// control if it is freed before the focus returns to it.
void TQzCForm::SetSavedFocus(TWinControl* value) {
    if (value == FSavedFocus) return;
    if (FSavedFocus) FSavedFocus->RemoveFreeNotification(this);
    FSavedFocus = value;
    if (value) value->FreeNotification(this);
}

// Null when the form's companion belongs to no windows list, so callers must test the result.
TQzWindowsLists* TQzCForm::GetWindowsLists() const { return FWindowsList ? FWindowsList->Lists() : nullptr; }

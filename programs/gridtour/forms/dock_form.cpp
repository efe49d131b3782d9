#include "programs/gridtour/forms/dock_form.h"

#include <algorithm>

#include "lib/application/windows_lists.h"
#include "lib/controls/label.h"
#include "lib/controls/menu_groups.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/groups/panel_skins.h"
#include "lib/panels/image_form.h"
#include "lib/panels/image_form_header.h"
#include "lib/panels/move_form.h"
#include "lib/panels/scroll_box.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/scope_exit.h"
#include "programs/gridtour/builder/shell_image_ids.h"
#include "programs/gridtour/forms/caption_buttons.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/gt_controls.h"

QZ_DEFINE_CLASS(TFrDockForm)

namespace {

constexpr Integer DockWidth = 560;
constexpr Integer DockHeight = 420;
constexpr Integer DockTopMargin = 58;
constexpr Integer DockLeftMargin = 8;
constexpr Integer DockRightMargin = 12;
constexpr Integer DockBottomMargin = 35;
constexpr Integer CannotDockMessage = 8;
constexpr Integer NewListLabel = 199;
constexpr Integer DockFloatingLabel = 259;

}  // namespace

TFrDockForm::TFrDockForm(TComponent* owner) : TGtForm(owner) {
    SetName("FrDockForm");
    SetCaption("FrDockForm");
    SetBounds(40, 40, DockWidth, DockHeight);
    // The list it takes finds as much room as it had in the main form.
    if (FrDemoMain) {
        const TControl* area = FrDemoMain->ScrollBox();
        SetClientWidth(std::max(ClientWidth(), area->Width() + DockLeftMargin + DockRightMargin));
        SetClientHeight(std::max(ClientHeight(), area->Height() + DockTopMargin + DockBottomMargin));
    }
    SetKeyPreview(true);
    CForm()->SetStyle(fmsSizeable);
    BuildFrame();
    LayOut();
    // Closed by its own button or a menu, a dock form asks its forms first:
    // an unsaved record keeps it open instead of being dropped with it. Set
    // before the form's load, whose companion set-up chains it.
    OnCloseQuery = [this](TObject*, bool& canClose) {
        FClosingLists = true;
        TScopeExit done([this] { FClosingLists = false; });
        canClose = FScrollBoxDock->WindowsLists()->CloseAll();
    };
}

TFrDockForm::~TFrDockForm() {
    // Marked as going before the main form counts the dock forms left.
    Destroying();
    FScrollBoxDock->OnDeleteList = {};
    FScrollBoxDock->OnAddForm = {};
    FScrollBoxDock->OnCloseForm = {};
    FScrollBoxDock->OnActiveListChange = {};
    // The main form's list buttons no longer count this form.
    if (FrDemoMain) FrDemoMain->UpdateListButtons();
}

void TFrDockForm::BuildFrame() {
    auto* frame = new TQzImageForm(this);
    frame->SetName("QzImageFormDock");
    frame->SetParent(this);
    frame->BeginUpdate();
    frame->SetBackGround()->SetName("sb03");
    frame->Skin()->ImageActivate()->SetImage("User", ShellFrameSkinImage);
    frame->SetMarginLeft(DockLeftMargin);
    frame->SetMarginTop(DockTopMargin);
    frame->SetMarginRight(DockRightMargin);
    frame->SetMarginBottom(DockBottomMargin);
    // The form draws its own title and caption buttons.
    frame->Header()->SetVisible(false);
    frame->EndUpdate();
    FCaptionButtons = AddCaptionButtons(this, frame, DockWidth - DockRightMargin);
    // Placed disabled: the frame's own areas move the window by its band and
    // size it by its edges and corners.
    FMoveHandle = new TQzMoveForm(this);
    FMoveHandle->SetName("QzMoveForm1");
    FMoveHandle->SetParent(frame);
    FMoveHandle->SetEnabled(false);

    NewGtLabel(this, "LaTitle", "Lumatrix Library Suite", {8, 6, 260, 26})->SetParent(frame);
    FLabOrvanta = NewGtLabel(this, "LabOrvanta", "Orvanta", {8, 0, 160, 20});
    FLabOrvanta->SetParent(frame);
    FLaPathW = NewGtLabel(this, "LaPathW", "", {8, 34, 0, 54});
    FLaPathW->SetParent(frame);
    FSBWindowsList = NewGtPictureButton(this, "SBWindowsList", ShellWindowsListImage, 197, "Active Lists");
    FSBWindowsList->SetParent(frame);
    FSBDockList = NewGtPictureButton(this, "SBDockList", ShellDockListImage, 258, "Docking list of windows.");
    FSBDockList->SetParent(frame);
    FPMWindowsList = NewWindowsListMenu(this);
    FSBWindowsList->OnClick = [this](TObject*) {
        FillWindowsListMenu(FPMWindowsList);
        FSBWindowsList->DropDownMenu(FPMWindowsList, eclBottomRight);
    };
    FSBDockList->OnClick = [this](TObject*) { DockListClick(); };

    FScrollBoxDock = new TQzScrollBox(this);
    FScrollBoxDock->SetName("ScrollBoxDock");
    FScrollBoxDock->SetParent(frame);
    FScrollBoxDock->SetAlign(alClient);
    FScrollBoxDock->SetUniqueForm(false);
    FScrollBoxDock->OnAddForm = [this](TObject*, TQzCForm* companion) {
        if (companion->WindowsList()) ShowPath(companion->WindowsList()->GetCaptions(" / "));
    };
    FScrollBoxDock->OnCloseForm = FScrollBoxDock->OnAddForm;
    FScrollBoxDock->OnActiveListChange = [this](TObject*) { ShowActivePath(); };
    FScrollBoxDock->OnDeleteList = [this](TObject*, TQzWindowsList*) {
        // A dock form without a list has nothing left to show.
        if (!FClosingLists && FScrollBoxDock->WindowsLists()->Count() == 0) CForm()->CloseForm(mrOk);
    };
}

void TFrDockForm::Resize() {
    TGtForm::Resize();
    LayOut();
}

void TFrDockForm::LayOut() {
    // The band's buttons keep to the right edge and the maker's name to the
    // bottom, whatever size the form is given or dragged to.
    if (!FScrollBoxDock) return;
    const Integer right = ClientWidth() - DockRightMargin;
    PlaceCaptionButtons(FCaptionButtons, right);
    FMoveHandle->SetBoundsRect({13, 13, ClientWidth() - 13, DockTopMargin});
    FSBWindowsList->SetBoundsRect({right - 21, 34, right, 55});
    FSBDockList->SetBoundsRect({right - 44, 36, right - 26, 54});
    FLaPathW->SetBoundsRect({8, 34, right - 70, 54});
    const Integer bottom = ClientHeight() - (DockBottomMargin - 20) / 2;
    FLabOrvanta->SetBoundsRect({8, bottom - 20, 160, bottom});
}

void TFrDockForm::DockListClick() {
    if (!FrDemoMain || !FrDemoMain->ScrollBox()->WindowsLists()->DockList(this))
        MessageBoxId(2, "User", CannotDockMessage, {bkiOK}, bkiOK);
}

void TFrDockForm::ShowActivePath() {
    TQzWindowsLists* lists = FScrollBoxDock->WindowsLists();
    ShowPath(lists->ActiveList() ? lists->GetCaptions(" / ") : String());
}

void TFrDockForm::ShowPath(const String& captions) { FLaPathW->SetValue(Variant(captions)); }

std::vector<TFrDockForm*> DockFormsOnScreen() {
    std::vector<TFrDockForm*> docks;
    for (int i = 0; i < Screen->CustomFormCount(); ++i)
        if (auto* dock = dynamic_cast<TFrDockForm*>(Screen->CustomForms(i));
            dock && !dock->ComponentState().Contains(csDestroying))
            docks.push_back(dock);
    return docks;
}

void FillWindowsListMenu(TQzPopupMenu* menu) {
    if (!FrDemoMain) return;
    FrDemoMain->ScrollBox()->WindowsLists()->FillWindowMenuEx(menu->Items(), GtUserLabel(NewListLabel, "New list"),
                                                              GtUserLabel(DockFloatingLabel, "Dock floating lists"),
                                                              " / ", TFrDockForm::StaticClass(), FrDemoMain);
}

TQzPopupMenu* NewWindowsListMenu(TComponent* owner) {
    auto* menu = NewNamed<TQzPopupMenu>(owner, "PMWindowsList");
    menu->Banner()->SetText("Active Lists");
    menu->Banner()->TextId()->SetLabel("User", 207);
    return menu;
}

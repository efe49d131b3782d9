/*
 * Shows how one user's access file governs a set of controls. The constructor binds each sample
 * control to a privilege number and fills in the user box; FormCreate then defines the privileges
 * in the application's package and lists the users. Choosing a user points that shared package at
 * the user's file, while the maintenance button opens the file editor and lists the users again
 * afterwards. The page keeps no access levels itself: they live in the package.
 */
#include "programs/controltour/pages/wd_privileges1.h"

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/controls/check_box.h"
#include "lib/controls/image.h"
#include "lib/controls/label.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/speed_button.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/foundation/runtime/folders.h"
#include "lib/groups/control_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box_items.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/variant.h"
#include "programs/controltour/pages/privileges_users.h"
#include "programs/controltour/pages/wd_privileges_d.h"
#include "programs/controltour/pages/name_captions.h"

QZ_DEFINE_CLASS(TFrPrivileges1)

namespace {

// Null when there is no application object, so each caller tests the result before using it.
TQzPkgPrivileges* ApplicationPrivileges() {
    TQzCApplication* application = GetCApplication();
    return application ? application->Privileges() : nullptr;
}

// Creates a control owned by the page, placed on its panel and tied to one privilege. Where a
// caption is attached, it gets a text such as "Privilege 2 - QzEdit2"; otherwise the caption is
// left to the caller.
template <class C>
C* NewBoundControl(TCtComponentPage* page, const String& name, Integer privilege, TRect bounds) {
    auto* control = new C(page);
    control->SetName(name);
    control->SetParent(page->Panel());
    control->SetBoundsRect(bounds);
    control->Privilege()->SetId(privilege);
    // The caption names the privilege as the editor's list does.
    if (auto* caption = AttachedCaptionOf(control))
        caption->SetCaption("Privilege " + std::to_string(privilege) + " - " + name);
    return control;
}

}  // namespace

TFrPrivileges1::TFrPrivileges1(TComponent* owner) : TCtComponentPage(owner, "FrPrivileges1", "TQzPkgPrivileges") {
    AddText("LabText542", 542, {20, 10, 600, 70});

    // Not made with NewBoundControl: this box is given no privilege number, as it is the one that
    // switches users.
    CBUser = new TQzComboBox(this);
    CBUser->SetName("CBUser");
    CBUser->SetParent(Panel());
    CBUser->SetBounds(120, 80, 200, 24);
    CBUser->ILabel()->SetCaption("Usuarios");
    CBUser->CaptionId()->SetLabel("User", 420);
    CBUser->Buttons()->SetButtons(TQzEditButtons{edbMaint});
    CBUser->DownList()->Images()->SetVisible(true);
    CBUser->SetValue(Variant(String("Jim")));
    // Attached after the starting value, so setting "Jim" above cannot reach this handler.
    // RefreshUsers later keeps that name only if it is listed.
    CBUser->OnValidate = [this](TObject* sender) { CBUserValidate(sender); };
    CBUser->OnButtons = [this](TObject* sender, TQzEditButton button) { CBUserButtons(sender, button); };

    QzEdit1 = NewBoundControl<TQzEdit>(this, "QzEdit1", 0, {120, 130, 300, 154});
    QzEdit1->Buttons()->SetButtons(TQzEditButtons{edbRelation, edbMaint});
    QzSpeedButton1 = NewBoundControl<TQzSpeedButton>(this, "QzSpeedButton1", 1, {400, 130, 520, 190});
    QzSpeedButton1->SetCaption("Privilege 1\nQzSpeedButton1");
    QzSpeedButton1->Image()->Image()->SetImage("FixImages", 60);
    QzEdit2 = NewBoundControl<TQzEdit>(this, "QzEdit2", 2, {120, 170, 300, 194});
    QzEdit3 = NewBoundControl<TQzEdit>(this, "QzEdit3", 3, {120, 210, 300, 234});
    QzEdit3->Buttons()->SetButtons(TQzEditButtons{edbRelation});
    QzLabel1 = NewBoundControl<TQzLabel>(this, "QzLabel1", 4, {120, 250, 300, 274});
    QzLabel1->SetValue(Variant(String("Privilege 4 - QzLabel1")));
    QzCBox2 = NewBoundControl<TQzComboBox>(this, "QzCBox2", 5, {120, 290, 300, 314});
    QzCheckBox1 = NewBoundControl<TQzCheckBox>(this, "QzCheckBox1", 6, {120, 330, 300, 354});
    QzCheckBox1->SetCaption("Privilege 6 - QzCheckBox1");
    QzCheckBox1->SetAllowGrayed(true);
    QzCheckBox1->SetValueChecked("T");
    QzCheckBox1->SetValueUnChecked("F");
    QzCheckBox1->SetValueGrayed("G");
    QzImage1 = NewBoundControl<TQzImage>(this, "QzImage1", 7, {400, 250, 520, 354});

    OnCreate = [this](TObject* sender) { FormCreate(sender); };
}

TFrPrivileges1::~TFrPrivileges1() {
    // The companion saves the settings and the controls give up the focus
    // when the window goes: it goes while this form still exists to hear them.
    Destroying();
    // A page that has no window handle has nothing to destroy here.
    if (HandleAllocated()) DestroyHandle();
}

void TFrPrivileges1::FormCreate(TObject*) {
    // The privileges are defined first, because RefreshUsers may load an access file into the same
    // package.
    if (TQzPkgPrivileges* privileges = ApplicationPrivileges()) DefinePagePrivileges(*privileges);
    RefreshUsers();
}

void TFrPrivileges1::RefreshUsers() {
    // Listed where the privileges package reads them.
    TQzPkgPrivileges* privileges = ApplicationPrivileges();
    // Without a package the data folder is searched instead, so the box can still be filled.
    const std::vector<String> users = ListPrivilegesUsers(privileges ? privileges->GetPath() : GetDataFolder());
    String chosen;
    {
        CBUser->Items()->BeginUpdate();
        // Ends the update when the block is left, even by an exception, so BeginUpdate is always
        // matched.
        const TScopeExit endUpdate([this] { CBUser->Items()->EndUpdate(); });
        CBUser->Items()->Clear();
        // Read before the box is cleared, or the choice to restore would be lost.
        chosen = VarToStr(CBUser->Value());
        CBUser->Clear();
        for (const String& user : users) {
            TQzStateItem* item = CBUser->Items()->Add();
            item->SetValue(user);
            item->SetDescription(user);
            item->Image()->SetImage("FixImages", 161);
        }
    }
    // With no users the box stays cleared and the package is not touched.
    if (users.empty()) return;
    if (TQzStateItem* item = CBUser->Items()->FindByValue(chosen)) {
        CBUser->SetValue(Variant(item->Value()));
        // The editor may have rewritten this user's file under the same name, so the file is read
        // again.
        if (privileges) privileges->LoadFile();
    } else {
        // The chosen user is gone, for instance deleted or renamed in the editor: the first one
        // listed takes its place.
        CBUser->SetValue(Variant(users.front()));
    }
}

void TFrPrivileges1::CBUserValidate(TObject*) {
    TQzPkgPrivileges* privileges = ApplicationPrivileges();
    if (!privileges) return;
    TQzStateItem* item = CBUser->Items()->FindByValue(VarToStr(CBUser->Value()));
    if (!item) {
        // A name that is not in the list resets the access, so the previous user's levels do not
        // stay in force.
        privileges->ResetAccess();
        return;
    }
    const String fileName = item->Value() + "." + PrivilegesUserExt;
    // The file name is the user's name, a dot and PrivilegesUserExt. When the package already
    // holds that name, the file is loaded explicitly to pick up changed contents; otherwise the
    // new name is set.
    if (privileges->FileName() == fileName) privileges->LoadFile();
    else privileges->SetFileName(fileName);
}

void TFrPrivileges1::CBUserButtons(TObject*, TQzEditButton button) {
    if (button != edbMaint) return;
    TCustomForm* editor = nullptr;
    ShowModalForm(this, editor, TFrPrivilegesD::StaticClass(), ceoPriorWindow);
    // Runs after the modal editor returns, so users added, renamed or deleted there show up in the
    // box.
    RefreshUsers();
}

/*
 * Builds the main window in code and opens its children on demand. The constructor sets the form's
 * own properties, then creates the packages and the companion, and only then the menu, the button
 * bar and the status bar. Menu items and bar buttons lead to the same click handlers, and these
 * pass one of the child references to OpenChild, which fills it while it is null. The companion's
 * OnFormDestroy handler sets that reference back to null, so a later click opens a new child
 * instead of using a freed one.
 */
#include "programs/mdisample/mdi_main_form.h"

#include <vector>

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/bars/status_bar.h"
#include "lib/bars/status_panel.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_groups.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/shape_groups.h"
#include "lib/panels/custom_panel.h"
#include "platform/classes/class_registry.h"
#include "platform/windows/windows.h"
#include "programs/mdisample/mdi_child_forms.h"
#include "programs/samples/stored_packages.h"

// Defined in the source that sample_builder writes: the function's name is the sample's Program,
// "MdiSample", followed by "StoredPackages", so the two names have to change together.
const TStoredPackages& MdiSampleStoredPackages();

namespace {

// Creates an item owned by `owner` and appends it to `parent`, so the order of the calls is the
// order of the menu. Without a handler OnClick stays unset, as for the top entries and the "-"
// items.
TQzMenuItem* NewMdiMenuItem(TComponent* owner, TQzMenuItem* parent, const char* name, const String& caption,
                            std::function<void(TObject*)> click = {}) {
    auto* item = new TQzMenuItem(owner);
    item->SetName(name);
    item->SetCaption(caption);
    if (click) item->OnClick = std::move(click);
    parent->Add(item);
    return item;
}

}  // namespace

QZ_DEFINE_CLASS(TForm1)

TForm1::TForm1(TComponent* owner) : TForm(owner) {
    SetName("Form1");
    SetCaption("ExMDI");
    SetFormStyle(fsMDIForm);
    SetClientWidth(494);
    SetClientHeight(329);
    SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize, biMaximize, biHelp});
    // Has to come before the companion is used below, since CForm is null until this call sets it.
    CreatePackages();
    // As reading the form would: the companion takes the designed size as the
    // smallest now. Left waiting, it would take it when the first child is
    // read, from a main window the user may have maximised by then.
    CForm->Link().Loaded();
    CreateMainMenu();
    CreateButtonBar();
    CreateStatusBar();
}

// The children go after this form's own part: they no longer have a
// reference here to clear.
TForm1::~TForm1() { CForm->OnFormDestroy = nullptr; }

// Fills QzCApplication1 and CForm from the stored bytes. The set names, image numbers and
// privilege Ids used in this file have to exist in the tables of MdiSamplePackages, because the
// two sides are tied only by these names and numbers.
void TForm1::CreatePackages() {
    const TStoredPackages& stored = MdiSampleStoredPackages();
    QzCApplication1 = NewStoredApplication(this, stored, "MdiSample");
    NewStoredImages(this, stored);
    CForm = new TQzCForm(this);
    CForm->SetName("CForm");
    CForm->SetStyle(fmsMDIForm);
    CForm->SetCenterOptions(ceoScreen);
    CForm->SetPkgVars("User");
    CForm->SetBackGround()->SetName("sb09");
    // Image 1 is one of the numbered badges the builder draws into the display package, like the
    // images 9, 14 and 29 used further down. A new number here also needs an entry in UserImages
    // there.
    CForm->Icon()->SetImage("User", 1);
    CForm->OnFormDestroy = [this](TObject* sender) { CFormFormDestroy(sender); };
}

void TForm1::CreateMainMenu() {
    QzMainMenu1 = new TQzMainMenu(this);
    QzMainMenu1->SetName("QzMainMenu1");
    QzMainMenu1->SetBorderStyle(bosSingle);
    QzMainMenu1->Images()->SetVisible(true);
    QzMainMenu1->SetShadow(true);
    QzMainMenu1->SetScroll(true);
    QzMainMenu1->SetBackGround()->SetName("sb4");
    QzMainMenu1->PanelButtons()->ButtonsMdi()->Pen()->SetColor()->SetName("sc23");
    TQzMenuItem* root = QzMainMenu1->Items();

    TQzMenuItem* option1 = NewMdiMenuItem(this, root, "Option1", "Option 1");
    option1->Image()->SetImage("User", 9);
    NewMdiMenuItem(this, option1, "miCustomers", "Customers", [this](TObject* s) { miCustomersClick(s); });
    NewMdiMenuItem(this, option1, "miSuppliers", "Suppliers", [this](TObject* s) { miSuppliersClick(s); });
    NewMdiMenuItem(this, option1, "miItems", "Items", [this](TObject* s) { miItemsClick(s); });
    NewMdiMenuItem(this, option1, "N1", "-");
    NewMdiMenuItem(this, option1, "miCloseAll", "Close All", [this](TObject* s) { miCloseAllClick(s); });
    NewMdiMenuItem(this, option1, "N2", "-");
    NewMdiMenuItem(this, option1, "miExit", "Exit", [this](TObject* s) { miExitClick(s); });
    NewMdiMenuItem(this, root, "Option2", "Option 2");
    NewMdiMenuItem(this, root, "Option3", "Option 3");
    NewMdiMenuItem(this, root, "Option4", "Option 4");
    // Kept in a field, unlike the other items, and given no entries here: SetWindowsList below
    // makes it the place for the open children.
    Windows = NewMdiMenuItem(this, root, "Windows", "Windows");
    Windows->Image()->SetImage("User", 14);
    // Privileges 5 here and 8 for the clock panel are the two Ids the builder puts into this
    // sample's privileges package.
    Windows->Privilege()->SetId(5);
    QzMainMenu1->SetWindowsList(Windows);
}

void TForm1::CreateButtonBar() {
    QzPanel1 = new TQzPanel(this);
    QzPanel1->SetName("QzPanel1");
    QzPanel1->SetParent(this);
    // Below the menu bar: aligned controls keep the order of their tops.
    QzPanel1->SetBounds(0, 40, 494, 34);
    QzPanel1->SetAlign(alTop);
    struct TBarButton {
        const char* Name;
        const char* Caption;
        void (TForm1::*Click)(TObject*);
    };
    // Each row pairs a caption with the handler its menu item uses too, so button and item share
    // one child reference and cannot open two children of a class.
    static constexpr TBarButton Buttons[] = {{"QzSpeedButton1", "Customers", &TForm1::miCustomersClick},
                                             {"QzSpeedButton2", "Suppliers", &TForm1::miSuppliersClick},
                                             {"QzSpeedButton3", "Items", &TForm1::miItemsClick}};
    // Distance from the bar's right edge to the left edge of the current button: 4 of margin, then
    // 84 for each button of 80 and its gap of 4. It runs 88, 172, 256, which puts the buttons at
    // 406, 322 and 238 of the 494 designed width, so the first row of the table stands furthest
    // right.
    int right = 4;
    for (const TBarButton& entry : Buttons) {
        auto* button = new TQzSpeedButton(this);
        button->SetName(entry.Name);
        button->SetParent(QzPanel1);
        button->SetCaption(entry.Caption);
        button->Shape()->SetShape(shaRoundRect);
        right += 84;
        button->SetBounds(494 - right, 4, 80, 26);
        button->SetAlign(alRight);
        // The member pointer is copied into the lambda, so the handler does not depend on the
        // loop's `entry`.
        button->OnClick = [this, click = entry.Click](TObject* s) { (this->*click)(s); };
    }
}

void TForm1::CreateStatusBar() {
    SB = new TQzStatusBar(this);
    SB->SetName("SB");
    SB->SetParent(this);
    SB->SetAlign(alBottom);
    TQzStatusBarPanel* caps = SB->Panels()->Add();
    caps->SetTypeInfo(timCapsLock);
    caps->SetWidth(81);
    TQzStatusBarPanel* num = SB->Panels()->Add();
    num->SetTypeInfo(timNumLock);
    num->SetWidth(82);
    TQzStatusBarPanel* clock = SB->Panels()->Add();
    clock->SetTypeInfo(timDateTime);
    clock->Mask()->SetText("%dmyhns");
    clock->Image()->SetImage("User", 29);
    clock->SetWidth(146);
    clock->Privilege()->SetId(8);
    // A fourth panel without a type or a width of its own. It is added before the loop, which runs
    // over the finished list and so gives it the same border as the others.
    SB->Panels()->Add();
    for (Integer i = 0; i < SB->Panels()->Count(); ++i) SB->Panels()->Items(i)->SetBorderStyle(bosSingle);
}

void TForm1::miCustomersClick(TObject*) { OpenChild(Form2, TForm2::StaticClass()); }

void TForm1::miSuppliersClick(TObject*) { OpenChild(Form3, TForm3::StaticClass()); }

void TForm1::miItemsClick(TObject*) { OpenChild(Form4, TForm4::StaticClass()); }

// `reference` is the form's own field, passed by reference so that the new child is stored there
// for the next click and for CFormFormDestroy.
void TForm1::OpenChild(TCustomForm*& reference, TClass childClass) {
    // Noted before the call, which may fill the reference: afterwards a new child could not be
    // told from one that was already open, and a child the user has placed must not be moved.
    const bool opened = reference == nullptr;
    ShowModelessForm(this, reference, childClass, ceoPriorWindow);
    if (!opened || !reference || !ClientHandle() || reference->WindowState() != wsNormal) return;
    // Opened exactly over another child, the new one would hide it and the
    // user could not tell that it came: it goes down and right of it by a
    // step of the window system's cascade, back to the client's corner once
    // its caption would leave the client.
    TCustomForm* child = reference;
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    TRect client;
    GetClientRect(ClientHandle(), &client);
    // Walks the direct children of the client window and looks for another visible form with
    // exactly this corner. Windows that belong to no form are passed over, and so is the new
    // child, which would otherwise always find itself.
    const auto standsThere = [&](int left, int top) {
        for (HWND window = GetWindow(ClientHandle(), GW_CHILD); window; window = GetWindow(window, GW_HWNDNEXT)) {
            auto* other = dynamic_cast<TCustomForm*>(FindControl(window));
            if (other && other != child && other->Visible() && other->Left() == left && other->Top() == top)
                return true;
        }
        return false;
    };
    int left = child->Left(), top = child->Top();
    // The bound ends the search when every place of the cascade is taken; the last place tried is
    // then used.
    for (int tries = 0; tries < 64 && standsThere(left, top); ++tries) {
        left += step;
        top += step;
        // Two steps have to remain to the right and one below. With a step of 27 and a client of
        // 490 by 250, the place 216, 216 is kept, as 270 and 243 fit, while 243, 243 goes back to
        // 0, 0, as 270 exceeds 250. The corner is then checked like any other place.
        if (left + step * 2 > client.Right || top + step > client.Bottom) left = top = 0;
    }
    if (left != child->Left() || top != child->Top()) child->SetBounds(left, top, child->Width(), child->Height());
}

void TForm1::miCloseAllClick(TObject*) {
    // Taken first: a closed child may be freed and leave the client's list.
    std::vector<HWND> children;
    if (ClientHandle())
        for (HWND window = GetWindow(ClientHandle(), GW_CHILD); window; window = GetWindow(window, GW_HWNDNEXT))
            if (dynamic_cast<TCustomForm*>(FindControl(window))) children.push_back(window);
    // The window system lists the topmost child first, so going backwards closes the lowest first
    // and the front one last. Each handle is looked up again, because closing one child may
    // already have removed another.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* child = dynamic_cast<TCustomForm*>(FindControl(*it))) child->Close();
}

void TForm1::miExitClick(TObject*) { CForm->CloseForm(mrOk); }

// Compares addresses only, so a sender that is none of the three children changes nothing.
void TForm1::CFormFormDestroy(TObject* sender) {
    for (TCustomForm** child : {&Form2, &Form3, &Form4})
        if (sender == *child) *child = nullptr;
}

#include "lib/controls/menu_components.h"

#include <algorithm>
#include <vector>

#include "lib/application/application.h"
#include "lib/controls/menu_grid.h"
#include "lib/controls/menu_navigation.h"
#include "lib/controls/menu_neighbours.h"
#include "lib/controls/menu_paint.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/mouse_wheel.h"
#include "lib/groups/config_groups.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/windows/windows.h"

namespace {

const bool menuComponentsRegistered = [] {
    RegisterClass(TQzMainMenu::StaticClass());
    RegisterClass(TQzPanelMenu::StaticClass());
    RegisterClass(TQzPopupMenu::StaticClass());
    return true;
}();

template <class B>
void PublishMenuSettings(B& b) {
    using T = typename B::T;
    b.prop("Banner", &T::Banner);
    b.prop("Lines", &T::Lines);
    b.prop("Separators", &T::Separators);
    b.prop("Images", &T::Images);
    b.prop("Texts", &T::Texts);
    b.prop("PanelButtons", &T::PanelButtons);
    b.prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(2);
    b.prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(2);
    b.prop("Scroll", &T::Scroll, &T::SetScroll).def(false);
    b.prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    b.prop("IntegralSize", &T::IntegralSize, &T::SetIntegralSize).def(false);
    b.prop("Animated", &T::Animated, &T::SetAnimated).def(true);
    b.prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    b.prop("ShowHint", &T::ShowHint, &T::SetShowHint).def(false);
    b.prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
}

template <class B>
void PublishBarSettings(B& b) {
    using T = typename B::T;
    PublishMenuSettings(b);
    b.prop("AlignMenu", &T::AlignMenu, &T::SetAlignMenu).def(almTop);
    b.prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bosNone);
    b.prop("PopupStyle", &T::PopupStyle, &T::SetPopupStyle).def(bos3D);
    b.prop("MarginItemTopBottom", &T::MarginItemTopBottom, &T::SetMarginItemTopBottom).def(2);
    b.prop("MarginItemLeftRight", &T::MarginItemLeftRight, &T::SetMarginItemLeftRight).def(2);
    b.prop("MarginArrows", &T::MarginArrows, &T::SetMarginArrows).def(0);
    b.prop("AltFocus", &T::AltFocus, &T::SetAltFocus).def(true);
    b.prop("ButtonsMdi", &T::ButtonsMdi, &T::SetButtonsMdi).def(true);
    b.prop("WindowsList", &T::WindowsList, &T::SetWindowsList);
    b.prop("Flat", &T::Flat, &T::SetFlat).def(true);
    b.prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    b.prop("VisibleEmptyImages", &T::VisibleEmptyImages, &T::SetVisibleEmptyImages).def(true);
}

// The root of a bar starts without shortcut and arrow columns and with item margins.
void SetBarRootDefaults(TQzMenuSubMenu* sm) {
    sm->SetShowShortCuts(false);
    sm->SetShowArrows(false);
    sm->SetMarginArrows(0);
    sm->SetMarginItemTopBottom(2);
    sm->SetMarginItemLeftRight(2);
}

bool Busy(TComponent* component) {
    return component->ComponentState().Contains(csLoading) || component->ComponentState().Contains(csDestroying);
}

// What both bar windows do with their messages; true when handled.
bool BarDispatch(TWinControl* bar, TQzCustomMenu* engine, TMessage& message) {
    if (!engine) return false;
    const bool designing = bar->ComponentState().Contains(csDesigning);
    TQzMenuItem* root = engine->Root();
    switch (message.Msg) {
        case WM_MOUSEACTIVATE:
            if (designing) return false;
            message.Result = MA_NOACTIVATE;
            return true;
        case WM_ERASEBKGND: message.Result = 1; return true;
        case CM_MOUSELEAVE:
            if (!designing) MenuMouseLeave(root);
            return true;
        case CM_HINTSHOW:
            if (!HintHidden(root)) return false;
            message.Result = 1;
            return true;
        case CM_DESIGNHITTEST: {
            const TPoint p = LParamToPoint(message.LParam);
            message.Result = ItemAt(root, p) >= 0 || ButtonAt(root, p) != mpbNone ? 1 : 0;
            return true;
        }
        case CM_SYSCOLORCHANGE:
            if (!Busy(bar) && !Busy(engine)) root->Rebuild();
            return false;
        default: break;
    }
    if (message.Msg == MouseWheelMessage() && MouseWheelMessage() != 0) {
        MenuWheel(root, static_cast<short>(HIWORD(message.WParam)));
        return true;
    }
    return false;
}

// Rebuilds the bar after its window moved or was sized, once at a time: the
// rebuild sizes the bar itself.
void BarMoved(TWinControl* bar, TQzCustomMenu* engine, bool& rebuilding) {
    if (!engine || rebuilding || Busy(bar) || Busy(engine)) return;
    rebuilding = true;
    engine->Root()->Rebuild();
    rebuilding = false;
}

void DefineBarBounds(TFiler& filer, TWinControl* bar, TQzMenuItem* root, const TComponent* ancestor) {
    TWinControl* ancestorBar = nullptr;
    if (auto* main = dynamic_cast<const TQzMainMenu*>(ancestor)) ancestorBar = main->BarWindow();
    if (auto* panel = dynamic_cast<const TQzPanelMenu*>(ancestor)) ancestorBar = const_cast<TQzPanelMenu*>(panel);
    const bool sameBounds = ancestorBar && bar && ancestorBar->BoundsRect() == bar->BoundsRect();
    const char* names[] = {"MenuLeft", "MenuTop", "MenuWidth", "MenuHeight"};
    for (int i = 0; i < 4; ++i) {
        filer.DefineProperty(
            names[i],
            [bar, i](TReader& reader) {
                const int value = reader.ReadInteger();
                if (!bar) return;
                TRect r = bar->BoundsRect();
                if (i == 0) r = TRect{value, r.Top, value + r.Width(), r.Bottom};
                if (i == 1) r = TRect{r.Left, value, r.Right, value + r.Height()};
                if (i == 2) r.Right = r.Left + value;
                if (i == 3) r.Bottom = r.Top + value;
                bar->SetBoundsRect(r);
            },
            [bar, i](TWriter& writer) {
                const TRect r = bar->BoundsRect();
                const int values[] = {r.Left, r.Top, r.Width(), r.Height()};
                writer.WriteInteger(values[i]);
            },
            bar && !sameBounds);
    }
}

void DefineRootFlags(TFiler& filer, TQzMenuItem* root, const TQzMenuItem* ancestorRoot, bool defaultValue) {
    TQzMenuSubMenu* sm = root->SubMenu();
    const bool shortCuts = ancestorRoot ? ancestorRoot->SubMenu()->ShowShortCuts() : defaultValue;
    const bool arrows = ancestorRoot ? ancestorRoot->SubMenu()->ShowArrows() : defaultValue;
    filer.DefineProperty(
        "ShowShortCuts", [sm](TReader& r) { sm->SetShowShortCuts(r.ReadBoolean()); },
        [sm](TWriter& w) { w.WriteBoolean(sm->ShowShortCuts()); }, sm->ShowShortCuts() != shortCuts);
    filer.DefineProperty(
        "ShowArrows", [sm](TReader& r) { sm->SetShowArrows(r.ReadBoolean()); },
        [sm](TWriter& w) { w.WriteBoolean(sm->ShowArrows()); }, sm->ShowArrows() != arrows);
}

// Popup menus alive now: a popup loop notices its menu was freed by a handler.
std::vector<TQzPopupMenu*>& LivePopups() {
    static std::vector<TQzPopupMenu*> popups;
    return popups;
}

}  // namespace

// ---- the main menu ----

QZ_DEFINE_CLASS(TWindowMain)

TWindowMain::TWindowMain(TComponent* owner, TQzCustomMenu* engine) : TCustomPanel(owner), FEngine(engine) {
    TControlStyle style = ControlStyle();
    style.Exclude(csAcceptsControls);
    style.Exclude(csOpaque);
    style.Exclude(csDoubleClicks);
    SetControlStyle(style);
    SetBevelOuter(bvNone);
    SetAlign(alTop);
}

TWindowMain::~TWindowMain() {
    Destroying();
    if (FEngine && FEngine->BarWindow() == this) {
        FEngine->SetBarWindow(nullptr);
        FEngine->Root()->Grid().GridWindow = nullptr;
    }
}

void TWindowMain::CreateWnd() {
    inherited::CreateWnd();
    if (FEngine) FEngine->Root()->Rebuild();
}

void TWindowMain::Dispatch(TMessage& message) {
    if (BarDispatch(this, FEngine, message)) return;
    inherited::Dispatch(message);
    if (message.Msg == WM_WINDOWPOSCHANGED) {
        static bool rebuilding = false;
        BarMoved(this, FEngine, rebuilding);
    }
}

void TWindowMain::Paint() {
    if (FEngine) PaintGrid(FEngine->Root(), *Canvas());
}

QZ_PUBLISHED(TQzMainMenu, TComponent) {
    PublishBarSettings(*this);
    prop("ShowShortCuts", &T::ShowShortCuts, &T::SetShowShortCuts).stored(false);
    prop("ShowArrows", &T::ShowArrows, &T::SetShowArrows).stored(false);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("OnResize", &T::OnResize);
}

TQzMainMenu::TQzMainMenu(TComponent* owner) : TComponent(owner) {
    // A main menu taken in off a form is refused here.
    ListenForInserts();
    FEngine = std::make_unique<TQzCustomMenu>(this, mkiMain);
    SetBarRootDefaults(Items()->SubMenu());
    FBar = new TWindowMain(this, FEngine.get());
    FBar->SetBounds(0, 0, 0, 0);
    FBar->SetShowHint(false);
    if (auto* form = dynamic_cast<TWinControl*>(owner)) {
        TWinControl* parent = form;
        if (auto* realForm = dynamic_cast<TCustomForm*>(owner); realForm && MenuNeighbours().FindImageForm)
            if (TWinControl* frame = MenuNeighbours().FindImageForm(realForm)) parent = frame;
        FBar->SetParent(parent);
    }
    // The form frees its child controls before its components: the bar may go first.
    FBar->FreeNotification(this);
    FEngine->SetBarWindow(FBar);
    Items()->Grid().GridWindow = FBar;
}

TQzMainMenu::~TQzMainMenu() {
    Destroying();
    delete FBar;
    FBar = nullptr;
    FEngine.reset();
}

bool TQzMainMenu::Visible() const { return FBar && FBar->Visible(); }
void TQzMainMenu::SetVisible(bool value) {
    if (FBar) FBar->SetVisible(value);
}
TCursor TQzMainMenu::Cursor() const { return FBar ? FBar->Cursor() : crDefault; }
void TQzMainMenu::SetCursor(TCursor value) {
    if (FBar) FBar->SetCursor(value);
}

void TQzMainMenu::SetName(const String& newName) {
    inherited::SetName(newName);
    if (FBar) FBar->SetName(newName + "_Window");
}

void TQzMainMenu::GetChildren(const TGetChildProc& proc, TComponent* root) { Items()->GetChildren(proc, root); }
void TQzMainMenu::SetChildOrder(TComponent* child, int order) {
    if (auto* item = dynamic_cast<TQzMenuItem*>(child)) item->SetMenuIndex(order);
}

void TQzMainMenu::Loaded() {
    inherited::Loaded();
    FEngine->Link().Loaded();
    Items()->Rebuild();
}

void TQzMainMenu::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == opRemove && component == FBar) FBar = nullptr;
    if (!FEngine) return;
    if (operation == opRemove && component == FEngine->WindowsList()) FEngine->SetWindowsList(nullptr);
    if (operation == opInsert && ComponentState().Contains(csDesigning) && dynamic_cast<TQzMainMenu*>(component) &&
        Owner() && !Owner()->ComponentState().Contains(csLoading) && !dynamic_cast<TCustomForm*>(Owner()))
        RaiseError(Name(), "TQzMainMenu object must be on a Form");
}

void TQzMainMenu::DefineProperties(TFiler& filer) {
    inherited::DefineProperties(filer);
    auto* ancestor = dynamic_cast<const TQzMainMenu*>(filer.Ancestor());
    DefineBarBounds(filer, FBar, Items(), ancestor);
    DefineRootFlags(filer, Items(), ancestor ? ancestor->Items() : nullptr, false);
}

// ---- the panel menu ----

QZ_PUBLISHED(TQzPanelMenu, TCustomPanel) {
    PublishBarSettings(*this);
    prop("ShowShortCuts", &T::ShowShortCuts, &T::SetShowShortCuts).stored(false);
    prop("ShowArrows", &T::ShowArrows, &T::SetShowArrows).stored(false);
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("DragKind", &T::DragKind, &T::SetDragKind).def(dkDrag);
    prop("OnStartDock", &T::OnStartDock);
    prop("OnEndDock", &T::OnEndDock);
}

TQzPanelMenu::TQzPanelMenu(TComponent* owner) : TCustomPanel(owner) {
    TControlStyle style = ControlStyle();
    style.Exclude(csAcceptsControls);
    style.Exclude(csOpaque);
    style.Exclude(csDoubleClicks);
    SetControlStyle(style);
    SetBevelOuter(bvNone);
    FEngine = std::make_unique<TQzCustomMenu>(this, mkiPanel);
    FEngine->OnBeforeNotify = [this] { SaveAnchors(); };
    SetBarRootDefaults(Items()->SubMenu());
    FEngine->SetBarWindow(this);
    Items()->Grid().GridWindow = this;
}

TQzPanelMenu::~TQzPanelMenu() {
    Destroying();
    FEngine.reset();
}

void TQzPanelMenu::SaveAnchors() { SaveAlignInfo(this, FAlignInfo); }

void TQzPanelMenu::SetAlignHor(TQzAlignHor value) {
    if (value == FAlignHor) return;
    FAlignHor = value;
    if (!ComponentState().Contains(csLoading)) SaveAnchors();
}

void TQzPanelMenu::SetAlignVer(TQzAlignVer value) {
    if (value == FAlignVer) return;
    FAlignVer = value;
    if (!ComponentState().Contains(csLoading)) SaveAnchors();
}

void TQzPanelMenu::SetMenuAlign(TAlign value) {
    if (!ComponentState().Contains(csLoading)) {
        switch (value) {
            case alTop: FEngine->SetAlignMenu(almTop); break;
            case alBottom: FEngine->SetAlignMenu(almBottom); break;
            case alLeft: FEngine->SetAlignMenu(almLeft); break;
            case alRight: FEngine->SetAlignMenu(almRight); break;
            default: break;
        }
    }
    SetAlign(value);
    Items()->Rebuild();
}

void TQzPanelMenu::CreateWnd() {
    inherited::CreateWnd();
    if (FEngine) Items()->Rebuild();
}

void TQzPanelMenu::Dispatch(TMessage& message) {
    if (message.Msg == MasterMessage() && MasterMessage() != 0) {
        if (message.WParam == mmcParentResized) {
            const TQzAlignMenu align = FEngine->AlignMenu();
            const bool horizontal = align == almTop || align == almBottom;
            ApplyAlignHorVer(this, FAlignInfo, FAlignHor, FAlignVer, !horizontal, horizontal);
            return;
        }
        if (message.WParam == mmcReapplyState) Invalidate();
    }
    if (BarDispatch(this, FEngine.get(), message)) return;
    inherited::Dispatch(message);
    if (message.Msg == WM_WINDOWPOSCHANGED) {
        static bool rebuilding = false;
        BarMoved(this, FEngine.get(), rebuilding);
    }
}

void TQzPanelMenu::Paint() {
    if (FEngine) PaintGrid(Items(), *Canvas());
}

void TQzPanelMenu::Loaded() {
    inherited::Loaded();
    FEngine->Link().Loaded();
    Items()->Rebuild();
}

void TQzPanelMenu::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (FEngine && operation == opRemove && component == FEngine->WindowsList()) FEngine->SetWindowsList(nullptr);
}

void TQzPanelMenu::GetChildren(const TGetChildProc& proc, TComponent* root) { Items()->GetChildren(proc, root); }
void TQzPanelMenu::SetChildOrder(TComponent* child, int order) {
    if (auto* item = dynamic_cast<TQzMenuItem*>(child)) item->SetMenuIndex(order);
}

void TQzPanelMenu::DefineProperties(TFiler& filer) {
    inherited::DefineProperties(filer);
    auto* ancestor = dynamic_cast<const TQzPanelMenu*>(filer.Ancestor());
    DefineBarBounds(filer, this, Items(), ancestor);
    DefineRootFlags(filer, Items(), ancestor ? ancestor->Items() : nullptr, false);
}

// ---- the popup menu ----

QZ_PUBLISHED(TQzPopupMenu, TPopupMenu) {
    PublishMenuSettings(*this);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bos3D);
    prop("MarginItemTopBottom", &T::MarginItemTopBottom, &T::SetMarginItemTopBottom).def(0);
    prop("MarginItemLeftRight", &T::MarginItemLeftRight, &T::SetMarginItemLeftRight).def(0);
    prop("MarginArrows", &T::MarginArrows, &T::SetMarginArrows).def(9);
    prop("ShowShortCuts", &T::ShowShortCuts, &T::SetShowShortCuts).stored(false);
    prop("ShowArrows", &T::ShowArrows, &T::SetShowArrows).stored(false);
}

TQzPopupMenu::TQzPopupMenu(TComponent* owner) : TPopupMenu(owner) {
    FEngine = std::make_unique<TQzCustomMenu>(this, mkiPopup);
    LivePopups().push_back(this);
}

TQzPopupMenu::~TQzPopupMenu() {
    Destroying();
    std::erase(LivePopups(), this);
    FEngine.reset();
}

void TQzPopupMenu::Popup(int x, int y) {
    TQzMenuState& state = MenuState();
    if (state.PopupClosed) return;
    MSG waiting;
    const UINT master = MasterMessage();
    if ((master && PeekMessage(&waiting, nullptr, master, master, PM_NOREMOVE)) ||
        PeekMessage(&waiting, nullptr, 160, 169, PM_NOREMOVE) ||
        PeekMessage(&waiting, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE))
        return;
    DoPopup(this);
    TQzMenuItem* root = Items();
    root->UpdateDefaultActions();
    root->Layout().ItemRect = TRect{x, y, x, y};
    OpenBar(FEngine.get(), -1);
    auto alive = [this] { return std::find(LivePopups().begin(), LivePopups().end(), this) != LivePopups().end(); };
    while (alive() && !ComponentState().Contains(csDestroying) && Items()->Grid().GridWindow) {
        Application->HandleMessage();
        // The program is ending: the menu must not hold it.
        if (Application->Terminated()) {
            if (alive()) CloseMenu(FEngine.get(), false);
            break;
        }
    }
    state.PopupClosed = false;
}

TSize TQzPopupMenu::LayOut() {
    TQzMenuItem* root = Items();
    root->UpdateDefaultActions();
    for (int i = 0; i < root->Count(); ++i)
        if (root->Items(i)->IsShown() && !root->Items(i)->WindowEntry()) root->Items(i)->ReloadCaption();
    root->ReloadBannerText();
    return LayoutDropGrid(root);
}

void TQzPopupMenu::ApplySkin() {
    TQzCApplication* application = GetCApplication();
    if (!application) return;
    const TQzCfgPopupMenus* look = application->CfgPopupMenus();
    TQzMenuSubMenu* sm = Items()->SubMenu();
    sm->SetSetBackGround(look->SetBackGround());
    TQzMenuTexts* texts = sm->Texts();
    texts->SetSetFont(look->SetFont());
    texts->SetSetColText(look->SetColText());
    texts->SetSetBGSelected(look->SetBGSelected());
    texts->SetSetColSelected(look->SetColSelected());
    texts->SetSetColAccelChar(look->SetColAccelChar());
}

void TQzPopupMenu::GetChildren(const TGetChildProc& proc, TComponent* root) { Items()->GetChildren(proc, root); }
void TQzPopupMenu::SetChildOrder(TComponent* child, int order) {
    if (auto* item = dynamic_cast<TQzMenuItem*>(child)) item->SetMenuIndex(order);
}

void TQzPopupMenu::DefineProperties(TFiler& filer) {
    inherited::DefineProperties(filer);
    auto* ancestor = dynamic_cast<const TQzPopupMenu*>(filer.Ancestor());
    DefineRootFlags(filer, Items(), ancestor ? ancestor->Items() : nullptr, true);
}

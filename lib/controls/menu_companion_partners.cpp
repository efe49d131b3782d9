// What the form companion's windows lists ask of library menus: whether an
// item is one, clearing its sub-items, appending window entries, and whether
// a menu is active.
#include "lib/appearance/form_companion_partners.h"
#include "lib/controls/menu_hooks.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/image_references.h"
#include "lib/foundation/placement.h"
#include "platform/controls/form.h"

void InstallMenuCompanionPartners() {
    TQzCompanionPartners partners = CompanionPartners();
    partners.MenuActive = [] { return IsMenuActive(); };
    partners.IsMenuItem = [](TComponent* item) { return dynamic_cast<TQzMenuItem*>(item) != nullptr; };
    partners.ClearMenuItem = [](TComponent* item) {
        if (auto* menuItem = dynamic_cast<TQzMenuItem*>(item)) menuItem->Clear();
    };
    partners.AddMenuEntry = [](TComponent* item, const TQzWindowMenuEntry& entry) {
        auto* parent = dynamic_cast<TQzMenuItem*>(item);
        if (!parent) return;
        TComponent* owner = GetMainForm();
        auto* child = new TQzMenuItem(owner ? owner : parent->Owner());
        child->SetCaption(entry.Caption);
        // A command that does not fit an item's Command stays with the click handler's own records.
        if (entry.Command >= 0 && entry.Command <= 0x7FFFFFFF) child->SetCommand(static_cast<Integer>(entry.Command));
        child->SetTag(entry.Tag);
        if (entry.ImageId >= 0) child->Image()->SetImage("System", entry.ImageId);
        child->OnClick = entry.OnClick;
        parent->Add(child);
        child->SetChecked(entry.Checked);
    };
    SetCompanionPartners(partners);
}

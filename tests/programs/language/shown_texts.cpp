/*
 * Gathers the texts a shown form displays into a map from place to text. CollectShownTexts makes
 * one TTextCollector, whose Form adds the title and the menus and then goes down the tree of
 * controls. For each control its class decides which texts are taken, and lists, panels, tabs and
 * columns are numbered by position. Everything passes through Add, which drops empty texts and
 * keeps repeated keys apart.
 */
#include "programs/language/shown_texts.h"

#include <string>
#include <vector>

#include "lib/bars/radio_group.h"
#include "lib/bars/status_bar.h"
#include "lib/bars/status_panel.h"
#include "lib/controls/button.h"
#include "lib/controls/label_basic.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/data_aware/db_label.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box.h"
#include "lib/panels/group_box.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "platform/controls/core/form.h"
#include "platform/controls/dialogs/dialog_list.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/label.h"
#include "programs/common/layout_check_parts.h"

namespace {

class TTextCollector {
public:
    std::map<String, String> Texts;

    void Add(const String& key, const String& text) {
        // An empty text leaves no entry and is not counted: if the first of two items with one key
        // is blank, the second gets the plain key.
        if (text.empty()) return;
        // A key met again (two nameless menus) is numbered by its order.
        const int times = ++FMet[key];
        Texts[times == 1 ? key : key + " (" + std::to_string(times) + ")"] = text;
    }

    // Keys carry the form's name and the control's, not the path of parents between them. A
    // control that is hidden or has no area is skipped with everything inside it.
    void Controls(TWinControl& parent, const String& formName) {
        for (int i = 0; i < parent.ControlCount(); ++i) {
            TControl* child = parent.Controls(i);
            if (!child->Visible() || child->Width() <= 0 || child->Height() <= 0) continue;
            // An embedded form is also a control, so it is asked for first: it gets its own name
            // as the start of its keys, and its title and menus are read too.
            if (auto* form = dynamic_cast<TCustomForm*>(child)) {
                Form(*form);
                continue;
            }
            Control(*child, formName + "/" + LayoutControlName(*child));
            if (auto* windowed = dynamic_cast<TWinControl*>(child)) Controls(*windowed, formName);
        }
    }

    void Form(TCustomForm& form) {
        const String name = form.Name().empty() ? form.ClassName() : form.Name();
        Add(name + "#caption", form.Caption());
        MenuItems(form, name);
        Controls(form, name);
    }

private:
    std::map<String, int> FMet;

    // The first class that matches decides, so a class has to be asked for before any base of it
    // that has a branch of its own.
    void Control(TControl& control, const String& key) {
        // What a data-aware label or an edit shows is the user's data.
        if (dynamic_cast<TQzDbLabel*>(&control)) return;
        // Added before the class is looked at, so an edit still gives its hint though its content
        // is left out.
        Add(key + "#hint", control.Hint());
        if (auto* label = dynamic_cast<TQzBasicLabel*>(&control)) {
            // A caption the control is set not to draw is not something a person reads.
            if (label->Text()->Visible()) Add(key, label->GetCaptionText());
        } else if (auto* speed = dynamic_cast<TQzCustomSpeedButton*>(&control)) {
            if (speed->Text()->Visible()) Add(key, speed->Caption());
        } else if (auto* bit = dynamic_cast<TQzCustomBitBtn*>(&control)) {
            if (bit->Text()->Visible()) Add(key, bit->Caption());
        } else if (auto* box = dynamic_cast<TQzCustomGroupBox*>(&control)) {
            Add(key, box->Title()->Caption());
            // A radio group gives both its title and its choices, so it is handled inside the
            // group box's branch.
            if (auto* radios = dynamic_cast<TQzCustomRadioGroup*>(&control)) Items(*radios->Items(), key);
        } else if (auto* combo = dynamic_cast<TQzCustomComboBox*>(&control)) {
            Items(*combo->Items(), key);
        } else if (dynamic_cast<TCustomEdit*>(&control)) {
            return;
        } else if (auto* button = dynamic_cast<TButtonControl*>(&control)) {
            Add(key, button->Caption());
        } else if (auto* list = dynamic_cast<TQzCustomListBox*>(&control)) {
            if (list->Items()) Items(*list->Items(), key);
        } else if (auto* bar = dynamic_cast<TQzCustomStatusBar*>(&control)) {
            for (Integer i = 0; i < bar->Panels()->Count(); ++i) {
                TQzStatusBarPanel& panel = *bar->Panels()->Items(i);
                // A hidden panel is passed over but keeps its number: "#panel 5" is the same panel
                // whichever others are shown.
                if (!panel.IsShown()) continue;
                Add(key + "#panel " + std::to_string(i), panel.DisplayText());
                Add(key + "#panel " + std::to_string(i) + "#hint", panel.Hint());
            }
        } else if (auto* pages = dynamic_cast<TQzCustomPageControl*>(&control)) {
            for (Integer i = 0; i < pages->Tabs()->Count(); ++i) {
                TQzTabControl& tab = *pages->Tabs()->Items(i);
                if (tab.IsShown()) Add(key + "#tab " + std::to_string(i), tab.GetDescription());
            }
        } else if (auto* grid = dynamic_cast<TQzCustomGrid*>(&control)) {
            Grid(*grid, key);
        } else if (auto* plain = dynamic_cast<TCustomLabel*>(&control)) {
            // The common dialogs' own labels and lists.
            Add(key, plain->Caption());
        } else if (auto* rows = dynamic_cast<TDialogList*>(&control)) {
            for (size_t i = 0; i < rows->Items().size(); ++i) Add(key + "#item " + std::to_string(i), rows->Items()[i]);
        }
    }

    void Items(const TQzItems& items, const String& key) {
        for (Integer i = 0; i < items.Count(); ++i)
            if (items.Items(i)->Visible()) Add(key + "#item " + std::to_string(i), items.Items(i)->Description());
    }

    void Grid(TQzCustomGrid& grid, const String& key) {
        for (Integer i = 0; i < grid.Columns()->Count(); ++i) {
            TQzCustomGridColumn& column = *grid.Columns()->Items(i);
            if (column.Visible()) Add(key + "#column " + std::to_string(i), column.Caption());
        }
        // Bands are taken without asking whether they are visible, unlike the columns above.
        for (Integer i = 0; i < grid.Bands()->Count(); ++i)
            Add(key + "#band " + std::to_string(i), grid.Bands()->Items(i)->ShownCaption());
    }

    // The menus a form owns, wherever they are shown.
    void MenuItems(const TComponent& owner, const String& formName) {
        for (int i = 0; i < owner.ComponentCount(); ++i) {
            const TComponent* component = owner.Components(i);
            // An owned form is left out with all it owns; if it is shown embedded, Controls
            // reaches it and reads it under its own name.
            if (dynamic_cast<const TCustomForm*>(component)) continue;
            if (const auto* item = dynamic_cast<const TQzMenuItem*>(component)) {
                if (item->Visible() && !item->IsSeparator()) {
                    // A nameless item is called by its class and its index in its owner. The index
                    // starts again at 0 in each owner, so two such keys can meet, and Add numbers
                    // them.
                    const String name = item->Name().empty() ? item->ClassName() + std::to_string(i) : item->Name();
                    Add(formName + "/menu/" + name, item->Caption());
                    Add(formName + "/menu/" + name + "#hint", item->Hint());
                }
            }
            // Runs for hidden items and for components that are no menu items too, so a visible
            // item below them is still found.
            MenuItems(*component, formName);
        }
    }
};

}  // namespace

std::map<String, String> CollectShownTexts(TCustomForm& form) {
    TTextCollector collector;
    collector.Form(form);
    // Texts is a member, which a plain return would copy; the collector ends here, so its map can
    // be moved out.
    return std::move(collector.Texts);
}

/*
 * Keeps the window entries of a menu item in step with the MDI children: activation adds a missing
 * entry and moves the check mark, destruction removes the entry and closes the gap. The menu tree
 * itself is the only record, with entries known by their flag and window handle and the overflow
 * submenu by its own flag. Top-level captions carry a three-character prefix and overflow captions
 * carry none, so an entry that changes level must gain or lose it.
 */
#include "lib/controls/menu_windows_list.h"

#include <vector>

#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/controls/menu_engine.h"
#include "lib/controls/menu_grid.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/placement.h"
#include "lib/foundation/runtime/system_ids.h"
#include "platform/controls/core/form.h"
#include "platform/windows/windows.h"

namespace {

constexpr const char* PrefixChars = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Position 0 gives "&1 ", 9 gives "&0 " and 14, the last one fifteen top entries need, gives "&E
// ".
String Prefix(int position) { return String("&") + PrefixChars[position] + " "; }

TQzMenuItem* Overflow(TQzMenuItem* list) {
    for (int i = 0; i < list->Count(); ++i)
        if (list->Items(i)->IsWindowsOverflow()) return list->Items(i);
    return nullptr;
}

std::vector<TQzMenuItem*> TopEntries(TQzMenuItem* list) {
    std::vector<TQzMenuItem*> entries;
    for (int i = 0; i < list->Count(); ++i)
        if (list->Items(i)->WindowEntry()) entries.push_back(list->Items(i));
    return entries;
}

// A null parent is accepted, so the result of Overflow can be passed straight in.
TQzMenuItem* FindEntry(TQzMenuItem* parent, HWND window) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->Count(); ++i)
        if (parent->Items(i)->WindowEntry() && parent->Items(i)->EntryWindow() == window) return parent->Items(i);
    return nullptr;
}

// Where a new top-level entry goes: before the overflow submenu, or at the end.
int TopInsertIndex(TQzMenuItem* list) {
    TQzMenuItem* overflow = Overflow(list);
    return overflow ? list->IndexOf(overflow) : list->Count();
}

TQzMenuItem* NewEntry(TQzMenuItem* list, HWND window, const String& caption) {
    auto* entry = new TQzMenuItem(list->Menu());
    entry->SetWindowEntry(true);
    entry->SetEntryWindow(window);
    entry->SetCaption(caption);
    auto* form = dynamic_cast<TCustomForm*>(FindControl(window));
    // A form with its own caption reference hands it to the entry, and RefreshWindowEntries then
    // prefers it to the window text.
    if (TQzCForm* companion = form ? GetCForm(form) : nullptr; companion && companion->CaptionId()->IsDefined())
        entry->SetCaptionId(companion->CaptionId());
    return entry;
}

// Swaps the first three characters of each top-level caption for the prefix of its place: once "&2
// B" is gone, "&3 C" becomes "&2 C". Captions without a prefix would lose text here.
void Renumber(TQzMenuItem* list) {
    int position = 0;
    for (TQzMenuItem* entry : TopEntries(list)) {
        const String& caption = entry->Caption();
        entry->SetCaption(Prefix(position++) + (caption.size() > 3 ? caption.substr(3) : String()));
    }
}

void AddEntry(TQzMenuItem* list, HWND window, const String& title) {
    // Only the first entry brings a separator, and only when other items stand above it and the
    // last is not already one.
    if (TopEntries(list).empty() && list->Count() > 0 && list->Items(list->Count() - 1)->Caption() != "-" &&
        !Overflow(list)) {
        auto* separator = new TQzMenuItem(list->Menu());
        separator->SetCaption("-");
        list->Add(separator);
    }
    const int top = static_cast<int>(TopEntries(list).size());
    // With fifteen entries on top, the sixteenth goes to the overflow submenu without a prefix.
    if (top >= WindowsListTopEntries) {
        TQzMenuItem* overflow = Overflow(list);
        if (!overflow) {
            overflow = new TQzMenuItem(list->Menu());
            overflow->SetWindowsOverflow(true);
            overflow->CaptionId()->SetLabel("System", SystemLabelId::MoreWindows);
            overflow->ReloadCaption();
            overflow->SubMenu()->SetScroll(true);
            list->Add(overflow);
        }
        overflow->Add(NewEntry(list, window, title));
    } else {
        list->Insert(TopInsertIndex(list), NewEntry(list, window, Prefix(top) + title));
    }
}

// Leaves the window's entry as the only checked one at the top level. An entry found in the
// overflow trades places with the last top entry: with fifteen on top, "&E Old" goes to the front
// of the overflow as "Old", and "New" comes up as "&E New". A window with no entry leaves nothing
// checked at the top.
void CheckEntry(TQzMenuItem* list, HWND window) {
    for (TQzMenuItem* entry : TopEntries(list)) entry->SetChecked(false);
    if (TQzMenuItem* entry = FindEntry(list, window)) {
        entry->SetChecked(true);
        return;
    }
    TQzMenuItem* overflow = Overflow(list);
    TQzMenuItem* promoted = FindEntry(overflow, window);
    if (!promoted) return;
    overflow->Remove(promoted);
    std::vector<TQzMenuItem*> top = TopEntries(list);
    const int position = static_cast<int>(top.size()) - 1;
    // This needs at least one top entry; an overflow is created only once the top level is full,
    // and RemoveEntry refills the top from it.
    TQzMenuItem* demoted = top.back();
    list->Remove(demoted);
    demoted->SetCaption(demoted->Caption().size() > 3 ? demoted->Caption().substr(3) : String());
    overflow->Insert(0, demoted);
    promoted->SetCaption(Prefix(position) + promoted->Caption());
    // The index is taken after the demoted entry has left, since that removal moves the overflow
    // up by one.
    list->Insert(list->IndexOf(overflow), promoted);
    promoted->SetChecked(true);
}

void RemoveEntry(TQzMenuItem* list, HWND window) {
    TQzMenuItem* overflow = Overflow(list);
    if (TQzMenuItem* entry = FindEntry(list, window)) {
        delete entry;
        if (overflow && overflow->Count() > 0) {
            TQzMenuItem* moved = overflow->Items(0);
            overflow->Remove(moved);
            // The "&0 " only fills the three characters that Renumber below replaces; as fifteenth
            // entry it ends up as "&E ".
            moved->SetCaption("&0 " + moved->Caption());
            if (overflow->Count() == 0) {
                delete overflow;
                list->Add(moved);
            } else {
                list->Insert(list->IndexOf(overflow), moved);
            }
        }
        Renumber(list);
    } else if (TQzMenuItem* inOverflow = FindEntry(overflow, window)) {
        delete inOverflow;
        // The count is read after the delete, which relies on an item leaving its parent when it
        // is destroyed.
        if (overflow->Count() == 0) delete overflow;
    }
}

}  // namespace

void MdiChildChanged(TQzMenuItem* root, int kind, HWND window, const String& title) {
    TQzCustomMenu* menu = root->Menu();
    if (!menu) return;
    TQzMenuItem* list = menu->WindowsList();
    TQzMenuGridState& s = root->Grid();
    const bool wasMaximized = s.MdiMaximized;
    if (kind == 0) {
        if (list) RemoveEntry(list, window);
        TCustomForm* main = GetMainForm();
        // A count of one may be just the child being destroyed. While others remain, the flag
        // keeps its value until the next activation or sizing.
        if (main && main->MDIChildCount() <= 1) s.MdiMaximized = false;
    } else {
        if (kind == 1 && list) {
            // Both levels are searched so that activating a window again adds no duplicate. A new
            // entry that lands in the overflow is brought to the top at once by CheckEntry.
            if (!FindEntry(list, window) && !FindEntry(Overflow(list), window)) AddEntry(list, window, title);
            CheckEntry(list, window);
        }
        s.MdiMaximized = IsZoomed(window);
    }
    // A rebuild is needed only when the maximized state flips, while the panel buttons are updated
    // on every change.
    if (s.MdiMaximized != wasMaximized) root->Rebuild();
    UpdatePanelButtons(root);
}

void RefreshWindowEntries(TQzMenuItem* list) {
    for (TQzMenuItem* entry : TopEntries(list)) {
        const String prefix = entry->Caption().substr(0, 3);
        // Overflow entries are not touched here; window text is cut to 255 characters, a caption
        // reference is not.
        const String title = entry->CaptionId()->IsDefined() ? entry->CaptionId()->GetCaption()
                                                             : GetWindowText(entry->EntryWindow()).substr(0, 255);
        entry->SetCaption(prefix + title);
    }
}

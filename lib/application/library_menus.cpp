/*
 * Keeps one process-wide set of callbacks through which this layer queries and fills menus it does
 * not link to. While a callback is empty, its wrapper answers with false or no value, or does
 * nothing.
 */
#include "lib/application/library_menus.h"

#include <utility>

namespace {

TQzLibraryMenus& InstalledLibraryMenus() {
    // Built on first use, so it exists however early SetLibraryMenus runs.
    static TQzLibraryMenus menus;
    return menus;
}

}  // namespace

void SetLibraryMenus(TQzLibraryMenus menus) { InstalledLibraryMenus() = std::move(menus); }

bool LibraryMenuActive() {
    const TQzLibraryMenus& menus = InstalledLibraryMenus();
    return menus.Active && menus.Active();
}

bool FillLibraryMenu(TComponent* menu, const std::vector<TQzWindowMenuEntry>& entries) {
    const TQzLibraryMenus& menus = InstalledLibraryMenus();
    return menus.Fill && menus.Fill(menu, entries);
}

std::optional<Integer> LibraryMenuCommand(TObject* item) {
    const TQzLibraryMenus& menus = InstalledLibraryMenus();
    return menus.Command ? menus.Command(item) : std::nullopt;
}

void CheckLibraryMenuItem(TObject* item) {
    const TQzLibraryMenus& menus = InstalledLibraryMenus();
    if (menus.Check) menus.Check(item);
}

/*
 * Puts buttons with popup menus on a form, through which the user swaps the images a grid draws. A
 * constant table holds, per kind of picker, the names of button and menu and three choices of
 * images. AddGridImagePickers lays out the buttons, AddImagePicker builds one with its menu from
 * the table, and a click on a menu item goes to ApplyPickedImages, which hands the images to the
 * part of the grid that the kind stands for.
 */
#include "programs/gridtour/forms/grid_image_pickers.h"

#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/runtime/placement.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "lib/groups/image_groups.h"
#include "programs/gridtour/forms/gt_controls.h"
#include "programs/gridtour/forms/gt_form.h"

namespace {

constexpr Integer PickerButtonSize = 24;

// A package image: `package` and its number.
struct TPickedImage {
    const char* Package;
    Integer Id;
};

// One menu entry: the images it gives the grid (the second unused by the
// indicator) and which of them its button then shows.
struct TPickerChoice {
    const char* Item;
    TPickedImage First;
    TPickedImage Second;
};

enum TPickerKind { pkTree, pkIndicator, pkOrder };

struct TPickerLook {
    const char* Button;
    const char* Menu;
    // A row with fewer than three choices would leave null names, which AddImagePicker would still
    // turn into menu items.
    TPickerChoice Choices[3];
};

// In the order of TPickerKind; the first choice of each is the library's own.
constexpr TPickerLook PickerLooks[] = {
    {"SBImageTree",
     "PMImageTree",
     {{"miTreeImStd", {"System", 108}, {"System", 109}},
      {"miTreeIm1", {"FixImages", 53}, {"FixImages", 54}},
      {"miTreeIm2", {"FixImages", 55}, {"FixImages", 56}}}},
    {"SBImageIndicator",
     "PMImageIndicator",
     {{"miIndImStd", {"System", 105}, {}}, {"miIndIm1", {"FixImages", 57}, {}}, {"miIndIm2", {"FixImages", 58}, {}}}},
    {"SBImageOrder",
     "PMImageOrder",
     {{"miOrderImStd", {"System", 110}, {"System", 111}},
      {"miOrderIm1", {"FixImages", 63}, {"FixImages", 61}},
      {"miOrderIm2", {"FixImages", 64}, {"FixImages", 62}}}},
};

void ApplyPickedImages(TQzCustomGrid& grid, TPickerKind kind, const TPickerChoice& choice) {
    TQzMemoryImage first(String(), false, -1);
    first.SetImage(choice.First.Package, choice.First.Id);
    // The indicator has a single image, so this returns before the second, whose package is null
    // in the table, is read.
    if (kind == pkIndicator) {
        grid.Indicator()->SetRowImage(&first);
        return;
    }
    TQzMemoryImage second(String(), false, -1);
    second.SetImage(choice.Second.Package, choice.Second.Id);
    // The order within a choice matters: for the tree the first image is the expand mark and the
    // second the contract mark, for the ordering ascending comes before descending.
    if (kind == pkTree) {
        grid.Tree()->SetImageExpand(&first);
        grid.Tree()->SetImageContract(&second);
    } else {
        grid.Order()->SetImageAsc(&first);
        grid.Order()->SetImageDes(&second);
    }
}

void AddImagePicker(TGtForm* form, TQzCustomGrid* grid, TPickerKind kind, TRect bounds) {
    const TPickerLook& look = PickerLooks[kind];
    TQzSpeedButton* button = NewGtButton(form, look.Button, "", -1, bounds);
    // Only the button is dressed here; the grid keeps its present images until an item is clicked.
    button->Image()->Image()->SetImage(look.Choices[0].First.Package, look.Choices[0].First.Id);
    auto* menu = NewNamed<TQzPopupMenu>(form, look.Menu);
    for (const TPickerChoice& choice : look.Choices) {
        auto* item = new TQzMenuItem(form);
        item->SetName(choice.Item);
        item->Image()->SetImage(choice.First.Package, choice.First.Id);
        // choice is caught by reference, which holds because it lies in the constant table and not
        // in a local; looping over a local copy of the choices would leave the handler with a
        // dangling reference.
        item->OnClick = [grid, button, kind, &choice](TObject*) {
            button->Image()->Image()->SetImage(choice.First.Package, choice.First.Id);
            ApplyPickedImages(*grid, kind, choice);
        };
        menu->Items()->Add(item);
    }
    // Beside the button, so that the images stay in sight while choosing.
    button->OnClick = [button, menu](TObject*) { button->DropDownMenu(menu, eclRightTop); };
}

}  // namespace

void AddGridImagePickers(TGtForm* form, TQzCustomGrid* grid, bool withOrder, Integer left, Integer top) {
    // The sort symbols' picker dresses an ordering the titles offer.
    if (withOrder) grid->Order()->SetVisible(true);
    for (TPickerKind kind : {pkTree, pkIndicator, pkOrder}) {
        if (kind == pkOrder && !withOrder) break;
        AddImagePicker(form, grid, kind, {left, top, left + PickerButtonSize, top + PickerButtonSize});
        left += PickerButtonSize + 2;
    }
}

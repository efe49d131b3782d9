/*
 * Finds the set a menu grid paints with by climbing from the given item through its parents and
 * taking the first one that is defined. Each public function supplies little more than a lambda
 * naming one set; the shared templates do the climb and, where a default is given, the fallback.
 * Nothing is stored here, so a call climbs again and sees the settings as they are at that moment.
 */
#include "lib/controls/menu_sets.h"

#include "lib/controls/menu_item.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"

namespace {

// The first reference `pick` finds defined from `g` up to the root.
template <class R, class Pick>
R* Inherited(TQzMenuItem* g, Pick pick) {
    // For a grid two levels below the root, its parent is asked second and the root last; a null
    // `g` skips the loop and gives null.
    for (TQzMenuItem* level = g; level; level = level->ParentItem()) {
        R* ref = pick(level->SubMenu());
        // The picked reference is used unchecked, so `pick` must return an object even for a set
        // that is not defined.
        if (ref->IsDefined()) return ref;
    }
    return nullptr;
}

// `fallback` is an argument, so the default is looked up before the climb even when a level turns
// out to define the set.
template <class R, class Pick>
R* InheritedOr(TQzMenuItem* g, Pick pick, R* fallback) {
    R* ref = Inherited<R>(g, pick);
    return ref ? ref : fallback;
}

TQzSetColor* Color(const char* name) { return FindDefaultSetColor(name); }
TQzSetBackGround* BackGround(const char* name) { return FindDefaultSetBackGround(name); }

}  // namespace

TQzSetBackGround* GridBackGround(TQzMenuItem* g) {
    return InheritedOr<TQzSetBackGround>(
        g, [](TQzMenuSubMenu* s) { return s->SetBackGround(); }, BackGround("Dft_BackGround"));
}

TQzSetBackGround* GridBandBackGround(TQzMenuItem* g) {
    // There is no fallback here, so callers have to test the result for null.
    return Inherited<TQzSetBackGround>(g, [](TQzMenuSubMenu* s) { return s->Images()->SetBGBand(); });
}

TQzSetBackGround* ItemSelectionBackGround(TQzMenuItem* item, TQzMenuItem* g) {
    if (item->SetBGSelected()->IsDefined()) return item->SetBGSelected();
    // The climb starts at `g`, not at `item`, so a selection background defined by the item's own
    // submenu does not affect the item's row in `g`.
    return InheritedOr<TQzSetBackGround>(
        g, [](TQzMenuSubMenu* s) { return s->Texts()->SetBGSelected(); }, BackGround("Dft_EdSelectedBG"));
}

#define QZ_GRID_COLOR(Function, Member, Fallback)                                        \
    TQzSetColor* Function(TQzMenuItem* g) {                                              \
        return InheritedOr<TQzSetColor>(                                                 \
            g, [](TQzMenuSubMenu* s) { return s->Texts()->Member(); }, Color(Fallback)); \
    }
QZ_GRID_COLOR(GridColSelBox, SetColSelBox, "Dft_ColBox")
QZ_GRID_COLOR(GridColText, SetColText, "Dft_ColText")
QZ_GRID_COLOR(GridColLight, SetColLight, "Dft_EdColLight")
QZ_GRID_COLOR(GridColShadow, SetColShadow, "Dft_ColShadow")
QZ_GRID_COLOR(GridColAccelChar, SetColAccelChar, "Dft_EdAccelChar")
QZ_GRID_COLOR(GridColSelected, SetColSelected, "Dft_EdSelectedText")
#undef QZ_GRID_COLOR

TQzSetColor* GridColShortCut(TQzMenuItem* g) {
    return Inherited<TQzSetColor>(g, [](TQzMenuSubMenu* s) { return s->Texts()->SetColShortCut(); });
}

TQzSetFont* GridFont(TQzMenuItem* g) {
    return InheritedOr<TQzSetFont>(
        g, [](TQzMenuSubMenu* s) { return s->Texts()->SetFont(); }, FindDefaultSetFont("Dft_Font"));
}

TQzSetColor* GridLineColor(TQzMenuItem* g) {
    return InheritedOr<TQzSetColor>(
        g, [](TQzMenuSubMenu* s) { return s->Lines()->SetColor(); }, Color("Dft_ColBox"));
}

TQzSetColor* GridSeparatorColor(TQzMenuItem* g) {
    return Inherited<TQzSetColor>(g, [](TQzMenuSubMenu* s) { return s->Separators()->SetColor(); });
}

TQzSetBackGround* BannerBackGround(TQzMenuItem* g) {
    // Banner sets are separate from the grid's: a grid with its own background but no banner
    // background on the way up still gets the default here.
    return InheritedOr<TQzSetBackGround>(
        g, [](TQzMenuSubMenu* s) { return s->Banner()->SetBackGround(); }, BackGround("Dft_BackGround"));
}

TQzSetColor* BannerColText(TQzMenuItem* g) {
    return InheritedOr<TQzSetColor>(
        g, [](TQzMenuSubMenu* s) { return s->Banner()->SetColText(); }, Color("Dft_ColText"));
}

TQzSetColor* BannerColShadow(TQzMenuItem* g) {
    return InheritedOr<TQzSetColor>(
        g, [](TQzMenuSubMenu* s) { return s->Banner()->SetColShadow(); }, Color("Dft_ColShadow"));
}

TQzSetFont* BannerFont(TQzMenuItem* g) {
    return InheritedOr<TQzSetFont>(
        g, [](TQzMenuSubMenu* s) { return s->Banner()->SetFont(); }, FindDefaultSetFont("Dft_Font"));
}

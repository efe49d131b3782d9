#pragma once
// The named sets a menu grid paints with. A grid takes each set from its own
// settings when that set is defined, else from the nearest enclosing grid
// that defines it, else from a default set; so one setting on the root
// styles every submenu that names none of its own.
class TQzMenuItem;
class TQzSetBackGround;
class TQzSetColor;
class TQzSetFont;

TQzSetBackGround* GridBackGround(TQzMenuItem* g);
// Nil when no grid on the way names a band: no band is painted.
TQzSetBackGround* GridBandBackGround(TQzMenuItem* g);
// The item's own selection background, else the grids'.
TQzSetBackGround* ItemSelectionBackGround(TQzMenuItem* item, TQzMenuItem* g);
TQzSetColor* GridColSelBox(TQzMenuItem* g);
TQzSetColor* GridColText(TQzMenuItem* g);
TQzSetColor* GridColLight(TQzMenuItem* g);
TQzSetColor* GridColShadow(TQzMenuItem* g);
TQzSetColor* GridColAccelChar(TQzMenuItem* g);
TQzSetColor* GridColSelected(TQzMenuItem* g);
// Nil when none is named: shortcuts take the item's text colour.
TQzSetColor* GridColShortCut(TQzMenuItem* g);
TQzSetFont* GridFont(TQzMenuItem* g);
TQzSetColor* GridLineColor(TQzMenuItem* g);
// Nil when none is named: separators are drawn as a sunken groove.
TQzSetColor* GridSeparatorColor(TQzMenuItem* g);
TQzSetBackGround* BannerBackGround(TQzMenuItem* g);
TQzSetColor* BannerColText(TQzMenuItem* g);
TQzSetColor* BannerColShadow(TQzMenuItem* g);
TQzSetFont* BannerFont(TQzMenuItem* g);

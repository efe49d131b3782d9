/*
 * Paints menu grids: background, borders, banner, items, separators and panel buttons.
 * PaintBackground builds a bitmap kept in the grid's state and reuses it while the size and the
 * choice of baked-in items stay the same. PaintGrid draws that bitmap, then composes each visible
 * item in a small bitmap of its own over a copy of the background, so nothing half-painted reaches
 * the window. PaintMenuItem collects an item's look once and hands it to the steps for selection,
 * image, caption, shortcut and arrow, which must run in that order. ScrollGridTo prepares a whole
 * frame first and has PaintGrid show it in one go.
 */
#include "lib/controls/menu_paint.h"

#include <algorithm>
#include <cmath>

#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_frames.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_parent_background.h"
#include "lib/drawing/draw_shape_painters.h"
#include "lib/drawing/draw_text.h"
#include "lib/controls/menu_engine.h"
#include "lib/controls/menu_grid.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/menu_layout.h"
#include "lib/controls/menu_sets.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "platform/controls/core/win_control.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/rtl/shortcuts.h"
#include "platform/rtl/text.h"
#include "platform/windows/windows.h"

namespace {

// The result of the lookup is used at once, so the name must be that of an existing default
// colour.
TColor Dft(const char* name) { return FindDefaultSetColor(name)->GetColor(); }

void Raised(TCanvas& canvas, const TRect& r, const char* light) {
    DrawFrame3D(canvas, r, Dft(light), Dft("Dft_3DShadow"), false);
}
// Takes the same two colours as Raised; the last flag alone turns the frame inwards.
void Sunken(TCanvas& canvas, const TRect& r, const char* light) {
    DrawFrame3D(canvas, r, Dft(light), Dft("Dft_3DShadow"), true);
}
// With light and shadow the same colour, the 3D frame becomes a plain box.
void SingleFrame(TCanvas& canvas, const TRect& r, TColor color) { DrawFrame3D(canvas, r, color, color, false); }
// A 2-pixel sunken strip.
void Groove(TCanvas& canvas, const TRect& r) { DrawFrame3D(canvas, r, Dft("Dft_3DShadow"), Dft("Dft_3DLight"), false); }

// Maps the menu's own pen styles to the canvas ones; a value outside the list falls through to a
// solid pen.
TPenStyle PenStyleOf(TQzPenStyle style) {
    switch (style) {
        case pesClear: return psClear;
        case pesSolid: return psSolid;
        case pesDash: return psDash;
        case pesDot: return psDot;
        case pesDashDot: return psDashDot;
        case pesDashDotDot: return psDashDotDot;
    }
    return psSolid;
}

// The end point itself is not drawn, as usual with LineTo, so callers that need it pass a point
// one pixel further.
void Line(TCanvas& canvas, TColor color, TQzPenStyle style, int width, TPoint from, TPoint to) {
    TCanvasGuard guard(canvas);
    canvas.Pen()->SetColor(color);
    canvas.Pen()->SetStyle(PenStyleOf(style));
    canvas.Pen()->SetWidth(width);
    canvas.MoveTo(from.X, from.Y);
    canvas.LineTo(to.X, to.Y);
}

// An inverted rectangle counts as empty too, which matters because Shrunk can produce one.
bool IsEmptyRect(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

// Does not clamp: a rectangle 10 wide shrunk by 6 gives Left 6 and Right 4, which IsEmptyRect then
// reports as empty.
TRect Shrunk(TRect r, int dx, int dy) { return TRect{r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy}; }

// The arrow triangle of side `a` centred in `box`.
void Arrow(TCanvas& canvas, const TRect& box, int a, int direction, TColor color) {
    // The halves round down. For a = 7 in a 16 by 16 box at the origin, x and y are 4 and h is 3,
    // so the right arrow has the corners (4,4), (7,7) and (4,10).
    const int x = box.Left + (box.Width() - a) / 2, y = box.Top + (box.Height() - a) / 2, h = a / 2;
    TPoint points[3];
    switch (direction) {
        case 0: points[0] = {x, y}, points[1] = {x + h, y + h}, points[2] = {x, y + a - 1}; break;       // right
        case 1: points[0] = {x, y}, points[1] = {x + h, y + h}, points[2] = {x + a - 1, y}; break;       // down
        case 2: points[0] = {x + h, y}, points[1] = {x, y + h}, points[2] = {x + h, y + a - 1}; break;   // left
        default: points[0] = {x, y + h}, points[1] = {x + h, y}, points[2] = {x + a - 1, y + h}; break;  // up
    }
    // Pen and brush get the same colour, so that outline and filling make one solid triangle.
    TCanvasGuard guard(canvas);
    canvas.Pen()->SetColor(color);
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(color);
    canvas.Polygon(points);
}

// The painting insets of a grid: frame and margins, and the banner's side.
TRect PaintingInsets(TQzMenuItem* g) {
    TQzMenuGridState& s = g->Grid();
    TQzMenuSubMenu* sm = g->SubMenu();
    const int bw = MenuBorderWidth(GridBorderStyle(g));
    TRect insets{bw + sm->MarginLeftRight(), bw + sm->MarginTopBottom(), bw + sm->MarginLeftRight(),
                 bw + sm->MarginTopBottom()};
    TQzMenuBanner* banner = sm->Banner();
    // The banner takes its size plus a gap of 2 pixels from its own side. With a border of 1, a
    // margin of 2 and a left banner 20 wide, the left inset is 1 + 2 + 20 + 2 = 25.
    if (banner->Visible()) switch (banner->Alignment()) {
            case albLeft: insets.Left += s.BannerWidth + 2; break;
            case albRight: insets.Right += s.BannerWidth + 2; break;
            case albTop: insets.Top += s.BannerHeight + 2; break;
            case albBottom: insets.Bottom += s.BannerHeight + 2; break;
        }
    return insets;
}

// Cuts the banner's strip from one side of the area inside border and margins; the strip runs the
// whole length of that side. `content` must already exclude the popup's shadow, or a right or
// bottom banner would land on it.
void PaintBanner(TQzMenuItem* g, TCanvas& canvas, const TRect& content) {
    TQzMenuGridState& s = g->Grid();
    TQzMenuSubMenu* sm = g->SubMenu();
    TQzMenuBanner* banner = sm->Banner();
    const int bw = MenuBorderWidth(GridBorderStyle(g));
    const TRect inner{content.Left + bw + sm->MarginLeftRight(), content.Top + bw + sm->MarginTopBottom(),
                      content.Right - bw - sm->MarginLeftRight(), content.Bottom - bw - sm->MarginTopBottom()};
    TRect r = inner;
    int angle = 0;
    // A banner at the side turns its text: 90 degrees on the left, -90 on the right. One at the
    // top or bottom keeps it level.
    switch (banner->Alignment()) {
        case albLeft: r.Right = r.Left + s.BannerWidth, angle = 90; break;
        case albRight: r.Left = r.Right - s.BannerWidth, angle = -90; break;
        case albTop: r.Bottom = r.Top + s.BannerHeight; break;
        case albBottom: r.Top = r.Bottom - s.BannerHeight; break;
    }
    // The frame is drawn first and the rectangle then shrinks by a pixel, so that the background
    // filled next does not paint over it.
    if (banner->BorderStyle() == bosSingle) {
        SingleFrame(canvas, r, Dft("Dft_ColBox"));
        r = Shrunk(r, 1, 1);
    } else if (banner->BorderStyle() == bos3D) {
        Raised(canvas, r, "Dft_3DLight");
        r = Shrunk(r, 1, 1);
    }
    FillBackGround(canvas, r, BannerBackGround(g));
    const int frame = MenuBorderWidth(banner->BorderStyle());
    const int across = frame + banner->MarginLeftRight(), along = frame + banner->MarginTopBottom();
    // The margins follow the text, not the screen: on a turned banner MarginLeftRight applies at
    // the top and bottom, where the text starts and ends.
    TRect box = angle == 0 ? TRect{r.Left + across, r.Top + along, r.Right - across, r.Bottom - along}
                           : TRect{r.Left + along, r.Top + across, r.Right - along, r.Bottom - across};
    TQzTextOptions options;
    options.Angle = angle;
    options.Width = banner->Width();
    // Along a turned text, left and right are its start and end.
    options.Alignment = banner->TextAlignment();
    // Text at 90 degrees reads upwards, so its start is at the bottom: left alignment becomes the
    // bottom layout.
    if (angle == 90)
        options.Layout = banner->TextAlignment() == aliLeft    ? layBottom
                         : banner->TextAlignment() == aliRight ? layTop
                                                               : layCenter;
    // Text at -90 degrees reads downwards, so the two ends change places compared with the case
    // above.
    if (angle == -90)
        options.Layout = banner->TextAlignment() == aliLeft    ? layTop
                         : banner->TextAlignment() == aliRight ? layBottom
                                                               : layCenter;
    TRect out;
    DrawCaption(canvas, box, banner->FontStyle(), out, banner->Text(), BannerFont(g), BannerColText(g),
                BannerColShadow(g), nullptr, false, banner->Spacing3D(), true, false, options);
}

// The buttons' zone lies within the grid's insets: on a bar it starts where the right inset does,
// in a popup it ends where the top inset does. A bar 300 wide with InsetRight 60 and ZoneSize 55
// gives a zone from 240 to 295.
TRect ZoneRect(TQzMenuItem* g, int width, int height) {
    TQzMenuGridState& s = g->Grid();
    // ButtonsInfo must exist here; PaintBackground checks it before it calls PaintZone.
    const TQzMenuButtonsInfo& info = *s.ButtonsInfo;
    if (s.Horizontal)
        return TRect{width - s.InsetRight, s.InsetTop, width - s.InsetRight + info.ZoneSize, height - s.InsetBottom};
    return TRect{s.InsetLeft, s.InsetTop - info.ZoneSize, s.InsetLeft + info.ZoneAcross, s.InsetTop};
}

void PaintZone(TQzMenuItem* g, TCanvas& canvas, int width, int height) {
    TQzMenuPanelButtons* pb = g->Menu()->PanelButtons();
    TRect zone = ZoneRect(g, width, height);
    // An undefined background leaves the grid's own background showing in the zone.
    if (pb->SetBackGround()->IsDefined()) FillBackGround(canvas, zone, pb->SetBackGround());
    if (pb->BorderStyle() == bosSingle) SingleFrame(canvas, zone, Dft("Dft_ColBox"));
    else if (pb->BorderStyle() == bos3D) Raised(canvas, zone, "Dft_3DLight");
}

// Paints a child into its own bitmap over its part of the cached background.
void PaintChildThrough(TQzMenuItem* g, int index, TCanvas& canvas, TBitmap* background, const TRect& r) {
    // The item is painted at the origin of its bitmap, so PaintMenuItem must work from the
    // rectangle it is given and not from the item's place in the grid.
    TBitmap item;
    item.SetSize(r.Width(), r.Height());
    // The copy comes first, since an item paints just parts of its rectangle and the rest has to
    // show the grid's background.
    if (background) item.Canvas()->CopyRect(TRect{0, 0, r.Width(), r.Height()}, background->Canvas(), r);
    PaintMenuItem(g, index, *item.Canvas(), TRect{0, 0, r.Width(), r.Height()});
    canvas.Draw(r.Left, r.Top, &item);
}

void PaintButtonThrough(TQzMenuItem* g, int button, TCanvas& canvas, TBitmap* background, const TRect& r) {
    // A button with no room in the layout has nothing to paint, and a bitmap cannot take a
    // negative size.
    if (IsEmptyRect(r)) return;
    TBitmap bitmap;
    bitmap.SetSize(r.Width(), r.Height());
    if (background) bitmap.Canvas()->CopyRect(TRect{0, 0, r.Width(), r.Height()}, background->Canvas(), r);
    PaintPanelButton(g, button, *bitmap.Canvas(), TRect{0, 0, r.Width(), r.Height()});
    canvas.Draw(r.Left, r.Top, &bitmap);
}

bool Intersects(const TRect& a, const TRect& b) {
    // Rectangles that merely touch do not intersect, as Right and Bottom lie just outside the
    // rectangle.
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Leaves out items scrolled wholly out of `inner`. An item partly inside is painted whole, so
// PaintGrid and ScrollGridTo set a clip region before they call this.
void PaintItems(TQzMenuItem* g, TCanvas& canvas, TBitmap* background, const TRect& inner) {
    for (int i = 0; i < g->Count(); ++i) {
        if (!g->Items(i)->IsShown()) continue;
        const TRect r = ShiftedItemRect(g, i);
        if (Intersects(r, inner)) PaintChildThrough(g, i, canvas, background, r);
    }
}

void PaintButtons(TQzMenuItem* g, TCanvas& canvas, TBitmap* background) {
    const TQzMenuButtonsInfo* info = g->Grid().ButtonsInfo.get();
    if (!info) return;
    // Relies on the button values being consecutive, with the window buttons before mpbBack and
    // the two scroll buttons from there on.
    for (int b = mpbMinimize; b <= mpbForward; ++b) {
        // The two groups are shown independently: scroll buttons when the grid scrolls, window
        // buttons when the bar carries them.
        const bool shown = b >= mpbBack ? info->HasScroll : info->HasMdi;
        if (shown) PaintButtonThrough(g, b, canvas, background, info->Rects[b]);
    }
}

// The strip a separator's line or groove runs along; beside an image band
// of a popup, the band is filled and the strip starts past it.
TRect PaintMenuSeparatorBand(TQzMenuItem* g, TQzMenuItem* c, TCanvas& canvas, const TRect& r) {
    TQzMenuGridState& s = g->Grid();
    TQzMenuChildState& l = c->Layout();
    TQzMenuSubMenu* sm = g->SubMenu();
    TQzMenuImages* images = sm->Images();
    const int mw = sm->MarginItemLeftRight(), mh = sm->MarginItemTopBottom();
    if (s.Horizontal) {
        // Centres the 2-pixel strip on the measured width: an item 8 wide gets columns 3 and 4.
        const int x = r.Left + l.ItemWidth / 2 - 1;
        return TRect{x, r.Top + mh, x + 2, r.Bottom - mh};
    }
    // Uses the measured height, as the bar case uses the width: for a height of 8 the strip covers
    // rows 3 and 4.
    const int y = r.Top + l.ItemHeight / 2 - 1;
    TRect strip{r.Left + mw, y, r.Right - mw, y + 2};
    // With BandBreaks set the band is interrupted at separators, so nothing is filled and the
    // strip keeps its whole length.
    if (images->Visible() && !images->BandBreaks() && (images->Layout() == iclLeft || images->Layout() == iclRight)) {
        // For images 16 wide with a spacing of 4, the band is 22 wide and the strip starts at 27,
        // which is 5 pixels past the band.
        const int band = images->Width() + 6;
        TRect bandRect = images->Layout() == iclLeft ? TRect{r.Left + mw, r.Top, r.Left + mw + band, r.Bottom}
                                                     : TRect{r.Right - mw - band, r.Top, r.Right - mw, r.Bottom};
        // Without a band colour nothing is filled, yet the strip still starts past the image
        // column, in line with the captions.
        if (TQzSetBackGround* bg = GridBandBackGround(g)) FillBackGround(canvas, bandRect, bg);
        const int skip = images->Width() + images->Spacing() + 7;
        if (images->Layout() == iclLeft) strip.Left = r.Left + mw + skip;
        else strip.Right = r.Right - mw - skip;
    }
    return strip;
}

void PaintMenuSeparator(TQzMenuItem* g, TQzMenuItem* c, TCanvas& canvas, const TRect& r) {
    const TRect strip = PaintMenuSeparatorBand(g, c, canvas, r);
    // No separator colour means the classic groove; the pen's style, width and margin count just
    // when there is a colour.
    TQzSetColor* color = GridSeparatorColor(g);
    if (!color) {
        Groove(canvas, strip);
        return;
    }
    TQzMenuSeparators* pen = g->SubMenu()->Separators();
    // A wide pen is centred on its path, so the path moves in by half the width. A pen of 3 moves
    // by 1 and covers the strip's pixels 0 to 2.
    const int offset = pen->Width() / 2, margin = pen->Margin();
    if (g->Grid().Horizontal)
        Line(canvas, color->GetColor(), pen->Style(), pen->Width(), TPoint{strip.Left + offset, strip.Top + margin},
             TPoint{strip.Left + offset, strip.Bottom - margin});
    else
        Line(canvas, color->GetColor(), pen->Style(), pen->Width(), TPoint{strip.Left + margin, strip.Top + offset},
             TPoint{strip.Right - margin, strip.Top + offset});
}

// The line between two items goes before the second; the item keeps what
// the line leaves of its rectangle.
void PaintMenuLineBefore(TQzMenuItem* g, TCanvas& canvas, TRect& r) {
    TQzMenuLines* lines = g->SubMenu()->Lines();
    const int w = lines->Width(), offset = w / 2, margin = lines->Margin();
    const TColor color = GridLineColor(g)->GetColor();
    if (g->Grid().Horizontal) {
        Line(canvas, color, lines->Style(), w, TPoint{r.Left + offset, r.Top + margin},
             TPoint{r.Left + offset, r.Bottom - margin});
        // `r` belongs to the caller: whatever is painted after this, selection included, starts
        // past the line.
        r.Left += w;
    } else {
        Line(canvas, color, lines->Style(), w, TPoint{r.Left + margin, r.Top + offset},
             TPoint{r.Right - margin, r.Top + offset});
        r.Top += w;
    }
}

// What the steps of painting one item share.
struct TMenuItemLook {
    // Size of the image box, filled in by MenuImageBox along with ImageBox.
    TSize Box{};
    bool ImageBox = false;
    bool Selected = false;
    bool CanExecute = false;
    // Also true for a checked item without an image, which shows a check or radio mark instead.
    bool HasImage = false;
    TQzFontStyle FontStyle = fosNormal;
    // The three colour sets stay nil until SelectFontStyleColors has run, which is after the
    // selection and the image are painted; those steps must not use them.
    TQzSetColor* TextSet = nullptr;
    TQzSetColor* ShadowSet = nullptr;
    TQzSetColor* AccelSet = nullptr;
};

// Unless the images are selected too, the selection leaves out the image box.
TRect MenuSelectionRect(TQzMenuItem* g, const TRect& r, const TMenuItemLook& look) {
    TQzMenuSubMenu* sm = g->SubMenu();
    TQzMenuImages* images = sm->Images();
    const int mw = sm->MarginItemLeftRight(), mh = sm->MarginItemTopBottom();
    TRect sel = r;
    // An item with an empty image box is selected over its whole rectangle, because there is no
    // image to leave out.
    if (images->Visible() && !images->BGSelected() && look.ImageBox && look.HasImage) {
        switch (images->Layout()) {
            // With a margin of 2 and a box 22 wide, the selection starts 25 pixels in, one pixel
            // past the box.
            case iclLeft: sel.Left += mw + look.Box.cx + 1; break;
            case iclRight: sel.Right -= mw + look.Box.cx + 1; break;
            case iclTop: sel.Top += look.Box.cy + mh + 1; break;
            case iclBottom: sel.Bottom -= look.Box.cy + mh + 1; break;
            // An overlaid image shares its place with the text, so there is no side to cut off.
            case iclOverlay: break;
        }
    }
    return sel;
}

void PaintMenuSelection(TQzMenuItem* g, TQzMenuItem* c, TCanvas& canvas, const TRect& r, const TMenuItemLook& look) {
    TQzMenuTexts* texts = g->SubMenu()->Texts();
    const TRect sel = MenuSelectionRect(g, r, look);
    // Other font styles leave the background unfilled; their selection shows in the bevel and the
    // text colours.
    const bool filled = texts->FontStyle() == fosNormal || texts->FontStyle() == fos3D;
    // A caption of nothing but spaces counts as empty and is filled only if SelectedEmptyCaption
    // asks for it.
    if (filled && (texts->SelectedEmptyCaption() || !Trim(c->Caption()).empty()))
        FillBackGround(canvas, sel, ItemSelectionBackGround(c, g));
    // The bevel comes after the filling, which would otherwise cover it, and is drawn even where
    // the filling was left out.
    switch (texts->SelBvStyle()) {
        case besSingle: SingleFrame(canvas, sel, GridColSelBox(g)->GetColor()); break;
        case bes3DTop: Raised(canvas, sel, "Dft_3DMLight"); break;
        case bes3DBottom: Sunken(canvas, sel, "Dft_3DMLight"); break;
        case besNone: break;
    }
}

// The item's rectangle less its margins, no longer across than the item
// measured: the shortcut and arrow columns lie beyond it.
TRect MenuContentRect(TQzMenuItem* g, TQzMenuItem* c, const TRect& r) {
    TQzMenuSubMenu* sm = g->SubMenu();
    TQzMenuChildState& l = c->Layout();
    TRect content = Shrunk(r, sm->MarginItemLeftRight(), sm->MarginItemTopBottom());
    // In a popup row 200 wide with margins of 4, 192 remain; an item measured at 120 keeps 120,
    // and the other 72 go to the shortcut and the arrow. On a bar the same limit applies to the
    // height.
    if (g->Grid().Horizontal) content.Bottom = std::min(content.Bottom, content.Top + l.ItemHeight);
    else content.Right = std::min(content.Right, content.Left + l.ItemWidth);
    return content;
}

// An unselected item's image band runs the item's whole side; the image box
// inside it leaves a pixel to the band.
TRect PaintMenuImageBand(TQzMenuItem* g, TCanvas& canvas, const TRect& r, const TRect& imageRect, bool selected) {
    TRect imageBoxRect = imageRect;
    TQzSetBackGround* band = GridBandBackGround(g);
    // A selected item gets no band, so that the selection is not covered, and its image box keeps
    // the full size.
    if (!band || selected) return imageBoxRect;
    TRect bandRect = imageBoxRect;
    switch (g->SubMenu()->Images()->Layout()) {
        case iclLeft:
        case iclRight:
            // Stretching the band to the item's top and bottom joins it to the bands of the rows
            // above and below, so that they read as one column.
            bandRect.Top = r.Top, bandRect.Bottom = r.Bottom;
            imageBoxRect = Shrunk(imageBoxRect, 1, 0);
            break;
        case iclTop:
        case iclBottom:
            bandRect.Left = r.Left, bandRect.Right = r.Right;
            imageBoxRect = Shrunk(imageBoxRect, 0, 1);
            break;
        // An overlaid image has no column to run along: the band covers just the image box.
        case iclOverlay: imageBoxRect = Shrunk(imageBoxRect, 1, 1); break;
    }
    FillBackGround(canvas, bandRect, band);
    return imageBoxRect;
}

// A checker of button face and white marks a checked image; a selected
// one shows the selection through the white squares.
void PaintMenuCheckedBack(TCanvas& canvas, const TRect& imageBoxRect, bool selected) {
    // The system colour is resolved once, before the loop over the pixels.
    const TColor face = ColorToRGB(clBtnFace);
    for (int y = imageBoxRect.Top; y < imageBoxRect.Bottom; ++y)
        for (int x = imageBoxRect.Left; x < imageBoxRect.Right; ++x) {
            // Squares alternate by the parity of x + y: (0,0) is button face, (1,0) and (0,1) are
            // white.
            const bool white = ((x + y) & 1) != 0;
            if (white && selected) continue;
            canvas.SetPixels(x, y, white ? clWhite : face);
        }
    // The frame goes on last, since the checker fills the box up to its edges.
    Sunken(canvas, imageBoxRect, "Dft_3DLight");
}

void PaintMenuImageBevel(TQzMenuItem* g, TCanvas& canvas, const TRect& imageBoxRect) {
    switch (g->SubMenu()->Images()->SelBvStyle()) {
        case besSingle: SingleFrame(canvas, imageBoxRect, Dft("Dft_ColBox")); break;
        case bes3DTop: Raised(canvas, imageBoxRect, "Dft_3DMLight"); break;
        case bes3DBottom: Sunken(canvas, imageBoxRect, "Dft_3DMLight"); break;
        case besNone: break;
    }
}

// An item without an image of its own shows the check or radio mark.
TQzMemoryImage* MenuItemImage(TQzMenuItem* g, TQzMenuItem* c, const TMenuItemLook& look) {
    TQzMenuImages* images = g->SubMenu()->Images();
    // The selected image takes precedence even over a check mark, but a disabled item keeps its
    // normal one.
    if (look.Selected && look.CanExecute && c->ImageSelected()->IsDefined()) return c->ImageSelected();
    // Reached just when HasImage is set, so an item whose image is empty must be a checked one
    // here.
    if (!c->Image()->IsDefined() || c->Image()->IsEmpty())
        return c->RadioItem() ? images->RadioCheck() : images->Checked();
    return c->Image();
}

void PaintMenuImageColumn(TQzMenuItem* g, TQzMenuItem* c, TCanvas& canvas, const TRect& r, const TRect& imageRect,
                          const TMenuItemLook& look) {
    // The band comes before the test for an image: items without one still need their piece of the
    // column, or it would have gaps.
    const TRect imageBoxRect = PaintMenuImageBand(g, canvas, r, imageRect, look.Selected);
    if (!look.HasImage) return;
    // The checked look wins over the bevel; a selected checked item shows its selection through
    // the checker instead.
    if (c->Checked()) PaintMenuCheckedBack(canvas, imageBoxRect, look.Selected);
    else if (look.Selected) PaintMenuImageBevel(g, canvas, imageBoxRect);
    TQzMenuImages* images = g->SubMenu()->Images();
    TRect out;
    // The 2 pixels on each side keep the image clear of the frame around its box.
    DrawMemoryImage(canvas, Shrunk(imageBoxRect, 2, 2), MenuItemImage(g, c, look), out,
                    images->SelShadow() && look.Selected, images->Height(), images->Width(), images->Stretch(),
                    images->Transparent(), look.CanExecute ? istUp : istDisabled, false);
}

void PaintMenuCaption(TQzMenuItem* g, TQzMenuItem* c, TCanvas& canvas, const TRect& textRect,
                      const TMenuItemLook& look) {
    TQzMenuTexts* texts = g->SubMenu()->Texts();
    TQzTextOptions options;
    options.Alignment = texts->Alignment();
    options.Layout = texts->Layout();
    options.Angle = texts->Angle();
    options.Width = texts->Width();
    TRect box = textRect;
    // A fixed text width replaces the laid-out one, counted from the left edge; zero keeps the
    // layout's width.
    if (texts->Width() > 0) box.Right = box.Left + texts->Width();
    TRect out;
    DrawCaption(canvas, box, look.FontStyle, out, c->Caption(), GridFont(g), look.TextSet, look.ShadowSet,
                look.AccelSet, false, texts->Spacing3D(), look.CanExecute, look.Selected, options);
}

// The shortcut goes in its column past the caption: below it on a bar,
// beside it in a popup. It greys with an item that opens a submenu.
void PaintMenuShortCut(TQzMenuItem* g, TQzMenuItem* c, TCanvas& canvas, const TRect& r, const TRect& content,
                       const TMenuItemLook& look) {
    TQzMenuGridState& s = g->Grid();
    TQzMenuChildState& l = c->Layout();
    TQzMenuSubMenu* sm = g->SubMenu();
    TQzMenuTexts* texts = sm->Texts();
    const int mw = sm->MarginItemLeftRight();
    TQzSetColor* shortCutSet = GridColShortCut(g);
    // The colour falls back in steps: the shortcut colour, then the one chosen for the caption,
    // then the grid's text colour. Hence a selected item's shortcut follows the caption unless it
    // has a colour of its own.
    if (!shortCutSet) shortCutSet = look.TextSet ? look.TextSet : GridColText(g);
    TRect sc;
    TQzTextOptions options;
    options.Layout = layCenter;
    if (s.Horizontal) {
        // Bottom depends on Top and is set on the next line. With content from 2, an item height
        // of 18, a spacing of 3 and characters 13 high, the shortcut runs from 23 to 36.
        sc = TRect{content.Left, content.Top + l.ItemHeight + texts->SpacingShortCuts(), r.Right - mw, 0};
        sc.Bottom = sc.Top + s.CharHeight;
        options.Alignment = aliCenter;
    } else {
        // In a popup the box takes the row's full height and the centred layout places the text in
        // it.
        sc = TRect{content.Left + l.ItemWidth + texts->SpacingShortCuts(), r.Top, r.Right - mw, r.Bottom};
    }
    TRect out;
    DrawCaption(canvas, sc, fosNormal, out, ShortCutToText(c->ShortCut()), GridFont(g), shortCutSet, nullptr, nullptr,
                false, texts->Spacing3D(), look.CanExecute && c->Count() == 0, false, options);
}

// The submenu arrow points down on a bar, right in a popup.
void PaintMenuArrow(TQzMenuItem* g, TCanvas& canvas, const TRect& r, const TMenuItemLook& look) {
    TQzMenuGridState& s = g->Grid();
    // The arrow has a margin on both sides: a size of 7 with margins of 4 takes 15 pixels at the
    // item's far edge.
    const int a = s.ArrowSize, span = a + 2 * g->SubMenu()->MarginArrows();
    // Uses the caption's colour, so the arrow changes with the selection. It therefore has to be
    // painted after SelectFontStyleColors.
    const TColor color = (look.TextSet ? look.TextSet : GridColText(g))->GetColor();
    if (s.Horizontal) Arrow(canvas, TRect{r.Left, r.Bottom - span, r.Right, r.Bottom}, a, 1, color);
    else Arrow(canvas, TRect{r.Right - span, r.Top, r.Right, r.Bottom}, a, 0, color);
}

TSize ClientSize(TQzMenuItem* g) {
    TWinControl* window = g->Grid().GridWindow;
    // Before the grid has a window, its measured content size stands in, so a background can be
    // painted ahead of opening.
    if (!window) return TSize{g->Grid().ContentWidth, g->Grid().ContentHeight};
    return TSize{window->ClientWidth(), window->ClientHeight()};
}

}  // namespace

// Rebuilds the grid's cached bitmap unless it already matches in size and in `withItems`. A change
// of colours, captions or items is not noticed here: whoever makes one must reset GridBitmap
// first.
void PaintBackground(TQzMenuItem* g, int width, int height, bool withItems) {
    TQzMenuGridState& s = g->Grid();
    if (s.GridBitmap && s.GridBitmap->Width() == width && s.GridBitmap->Height() == height &&
        s.GridBitmapWithItems == withItems)
        return;
    // Dropped before the size test, so an empty size leaves nil and not a stale bitmap; PaintGrid
    // and ScrollGridTo check for that.
    s.GridBitmap.reset();
    if (width <= 0 || height <= 0) return;
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    TCanvas& canvas = *bitmap->Canvas();
    TQzCustomMenu* menu = g->Menu();
    const bool barRoot = g->IsBarRoot();
    TRect content{0, 0, width, height};
    // The whole bitmap takes the shadow colour and the content then covers all but 2 pixels at the
    // right and bottom. A popup of 100 by 50 has its content in 98 by 48.
    if (!barRoot && menu && menu->Shadow()) {
        canvas.Brush()->SetColor(Dft("Dft_ColShadow"));
        canvas.FillRect(content);
        content = TRect{0, 0, width - 2, height - 2};
    }
    // A bar lies on its form, so it is painted together with what is behind it; popups fill their
    // own background.
    if (barRoot && s.GridWindow)
        DrawParentBackGround(canvas, content, TRect{}, s.GridWindow, false, false, GridBackGround(g),
                             menu->Transparent());
    else FillBackGround(canvas, content, GridBackGround(g));
    const TQzBorderStyle style = GridBorderStyle(g);
    // A 3D border is raised on a popup and sunken on a bar. The colour of a single border comes
    // from the menu, or from the defaults without one.
    if (style == bosSingle) SingleFrame(canvas, content, menu ? menu->SetColBox()->GetColor() : Dft("Dft_ColBox"));
    else if (style == bos3D) DrawFrame3D(canvas, content, Dft("Dft_3DLight"), Dft("Dft_3DShadow"), barRoot);

    const TRect insets = PaintingInsets(g);
    TQzMenuSubMenu* sm = g->SubMenu();
    int previous = -1;
    for (int i = 0; i < g->Count(); ++i) {
        TQzMenuItem* c = g->Items(i);
        if (!c->IsShown()) continue;
        const TRect r = ShiftedItemRect(g, i);
        // A groove needs a shown item before it, and the two must really lie in different columns
        // (or rows, on a bar). With r.Left at 120 and a spacing of 4, it covers 114 to 116.
        if (previous >= 0 && c->Break() == mbrBarBreak) {
            const TRect p = ShiftedItemRect(g, previous);
            if (!s.Horizontal && r.Left > p.Left)
                Groove(canvas, TRect{r.Left - sm->SpacingBreaksVert() - 2, insets.Top, r.Left - sm->SpacingBreaksVert(),
                                     content.Bottom - insets.Bottom});
            else if (s.Horizontal && r.Top > p.Top)
                Groove(canvas, TRect{insets.Left, r.Top - sm->SpacingBreaksHorz() - 2, content.Right - insets.Right,
                                     r.Top - sm->SpacingBreaksHorz()});
        }
        // Hidden items were skipped above, so this is the last shown one.
        previous = i;
    }
    if (sm->Banner()->Visible()) PaintBanner(g, canvas, content);
    if (s.ButtonsInfo && menu) {
        PaintZone(g, canvas, width, height);
        if (withItems) {
            // Brings the buttons' state up to date before it is fixed in the bitmap. Without items
            // the buttons are left out too, and PaintGrid adds them on each paint.
            UpdatePanelButtons(g);
            PaintButtons(g, canvas, nullptr);
        }
    }
    if (withItems) {
        // The bitmap must not hold a highlight, which would stay behind when the pointer moves on;
        // both indexes are put back afterwards.
        const int saved = s.HotIndex, savedHover = s.HoverIndex;
        s.HotIndex = s.HoverIndex = -1;
        // The bitmap serves as source and target at once. That works because each item copies its
        // own part before it is drawn back.
        PaintItems(g, canvas, bitmap.get(),
                   TRect{insets.Left, insets.Top, width - insets.Right, height - insets.Bottom});
        s.HotIndex = saved;
        s.HoverIndex = savedHover;
    }
    // Stored when complete, so the state never holds a half-painted bitmap.
    s.GridBitmap = std::move(bitmap);
    s.GridBitmapWithItems = withItems;
}

void PaintGrid(TQzMenuItem* g, TCanvas& canvas) {
    TQzMenuGridState& s = g->Grid();
    const TSize client = ClientSize(g);
    // Set during the forced repaint in ScrollGridTo; that frame already has everything, buttons
    // included. This test comes first because the frame replaces all other painting.
    if (s.ScrollFrame) {
        canvas.Draw(0, 0, s.ScrollFrame);
        return;
    }
    // While the grid opens, the bitmap alone is drawn, so items appear just when it was built with
    // them.
    if (s.Animating) {
        if (!s.GridBitmap) return;
        // The part not yet revealed, in height for directions 0 and 1, in width for the others. At
        // a height of 200 with 50 revealed it is 150: direction 0 draws at -150 and shows the
        // bitmap's last 50 rows at the top, direction 1 draws at 150 and shows its first 50 at the
        // bottom.
        const int hidden = (s.OpenDirection <= 1 ? client.cy : client.cx) - s.RevealedExtent;
        switch (s.OpenDirection) {
            case 0: canvas.Draw(0, -hidden, s.GridBitmap.get()); break;
            case 1: canvas.Draw(0, hidden, s.GridBitmap.get()); break;
            case 2: canvas.Draw(hidden, 0, s.GridBitmap.get()); break;
            default: canvas.Draw(-hidden, 0, s.GridBitmap.get()); break;
        }
        return;
    }
    if (!s.GridOpen) return;
    // Passing the bitmap's own flag back keeps whichever kind is cached; here just a missing
    // bitmap or a new size causes a rebuild.
    PaintBackground(g, client.cx, client.cy, s.GridBitmapWithItems);
    if (!s.GridBitmap) return;
    canvas.Draw(0, 0, s.GridBitmap.get());
    const TRect inner = InnerRect(g);
    {
        // The clip cuts off items scrolled partly out of view, which would otherwise run over the
        // border or the banner. The guard's scope ends before the buttons are painted.
        TCanvasGuard guard(canvas, true);
        IntersectClipRect(canvas.Handle(), inner.Left, inner.Top, inner.Right, inner.Bottom);
        PaintItems(g, canvas, s.GridBitmap.get(), inner);
    }
    PaintButtons(g, canvas, s.GridBitmap.get());
}

// Paints one child into `r`, in the canvas's own coordinates. `r` is a copy, so the strip taken by
// a line before the item does not reach the caller.
void PaintMenuItem(TQzMenuItem* g, int index, TCanvas& canvas, TRect r) {
    TQzMenuItem* c = g->Items(index);
    // A separator has no caption, image or state, and its strip needs the whole rectangle, so it
    // leaves before the line is taken off.
    if (c->IsSeparator()) {
        PaintMenuSeparator(g, c, canvas, r);
        return;
    }
    TQzMenuGridState& s = g->Grid();
    TQzMenuSubMenu* sm = g->SubMenu();
    TQzMenuImages* images = sm->Images();
    TQzMenuTexts* texts = sm->Texts();
    if (c->Layout().LineBefore) PaintMenuLineBefore(g, canvas, r);
    TMenuItemLook look;
    look.ImageBox = MenuImageBox(g, c, look.Box);
    // The hot item gets the full selection, the one at HoverIndex just a raised frame.
    // PaintBackground sets both indexes to -1 to have neither.
    look.Selected = index == s.HotIndex;
    look.CanExecute = c->CanExecute();
    look.HasImage = !c->Image()->IsEmpty() || c->Checked();
    if (index == s.HoverIndex) Raised(canvas, r, "Dft_3DMLight");
    if (look.Selected) PaintMenuSelection(g, c, canvas, r, look);

    const TRect content = MenuContentRect(g, c, r);
    // The image rectangle goes in as a bare size at the origin and comes back in its place beside
    // the text.
    TRect imageRect{0, 0, look.ImageBox ? look.Box.cx : 0, look.ImageBox ? look.Box.cy : 0};
    TRect textRect{};
    // The layout works on a copy, since the shortcut is placed from `content` later on.
    TRect all = content;
    CalcImageTextLayout(images->Layout(), true, all, images->Spacing(), texts->Visible(), look.ImageBox, textRect,
                        imageRect);
    if (look.ImageBox && !IsEmptyRect(imageRect)) PaintMenuImageColumn(g, c, canvas, r, imageRect, look);

    look.FontStyle = texts->FontStyle();
    // Chooses the colours for the font style and the selection. Caption, shortcut and arrow all
    // read them, so this has to come before those three.
    SelectFontStyleColors(look.FontStyle, look.TextSet, look.ShadowSet, look.AccelSet, look.Selected, GridColShadow(g),
                          GridColSelected(g), GridColLight(g), GridColAccelChar(g), GridColText(g));
    if (texts->Visible()) PaintMenuCaption(g, c, canvas, textRect, look);
    // A shortcut of zero means that the item has none.
    if (sm->ShowShortCuts() && c->ShortCut()) PaintMenuShortCut(g, c, canvas, r, content, look);
    if (sm->ShowArrows() && c->Count() > 0) PaintMenuArrow(g, canvas, r, look);
}

void PaintPanelButton(TQzMenuItem* g, int button, TCanvas& canvas, TRect r) {
    TQzMenuGridState& s = g->Grid();
    TQzMenuPanelButtons* pb = g->Menu()->PanelButtons();
    const TQzMenuButtonsInfo& info = *s.ButtonsInfo;
    const bool mdi = button <= mpbClose;
    TQzMenuButtonsGroup* group = mdi ? pb->ButtonsMdi() : pb->ButtonsDirection();
    // Each group counts its buttons from 0, so the button's value is reduced by the first value of
    // its group.
    TQzBasicShape* shape = group->Button(mdi ? button - 1 : button - mpbBack);
    const bool enabled = info.Enabled[button];
    // Held names the button the mouse went down on; it looks pressed just while Pressed is set as
    // well.
    const bool pressed = info.Held == button && info.Pressed;
    TQzPenLook pen{group->Pen()->SetColor(), group->Pen()->Style(), group->Pen()->Width()};
    DrawPenBrushShape(canvas, r, group->BorderStyle(), 1, shape->Shape(), shape->Reflection(), shape->Orientation(),
                      pressed, enabled ? group->SetBackGround() : nullptr, nullptr, nullptr, &pen, enabled, pen.Width);
    // Without DefaultDraw the shape is the whole button and no symbol goes on it.
    if (!group->DefaultDraw()) return;
    int d = std::min(r.Width(), r.Height());
    // An even side keeps the symbol's middle on a whole pixel: 17 becomes 16.
    d &= ~1;
    // A pressed button's symbol moves one pixel right and down.
    const int x0 = r.Left + (r.Width() - d) / 2 + (pressed ? 1 : 0);
    const int y0 = r.Top + (r.Height() - d) / 2 + (pressed ? 1 : 0);
    // Places the symbol on a scale of tenths of the side, two tenths in. For d = 20, at(1) is 6,
    // at(3) the middle 10 and at(5) 14; for d = 16 they are 5, 8 and 11.
    auto at = [d](int k) { return static_cast<int>(std::lround(d * (k + 2) / 10.0)); };
    const TColor color = enabled ? group->Pen()->SetColor()->GetColor() : Dft("Dft_3DLight");
    auto line = [&](int ax, int ay, int bx, int by) {
        Line(canvas, color, pesSolid, 1, TPoint{x0 + ax, y0 + ay}, TPoint{x0 + bx, y0 + by});
    };
    switch (button) {
        case mpbMinimize:
            // Two lines on neighbouring rows make the bar 2 pixels thick.
            line(at(1), at(5), at(4), at(5));
            line(at(1), at(5) - 1, at(4), at(5) - 1);
            break;
        case mpbRestore:
            // The first four lines are the visible edges of the window behind; the rest draw the
            // window in front, with a double line as its title. For d = 20 the back one spans 8 to
            // 14 across, the front one 6 to 12.
            line(at(2), at(1), at(5), at(1));
            line(at(5), at(1), at(5), at(4));
            line(at(5), at(4), at(4), at(4));
            line(at(2), at(1), at(2), at(2));
            line(at(1), at(2), at(4), at(2));
            line(at(1), at(2) + 1, at(4), at(2) + 1);
            line(at(1), at(2), at(1), at(5));
            line(at(1), at(5), at(4), at(5));
            line(at(4), at(2), at(4), at(5) + 1);
            break;
        case mpbClose:
            // Each diagonal is drawn twice, a pixel apart, for thickness. The extra 1 at the ends
            // makes up for the end point that a line leaves out.
            line(at(1), at(1), at(5) + 1, at(5) + 1);
            line(at(1) - 1, at(1), at(5), at(5) + 1);
            line(at(1), at(5), at(5) + 1, at(1) - 1);
            line(at(1) - 1, at(5), at(5), at(1) - 1);
            break;
        default: {
            const bool back = button == mpbBack;
            if (s.Horizontal) {
                // Back has its tip at the lower coordinate and forward at the higher. For d = 20,
                // back runs from 12 to the tip at 8, pointing left on a bar.
                const int tip = back ? at(2) : at(4), base = back ? at(4) : at(2);
                line(base, at(1), tip, at(3));
                line(tip, at(3), base, at(5));
            } else {
                // The same arrow turned for a popup, where back points up and forward down.
                const int tip = back ? at(2) : at(4), base = back ? at(4) : at(2);
                line(at(1), base, at(3), tip);
                line(at(3), tip, at(5), base);
            }
            break;
        }
    }
}

void ScrollGridTo(TQzMenuItem* g, int position) {
    TQzMenuGridState& s = g->Grid();
    if (position == s.ScrollPos) return;
    const TSize client = ClientSize(g);
    // The new bitmap leaves the items out: they are painted below at the new position, and
    // baked-in ones would show through at the old one.
    s.GridBitmap.reset();
    PaintBackground(g, client.cx, client.cy, false);
    s.ScrollPos = position;
    TWinControl* window = s.GridWindow;
    // The position is stored by now, so a grid that is closed or has no window needs nothing more
    // and takes it up at its next paint.
    if (!s.GridBitmap || !window || !window->HandleAllocated() || !s.GridOpen) return;
    // Everything is composed off screen first, so the scrolled items appear at once and without
    // flicker.
    TBitmap frame;
    frame.SetSize(client.cx, client.cy);
    frame.Canvas()->Draw(0, 0, s.GridBitmap.get());
    const TRect inner = InnerRect(g);
    {
        TCanvasGuard guard(*frame.Canvas(), true);
        IntersectClipRect(frame.Canvas()->Handle(), inner.Left, inner.Top, inner.Right, inner.Bottom);
        PaintItems(g, *frame.Canvas(), s.GridBitmap.get(), inner);
    }
    PaintButtons(g, *frame.Canvas(), s.GridBitmap.get());
    // The state borrows a local bitmap, so the pointer must be cleared before this function
    // returns.
    s.ScrollFrame = &frame;
    // Without erasing, as the frame covers the whole client area anyway.
    InvalidateRect(window->Handle(), &inner, false);
    // Makes the window paint now, while `frame` still exists; a paint left to the message loop
    // would come after it is gone.
    UpdateWindow(window->Handle());
    s.ScrollFrame = nullptr;
}

#include "programs/gridtour/builder/grid_glyphs.h"

#include <functional>
#include <initializer_list>

#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "programs/common/system_pictures.h"
#include "programs/common/theme_images.h"

namespace {

// The bottom-left pixel is the colour a bitmap leaves transparent.
constexpr TColor GridGlyphKey = TColor(0xFF00FF);
constexpr TColor GridGlyphInk = TColor(0x404040);
constexpr TColor GridGlyphPaper = TColor(0xFFFFFF);
constexpr TColor GridGlyphAccent = TColor(0xA05020);
constexpr int TreeGlyphSize = 11;
constexpr int MarkGlyphSize = 12;
// Inside the frame of a grid's cell button (13 pixels by default).
constexpr int DetailsGlyphSize = 10;
constexpr int CheckGlyphSize = 13;

enum TQzCheckGlyph { cgUnChecked, cgGrayed, cgChecked };

using TGridGlyphPainter = std::function<void(TCanvas&)>;

void DropGridImage(TQzPkgImages& package, Integer id) {
    TQzPkgImagesImages& images = package.Images();
    for (Integer i = 0; i < images.GetCount(); ++i)
        if (images.GetItem(i)->Id() == id) {
            images.Delete(i);
            return;
        }
}

// Image `id` of `package` drawn anew, in place of any image of that number.
void ReplaceGlyph(TQzPkgImages& package, Integer id, int size, const TGridGlyphPainter& paint) {
    DropGridImage(package, id);
    TBitmap bitmap;
    bitmap.SetSize(size, size);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(GridGlyphKey);
    canvas.FillRect(TRect{0, 0, size, size});
    paint(canvas);
    StorePackageBitmap(package, id, bitmap);
}

void FillGlyph(TCanvas& canvas, TColor color, const TRect& rect) {
    canvas.Brush()->SetColor(color);
    canvas.FillRect(rect);
}

// A box with a minus, and a plus with `plus`.
void ExpandBox(TCanvas& canvas, bool plus) {
    canvas.Pen()->SetColor(GridGlyphInk);
    canvas.Pen()->SetWidth(1);
    canvas.Brush()->SetColor(GridGlyphPaper);
    canvas.Rectangle(1, 1, 10, 10);
    FillGlyph(canvas, GridGlyphInk, TRect{3, 5, 8, 6});
    if (plus) FillGlyph(canvas, GridGlyphInk, TRect{5, 3, 6, 8});
}

// A solid triangle pointing right, or down with `down`.
void Triangle(TCanvas& canvas, TColor color, bool down, int size) {
    canvas.Pen()->SetColor(color);
    canvas.Brush()->SetColor(color);
    const int far = size - 3, middle = size / 2;
    if (down) canvas.Polygon(std::initializer_list<TPoint>{TPoint{2, 3}, TPoint{far, 3}, TPoint{middle, far}});
    else canvas.Polygon(std::initializer_list<TPoint>{TPoint{3, 2}, TPoint{3, far}, TPoint{far, middle}});
}

// A sort mark: a triangle pointing up, or down with `down`.
void SortMark(TCanvas& canvas, TColor color, bool down) {
    canvas.Pen()->SetColor(color);
    canvas.Brush()->SetColor(color);
    if (down) canvas.Polygon(std::initializer_list<TPoint>{TPoint{2, 4}, TPoint{9, 4}, TPoint{5, 8}});
    else canvas.Polygon(std::initializer_list<TPoint>{TPoint{2, 8}, TPoint{9, 8}, TPoint{5, 4}});
}

// A sort mark as an arrow with its shaft.
void SortArrow(TCanvas& canvas, TColor color, bool down) {
    FillGlyph(canvas, color, TRect{5, 2, 7, 10});
    canvas.Pen()->SetColor(color);
    canvas.Brush()->SetColor(color);
    if (down) canvas.Polygon(std::initializer_list<TPoint>{TPoint{2, 7}, TPoint{9, 7}, TPoint{5, 10}});
    else canvas.Polygon(std::initializer_list<TPoint>{TPoint{2, 5}, TPoint{9, 5}, TPoint{5, 1}});
}

// The row being added: a plus; the row being edited: an upright pencil.
void AddingGlyph(TCanvas& canvas) {
    FillGlyph(canvas, GridGlyphInk, TRect{5, 2, 7, 10});
    FillGlyph(canvas, GridGlyphInk, TRect{2, 5, 10, 7});
}

void EditingGlyph(TCanvas& canvas) {
    FillGlyph(canvas, GridGlyphInk, TRect{5, 1, 7, 8});
    canvas.Pen()->SetColor(GridGlyphInk);
    canvas.Brush()->SetColor(GridGlyphInk);
    canvas.Polygon(std::initializer_list<TPoint>{TPoint{4, 8}, TPoint{7, 8}, TPoint{5, 11}});
}

// A selected row: a dot, with the row pointer beside it when focused.
void SelectedGlyph(TCanvas& canvas, bool focused) {
    canvas.Pen()->SetColor(GridGlyphInk);
    canvas.Brush()->SetColor(GridGlyphInk);
    if (!focused) {
        canvas.Ellipse(3, 3, 9, 9);
        return;
    }
    canvas.Ellipse(1, 4, 5, 8);
    canvas.Polygon(std::initializer_list<TPoint>{TPoint{6, 2}, TPoint{6, 9}, TPoint{10, 5}});
}

// A check box: empty, grayed, or with a tick.
void CheckGlyph(TCanvas& canvas, TQzCheckGlyph state) {
    canvas.Pen()->SetColor(GridGlyphInk);
    canvas.Pen()->SetWidth(1);
    canvas.Brush()->SetColor(state == cgGrayed ? TColor(0xC0C0C0) : GridGlyphPaper);
    canvas.Rectangle(0, 0, CheckGlyphSize, CheckGlyphSize);
    if (state != cgChecked) return;
    canvas.Pen()->SetWidth(2);
    canvas.Polyline(std::initializer_list<TPoint>{TPoint{3, 6}, TPoint{5, 9}, TPoint{10, 3}});
}

// A round mark in the colour of an access level.
void LevelGlyph(TCanvas& canvas, TColor color) {
    canvas.Pen()->SetColor(GridGlyphInk);
    canvas.Brush()->SetColor(color);
    canvas.Ellipse(1, 1, CheckGlyphSize - 1, CheckGlyphSize - 1);
}

}  // namespace

void AddGridSystemGlyphs(TQzPkgImages& systemImages) {
    constexpr Integer IndicatorRow = 105, Expand = 108, Collapse = 109, Ascending = 110, Descending = 111;
    ReplaceGlyph(systemImages, IndicatorRow, MarkGlyphSize,
                 [](TCanvas& canvas) { Triangle(canvas, GridGlyphInk, false, MarkGlyphSize); });
    ReplaceGlyph(systemImages, Expand, TreeGlyphSize, [](TCanvas& canvas) { ExpandBox(canvas, true); });
    ReplaceGlyph(systemImages, Collapse, TreeGlyphSize, [](TCanvas& canvas) { ExpandBox(canvas, false); });
    // The focused row's state, and the rows a multi-selection holds.
    constexpr Integer AddingRow = 118, EditingRow = 119, SelectedRow = 124, SelectedFocusedRow = 126;
    ReplaceGlyph(systemImages, AddingRow, MarkGlyphSize, AddingGlyph);
    ReplaceGlyph(systemImages, EditingRow, MarkGlyphSize, EditingGlyph);
    ReplaceGlyph(systemImages, SelectedRow, MarkGlyphSize, [](TCanvas& canvas) { SelectedGlyph(canvas, false); });
    ReplaceGlyph(systemImages, SelectedFocusedRow, MarkGlyphSize, [](TCanvas& canvas) { SelectedGlyph(canvas, true); });
    ReplaceGlyph(systemImages, Ascending, MarkGlyphSize,
                 [](TCanvas& canvas) { SortMark(canvas, GridGlyphInk, false); });
    ReplaceGlyph(systemImages, Descending, MarkGlyphSize,
                 [](TCanvas& canvas) { SortMark(canvas, GridGlyphInk, true); });
    // The privileges tree's check boxes and its three access levels: none,
    // read, read and write.
    constexpr Integer UnChecked = 148, Grayed = 149, Checked = 150, LevelNone = 151, LevelRead = 152, LevelWrite = 153;
    ReplaceGlyph(systemImages, UnChecked, CheckGlyphSize + 1, [](TCanvas& canvas) { CheckGlyph(canvas, cgUnChecked); });
    ReplaceGlyph(systemImages, Grayed, CheckGlyphSize + 1, [](TCanvas& canvas) { CheckGlyph(canvas, cgGrayed); });
    ReplaceGlyph(systemImages, Checked, CheckGlyphSize + 1, [](TCanvas& canvas) { CheckGlyph(canvas, cgChecked); });
    ReplaceGlyph(systemImages, LevelNone, CheckGlyphSize,
                 [](TCanvas& canvas) { LevelGlyph(canvas, TColor(0x2020C0)); });
    ReplaceGlyph(systemImages, LevelRead, CheckGlyphSize,
                 [](TCanvas& canvas) { LevelGlyph(canvas, TColor(0x20B0E0)); });
    ReplaceGlyph(systemImages, LevelWrite, CheckGlyphSize,
                 [](TCanvas& canvas) { LevelGlyph(canvas, TColor(0x20A020)); });
}

void AddGridFixGlyphs(TQzPkgImages& fixImages, const std::filesystem::path& iconTheme) {
    // The indicator's own row picture of the data-grid example, and its
    // custom sort marks.
    ReplaceGlyph(fixImages, 37, MarkGlyphSize,
                 [](TCanvas& canvas) { Triangle(canvas, GridGlyphAccent, false, MarkGlyphSize); });
    ReplaceGlyph(fixImages, 46, MarkGlyphSize, [](TCanvas& canvas) { SortArrow(canvas, GridGlyphAccent, false); });
    ReplaceGlyph(fixImages, 47, MarkGlyphSize, [](TCanvas& canvas) { SortArrow(canvas, GridGlyphAccent, true); });
    // The pickers' two other expand and collapse pictures.
    ReplaceGlyph(fixImages, 53, TreeGlyphSize, [](TCanvas& canvas) {
        ExpandBox(canvas, true);
        FillGlyph(canvas, GridGlyphAccent, TRect{3, 5, 8, 6});
        FillGlyph(canvas, GridGlyphAccent, TRect{5, 3, 6, 8});
    });
    ReplaceGlyph(fixImages, 54, TreeGlyphSize, [](TCanvas& canvas) {
        ExpandBox(canvas, false);
        FillGlyph(canvas, GridGlyphAccent, TRect{3, 5, 8, 6});
    });
    ReplaceGlyph(fixImages, 55, TreeGlyphSize,
                 [](TCanvas& canvas) { Triangle(canvas, GridGlyphInk, false, TreeGlyphSize); });
    ReplaceGlyph(fixImages, 56, TreeGlyphSize,
                 [](TCanvas& canvas) { Triangle(canvas, GridGlyphInk, true, TreeGlyphSize); });
    // The pickers' two other row indicators and sort marks.
    ReplaceGlyph(fixImages, 57, MarkGlyphSize,
                 [](TCanvas& canvas) { Triangle(canvas, GridGlyphAccent, false, MarkGlyphSize); });
    ReplaceGlyph(fixImages, 58, MarkGlyphSize, [](TCanvas& canvas) {
        FillGlyph(canvas, GridGlyphAccent, TRect{3, 3, 9, 9});
    });
    ReplaceGlyph(fixImages, 61, MarkGlyphSize, [](TCanvas& canvas) { SortMark(canvas, GridGlyphAccent, true); });
    ReplaceGlyph(fixImages, 62, MarkGlyphSize, [](TCanvas& canvas) { SortArrow(canvas, GridGlyphAccent, true); });
    ReplaceGlyph(fixImages, 63, MarkGlyphSize, [](TCanvas& canvas) { SortMark(canvas, GridGlyphAccent, false); });
    ReplaceGlyph(fixImages, 64, MarkGlyphSize, [](TCanvas& canvas) { SortArrow(canvas, GridGlyphAccent, false); });
    // The statistics' "Details" button of every row: three dots inside the
    // grid's small button, where a theme icon would be cut to its middle
    // (the "first" arrow read as a "K").
    ReplaceGlyph(fixImages, 41, DetailsGlyphSize, [](TCanvas& canvas) {
        for (const int left : {1, 4, 7}) FillGlyph(canvas, GridGlyphInk, TRect{left, 4, left + 2, 6});
    });
    // The trees' products, invoice lines and customers. The person is also
    // the login list's title picture: it is drawn in the ink of the login's
    // other pictures, where the theme's coloured avatar is the pale empty
    // frame of someone without a photo.
    const std::pair<Integer, const char*> nodeIcons[] = {{66, "mimetypes/package-x-generic.png"},
                                                         {67, "mimetypes/text-x-generic.png"},
                                                         {68, "status/avatar-default-symbolic.symbolic.png"}};
    for (const auto& [id, icon] : nodeIcons) {
        DropGridImage(fixImages, id);
        AddThemeImage(fixImages, id, iconTheme / "16x16" / icon);
    }
}

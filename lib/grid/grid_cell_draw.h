#pragma once
// What the drawing of a grid's cells shares: one cell's drawing context, the
// look of a progress bar, the texts of summary cells, and the state the grid
// keeps between paints (the sets the cell-attribute events recolour, the
// hidden rich edit that renders rich-text cells).
#include <memory>
#include <optional>
#include <unordered_map>

#include "lib/foundation/graphics/bevel_style.h"
#include "lib/foundation/values/data_type.h"
#include "lib/foundation/values/format_locale.h"
#include "lib/grid/grid_types.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

class TCanvas;
class TFont;
class TRichEdit;
class TQzCustomGridColumn;
class TQzCustomGridNode;
class TQzDefaultSetBackGround;
class TQzDefaultSetColor;
class TQzDefaultSetFont;
class TQzGridButton;
class TQzMemoryImage;
class TQzCustomGrid;
class TQzSetBackGround;
class TQzSetColor;
class TQzSetFont;

// One cell's drawing context.
struct TQzGridPtStruct {
    TCanvas* Canvas = nullptr;
    TRect CellRect;
    TRect TextRect;
    TQzCustomGridNode* Node = nullptr;
    TQzCustomGridColumn* Column = nullptr;
    TQzSetFont* SetFont = nullptr;
    TQzSetColor* SetColText = nullptr;
    String Text;
};

// The settings a progress bar is drawn with.
struct TQzGridProgressLook {
    Integer MinValue = 0;
    Integer MaxValue = 100;
    bool ShowText = true;
    TQzSetBackGround* SetBackGround = nullptr;
    TQzSetBackGround* SetBGProgress = nullptr;
    TQzSetColor* SetColBox = nullptr;
    TQzBevelStyle BevelInner = besNone;
    TQzBevelStyle BevelOuter = besSingle;
    Integer BorderWidth = 0;
    Integer ExternalMargin = 0;
    Integer InternalMargin = 0;
    // The total footer draws a bar of the column's total too.
    bool DrawFooter = false;
};

// The numbers a progress bar shows.
constexpr bool IsProgressDataType(TQzDataType type) {
    return type == dtyInteger || type == dtyCurrency || type == dtyDouble;
}

// The bar and, with ShowText, its percentage in `font`, inverted against
// both the bar and the background.
void DrawProgressBar(TCanvas& canvas, const TRect& rect, const TQzGridProgressLook& look, Integer value, TFont* font);
// The filled width of a bar `width` pixels wide; a bar whose bounds are equal
// stays empty.
Integer ProgressBarFill(Integer width, Integer minValue, Integer maxValue, Integer value);
// The shown percentage: 0 when the bounds are equal.
Integer ProgressBarPercent(Integer minValue, Integer maxValue, Integer value);

// Area codes of the small buttons.
constexpr Integer FilterButtonCode = 24;
constexpr Integer CloseButtonCode = 28;
constexpr Integer CellButtonCode = 30;

// A button square of the button's first size, centred in `rect`, in its
// pressed, hot or plain look; `row`, `col` and `areaCode` name the area the
// mouse presses or hovers.
void DrawGridButton(TQzCustomGrid* grid, TCanvas& canvas, const TRect& rect, TQzGridButton* button, Integer row,
                    Integer col, Integer areaCode);

// A summary cell's text: the label (or the summary's own prefix when the
// label is empty) followed by the value's text.
String SummaryCellText(TQzGridSummaryType type, const String& label, const String& valueText);

// What the grid keeps for painting between paints.
class TQzGridPaintState {
public:
    TQzGridPaintState();
    ~TQzGridPaintState();
    TQzGridPaintState(const TQzGridPaintState&) = delete;
    TQzGridPaintState& operator=(const TQzGridPaintState&) = delete;

    // Sets that hold the colours and font a cell-attribute event gave, made
    // again only when the colour changes.
    TQzSetColor* AuxColor(TColor color);
    TQzSetBackGround* AuxBackGround(TColor color);
    TQzSetFont* AuxFont(TFont* font);
    // The grid's own font the attribute event may change.
    TFont* AttributeFont();

    // A package-image column's image reference, and the check mark of a
    // check-box column, made on first use.
    TQzMemoryImage* PkgImage(const TQzCustomGridColumn* column);
    TQzMemoryImage* CheckImage(const TQzCustomGridColumn* column);

    TRichEdit* RichEdit() const { return FRichEdit; }
    void SetRichEdit(TRichEdit* value) { FRichEdit = value; }

    // The locale the cells' texts are formatted with while the rows paint,
    // and the columns' masks parsed with while a rebuild prepares them, read
    // once for all of them; nil otherwise.
    const TQzFormatLocale* PaintLocale() const { return FPaintLocale ? &*FPaintLocale : nullptr; }

private:
    friend class TQzGridPaintLocale;

    std::unique_ptr<TQzDefaultSetColor> FAuxColor;
    std::unique_ptr<TQzDefaultSetBackGround> FAuxBackGround;
    std::unique_ptr<TQzDefaultSetFont> FAuxFont;
    std::unique_ptr<TFont> FAttributeFont;
    std::unordered_map<const TQzCustomGridColumn*, std::unique_ptr<TQzMemoryImage>> FPkgImages;
    std::unordered_map<const TQzCustomGridColumn*, std::unique_ptr<TQzMemoryImage>> FCheckImages;
    // Owned by the grid as a component.
    TRichEdit* FRichEdit = nullptr;
    std::optional<TQzFormatLocale> FPaintLocale;
};

// Holds the active locale in the paint state for the rows painted in its
// scope; a scope inside another keeps the outer one's.
class TQzGridPaintLocale {
public:
    explicit TQzGridPaintLocale(TQzGridPaintState& state);
    ~TQzGridPaintLocale();
    TQzGridPaintLocale(const TQzGridPaintLocale&) = delete;
    TQzGridPaintLocale& operator=(const TQzGridPaintLocale&) = delete;

private:
    TQzGridPaintState& FState;
    bool FOwn;
};

/*
 * Maps fixed English captions to their numbers in the "User" labels and applies them to grid
 * columns and bands. The two caption functions set the plain text first and look up its number
 * through GtCaptionLabel; only when there is one do they attach a label as well. A caption missing
 * from the table thus still shows, as the text it was given.
 */
#include "programs/gridtour/forms/caption_labels.h"

#include <utility>

#include "lib/foundation/packages/text_references.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_masks.h"

namespace {

// The numbers the language packages give these texts.
constexpr std::pair<const char*, Integer> CaptionLabels[] = {
    {"Active", 4},
    {"Customers", 19},
    {"Example 1 (Customers)", 24},
    {"Example 2 (Customers Invoicing)", 25},
    {"Example 3 (Products Invoicing)", 26},
    {"Example 4 (Annual Invoicing)", 27},
    {"Example 1 TQzGrid", 31},
    {"Example 2 TQzGrid", 32},
    {"Notes", 35},
    {"Address", 38},
    {"Zip", 39},
    {"City", 40},
    {"State", 41},
    {"Country", 42},
    {"Phone", 51},
    {"Code", 68},
    {"Name", 69},
    {"Vat", 70},
    {"Description", 81},
    {"Product", 93},
    {"Image", 98},
    {"Example 1 TQzTree", 178},
    {"Example 2 TQzTree", 179},
    {"Example 5 (Multiselection)", 190},
    {"Example 3 TQzGrid", 246},
    {"Example 4 TQzGrid", 251},
    {"Example 6 (RichEdit)", 255},
    {"Search", 300},
    {"Table", 301},
    {"Date", 302},
    {"Customer", 303},
    {"Payment", 304},
    {"Sell price", 305},
    {"Discount", 306},
    {"Fax", 307},
    {"Web", 308},
    {"Mail", 309},
    {"Tax", 310},
    {"Freight", 311},
    {"Subtotal", 312},
    {"Total", 313},
    {"Tax amount", 314},
    {"&Select Image", 315},
    {"New Image", 316},
    {"Delete Image", 317},
    {"Year", 318},
    {"Regenerate", 319},
    {"Invert Selection", 320},
    {"Clear Selection", 321},
    {"Select All", 322},
    {"View Selection", 323},
    {"Text", 324},
    {"Lines", 325},
    {"Totals", 326},
    {"Contact", 327},
    {"Customers Table", 328},
    {"Cities Table", 329},
    {"Countries Table", 330},
    {"Payment Type Table", 331},
    {"Invoicing Table", 332},
    {"Products Table", 333},
    {"Amount", 334},
    {"Quantity", 335},
    {"Invoice", 182},
    {"Memo", 336},
    {"Picture", 337},
    {"Details", 338},
    {"SUM", 339},
    {"AVG", 340},
    {"Species No", 341},
    {"Category", 342},
    {"Common name", 343},
    {"Species Name", 344},
    {"Length (cm)", 345},
    {"Length (in)", 346},
    {"Share", 347},
    {"Field", 348},
    {"Value", 349},
    {"Product / Customer", 350},
    {"Units sold", 351},
    {"Total sales", 352},
    {"Selection of Invoices", 353},
    {"Sales analysis", 354},
    {"Invoice date", 355},
    {"Payment type", 78},
    {"Gradient", 356},
    {"General Info", 357},
    {"Auxiliary Info", 358},
    {"Line", 359},
};

}  // namespace

// The text must match exactly, capitals and accelerator included: "Vat" gives 70, "vat" gives -1,
// and "Select Image" without its & is not found. The search runs from the top and stops at the
// first match, so a second entry for the same text would never be reached.
Integer GtCaptionLabel(const String& english) {
    for (const auto& [text, label] : CaptionLabels)
        if (english == text) return label;
    return -1;
}

// For "Code" the column gets the text and then "User" label 68.
void SetGtColumnCaption(TQzCustomGridColumn* column, const String& caption) {
    column->SetCaption(caption);
    const Integer labelId = GtCaptionLabel(caption);
    // Labels in the table are positive, so a negative number can only mean that none was found.
    if (labelId < 0) return;
    TQzMemoryLabel text(String(), false, -1);
    text.SetLabel("User", labelId);
    column->SetCaptionId(&text);
}

// Cells and summary have separate masks; both are set alike, or a column's sum would show other
// decimals than the amounts above it.
void ShowGtCents(TQzCustomGridColumn* column) {
    // The default number mask without its trimming of trailing zeros.
    column->Mask()->SetText(">.-");
    column->MaskSummary()->SetText(">.-");
}

// The band is added before the lookup, so it exists with its plain caption even when the text has
// no label.
void AddGtBand(TQzGridBands* bands, const String& caption) {
    TQzGridBand* band = bands->Add();
    band->SetCaption(caption);
    const Integer labelId = GtCaptionLabel(caption);
    if (labelId < 0) return;
    TQzMemoryLabel text(String(), false, -1);
    text.SetLabel("User", labelId);
    band->SetCaptionId(&text);
}

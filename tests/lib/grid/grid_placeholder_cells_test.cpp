// The "(Text)" a memo cell shows in place of its text: centred in a wide
// column, and from the cell's left in a column narrower than it, where a
// centred one would be cut on both sides. And the words a picture cell shows
// without a picture: bracketed while its content is not shown, bare when it
// is shown and holds no graphic.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>

#include "lib/application/application.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/references/message_texts.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_settings.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
#include "tests/lib/grid/grid_keys_fixture.h"

namespace {

constexpr Integer NullPlaceholderLabel = 78;
constexpr Integer TextPlaceholderLabel = 81;
// The rows of the text compared: the cell's bottom cuts a text drawn lower.
constexpr Integer ShapeRows = 8;

class GridPlaceholderCells : public GridKeysTest {
protected:
    // The ink of the second row's cell (the first row has the focus, where
    // a memo shows its text) inside its left line, as points counted from the
    // left of the cell and from the top of the ink: the top of the text's
    // shape and where it starts across.
    std::set<std::pair<Integer, Integer>> Ink(TQzGrid* grid, TQzGridColumn* column) {
        const TRect cell = column->GetInnerRect(grid->NodeAtRowIndex(1));
        grid->Invalidate();
        const std::unique_ptr<TBitmap> picture = Driver->Capture("Form1/" + grid->Name());
        // The ground is the colour most of the cell shows.
        std::map<TColor, int> counts;
        for (Integer y = cell.Top; y < cell.Bottom; ++y)
            for (Integer x = cell.Left; x < cell.Right; ++x) ++counts[picture->Canvas()->Pixels(x, y)];
        const TColor ground =
            std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        std::set<std::pair<Integer, Integer>> ink;
        Integer top = cell.Bottom;
        for (Integer y = cell.Top + 1; y < cell.Bottom - 1; ++y)
            for (Integer x = cell.Left + 1; x < cell.Right; ++x)
                if (picture->Canvas()->Pixels(x, y) != ground) {
                    top = std::min(top, y);
                    ink.insert({x - cell.Left, y});
                }
        std::set<std::pair<Integer, Integer>> shape;
        for (const auto& [x, y] : ink)
            if (y - top < ShapeRows) shape.insert({x, y - top});
        return shape;
    }
};

TEST_F(GridPlaceholderCells, APlaceholderWiderThanItsColumnStartsAtTheLeft) {
    auto* application = new TQzCApplication(Form.get());
    application->PkgLanguage()->SystemStrings().Labels().Add(TextPlaceholderLabel, "Text", "");
    const String placeholder = "(" + SystemLabelCaption(TextPlaceholderLabel) + ")";
    ASSERT_EQ(placeholder, "(Text)");
    TQzGrid* grid = ShownGrid({dtyString, dtyMemo}, {{"a", "a note"}, {"b", "a note"}});
    grid->SetAdjustGrid(false);
    TQzGridColumn* memo = grid->Columns()->Items(1);
    memo->SetInplaceType(gitMemo);
    TBitmap measure;
    measure.Canvas()->Font()->Assign(grid->RowsCfg()->SetFont()->GetFont());
    const Integer textWidth = measure.Canvas()->TextWidth(placeholder);
    struct TCase {
        const char* Name;
        Integer Width;
        bool AsLeftAligned;
    };
    const TCase cases[] = {
        {"a wide column centres it", 3 * textWidth + 20, false},
        {"a narrow column shows its beginning", textWidth / 2, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        memo->SetWidth(c.Width);
        memo->SetMinWidth(2);
        memo->InpMemo()->SetAutoDisplay(false);
        grid->Root()->Items(1)->SetValue(memo->Id(), Variant("a note"));
        grid->Rebuild();
        const auto shown = Ink(grid, memo);
        ASSERT_FALSE(shown.empty()) << "the placeholder is drawn";
        // The same words drawn as the cell's own text, from the left.
        memo->InpMemo()->SetAutoDisplay(true);
        memo->InpMemo()->SetAlignment(aliLeft);
        grid->Root()->Items(1)->SetValue(memo->Id(), Variant(placeholder));
        grid->Rebuild();
        EXPECT_EQ(Ink(grid, memo) == shown, c.AsLeftAligned);
    }
}

TEST_F(GridPlaceholderCells, APictureCellWithoutAGraphicNamesTheLackBareWhenShown) {
    auto* application = new TQzCApplication(Form.get());
    application->PkgLanguage()->SystemStrings().Labels().Add(NullPlaceholderLabel, "Empty", "");
    TQzGrid* grid = ShownGrid({dtyString, dtyBinary}, {{"a"}, {"b"}});
    grid->SetAdjustGrid(false);
    TQzGridColumn* picture = grid->Columns()->Items(1);
    picture->SetInplaceType(gitImage);
    picture->SetWidth(200);
    TBitmap measure;
    measure.Canvas()->Font()->Assign(grid->RowsCfg()->SetFont()->GetFont());
    const Integer bare = measure.Canvas()->TextWidth("Empty");
    const Integer bracketed = measure.Canvas()->TextWidth("(Empty)");
    ASSERT_GT(bracketed, bare);
    struct TCase {
        const char* Name;
        bool AutoDisplay;
        const char* Blob;  // nullptr: the cell is Null
        bool Bare;
    };
    const TCase cases[] = {
        {"a Null cell not shown", false, nullptr, false},
        {"a shown Null cell", true, nullptr, true},
        {"a shown cell whose bytes are no picture", true, "no picture", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        picture->InpImage()->SetAutoDisplay(c.AutoDisplay);
        TQzCustomGridNode* node = grid->Root()->Items(1);
        if (c.Blob) {
            TMemoryStream stream;
            stream.Write(c.Blob, Int64(std::string(c.Blob).size()));
            stream.SetPosition(0);
            node->LoadBlobFromStream(picture->Id(), &stream);
        } else {
            node->ClearValue(picture->Id());
        }
        grid->Rebuild();
        const auto shown = Ink(grid, picture);
        ASSERT_FALSE(shown.empty()) << "a text is drawn";
        Integer left = shown.begin()->first;
        Integer right = left;
        for (const auto& [x, y] : shown) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
        // The ink spans about the width of the words it draws.
        const Integer span = right - left + 1;
        EXPECT_EQ(std::abs(span - bare) < std::abs(span - bracketed), c.Bare) << "ink " << span << " pixels wide";
    }
}

}  // namespace

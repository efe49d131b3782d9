// A shown grid refilled inside an update with as many rows as before: every
// row keeps its place, yet the screen must show the new texts, the way a
// record card shows another customer.
#include <memory>
#include <utility>
#include <vector>

#include "lib/grid/grid_column.h"
#include "lib/grid/memory_grid.h"
#include "platform/graphics/bitmap.h"
#include "tests/lib/drawing/picture_compare.h"
#include "tests/lib/grid/grid_picture_fixture.h"
#include "tests/support/driver.h"

namespace {

using TRefillTexts = std::vector<std::pair<String, String>>;

// Both lists have three rows and share no text, so the row count stays the same while every cell
// changes.
const TRefillTexts FirstCustomers{{"Alvarez", "Lisbon"}, {"Brandt", "Bremen"}, {"Costa", "Porto"}};
const TRefillTexts OtherCustomers{{"Dimitrov", "Varna"}, {"Eklund", "Umea"}, {"Fischer", "Graz"}};

bool RefillSamePixels(TBitmap& a, TBitmap& b) {
    // Comes first because the loops below use the size of a to read b as well.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    // The mask compares the low 24 bits of each pixel and ignores the top byte: 0xFF102030 and
    // 0x00102030 count as equal.
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if ((a.ScanLine(y)[x] & 0xFFFFFF) != (b.ScanLine(y)[x] & 0xFFFFFF)) return false;
    return true;
}

// The refill rewrites the rows in place, or clears the grid and adds them anew.
class GridRefillPicture : public GridPicture, public ::testing::WithParamInterface<bool> {
protected:
    void ShowFirstCustomers() {
        FForm = NewForm(240, 120);
        // The first part of the path "Form1/Grid1" by which the test captures the grid.
        FForm->SetName("Form1");
        FGrid = NewGrid(FForm, TRect{0, 0, 240, 120});
        FName = AddColumn(FGrid, "Name", dtyString, 110)->Id();
        FCity = AddColumn(FGrid, "City", dtyString, 100)->Id();
        FGrid->BeginGridUpdate();
        AddRows(FirstCustomers);
        FGrid->EndGridUpdate();
    }
    // Appends without opening an update of its own; both callers hold one open around it.
    void AddRows(const TRefillTexts& texts) {
        for (const auto& [name, city] : texts) {
            TQzCustomGridNode* node = FGrid->Root()->AddChild();
            node->SetValue(FName, Variant(name));
            node->SetValue(FCity, Variant(city));
        }
    }
    void Refill(const TRefillTexts& texts) {
        FGrid->BeginGridUpdate();
        // True clears the rows and adds them anew, false writes into the existing nodes. Either
        // way three rows stand when the update ends.
        if (GetParam()) {
            FGrid->Root()->Clear();
            AddRows(texts);
        } else {
            for (size_t i = 0; i < texts.size(); ++i) {
                // Needs at least as many rows in the grid as there are texts.
                TQzCustomGridNode* node = FGrid->Root()->Items(static_cast<Integer>(i));
                node->SetValue(FName, Variant(texts[i].first));
                node->SetValue(FCity, Variant(texts[i].second));
            }
        }
        FGrid->EndGridUpdate();
    }

    TForm* FForm = nullptr;
    TQzGrid* FGrid = nullptr;
    Integer FName = 0;
    Integer FCity = 0;
};

TEST_P(GridRefillPicture, RefillKeepingTheRowCountShowsTheNewTexts) {
    ShowFirstCustomers();
    const std::unique_ptr<TBitmap> before = Capture(FForm);
    Refill(OtherCustomers);
    TDriver driver(*FForm);
    // Captured before Invalidate, so it shows what the refill alone brought to the screen; the
    // other order would hide a repaint that never came.
    const std::unique_ptr<TBitmap> refilled = driver.Capture("Form1/Grid1");
    FGrid->Invalidate();
    const std::unique_ptr<TBitmap> repainted = driver.Capture("Form1/Grid1");
    // Without this difference, the next check would also pass for a refill that changed nothing.
    EXPECT_FALSE(RefillSamePixels(*before, *repainted)) << "the other customers look different";
    EXPECT_TRUE(RefillSamePixels(*refilled, *repainted)) << "the screen still shows the first customers";
    EXPECT_TRUE(MatchesReferencePicture(*refilled, "grid_refilled"));
}

// Runs the test for false and for true, and both ways must match the same reference picture.
INSTANTIATE_TEST_SUITE_P(Refills, GridRefillPicture, ::testing::Bool());

}  // namespace

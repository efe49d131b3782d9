// The grid on a real X server through the SDL back end, under a window
// manager (openbox, started here), on one form: real clicks open a cell's
// combo editor and its list, and a click on a row of the list is the cell's
// value; a column title dragged with the real pointer to the grouping panel
// groups by it; a real click on a tree's check box checks the branch. The
// screen is saved at each of the three moments as grid_smoke_combo.png,
// grid_smoke_drag.png and grid_smoke_tree.png (QZ_TEST_OUTPUT, else the
// temporary folder). Exit code 0 passes, 77 skips, 1 fails.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "lib/application/application.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/memory_grid.h"
#include "lib/grid/tree.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/paint_control_to.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
#include "platform/windows/sdl_backend.h"
#include "platform/windows/windows.h"
#include "sample_smoke.h"

namespace {

const char* const GridSmoke = "grid_smoke";
constexpr int GridSmokeStepMs = 10000;
// The part of the screen the pictures show: the form with its frame.
const TRect GridSmokeShot{40, 20, 720, 560};

TPoint GridSmokeCentre(const TRect& rect) { return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2}; }

bool Pointer(const std::string& actions) {
    return std::system(("xdotool " + actions + " >/dev/null 2>&1").c_str()) == 0;
}

std::string MoveTo(TPoint screen) { return "mousemove " + std::to_string(screen.X) + " " + std::to_string(screen.Y); }

String CellText(TQzGrid* grid, Integer col, Integer row) {
    Variant value;
    grid->Columns()->Items(col)->GetValue(grid->NodeAtRowIndex(row), value);
    return VarIsNull(value) ? String("<null>") : value.AsString();
}

// Anna, Bert and Cleo with a level each; the level is picked from a combo box.
TQzGrid* PeopleGrid(TForm* form, TQzComboBox*& levels) {
    auto* grid = new TQzGrid(form);
    grid->SetParent(form);
    grid->SetBounds(10, 10, 360, 230);
    levels = new TQzComboBox(form);
    levels->SetParent(form);
    for (const auto& [value, text] : {std::pair{"1", "Low"}, {"2", "Medium"}, {"3", "High"}}) {
        TQzStateItem* item = levels->Items()->Add();
        item->SetValue(value);
        item->SetDescription(text);
    }
    grid->BeginGridUpdate();
    for (const char* caption : {"Name", "Team", "Level"}) {
        TQzGridColumn* column = grid->Columns()->Add();
        column->SetDataType(dtyString);
        column->SetCaption(caption);
        column->SetWidth(100);
    }
    grid->Bands()->Items(0)->SetWidth(300);
    grid->Columns()->Items(2)->SetInplaceEdit(levels);
    grid->Grouping()->SetVisible(true);
    grid->EndGridUpdate();
    grid->BeginGridUpdate();
    for (const auto& [name, team, level] :
         {std::tuple{"Anna", "North", "1"}, {"Bert", "South", "2"}, {"Cleo", "North", "3"}, {"Dora", "South", "1"}}) {
        TQzGridNode* node = grid->Root()->AddChild();
        node->SetValue(grid->Columns()->Items(0)->Id(), String(name));
        node->SetValue(grid->Columns()->Items(1)->Id(), String(team));
        node->SetValue(grid->Columns()->Items(2)->Id(), String(level));
    }
    grid->EndGridUpdate();
    return grid;
}

// A check box of the "User" images, as a program's display package gives
// one: empty ('o'), ticked ('v') or filled for a part-checked branch ('g').
void AddCheckImage(TQzCApplication& application, Integer id, char kind) {
    TBitmap glyph;
    glyph.SetSize(12, 12);
    TCanvas& canvas = *glyph.Canvas();
    // The bottom-left pixel gives the transparent colour: a white margin.
    canvas.Brush()->SetColor(clWhite);
    canvas.FillRect(TRect{0, 0, 12, 12});
    canvas.Brush()->SetColor(clBlack);
    canvas.FrameRect(TRect{0, 0, 11, 11});
    canvas.Brush()->SetColor(RGB(250, 250, 250));
    canvas.FillRect(TRect{1, 1, 10, 10});
    canvas.Brush()->SetColor(clBlack);
    if (kind == 'g') canvas.FillRect(TRect{3, 3, 8, 8});
    for (int i = 0; kind == 'v' && i < 5; ++i)
        canvas.FillRect(TRect{3 + i, i < 2 ? 5 + i : 9 - i, 4 + i, i < 2 ? 7 + i : 11 - i});
    TMemoryStream stream;
    glyph.SaveToStream(stream);
    stream.SetPosition(0);
    application.PkgDisplay()->UserImages().Images().Add(id)->LoadFromGraphicStream(&stream, TBitmap::StaticClass());
}

// Fruit (Apple checked, Pear) and Roots (Leek), open, with check boxes.
TQzTree* FoodTree(TForm* form) {
    auto* tree = new TQzTree(form);
    tree->SetParent(form);
    tree->SetBounds(390, 10, 240, 230);
    TQzTreeColumn* name = tree->Columns()->Add();
    name->SetCaption("Food");
    name->SetWidth(200);
    tree->Bands()->Items(0)->SetWidth(200);
    auto* application = new TQzCApplication(form);
    AddCheckImage(*application, 1, 'o');
    AddCheckImage(*application, 2, 'v');
    AddCheckImage(*application, 3, 'g');
    tree->CheckStates()->ImageUnChecked()->SetImage("User", 1);
    tree->CheckStates()->ImageChecked()->SetImage("User", 2);
    tree->CheckStates()->ImageGrayed()->SetImage("User", 3);
    tree->CheckStates()->SetVisible(true);
    tree->Rebuild();
    const Integer id = name->Id();
    auto add = [id](TQzTreeNode* parent, const char* text) {
        TQzTreeNode* node = parent->AddChild();
        node->SetValue(id, String(text));
        return node;
    };
    TQzTreeNode* fruit = add(tree->Root(), "Fruit");
    TQzTreeNode* apple = add(fruit, "Apple");
    add(fruit, "Pear");
    TQzTreeNode* roots = add(tree->Root(), "Roots");
    add(roots, "Leek");
    fruit->SetExpanded(true);
    roots->SetExpanded(true);
    // Checked once its sibling is there, so that the branch shows part-checked.
    apple->SetCheckState(cksChecked);
    return tree;
}

// How many pixels of the screen where the control stands differ from the
// control painted by itself; -1 when the screen cannot be read.
long PixelsUnlikePainted(TWinControl& control) {
    TBitmap painted;
    painted.SetPixelFormat(pf24bit);
    painted.SetSize(control.Width(), control.Height());
    PaintControlTo(control, painted.Canvas()->Handle(), 0, 0);
    TRect bounds;
    GetWindowRect(control.Handle(), &bounds);
    const std::vector<uint32_t> screen = X11ScreenPixels(bounds.Left, bounds.Top, control.Width(), control.Height());
    if (screen.empty()) return -1;
    long unlike = 0;
    for (int y = 0; y < control.Height(); ++y)
        for (int x = 0; x < control.Width(); ++x)
            if ((painted.ScanLine(y)[x] & 0xFFFFFF) != screen[size_t(y) * size_t(control.Width()) + size_t(x)])
                ++unlike;
    return unlike;
}

// The screen point of the node's check box, found by the tree's hit test.
bool CheckBoxOf(TQzTree* tree, TQzTreeNode* node, TPoint& screen) {
    const TRect line = node->LineRect();
    const Integer y = GridSmokeCentre(line).Y;
    for (Integer x = line.Left; x < line.Right; ++x) {
        Integer col = -1, row = -1;
        if (tree->GetCellAt(x, y, col, row) == ghaNodeCheckBox) {
            screen = tree->ClientToScreen(TPoint{x + 3, y});
            return true;
        }
    }
    return false;
}

int OpenComboEditor(TQzGrid* grid, TQzComboBox* levels) {
    const TPoint cell =
        grid->ClientToScreen(GridSmokeCentre(grid->Columns()->Items(2)->GetCellRect(grid->NodeAtRowIndex(1))));
    // The first click focuses the cell, a later one on the focused cell opens its editor.
    if (!ClickSampleUntil(
            cell, [grid] { return grid->IsEditorOpen(); }, GridSmokeStepMs))
        return SampleSmokeFails(GridSmoke, "clicks on a cell did not open its editor");
    if (grid->EditorControl() != levels) return SampleSmokeFails(GridSmoke, "the cell's editor is not its combo box");
    if (!ClickSampleUntil(
            levels->ClientToScreen(TPoint{20, levels->Height() / 2}), [levels] { return levels->IsDroppedDown(); },
            GridSmokeStepMs))
        return SampleSmokeFails(GridSmoke, "a click on the editor did not open its list");
    TxListBox* list = levels->DropDownList();
    if (!PumpUntil([list] { return PixelsUnlikePainted(*list) == 0; }, GridSmokeStepMs)) {
        std::fprintf(stderr, "grid_smoke: %ld pixels differ\n", PixelsUnlikePainted(*list));
        return SampleSmokeFails(GridSmoke, "the screen does not show the list as it paints itself");
    }
    SaveScreenPart(GridSmokeShot, "grid_smoke_combo.png");

    const TRect last = list->ItemRect(2);
    const TPoint high = list->ClientToScreen(TPoint{last.Left + 10, GridSmokeCentre(last).Y});
    if (!Pointer(MoveTo(high) + " click 1")) return SampleSmokeFails(GridSmoke, "xdotool failed");
    if (!PumpUntil([&] { return !levels->IsDroppedDown() && CellText(grid, 2, 1) == "3"; }, GridSmokeStepMs))
        return SampleSmokeFails(GridSmoke, "the row clicked in the list is not the cell's value");
    return 0;
}

int DragTitleToGrouping(TQzGrid* grid) {
    const TPoint title = grid->ClientToScreen(GridSmokeCentre(grid->Columns()->Items(1)->GetTitleRect()));
    const TPoint panel = grid->ClientToScreen(GridSmokeCentre(grid->Grouping()->GetPanelRect()));
    // Each step pumped on its own, as a hand moves: the drag starts only
    // once the pointer has left the title's press point.
    if (!Pointer(MoveTo(title) + " mousedown 1")) return SampleSmokeFails(GridSmoke, "xdotool failed");
    PumpUntil([] { return false; }, 200);
    // Relative moves: the back end follows a held pointer by the raw motion
    // they make, which a warped pointer does not.
    TPoint at = title;
    for (int step = 1; step <= 4; ++step) {
        const TPoint next{title.X + (panel.X - title.X) * step / 4, title.Y + (panel.Y - title.Y) * step / 4};
        if (!Pointer("mousemove_relative -- " + std::to_string(next.X - at.X) + " " + std::to_string(next.Y - at.Y)))
            return SampleSmokeFails(GridSmoke, "xdotool failed");
        at = next;
        PumpUntil([] { return false; }, 150);
    }
    if (!PumpUntil([grid] { return grid->DragImageShown() && grid->Locator(); }, GridSmokeStepMs))
        return SampleSmokeFails(GridSmoke, "the dragged title shows no picture and no locator over the panel");
    PumpUntil([] { return false; }, 300);
    SaveScreenPart(GridSmokeShot, "grid_smoke_drag.png");
    if (!Pointer("mouseup 1")) return SampleSmokeFails(GridSmoke, "xdotool failed");
    if (!PumpUntil([grid] { return grid->GroupCount() == 1 && grid->Columns()->Items(1)->GroupIndex() == 0; },
                   GridSmokeStepMs))
        return SampleSmokeFails(GridSmoke, "the title dropped on the grouping panel did not group by its column");
    if (grid->DragImageShown() || grid->Locator()) return SampleSmokeFails(GridSmoke, "the drop left its drag picture");
    if (grid->Grouping()->Groups()->Count() != 1) return SampleSmokeFails(GridSmoke, "the panel shows no box");
    return 0;
}

int CheckBranch(TQzTree* tree) {
    TQzTreeNode* fruit = tree->Root()->GetItem(0);
    if (fruit->GetCheckState() != cksGrayed) return SampleSmokeFails(GridSmoke, "a half-checked branch is not grayed");
    TPoint box;
    if (!CheckBoxOf(tree, fruit, box)) return SampleSmokeFails(GridSmoke, "the tree's row shows no check box");
    if (!Pointer(MoveTo(box) + " click 1")) return SampleSmokeFails(GridSmoke, "xdotool failed");
    if (!PumpUntil([fruit] { return fruit->GetCheckState() == cksChecked; }, GridSmokeStepMs))
        return SampleSmokeFails(GridSmoke, "a click on the check box did not check the node");
    if (fruit->GetItem(0)->GetCheckState() != cksChecked || fruit->GetItem(1)->GetCheckState() != cksChecked)
        return SampleSmokeFails(GridSmoke, "checking the branch left a child unchecked");
    if (tree->Root()->GetItem(1)->GetCheckState() != cksUnChecked)
        return SampleSmokeFails(GridSmoke, "checking one branch changed another");
    PumpUntil([] { return false; }, 300);
    SaveScreenPart(GridSmokeShot, "grid_smoke_tree.png");
    return 0;
}

}  // namespace

int main() {
    if (const int started = StartSampleWindowManager(GridSmoke); started != 0) return started;
    std::unique_ptr<TSdlBackend> sdl = TSdlBackend::Create();
    if (!sdl) return SampleSmokeFails(GridSmoke, "the SDL back end did not start");
    SetBackend(std::move(sdl));
    InitializeQzMain();

    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetBounds(60, 60, 640, 460);
    TQzComboBox* levels = nullptr;
    TQzGrid* grid = PeopleGrid(form, levels);
    TQzTree* tree = FoodTree(form);
    form->Show();
    if (!ClickSampleUntil(
            form->ClientToScreen(TPoint{600, 420}), [form] { return GetActiveWindow() == form->Handle(); },
            GridSmokeStepMs))
        return SampleSmokeFails(GridSmoke, "the form never became active");

    if (const int failed = OpenComboEditor(grid, levels)) return failed;
    if (const int failed = DragTitleToGrouping(grid)) return failed;
    if (const int failed = CheckBranch(tree)) return failed;
    delete form;
    EndSampleWindowManager();
    std::puts("grid_smoke: passed");
    return 0;
}

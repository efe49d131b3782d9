// The grid's settings groups: their defaults, the values they refuse, the
// changes they report, and copying.
#include <cstdint>
#include <memory>

#include "grid_fixture.h"
#include "lib/foundation/graphics/picture_holder.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"

namespace {

// A grid whose columns stand for the fields of a data set, as a data-aware
// grid's generated columns do.
class TGeneratedColumns : public TQzGridColumns {
    QZ_OBJECT(TGeneratedColumns, TQzGridColumns)
public:
    using TQzGridColumns::TQzGridColumns;
    // These two answers are what make the columns count as generated; the test of the grid's memo
    // settings relies on them to see the settings passed on.
    bool IsDefault() const override { return true; }
    bool IsCustomized() const override { return false; }
};

// A grid that differs from TQzGrid in its columns collection. The base constructor takes a
// function that makes rows, the class of a column and a function that makes the collection, so the
// special collection is in place from the start.
class TGeneratedColumnsGrid : public TQzCustomGrid {
    QZ_OBJECT(TGeneratedColumnsGrid, TQzCustomGrid)
public:
    explicit TGeneratedColumnsGrid(TComponent* owner)
        : TQzCustomGrid(
              owner, [](TQzCustomGrid* grid, Byte flags) -> TQzCustomGridNode* { return new TQzGridNode(grid, flags); },
              TQzGridColumn::StaticClass(),
              [](TQzCustomGrid* grid, TClass columnClass) -> std::unique_ptr<TQzCustomGridColumns> {
                  // The collection is handed over as a unique_ptr, so the receiver owns it, and it
                  // gets the grid and column class it is asked to serve.
                  return std::make_unique<TGeneratedColumns>(grid, columnClass);
              }) {}
};

}  // namespace

// The unnamed namespace is closed before these definitions and reopened after them, so they stand
// at global scope; the types stay reachable there because it is the same file.
QZ_DEFINE_CLASS(TGeneratedColumns)
QZ_DEFINE_CLASS(TGeneratedColumnsGrid)

namespace {

TEST_F(GridTest, SettingsGroupsStartWithTheirDefaults) {
    TQzGrid* grid = NewGrid();
    EXPECT_FALSE(grid->GroupSummary()->Visible());
    EXPECT_EQ(grid->GroupSummary()->BoxStyle(), besSingle);
    EXPECT_TRUE(grid->TotalSummary()->OnlyVisibles());
    EXPECT_TRUE(grid->Indicator()->Visible());
    EXPECT_EQ(grid->Indicator()->SelectStyle(), gisNone);
    EXPECT_EQ(grid->Notes()->ShowLines(), 1);
    EXPECT_EQ(grid->Notes()->Style(), besNone);
    EXPECT_EQ(grid->Tree()->TreeWidth(), 15);
    EXPECT_TRUE(grid->Tree()->VisibleLines());
    EXPECT_EQ(grid->InplaceEdit()->Margin(), 1);
    EXPECT_TRUE(grid->InpMemo()->WordWrap());
    EXPECT_EQ(grid->InpImage()->GraphicClass(), "TBitmap");
    EXPECT_EQ(grid->InpImage()->Quality(), qugVeryLow);

    // Named references start on "<Default>", the others without a name;
    // both fall back on their library default set.
    EXPECT_EQ(grid->HeaderCfg()->SetFont()->Name(), "<Default>");
    EXPECT_EQ(grid->HeaderCfg()->SetBGOrdAct()->Name(), "");
    EXPECT_EQ(grid->RowsCfg()->SetColLines()->Name(), "<Default>");
    EXPECT_EQ(grid->RowsCfg()->SetBGLines2()->Name(), "");
    EXPECT_EQ(grid->Text()->SetBGSelected()->Name(), "");

    // Name only labels a failure, and Image points at an object that belongs to the grid. An image
    // has an id of its own and a default id with a package name; the loop checks that the first is
    // left at -2 and that the default is the listed one.
    struct TImageDefault {
        const char* Name;
        TQzMemoryImage* Image;
        Integer Id;
    };
    for (const TImageDefault& image : {TImageDefault{"RowImage", grid->Indicator()->RowImage(), 105},
                                       TImageDefault{"AddImage", grid->Indicator()->AddImage(), 118},
                                       TImageDefault{"EditImage", grid->Indicator()->EditImage(), 119},
                                       TImageDefault{"SelImage", grid->Indicator()->SelImage(), 124},
                                       TImageDefault{"SelRowImage", grid->Indicator()->SelRowImage(), 126},
                                       TImageDefault{"ImageAsc", grid->Order()->ImageAsc(), 110},
                                       TImageDefault{"ImageDes", grid->Order()->ImageDes(), 111},
                                       TImageDefault{"VertLoc", grid->Locators()->VertLoc(), 106},
                                       TImageDefault{"HorzLoc", grid->Locators()->HorzLoc(), 107},
                                       TImageDefault{"ImageExpand", grid->Tree()->ImageExpand(), 108},
                                       TImageDefault{"ImageContract", grid->Tree()->ImageContract(), 109}}) {
        EXPECT_EQ(image.Image->DefaultId(), image.Id) << image.Name;
        EXPECT_EQ(image.Image->DefaultPkgName(), "System") << image.Name;
        EXPECT_EQ(image.Image->Id(), -2) << image.Name << " uses its default";
    }
}

TEST_F(GridTest, ANewGridBrowsesEveryRecordWithTheUsualOptions) {
    TQzGrid* grid = NewGrid();
    // The sets are compared as whole bit patterns, so adding, dropping or renumbering any default
    // option changes the number and fails here.
    EXPECT_EQ(grid->Options().Bits(), 396021u);
    EXPECT_EQ(grid->OptionsEx().Bits(), 63u);
    EXPECT_EQ(grid->TimerInplaceInterval(), 250);
    EXPECT_EQ(grid->GetState(), gesBrowse);
    EXPECT_TRUE(grid->LoadAllRecords());
    ASSERT_NE(grid->Root(), nullptr);
    EXPECT_EQ(grid->Root()->Count(), 0);
    // Starts at the largest 32-bit value, where one more step must give 0 and not a negative
    // number.
    grid->SetParamsVersion(INT32_MAX);
    grid->IncParamsVersion();
    EXPECT_EQ(grid->ParamsVersion(), 0) << "the version wraps round";
}

TEST_F(GridTest, TheTreesGroupsStartPlain) {
    TQzGrid* grid = NewGrid();
    // The tree groups are built here on their own with the grid as argument; they do not replace
    // the grid's own groups, whose defaults differ, such as an indicator that is visible.
    TQzTreeRowsCfg rows(grid);
    EXPECT_FALSE(rows.VertLines());
    EXPECT_FALSE(rows.HorzLines());
    EXPECT_FALSE(rows.Resizables());
    EXPECT_FALSE(TQzTreeIndicator(grid).Visible());
}

// A value below the range is raised to the nearest allowed one instead of being ignored or raising
// an error: -2 lines become 0, and 0 note lines or a box width of 0 become 1.
TEST_F(GridTest, SettersRefuseValuesOutOfRange) {
    TQzGrid* grid = NewGrid();
    grid->HeaderCfg()->SetMinLines(-2);
    EXPECT_EQ(grid->HeaderCfg()->MinLines(), 0);
    grid->Notes()->SetShowLines(0);
    EXPECT_EQ(grid->Notes()->ShowLines(), 1);
    TQzGridInpButton button;
    button.SetBoxWidth(0);
    EXPECT_EQ(button.BoxWidth(), 1);
}

TEST_F(GridTest, AGroupReportsRealChangesOnlyAndItsReferencesAsItsOwn) {
    TQzGrid* grid = NewGrid();
    int changes = 0;
    grid->Indicator()->OnChange = [&] { ++changes; };
    // The indicator is visible by default, so this sets the value it already has and must stay
    // silent.
    grid->Indicator()->SetVisible(true);
    EXPECT_EQ(changes, 0);
    grid->Indicator()->SetVisible(false);
    EXPECT_EQ(changes, 1);
    // The reference belongs to the group, and renaming it reaches the group's own OnChange.
    grid->Indicator()->SetBackGround()->SetName("Skin");
    EXPECT_EQ(changes, 2);
    // The package name and the id change in one call, which counts as a single report: 2 becomes
    // 3, not 4.
    grid->Indicator()->RowImage()->SetImage("Pictures", 3);
    EXPECT_EQ(changes, 3);
}

TEST_F(GridTest, LayoutSettingsFlagTheLayout) {
    struct TLayoutCase {
        const char* Name;
        std::function<void(TQzGrid*)> Change;
    };
    const TLayoutCase cases[] = {
        {"HeaderCfg.Visible", [](TQzGrid* g) { g->HeaderCfg()->SetVisible(false); }},
        {"TotalSummary.Visible", [](TQzGrid* g) { g->TotalSummary()->SetVisible(true); }},
        {"TotalSummary.OnlyVisibles", [](TQzGrid* g) { g->TotalSummary()->SetOnlyVisibles(false); }},
        {"Notes.Visible", [](TQzGrid* g) { g->Notes()->SetVisible(true); }},
    };
    for (const TLayoutCase& change : cases) {
        // Each case gets a grid of its own, so the flag raised by one setting cannot stand in for
        // the next.
        TQzGrid* grid = NewGrid();
        change.Change(grid);
        EXPECT_TRUE(grid->LayoutChanged()) << change.Name;
    }
}

// The column asks for a sum but is hidden. While OnlyVisibles is on, as it is by default, its
// total reads 0 although the rows hold 2 and 3; once it is off the same rows give 5, with no
// change to the data in between.
TEST_F(GridTest, OnlyVisiblesLeavesHiddenColumnsWithoutTotalsUntilSwitchedOff) {
    TQzGrid* grid = GridWithColumns({dtyInteger});
    TQzGridColumn* hidden = grid->Columns()->Items(0);
    hidden->SetTotalSummary(true);
    hidden->SetSummaryType(gstSum);
    hidden->SetVisible(false);
    // The rows and their values go in as one update, which has to end before the total is read.
    grid->BeginGridUpdate();
    for (Integer value : {2, 3}) grid->Root()->AddChild()->SetValue(hidden->Id(), value);
    grid->EndGridUpdate();
    Variant total;
    hidden->GetTotalValue(total);
    EXPECT_EQ(total.AsInteger(), 0);
    grid->TotalSummary()->SetOnlyVisibles(false);
    hidden->GetTotalValue(total);
    EXPECT_EQ(total.AsInteger(), 5) << "the next rebuild calculates the totals again";
}

// The height is lines times text height plus two margins, rounded up to an even number. One line
// of 13 gives 13 + 2 = 15, so 16; two lines give 26 + 2 = 28, already even; with a frame the
// margins are 2 each, so 26 + 4 = 30. Hidden notes take no height at all.
TEST_F(GridTest, TheNotesLineIsWholeLinesAndMarginsRoundedUpToEven) {
    TQzGrid* grid = NewGrid();
    TQzGridNotes* notes = grid->Notes();
    EXPECT_EQ(notes->LineHeight(13), 0) << "hidden";
    notes->SetVisible(true);
    EXPECT_EQ(notes->LineHeight(13), 16) << "13 + 2 margins of 1, rounded up";
    notes->SetShowLines(2);
    EXPECT_EQ(notes->LineHeight(13), 28);
    notes->SetStyle(besSingle);
    EXPECT_EQ(notes->LineHeight(13), 30) << "margins of 2 inside a frame";
}

TEST_F(GridTest, TheEmptyGridsTextIsTheMessageWhileItsReferenceIsDefined) {
    TQzGrid* grid = NewGrid();
    grid->TextEmpty()->SetText("No rows");
    EXPECT_EQ(grid->TextEmpty()->Text(), "No rows") << "without a language package";

    // The package has no owner component, so the unique_ptr alone frees it at the end of the test.
    auto language = std::make_unique<TQzPkgLanguage>(nullptr);
    language->SystemStrings().Messages().Add(94, "Nothing to show");
    SetActiveLanguageSource([&] { return language.get(); });
    // Detaches the language source when the test ends, even if it leaves early. It is declared
    // after the package, and locals are destroyed in reverse order, so the source is gone before
    // the package it points to is freed.
    struct TEndLanguage {
        ~TEndLanguage() { SetActiveLanguageSource(nullptr); }
    } endLanguage;
    EXPECT_EQ(grid->TextEmpty()->Text(), "Nothing to show");
    // The message only covers the stored text while a package defines it; the text set by the
    // program is kept underneath.
    EXPECT_EQ(grid->TextEmpty()->StoredText(), "No rows");
}

// A plain value, a reference that starts on a default name and one that starts without a name are
// all changed in the source, so copying each kind is checked.
TEST_F(GridTest, AssignCopiesValuesAndReferencesWithOneReport) {
    TQzGrid* source = NewGrid();
    source->HeaderCfg()->SetWordWrap(false);
    source->HeaderCfg()->SetFont()->SetName("Bold");
    source->HeaderCfg()->SetBGOrdAct()->SetName("Ordered");
    TQzGrid* target = NewGrid();
    int changes = 0;
    target->HeaderCfg()->OnChange = [&] { ++changes; };
    // Copies into the target's own group instead of swapping in the source's, which is why the
    // handler set just before still hears the change. Three differences arrive as one report.
    target->SetHeaderCfg(source->HeaderCfg());
    EXPECT_FALSE(target->HeaderCfg()->WordWrap());
    EXPECT_EQ(target->HeaderCfg()->SetFont()->Name(), "Bold");
    EXPECT_EQ(target->HeaderCfg()->SetBGOrdAct()->Name(), "Ordered");
    EXPECT_EQ(changes, 1);
}

// Changing the checked value to "Y" does not carry over to the double-click value, which stays at
// "1". Code that sets one has to set the other if the two are to agree.
TEST_F(GridTest, TheDoubleClickValueKeepsTheFirstCheckedValue) {
    TQzGridInpCheckBox box;
    box.SetValueChecked("Y");
    EXPECT_EQ(box.ValueDblClick(), "1");
    EXPECT_EQ(box.DisCheckedId()->DefaultId(), 136);
    EXPECT_EQ(box.DisGrayedId()->DefaultId(), 138);
}

TEST_F(GridTest, TheGridsMemoSettingsReachGeneratedColumnsOnly) {
    auto* generated = new TGeneratedColumnsGrid(Form.get());
    TQzCustomGridColumn* shown = generated->Columns()->Add();
    TQzCustomGridColumn* hidden = generated->Columns()->Add();
    // Hidden before the grid's setting changes, so the change passes it by and its word wrap stays
    // on.
    hidden->SetVisible(false);
    generated->InpMemo()->SetWordWrap(false);
    EXPECT_FALSE(shown->InpMemo()->WordWrap());
    EXPECT_TRUE(hidden->InpMemo()->WordWrap()) << "only shown columns follow";

    // The same change on an ordinary grid, whose columns are not generated: the grid's own setting
    // turns off, but the column keeps its value even though it is shown.
    TQzGrid* customized = NewGrid();
    TQzGridColumn* column = customized->Columns()->Add();
    customized->InpMemo()->SetWordWrap(false);
    EXPECT_FALSE(customized->InpMemo()->WordWrap());
    EXPECT_TRUE(column->InpMemo()->WordWrap());
}

TEST_F(GridTest, AColumnsGraphicClassIsItsPicturesAndMatchedIgnoringCase) {
    TQzGridColumn* column = GridWithColumns({dtyBinary})->Columns()->Items(0);
    // The lower-case name finds the registered class, and the name read back is that class's own
    // spelling. The column's picture takes the same class as its default, so the two stay in step.
    column->InpImage()->SetGraphicClass("tjpegimage");
    EXPECT_EQ(column->InpImage()->GraphicClass(), "TJPEGImage");
    EXPECT_EQ(column->Picture()->DefaultGraphicClass(), TPicture::FindGraphicClassByName("TJPEGImage"));
    // A name of spaces only counts as no name: it is stored as empty and the picture loses its
    // default class.
    column->InpImage()->SetGraphicClass("   ");
    EXPECT_EQ(column->InpImage()->GraphicClass(), "");
    EXPECT_EQ(column->Picture()->DefaultGraphicClass(), nullptr);
}

}  // namespace

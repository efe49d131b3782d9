// Texts the grid examples show whole, in each language and scheme: a
// grouped column's caption in its box beside the order arrow, the title of
// the statistics' "Details" buttons, and the placeholder of a customer
// without a picture, with the grid fitting its columns into its width or
// not; and no text shown again in a hint of its own.
#include <algorithm>
#include <sstream>

#include "lib/application/application.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/references/message_texts.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/groups/image_groups.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/memory_grid.h"
#include "module_forms_fixture.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/ex_db_grid_stats.h"
#include "programs/gridtour/forms/ex_grid1.h"
#include "programs/gridtour/forms/ex_grid2.h"
#include "programs/gridtour/forms/gt_db_grid.h"

namespace {

Integer ExampleTextWidth(TQzSetFont* font, const String& text) {
    TBitmap bitmap;
    bitmap.SetSize(1, 1);
    bitmap.Canvas()->Font()->Assign(font->GetFont());
    return bitmap.Canvas()->TextWidth(text);
}

using GridTourExampleTexts = GridTourModuleForms;

TEST_F(GridTourExampleTexts, AGroupedCaptionShowsWholeInItsBox) {
    ChooseMenu("miExGrid1");
    auto* example = dynamic_cast<TFrExGrid1*>(Hosted());
    ASSERT_NE(example, nullptr);
    TQzGrid* grid = example->Grid();
    grid->Grouping()->SetVisible(true);
    InEachLook([&](const String& suffix) {
        for (Integer i = 0; i < grid->Columns()->Count(); ++i) {
            TQzCustomGridColumn* column = grid->Columns()->Items(i);
            SCOPED_TRACE(column->Caption() + suffix);
            column->SetGroupIndex(0);
            TDriver::Settle();
            TQzGridGroupingGroups* groups = grid->Grouping()->Groups();
            ASSERT_EQ(groups->Count(), 1);
            // The box's frame and margins, then the arrow and its gap.
            const Integer room = groups->Items(0)->GetBoxRect().Width() - 4 - 2 * (2 + groups->BoxMargin()) -
                                 grid->Order()->ImageAsc()->GetWidth() - 2;
            EXPECT_GE(room, ExampleTextWidth(groups->SetFont(), column->Caption()));
            column->SetGroupIndex(-1);
            TDriver::Settle();
        }
    });
}

TEST_F(GridTourExampleTexts, TheDetailsTitleAndAMissingPictureShowWhole) {
    struct TCase {
        const char* Item;
        Integer Column;  // by Id
        bool Title;      // else the placeholder of a row without a picture
    };
    const TCase cases[] = {
        {"miExDbGrid2", 17, true}, {"miExDbGrid3", 17, true}, {"miExDbGrid4", 17, true}, {"miExGrid2", 12, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item);
        ChooseMenu(c.Item);
        TQzCustomGrid* grid = nullptr;
        if (auto* stats = dynamic_cast<TGtStatsExample*>(Hosted())) grid = stats->Grid();
        if (auto* customers = dynamic_cast<TFrExGrid2*>(Hosted())) grid = customers->Grid();
        ASSERT_NE(grid, nullptr);
        TQzCustomGridColumn* column = grid->Columns()->ColumnById(c.Column);
        ASSERT_NE(column, nullptr);
        InEachLook([&](const String& suffix) {
            for (const bool fitted : {false, true}) {
                SCOPED_TRACE(suffix + (fitted ? " fitted" : ""));
                grid->SetAdjustGrid(fitted);
                TDriver::Settle();
                const Integer room = column->GetTitleRect().Width() - 2 * column->TitleMarginX();
                const String text = c.Title ? column->Caption() : "(" + SystemLabelCaption(78) + ")";
                TQzSetFont* font = c.Title ? grid->HeaderCfg()->SetFont() : grid->RowsCfg()->SetFont();
                EXPECT_GE(room, ExampleTextWidth(font, text)) << text;
            }
        });
    }
}

// A grid that fits its columns into its width still shows each title whole
// in every language, the longer German, French and Italian ones too.
TEST_F(GridTourExampleTexts, TheTitlesOfAFittedGridShowWholeInEveryLanguage) {
    struct TCase {
        const char* Item;
        const char* Grid;
    };
    for (const TCase& c : {TCase{"miExGrid1", "FrExGrid1/QzGrid"}, TCase{"miExGrid3", "FrExGrid3/QzGrid"},
                           TCase{"miInvoicing", "FrInvoicing1/GridLines"}}) {
        ChooseMenu(c.Item);
        auto& grid = Driver->Find<TQzCustomGrid>(c.Grid);
        grid.SetAdjustGrid(true);
        for (const char* language : {"English", "Spanish", "French", "German", "Italian"}) {
            Main->CApplication->PkgSetup()->SetLanguageFileName(language);
            TDriver::Settle();
            for (Integer i = 0; i < grid.Columns()->Count(); ++i) {
                TQzCustomGridColumn* column = grid.Columns()->Items(i);
                if (!column->Visible()) continue;
                // Titles wrap between words: the widest word is what must fit.
                const Integer room = column->GetTitleRect().Width() - 2 * column->TitleMarginX();
                std::istringstream words(column->Caption());
                for (String word; words >> word;)
                    EXPECT_GE(room, ExampleTextWidth(grid.HeaderCfg()->SetFont(), word))
                        << c.Grid << " in " << language << ": " << column->Caption();
            }
        }
        Main->CApplication->PkgSetup()->SetLanguageFileName("English");
        TDriver::Settle();
    }
}

// A window's title or a label's caption is not said again in a box under the
// pointer: an example and its title have no hint of their own, and the title
// leaves the mouse to what lies beneath it.
TEST_F(GridTourExampleTexts, NoTitleOrCaptionIsRepeatedInAHint) {
    for (const char* item : {"miExDbGrid2", "miExGrid1", "miCities"}) {
        ChooseMenu(item);
        TCustomForm* example = Hosted();
        ASSERT_NE(example, nullptr) << item;
        EXPECT_EQ(example->Hint(), "") << item;
        const TControl& title = Driver->FindControl(example->Name() + "/LaTitle");
        EXPECT_EQ(title.Hint(), "") << item;
        const TPoint centre{title.Left() + title.Width() / 2, title.Top() + title.Height() / 2};
        EXPECT_NE(title.Parent()->ControlAtPos(centre, false), &title) << item;
    }
}

// The button that closes a record form or an example from its title row
// shows the close picture of the window's own caption buttons, not a letter,
// and says what it does in its hint, without the caption's key mark.
TEST_F(GridTourExampleTexts, TheTitleRowsCloseButtonShowsTheClosePicture) {
    String close = Main->CApplication->PkgLanguage()->SystemStrings().Labels().FindById(101)->Caption();
    close.erase(std::remove(close.begin(), close.end(), '&'), close.end());
    for (const char* item : {"miCities", "miProducts", "miInvoicing"}) {
        ChooseMenu(item);
        auto& button = Driver->Find<TQzSpeedButton>(Hosted()->Name() + "/SBClose");
        EXPECT_EQ(button.Caption(), "") << item;
        EXPECT_NE(ResolvedImage(button.Image()->Image()), nullptr) << item;
        EXPECT_EQ(button.Hint(), close) << item;
    }
}

// The bands over the customers' columns are named in the language chosen,
// and follow a change of it, as the columns' titles do.
TEST_F(GridTourExampleTexts, TheCustomersBandsSpeakTheLanguageChosen) {
    ChooseMenu("miExDbGrid1");
    TQzGridBands* bands = Driver->Find<TQzCustomGrid>(Hosted()->Name() + "/DbGrid").Bands();
    ASSERT_GE(bands->Count(), 2);
    std::vector<String> english;
    InEachLook([&](const String& suffix) {
        for (Integer i = 0; i < 2; ++i) {
            EXPECT_EQ(bands->Items(i)->ShownCaption(), UserLabel(357 + i)) << suffix;
            if (suffix.ends_with("_en")) english.push_back(bands->Items(i)->ShownCaption());
            else EXPECT_NE(bands->Items(i)->ShownCaption(), english.at(i)) << suffix;
        }
    });
}

// Money shows its cents, as on the record forms: 945.90, not 945.9.
TEST_F(GridTourExampleTexts, AmountsShowTheirCents) {
    struct TCase {
        const char* Item;
        Integer Column;  // by Id
    };
    for (const TCase& test : {TCase{"miExGrid1", 4}, TCase{"miExGrid3", 3}, TCase{"miExTree1", 4},
                              TCase{"miExDbGrid2", 15}, TCase{"miExDbGrid3", 15}}) {
        ChooseMenu(test.Item);
        TQzCustomGrid* grid = nullptr;
        for (Integer i = 0; i < Hosted()->ComponentCount() && !grid; ++i)
            grid = dynamic_cast<TQzCustomGrid*>(Hosted()->Components(i));
        ASSERT_NE(grid, nullptr) << test.Item;
        TQzCustomGridColumn* column = grid->ColumnById(test.Column);
        ASSERT_NE(column, nullptr) << test.Item;
        Integer shown = 0;
        for (Integer row = 0; row < grid->Root()->Count(); ++row) {
            Variant value;
            column->GetValue(grid->Root()->Items(row), value);
            if (VarIsNull(value)) continue;
            const String text = column->MaskValueText(value);
            ++shown;
            const size_t point = text.rfind('.');
            EXPECT_TRUE(point != String::npos && text.size() - point == 3) << test.Item << ": " << text;
        }
        EXPECT_GT(shown, 0) << test.Item;
    }
}

}  // namespace

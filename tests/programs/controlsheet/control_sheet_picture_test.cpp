// ControlSheet as a person sees it, compared with reviewed pictures: the
// skinned frame, and the sheets whose check marks, radio items, arrows and
// bar buttons are the packages' "System" pictures.
#include "control_sheet_fixture.h"
#include "lib/bars/radio_group.h"
#include "lib/bars/status_bar.h"
#include "lib/controls/menu_item.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/lib/drawing/picture_compare.h"

namespace {

// The status bar's clock and lock keys differ from run to run: they are covered.
std::unique_ptr<TBitmap> SheetWithoutClock(TDriver& driver, TForm1& sheet) {
    std::unique_ptr<TBitmap> picture = driver.Capture("Form1");
    const TPoint bar = sheet.ScreenToClient(sheet.StatusBar->ClientToScreen(TPoint{0, 0}));
    picture->Canvas()->Brush()->SetColor(clGray);
    picture->Canvas()->FillRect(
        TRect{bar.X, bar.Y, bar.X + sheet.StatusBar->Width(), bar.Y + sheet.StatusBar->Height()});
    return picture;
}

}  // namespace

TEST_F(ControlSheetTest, PictureOfTheSkinnedFrame) {
    EXPECT_TRUE(MatchesReferencePicture(*SheetWithoutClock(*Driver, *Sheet), "controlsheet_frame"));
}

TEST_F(ControlSheetTest, PictureOfTheSheetsWithSystemPictures) {
    auto showPage = [&](const char* item) {
        dynamic_cast<TQzMenuItem&>(*Sheet->FindComponent(item)).Click();
        TDriver::Settle();
    };
    showPage("miPageEdits1");
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture("Form1/PageControl"), "controlsheet_sheet_edits1"));
    // A ticked box and a chosen radio item beside the empty ones.
    showPage("miPageEdits2");
    Driver->Click("Form1/CheckBox3");
    Driver->Find<TQzRadioGroup>("Form1/RadioGroup1").SetValue(1);
    TDriver::Settle();
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture("Form1/PageControl"), "controlsheet_sheet_edits2"));
    showPage("miPageBars");
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture("Form1/PageControl"), "controlsheet_sheet_bars"));
}

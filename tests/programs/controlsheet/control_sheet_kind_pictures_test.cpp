// Every bit button kind shows a picture of its own from the packages'
// "System" pictures, at the size of OK's.
#include <set>
#include <vector>

#include "control_sheet_fixture.h"
#include "lib/controls/button.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/groups/image_groups.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/conversions.h"

namespace {

std::vector<uint32_t> PixelsOf(TBitmap& bitmap) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < bitmap.Height(); ++y)
        pixels.insert(pixels.end(), bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width());
    return pixels;
}

}  // namespace

TEST_F(ControlSheetTest, EveryButtonKindShowsItsOwnPicture) {
    std::vector<TQzBitBtn*> buttons;
    for (int kind = bkiOK; kind <= bkiDetail; ++kind) {
        // The form owns the buttons and is deleted when the test is torn down, so the pointers
        // kept here are not deleted by the test.
        auto* button = new TQzBitBtn(Sheet);
        button->SetName("KindButton" + IntToStr(kind));
        button->SetParent(Sheet);
        // Lays the buttons out four to a row, 90 across and 30 down. Kind 6 gets column 1 and row
        // 1, so its corner is at 98, 38. None overlap, so each can be captured by itself.
        button->SetBounds(8 + (kind - 1) % 4 * 90, 8 + (kind - 1) / 4 * 30, 86, 25);
        button->SetKind(TQzButtonKind(kind));
        buttons.push_back(button);
    }
    TDriver::Settle();
    Driver->SavePng("Form1", OutputFile("controlsheet_button_kinds.png"));
    // The loop starts at bkiOK, so the first button is OK's, and its picture sets the size for the
    // others.
    TQzPkgImagesImage* okPicture = ResolvedImage(buttons.front()->Image()->Image());
    ASSERT_NE(okPicture, nullptr);
    std::set<std::vector<uint32_t>> seen;
    for (TQzBitBtn* button : buttons) {
        const int kind = int(button->Kind());
        TQzPkgImagesImage* picture = ResolvedImage(button->Image()->Image());
        ASSERT_NE(picture, nullptr) << "kind " << kind;
        EXPECT_EQ(picture->Width(), okPicture->Width()) << "kind " << kind;
        EXPECT_EQ(picture->Height(), okPicture->Height()) << "kind " << kind;
        std::unique_ptr<TBitmap> shown = Driver->Capture("Form1/" + button->Name());
        // The set refuses pixels it already holds, so a button that looks exactly like an earlier
        // one is reported.
        EXPECT_TRUE(seen.insert(PixelsOf(*shown)).second) << "kind " << kind << " looks like another";
        // The capture takes in the whole button, caption included. Only hiding the picture and
        // seeing the pixels change shows that the picture itself is drawn.
        button->Image()->SetVisible(false);
        TDriver::Settle();
        EXPECT_NE(PixelsOf(*Driver->Capture("Form1/" + button->Name())), PixelsOf(*shown))
            << "kind " << kind << " draws no picture";
    }
}

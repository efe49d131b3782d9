// The main form as a person sees it: the start view, a page shown, and the
// contact sheet of every page registered so far.
#include <iostream>
#include <memory>

#include "lib/controls/menu_item.h"
#include "lib/panels/custom_panel.h"
#include "platform/classes/class_registry.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/graphics/png_snapshot.h"
#include "programs/controltour/forms/page_menu.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "programs/controltour/pages/wd_skins1.h"
#include "lib/application/form_companion.h"
#include "lib/bars/radio_group.h"
#include "shell_program.h"

namespace {

class ControlTourPicture : public ControlTourProgram {
protected:
    void SetUp() override {
        ControlTourProgram::SetUp();
        Start();
    }
};

TEST_F(ControlTourPicture, PictureOfTheStartViewAndOfAPage) {
    Driver->SavePng("FrDemoMain", ShellPictureFile("controltour_start.png"));
    OpenProbeAt(0);
    ASSERT_TRUE(Main->PanelMain->Visible());
    Driver->SavePng("FrDemoMain", ShellPictureFile("controltour_page.png"));
}

// Every page of the menu in one picture, four to a row, each under its
// class name, and each on its own; a page not registered yet is a gray
// tile and a note.
TEST_F(ControlTourPicture, PictureContactSheetOfEveryPage) {
    constexpr int Columns = 4;
    constexpr int TileWidth = 305;
    constexpr int TileHeight = 222;
    constexpr int CaptionHeight = 18;
    const int rows = (CtPageCount + Columns - 1) / Columns;
    TBitmap sheet;
    sheet.SetSize(Columns * TileWidth, rows * (TileHeight + CaptionHeight));
    TCanvas* canvas = sheet.Canvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect({0, 0, sheet.Width(), sheet.Height()});
    int shown = 0;
    for (int index = 0; index < CtPageCount; ++index) {
        const TCtPageEntry& entry = CtPageEntries[index];
        const int left = (index % Columns) * TileWidth;
        const int top = (index / Columns) * (TileHeight + CaptionHeight);
        canvas->TextOut(left + 4, top + 2, entry.PageClass);
        const TRect tile{left + 2, top + CaptionHeight, left + TileWidth - 2, top + CaptionHeight + TileHeight - 2};
        if (!GetClass(entry.PageClass)) {
            std::cout << "contact sheet: " << entry.PageClass << " is not registered yet\n";
            canvas->Brush()->SetColor(clSilver);
            canvas->FillRect(tile);
            canvas->Brush()->SetColor(clWhite);
            continue;
        }
        Main->PageList()[static_cast<size_t>(index)]->Click();
        TDriver::Settle();
        ASSERT_NE(Main->PageForm(), nullptr) << entry.PageClass;
        ASSERT_EQ(Main->PageForm()->ClassName(), entry.PageClass);
        std::unique_ptr<TBitmap> picture = Driver->Capture("FrDemoMain");
        canvas->StretchDraw(tile, picture.get());
        // Each page at full size too, to look at closely.
        SaveBitmapAsPng(picture->Handle(), ShellPictureFile("controltour_sheet_" + std::to_string(index) + ".png"));
        ++shown;
    }
    std::cout << "contact sheet: " << shown << " of " << CtPageCount << " pages shown\n";
    SaveBitmapAsPng(sheet.Handle(), ShellPictureFile("controltour_contact_sheet.png"));
}

// The skins window in each of its three looks, on the program's own
// theme: each look its own frame and its own colours.
TEST_F(ControlTourPicture, PictureOfTheSkinsWindowsThreeLooks) {
    auto& skins = OpenDialog<TFrSkins1>();
    EXPECT_EQ(skins.BorderStyle(), bsNone) << "the frame is the window's only border";
    std::vector<std::vector<TColor>> looks;
    for (Integer look = 1; look <= 3; ++look) {
        skins.RG->SetValue(Variant(look));
        TDriver::Settle();
        std::unique_ptr<TBitmap> picture = DialogDriver->Capture("FrSkins1");
        std::vector<TColor> pixels;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < picture->Width(); ++x) pixels.push_back(picture->Canvas()->Pixels(x, y));
        looks.push_back(pixels);
        SaveBitmapAsPng(picture->Handle(), ShellPictureFile("controltour_skins_look" + std::to_string(look) + ".png"));
    }
    // The caption strips differ from look to look.
    EXPECT_NE(looks[0], looks[1]);
    EXPECT_NE(looks[1], looks[2]);
    EXPECT_NE(looks[0], looks[2]);
    CloseDialog(mrOk);
}

}  // namespace

// The pictures of the payment types: the chooser shows the package's
// pictures, and a picture file the open dialog offers is added to the
// package and kept in its file.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "lib/application/form_companion.h"
#include "lib/foundation/packages/image_package.h"

#include "lib/lists/list_box.h"
#include "module_forms_fixture.h"
#include "platform/controls/core/application.h"
#include "platform/controls/dialogs/picture_dialogs.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/headless_backend.h"
#include "programs/gridtour/forms/payments_record.h"

namespace {

class GridTourPaymentPictures : public GridTourModuleForms {
protected:
    void SetUp() override {
        GridTourModuleForms::SetUp();
        ChooseMenu("miPayments");
        Payments = &Driver->Find<TFrPayments1>("FrPayments1");
        ASSERT_EQ(Hosted(), Payments);
    }
    void TearDown() override {
        Application->OnIdle = nullptr;
        GridTourModuleForms::TearDown();
    }
    // The chooser under "Select Image": `look` sees it once shown, then its
    // row `row` is clicked.
    void ChooseInChooser(Integer row, const std::function<void(TFrSelImPay&)>& look) {
        Application->OnIdle = [this, row, look](TObject*, bool&) {
            auto* chooser = dynamic_cast<TFrSelImPay*>(TopPaletteForm());
            if (!chooser || Shown) return;
            Shown = true;
            look(*chooser);
            const TRect rect = chooser->List()->ItemRect(row);
            const TPoint at =
                chooser->List()->ClientToScreen({rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2});
            Driver->Display().Click(at.X, at.Y);
        };
        Driver->Click("FrPayments1/SBSelImage");
        Application->OnIdle = nullptr;
        TDriver::Settle();
    }

    TFrPayments1* Payments = nullptr;
    bool Shown = false;
};

// How wide the drawing in `rect` of `picture` is: the columns holding any
// pixel that differs from the row's background at its right end.
Integer DrawnWidth(TBitmap& picture, const TRect& rect) {
    const Integer top = std::max<Integer>(rect.Top, 0), bottom = std::min<Integer>(rect.Bottom, picture.Height());
    Integer first = -1, last = -1;
    for (Integer y = top; y < bottom; ++y) {
        const uint32_t* line = picture.ScanLine(y);
        const uint32_t background = line[std::min<Integer>(rect.Right, picture.Width()) - 3] & 0xFFFFFF;
        for (Integer x = std::max<Integer>(rect.Left, 0); x < std::min<Integer>(rect.Right, picture.Width()); ++x) {
            if ((line[x] & 0xFFFFFF) == background) continue;
            first = first < 0 ? x : std::min(first, x);
            last = std::max(last, x);
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

TEST_F(GridTourPaymentPictures, TheChooserShowsEachPictureAndTheOneClickedBecomesTheRecords) {
    const Integer count = Payments->PkgImages()->Images().GetCount();
    ASSERT_GE(count, 3);
    std::vector<Integer> widths;
    ChooseInChooser(2, [&](TFrSelImPay& chooser) {
        const auto picture = Driver->Capture("FrSelImPay/lb");
        Driver->SavePng("FrSelImPay/lb", PictureFile("gridtour-payment-chooser.png"));
        for (Integer row = 0; row < count; ++row) widths.push_back(DrawnWidth(*picture, chooser.List()->ItemRect(row)));
    });
    ASSERT_TRUE(Shown);
    ASSERT_EQ(widths.size(), static_cast<size_t>(count));
    // A digit is a few pixels wide; a picture fills most of its 16.
    for (Integer row = 0; row < count; ++row) EXPECT_GE(widths[row], 10) << "row " << row;
    EXPECT_EQ(Payments->MasterTable()->State(), dsEdit);
    EXPECT_EQ(Payments->MasterTable()->FieldByName("Picture")->AsInteger(),
              Payments->PkgImages()->Images().GetItem(2)->Id());
}

// A PNG file, the picture format the platform's pictures come in, is offered
// by the dialog, added under the lowest free number and kept in the file.
// Each payment type shows the picture its record names: two records of
// different pictures look different, two of the same alike.
TEST_F(GridTourPaymentPictures, EachPaymentTypeShowsItsOwnPicture) {
    TTable* payments = Payments->MasterTable();
    std::map<Integer, std::vector<uint32_t>> shown;
    for (payments->First(); !payments->Eof(); payments->Next()) {
        TDriver::Settle();
        const Integer picture = payments->FieldByName("Picture")->AsInteger();
        const std::unique_ptr<TBitmap> label = Driver->Capture("FrPayments1/LaImage");
        std::vector<uint32_t> pixels;
        for (Integer y = 0; y < label->Height(); ++y)
            pixels.insert(pixels.end(), label->ScanLine(y), label->ScanLine(y) + label->Width());
        if (const auto seen = shown.find(picture); seen != shown.end())
            EXPECT_TRUE(seen->second == pixels) << "picture " << picture;
        else shown.emplace(picture, std::move(pixels));
    }
    ASSERT_GE(shown.size(), 2u) << "the sample's payment types have different pictures";
    for (auto first = shown.begin(); first != shown.end(); ++first)
        for (auto second = std::next(first); second != shown.end(); ++second)
            EXPECT_FALSE(first->second == second->second)
                << "pictures " << first->first << " and " << second->first << " look alike";
}

TEST_F(GridTourPaymentPictures, APngChosenInTheDialogIsAddedToThePackageFile) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(16, 16);
    // A blue square in a red frame: the frame's colour is the picture's
    // transparent one.
    bitmap.Canvas()->Brush()->SetColor(clRed);
    bitmap.Canvas()->FillRect({0, 0, 16, 16});
    bitmap.Canvas()->Brush()->SetColor(clBlue);
    bitmap.Canvas()->FillRect({2, 2, 14, 14});
    TPNGImage png;
    png.Assign(&bitmap);
    const String file = (ProgramFolder / "new_payment.png").string();
    png.SaveToFile(file);
    const Integer before = Payments->PkgImages()->Images().GetCount();
    const Integer freeId = Payments->PkgImages()->Images().GetFreeId();

    // The dialog makes the chosen file's folder the current one, as it does
    // for the user; the tests after this one need theirs back.
    const std::filesystem::path current = std::filesystem::current_path();
    TScopeExit backToCurrent([&current] { std::filesystem::current_path(current); });
    auto* dialog = dynamic_cast<TOpenPictureDialog*>(Payments->FindComponent("OpenPictureDialog1"));
    ASSERT_NE(dialog, nullptr);
    String offered;
    dialog->OnShow = [&](TObject*) {
        offered = dialog->Filter();
        Driver->Display().TypeText(file);
        Driver->Display().KeyDown(VK_RETURN);
        Driver->Display().KeyUp(VK_RETURN);
    };
    Driver->Click("FrPayments1/SBNewImage");
    TDriver::Settle();
    EXPECT_TRUE(Messages.empty()) << Messages.front();
    EXPECT_NE(offered.find("*.png"), String::npos) << offered;
    ASSERT_EQ(Payments->PkgImages()->Images().GetCount(), before + 1);

    // The new picture is there to be chosen.
    Integer drawn = 0;
    ChooseInChooser(before, [&](TFrSelImPay& chooser) {
        Driver->SavePng("FrSelImPay/lb", PictureFile("gridtour-payment-chooser-added.png"));
        drawn = DrawnWidth(*Driver->Capture("FrSelImPay/lb"), chooser.List()->ItemRect(before));
    });
    EXPECT_GE(drawn, 10);
    EXPECT_EQ(Payments->MasterTable()->FieldByName("Picture")->AsInteger(), freeId);

    TQzPkgImages stored(nullptr);
    stored.LoadFromFile((ProgramFolder / "ImPayments.pim").string());
    ASSERT_EQ(stored.Images().GetCount(), before + 1);
    const TQzPkgImagesImage* added = stored.Images().GetItem(before);
    EXPECT_EQ(added->Id(), freeId);
    EXPECT_EQ(added->GetGraphicClassName(), "TPNGImage");
    EXPECT_EQ(added->Width(), 16);
}

}  // namespace

// The picture of the person in the administrator's users form: it shows the
// picture stored with the record shown, and the bar beside it works on that
// picture, naming what it holds and offering to save or clear it only when
// there is one.
#include <memory>

#include "gridtour_program.h"
#include "lib/controls/image_bar.h"
#include "lib/controls/label_basic.h"
#include "lib/controls/image_host.h"
#include "lib/data_aware/db_focus_image.h"
#include "lib/panels/scroll_box.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/users_form.h"

namespace {

constexpr TColor PictureLeft = RGB(200, 30, 40);
constexpr TColor PictureRight = RGB(20, 60, 210);

class GridTourUsersPicture : public GridTourProgram {
protected:
    // The sample user's picture, red on the left and blue on the right,
    // loaded from a file into the form, as its bar's Load does, and the
    // record updated: stored as the form itself stores it.
    void LoadUserPicture() {
        TBitmap picture;
        picture.SetSize(96, 96);
        picture.Canvas()->Brush()->SetColor(PictureLeft);
        picture.Canvas()->FillRect({0, 0, 48, 96});
        picture.Canvas()->Brush()->SetColor(PictureRight);
        picture.Canvas()->FillRect({48, 0, 96, 96});
        const String file = (ProgramFolder / "john.bmp").string();
        picture.SaveToFile(file);
        Driver->Find<TQzDbFocusImage>("FrUsers2/ImImage").Blob()->LoadFromFile(file);
        Driver->Click("FrUsers2/BtOk");
        TDriver::Settle();
    }
    // The administrator's login, which leads to his users, the sample user first.
    TFrUsers2& OpenOwnUsers() {
        ChoosePerson(SampleAdminCode, true);
        GivePassword(SampleAdminPassword);
        auto* users = dynamic_cast<TFrUsers2*>(Main->ScrollBox()->HostedForm());
        EXPECT_NE(users, nullptr) << "the administrator's password opens his users";
        return *users;
    }
    TControl* BarElement(TQzImageBarElement element) const {
        return Driver->Find<TQzImageBar>("FrUsers2/QzImageBar1").GetElement(element);
    }
};

TEST_F(GridTourUsersPicture, ThePictureShowsThePersonsStoredPicture) {
    OpenOwnUsers();
    LoadUserPicture();
    ASSERT_TRUE(Messages.empty());
    // Read back from the database by the program's next run.
    Restart();
    TFrUsers2& form = OpenOwnUsers();
    ASSERT_EQ(form.Module()->TaUsers()->FieldByName("CODE")->AsString(), SampleUserCode);
    auto& picture = Driver->Find<TQzDbFocusImage>("FrUsers2/ImImage");
    const std::unique_ptr<TBitmap> shown = Driver->Capture("FrUsers2/ImImage");
    shown->SaveToFile(PictureFile("gridtour-users-picture.bmp"));
    const Integer middle = picture.Height() / 2;
    EXPECT_EQ(ColorToRGB(shown->Canvas()->Pixels(picture.Width() / 4, middle)), PictureLeft);
    EXPECT_EQ(ColorToRGB(shown->Canvas()->Pixels(picture.Width() * 3 / 4, middle)), PictureRight);

    // The next person has none: the picture follows the record.
    form.Module()->TaUsers()->Next();
    TDriver::Settle();
    ASSERT_EQ(form.Module()->TaUsers()->FieldByName("CODE")->AsString(), "Mary");
    const std::unique_ptr<TBitmap> none = Driver->Capture("FrUsers2/ImImage");
    EXPECT_NE(ColorToRGB(none->Canvas()->Pixels(picture.Width() / 4, middle)), PictureLeft);
    EXPECT_NE(ColorToRGB(none->Canvas()->Pixels(picture.Width() * 3 / 4, middle)), PictureRight);
}

TEST_F(GridTourUsersPicture, TheBarBesideThePictureWorksOnIt) {
    TFrUsers2& form = OpenOwnUsers();
    LoadUserPicture();
    auto& bar = Driver->Find<TQzImageBar>("FrUsers2/QzImageBar1");
    const TControl& picture = Driver->FindControl("FrUsers2/ImImage");
    EXPECT_EQ(bar.Image(), &picture);
    EXPECT_TRUE(bar.Visible());
    EXPECT_EQ(bar.Parent(), picture.Parent());
    EXPECT_EQ(bar.Left(), picture.Left()) << "under the picture";
    EXPECT_GE(bar.Top(), picture.Top() + picture.Height());
    struct TCase {
        const char* Person;
        bool Filled;
    };
    for (const TCase& entry : {TCase{SampleUserCode, true}, TCase{"Mary", false}}) {
        SCOPED_TRACE(entry.Person);
        form.Module()->TaUsers()->Locate("CODE", Variant(String(entry.Person)), {});
        TDriver::Settle();
        const String type = dynamic_cast<TQzBasicLabel*>(BarElement(iesType))->Value().AsString();
        EXPECT_EQ(type.find("Bitmap") != String::npos, entry.Filled) << type;
        EXPECT_TRUE(BarElement(iesLoadImage)->Enabled());
        EXPECT_EQ(BarElement(iesSaveImage)->Enabled(), entry.Filled);
        EXPECT_EQ(BarElement(iesClearImage)->Enabled(), entry.Filled);
    }
}

}  // namespace

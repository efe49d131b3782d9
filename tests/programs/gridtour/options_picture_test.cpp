// The person's picture in the options: the one the users form stored shows
// there, one loaded there shows in the users form, and one the options
// stored as a bare bitmap in earlier versions still shows.
#include <memory>

#include "gridtour_program.h"
#include "lib/data_aware/db_image.h"
#include "lib/foundation/graphics/picture_holder.h"
#include "lib/panels/scroll_box.h"
#include "platform/data/fields.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
#include "programs/gridtour/data/module_parts.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/users_form.h"

namespace {

constexpr TColor OptionsPictureLeft = RGB(200, 30, 40);
constexpr TColor OptionsPictureRight = RGB(20, 60, 210);

// A picture red on the left and blue on the right.
void PaintTwoColours(TBitmap& picture) {
    picture.SetSize(96, 96);
    picture.Canvas()->Brush()->SetColor(OptionsPictureLeft);
    picture.Canvas()->FillRect({0, 0, 48, 96});
    picture.Canvas()->Brush()->SetColor(OptionsPictureRight);
    picture.Canvas()->FillRect({48, 0, 96, 96});
}

class GridTourOptionsPicture : public GridTourProgram {
protected:
    // That picture as a file, as a user picks one.
    String TwoColourFile() const {
        TBitmap picture;
        PaintTwoColours(picture);
        const String file = (ProgramFolder / "person.bmp").string();
        picture.SaveToFile(file);
        return file;
    }
    // The control `path` shows the two colours side by side.
    void ExpectTwoColours(const String& path) {
        const TControl& control = Driver->FindControl(path);
        const std::unique_ptr<TBitmap> shown = Driver->Capture(path);
        const Integer middle = control.Height() / 2;
        EXPECT_EQ(ColorToRGB(shown->Canvas()->Pixels(control.Width() / 4, middle)), OptionsPictureLeft);
        EXPECT_EQ(ColorToRGB(shown->Canvas()->Pixels(control.Width() * 3 / 4, middle)), OptionsPictureRight);
    }
    void OpenOptions() {
        Driver->Click("FrDemoMain/SBOptions");
        TDriver::Settle();
        ASSERT_NE(Main->ScrollBox()->HostedForm(), nullptr);
        ASSERT_EQ(Main->ScrollBox()->HostedForm()->Name(), "FrOptions1");
    }
};

// The sample user's picture written straight into his record, with or
// without the name of its graphic class before it.
void StoreSampleUserPicture(bool withClassName) {
    std::unique_ptr<TGtTable> users(MakeGridTourTable(nullptr, "TaUsersCheck", "Users.DB"));
    users->Open();
    ASSERT_TRUE(users->Locate("CODE", Variant(String(SampleUserCode)), {}));
    TBitmap bitmap;
    PaintTwoColours(bitmap);
    TQzPicture picture;
    picture.SetStoreClassName(withClassName);
    picture.SetGraphic(&bitmap);
    TMemoryStream stream;
    picture.SaveToStream(stream);
    stream.SetPosition(0);
    users->Edit();
    static_cast<TBlobField*>(users->FieldByName("IMAGE"))->LoadFromStream(stream);
    users->Post();
}

TEST_F(GridTourOptionsPicture, TheOptionsShowThePersonsStoredPicture) {
    struct TCase {
        const char* Name;
        bool WithClassName;
    };
    const TCase cases[] = {{"named by its class, as the users form stores it", true},
                           {"a bare bitmap, as the options stored it before", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        StoreSampleUserPicture(c.WithClassName);
        Restart();
        LogIn(SampleUserCode, SampleUserPassword);
        ASSERT_TRUE(Main->LoggedIn);
        OpenOptions();
        ExpectTwoColours("FrOptions1/QzDbImage1");
        EXPECT_TRUE(Messages.empty());
    }
}

TEST_F(GridTourOptionsPicture, APictureLoadedInTheOptionsShowsInTheUsersForm) {
    LogIn(SampleUserCode, SampleUserPassword);
    OpenOptions();
    Driver->Find<TQzDbImage>("FrOptions1/QzDbImage1").Blob()->LoadFromFile(TwoColourFile());
    Driver->Click("FrOptions1/BtOk");
    TDriver::Settle();
    ASSERT_TRUE(Messages.empty());
    Restart();
    ChoosePerson(SampleAdminCode, true);
    GivePassword(SampleAdminPassword);
    auto* users = dynamic_cast<TFrUsers2*>(Main->ScrollBox()->HostedForm());
    ASSERT_NE(users, nullptr);
    ASSERT_TRUE(users->Module()->TaUsers()->Locate("CODE", Variant(String(SampleUserCode)), {}));
    TDriver::Settle();
    ExpectTwoColours("FrUsers2/ImImage");
}

}  // namespace

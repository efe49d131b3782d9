// The memo and the images bound to fields painted as copies, as a painter of
// rows draws one control for each record: each copy shows the record the data
// set stands on, while the control keeps what it shows itself.
#include <gtest/gtest.h>

#include <memory>

#include "data_controls_fixture.h"
#include "lib/data_aware/db_focus_image.h"
#include "lib/data_aware/db_image.h"
#include "lib/data_aware/db_memo.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/scope_exit.h"

namespace {

class BlobCopiesTest : public DataControlsTest {
protected:
    void SetUp() override {
        DataControlsTest::SetUp();
        Exec("UPDATE \"customers\" SET \"Memo\" = 'First note' WHERE \"Code\" = 1");
        Exec("UPDATE \"customers\" SET \"Memo\" = 'Second note' WHERE \"Code\" = 2");
    }

    template <class T>
    T* Place(TWinControl* parent, TDataSource* source, const String& field, bool autoDisplay) {
        auto* control = new T(parent);
        control->SetParent(parent);
        control->SetBounds(20, 20, 200, 80);
        control->SetAutoDisplay(autoDisplay);
        control->SetDataSource(source);
        control->SetDataField(field);
        Settle();
        return control;
    }

    // The control painted as a copy into a white bitmap of its size.
    static std::unique_ptr<TBitmap> CopyOf(TControl& control) {
        auto copy = std::make_unique<TBitmap>();
        copy->SetSize(control.Width(), control.Height());
        copy->Canvas()->Brush()->SetColor(clWhite);
        copy->Canvas()->FillRect(TRect{0, 0, control.Width(), control.Height()});
        TControlState state = control.ControlState();
        state.Include(csPaintCopy);
        control.SetControlState(state);
        const TScopeExit plain([&] {
            TControlState back = control.ControlState();
            back.Exclude(csPaintCopy);
            control.SetControlState(back);
        });
        control.Perform(WM_PAINT, reinterpret_cast<WPARAM>(copy->Canvas()->Handle()), 0);
        return copy;
    }

    static int CountColour(TBitmap& bitmap, TColor colour) {
        int count = 0;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                if (ColorToRGB(bitmap.Canvas()->Pixels(x, y)) == ColorToRGB(colour)) ++count;
        return count;
    }

    // The first pixel where the two differ, "same" when none does.
    static String FirstDifference(TBitmap& a, TBitmap& b) {
        if (a.Width() != b.Width() || a.Height() != b.Height()) return "sizes differ";
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (ColorToRGB(a.Canvas()->Pixels(x, y)) != ColorToRGB(b.Canvas()->Pixels(x, y)))
                    return "(" + IntToStr(x) + ", " + IntToStr(y) + ")";
        return "same";
    }

    static void PutPicture(TQzImageHost& image, TColor colour) {
        TBitmap bitmap;
        bitmap.SetSize(24, 16);
        bitmap.Canvas()->Brush()->SetColor(colour);
        bitmap.Canvas()->FillRect(TRect{0, 0, 24, 16});
        image.Blob()->Assign(&bitmap);
    }
};

// Each case shows another text than the memo's own while the data set stands
// on the second customer: a copy of what the memo shows would fail.
TEST_F(BlobCopiesTest, AMemosCopyShowsTheRecordsTextAndTheMemoKeepsItsOwn) {
    struct TCase {
        const char* field;
        bool autoDisplay;
        bool loaded;
        const char* copyText;
    };
    const TCase cases[] = {
        {"Memo", true, false, "Second note"},
        {"Memo", false, true, "(Memo)"},
        {"Name", false, false, "Bolt"},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm(500, 300);
        TTable* customers = OpenTable(form, "customers");
        auto* memo = Place<TQzDbMemo>(form, SourceOf(form, customers), c.field, c.autoDisplay);
        if (c.loaded) memo->Perform(WM_LBUTTONDBLCLK, 0, 0);
        const String shown = memo->Text();
        customers->DisableControls();
        customers->Next();
        EXPECT_EQ(memo->CopyText(), c.copyText) << c.field;
        const std::unique_ptr<TBitmap> copy = CopyOf(*memo);

        auto* reference = new TQzMemo(form);
        reference->SetParent(form);
        reference->SetBounds(20, 120, 200, 80);
        reference->SetText(c.copyText);
        Settle();
        const std::unique_ptr<TBitmap> expected = CopyOf(*reference);
        EXPECT_EQ(FirstDifference(*copy, *expected), "same") << c.field << " " << c.autoDisplay;
        EXPECT_EQ(memo->Text(), shown) << c.field;
        EXPECT_FALSE(memo->IsEditing()) << c.field;
        EXPECT_EQ(customers->State(), dsBrowse) << c.field;
        customers->EnableControls();
    }
}

// A painter that draws the frames itself gets the copy without one: the text
// then starts at the copy's corner.
TEST_F(BlobCopiesTest, AMemosCopyLeavesTheFrameToAPainterThatDrawsIt) {
    TForm* form = NewForm(500, 300);
    TTable* customers = OpenTable(form, "customers");
    auto* memo = Place<TQzDbMemo>(form, SourceOf(form, customers), "Memo", true);
    const std::unique_ptr<TBitmap> framed = CopyOf(*memo);
    SendMasterMessage(memo, mmcPaintToDCMode, 1);
    const std::unique_ptr<TBitmap> bare = CopyOf(*memo);
    SendMasterMessage(memo, mmcPaintToDCMode, 0);
    const int middle = memo->Height() / 2;
    EXPECT_NE(ColorToRGB(framed->Canvas()->Pixels(0, middle)), ColorToRGB(bare->Canvas()->Pixels(0, middle)));
    EXPECT_EQ(FirstDifference(*CopyOf(*memo), *framed), "same") << "the frame comes back";
}

// Both images paint the picture of the record the data set stands on, read
// into a picture of their own; a record without one gives an empty copy.
TEST_F(BlobCopiesTest, AnImagesCopyShowsTheRecordsPictureAndTheImageKeepsItsOwn) {
    struct TCase {
        const char* kind;
        bool focusable;
        bool autoDisplay;
    };
    const TCase cases[] = {
        {"image", false, true},
        {"image", false, false},
        {"focus image", true, true},
        {"focus image", true, false},
    };
    for (const TCase& c : cases) {
        Exec("UPDATE \"Products\" SET \"Picture\" = NULL");
        TForm* form = NewForm(500, 300);
        TTable* products = OpenTable(form, "Products");
        TDataSource* source = SourceOf(form, products);
        auto* writer = Place<TQzDbImage>(form, source, "Picture", true);
        PutPicture(*writer, clRed);
        products->Post();
        products->Next();
        PutPicture(*writer, clBlue);
        products->Post();
        delete writer;
        products->First();

        TControl* control = c.focusable
                                ? static_cast<TControl*>(Place<TQzDbFocusImage>(form, source, "Picture", c.autoDisplay))
                                : Place<TQzDbImage>(form, source, "Picture", c.autoDisplay);
        TQzImageHost& host = *AsImageHost(control);
        const bool hadPicture = host.GetPicture()->Graphic() != nullptr;
        EXPECT_EQ(hadPicture, c.autoDisplay) << c.kind;
        products->DisableControls();
        products->Next();
        const std::unique_ptr<TBitmap> second = CopyOf(*control);
        EXPECT_GT(CountColour(*second, clBlue), 0) << c.kind << " " << c.autoDisplay;
        EXPECT_EQ(CountColour(*second, clRed), 0) << c.kind << " " << c.autoDisplay;
        products->Next();
        const std::unique_ptr<TBitmap> third = CopyOf(*control);
        EXPECT_EQ(CountColour(*third, clBlue) + CountColour(*third, clRed), 0) << c.kind << " " << c.autoDisplay;
        EXPECT_EQ(host.GetPicture()->Graphic() != nullptr, hadPicture) << c.kind;
        EXPECT_EQ(products->State(), dsBrowse) << c.kind;
        products->EnableControls();
    }
}

}  // namespace

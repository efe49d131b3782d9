// The up-down page: every spinner is labelled beside it with what it steps,
// and the labels tell the three apart.
#include <set>

#include "container_page_fixture.h"
#include "lib/bars/up_down.h"
#include "lib/controls/label.h"
#include "lib/entry/edit.h"
#include "programs/controltour/pages/wd_label1.h"

namespace {

TEST_F(ContainerPageTest, EachUpDownIsLabelledBesideItWithWhatItSteps) {
    OpenPage<TFrUpDown1>();
    std::set<String> texts;
    for (int i = 1; i <= 3; ++i) {
        const String number = std::to_string(i);
        const TRect spinner = Driver->FindControl("FrUpDown1/QzUpDown" + number).BoundsRect();
        auto& label = Driver->Find<TQzLabel>("FrUpDown1/LabUpDown" + number);
        const String text = label.Value().AsString();
        EXPECT_FALSE(text.empty()) << number;
        texts.insert(text);
        const TRect place = label.BoundsRect();
        EXPECT_GE(place.Left, spinner.Right) << number << ": the label lies right of its spinner";
        EXPECT_TRUE(place.Top < spinner.Bottom && place.Bottom > spinner.Top) << number << ": on the spinner's line";
    }
    EXPECT_EQ(texts.size(), 3u) << "three different captions";
}

// The third spinner is the one that wraps round, as its label says.
TEST_F(ContainerPageTest, TheThirdUpDownWrapsRoundAtItsBound) {
    OpenPage<TFrUpDown1>();
    auto& upDown = Driver->Find<TQzUpDown>("FrUpDown1/QzUpDown3");
    auto& edit = Driver->Find<TQzEdit>("FrUpDown1/QzEdit3");
    edit.SetValue(Variant(Integer(100)));
    Driver->Click("FrUpDown1/QzUpDown3", {upDown.Width() / 2, 3});
    EXPECT_EQ(edit.Value().AsInteger(), -100);
    EXPECT_NE(Driver->Find<TQzLabel>("FrUpDown1/LabUpDown3").Value().AsString().find("wraps"), String::npos);
}

// The second spinner steps a decimal number: a typed "2.5" stays two and a
// half, and a step goes on from there.
TEST_F(ContainerPageTest, TheDecimalUpDownKeepsTheDecimalsTyped) {
    OpenPage<TFrUpDown1>();
    auto& upDown = Driver->Find<TQzUpDown>("FrUpDown1/QzUpDown2");
    auto& edit = Driver->Find<TQzEdit>("FrUpDown1/QzEdit2");
    edit.SelectAll();
    Driver->TypeInto("FrUpDown1/QzEdit2", "2.5\t");
    EXPECT_DOUBLE_EQ(edit.Value().AsDouble(), 2.5);
    Driver->Click("FrUpDown1/QzUpDown2", {upDown.Width() / 2, 3});
    EXPECT_DOUBLE_EQ(edit.Value().AsDouble(), 3.5);
}

}  // namespace

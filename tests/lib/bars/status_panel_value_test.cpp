// What a status panel shows: values converted to its data type and read
// through its mask, errors raised in the bar's name, package labels, and
// values kept in form files as "xValue".
#include <filesystem>
#include <fstream>

#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/packages/type_info_values.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "status_bars_fixture.h"

namespace {

using StatusPanelValue = StatusBarsTest;

// Runs the action and returns the message of the library exception it raises. When nothing is
// raised the text "no error" comes back, which lacks the bar's name, so a test that searches for
// the name fails as it should.
String StatusPanelErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "no error";
}

TEST_F(StatusPanelValue, ValuesShowThroughTheMask) {
    TQzStatusBar* bar = NewBar(300, {{100}});
    TQzStatusBarPanel& panel = PanelOf(*bar, 0);
    // This mask shows letters in upper case. It applies to the value alone: the caption keeps its
    // own case and is joined to the value by a space.
    panel.Mask()->SetText("u");
    panel.SetValue(String("ready"));
    EXPECT_EQ(panel.DisplayText(), "READY");
    panel.SetCaption("State:");
    panel.SetCaptionVisible(true);
    EXPECT_EQ(panel.DisplayText(), "State: READY");
    panel.SetDataType(dtyInteger);
    // The text is converted to the panel's type on the way in, so it reads back as the number 42.
    // Integers are also aligned to the right.
    panel.SetValue(String("42"));
    EXPECT_EQ(panel.Value().AsInteger(), 42);
    EXPECT_EQ(panel.DisplayText(), "State: 42");
    EXPECT_EQ(panel.TextAlignment(), aliRight);
}

TEST_F(StatusPanelValue, APasswordMaskHidesTheCaptionToo) {
    TQzStatusBar* bar = NewBar(300, {{100}});
    TQzStatusBarPanel& panel = PanelOf(*bar, 0);
    panel.Mask()->SetText("*");
    panel.SetValue(String("abc"));
    panel.SetCaption("Pw");
    panel.SetCaptionVisible(true);
    // Caption, space and value make "Pw abc", six characters, hence six stars. Showing the caption
    // in clear would tell the two parts apart.
    EXPECT_EQ(panel.DisplayText(), "******");
}

TEST_F(StatusPanelValue, AValueTheTypeCannotTakeLeavesNullAndRaises) {
    TQzStatusBar* bar = NewBar(300, {{100}});
    TQzStatusBarPanel& panel = PanelOf(*bar, 0);
    panel.SetDataType(dtyInteger);
    // A good value goes in first, so that the Null below proves the failed call dropped the old
    // value rather than kept it.
    panel.SetValue(Integer(5));
    EXPECT_THROW(panel.SetValue(String("five")), Exception);
    EXPECT_TRUE(panel.IsNull());
}

TEST_F(StatusPanelValue, ErrorsNameTheBar) {
    TQzStatusBar* bar = NewBar(300, {{100}});
    TQzStatusBarPanel& panel = PanelOf(*bar, 0);
    for (TQzDataType type : {dtyBinary, dtyMemo}) {
        EXPECT_NE(StatusPanelErrorOf([&] { panel.SetDataType(type); }).find("(Bar1)"), String::npos);
        // A refused type leaves the panel as it was, with the default string type.
        EXPECT_EQ(panel.DataType(), dtyString);
    }
    panel.Mask()->SetText("u");
    panel.SetValue(String("abc"));
    // A string panel refuses this mask. The old one stays in force, and the later "XYZ" shows that
    // it still works.
    EXPECT_NE(StatusPanelErrorOf([&] { panel.Mask()->SetText("##-####"); }).find("(Bar1)"), String::npos);
    EXPECT_EQ(panel.Mask()->Text(), "u");
    panel.SetValue(String("xyz"));
    EXPECT_EQ(panel.DisplayText(), "XYZ");
}

TEST_F(StatusPanelValue, AMaskTheNewTypeCannotReadIsDropped) {
    TQzStatusBar* bar = NewBar(300, {{100}});
    TQzStatusBarPanel& panel = PanelOf(*bar, 0);
    panel.Mask()->SetText("d;##-####;_");
    // Unlike a bad mask set directly, one that no longer fits after a change of type raises
    // nothing: the type is taken and the mask is emptied.
    EXPECT_NO_THROW(panel.SetDataType(dtyInteger));
    EXPECT_EQ(panel.DataType(), dtyInteger);
    EXPECT_EQ(panel.Mask()->Text(), "");
}

TEST_F(StatusPanelValue, LiveKindsForceTheirTypeAndIgnoreGivenValues) {
    TQzStatusBar* bar = NewBar(300, {{100}, {100}});
    TQzStatusBarPanel& size = PanelOf(*bar, 0);
    // This kind shows the size of the running program's own file, so its type is fixed to integer.
    // A value or a type given from outside is ignored without an error.
    size.SetTypeInfo(timFileSize);
    EXPECT_EQ(size.DataType(), dtyInteger);
    EXPECT_EQ(size.Value().AsInt64(), FileSizeValue(ParamStr(0)).AsInt64());
    size.SetValue(Integer(7));
    EXPECT_NE(size.Value().AsInt64(), 7);
    size.SetDataType(dtyString);
    EXPECT_EQ(size.DataType(), dtyInteger);
    TQzStatusBarPanel& caps = PanelOf(*bar, 1);
    caps.SetTypeInfo(timCapsLock);
    EXPECT_EQ(caps.DataType(), dtyString);
    caps.SetValue(String("typed"));
    EXPECT_NE(caps.DisplayText(), "typed");
}

// A program file of 2 GiB or more is shown with its whole size.
TEST_F(StatusPanelValue, FileSizesBeyondTwoGibibytesKeepAllTheirDigits) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "qz_status_bar_large_file";
    { std::ofstream(file) << ""; }
    // 3 GiB is above 2147483647, the largest signed 32-bit number. Kept in 32 bits, it would wrap
    // to -1073741824.
    std::filesystem::resize_file(file, 3221225472ULL);
    const Variant size = FileSizeValue(file.string());
    std::filesystem::remove(file);
    EXPECT_EQ(size.AsInt64(), 3221225472LL);
    TQzStatusBar* bar = NewBar(300, {{100}});
    TQzStatusBarPanel& panel = PanelOf(*bar, 0);
    panel.SetDataType(dtyInteger);
    panel.SetValue(size);
    EXPECT_EQ(panel.DisplayText(), "3221225472");
    // A file that does not exist has the size 0 and raises no exception.
    EXPECT_EQ(FileSizeValue("no such file").AsInt64(), 0);
}

// Adds a language package with two user labels to the value tests: number 5 has a caption and a
// hint, and number 6 has the caption "12", which an integer panel can take.
class StatusPanelPackage : public StatusPanelValue {
protected:
    void SetUp() override {
        StatusPanelValue::SetUp();
        FLanguage = std::make_unique<TQzPkgLanguage>(nullptr);
        FLanguage->UserStrings().Labels().Add(5, "Ready", "What the program does");
        FLanguage->UserStrings().Labels().Add(6, "12", "");
        // The source is asked for the package when it is needed. It refers to this fixture, so it
        // must be reset before the fixture goes.
        SetActiveLanguageSource([this] { return FLanguage.get(); });
    }
    void TearDown() override {
        // The base is taken down while the source still answers, so whatever looks up a label on
        // the way finds the package. The source is cleared after that, before FLanguage is freed
        // with the fixture.
        StatusPanelValue::TearDown();
        SetActiveLanguageSource(nullptr);
    }
    std::unique_ptr<TQzPkgLanguage> FLanguage;
};

TEST_F(StatusPanelPackage, AValueIdCaptionReplacesTheValue) {
    TQzStatusBar* bar = NewBar(300, {{100}});
    TQzStatusBarPanel& panel = PanelOf(*bar, 0);
    panel.SetDataType(dtyInteger);
    // The caption "12" is converted to the panel's type. While the label is set it wins over given
    // values, so the 3 below has no effect.
    panel.ValueId()->SetLabel("User", 6);
    EXPECT_EQ(panel.Value().AsInteger(), 12);
    panel.SetValue(Integer(3));
    EXPECT_EQ(panel.Value().AsInteger(), 12);
    // A caption an integer cannot take makes the panel a text panel.
    panel.ValueId()->SetLabel("User", 5);
    // The type gives way when the bar lays its panels out again, so the call is needed before the
    // type is read.
    bar->Relayout();
    EXPECT_EQ(panel.DataType(), dtyString);
    EXPECT_EQ(panel.DisplayText(), "Ready");
}

TEST_F(StatusPanelPackage, ACaptionIdGivesCaptionAndHint) {
    TQzStatusBar* bar = NewBar(300, {{100}});
    TQzStatusBarPanel& panel = PanelOf(*bar, 0);
    // Label 5 was added with two texts: the first becomes the caption and the second the hint.
    panel.CaptionId()->SetLabel("User", 5);
    EXPECT_EQ(panel.Caption(), "Ready");
    EXPECT_EQ(panel.Hint(), "What the program does");
}

TEST_F(StatusPanelValue, PanelsCopyWithTheirValues) {
    TQzStatusBar* bar = NewBar(300, {{100}, {100}});
    TQzStatusBarPanel& source = PanelOf(*bar, 0);
    source.SetDataType(dtyInteger);
    source.SetValue(Integer(12));
    source.SetWidth(80);
    source.SetBorderStyle(bosSingle);
    TQzStatusBarPanel& copy = PanelOf(*bar, 1);
    // The target has its default type and border and a width of 100, so every value checked below
    // must have come from the source.
    copy.Assign(&source);
    EXPECT_EQ(copy.DataType(), dtyInteger);
    EXPECT_EQ(copy.Value().AsInteger(), 12);
    EXPECT_EQ(copy.Width(), 80);
    EXPECT_EQ(copy.BorderStyle(), bosSingle);
}

TEST_F(StatusPanelValue, ValuesComeBackFromTheFormFile) {
    TQzStatusBar* bar = NewBar(300, {{100}, {100}, {100}});
    PanelOf(*bar, 0).SetDataType(dtyInteger);
    PanelOf(*bar, 0).SetValue(Integer(12));
    // A cleared panel is Null, which the file has to tell apart from an empty text and from the
    // text "{NULL}" in the next panel.
    PanelOf(*bar, 1).ClearValue();
    PanelOf(*bar, 2).SetValue(String("{NULL}"));  // a text, not the Null mark
    TForm* other = NewForm(300, 100);
    // The copy starts without panels, so their number, types and values must all come out of the
    // file.
    auto* copy = new TQzStatusBar(other);
    copy->SetParent(other);
    CopyThroughFormFile(bar, copy);
    // The checks below index the panels, so the test stops here when the count is wrong.
    ASSERT_EQ(copy->Panels()->Count(), 3);
    EXPECT_EQ(PanelOf(*copy, 0).DataType(), dtyInteger);
    EXPECT_EQ(PanelOf(*copy, 0).Value().AsInteger(), 12);
    EXPECT_TRUE(PanelOf(*copy, 1).IsNull());
    EXPECT_EQ(PanelOf(*copy, 2).Value().AsString(), "{NULL}");
}

}  // namespace

// The label as a component: its live values on a driven clock, its value
// and caption in form files, renaming, and Execute through the desktop.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "label_fixture.h"
#include "lib/foundation/runtime/timers.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/currency.h"
#include "platform/rtl/streams.h"
#include "support/driver.h"
#include "tests/lib/controls/form_text_fixture.h"
#include "tests/lib/controls/moments.h"

namespace fs = std::filesystem;

namespace {

// Runs labels on two clocks the test owns: a tick count that drives the timers and a date and time
// that the labels display. Advance keeps them in step, so minutes pass without real waiting.
class LabelClockTest : public LabelTest {
protected:
    void SetUp() override {
        // The base fixture is set up before the sources are replaced and torn down before they are
        // removed, so its own teardown still runs on the driven clocks. Both lambdas hold this
        // fixture's address and must be unset before it is destroyed.
        LabelTest::SetUp();
        SetTickCountSource([this] { return Ticks; });
        SetLabelClock([this] { return Clock; });
    }
    void TearDown() override {
        LabelTest::TearDown();
        SetLabelClock(nullptr);
        SetTickCountSource(nullptr);
    }
    // Moves both clocks on by 1 ms at a time, handling what falls due.
    void Advance(Integer ms) {
        // Single steps let a timer fire at the tick on which it falls due, with the clock showing
        // that same moment. One large jump would run it late, with a later time on display.
        for (Integer i = 0; i < ms; ++i) {
            ++Ticks;
            // A TDateTime counts in days, and a day has 86400000 ms.
            Clock = Clock + 1.0 / 86400000.0;
            ProcessPendingMessages();
        }
    }

    // The clock starts 20 seconds before a minute turns, which is where the 20000 ms interval
    // expected below comes from.
    UInt64 Ticks = 1000;
    TDateTime Clock = At(2026, 12, 12, 10, 15, 40);
};

}  // namespace

TEST(LabelClock, TheNextMinuteIsCountedFromTheTimeOfDay) {
    struct TCase {
        TDateTime Now;
        Integer Ms;
    };
    // Exactly on a minute the answer is a full 60000 and not 0, so a timer set from it waits for
    // the next turn. The last case runs across midnight: 30.5 seconds into 23:59 leaves 29500.
    const TCase cases[] = {
        {At(2026, 1, 1, 10, 15, 40), 20000},
        {At(2026, 1, 1, 10, 15, 59, 999), 1},
        {At(2026, 1, 1, 10, 16, 0), 60000},
        {At(2026, 1, 1, 23, 59, 30, 500), 29500},
    };
    for (const TCase& c : cases) EXPECT_EQ(MillisecondsToNextMinute(c.Now), c.Ms);
}

// The mask "hn" shows no seconds, so the label needs to wake just when the minute turns. The first
// interval covers the rest of the current minute, and later ones are counted anew from the moment
// the timer fired.
TEST_F(LabelClockTest, AClockWithoutSecondsTicksWhenTheMinuteTurns) {
    TForm* form = NewForm();
    TQzLabel* label = NewLabel(form);
    label->SetTypeInfo(timDateTime);
    label->Mask()->SetText("hn");
    ASSERT_NE(label->LiveTimer(), nullptr);
    EXPECT_EQ(label->LiveTimer()->Interval(), 20000);
    const String before = label->Caption();
    EXPECT_NE(before.find("10:15"), String::npos) << before;

    // Stops at 10:15:59.990, 10 ms short of the turn, to show that the text does not change early.
    Advance(19990);
    EXPECT_EQ(label->Caption(), before);
    Advance(30);  // the minute turned; the shared timer fires within 10 ms
    EXPECT_NE(label->Caption().find("10:16"), String::npos) << label->Caption();
    // From then on once a minute, on the minute.
    EXPECT_GT(label->LiveTimer()->Interval(), 59000);
    Advance(60000);
    EXPECT_NE(label->Caption().find("10:17"), String::npos) << label->Caption();
}

// With seconds in the mask the interval is a fixed 1000 ms. The 15 ms added to the advance leave
// room for the shared timer's 10 ms step. Changing to a kind that is not live must also drop the
// timer.
TEST_F(LabelClockTest, AClockWithSecondsTicksEverySecondAndOtherKindsHaveNoTimer) {
    TForm* form = NewForm();
    TQzLabel* label = NewLabel(form);
    label->SetTypeInfo(timDateTime);
    label->Mask()->SetText("hns");
    ASSERT_NE(label->LiveTimer(), nullptr);
    EXPECT_EQ(label->LiveTimer()->Interval(), 1000);
    Advance(1015);
    EXPECT_NE(label->Caption().find("10:15:41"), String::npos) << label->Caption();

    label->SetTypeInfo(timFileSize);
    EXPECT_EQ(label->LiveTimer(), nullptr);
    EXPECT_EQ(label->DataType(), dtyInteger);
    label->SetTypeInfo(timDefault);
    EXPECT_EQ(label->LiveTimer(), nullptr);
}

// ---- form files ---------------------------------------------------------------

TEST_F(LabelTest, ValuesAndCaptionsReadBackAsWritten) {
    struct TCase {
        TQzDataType Type;
        Variant Value;
    };
    // The brace cases hold text that looks like the null mark or like its escaped form. They must
    // come back as text, while Null() must come back as null.
    const TCase cases[] = {
        {dtyString, String("Total")},     {dtyString, String("{NULL}")},
        {dtyString, String("{{null}")},   {dtyString, Null()},
        {dtyInteger, Int64(-42)},         {dtyDouble, 1234.5678},
        {dtyCurrency, Currency(12.3456)}, {dtyDateTime, VarFromDateTime(At(2024, 3, 5, 14, 7, 9))},
    };
    TForm* form = NewForm();
    for (const TCase& c : cases) {
        TQzLabel* label = NewLabel(form);
        label->SetName("Label1");
        label->SetDataType(c.Type);
        label->SetValue(c.Value);
        label->ILabel()->SetCaption("Amount");
        const String text = FormText(label);
        EXPECT_NE(text.find("ILabel.Caption = 'Amount'"), String::npos) << text;

        // The copy is read into a second form, because the label it came from still holds the name
        // Label1 on the first.
        TForm* other = NewForm();
        auto* copy = new TQzLabel(other);
        copy->SetParent(other);
        copy->SetDataType(c.Type);
        ReadFormText(text, copy);
        if (VarIsNull(c.Value)) EXPECT_TRUE(VarIsNull(copy->Value())) << text;
        else EXPECT_EQ(copy->Value(), label->Value()) << text;
        EXPECT_EQ(copy->ILabel()->Caption(), "Amount");
        // Frees the name Label1 on the shared form for the next case.
        delete label;
    }
}

// Three states have to stay apart in the file: an empty string leaves xValue out, null is written
// as {NULL}, and the literal text {NULL} gets an extra opening brace so that it does not read back
// as null.
TEST_F(LabelTest, AnEmptyValueWritesNoStoredValueAndNullWritesTheNullMark) {
    TForm* form = NewForm();
    TQzLabel* label = NewLabel(form);
    label->SetName("Label1");
    // A fresh label takes its name as its value, as it does in the designer.
    EXPECT_NE(FormText(label).find("xValue = 'Label1'"), String::npos) << FormText(label);
    label->SetValue(String());
    EXPECT_EQ(FormText(label).find("xValue"), String::npos) << FormText(label);
    label->ClearValue();
    EXPECT_NE(FormText(label).find("xValue = '{NULL}'"), String::npos) << FormText(label);
    label->SetValue(String("{NULL}"));
    EXPECT_NE(FormText(label).find("xValue = '{{NULL}'"), String::npos) << FormText(label);
}

// The null mark is accepted in lower case too, though it is now written in capitals. DataType
// comes before xValue in the text, and 2.5 reads as a double.
TEST_F(LabelTest, FilesWrittenTheOldWayStillRead) {
    TForm* form = NewForm();
    const char* text =
        "object Label1: TQzLabel\n"
        "  DataType = dtyDouble\n"
        "  xValue = '{null}'\n"
        "end\n";
    auto* label = new TQzLabel(form);
    label->SetParent(form);
    ReadFormText(text, label);
    EXPECT_TRUE(VarIsNull(label->Value()));

    auto* number = new TQzLabel(form);
    number->SetParent(form);
    ReadFormText("object Label2: TQzLabel\n  DataType = dtyDouble\n  xValue = '2.5'\nend\n", number);
    EXPECT_EQ(number->Value(), Variant(2.5));
}

// Stored text is taken whole or not at all: "12x" does not load as 12, and "1,5" is refused
// because of its comma. The load goes through without an error and leaves the value null.
TEST_F(LabelTest, AStoredTextTheTypeCannotTakeLoadsAsNull) {
    const struct {
        const char* dataType;
        const char* stored;
    } cases[] = {{"dtyInteger", "abc"}, {"dtyInteger", "12x"}, {"dtyCurrency", "1,5"}, {"dtyDateTime", "no date"}};
    for (const auto& c : cases) {
        TForm* form = NewForm();
        auto* label = new TQzLabel(form);
        label->SetParent(form);
        ReadFormText(
            String("object Label1: TQzLabel\n  DataType = ") + c.dataType + "\n  xValue = '" + c.stored + "'\nend\n",
            label);
        EXPECT_TRUE(VarIsNull(label->Value())) << c.stored << " gave " << VarToStr(label->Value());
    }
}

// Value and caption follow a rename while they equal the old name. "Sum" differs from "QzLabel2",
// so it counts as edited and stays.
TEST_F(LabelTest, RenamingAFreshLabelRenamesItsValueButNotAnEditedOne) {
    TForm* form = NewForm();
    TQzLabel* fresh = NewLabel(form);
    fresh->SetName("QzLabel1");
    fresh->SetValue(String("QzLabel1"));
    fresh->ILabel()->SetCaption("QzLabel1");
    fresh->SetName("Total");
    EXPECT_EQ(fresh->Value(), Variant(String("Total")));
    EXPECT_EQ(fresh->ILabel()->Caption(), "Total");

    TQzLabel* edited = NewLabel(form);
    edited->SetName("QzLabel2");
    edited->SetValue(String("Sum"));
    edited->SetName("Other");
    EXPECT_EQ(edited->Value(), Variant(String("Sum")));
}

// ---- Execute ------------------------------------------------------------------

namespace {

// A fake xdg-open first on PATH notes what the desktop was asked to open.
class LabelExecuteTest : public LabelTest {
protected:
    void SetUp() override {
        LabelTest::SetUp();
        // The process id keeps test runs going on at the same time out of each other's folder.
        Folder = fs::temp_directory_path() / ("qz_label_shell_" + std::to_string(getpid()));
        fs::create_directories(Folder);
        Record = Folder / "opened.txt";
        const fs::path opener = Folder / "xdg-open";
        // Written aside and renamed, so the test never reads a half-written note.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << Record.string() << ".part\" && mv \""
                              << Record.string() << ".part\" \"" << Record.string() << "\"\n";
        // The script needs its execute permission to be found and run through PATH.
        fs::permissions(opener, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        // Copied into a string before setenv, which may invalidate the pointer getenv returned.
        SavedPath = path ? path : "";
        // The fake's folder goes in front so that it wins over an installed xdg-open. The old PATH
        // stays behind it, since the script itself needs mv.
        setenv("PATH", (Folder.string() + ":" + SavedPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", SavedPath.c_str(), 1);
        fs::remove_all(Folder);
        LabelTest::TearDown();
    }
    // The opener runs in another process, so its note is polled for: up to 5 seconds when one is
    // expected, but about 0.3 seconds when none is, as that wait always runs its full length if
    // all is well. With no note the result is an empty string.
    std::string Opened(bool expectSomething) {
        for (int i = 0; i < (expectSomething ? 500 : 30) && !fs::exists(Record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(Record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path Folder, Record;
    std::string SavedPath;
};

}  // namespace

// The script prints one line per argument, so the exact match also shows that the target was
// passed as a single argument. OnClick still fires beside Execute. The names are set because the
// driver finds the label by the path Form1/Link.
TEST_F(LabelExecuteTest, AClickOpensTheTargetWithTheDesktop) {
    TForm* form = NewForm();
    form->SetName("Form1");
    TQzLabel* label = NewLabel(form);
    label->SetName("Link");
    label->SetValue(String("Our site"));
    label->SetExecute("https://example.org/help");
    int clicks = 0;
    label->OnClick = [&](TObject*) { ++clicks; };
    TDriver(*form).Click("Form1/Link");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Opened(true), "https://example.org/help\n");
}

// The hit test shows that the disabled label, not the form behind it, is found at that point. The
// messages are then sent straight to the label, and neither the desktop nor the form's OnClick may
// react.
TEST_F(LabelExecuteTest, ADisabledLabelOpensNothingButStillTakesTheMouse) {
    TForm* form = NewForm();
    form->SetName("Form1");
    int formClicks = 0;
    form->OnClick = [&](TObject*) { ++formClicks; };
    TQzLabel* label = NewLabel(form);
    label->SetName("Link");
    label->SetValue(String("Our site"));
    label->SetExecute("https://example.org/help");
    label->SetEnabled(false);
    const TPoint inside{label->Left() + 2, label->Top() + 2};
    EXPECT_EQ(form->ControlAtPos(inside, true, true), label);
    label->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    label->Perform(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(Opened(false), "");
    EXPECT_EQ(formClicks, 0);
}

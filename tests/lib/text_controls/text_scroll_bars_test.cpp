// The skinned scroll bars of memo and rich edit: made when the application
// asks for custom bars, laid over the window's own, following its scroll
// state and scrolling it.
#include "lib/groups/config_scroll_bars.h"
#include "lib/panels/ext_scroll_bar.h"
#include "lib/text_controls/memo.h"
#include "lib/text_controls/rich_edit.h"
#include "platform/windows/scroll_bars.h"
#include "tests/lib/text_controls/text_fixture.h"

// Adds the choice between custom and window system bars to the text fixture, and a text long and
// wide enough to need scrolling.
class TextScrollBarsTest : public TextControlTest {
protected:
    // The application's bars are all custom or all the window system's.
    void CustomBars(bool custom) { QzApplication->CfgScrollBars()->SetStyle(custom ? sbsCustom : sbsWindows); }
    static String ManyLines(int count, int width) {
        String text;
        for (int i = 0; i < count; ++i) text += "Line " + std::to_string(i) + " " + String(size_t(width), 'w') + "\r\n";
        return text;
    }
};

TEST_F(TextScrollBarsTest, BothBarsLieOverTheWindowsOwnWithoutCrossing) {
    CustomBars(true);
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form, 20, 40, 200, 120);
    // Wrapped lines would fit the width and leave the horizontal bar nothing to scroll, so
    // wrapping goes off before the 60 letter lines are set.
    memo->TextGroup()->SetWordWrap(false);
    memo->UpdateState();
    memo->SetScrollBars(ssBoth);
    memo->Lines()->SetText(ManyLines(30, 60));
    memo->SetSyncScrollBars(true);
    Settle();
    TQzExtScrollBar* vertical = memo->SkinnedBars().Vertical();
    TQzExtScrollBar* horizontal = memo->SkinnedBars().Horizontal();
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    // The bars are children of the form and not of the memo, so their positions can be compared
    // directly with the memo's own Left and Top.
    EXPECT_EQ(vertical->Parent(), form);
    // The bars lie one pixel inside the memo's edge: at Left 20 and Width 200 the vertical bar
    // ends at 219, not 220.
    EXPECT_EQ(vertical->Left() + vertical->Width(), memo->Left() + memo->Width() - 1);
    EXPECT_EQ(vertical->Top(), memo->Top() + 1);
    // Each bar stops before the other begins, which leaves the corner between them free.
    EXPECT_LE(vertical->Top() + vertical->Height(), horizontal->Top());
    EXPECT_LE(horizontal->Left() + horizontal->Width(), vertical->Left());
    EXPECT_EQ(horizontal->Top() + horizontal->Height(), memo->Top() + memo->Height() - 1);
    EXPECT_TRUE(vertical->Enabled());
    EXPECT_TRUE(vertical->TControl::Visible());
}

// Goes through the conditions one at a time: sync without the custom look, the custom look without
// sync, then both. With both in force, a change of ScrollBars swaps the skinned bars at once, with
// no further call.
TEST_F(TextScrollBarsTest, BarsComeForTheWindowsBarsOnlyWithSyncAndCustomLooks) {
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form);
    memo->SetSyncScrollBars(true);
    EXPECT_EQ(memo->SkinnedBars().Vertical(), nullptr) << "the window system's look";
    CustomBars(true);
    memo->SetSyncScrollBars(false);
    EXPECT_EQ(memo->SkinnedBars().Vertical(), nullptr) << "SyncScrollBars is off";
    memo->SetSyncScrollBars(true);
    EXPECT_NE(memo->SkinnedBars().Vertical(), nullptr);
    EXPECT_EQ(memo->SkinnedBars().Horizontal(), nullptr) << "ssVertical";
    memo->SetScrollBars(ssHorizontal);
    EXPECT_EQ(memo->SkinnedBars().Vertical(), nullptr);
    EXPECT_NE(memo->SkinnedBars().Horizontal(), nullptr);
}

// The same short text has a different effect on the two controls: the memo keeps its bar and
// disables it, the rich edit hides its bar. The texts are then exchanged to show that the bars
// follow in both directions.
TEST_F(TextScrollBarsTest, TextThatFitsDisablesTheMemosBarAndHidesTheRichEdits) {
    CustomBars(true);
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form, 20, 20, 200, 100);
    memo->Lines()->SetText("short");
    memo->SetSyncScrollBars(true);
    auto* edit = NewControl<TQzRichEdit>(form, 20, 150, 200, 100);
    edit->SetScrollBars(ssVertical);
    edit->Lines()->SetText(ManyLines(30, 2));
    edit->SetSyncScrollBars(true);
    Settle();
    ASSERT_NE(memo->SkinnedBars().Vertical(), nullptr);
    ASSERT_NE(edit->SkinnedBars().Vertical(), nullptr);
    EXPECT_FALSE(memo->SkinnedBars().Vertical()->Enabled());
    // The qualified call asks TControl's own Visible and passes by any member of that name in a
    // derived class.
    EXPECT_TRUE(edit->SkinnedBars().Vertical()->TControl::Visible());
    memo->Lines()->SetText(ManyLines(30, 2));
    edit->Lines()->SetText("short");
    Settle();
    EXPECT_TRUE(memo->SkinnedBars().Vertical()->Enabled());
    EXPECT_FALSE(edit->SkinnedBars().Vertical()->TControl::Visible());
}

TEST_F(TextScrollBarsTest, TheBarsStepsScrollTheText) {
    CustomBars(true);
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form, 20, 20, 200, 100);
    memo->Lines()->SetText(ManyLines(40, 2));
    memo->SetSyncScrollBars(true);
    Settle();
    TQzExtScrollBar* bar = memo->SkinnedBars().Vertical();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(memo->Perform(EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    // A click on the bar's lower arrow.
    const TPoint arrow = bar->ClientToScreen(TPoint{bar->Width() / 2, bar->Height() - 4});
    Display->MouseMove(arrow.X, arrow.Y);
    Display->MouseDown();
    Display->MouseUp();
    Settle();
    EXPECT_EQ(memo->Perform(EM_GETFIRSTVISIBLELINE, 0, 0), 1);
    SCROLLINFO info;
    info.fMask = SIF_POS;
    GetScrollInfo(memo->Handle(), SB_VERT, &info);
    // The bar must also have taken over the window's new position, so scrolling works both ways:
    // the bar moves the text and the text moves the bar.
    EXPECT_EQ(bar->Position(), info.nPos);
}

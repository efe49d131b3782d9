#include <vector>

#include "lib/dialogs/help_window.h"
#include "lib/dialogs/library_dialogs.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "lib/groups/config_dialogs.h"
#include "lib/panels/scroll_box.h"
#include "message_dialog_fixture.h"
#include "platform/controls/stock/paint_box.h"
#include "platform/windows/scroll_bars.h"

namespace {

// What the help window showed, read while it was on the screen.
struct TSeenHelp {
    TQzHelpLayout Layout;
    TRect Client;
    TRect View;
    TRect PaintBox;
    Integer Range = 0;
    bool ScrollsUpAndDown = false;
    bool ScrollsSideways = true;
    String ViewLabel;
    String Caption;
    bool CloseBox = false;
};

TSeenHelp Look(TFrMessageHlp& help) {
    return {help.Layout(),
            help.ClientRect(),
            help.TextView()->BoundsRect(),
            help.PaintBox()->BoundsRect(),
            help.TextView()->VertScrollBar()->Range(),
            help.TextView()->VertScrollBar()->IsScrollable(),
            help.TextView()->HorzScrollBar()->IsScrollable(),
            help.TextView()->CaptionLabel()->Control()->Caption(),
            help.Caption(),
            help.BorderIcons().Contains(biSystemMenu)};
}

String Lines(int count) {
    String text;
    for (int i = 0; i < count; ++i) text += "Line " + std::to_string(i + 1) + " of the help\n";
    return text;
}

}  // namespace

class HelpWindowTest : public MessageDialogTest {
protected:
    // A 1024 x 768 monitor: at most 768 wide and 512 high.
    void SetUp() override {
        StartDisplay({TMonitor{TRect{0, 0, 1024, 768}, TRect{0, 0, 1024, 740}, true}});
        StartApplication();
    }

    TSeenHelp ShowAndClose(const String& imagePkg, Integer imageId, const String& text) {
        TSeenHelp seen;
        FActed = nullptr;
        WhenShown<TFrMessageHlp>([&](TFrMessageHlp& help) {
            seen = Look(help);
            PressKey(VK_ESCAPE);
        });
        ShowHelpText(imagePkg, imageId, text);
        return seen;
    }
};

// A short text: a 32-pixel picture takes the minimum column of 64; the
// window is the content and a margin of 4 all round.
TEST_F(HelpWindowTest, AShortTextMakesAWindowOfItsOwnSize) {
    const TSeenHelp seen = ShowAndClose("", -1, "Type the customer's code.");
    EXPECT_EQ(seen.Layout.PictureWidth, 64);
    EXPECT_GT(seen.Layout.TextWidth, 100);
    EXPECT_EQ(seen.Client.Width(), 64 + seen.Layout.TextWidth + 4 + 8);
    EXPECT_EQ(seen.Client.Height(), 64 + 8);
    EXPECT_EQ(seen.Layout.ScrollBarWidth, 0);
    EXPECT_EQ(seen.View, (TRect{72, 4, seen.Client.Width() - 4, seen.Client.Height() - 4}));
    EXPECT_FALSE(seen.ScrollsUpAndDown);
    EXPECT_FALSE(seen.ScrollsSideways);
    EXPECT_EQ(seen.ViewLabel, "ScrollBox");
    EXPECT_EQ(seen.Caption, "Help");
    EXPECT_TRUE(seen.CloseBox);
}

// A text wider than the limit wraps at it; a word wider than the limit sets
// the width itself. The limit is a line comfortable to read, 480 pixels,
// where the screen leaves room for it.
TEST_F(HelpWindowTest, ALongTextWrapsAtTheLimitOrAtItsWidestWord) {
    String sentence;
    for (int i = 0; i < 40; ++i) sentence += "wrapping ";
    const TSeenHelp wrapped = ShowAndClose("", -1, sentence);
    const Integer limit = 480;
    EXPECT_LE(wrapped.Layout.TextWidth, limit);
    EXPECT_GT(wrapped.Layout.TextWidth, limit - 80) << "the lines fill the limit";
    EXPECT_EQ(wrapped.Client.Width(), 64 + wrapped.Layout.TextWidth + 12);

    const String word(150, 'W');
    const TSeenHelp wide = ShowAndClose("", -1, "short " + word + " short");
    EXPECT_GT(wide.Layout.TextWidth, limit);
    const TSeenHelp alone = ShowAndClose("", -1, word);
    EXPECT_EQ(wide.Layout.TextWidth, alone.Layout.TextWidth) << "wrapped at the widest word";
    EXPECT_GT(wide.Layout.TextHeight, alone.Layout.TextHeight) << "the short words go to lines of their own";
}

// A help text of one long line, as the pages' help texts are, wraps to
// lines a reader can follow, on a wide screen too: the window is not a
// single line across most of the screen.
class HelpWindowOnAWideScreen : public HelpWindowTest {
protected:
    void SetUp() override {
        StartDisplay({TMonitor{TRect{0, 0, 1366, 768}, TRect{0, 0, 1366, 740}, true}});
        StartApplication();
    }
};

TEST_F(HelpWindowOnAWideScreen, AOneLineTextWrapsToReadableLines) {
    String line;
    for (int i = 0; i < 20; ++i) line += "The help of a page explains its control. ";
    const TSeenHelp seen = ShowAndClose("", -1, line);
    EXPECT_LE(seen.Layout.TextWidth, 480);
    EXPECT_LE(seen.Client.Width(), 1366 / 2) << "wider than half the screen";
    EXPECT_GT(seen.Layout.TextHeight, seen.Layout.TextWidth / 10) << "still one long line";
}

TEST_F(HelpWindowTest, AWidePictureTakesAtMostAThirdOfTheLimit) {
    TQzPkgImagesImages& images = GetCApplication()->PkgDisplay()->UserImages().Images();
    struct TCase {
        int Size;
        Integer Column;
    };
    const TCase cases[] = {{32, 64}, {64, 64}, {100, 100}, {300, 256}};
    for (const TCase& c : cases) {
        AddIcon(images, 20, HelpColor, c.Size, "?");
        const TSeenHelp seen = ShowAndClose("User", 20, "Look at the picture.");
        EXPECT_EQ(seen.Layout.PictureWidth, c.Column) << c.Size;
        EXPECT_EQ(seen.View.Left, c.Column + 8) << c.Size;
    }
    const TSeenHelp missing = ShowAndClose("User", 99, "No picture.");
    EXPECT_EQ(missing.Layout.PictureWidth, 64) << "a picture that does not resolve keeps the minimum";
}

// Taller than two thirds of the monitor: the window stops at 512 + 8, the
// view keeps room for its scroll bar and scrolls over the whole text.
TEST_F(HelpWindowTest, ATallTextScrollsInAViewOfTheMaximumHeight) {
    TSeenHelp seen;
    int topBefore = 1, topAfter = 0;
    FActed = nullptr;
    WhenShown<TFrMessageHlp>([&](TFrMessageHlp& help) {
        seen = Look(help);
        TQzScrollBox& view = *help.TextView();
        topBefore = help.PaintBox()->Top();
        // The down arrow at the foot of the view's scroll bar.
        const Integer bar = GetSystemMetrics(SM_CXVSCROLL);
        const TPoint arrow = view.ClientToScreen(TPoint{view.ClientWidth() + bar / 2, view.ClientHeight() - bar / 2});
        for (int i = 0; i < 3; ++i) Display->Click(arrow.X, arrow.Y);
        Settle();
        topAfter = help.PaintBox()->Top();
        PressKey(VK_ESCAPE);
    });
    ShowHelpText("", -1, Lines(80));
    EXPECT_EQ(seen.Client.Height(), 512 + 8);
    EXPECT_EQ(seen.Layout.ScrollBarWidth, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(seen.Client.Width(), seen.Layout.ContentWidth + seen.Layout.ScrollBarWidth + 8);
    EXPECT_EQ(seen.PaintBox.Width(), seen.View.Width() - seen.Layout.ScrollBarWidth);
    EXPECT_EQ(seen.PaintBox.Height(), seen.Layout.TextHeight);
    EXPECT_GT(seen.PaintBox.Height(), seen.View.Height());
    EXPECT_EQ(seen.Range, seen.PaintBox.Height());
    EXPECT_TRUE(seen.ScrollsUpAndDown);
    EXPECT_FALSE(seen.ScrollsSideways) << "the text fits the view's width beside its bar";
    EXPECT_EQ(topBefore, 0);
    EXPECT_LT(topAfter, 0) << "the text moved up under the view";
}

// The bar tracks: the text follows the thumb while it is dragged, not only
// once the button is let go.
TEST_F(HelpWindowTest, DraggingTheThumbMovesTheTextAtOnce) {
    struct TMove {
        Byte Code;
        int Top;
    };
    std::vector<TMove> moves;
    FActed = nullptr;
    WhenShown<TFrMessageHlp>([&](TFrMessageHlp& help) {
        TQzScrollBox& view = *help.TextView();
        view.OnChange = [&](TObject*) {
            moves.push_back({view.VertScrollBar()->ScrollCode(), help.PaintBox()->Top()});
        };
        // The thumb sits at the head of the bar, just below its up arrow.
        const Integer bar = GetSystemMetrics(SM_CXVSCROLL);
        const TPoint thumb = view.ClientToScreen(TPoint{view.ClientWidth() + bar / 2, bar + 4});
        Display->MouseMove(thumb.X, thumb.Y);
        Settle();
        // The bar follows the mouse in a loop of its own until the release.
        Display->MouseDown();
        Display->MouseMove(thumb.X, thumb.Y + 100);
        Display->MouseUp();
        Settle();
        PressKey(VK_ESCAPE);
    });
    ShowHelpText("", -1, Lines(80));
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.front().Code, SB_THUMBTRACK);
    EXPECT_LT(moves.front().Top, -100) << "the text is longer than the view: it moves further than the thumb";
    EXPECT_EQ(moves.back().Top, moves.front().Top) << "the release keeps the dragged place";
}

TEST_F(HelpWindowTest, TheCloseBoxClosesTheWindowAsEscapeDoes) {
    bool closed = false;
    FActed = nullptr;
    WhenShown<TFrMessageHlp>([&](TFrMessageHlp& help) {
        SendMessage(help.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        closed = true;
    });
    ShowHelpText("", -1, "Closed by its box.");
    EXPECT_TRUE(closed);
}

TEST_F(HelpWindowTest, AMissingOrEmptyHelpTextShowsMessageUnknown) {
    GetCApplication()->PkgLanguage()->UserStrings().Texts().Add(7, "");
    for (const Integer id : {7, 8}) {
        String shown;
        FActed = nullptr;
        WhenShown<TFrMessageHlp>([&](TFrMessageHlp& help) {
            shown = help.Text();
            PressKey(VK_ESCAPE);
        });
        ShowHelpTextId("", -1, "User", id);
        EXPECT_EQ(shown, MessageUnknownText("User", id)) << id;
    }
}

namespace {

// Whether any pixel of the control's client area has the colour.
bool ShowsColour(THeadlessBackend& display, const TControl& control, TColor colour) {
    const TRect client = control.ClientRect();
    for (int y = client.Top; y < client.Bottom; ++y)
        for (int x = client.Left; x < client.Right; ++x) {
            const TPoint p = control.ClientToScreen(TPoint{x, y});
            if (display.GetScreenPixel(p.X, p.Y) == COLORREF(colour)) return true;
        }
    return false;
}

}  // namespace

// The text takes the colour of the application's CfgHelps.
TEST_F(HelpWindowTest, TheTextTakesTheConfiguredColour) {
    TQzCApplication* application = GetCApplication();
    const TColor red = TColor(0x0000FF);
    application->PkgDisplay()->SetsColor().Add("Help_Text")->SetColor(red);
    bool before = true, after = false;
    FActed = nullptr;
    WhenShown<TFrMessageHlp>([&](TFrMessageHlp& help) {
        Settle();
        before = ShowsColour(*Display, *help.PaintBox(), red);
        PressKey(VK_ESCAPE);
    });
    ShowHelpText("", -1, "Coloured help.");
    application->CfgHelps()->SetColText()->SetName("Help_Text");
    FActed = nullptr;
    WhenShown<TFrMessageHlp>([&](TFrMessageHlp& help) {
        Settle();
        after = ShowsColour(*Display, *help.PaintBox(), red);
        PressKey(VK_ESCAPE);
    });
    ShowHelpText("", -1, "Coloured help.");
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
}

// With the common-window skin the window grows by the frame's margins and
// title, and no more.
TEST_F(HelpWindowTest, TheCommonWindowFrameAddsItsMarginsAndTitle) {
    TQzPkgDisplay& display = *GetCApplication()->PkgDisplay();
    const TSeenHelp plain = ShowAndClose("", -1, "Framed help.");
    display.SetWndWinRgn(true);
    display.SetWndTitleHeight(24);
    display.SetWndMarginLeft(3);
    const TSeenHelp framed = ShowAndClose("", -1, "Framed help.");
    EXPECT_EQ(framed.Client.Width(), plain.Client.Width() + 3 + 2);
    EXPECT_EQ(framed.Client.Height(), plain.Client.Height() + 2 + 2 + 24 + 2);
    EXPECT_EQ(framed.View.Width(), plain.View.Width()) << "the text keeps its room";
    EXPECT_EQ(framed.View.Height(), plain.View.Height());
}

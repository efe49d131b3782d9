// Pictures of the text controls as a user sees them, compared with the
// reviewed references: a memo and a rich edit with their captions and
// skinned bars and the memo's automatic menu open, and the memo editor.
#include <algorithm>
#include <cstring>

#include "lib/controls/label_caption.h"
#include "lib/groups/config_scroll_bars.h"
#include "lib/text_controls/memo.h"
#include "lib/text_controls/memo_editor.h"
#include "lib/text_controls/rich_edit.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/gdi_objects.h"
#include "tests/lib/drawing/picture_compare.h"
#include "tests/lib/text_controls/text_fixture.h"
#include "tests/platform/controls/rich/rich_picture_data.h"

namespace {

// Makes GetPopupMenu callable from the test, which pops the memo's automatic menu up itself at a
// fixed place, so that the picture comes out the same on each run.
class TPictureMemo : public TQzMemo {
public:
    using TQzMemo::TQzMemo;
    TPopupMenu* AskMenu() const { return GetPopupMenu(); }
};

// Turns bytes into the hex digits an RTF \pict group carries, two per byte with the high half
// first: 0x89 becomes "89". The loop variable is unsigned so that b >> 4 stays within 0 to 15; a
// negative signed byte would index before the table.
String PictureHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    String hex;
    for (unsigned char b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

}  // namespace

class TextPicturesTest : public TextControlTest {};

TEST_F(TextPicturesTest, PictureOfAMemoAndARichEditWithTheirBarsAndTheMemosMenu) {
    QzApplication->CfgScrollBars()->SetStyle(sbsCustom);
    TForm* form = NewForm(100, 100, 440, 200);
    auto* memo = NewControl<TPictureMemo>(form, 12, 30, 200, 150);
    memo->ILabel()->SetCaption("Remarks");
    // Without wrapping, the long remarks run past the memo's width and give the horizontal bar
    // something to scroll.
    memo->TextGroup()->SetWordWrap(false);
    memo->SetScrollBars(ssBoth);
    String lines;
    for (int i = 1; i <= 14; ++i)
        lines += "Remark " + std::to_string(i) + ": the delivery came on time and complete\r\n";
    memo->Lines()->SetText(lines);
    memo->SetSyncScrollBars(true);
    memo->UpdateState();
    auto* edit = NewControl<TQzRichEdit>(form, 228, 30, 200, 150);
    edit->ILabel()->SetCaption("Letter");
    // The size given by \picw24\pich16 repeats that of the PNG made below, so change both
    // together. The run of empty paragraphs pushes "The end." down, which makes the text tall
    // enough to scroll.
    edit->LoadRichText(
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl ;\\red160\\green0\\blue0;\\red0\\green0\\blue0;}"
        "\\pard\\qc\\plain\\f0\\fs24\\b\\cf1 Dear customer\\par"
        "\\pard\\plain\\f0\\fs18\\cf2 Your order has left our store. {\\i Thank you} for it. "
        "{\\pict\\pngblip\\picw24\\pich16 " +
        PictureHex(MakePngBytes(24, 16)) +
        "}"
        " Kind regards, and a long line that needs the bar.\\par"
        "\\par\\par\\par\\par\\par\\par\\par\\par\\par\\par The end.\\par}");
    edit->SetSyncScrollBars(true);
    edit->UpdateState();
    Settle();

    TPopupMenu* menu = memo->AskMenu();
    bool taken = false;
    auto* timer = new TTimer(AppForm);
    timer->SetInterval(5);
    // Runs while Popup below is still showing the menu. Ticks that come before the menu is open do
    // nothing, and `taken` keeps the picture from being taken twice.
    timer->OnTimer = [&](TObject*) {
        if (!MenuState().ActiveMenu || taken) return;
        taken = true;
        timer->SetEnabled(false);
        // The part is 460 x 300 pixels, more than the 440 x 200 form, to leave room for the open
        // menu.
        std::unique_ptr<TBitmap> picture = ScreenPart(TRect{100, 100, 560, 400});
        // EXPECT rather than ASSERT: a failed ASSERT would leave the handler before the Escape
        // that closes the menu.
        EXPECT_TRUE(MatchesReferencePicture(*picture, "text_controls"));
        Display->KeyDown(VK_ESCAPE);
        Display->KeyUp(VK_ESCAPE);
    };
    timer->SetEnabled(true);
    const TPoint at = memo->ClientToScreen(TPoint{60, 40});
    menu->Popup(at.X, at.Y);
    EXPECT_TRUE(taken);
}

TEST_F(TextPicturesTest, PictureOfTheMemoEditor) {
    TForm* form = NewForm();
    auto* memo = NewControl<TQzMemo>(form);
    memo->Lines()->SetText("Call the supplier on Monday.\r\nAsk for the new price list\r\nand the delivery dates.");
    bool taken = false;
    // The handler has to be in place before action 39 opens the editor. Its Escape at the end
    // closes the editor, after which RunPopupAction returns and `taken` can be checked.
    WhenActive<TFrMemoE>([&](TFrMemoE& editor) {
        Settle();
        TRect rect;
        GetWindowRect(editor.Handle(), &rect);
        std::unique_ptr<TBitmap> picture = ScreenPart(rect);
        EXPECT_TRUE(MatchesReferencePicture(*picture, "memo_editor"));
        taken = true;
        Display->KeyDown(VK_ESCAPE);
        Display->KeyUp(VK_ESCAPE);
    });
    memo->RunPopupAction(39);
    EXPECT_TRUE(taken);
}

// Pictures of the memo and rich-edit bars bound to their controls, and of the
// rich-text editor with a formatted document and its colour palette open,
// compared with the reviewed references.
#include "lib/application/form_companion.h"
#include "lib/bars/colour_palette.h"
#include "lib/bars/memo_bar.h"
#include "lib/bars/rich_edit_bar.h"
#include "lib/bars/rich_text_editor.h"
#include "lib/controls/label_caption.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/text_controls/memo.h"
#include "lib/text_controls/rich_edit.h"
#include "platform/controls/core/timer.h"
#include "platform/graphics/bitmap.h"
#include "tests/lib/drawing/picture_compare.h"
#include "tests/lib/text_controls/text_fixture.h"

// Compares screen areas showing the two text bars and the rich-text editor with stored reference
// pictures. The first test binds each bar to a control on one form, moves the memo's caret and
// captures the form's rectangle. The second works inside nested modal loops: Edit does not return
// while the editor is open, so the steps are queued beforehand through WhenActive and OnNextTick.
// Each queued step prepares the next one before the click that starts a further loop, and a flag
// reports whether the innermost step was reached.
class TextBarPicturesTest : public TextControlTest {
protected:
    // "System" images of the buttons and tools: a framed square whose colour
    // tells them apart.
    void AddSystemImages(Integer first, Integer last) {
        static const TColor colours[] = {clNavy, clMaroon, clGreen, clPurple, clTeal, clOlive, clBlue, clRed};
        for (Integer id = first; id <= last; ++id) {
            TBitmap bitmap;
            bitmap.SetSize(16, 16);
            bitmap.Canvas()->Brush()->SetColor(clFuchsia);
            bitmap.Canvas()->FillRect(TRect{0, 0, 16, 16});
            // The colour comes from the remainder by 8, so ids 37, 38 and 39 take entries 5, 6 and
            // 7 (olive, blue, red) and 68 takes entry 4 (teal).
            bitmap.Canvas()->Brush()->SetColor(colours[id % 8]);
            bitmap.Canvas()->FillRect(TRect{2, 2, 14, 14});
            bitmap.Canvas()->Brush()->SetColor(clWhite);
            bitmap.Canvas()->FillRect(TRect{5, 5 + id % 4, 11, 7 + id % 4});
            TMemoryStream stream;
            bitmap.SaveToStream(stream);
            // Saving leaves the stream at its end, so it is rewound for the load to start at the
            // first byte.
            stream.SetPosition(0);
            QzApplication->PkgDisplay()->SystemImages().Images().Add(id)->LoadFromGraphicStream(&stream,
                                                                                                TBitmap::StaticClass());
        }
    }
    // Runs `act` from the next timer tick of the modal loop that runs then.
    static void OnNextTick(TComponent* owner, std::function<void()> act) {
        // The owner frees the timer, so it lasts as long as the form it was made for.
        auto* timer = new TTimer(owner);
        timer->SetInterval(1);
        timer->OnTimer = [timer, act](TObject*) {
            // The timer goes off before `act` runs, because `act` may enter a modal loop itself
            // and a 1 ms timer still running would call it again from there.
            timer->SetEnabled(false);
            act();
        };
        timer->SetEnabled(true);
    }
};

TEST_F(TextBarPicturesTest, PictureOfTheMemoAndRichEditBarsOnTheirControls) {
    AddSystemImages(37, 39);
    AddSystemImages(68, 68);
    TForm* form = NewForm(100, 100, 460, 160);
    auto* memo = NewControl<TQzMemo>(form, 12, 60, 200, 80);
    memo->ILabel()->SetCaption("Remarks");
    memo->Lines()->SetText("Deliver on Monday\r\nCall first");
    auto* memoBar = new TQzMemoBar(form);
    memoBar->SetParent(form);
    memoBar->SetBounds(12, 8, 200, 26);
    memoBar->SetMemo(memo);
    auto* edit = NewControl<TQzRichEdit>(form, 240, 60, 200, 80);
    edit->ILabel()->SetCaption("Letter");
    edit->SetReadOnly(true);
    edit->LoadRichText("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 {\\b Dear} customer\\par}");
    auto* richBar = new TQzRichEditBar(form);
    richBar->SetParent(form);
    richBar->SetBounds(240, 8, 200, 26);
    richBar->SetRichEdit(edit);
    memoBar->UpdateState();
    richBar->UpdateState();
    Focus(memo);
    memo->SetSelStart(0);
    Press(VK_DOWN);
    Press(VK_END);
    // The form stands at (100, 100) and measures 460 by 160, which gives the corner (560, 260).
    std::unique_ptr<TBitmap> picture = ScreenPart(TRect{100, 100, 560, 260});
    EXPECT_TRUE(MatchesReferencePicture(*picture, "text_bars"));
}

TEST_F(TextBarPicturesTest, PictureOfTheRichTextEditorWithItsPaletteOpen) {
    TForm* form = NewForm();
    auto* edit = NewControl<TQzRichEdit>(form);
    edit->LoadRichText(
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Times New Roman;}}"
        "{\\colortbl ;\\red0\\green0\\blue160;\\red160\\green0\\blue0;}"
        "\\pard\\qc\\plain\\f1\\fs32\\b\\cf1 Quarterly report\\par"
        "\\pard\\plain\\f0\\fs20 Sales rose in {\\i every} region; {\\ul two} stores opened.\\par"
        "\\pard{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'B7}}\\f0\\fs20\\cf2 North: +12%\\par"
        "{\\pntext\\'B7\\tab}\\f0\\fs20\\cf2 South: +7%\\par"
        "\\pard\\qr\\f0\\fs16 The board\\par}");
    AddSystemImages(9, 10);
    AddSystemImages(46, 69);
    auto* editor = new TFrRichEditE(nullptr);
    Forms.push_back(editor);
    // Set only after the picture is compared, so a palette that never opens fails the test instead
    // of passing it without a picture.
    bool taken = false;
    WhenActive<TFrRichEditE>([&](TFrRichEditE& shown) {
        OnNextTick(&shown, [&] {
            // Position 3 lies inside "Quarterly report", so the tools show the heading's format:
            // centred, bold, 16 point and in the first palette colour.
            shown.InnerRichEdit()->SetSelStart(3);
            Settle();
            // The palette's own loop runs from the click; the picture is taken inside it.
            OnNextTick(&shown, [&] {
                if (!TopPaletteForm()) return;
                TRect rect;
                GetWindowRect(shown.Handle(), &rect);
                std::unique_ptr<TBitmap> picture = ScreenPart(rect);
                EXPECT_TRUE(MatchesReferencePicture(*picture, "rich_text_editor"));
                taken = true;
                // This Escape ends the palette's loop and lets the interrupted click carry on; the
                // Escape after the click then closes the editor, so that Edit returns.
                Press(VK_ESCAPE);
            });
            TControl& colour = *shown.Tool(repBtnFontColor);
            // The point is 4 pixels in from the tool's right edge, at mid height, which is where a
            // click is expected to open the palette.
            const TPoint at = colour.ClientToScreen(TPoint{colour.Width() - 4, colour.Height() / 2});
            Display->MouseMove(at.X, at.Y);
            Display->MouseDown();
            Display->MouseUp();
            Settle();
            Press(VK_ESCAPE);
        });
    });
    editor->Edit("Report", edit, false);
    EXPECT_TRUE(taken);
}

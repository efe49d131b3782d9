// The rich-text editor opened from the Bars sheet's rich edit, as the
// sample's packages dress it: a picture on every tool, the font the text is
// drawn with in the font box, and the formatting keys at work.
#include <functional>

#include "control_sheet_fixture.h"
#include "lib/bars/rich_text_editor.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/groups/image_groups.h"
#include "lib/lists/combo_box.h"
#include "platform/controls/core/timer.h"
#include "platform/graphics/bitmap.h"
#include "support/modal_answers.h"
#include "tests/lib/drawing/picture_compare.h"

namespace {

class ControlSheetEditorTest : public ControlSheetTest {
protected:
    // Opens the editor on the Bars sheet's rich edit and runs `steps` from
    // its modal loop, once it is painted.
    void RunEditor(std::function<void(TFrRichEditE&)> steps) {
        // The rich edit's sheet is brought up before its editor is opened. The cast to a reference
        // throws if the component is not a menu item.
        dynamic_cast<TQzMenuItem&>(*Sheet->FindComponent("miPageBars")).Click();
        TDriver::Settle();
        // Stays false if the editor never becomes active or its timer never fires. Without the
        // check at the end, such a run would pass with none of the steps made.
        bool ran = false;
        WhenActive<TFrRichEditE>([&](TFrRichEditE& editor) {
            auto* start = new TTimer(&editor);
            start->SetInterval(1);
            // The timer's pointer is captured by value because this local is gone by the time the
            // timer fires. The flag and the steps belong to RunEditor, which is still waiting in
            // ExecuteEditor then.
            start->OnTimer = [&, start](TObject*) {
                // Switched off before anything else: settling handles messages, and a second tick
                // would run the steps again inside themselves.
                start->SetEnabled(false);
                TDriver::Settle();
                ran = true;
                steps(editor);
            };
            start->SetEnabled(true);
        });
        // The call is modal and returns once the steps have set the editor's modal result, so the
        // flag is read after they have run.
        Driver->Find<TQzRichEdit>("Form1/RichEdit1").ExecuteEditor(true);
        EXPECT_TRUE(ran);
    }
    // Each row is fetched by its own ScanLine call, so nothing depends on how the rows follow one
    // another in memory.
    static std::vector<uint32_t> PixelsOf(TBitmap& bitmap) {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < bitmap.Height(); ++y)
            pixels.insert(pixels.end(), bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width());
        return pixels;
    }
};

}  // namespace

TEST_F(ControlSheetEditorTest, EveryToolShowsItsPicture) {
    RunEditor([&](TFrRichEditE& editor) {
        EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture("FrRichEditE"), "controlsheet_rich_text_editor"));
        // The options are walked by number, and a tool that is not a speed button, such as a combo
        // box, gives a null cast and is skipped.
        for (int option = repBtnNew; option <= repBtnBullets; ++option) {
            auto* button = dynamic_cast<TQzCustomSpeedButton*>(editor.Tool(TQzRichEditorOption(option)));
            if (!button) continue;
            // The driver finds controls by name, so each button gets a unique one, "Tool" and its
            // option number, for the captures below.
            button->SetName("Tool" + std::to_string(option));
            ASSERT_NE(ResolvedImage(button->Image()->Image()), nullptr) << button->Name() << " has no picture";
            const std::vector<uint32_t> shown = PixelsOf(*Driver->Capture("FrRichEditE/" + button->Name()));
            // Having an image entry does not prove that it is drawn. The button is captured with
            // its picture and again with it hidden, and the two must differ.
            button->Image()->SetVisible(false);
            TDriver::Settle();
            EXPECT_NE(PixelsOf(*Driver->Capture("FrRichEditE/" + button->Name())), shown)
                << button->Name() << " draws no picture";
            button->Image()->SetVisible(true);
        }
        editor.SetModalResult(mrCancel);
    });
}

TEST_F(ControlSheetEditorTest, TheFontBoxNamesTheFontInUseAndCtrlBMakesBold) {
    RunEditor([&](TFrRichEditE& editor) {
        auto* fonts = dynamic_cast<TQzComboBox*>(editor.Tool(repComboFont));
        ASSERT_NE(fonts, nullptr);
        EXPECT_EQ(fonts->Value().AsString(), "Liberation Sans");
        EXPECT_NE(fonts->Items()->FindByValue("Liberation Sans"), nullptr);
        TQzRichEdit* copy = editor.InnerRichEdit();
        // Typed keys go to the focused control, so the editor's inner rich edit takes the focus
        // first.
        copy->SetFocus();
        Driver->Display().TypeText("Hello world");
        TDriver::Settle();
        // Selects "Hello", characters 0 to 4. After Ctrl+B character 0 must be bold, while
        // character 5, the space just past the selection, must not be.
        copy->SetSelStart(0);
        copy->SetSelLength(5);
        TDriver::Settle();
        // Control is held down around the B so that the two arrive as one shortcut, and released
        // before anything else is checked.
        Driver->Display().KeyDown(VK_CONTROL);
        Driver->Press('B');
        Driver->Display().KeyUp(VK_CONTROL);
        TDriver::Settle();
        EXPECT_TRUE(copy->Document().CharFormatAt(0).Style.Contains(fsBold));
        EXPECT_FALSE(copy->Document().CharFormatAt(5).Style.Contains(fsBold));
        // The tool has to follow the formatting at the selection even though the key, not the
        // button, was used.
        EXPECT_TRUE(dynamic_cast<TQzCustomSpeedButton&>(*editor.Tool(repBtnBold)).Down());
        // OK, so that leaving asks nothing; the sheet goes with the test.
        editor.SetModalResult(mrOk);
    });
}

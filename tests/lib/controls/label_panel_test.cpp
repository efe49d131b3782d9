// The caption labels of the library's panels: the variant each caption kind
// makes, placed beside the panel, following it, hiding with it, its clicks
// reaching the panel, and its caption kept in form files.
#include <gtest/gtest.h>

#include "label_fixture.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/panels/custom_panel.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/rtl/streams.h"

namespace {

// A panel's caption has two sides, and the helpers give access to both: ILabelOf returns the
// settings object with text, layout and visibility, and CaptionOf returns the control that appears
// on the form. The tests change the first and check the second.
class PanelCaptionTest : public LabelTest {
protected:
    TQzCustomPanel* NewPanel(TForm* form, Integer kind) {
        auto* panel = new TQzCustomPanel(form, kind, false, false, false);
        panel->SetParent(form);
        // The position expectations below start from this rectangle: left 100, top 50, width 100,
        // height 40.
        panel->SetBounds(100, 50, 100, 40);
        return panel;
    }
    static TQzILabel* ILabelOf(TQzCustomPanel* panel) { return As<TQzILabel>(panel->ILabel()); }
    static TControl* CaptionOf(TQzCustomPanel* panel) { return panel->CaptionLabel()->Control(); }
};

}  // namespace

// The kind passed to the constructor decides the settings class, the starting layout and whether
// the caption shows at once; kind 0 is the one that starts hidden.
TEST_F(PanelCaptionTest, EachCaptionKindMakesItsVariant) {
    TForm* form = NewForm();
    struct TCase {
        Integer Kind;
        TClass Class;
        bool Visible;
        TQzExternalControlLayout Layout;
    };
    const TCase cases[] = {
        {0, TQzPanelILabel::StaticClass(), false, eclTopLeft},
        {1, TQzRightILabel::StaticClass(), true, eclRightCenter},
        {2, TQzTopILabel::StaticClass(), true, eclTopLeft},
    };
    for (const TCase& c : cases) {
        TQzCustomPanel* panel = NewPanel(form, c.Kind);
        // The checks that follow dereference this pointer, so a null has to end the test here.
        ASSERT_NE(ILabelOf(panel), nullptr) << c.Kind;
        EXPECT_EQ(ILabelOf(panel)->ClassType(), c.Class) << c.Kind;
        EXPECT_EQ(ILabelOf(panel)->Visible(), c.Visible) << c.Kind;
        EXPECT_EQ(ILabelOf(panel)->ExtLayout(), c.Layout) << c.Kind;
        EXPECT_EQ(CaptionOf(panel)->Owner(), panel);
    }
}

// The caption is a child of the form, not of the panel, so it has to be moved whenever the panel
// moves or its layout changes. The gap between the two is 2 pixels.
TEST_F(PanelCaptionTest, TheCaptionSitsBesideThePanelAndFollowsIt) {
    TForm* form = NewForm();
    TQzCustomPanel* panel = NewPanel(form, 2);
    ILabelOf(panel)->SetCaption("Notes");
    TControl* caption = CaptionOf(panel);
    EXPECT_EQ(caption->Parent(), form);
    EXPECT_EQ(caption->Left(), 100);
    // A caption 15 pixels high would have its top at 50 - 15 - 2 = 33.
    EXPECT_EQ(caption->Top(), 50 - caption->Height() - 2);
    EXPECT_EQ(caption->Caption(), "Notes");

    panel->SetBounds(150, 120, 100, 40);
    EXPECT_EQ(caption->Left(), 150);
    EXPECT_EQ(caption->Top(), 120 - caption->Height() - 2);

    ILabelOf(panel)->SetExtLayout(eclRightCenter);
    // The panel's right edge is at 150 + 100 = 250, and the gap makes it 252. Vertically the
    // caption is centred on the panel: a height of 15 gives 120 + 25 / 2 = 132 in whole pixels.
    EXPECT_EQ(caption->Left(), 252);
    EXPECT_EQ(caption->Top(), 120 + (40 - caption->Height()) / 2);
}

TEST_F(PanelCaptionTest, ThePanelsPrivilegeHidesItsCaption) {
    TQzCApplication* application = NewApplication();
    TForm* form = NewForm();
    // Kind 1 shows its caption from the start, so a missing parent below can only come from the
    // privilege.
    TQzCustomPanel* panel = NewPanel(form, 1);
    ILabelOf(panel)->SetCaption("Active");
    panel->Privilege()->SetId(3);
    SetLevel(application, 3, 0);
    // Level 0 takes the caption off the form by clearing its parent, and level 2 puts it back on
    // the same form.
    EXPECT_EQ(CaptionOf(panel)->Parent(), nullptr);
    SetLevel(application, 3, 2);
    EXPECT_EQ(CaptionOf(panel)->Parent(), form);
}

// The mouse messages go straight to the caption control, a press and a release at the same point
// making one click. The handler's sender is the panel, so its users need not know about the
// caption control.
TEST_F(PanelCaptionTest, AClickOnTheCaptionReachesThePanel) {
    TForm* form = NewForm();
    TQzCustomPanel* panel = NewPanel(form, 1);
    ILabelOf(panel)->SetCaption("Active");
    int clicks = 0;
    panel->OnLabelClick = [&](TObject* sender) {
        EXPECT_EQ(sender, panel);
        ++clicks;
    };
    TControl* caption = CaptionOf(panel);
    caption->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    caption->Perform(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(clicks, 1);
}

// The panel is written in binary form, checked as text, then read into a second panel. Caption and
// layout are both changed first, so the copy cannot match merely by starting with the same
// defaults.
TEST_F(PanelCaptionTest, ThePanelsCaptionIsKeptInItsFormFile) {
    TForm* form = NewForm();
    auto* panel = new TQzPanel(form);
    panel->SetParent(form);
    panel->SetName("Panel1");
    ILabelOf(panel)->SetCaption("Remarks");
    ILabelOf(panel)->SetExtLayout(eclLeftTop);
    TMemoryStream binary;
    {
        // The inner block ends the writer's life before the stream is rewound and read.
        TWriter writer(binary);
        writer.WriteSignature();
        writer.WriteComponent(panel);
    }
    binary.SetPosition(0);
    TStringStream text;
    ObjectBinaryToText(binary, text);
    // The dotted name shows that the caption is stored as a property within the panel's ILabel,
    // not as a component of its own.
    EXPECT_NE(text.DataString().find("ILabel.Caption = 'Remarks'"), String::npos) << text.DataString();
    EXPECT_NE(text.DataString().find("ILabel.ExtLayout = eclLeftTop"), String::npos) << text.DataString();

    // The conversion to text has read the stream to its end, so it is rewound again.
    binary.SetPosition(0);
    auto* copy = new TQzPanel(form);
    copy->SetParent(form);
    TReader reader(binary);
    // The signature written ahead of the component has to be read first, or the reader would start
    // in the wrong place.
    reader.ReadSignature();
    reader.ReadComponent(copy);
    EXPECT_EQ(ILabelOf(copy)->Caption(), "Remarks");
    EXPECT_EQ(ILabelOf(copy)->ExtLayout(), eclLeftTop);
}

// The pieces the common dialogs are built of: owned by the form they stand
// on, shown where they are put, in the sizes the dialogs share.
#include <functional>

#include "platform/controls/dialogs/dialog_list.h"
#include "platform/controls/dialogs/dialog_parts.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/choice_box.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/label.h"
#include "tests/platform/controls/controls_fixture.h"

// Checks the helpers that add labels, edits, lists, choices and buttons to a dialog, by the owner,
// parent, bounds and name the pieces end up with. The first test runs a table of helpers on one
// panel that stands on a form, the second looks at the OK and Cancel buttons put straight on a
// form, and the third uses a panel without a form, where the panel becomes the owner instead.
TEST_F(TControlsTest, DialogPartsInAPanelBelongToItsFormAndKeepTheirSizes) {
    TForm* form = NewForm();
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    struct TCase {
        const char* what;
        std::function<TControl*()> add;
        TRect bounds;  // a label sizes itself to its caption: only its corner counts
    };
    // The helpers take a corner and a size, while TRect holds left, top, right and bottom: the
    // edit at 3, 4 with width 40 ends at 43, and its bottom of 28 means a height of 24. A button
    // given no width is 100 wide, from 9 to 109.
    const TCase cases[] = {
        {"label", [&] { return AddDialogLabel(panel, "Caption:", 1, 2, 30); }, TRect{1, 2, 31, 20}},
        {"edit", [&] { return AddDialogEdit(panel, "PartEdit", 3, 4, 40); }, TRect{3, 4, 43, 28}},
        {"list", [&] { return AddDialogList(panel, "PartList", 5, 6, 50, 60); }, TRect{5, 6, 55, 66}},
        {"choice", [&] { return AddDialogChoice(panel, "PartChoice", "Pick", 7, 8, 70); }, TRect{7, 8, 77, 28}},
        {"button", [&] { return AddDialogButton(panel, "PartButton", "Go", 9, 10); }, TRect{9, 10, 109, 36}},
        {"wide button", [&] { return AddDialogButton(panel, "WideButton", "Go", 0, 0, 150); }, TRect{0, 0, 150, 26}},
    };
    for (const TCase& c : cases) {
        TControl* part = c.add();
        EXPECT_EQ(part->Owner(), form) << c.what;
        EXPECT_EQ(part->Parent(), panel) << c.what;
        // The label's helper is given no name, so the lookup by name is skipped along with the
        // size.
        if (Is<TLabel>(part)) {
            EXPECT_EQ(part->BoundsRect().TopLeft(), c.bounds.TopLeft()) << c.what;
            continue;
        }
        EXPECT_EQ(part->BoundsRect(), c.bounds) << c.what;
        EXPECT_EQ(form->FindComponent(part->Name()), part) << c.what;
    }
}

TEST_F(TControlsTest, DialogOkIsTheDefaultButtonAndCancelTheCancelOne) {
    TForm* form = NewForm();
    TButton* ok = AddDialogOkButton(form, 10, 20);
    TButton* cancel = AddDialogCancelButton(form, 120, 20);
    EXPECT_EQ(ok->Name(), "OkButton");
    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_TRUE(ok->Default());
    EXPECT_FALSE(ok->Cancel());
    // With mrNone the click itself ends no modal form, which leaves room to check the fields
    // first; Cancel carries mrCancel and needs no such check.
    EXPECT_EQ(ok->ModalResult(), mrNone);
    EXPECT_EQ(cancel->Name(), "CancelButton");
    EXPECT_EQ(cancel->Caption(), "Cancel");
    EXPECT_TRUE(cancel->Cancel());
    EXPECT_FALSE(cancel->Default());
    EXPECT_EQ(cancel->ModalResult(), mrCancel);
    EXPECT_EQ(cancel->BoundsRect(), (TRect{120, 20, 220, 46}));
}

// A panel not yet on a form keeps its pieces, so they go with it.
TEST_F(TControlsTest, DialogPartsInALoosePanelGoWithThePanel) {
    auto* panel = new TPanel(nullptr);
    TLabel* label = AddDialogLabel(panel, "Loose", 0, 0, 40);
    TChoiceBox* choice = AddDialogChoice(panel, "LooseChoice", "Loose", 0, 20, 40, true);
    EXPECT_EQ(label->Owner(), panel);
    EXPECT_EQ(choice->Owner(), panel);
    EXPECT_TRUE(choice->Exclusive());
    // The panel owns both pieces and frees them here, so neither pointer may be used afterwards.
    delete panel;
}

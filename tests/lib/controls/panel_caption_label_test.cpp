// A panel keeps its caption label in step: the text and hint of its
// CaptionId, its hint, its enabled and read-only state, its name while the
// label still shows it, and a change made during a global update held until
// the update closes.
#include <gtest/gtest.h>

#include <memory>

#include "label_fixture.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "lib/panels/custom_panel.h"

namespace {

// Adds one language package to the label fixture, holding a single user label, number 5. A test
// reaches a panel's caption from two sides: ILabelOf gives the label settings it changes,
// CaptionOf the control whose text, hint, state and place it checks.
class PanelCaptionLabelTest : public LabelTest {
protected:
    void SetUp() override {
        LabelTest::SetUp();
        Language = std::make_unique<TQzPkgLanguage>(nullptr);
        Language->UserStrings().Labels().Add(5, "Amount due", "What the customer owes");
        SetActiveLanguageSource([this] { return Language.get(); });
    }
    // The base teardown runs while the language source is still set. The source is cleared after
    // it and before Language is destroyed with the fixture, because the lambda returns a raw
    // pointer into Language.
    void TearDown() override {
        LabelTest::TearDown();
        SetActiveLanguageSource(nullptr);
    }
    // Caption kind 0 is the panel's own caption, 1 one to its right, 2 one above.
    TQzCustomPanel* NewPanel(TForm* form, Integer kind = 1) {
        auto* panel = new TQzCustomPanel(form, kind, false, false, false);
        panel->SetParent(form);
        // The positions expected in the tests are worked out from these bounds: left 100, top 50,
        // right edge 200, bottom edge 90.
        panel->SetBounds(100, 50, 100, 40);
        return panel;
    }
    static TQzILabel* ILabelOf(TQzCustomPanel* panel) { return As<TQzILabel>(panel->ILabel()); }
    static TQzSingleLabel* CaptionOf(TQzCustomPanel* panel) {
        return As<TQzSingleLabel>(panel->CaptionLabel()->Control());
    }
    std::unique_ptr<TQzPkgLanguage> Language;
};

}  // namespace

TEST_F(PanelCaptionLabelTest, CaptionIdGivesTheCaptionItsTextAndThePanelItsHint) {
    TForm* form = NewForm();
    for (const bool showHint : {true, false}) {
        TQzCustomPanel* panel = NewPanel(form);
        panel->SetShowHint(showHint);
        panel->CaptionId()->SetLabel("User", 5);
        EXPECT_EQ(CaptionOf(panel)->Caption(), "Amount due") << showHint;
        EXPECT_EQ(panel->Hint(), "What the customer owes") << showHint;
        // The caption shows the panel's hint only while the panel shows hints.
        EXPECT_EQ(CaptionOf(panel)->Hint(), showHint ? "What the customer owes" : "") << showHint;
    }
}

TEST_F(PanelCaptionLabelTest, AnUnresolvedCaptionIdKeepsTheCaptionGiven) {
    TForm* form = NewForm();
    TQzCustomPanel* panel = NewPanel(form);
    ILabelOf(panel)->SetCaption("Notes");
    panel->SetHint("Free text");
    // SetUp adds label 5 only, so 99 resolves to nothing, and the caption and hint set just before
    // must both survive.
    panel->CaptionId()->SetLabel("User", 99);
    EXPECT_EQ(CaptionOf(panel)->Caption(), "Notes");
    EXPECT_EQ(panel->Hint(), "Free text");
    EXPECT_EQ(CaptionOf(panel)->Parent(), form);
}

TEST_F(PanelCaptionLabelTest, ThePanelsOwnCaptionShowsOnlyOnceMadeVisible) {
    TForm* form = NewForm();
    TQzCustomPanel* panel = NewPanel(form, 0);
    ILabelOf(panel)->SetCaption("Remarks");
    // A caption that is not shown has no parent, so the parent is what tells shown from hidden
    // here.
    EXPECT_EQ(CaptionOf(panel)->Parent(), nullptr);
    ILabelOf(panel)->SetVisible(true);
    TControl* caption = CaptionOf(panel);
    ASSERT_EQ(caption->Parent(), form);
    EXPECT_TRUE(caption->Visible());
    EXPECT_EQ(caption->Left(), 100);  // above on the left
    // The caption ends 2 pixels above the panel's top edge at 50. One 13 pixels high would start
    // at 50 - 13 - 2 = 35.
    EXPECT_EQ(caption->Top(), 50 - caption->Height() - 2);
    ILabelOf(panel)->SetVisible(false);
    EXPECT_EQ(CaptionOf(panel)->Parent(), nullptr);
}

TEST_F(PanelCaptionLabelTest, TheCaptionFollowsThePanelsEnabledAndReadOnlyState) {
    TForm* form = NewForm();
    TQzCustomPanel* panel = NewPanel(form);
    ILabelOf(panel)->SetCaption("Amount");
    struct TCase {
        bool enabled, readOnly;
        bool captionEnabled, captionReadOnly;
    };
    // The rows run in order on one panel, so each starts from the state the row before left. The
    // last row also takes read-only back to false, yet the caption must still answer read-only
    // because the panel is disabled.
    const TCase cases[] = {
        {true, false, true, false},
        {true, true, true, true},
        {false, false, false, true},  // a panel that may not be used reads only
    };
    for (const TCase& c : cases) {
        panel->SetEnabled(c.enabled);
        panel->SetReadOnly(c.readOnly);
        panel->UpdateState();
        EXPECT_EQ(CaptionOf(panel)->Enabled(), c.captionEnabled) << c.enabled << c.readOnly;
        EXPECT_EQ(CaptionOf(panel)->ReadOnly(), c.captionReadOnly) << c.enabled << c.readOnly;
    }
}

TEST_F(PanelCaptionLabelTest, RenamingRenamesTheCaptionOnlyWhileItShowsTheName) {
    TForm* form = NewForm();
    struct TCase {
        const char* caption;
        const char* after;
    };
    // In the first row the caption equals the old name, so it follows the rename to Totals. In the
    // second it differs from the name and stays as it is.
    const TCase cases[] = {{"Panel7", "Totals"}, {"Remarks", "Remarks"}};
    for (const TCase& c : cases) {
        TQzCustomPanel* panel = NewPanel(form);
        panel->SetName("Panel7");
        ILabelOf(panel)->SetCaption(c.caption);
        panel->SetName("Totals");
        EXPECT_EQ(ILabelOf(panel)->Caption(), c.after) << c.caption;
        EXPECT_EQ(CaptionOf(panel)->Caption(), c.after) << c.caption;
        // The next panel has the same form as its owner and is renamed to Totals as well, so this
        // one has to be gone first.
        delete panel;
    }
}

TEST_F(PanelCaptionLabelTest, AMoveOfTheCaptionDuringAGlobalUpdateWaitsForItsEnd) {
    TForm* form = NewForm();
    TQzCustomPanel* panel = NewPanel(form, 2);
    ILabelOf(panel)->SetCaption("Notes");
    TControl* caption = CaptionOf(panel);
    const TPoint above{caption->Left(), caption->Top()};
    // Until EndUpdate the new layout must not move the caption, so its place is compared with the
    // one recorded under kind 2.
    QzScreen->BeginUpdate();
    ILabelOf(panel)->SetExtLayout(eclRightCenter);
    EXPECT_EQ((TPoint{caption->Left(), caption->Top()}), above) << "placed while the update is open";
    QzScreen->EndUpdate();
    // The panel's left 100 plus its width 100 plus a gap of 2 gives 202.
    EXPECT_EQ(caption->Left(), 100 + 100 + 2);
    // Centred on the panel's height of 40: a caption 14 pixels high would sit at 50 + 26 / 2 = 63.
    EXPECT_EQ(caption->Top(), 50 + (40 - caption->Height()) / 2);
}

// The text groups: every setter's protocol, what Assign copies, and the
// check-mark texts that follow their labels while an application is active.
#include "lib/groups/text_groups.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "group_protocol.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/packages/text_references.h"

using namespace group_protocol;

namespace {

// Tests the text groups, which take an owner when they are made, and the captions a check text
// reads through label ids. The table tests build rows with a null owner and send them through the
// shared protocol and copy checks. The caption tests depend on the active language source, a hook
// set outside the groups: while it gives a language, a defined label wins over the stored text,
// and without it the stored text is read and written. CheckTextLabels sets that hook and must
// clear it again.
struct TTextCase {
    const char* Name;
    std::function<std::unique_ptr<TPersistent>()> Make;
    std::function<TNotifyEvent&(TPersistent&)> OnChange;
};

// The null owner leaves a group with its general label ids. As with any unchecked downcast,
// OnChange may be given just a group that Make of the same row produced.
template <class G>
TTextCase TextCase(const char* name) {
    return {name, [] { return std::make_unique<G>(nullptr); },
            [](TPersistent& g) -> TNotifyEvent& { return static_cast<G&>(g).OnChange; }};
}

TEST(TextGroups, EverySetterFiresOnlyOnAChangeAndNestedChangesReachTheGroup) {
    for (const TTextCase& c : {TextCase<TQzBasicText>("basic"), TextCase<TQzCheckText>("check text"),
                               TextCase<TQzSingleCheck>("single check")}) {
        SCOPED_TRACE(c.Name);
        auto group = c.Make();
        ExpectEverySetterProtocol(*group, c.OnChange(*group));
    }
}

TEST(TextGroups, AssignCopiesEverythingWithOneReport) {
    for (const TTextCase& c : {TextCase<TQzBasicText>("basic"), TextCase<TQzCheckText>("check text"),
                               TextCase<TQzSingleCheck>("single check")}) {
        SCOPED_TRACE(c.Name);
        auto source = c.Make();
        auto target = c.Make();
        // With all leaves changed first, equal values after Assign prove that each was copied; a
        // leaf left at its default would match without being copied.
        ChangeEveryLeaf(*source);
        TCounter counter;
        c.OnChange(*target) = counter.Event();
        target->Assign(source.get());
        EXPECT_EQ(counter.Count, 1);
        EXPECT_EQ(Values(target.get()), Values(source.get()));
    }
}

TEST(TextGroups, DefaultsOfTheTextAndCheckGroups) {
    TQzSingleCheck check(nullptr);
    EXPECT_EQ(check.Style(), cksImage);
    EXPECT_EQ(check.Text()->SetFont()->Name(), "<Default>");
    EXPECT_EQ(check.Text()->SetFont()->DefaultSet()->Name(), "Dft_Font");
    EXPECT_EQ(check.Text()->SetColText()->Name(), "");
    EXPECT_EQ(check.Text()->SetColText()->DefaultSet()->Name(), "Dft_ColText");
    EXPECT_TRUE(check.Text()->Box());
    // The ids do not follow the order of the states: 27 is checked, 28 unchecked and 29 grayed.
    // The image part starts from the same 28 for its unchecked state.
    EXPECT_EQ(check.Text()->UnCheckedId()->DefaultId(), 28);
    EXPECT_EQ(check.Text()->GrayedId()->DefaultId(), 29);
    EXPECT_EQ(check.Text()->CheckedId()->DefaultId(), 27);
    EXPECT_EQ(check.Image()->UnChecked()->DefaultId(), 28);
    EXPECT_EQ(check.Shape()->Width(), 14);
}

// An active application whose System strings hold the check labels.
class CheckTextLabels : public ::testing::Test {
protected:
    // FLanguage is declared further down but is initialised before this body runs, so labels can
    // be added here. Label 29 is not added, which gives the tests an id without a text. The lambda
    // reads FLanguage anew at each call.
    CheckTextLabels() {
        SetActiveLanguageSource([this] { return FLanguage.get(); });
        FLanguage->SystemStrings().Labels().Add(28, "No", "");
        FLanguage->SystemStrings().Labels().Add(27, "Yes", "");
    }
    // The source outlives the fixture and its lambda holds this object, so it is cleared here,
    // before the members are destroyed.
    ~CheckTextLabels() override { SetActiveLanguageSource(nullptr); }
    std::unique_ptr<TQzPkgLanguage> FLanguage = std::make_unique<TQzPkgLanguage>(nullptr);
};

TEST_F(CheckTextLabels, ADefinedLabelGivesTheTextAndWritingItChangesNothing) {
    TQzCheckText text(nullptr);
    TCounter counter;
    text.OnChange = counter.Event();
    EXPECT_EQ(text.UnChecked(), "No");
    EXPECT_EQ(text.Checked(), "Yes");
    EXPECT_EQ(text.Grayed(), "");  // label 29 resolves to nothing
    // The label goes on deciding the caption, so the written text does not show and no change is
    // reported.
    text.SetUnChecked("Off");
    EXPECT_EQ(text.UnChecked(), "No");
    EXPECT_EQ(counter.Count, 0);
}

TEST_F(CheckTextLabels, WithoutAnApplicationTheStoredTextIsReadAndWritten) {
    TQzCheckText text(nullptr);
    // This read is needed: it stores "No" in the group, and that stored text is what the next read
    // returns once the source is gone.
    EXPECT_EQ(text.UnChecked(), "No");
    SetActiveLanguageSource(nullptr);
    // The caption read while the label was defined stays stored.
    EXPECT_EQ(text.UnChecked(), "No");
    TCounter counter;
    text.OnChange = counter.Event();
    // Without a source the stored text is the caption, so this write shows and counts as a change.
    text.SetUnChecked("Off");
    EXPECT_EQ(text.UnChecked(), "Off");
    EXPECT_EQ(counter.Count, 1);
    SetActiveLanguageSource([this] { return FLanguage.get(); });
}

TEST(TextGroups, APrivilegesListReadsItsOwnLabels) {
    // Its C++ type is a plain TObject, so the class information it returns is all that can tell
    // the group which labels to use: 103 to 105 instead of 27 to 29.
    class TPrivilegesListStandIn : public TObject {
    public:
        TClass ClassType() const override {
            // Static, because the caller receives its address and may use it after the call
            // returns.
            static const TClassInfo info{"TQzLBPrivileges", TObject::StaticClass(), nullptr, nullptr};
            return &info;
        }
    } owner;
    TQzCheckText text(&owner);
    EXPECT_EQ(text.UnCheckedId()->DefaultId(), 105);
    EXPECT_EQ(text.GrayedId()->DefaultId(), 104);
    EXPECT_EQ(text.CheckedId()->DefaultId(), 103);
}

TEST(TextGroups, SingleCheckAssignReportsOnceWhenImageTextAndShapeAllChange) {
    TQzSingleCheck target(nullptr), source(nullptr);
    // Changes the group's own style and one property in each nested part. Any of the four would be
    // a change by itself; Assign must fold them into one report.
    source.SetStyle(cksShape);
    source.Image()->SetWidth(20);
    source.Text()->SetBox(false);
    source.Shape()->SetShape(shaEllipse);
    TCounter counter;
    target.OnChange = counter.Event();
    target.Assign(&source);
    EXPECT_EQ(counter.Count, 1);
    EXPECT_EQ(target.Style(), cksShape);
    EXPECT_EQ(target.Shape()->Shape(), shaEllipse);
}

}  // namespace

// The text groups of each kind of control and the attached caption label's
// Text: every setter's protocol, the published order, the fallback sets and
// what Assign copies.
#include "lib/groups/control_text_groups.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "group_protocol.h"
#include "lib/groups/ilabel_text.h"
#include "lib/foundation/references/set_references.h"

using namespace group_protocol;

namespace {

// The groups share TQzBasicText, which has OnChange, so no accessor function is needed in the
// table.
struct TControlTextCase {
    const char* Name;
    std::function<std::unique_ptr<TQzBasicText>()> Make;
    // Copied by Assign besides SetFont and SetColText.
    bool CopiesAll;
};

// Makes each group with a null owner. Copying everything is the exception and has to be asked for.
template <class G>
TControlTextCase ControlTextCase(const char* name, bool copiesAll = false) {
    return {name, [] { return std::make_unique<G>(nullptr); }, copiesAll};
}

// Both table tests use this list, so a new text group added here is covered by the setter check
// and the copy check. The flag must match what its Assign does: it is true for the group and radio
// group texts.
std::vector<TControlTextCase> ControlTextCases() {
    return {ControlTextCase<TQzLabelText>("label"),        ControlTextCase<TQzMemoText>("memo"),
            ControlTextCase<TQzRichEditText>("rich edit"), ControlTextCase<TQzStatusBarTexts>("status bar"),
            ControlTextCase<TQzEditText>("edit"),          ControlTextCase<TQzButtonText>("button"),
            ControlTextCase<TQzSmallText>("small"),        ControlTextCase<TQzBoxText>("box"),
            ControlTextCase<TQzGroupTexts>("group", true), ControlTextCase<TQzRadioGroupTexts>("radio group", true),
            ControlTextCase<TQzTabsTexts>("tabs")};
}

TEST(ControlTextGroups, EverySetterFiresOnlyOnAChangeAndSetChangesReachTheGroup) {
    for (const TControlTextCase& c : ControlTextCases()) {
        SCOPED_TRACE(c.Name);
        auto group = c.Make();
        ExpectEverySetterProtocol(*group, group->OnChange);
    }
}

TEST(ControlTextGroups, AssignCopiesTheFontAndTextColourOrEverythingForTheListGroups) {
    for (const TControlTextCase& c : ControlTextCases()) {
        SCOPED_TRACE(c.Name);
        auto source = c.Make();
        auto target = c.Make();
        // Taken before the assignment, as the reference for the properties that must not be
        // copied. The source cannot provide it, since all its leaves are about to change.
        const auto initial = Values(target.get());
        ChangeEveryLeaf(*source);
        TCounter counter;
        target->OnChange = counter.Event();
        target->Assign(source.get());
        // One report is expected both when two properties are copied and when all are.
        EXPECT_EQ(counter.Count, 1);
        const auto copied = Values(target.get());
        for (const auto& [path, value] : Values(source.get())) {
            // For a label, SetFont must take the source's value while Visible must keep the
            // initial one. For the group texts Visible would have to follow the source too.
            const bool copiedPath = c.CopiesAll || path == "SetFont" || path == "SetColText";
            EXPECT_EQ(copied.at(path), copiedPath ? value : initial.at(path)) << path;
        }
    }
}

// The form file writes a group's properties in this order, the font and
// text colour first.
TEST(ControlTextGroups, PublishedOrderOfTheLabelAndEditTexts) {
    auto names = [](TClass c) {
        String joined;
        // A space follows each name, the last included, which is why the expected strings end in
        // one. The list is compared in the order it is returned, since that order is what is being
        // tested.
        for (const TPropInfo* prop : GetPropList(c)) joined += prop->Name() + " ";
        return joined;
    };
    EXPECT_EQ(names(TQzLabelText::StaticClass()),
              "SetFont SetColText Visible Width WordWrap Angle FontStyle Spacing3D Layout ShowAccelChar SetColLight "
              "SetColShadow SetColAccelChar SetColSelected SetColPositives SetColNegatives SetBGSelected "
              "SetBGPositives SetBGNegatives SetColDisabled SetColReadOnly ");
    EXPECT_EQ(names(TQzEditText::StaticClass()),
              "SetFont SetColText WordWrap SetColPositives SetColNegatives SetColDisabled SetColReadOnly "
              "SetColFocused SetBGPositives SetBGNegatives SetBGDisabled SetBGReadOnly SetBGFocused ");
    EXPECT_EQ(names(TQzBoxText::StaticClass()),
              "SetFont SetColText Caption Width Alignment Layout Spacing3D FontStyle SetColLight SetColShadow "
              "SetColAccelChar SetColDisabled SetColReadOnly ");
}

TEST(ControlTextGroups, FallbackSetsAndDefaultNames) {
    TQzEditText edit(nullptr);
    EXPECT_EQ(edit.SetColDisabled()->Name(), "<Default>");
    EXPECT_EQ(edit.SetColDisabled()->DefaultSet()->Name(), "Dft_TextDisShadow");
    EXPECT_EQ(edit.SetBGDisabled()->Name(), "<Default>");
    EXPECT_EQ(edit.SetBGDisabled()->DefaultSet()->Name(), "Dft_EdDisabledBG");
    // The read-only background has an empty name where the disabled one shows "<Default>", so the
    // two references of one group start differently.
    EXPECT_EQ(edit.SetBGReadOnly()->Name(), "");
    EXPECT_EQ(edit.SetColFocused()->DefaultSet()->Name(), "Dft_ColText");
    TQzLabelText label(nullptr);
    EXPECT_EQ(label.SetColLight()->DefaultSet()->Name(), "Dft_EdColLight");
    EXPECT_EQ(label.SetBGSelected()->DefaultSet()->Name(), "Dft_EdSelectedBG");
    EXPECT_EQ(label.Layout(), layCenter);
    EXPECT_EQ(label.Spacing3D(), 1);
    EXPECT_TRUE(label.Visible());
    EXPECT_TRUE(TQzMemoText(nullptr).WordWrap());
    EXPECT_EQ(TQzRadioGroupTexts(nullptr).SetColAccelChar()->DefaultSet()->Name(), "Dft_ColText");
    EXPECT_EQ(TQzTabsTexts(nullptr).SetColSelected()->DefaultSet()->Name(), "Dft_ColText");
    EXPECT_EQ(TQzBoxText(nullptr).Layout(), tblTopLeft);
    // A button's Visible has no default: it is always written.
    EXPECT_FALSE(GetPropInfo(TQzButtonText::StaticClass(), "Visible")->HasDefault());
    EXPECT_TRUE(GetPropInfo(TQzLabelText::StaticClass(), "Visible")->HasDefault());
}

TEST(ControlTextGroups, ABoxCaptionInAnotherLetterCaseIsAChange) {
    TQzBoxText box(nullptr);
    // Set before the counter is attached, so just the second write is counted. Comparing captions
    // without regard to case would treat it as no change and lose the new spelling.
    box.SetCaption("Orders");
    TCounter counter;
    box.OnChange = counter.Event();
    box.SetCaption("ORDERS");
    EXPECT_EQ(counter.Count, 1);
}

// The caption label as its Text property sees it.
class TCaptionLabelStandIn : public TQzCaptionLabelAccess {
public:
    // The accessor is const but returns a group that can be changed, which is why FText is
    // declared mutable.
    TQzLabelText& LabelText() const override { return FText; }
    String MaskText() const override { return FMask; }
    void SetMaskText(const String& value) override { FMask = value; }

    mutable TQzLabelText FText{nullptr};
    // Holds the mask exactly as last written, so tests can set it and read it without going
    // through the Text property.
    String FMask;
};

TEST(CaptionLabelText, EveryPropertyIsTheLabelsOwnAndReportsThroughIt) {
    TCaptionLabelStandIn label;
    // The text works on the label it is given, so the label is declared first and outlives it.
    TQzILabelText text(label);
    TCounter counter;
    // The counter sits on the label's own group, not on the text object. A count of 1 therefore
    // shows that the write went through to the label.
    label.FText.OnChange = counter.Event();
    for (const auto& [path, value] : Values(&text)) {
        // Alignment is kept in the mask and not in the label's text group, so it gives no report
        // there and has its own test.
        if (path == "Alignment") continue;
        // Reset for each path, so the counts of 0 and 1 belong to this property alone.
        counter.Count = 0;
        ChangeLeaf(&text, path, true);
        EXPECT_EQ(counter.Count, 0) << path;
        ChangeLeaf(&text, path, false);
        EXPECT_EQ(counter.Count, 1) << path;
        // The value written through the text is read from the label under the same path, so a
        // property forwarded to the wrong member would be noticed.
        EXPECT_EQ(Values(&label.FText).at(path), Values(&text).at(path)) << path;
    }
    // The pointers are equal, so the text hands out the label's own reference and keeps no copy.
    EXPECT_EQ(text.SetColReadOnly(), label.FText.SetColReadOnly());
}

TEST(CaptionLabelText, AlignmentIsTheMaskText) {
    TCaptionLabelStandIn label;
    TQzILabelText text(label);
    struct TMaskCase {
        const char* Mask;
        TQzAlignment Alignment;
    };
    // An empty mask counts as left. A number format such as "#,##0.00" is none of the alignment
    // signs and reads as right.
    for (const TMaskCase& c : {TMaskCase{"", aliLeft}, TMaskCase{"<", aliLeft}, TMaskCase{"%", aliCenter},
                               TMaskCase{">", aliRight}, TMaskCase{"#,##0.00", aliRight}}) {
        label.FMask = c.Mask;
        EXPECT_EQ(text.Alignment(), c.Alignment) << c.Mask;
    }
    // The mask is still "#,##0.00" from the last case, and afterwards it is exactly "%". Setting
    // an alignment replaces the whole mask, so a number format in it is lost.
    text.SetAlignment(aliCenter);
    EXPECT_EQ(label.FMask, "%");
    text.SetAlignment(aliLeft);
    EXPECT_EQ(label.FMask, "<");
    text.SetAlignment(aliRight);
    EXPECT_EQ(label.FMask, ">");
}

}  // namespace

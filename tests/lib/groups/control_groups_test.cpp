// The radio, bit-button, list, repeat and edit-button groups: every setter's
// protocol, the plain values that notify nobody, and what Assign copies.
#include "lib/groups/control_groups.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "group_protocol.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "platform/rtl/exceptions.h"

using namespace group_protocol;

namespace {

// Same idea as a table row of functions over TPersistent: the loops create, observe and copy
// groups without knowing their class.
struct TControlGroupCase {
    const char* Name;
    std::function<std::unique_ptr<TPersistent>()> Make;
    // Gives access to the handler a group reports through, whatever that member is called in its
    // class.
    std::function<TNotifyEvent&(TPersistent&)> OnChange;
    std::set<String> Silent;
};

template <class G>
TControlGroupCase ControlCase(const char* name, std::set<String> silent = {}) {
    return {name,
            [] {
                // A constructor that takes an owner object gets null here; groups without one are
                // default-constructed.
                if constexpr (std::is_constructible_v<G, TObject*>) return std::make_unique<G>(nullptr);
                else return std::make_unique<G>();
            },
            [](TPersistent& g) -> TNotifyEvent& {
                // The edit buttons report through ChangeCallback, the other groups through
                // OnChange. With if constexpr just the matching member is used for each G, so one
                // template serves both.
                if constexpr (std::is_same_v<G, TQzEditBtns>) return static_cast<G&>(g).ChangeCallback;
                else return static_cast<G&>(g).OnChange;
            },
            std::move(silent)};
}

TEST(ControlGroups, EverySetterFiresOnlyOnAChangeAndNestedChangesReachTheOwner) {
    // For the edit buttons Key1 and Key2 are listed as silent: they are stored but not reported,
    // so a caller cannot expect a repaint or other reaction from them.
    const TControlGroupCase cases[] = {
        ControlCase<TQzRadioShape>("radio shape"),   ControlCase<TQzBitBtnShape>("bit button shape"),
        ControlCase<TQzGroupImages>("group images"), ControlCase<TQzEditBtns>("edit buttons", {"Key1", "Key2"}),
        ControlCase<TQzGroupChecks>("group checks"), ControlCase<TQzSingleRadio>("single radio"),
        ControlCase<TQzGroupRadios>("group radios"),
    };
    for (const TControlGroupCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto group = c.Make();
        ExpectEverySetterProtocol(*group, c.OnChange(*group), c.Silent);
    }
}

TEST(ControlGroups, AssignCopiesEverythingWithOneReport) {
    const TControlGroupCase cases[] = {
        ControlCase<TQzRadioShape>("radio shape"),   ControlCase<TQzBitBtnShape>("bit button shape"),
        ControlCase<TQzGroupImages>("group images"), ControlCase<TQzGroupChecks>("group checks"),
        ControlCase<TQzSingleRadio>("single radio"), ControlCase<TQzGroupRadios>("group radios")};
    for (const TControlGroupCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto source = c.Make();
        auto target = c.Make();
        // The source is moved off its defaults first, so equal values afterwards can come from the
        // copy alone.
        ChangeEveryLeaf(*source);
        TCounter counter;
        c.OnChange(*target) = counter.Event();
        target->Assign(source.get());
        // The target must hold back the reports of its nested groups while it copies and send a
        // single one for the whole.
        EXPECT_EQ(counter.Count, 1);
        EXPECT_EQ(Values(target.get()), Values(source.get()));
    }
}

TEST(ControlGroups, RepeatsAreValuesThatNotifyNobody) {
    // There is no handler to observe here, so the test covers the starting values and a plain
    // write and read back.
    TQzButtonRepeats repeats(nullptr);
    EXPECT_FALSE(repeats.Active());
    EXPECT_EQ(repeats.StartTime(), 400);
    EXPECT_EQ(repeats.NextTime(), 80);
    repeats.SetStartTime(250);
    EXPECT_EQ(repeats.StartTime(), 250);
    TQzButtonRepeats other(nullptr);
    // No copy is defined for repeats, so Assign throws even between two objects of the same class.
    EXPECT_THROW(other.Assign(&repeats), Exception);
}

TEST(ControlGroups, EditButtonsCallTheirEditOnceAndNothingWithoutOne) {
    TQzEditBtns buttons;
    // With no callback set, the change must be stored without a call through an empty handler. The
    // same set is then written again with the counter attached and, being equal, is not reported.
    buttons.SetButtons(TQzEditButtons{edbCalendar});  // no callback yet
    TCounter counter;
    buttons.ChangeCallback = counter.Event();
    buttons.SetButtons(TQzEditButtons{edbCalendar});
    EXPECT_EQ(counter.Count, 0);
    // Adding the calculator makes the set differ from the stored one. The callback runs once and
    // receives the group as sender, not a part of it.
    buttons.SetButtons(TQzEditButtons{edbCalendar, edbCalculator});
    EXPECT_EQ(counter.Count, 1);
    EXPECT_EQ(counter.LastSender, &buttons);
    // A change in a nested image arrives through the same callback, so the count goes from 1 to 2.
    buttons.Image1()->SetImage("Icons", 4);
    EXPECT_EQ(counter.Count, 2);
    // The key is stored quietly, so the count is still 2.
    buttons.SetKey1(0x4011);
    EXPECT_EQ(counter.Count, 2);
    EXPECT_EQ(buttons.ExtLayout(), eclRightCenter);
    EXPECT_EQ(buttons.Margin(), -1);
    EXPECT_EQ(buttons.Image2()->Id(), -1);
    EXPECT_EQ(buttons.CaptionId2()->Id(), -1);
    EXPECT_EQ(buttons.Shape()->BorderStyle(), bos3D);
}

TEST(ControlGroups, FallbacksOfTheRadioAndBitButtonShapes) {
    TQzBitBtnShape bitBtn;
    // The bit button's reference shows the name "<Default>" while the radio's show an empty one.
    // Both kinds still have a fallback set, so an empty name does not mean that there is no
    // background.
    EXPECT_EQ(bitBtn.SetBackGround()->Name(), "<Default>");
    EXPECT_EQ(bitBtn.SetBackGround()->DefaultSet()->Name(), "Dft_BBBackGround");
    TQzRadioShape radio;
    EXPECT_EQ(radio.SetBGUnChecked()->DefaultSet()->Name(), "Dft_CkUnCheckedBG");
    // The disabled radio falls back to the same set as the unchecked one, so the two look alike
    // until one of them is given a set.
    EXPECT_EQ(radio.SetBGDisabled()->DefaultSet()->Name(), "Dft_CkUnCheckedBG");
    EXPECT_EQ(radio.SetBGChecked()->DefaultSet()->Name(), "Dft_CkCheckedBG");
    for (TQzSetBackGround* set : {radio.SetBGChecked(), radio.SetBGUnChecked(), radio.SetBGDisabled()})
        EXPECT_EQ(set->Name(), "");
    EXPECT_EQ(radio.Width(), 10);
    EXPECT_EQ(radio.BorderStyle(), bos3D);
}

}  // namespace

// The image groups: every setter's protocol, the System images each owner
// starts with, and what Assign copies and reports.
#include "lib/groups/image_groups.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "group_protocol.h"
#include "lib/foundation/packages/image_references.h"
#include "platform/classes/component.h"

using namespace group_protocol;

namespace {

// Stand-ins carrying the class names of owners from other subsystems, by
// which the check images choose their defaults.
class TPrivilegesListStandIn : public TComponent {
    QZ_OBJECT(TPrivilegesListStandIn, TComponent)
public:
    using TComponent::TComponent;
};
// The C++ name does not matter here; the class info defined below carries the name the check
// images go by.
class TRadioButtonStandIn : public TComponent {
    QZ_OBJECT(TRadioButtonStandIn, TComponent)
public:
    using TComponent::TComponent;
};

}  // namespace

// Written by hand instead of with QZ_DEFINE_CLASS, so that the class info can hold a name other
// than that of the C++ class.
TClass TPrivilegesListStandIn::StaticClass() {
    // A static local gives one class info for the whole run, so each call returns the same
    // pointer.
    static const TClassInfo info{"TQzLBPrivileges", TComponent::StaticClass(), nullptr, nullptr};
    return &info;
}
TClass TRadioButtonStandIn::StaticClass() {
    static const TClassInfo info{"TQzRadioButton", TComponent::StaticClass(), nullptr, nullptr};
    return &info;
}

namespace {

// One group class behind a common face. OnChange returns a reference to the group's own event, so
// a test can install a handler through it. NotCopied holds paths as Values spells them, and the
// last field is the number of reports when Assign gets a source with equal values.
struct TImageCase {
    const char* Name;
    std::function<std::unique_ptr<TPersistent>()> Make;
    std::function<TNotifyEvent&(TPersistent&)> OnChange;
    std::set<String> NotCopied;
    int ReportsForAnEqualSource;
};

// The defaults describe a group that copies every leaf and reports once even for an equal source.
template <class G>
TImageCase ImageCase(const char* name, std::set<String> notCopied = {}, int reportsForEqual = 1) {
    return {name,
            [] {
                // Groups that take an owner get a null one, the others are built without
                // arguments. The branch is chosen at compile time, so the call that does not fit a
                // class is never compiled.
                if constexpr (std::is_constructible_v<G, TObject*>) return std::make_unique<G>(nullptr);
                else return std::make_unique<G>();
            },
            [](TPersistent& g) -> TNotifyEvent& { return static_cast<G&>(g).OnChange; }, std::move(notCopied),
            reportsForEqual};
}

// The edit image keeps its own Image and Visible, and both down images keep their Image. The
// images by state are the one group that stays silent for an equal source.
std::vector<TImageCase> ImageCases() {
    return {ImageCase<TQzBasicImage>("basic"),
            ImageCase<TQzCheckImage>("check"),
            ImageCase<TQzRadioImage>("radio"),
            ImageCase<TQzEditImage>("edit", {"Image", "Visible"}),
            ImageCase<TQzDownImage>("down", {"Image"}),
            ImageCase<TQzSpeedDownImage>("speed down", {"Image"}),
            ImageCase<TQzFullImage>("full"),
            ImageCase<TQzButtonImage>("button"),
            ImageCase<TQzImagesButton>("images by state", {}, 0),
            ImageCase<TQzBGsButton>("backgrounds by state")};
}

// A nested image counts as a leaf, so changing it must reach the outer group's event exactly once.
TEST(ImageGroups, EverySetterFiresOnlyOnAChangeAndReferenceChangesReachTheGroup) {
    for (const TImageCase& c : ImageCases()) {
        SCOPED_TRACE(c.Name);
        auto group = c.Make();
        ExpectEverySetterProtocol(*group, c.OnChange(*group));
    }
}

TEST(ImageGroups, AssignCopiesWhatEachGroupCopiesAndReportsOnce) {
    for (const TImageCase& c : ImageCases()) {
        SCOPED_TRACE(c.Name);
        auto source = c.Make();
        auto target = c.Make();
        TCounter counter;
        c.OnChange(*target) = counter.Event();
        target->Assign(source.get());
        EXPECT_EQ(counter.Count, c.ReportsForAnEqualSource) << "equal source";

        // Taken before the source changes: leaves that are not copied must still hold these values
        // afterwards.
        const auto initial = Values(target.get());
        ChangeEveryLeaf(*source);
        counter.Count = 0;
        target->Assign(source.get());
        // Many leaves differ now, yet Assign reports them together in one call.
        EXPECT_EQ(counter.Count, 1);
        const auto copied = Values(target.get());
        // For the full image, for example, the source's Image goes from Id -1 to Pkg 5, so the
        // target must show "image Pkg#5".
        for (const auto& [path, value] : Values(source.get()))
            EXPECT_EQ(copied.at(path), c.NotCopied.count(path) ? initial.at(path) : value) << path;
    }
}

TEST(ImageGroups, CheckImagesTakeTheSystemImagesOfTheirOwnersClass) {
    TPrivilegesListStandIn privileges(nullptr);
    TRadioButtonStandIn radio(nullptr);
    TComponent other(nullptr);
    struct TOwnerCase {
        TObject* Owner;
        Integer UnChecked, Grayed, Checked;
    };
    // A null owner gets the same images as an owner of a class with no images of its own.
    for (const TOwnerCase& c : {TOwnerCase{&privileges, 104, 103, 102}, TOwnerCase{&radio, 31, 29, 32},
                                TOwnerCase{&other, 28, 29, 30}, TOwnerCase{nullptr, 28, 29, 30}}) {
        TQzCheckImage image(c.Owner);
        EXPECT_EQ(image.UnChecked()->DefaultId(), c.UnChecked);
        EXPECT_EQ(image.Grayed()->DefaultId(), c.Grayed);
        EXPECT_EQ(image.Checked()->DefaultId(), c.Checked);
        // The disabled images do not depend on the owner.
        EXPECT_EQ(image.DisUnChecked()->DefaultId(), 174);
        EXPECT_EQ(image.DisGrayed()->DefaultId(), 173);
        EXPECT_EQ(image.DisChecked()->DefaultId(), 172);
        EXPECT_EQ(image.Checked()->DefaultPkgName(), "System");
        EXPECT_EQ(image.Checked()->Id(), -2);
        EXPECT_EQ(image.Width(), 14);
    }
}

TEST(ImageGroups, SizesAndDefaultsOfEachClass) {
    TQzFullImage full(nullptr);
    TQzButtonImage button(nullptr);
    EXPECT_FALSE(full.Visible());
    EXPECT_EQ(full.Width(), 16);
    EXPECT_EQ(full.Image()->Id(), -1);
    EXPECT_TRUE(button.Visible());
    EXPECT_EQ(button.Width(), 18);
    EXPECT_EQ(button.Height(), 18);
    TQzDownImage down(nullptr);
    EXPECT_EQ(down.Width(), 15);
    EXPECT_EQ(down.Height(), 13);
    EXPECT_EQ(down.Image()->DefaultId(), 8);
    TQzSpeedDownImage speedDown(nullptr);
    EXPECT_EQ(speedDown.Width(), 13);
    EXPECT_EQ(speedDown.Image()->DefaultId(), 36);
    TQzEditImage edit(nullptr);
    EXPECT_EQ(edit.Image()->DefaultPkgName(), "");
    EXPECT_EQ(edit.Image()->DefaultId(), 0);
    EXPECT_TRUE(edit.Image()->UseDefault());
    // Without an owner these match what a check image takes for a radio button owner, 31 and 32;
    // the disabled state shares 31 with the unchecked one.
    TQzRadioImage radio(nullptr);
    EXPECT_EQ(radio.UnChecked()->DefaultId(), 31);
    EXPECT_EQ(radio.Checked()->DefaultId(), 32);
    EXPECT_EQ(radio.Disabled()->DefaultId(), 31);
}

TEST(ImageGroups, ImagesByStateReportOnceForOneDifferentImage) {
    TQzImagesButton target, source;
    // One nested image differs and the rest are equal, so the first Assign reports once. The
    // second finds nothing to change and the count stays at 1.
    source.ImageOver()->SetImage("Icons", 3);
    TCounter counter;
    target.OnChange = counter.Event();
    target.Assign(&source);
    EXPECT_EQ(counter.Count, 1);
    EXPECT_EQ(target.ImageOver()->PkgName(), "Icons");
    target.Assign(&source);
    EXPECT_EQ(counter.Count, 1);
}

}  // namespace

// The shape, pen and brush groups: every setter's protocol, the fallback
// sets, and what Assign copies and reports.
#include "lib/groups/shape_groups.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "group_protocol.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/references/set_references.h"
#include "platform/rtl/exceptions.h"

using namespace group_protocol;

namespace {

// Runs the shape, pen and brush groups through helpers that see a group as a plain TPersistent, so
// one loop can test several types. A row of the table supplies what the base class cannot: a
// factory for the concrete type and access to its OnChange field, plus a name for the failure
// trace. The table tests make fresh groups for a row, hook a TCounter to OnChange and compare leaf
// values by path. The other tests pin single behaviours on concrete groups, where the number of
// reports matters as much as the values.
struct TShapeCase {
    const char* Name;
    std::function<std::unique_ptr<TPersistent>()> Make;
    std::function<TNotifyEvent&(TPersistent&)> OnChange;
};

// The cast in the second lambda is unchecked: it is valid just for an object of type G, such as
// the first lambda makes. A row's OnChange must therefore not be handed a group made by another
// row.
template <class G>
TShapeCase ShapeCase(const char* name) {
    return {name, [] { return std::make_unique<G>(); },
            [](TPersistent& g) -> TNotifyEvent& { return static_cast<G&>(g).OnChange; }};
}

TEST(ShapeGroups, EverySetterFiresOnlyOnAChangeAndNestedChangesReachTheGroup) {
    for (const TShapeCase& c :
         {ShapeCase<TQzBasicShape>("basic"), ShapeCase<TQzBrush>("brush"), ShapeCase<TQzPen>("pen"),
          ShapeCase<TQzFullShape>("full"), ShapeCase<TQzButtonShape>("button"), ShapeCase<TQzCheckShape>("check")}) {
        SCOPED_TRACE(c.Name);
        auto group = c.Make();
        ExpectEverySetterProtocol(*group, c.OnChange(*group));
    }
}

TEST(ShapeGroups, DefaultsAndFallbackSets) {
    TQzFullShape full;
    EXPECT_EQ(full.Shape(), shaRectangle);
    EXPECT_FALSE(full.Visible());
    EXPECT_EQ(full.BorderStyle(), bosSingle);
    EXPECT_EQ(full.Pen()->Style(), pesClear);
    EXPECT_EQ(full.Pen()->Width(), 1);
    EXPECT_EQ(full.Brush()->Style(), brsSolid);
    // A set reference keeps two names apart: its own Name, and that of the DefaultSet it falls
    // back on. The fallback depends on where the reference sits, Dft_BackGround for the brush and
    // Dft_ColBox for the pen.
    EXPECT_EQ(full.Brush()->SetBackGround()->DefaultSet()->Name(), "Dft_BackGround");
    EXPECT_EQ(full.Brush()->SetBackGround()->Name(), "");
    EXPECT_EQ(full.Pen()->SetColor()->DefaultSet()->Name(), "Dft_ColBox");
    TQzButtonShape button;
    EXPECT_EQ(button.BorderStyle(), bos3D);
    TQzCheckShape check;
    EXPECT_EQ(check.Width(), 14);
    EXPECT_EQ(check.SetBGGrayed()->DefaultSet()->Name(), "Dft_CkGrayedBG");
    EXPECT_EQ(check.SetBGChecked()->DefaultSet()->Name(), "Dft_CkCheckedBG");
    EXPECT_EQ(check.SetBGUnChecked()->DefaultSet()->Name(), "Dft_CkUnCheckedBG");
}

TEST(ShapeGroups, PenWidthBelowOneStoresOne) {
    TQzPen pen;
    TCounter counter;
    pen.OnChange = counter.Event();
    // Both 0 and -4 are stored as 1, the width a new pen already has, so none of the three calls
    // is a change. Comparing the raw argument instead of the stored one would report here.
    for (const Integer width : {0, -4, 1}) pen.SetWidth(width);
    EXPECT_EQ(pen.Width(), 1);
    EXPECT_EQ(counter.Count, 0);
    // Going from 1 to 3 reports once; -1 becomes 1, which differs from 3, and reports again. That
    // makes the two reports expected below.
    pen.SetWidth(3);
    pen.SetWidth(-1);
    EXPECT_EQ(pen.Width(), 1);
    EXPECT_EQ(counter.Count, 2);
}

TEST(ShapeGroups, ABrushSetNameChangeTravelsUpToTheShapeOnce) {
    TQzFullShape shape;
    TCounter counter;
    shape.OnChange = counter.Event();
    // The name lies two levels down: the set reference tells the brush, and the brush tells the
    // shape. A second path upwards would make the count 2.
    shape.Brush()->SetBackGround()->SetName("Paper");
    EXPECT_EQ(counter.Count, 1);
    // The sender is the group whose event is hooked, not the nested object where the change began.
    EXPECT_EQ(counter.LastSender, &shape);
}

TEST(ShapeGroups, BasicAssignReportsOnceOnlyWhenTheFigureDiffers) {
    TQzBasicShape target, source;
    TCounter counter;
    target.OnChange = counter.Event();
    target.Assign(&source);
    EXPECT_EQ(counter.Count, 0);
    // Three figure properties differ, yet Assign has to gather them into one report rather than
    // pass on one for each setter.
    source.SetShape(shaStar);
    source.SetReflection(true);
    source.SetOrientation(sorDown);
    target.Assign(&source);
    EXPECT_EQ(counter.Count, 1);
    EXPECT_EQ(Values(&target), Values(&source));
    // A setter called after Assign must report again, which would fail if Assign left its reports
    // held back.
    target.SetShape(shaDonut);
    EXPECT_EQ(counter.Count, 2);
}

// Which leaves each Assign copies, and how many reports it gives for a
// source that differs in everything, and for one that differs only outside
// the figure.
TEST(ShapeGroups, AssignCopiesWhatEachGroupCopies) {
    struct TAssignCase {
        TShapeCase Group;
        std::set<String> NotCopied;
        int ReportsWhenFigureDiffers;
        int ReportsWhenOnlyRestDiffers;
    };
    const TAssignCase cases[] = {
        {ShapeCase<TQzBrush>("brush"), {}, 1, 1},
        {ShapeCase<TQzPen>("pen"), {}, 1, 1},
        {ShapeCase<TQzFullShape>("full"), {}, 1, 0},
        {ShapeCase<TQzButtonShape>("button"), {"MarginLeftRight", "MarginTopBottom"}, 1, 0},
        {ShapeCase<TQzCheckShape>("check"), {}, 1, 0},
    };
    for (const TAssignCase& c : cases) {
        SCOPED_TRACE(c.Group.Name);
        for (const bool figureToo : {true, false}) {
            auto source = c.Group.Make();
            auto target = c.Group.Make();
            // Taken before Assign, because a path in NotCopied is expected to keep the target's
            // own starting value.
            const auto initial = Values(target.get());
            ChangeEveryLeaf(*source);
            // Puts the figure back to its defaults in the source, so that source and target agree
            // on it and differ in the rest. With the full shape the expected count drops from 1 to
            // 0, though the other leaves are still copied. A group that is no TQzBasicShape skips
            // this step.
            if (!figureToo && Is<TQzBasicShape>(source.get())) {
                auto* shape = static_cast<TQzBasicShape*>(source.get());
                shape->SetShape(shaRectangle);
                shape->SetReflection(false);
                shape->SetOrientation(sorDefault);
            }
            TCounter counter;
            c.Group.OnChange(*target) = counter.Event();
            target->Assign(source.get());
            EXPECT_EQ(counter.Count, figureToo ? c.ReportsWhenFigureDiffers : c.ReportsWhenOnlyRestDiffers);
            const auto copied = Values(target.get());
            for (const auto& [path, value] : Values(source.get()))
                EXPECT_EQ(copied.at(path), c.NotCopied.count(path) ? initial.at(path) : value) << path;
        }
    }
}

TEST(ShapeGroups, BrushAssignIgnoresTheSetNamesLetterCase) {
    TQzBrush target, source;
    // The two names differ in letter case alone. Assign treats them as equal, so it neither
    // reports nor replaces the target's spelling.
    target.SetBackGround()->SetName("Paper");
    source.SetBackGround()->SetName("PAPER");
    TCounter counter;
    target.OnChange = counter.Event();
    target.Assign(&source);
    EXPECT_EQ(counter.Count, 0);
    EXPECT_EQ(target.SetBackGround()->Name(), "Paper");
}

TEST(ShapeGroups, AssigningAPenToABrushRaisesAndLeavesTheBrush) {
    TQzBrush brush;
    // A style set beforehand shows whether Assign touched the brush before it raised.
    brush.SetStyle(brsCross);
    TQzPen pen;
    EXPECT_THROW(brush.Assign(&pen), Exception);
    EXPECT_EQ(brush.Style(), brsCross);
}

}  // namespace

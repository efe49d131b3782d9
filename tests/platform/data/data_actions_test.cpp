/*
 * Checks how an action offered to a data link reaches the data source behind it. The action's
 * HandlesTarget decides whether the source is a fit target; if so, the source goes to
 * ExecuteTarget or UpdateTarget, and the caller gets true. The test actions record the targets
 * they receive, which shows both what was passed on and what was held back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classes/basic_action.h"
#include "platform/data/data_link.h"
#include "platform/data/data_source.h"

namespace {

// A data-set action: it handles data sources only, and notes what it acted on.
class TSourceAction : public TBasicAction {
public:
    TSourceAction() : TBasicAction(nullptr) {}
    // The cast also accepts classes derived from TDataSource, and yields false for a null target.
    bool HandlesTarget(TObject* target) override { return dynamic_cast<TDataSource*>(target) != nullptr; }
    void ExecuteTarget(TObject* target) override { Executed.push_back(target); }
    void UpdateTarget(TObject* target) override { Updated.push_back(target); }
    std::vector<TObject*> Executed, Updated;
};

// An action that handles nothing of the data.
class TOtherAction : public TSourceAction {
public:
    // The recording is inherited, so a target passed on despite the refusal would still show up in
    // the lists.
    bool HandlesTarget(TObject*) override { return false; }
};

}  // namespace

TEST(DataActions, ALinkPassesActionsOnToItsDataSource) {
    TSourceAction action;
    TDataLink link;
    // Without a source there is nothing to pass the action to, so both calls report false.
    EXPECT_FALSE(link.ExecuteAction(&action));
    EXPECT_FALSE(link.UpdateAction(&action));
    EXPECT_TRUE(action.Executed.empty());

    TDataSource source(nullptr);
    link.SetDataSource(&source);
    EXPECT_TRUE(link.ExecuteAction(&action));
    EXPECT_TRUE(link.UpdateAction(&action));
    EXPECT_EQ(action.Executed, std::vector<TObject*>{&source});
    EXPECT_EQ(action.Updated, std::vector<TObject*>{&source});
}

TEST(DataActions, AnActionThatDoesNotHandleTheSourceIsLeftToOthers) {
    TOtherAction action;
    TDataSource source(nullptr);
    TDataLink link;
    link.SetDataSource(&source);
    EXPECT_FALSE(link.ExecuteAction(&action));
    // The source is asked directly here, so the refusal is checked at both levels.
    EXPECT_FALSE(source.UpdateAction(&action));
    EXPECT_TRUE(action.Executed.empty());
    EXPECT_TRUE(action.Updated.empty());
}

// Random sequences of user actions on the grids, the navigator and the data
// edit, checked step by step against the model of the table.
//
// The short runs use fixed seeds. A long run is asked for by the
// environment:
//   QZ_MODEL_SECONDS  time budget of the run; without it the long run is skipped
//   QZ_MODEL_SEED     the first seed (default: taken from the clock, printed)
//   QZ_MODEL_STEPS    steps a seed (default 200)
//   QZ_MODEL_MIX      "safe" for the actions sound today only, "full" (the
//                     long run's default) for all; also widens the short runs
//   QZ_MODEL_TARGET   one of DirectGrid, LoadedDbGrid, MemoryGrid (default: all)
// A failing seed is printed with the shortest steps that still fail, as rows
// for the replay table of data_paths_replay_test.cpp.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>

#include "tests/lib/data_aware/model/data_paths_model.h"

namespace {

const TModelTarget AllTargets[] = {TModelTarget::DirectGrid, TModelTarget::LoadedDbGrid, TModelTarget::MemoryGrid};

String Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? String(value) : String();
}

TModelMix MixFromEnvironment(TModelMix otherwise) {
    const String mix = Environment("QZ_MODEL_MIX");
    return mix == "full" ? TModelMix::Full : mix == "safe" ? TModelMix::Safe : otherwise;
}

std::vector<TModelTarget> TargetsFromEnvironment() {
    const String wanted = Environment("QZ_MODEL_TARGET");
    std::vector<TModelTarget> targets;
    for (TModelTarget target : AllTargets)
        if (wanted.empty() || wanted == ModelTargetName(target)) targets.push_back(target);
    return targets;
}

String Report(TModelTarget target, std::uint64_t seed, const TModelOutcome& outcome) {
    const TModelOutcome shortest = ShrinkModelSteps(target, outcome);
    return String(ModelTargetName(target)) + " seed " + std::to_string(seed) + ", step " +
           std::to_string(outcome.Step + 1) + ": " + outcome.Fault + "\nshortest replay (" +
           std::to_string(shortest.Steps.size()) + " steps): " + shortest.Fault + "\n" +
           ReplayTable(target, shortest.Steps);
}

// A few thousand steps over the three grids; every step checked.
TEST(DataPathsModel, FixedSeedsKeepEveryTypedValueInItsOwnRecord) {
    const TModelMix mix = MixFromEnvironment(TModelMix::Safe);
    for (TModelTarget target : TargetsFromEnvironment()) {
        for (std::uint64_t seed : {11u, 23u, 37u, 41u}) {
            const TModelOutcome outcome = RunRandomModelSteps(target, seed, 250, mix);
            if (!outcome.Failed) continue;
            ADD_FAILURE() << Report(target, seed, outcome);
        }
    }
}

// The long run of the fuzz stage: fresh seeds until the time is spent.
TEST(DataPathsModel, LongRun) {
    const String seconds = Environment("QZ_MODEL_SECONDS");
    if (seconds.empty()) GTEST_SKIP() << "QZ_MODEL_SECONDS not set";
    const auto budget = std::chrono::seconds(std::stoll(seconds));
    const String firstSeed = Environment("QZ_MODEL_SEED");
    std::uint64_t seed =
        firstSeed.empty()
            ? static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count() % 1000000007)
            : std::stoull(firstSeed);
    const String stepsText = Environment("QZ_MODEL_STEPS");
    const size_t steps = stepsText.empty() ? 200 : std::stoul(stepsText);
    const TModelMix mix = MixFromEnvironment(TModelMix::Full);
    const std::vector<TModelTarget> targets = TargetsFromEnvironment();
    std::cout << "model run: first seed " << seed << ", " << steps << " steps a seed, "
              << (mix == TModelMix::Full ? "full" : "safe") << " mix, " << seconds << " s" << std::endl;

    const auto start = std::chrono::steady_clock::now();
    size_t seeds = 0;
    size_t stepsRun = 0;
    std::set<String> faultsSeen;
    for (; std::chrono::steady_clock::now() - start < budget; ++seed) {
        for (TModelTarget target : targets) {
            const TModelOutcome outcome = RunRandomModelSteps(target, seed, steps, mix);
            ++seeds;
            stepsRun += outcome.Failed ? outcome.Step + 1 : steps;
            if (!outcome.Failed) continue;
            // One shortest replay for each kind of fault on each grid: the
            // same fault found again costs no more time.
            const String shape =
                String(ModelTargetName(target)) + " " + std::regex_replace(outcome.Fault, std::regex("[0-9]+"), "#");
            if (!faultsSeen.insert(shape).second) {
                std::cout << ModelTargetName(target) << " seed " << seed << ": " << outcome.Fault << " (seen)"
                          << std::endl;
                continue;
            }
            ADD_FAILURE() << Report(target, seed, outcome);
        }
    }
    std::cout << "model run: " << seeds << " runs, " << stepsRun << " steps, seeds up to " << seed - 1 << ", faults of "
              << faultsSeen.size() << " kinds" << std::endl;
}

// Replays steps given as QZ_MODEL_REPLAY ("Target: step; step; ...") and
// prints what the form shows after each: how a fault is looked into.
TEST(DataPathsModel, ReplayFromEnvironment) {
    const String replay = Environment("QZ_MODEL_REPLAY");
    if (replay.empty()) GTEST_SKIP() << "QZ_MODEL_REPLAY not set";
    const size_t colon = replay.find(':');
    ASSERT_NE(colon, String::npos) << "Target: step; step; ...";
    const String targetName = replay.substr(0, colon);
    TModelTarget target = TModelTarget::DirectGrid;
    for (TModelTarget t : AllTargets)
        if (targetName == ModelTargetName(t)) target = t;
    std::vector<String> steps;
    std::stringstream rest(replay.substr(colon + 1));
    for (String step; std::getline(rest, step, ';');) {
        const size_t first = step.find_first_not_of(' ');
        if (first != String::npos) steps.push_back(step.substr(first, step.find_last_not_of(' ') - first + 1));
    }
    const TModelOutcome outcome =
        RunModelSteps(target, steps, [](const String& line) { std::cout << line << std::endl; });
    EXPECT_FALSE(outcome.Failed) << outcome.Fault;
}

}  // namespace

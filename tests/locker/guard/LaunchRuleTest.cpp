#include "locker/launch/LaunchRule.h"

#include <gtest/gtest.h>

#include <ostream>

namespace guardtest {
namespace {

using locker::decideLaunch;
using locker::LaunchFacts;
using locker::LaunchVerdict;
using locker::LockSettings;

const std::string kLocked = "Locked Tool\t\t";

struct RuleCase {
  const char* what;
  LaunchFacts launch;
  LockSettings settings;
  LaunchVerdict verdict;
};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.what; }

LaunchFacts app(const std::string& name) { return {.name = name, .application = true}; }

LaunchFacts with(LaunchFacts facts, void (*change)(LaunchFacts&)) {
  change(facts);
  return facts;
}

class LaunchRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(LaunchRuleTest, Decides) {
  const RuleCase& c = GetParam();
  const LaunchVerdict verdict = decideLaunch(c.launch, c.settings);
  EXPECT_EQ(verdict.turnAway, c.verdict.turnAway);
  EXPECT_EQ(verdict.block, c.verdict.block);
  EXPECT_EQ(verdict.offer, c.verdict.offer);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LaunchRuleTest,
    ::testing::Values(
        RuleCase{"locked", app("Locked Tool"), {.lockList = kLocked}, {.block = true}},
        RuleCase{"locked, letter case differs",
                 app("LOCKED tool"),
                 {.lockList = kLocked},
                 {.block = true}},
        RuleCase{"a part of a listed name", app("Locked"), {.lockList = kLocked}, {}},
        RuleCase{"locked by its role",
                 with(app("XTerm"), [](LaunchFacts& f) { f.role = "Terminal"; }),
                 {.lockList = "Terminal\t\t"},
                 {.block = true}},
        RuleCase{"on both lists: the lock list wins",
                 app("Locked Tool"),
                 {.lockList = kLocked, .ignoreList = kLocked},
                 {.block = true}},
        RuleCase{"locked, though no application",
                 with(app("Locked Tool"), [](LaunchFacts& f) { f.application = false; }),
                 {.lockList = kLocked},
                 {.block = true}},
        RuleCase{"lock all", app("Other Tool"), {.lockAll = true}, {.block = true}},
        RuleCase{"lock all, ignored",
                 app("Other Tool"),
                 {.ignoreList = "Other Tool\t\t", .lockAll = true},
                 {}},
        RuleCase{"lock all, on both lists: the ignore list wins",
                 app("Locked Tool"),
                 {.lockList = kLocked, .ignoreList = kLocked, .lockAll = true},
                 {}},
        RuleCase{"lock all spares the locker",
                 with(app("Vorsel"), [](LaunchFacts& f) { f.lockerItself = true; }),
                 {.lockAll = true},
                 {}},
        RuleCase{"lock all spares what is no application",
                 with(app("Locked Tool"), [](LaunchFacts& f) { f.application = false; }),
                 {.lockList = kLocked, .lockAll = true},
                 {}},
        RuleCase{"locks off", app("Locked Tool"), {.lockList = kLocked, .locksOff = true}, {}},
        RuleCase{
            "locks off under lock all", app("Other Tool"), {.lockAll = true, .locksOff = true}, {}},
        RuleCase{"covers up",
                 with(app("Locked Tool"), [](LaunchFacts& f) { f.coversUp = true; }),
                 {.lockList = kLocked},
                 {}},
        RuleCase{"block screen up: turned away, not blocked again",
                 with(app("Locked Tool"), [](LaunchFacts& f) { f.blockScreenUp = true; }),
                 {.lockList = kLocked},
                 {.turnAway = true}},
        RuleCase{"block screen up: turned away though ignored and locks off",
                 with(app("Other Tool"), [](LaunchFacts& f) { f.blockScreenUp = true; }),
                 {.ignoreList = "Other Tool\t\t", .locksOff = true},
                 {.turnAway = true}},
        RuleCase{"block screen up: what is no application is left",
                 with(app("Background"),
                      [](LaunchFacts& f) {
                        f.application = false;
                        f.blockScreenUp = true;
                      }),
                 {},
                 {}},
        RuleCase{"block screen up: offered when it cannot be turned away",
                 with(app("Other Tool"), [](LaunchFacts& f) { f.blockScreenUp = true; }),
                 {.addByLaunch = true},
                 {.turnAway = true, .offer = true}},
        RuleCase{"empty name on an empty field", app(""), {.lockList = "\t\t"}, {}},
        RuleCase{"a lone space", app(" "), {.lockList = " \t\t"}, {}},
        RuleCase{"a lone space under lock all", app(" "), {.lockAll = true}, {}},
        RuleCase{"offered", app("Other Tool"), {.addByLaunch = true}, {.offer = true}},
        RuleCase{"offered while locks are off",
                 app("Other Tool"),
                 {.locksOff = true, .addByLaunch = true},
                 {.offer = true}},
        RuleCase{"listed is not offered",
                 app("Locked Tool"),
                 {.lockList = kLocked, .addByLaunch = true},
                 {.block = true}},
        RuleCase{"ignored is not offered",
                 app("Other Tool"),
                 {.ignoreList = "Other Tool\t\t", .addByLaunch = true},
                 {}},
        RuleCase{"no application is not offered",
                 with(app("Other Tool"), [](LaunchFacts& f) { f.application = false; }),
                 {.addByLaunch = true},
                 {}},
        RuleCase{"lock all blocks and offers",
                 app("Other Tool"),
                 {.lockAll = true, .addByLaunch = true},
                 {.block = true, .offer = true}}));

}  // namespace
}  // namespace guardtest

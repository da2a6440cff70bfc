#include "locker/launch/BlockState.h"

#include <gtest/gtest.h>

#include <vector>

namespace guardtest {
namespace {

using locker::BlockState;
using Phase = BlockState::Phase;

enum class Step { Cover, Block, End };

struct Transition {
  const char* what;
  std::vector<Step> steps;
  Phase phase;
  std::vector<Phase> told;  // what Changed said, in order
};

void PrintTo(const Transition& t, std::ostream* out) { *out << t.what; }

class BlockStateTest : public ::testing::TestWithParam<Transition> {};

TEST_P(BlockStateTest, FollowsTheBlock) {
  const Transition& t = GetParam();
  BlockState state;
  std::vector<Phase> told;
  state.Changed = [&](Phase phase) { told.push_back(phase); };
  for (Step step : t.steps) {
    switch (step) {
      case Step::Cover:
        state.cover();
        break;
      case Step::Block:
        state.block();
        break;
      case Step::End:
        state.end();
        break;
    }
  }
  EXPECT_EQ(state.phase(), t.phase);
  EXPECT_EQ(told, t.told);
  EXPECT_EQ(state.blockScreenUp(), t.phase == Phase::Blocking);
  EXPECT_EQ(state.coversUp(), t.phase != Phase::Idle);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BlockStateTest,
    ::testing::Values(Transition{"idle at first", {}, Phase::Idle, {}},
                      Transition{
                          "covers go up first", {Step::Cover}, Phase::Covering, {Phase::Covering}},
                      Transition{"then the block screen",
                                 {Step::Cover, Step::Block},
                                 Phase::Blocking,
                                 {Phase::Covering, Phase::Blocking}},
                      Transition{"answered: everything goes",
                                 {Step::Cover, Step::Block, Step::End},
                                 Phase::Idle,
                                 {Phase::Covering, Phase::Blocking, Phase::Idle}},
                      Transition{"a second block keeps the block screen up",
                                 {Step::Cover, Step::Block, Step::Cover},
                                 Phase::Blocking,
                                 {Phase::Covering, Phase::Blocking}},
                      Transition{"a block screen that never came up leaves nothing",
                                 {Step::Cover, Step::End},
                                 Phase::Idle,
                                 {Phase::Covering, Phase::Idle}},
                      Transition{"ending twice tells once",
                                 {Step::Cover, Step::Block, Step::End, Step::End},
                                 Phase::Idle,
                                 {Phase::Covering, Phase::Blocking, Phase::Idle}}));

}  // namespace
}  // namespace guardtest

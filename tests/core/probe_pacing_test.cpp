#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "monitor/probe_pacing.h"

namespace tarnwick {
namespace {

// Runs ticks of the check timer over a list of rows rows, no probe running, and gives the
// ticks that start a pass as a string of '+' (starts) and '.' (does not).
std::string Ticks(ProbePacing& pacing, std::size_t rows, int ticks, bool probes_running = false) {
  std::string starts;
  for (int i = 0; i < ticks; ++i) {
    starts += pacing.TickStartsPass(rows, probes_running) ? '+' : '.';
  }
  return starts;
}

TEST(ProbePacingTest, PassesAreSpacedToAHundredProbesASecond) {
  struct Case {
    std::size_t rows;
    std::string starts;
  };
  for (const Case& c : {
           Case{1, "++++++"},
           Case{100, "++++++"},
           Case{101, "+.+.+."},
           Case{250, "+..+..+.."},
           Case{2000, "+" + std::string(19, '.') + "+" + std::string(19, '.') + "+"},
           Case{0, "......"},
       }) {
    ProbePacing pacing;
    EXPECT_EQ(Ticks(pacing, c.rows, static_cast<int>(c.starts.size())), c.starts) << c.rows;
  }
}

TEST(ProbePacingTest, RunningProbesPostponeThePassUntilTheyEnd) {
  ProbePacing pacing;
  EXPECT_EQ(Ticks(pacing, 10, 1), "+");
  EXPECT_EQ(Ticks(pacing, 10, 3, true), "...");
  EXPECT_EQ(Ticks(pacing, 10, 2), "++");
  // The spacing counts from the start of a pass: a pass of 300 rows still running after
  // its 3 ticks is followed as soon as it has ended.
  EXPECT_EQ(Ticks(pacing, 300, 1), "+");
  EXPECT_EQ(Ticks(pacing, 300, 4, true), "....");
  EXPECT_EQ(Ticks(pacing, 300, 1), "+");
}

TEST(ProbePacingTest, TheSpacingFollowsThePassThatRan) {
  ProbePacing pacing;
  EXPECT_EQ(Ticks(pacing, 500, 1), "+");
  // The list was filled again with 3 rows: the 500 probes still space the next pass.
  EXPECT_EQ(Ticks(pacing, 3, 6), "....++");
}

}  // namespace
}  // namespace tarnwick

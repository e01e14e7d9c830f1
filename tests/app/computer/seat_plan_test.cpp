// The computer's seats as a person names them: what is taken, and the one
// line that says why the rest is not.

#include "app/computer/seat_plan.h"

#include <gtest/gtest.h>

namespace brax {
namespace {

struct PlanCase {
  const char* text;
  int players;
  std::vector<ComputerSeat> seats;  // empty: refused
  const char* error;                // part of the message when refused
};

const PlanCase kPlanCases[] = {
    {"2:steady", 0, {{2, "steady", "CPUCALM"}}, ""},
    {"3:Perfect,1:gentle", 0, {{1, "gentle", "CPUEASY"}, {3, "perfect", "CPUBEST"}}, ""},
    // The same level twice: the second name gets a letter, within the eight of the name field.
    {"1:bold,2:bold,3:bold", 3, {{1, "bold", "CPUBOLD"}, {2, "bold", "CPUBOLDB"}, {3, "bold", "CPUBOLDC"}}, ""},
    {"2:clever", 0, {}, "'clever' is no level of the computer's ("},
    {"7:steady", 0, {}, "seat 7 is not one of the game's seats 1 to 6"},
    {"0:steady", 0, {}, "seat 0 is not one of the game's seats"},
    {"steady", 0, {}, "'steady' is not SEAT:LEVEL"},
    {"2:steady,,3:bold", 0, {}, "'' is not SEAT:LEVEL"},
    {"2:steady,2:bold", 0, {}, "seat 2 is given twice"},
    {"3:steady", 2, {}, "seat 3 is beyond the 2 players"},
    {"1:steady,2:bold,3:gentle", 2, {}, "3 computer seats are more than the 2 players"},
    {"1:\x1b]0;x\a", 0, {}, "'\\x1b]0;x\\x07' is no level"},  // outside input is quoted escaped
};

TEST(SeatPlanTest, TakesSeatsAndLevelsOrRefusesWithOneLine) {
  for (const PlanCase& c : kPlanCases) {
    SCOPED_TRACE(c.text);
    SeatPlan plan;
    std::string error;
    const bool taken = parseSeatPlan(c.text, c.players, plan, error);
    EXPECT_EQ(taken, !c.seats.empty()) << error;
    if (taken) {
      EXPECT_EQ(plan.seats, c.seats);
      EXPECT_EQ(plan.players, c.players);
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

TEST(SeatPlanTest, PlaysAloneOnlyWhenEverySeatOfAKnownCountIsTheComputers) {
  SeatPlan plan;
  std::string error;
  ASSERT_TRUE(parseSeatPlan("1:gentle,2:perfect", 2, plan, error));
  EXPECT_TRUE(plan.playsAlone());
  ASSERT_TRUE(parseSeatPlan("1:gentle,2:perfect", 0, plan, error));
  EXPECT_FALSE(plan.playsAlone());  // the people type the count, and may type more
  ASSERT_TRUE(parseSeatPlan("2:perfect", 3, plan, error));
  EXPECT_FALSE(plan.playsAlone());
}

}  // namespace
}  // namespace brax

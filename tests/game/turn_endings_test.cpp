/*
 * Checks the ways a turn ends: an accept that banks the points, a bust, and a straight, together
 * with the clearing of the kept area. The accept is called directly, while bust and straight run
 * inside the throw that causes them, so those tests only queue faces and look at what is left
 * afterwards. What happens during such a throw is seen through the host's callbacks, which sample
 * the screen as virtual time moves, and through the host's list of tones. The timing checks rest
 * on a tone call returning when its own tone starts, not when it ends.
 */
#include "game/turn_endings.h"

#include <utility>
#include <vector>

#include "game/rules_fixture.h"
#include "game/scoring.h"
#include "game/state.h"

namespace brax::testing {
namespace {

/// An accept in phase 4 with these finished players elsewhere in the records.
struct BankCase {
  const char* name;
  std::vector<std::pair<int, int>> finished;  // record and score of each finished player
  int score;
  int turnPoints;
  bool accepted;
  // The score of record 1 after the call; a refused accept leaves it at `score`.
  int finalScore;
  // Whether record 1 ends up marked as finished.
  bool flagged;
};
void PrintTo(const BankCase& c, std::ostream* os) { *os << c.name; }

// Once someone has finished, the new total must be higher than the best finished score: 9000 +
// 1250 = 10250 only equals it and is refused, while 9000 + 1300 = 10300 passes. Totals stop at
// 32767, so 32000 + 1000 gives 32767, which still cannot beat a finished 32767.
const BankCase bankCases[] = {
    {"equalToTheFinishedScoreIsRefused", {{2, 10250}}, 9000, 1250, false, 9000, false},
    {"aboveTheFinishedScoreIsAccepted", {{2, 10250}}, 9000, 1300, true, 10300, true},
    {"belowTheBetterOfTwoIsRefused", {{2, 10400}, {4, 10900}}, 9000, 1600, false, 9000, false},
    {"aboveBothIsAccepted", {{2, 10400}, {4, 10900}}, 9000, 2000, true, 11000, true},
    {"aFinishedPlayerInTheLastRecordCounts", {{6, 10900}}, 9000, 1600, false, 9000, false},
    {"exactly10000Finishes", {}, 9000, 1000, true, 10000, true},
    {"9999DoesNotFinish", {}, 9000, 999, true, 9999, false},
    {"withoutFinishedPlayersAnyAcceptGoesThrough", {}, 0, 100, true, 100, false},
    {"scoreSaturatesAt32767", {}, 32000, 1000, true, 32767, true},
    {"nobodyBeatsASaturatedFinishedScore", {{3, 32767}}, 32000, 1000, false, 32000, false},
};

class BankTest : public RulesTest, public ::testing::WithParamInterface<BankCase> {};

TEST_P(BankTest, FinalRoundRuleDecidesTheAccept) {
  const BankCase& c = GetParam();
  // All six records are in play, so that a finished player in record 6 is within the range that
  // counts.
  game.playerCount = 6;
  for (auto [record, score] : c.finished) {
    game.players[record].score = static_cast<std::int16_t>(score);
    game.players[record].finished = 1;
  }
  game.players[1].score = static_cast<std::int16_t>(c.score);
  game.turnPoints = static_cast<std::int16_t>(c.turnPoints);
  game.turnPhase = kPhaseMayRoll;
  // Kept for the refused rows, which must not draw at all.
  const std::vector<std::uint8_t> screenBefore = screen().raster();

  bankTurn();

  EXPECT_EQ(game.players[1].score, c.finalScore);
  EXPECT_EQ(game.players[1].finished, c.flagged ? 1 : 0);
  if (c.accepted) {
    EXPECT_EQ(game.turnPhase, kPhaseTurnOver);
    EXPECT_EQ(game.turnPoints, 0);
  } else {
    // A refusal costs nothing: phase and turn points stay, so the turn can go on.
    EXPECT_EQ(game.turnPhase, kPhaseMayRoll);
    EXPECT_EQ(game.turnPoints, c.turnPoints);
    EXPECT_TRUE(screen().raster() == screenBefore) << "a refused accept draws nothing";
  }
  // The accept writes to the banking player's record only; the finished scores it was compared
  // with stay as they were.
  for (auto [record, score] : c.finished) EXPECT_EQ(game.players[record].score, score) << "record " << record;
}

INSTANTIATE_TEST_SUITE_P(Bank, BankTest, ::testing::ValuesIn(bankCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

using TurnEndTest = RulesTest;

TEST_F(TurnEndTest, AcceptResetsTheTurnAndBlanksTheBoard) {
  game.players[1].score = 700;
  throwFaces({1, 5, 2, 2, 3, 4});  // 1, 2, 2, 3, 4, 5
  pickDie(1);
  // The 5 thrown second was sorted to place 6 and stays there after the first pick. The turn is
  // worth 100 + 50, which takes 700 to 850.
  pickDie(6);
  bankTurn();
  EXPECT_EQ(game.players[1].score, 850);
  EXPECT_EQ(game.turnPhase, kPhaseTurnOver);
  EXPECT_EQ(game.turnPoints, 0);
  EXPECT_EQ(game.diceLeft, 6);
  EXPECT_EQ(game.keptSlot, 1);
  EXPECT_EQ(column(), (std::vector<int>{0, 2, 2, 3, 4, 0})) << "the dice stay until the next throw";
  EXPECT_TRUE(boardIsEmpty());
  // 0 is the highest the counter goes and means the pointer is visible, so each hide made while
  // drawing was matched by a show.
  EXPECT_EQ(pc().mouse.visibility(), 0);
}

TEST_F(TurnEndTest, BustLosesTheTurnPointsAndBlanksTheBoard) {
  game.players[1].score = 700;
  throwFaces({1, 2, 2, 3, 4, 6});
  pickDie(1);
  // Five faces for the five dice left after the pick. With no 1, no 5 and only a pair of 2s the
  // throw is a bust, and the 100 points already kept are lost without reaching the score.
  throwFaces({2, 2, 3, 4, 6});
  EXPECT_EQ(game.players[1].score, 700);
  EXPECT_EQ(game.turnPhase, kPhaseTurnOver);
  EXPECT_EQ(game.turnPoints, 0);
  EXPECT_EQ(game.diceLeft, 6);
  EXPECT_EQ(game.keptSlot, 1);
  EXPECT_EQ(game.bustPending, 0);
  EXPECT_TRUE(boardIsEmpty());
  // The region encloses the spot at 130, 230 where the logo is drawn, so its being all colour 3
  // shows that nothing of the logo remains.
  EXPECT_TRUE(regionIs(screen(), 110, 220, 336, 310, 3)) << "the logo is covered";
}

TEST_F(TurnEndTest, BustPlaysAFallingToneBackToBack) {
  throwFaces({2, 3, 3, 4, 6, 6});
  // One tone for each frequency from 1000 down to 600, both included, hence 401 and not 400.
  ASSERT_EQ(host.tonesPlayed(), 401u);
  const auto& tones = host.tones();
  for (std::size_t k = 0; k < tones.size(); ++k) {
    EXPECT_EQ(tones[k].frequency, 1000 - static_cast<int>(k));
    EXPECT_DOUBLE_EQ(tones[k].durationMs, 0.1 * kTickMs);
    if (k > 0) {
      EXPECT_DOUBLE_EQ(tones[k].startMs, tones[k - 1].startMs + tones[k - 1].durationMs) << "tone " << k;
    }
  }
}

TEST_F(TurnEndTest, BustLogoShowsUntilTheLastToneStartsAndIsGoneForThePause) {
  std::vector<std::pair<double, bool>> moments;  // program time, logo on screen
  bool thrown = false;
  // Samples count only from the first input poll on, which leaves out the time that passes earlier
  // in the throw.
  host.onPoll = [&](Pc&) { thrown = true; };
  host.onTime = [&](double now) {
    if (thrown) moments.emplace_back(now, static_cast<bool>(imageIsAt(screen(), 130, 230, images.logoImage)));
  };
  throwFaces({2, 3, 3, 4, 6, 6});
  const double lastStart = host.tones().back().startMs;
  // Without a sample the loop below would pass unseen, and front() and back() would be undefined.
  ASSERT_FALSE(moments.empty());
  for (auto [now, shown] : moments) {
    EXPECT_EQ(shown, now <= lastStart) << "at " << now << " ms";
  }
  // The pause runs from the start of the last tone, since nothing waits for that tone to end; at
  // 0.06 ms a pass it lasts 600 ms.
  EXPECT_DOUBLE_EQ(moments.back().first, lastStart + 10000 * kPausePassMs) << "the pause of 10000 comes last";
  EXPECT_TRUE(moments.front().second);
}

TEST_F(TurnEndTest, StraightPlaysSixRisingNotesOfFourTicks) {
  throwFaces({1, 2, 3, 4, 5, 6});
  ASSERT_EQ(host.tonesPlayed(), 6u);
  const auto& tones = host.tones();
  // The squares of 31 to 36, one for each die.
  const int expected[] = {961, 1024, 1089, 1156, 1225, 1296};
  // Each step's two pauses of 1000 are shorter than a note, so every note waits for the one before.
  static_assert(2 * 1000 * kPausePassMs < 4 * kTickMs);
  for (std::size_t a = 0; a < 6; ++a) {
    EXPECT_EQ(tones[a].frequency, expected[a]);
    EXPECT_DOUBLE_EQ(tones[a].durationMs, 4 * kTickMs);
    if (a > 0) {
      // The pauses between two notes pass while the first still sounds, so they add nothing to the
      // spacing: each note starts exactly where the one before ends.
      EXPECT_DOUBLE_EQ(tones[a].startMs, tones[a - 1].startMs + tones[a - 1].durationMs) << "note " << a;
    }
  }
  // After the last note: its two pauses of 1000, then the pause of 30000.
  EXPECT_DOUBLE_EQ(host.nowMs(), tones[5].startMs + (1000 + 1000 + 30000) * kPausePassMs);
}

// Die a leaves place a, then face a appears in kept slot a, one step after the other.
TEST_F(TurnEndTest, StraightMovesTheDiceOneByOneIntoTheKeptSlots) {
  std::vector<std::pair<int, int>> steps;  // faces left in the column, faces in the kept slots
  bool thrown = false;
  host.onPoll = [&](Pc&) { thrown = true; };
  host.onTime = [&](double) {
    if (!thrown) return;
    int inColumn = 0, kept = 0;
    for (int i = 1; i <= 6; ++i) {
      if (imageIsAt(screen(), kRollingSquareX, rollingSquareY(i), images.faceImage[i])) ++inColumn;
      if (imageIsAt(screen(), keptSlotX(i), keptSlotY(i), images.faceImage[i])) ++kept;
    }
    // A pair is stored only when it differs from the last one, so the list does not depend on how
    // often the clock is reported within a step.
    if (steps.empty() || steps.back() != std::pair{inColumn, kept}) steps.emplace_back(inColumn, kept);
  };
  throwFaces({6, 5, 4, 3, 2, 1});
  // Two entries per die: the column loses a face first, then the slot gains it, so a moving die is
  // for a moment in neither.
  const std::vector<std::pair<int, int>> expected = {{5, 0}, {5, 1}, {4, 1}, {4, 2}, {3, 2}, {3, 3},
                                                     {2, 3}, {2, 4}, {1, 4}, {1, 5}, {0, 5}, {0, 6}};
  EXPECT_EQ(steps, expected);
  EXPECT_TRUE(keptSlotsShow(1, 0)) << "the kept area is blank again at the end";
}

TEST_F(TurnEndTest, ClearKeptAreaBlanksAFullKeptArea) {
  throwFaces({1, 1, 1, 1, 1, 1});
  pickDie(1);
  ASSERT_EQ(game.keptSlot, 7);
  clearKeptArea();
  EXPECT_EQ(game.keptSlot, 1);
  // Clearing moves only the slot back to 1. The dice count and the turn points belong to the turn,
  // which goes on after hot dice.
  EXPECT_EQ(game.diceLeft, 0) << "the next throw turns it into 6";
  EXPECT_EQ(game.turnPoints, 8000);
  for (int slot = 1; slot <= 6; ++slot) {
    EXPECT_TRUE(blankFramedSquareAt(screen(), keptSlotX(slot), keptSlotY(slot))) << "kept slot " << slot;
  }
  EXPECT_EQ(pc().mouse.visibility(), 0);
}

}  // namespace
}  // namespace brax::testing

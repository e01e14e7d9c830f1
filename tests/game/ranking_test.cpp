/*
 * Checks sortPlayersByScore directly on the player records, with no board or input. A test fills
 * the records from 1 on, sorts them in place and reads the order back from the names.
 */
#include "game/ranking.h"

#include <string>
#include <vector>

#include "game/state.h"
#include "support/machine_fixture.h"

namespace brax::testing {
namespace {

using RankingTest = MachineTest;

struct RankCase {
  std::vector<int> scores;  // of players A, B, C, ... in playing order
  std::string ranking;
};

TEST_F(RankingTest, HighestScoreFirstAndEqualScoresKeepTheirOrder) {
  const RankCase cases[] = {
      {{500, 700, 500}, "BAC"},
      {{0, 0}, "AB"},
      {{100, 200}, "BA"},
      {{10000, 9000, 12000, 9000}, "CABD"},
      {{1, 2, 3, 4, 5, 6}, "FEDCBA"},
      {{300, 300, 300, 300, 300, 301}, "FABCDE"},
  };
  for (const RankCase& c : cases) {
    SCOPED_TRACE(c.ranking);
    resetGameState();
    game.playerCount = static_cast<std::int16_t>(c.scores.size());
    for (std::size_t i = 0; i < c.scores.size(); ++i) {
      PlayerRecord& record = game.players[i + 1];
      record.name = std::string(1, static_cast<char>('A' + i)) + "       ";
      record.score = static_cast<std::int16_t>(c.scores[i]);
      // Alternating flags tie a record to its starting position: A has 0, B has 1, C has 0, so a
      // flag that stayed behind when neighbours swapped would show up.
      record.finished = static_cast<std::int16_t>(i % 2);
    }
    sortPlayersByScore();
    std::string ranking;
    for (int j = 1; j <= game.playerCount; ++j) {
      const PlayerRecord& record = game.players[j];
      // The letter gives the index before the sort: C is 2, so its record must still hold the
      // third score and flag 0.
      const std::size_t before = static_cast<std::size_t>(record.name[0] - 'A');
      ranking += record.name[0];
      // Whole records move: score and flag stay with the name.
      EXPECT_EQ(record.score, c.scores[before]);
      EXPECT_EQ(record.finished, static_cast<int>(before % 2));
    }
    EXPECT_EQ(ranking, c.ranking);
  }
}

TEST_F(RankingTest, RecordsAboveThePlayerCountAreLeftAlone) {
  game.playerCount = 2;
  game.players[1] = {"A       ", 100, 0};
  game.players[2] = {"B       ", 200, 0};
  // At 900, C would rank first if the sort reached past the two players.
  game.players[3] = {"C       ", 900, 0};
  sortPlayersByScore();
  EXPECT_EQ(game.players[1].name, "B       ");
  EXPECT_EQ(game.players[2].name, "A       ");
  EXPECT_EQ(game.players[3].name, "C       ");
}

}  // namespace
}  // namespace brax::testing

#include "game/main_flow.h"

#include <string>
#include <vector>

#include "game/state.h"
#include "screens/board.h"
#include "screens/images.h"
#include "support/machine_fixture.h"
#include "support/poll_script.h"

namespace brax::testing {
namespace {

// Faces of a throw in which no die scores, and one with a single scoring 1.
constexpr std::initializer_list<int> kBust = {2, 2, 3, 3, 4, 6};
constexpr std::initializer_list<int> kOneScores = {1, 2, 3, 4, 6, 6};
constexpr std::initializer_list<int> kSixOnes = {1, 1, 1, 1, 1, 1};

constexpr int scoreRow(int record) { return 5 * record + 2; }

class MainFlowTest : public MachineTest {
 protected:
  const Display& display() { return pc().display; }

  // Players A, B, C, ... on a drawn board, as a game starts.
  void startGame(const std::vector<int>& scores) {
    prerenderImages();
    game.playerCount = static_cast<std::int16_t>(scores.size());
    for (std::size_t i = 0; i < scores.size(); ++i) {
      game.players[i + 1].name = std::string(1, static_cast<char>('A' + i)) + "       ";
      game.players[i + 1].score = static_cast<std::int16_t>(scores[i]);
    }
    drawBoard();
    game.diceLeft = 6;
    game.keptSlot = 1;
  }
};

TEST_F(MainFlowTest, InitMouseShowsThePointerOnlyWhenADriverAnswers) {
  for (bool present : {true, false}) {
    SCOPED_TRACE(present ? "with a mouse" : "without a mouse");
    pc().reset();
    pc().mouse.setPresent(present);
    mouseHide();
    initMouse();
    EXPECT_EQ(pc().mouse.pointerShown(), present);
  }
}

TEST_F(MainFlowTest, AGameWhoseFirstPlayerIsFinishedEndsBeforeAnythingIsDrawnOrPolled) {
  startGame({10000, 0});
  game.players[1].finished = 1;
  setTextPosition(scoreRow(1), 68);
  writeText("MARK", false);  // a redraw of the score rows would wipe it
  const std::vector<std::uint8_t> before = display().raster();
  PollScript().install(host, 0);
  playTurns();
  EXPECT_EQ(display().raster(), before);
  EXPECT_EQ(game.currentPlayer, 0);
}

TEST_F(MainFlowTest, EveryOtherPlayerHasOneMoreTurnAndTheFinisherDoesNotPlayAgain) {
  constexpr int kPlayers = 3;
  for (int finisher = 1; finisher <= kPlayers; ++finisher) {
    SCOPED_TRACE(::testing::Message() << "record " << finisher << " reaches 10000");
    pc().reset();
    resetGameState();
    std::vector<int> scores(kPlayers, 0);
    scores[static_cast<std::size_t>(finisher - 1)] = 9900;
    startGame(scores);
    // Turns in order up to the finisher's, then every other player once more.
    std::vector<int> turns;
    for (int p = 1; p <= kPlayers; ++p) turns.push_back(p);
    for (int p = 1; p < finisher; ++p) turns.push_back(p);
    PollScript script;
    for (int p : turns) {
      if (p == finisher) {
        queueFaces(kOneScores);
        script.typeWhenRead("r1a");
      } else {
        queueFaces(kBust);
        script.typeWhenRead("r");
      }
    }
    // A mark in the finisher's row, made once the last turn has read its
    // key, survives only if the finisher's turn never starts (its start
    // would redraw the rows).
    script.until([finisher](Pc& machine) {
      if (!machine.keyboard.empty()) return false;
      machine.display.setTextPosition(scoreRow(finisher), 68);
      machine.display.writeText("MARK", false);
      return true;
    });
    script.install(host, 50);
    playTurns();
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(pc().keyboard.empty());
    EXPECT_EQ(textAt(display(), scoreRow(finisher), 68, 4), "MARK");
    EXPECT_EQ(game.currentPlayer, turns.back());
    EXPECT_EQ(game.turnPhase, 0);
    for (int p = 1; p <= kPlayers; ++p) {
      EXPECT_EQ(game.players[p].score, p == finisher ? 10000 : 0) << "record " << p;
      EXPECT_EQ(game.players[p].finished, p == finisher ? 1 : 0) << "record " << p;
    }
  }
}

TEST_F(MainFlowTest, ATurnRedrawsEveryScoreRowAndFollowsTheTurnPointsOnEveryPass) {
  startGame({0, 10000});
  game.players[2].finished = 1;
  for (int record : {1, 2}) {
    setTextPosition(scoreRow(record), 68);
    writeText("############", false);  // the previous turn's points, columns 68..79
  }
  std::vector<std::string> turnPoints;
  auto look = [&](Pc& machine) { turnPoints.push_back(textAt(machine.display, scoreRow(1), 72, 5)); };
  std::string rowOne, rowTwo;
  queueFaces(kOneScores);
  queueFaces({2, 2, 3, 4, 6});
  PollScript script;
  script.then([&](Pc& machine) {
    rowOne = textAt(machine.display, scoreRow(1), 52, 28);
    rowTwo = textAt(machine.display, scoreRow(2), 52, 28);
  });
  script.then(look).key("r").idle(2).then(look).key("1").idle(2).then(look).key("r");
  script.install(host, 50);
  playTurns();
  // Name, score and 11 blanks from column 68 (column 79 keeps its mark),
  // then the turn points at column 72 of the current player's row.
  EXPECT_EQ(rowOne, "A" + std::string(10, ' ') + "0" + std::string(9, ' ') + "0" + std::string(5, ' ') + "#");
  EXPECT_EQ(rowTwo, "B" + std::string(10, ' ') + "10000" + std::string(11, ' ') + "#");
  EXPECT_EQ(turnPoints, (std::vector<std::string>{" 0   ", " 0   ", " 100 "}));
  EXPECT_EQ(game.currentPlayer, 1);
}

TEST_F(MainFlowTest, AKeyInThePassWithTheLeftButtonDownIsDropped) {
  startGame({0, 10000});
  game.players[2].finished = 1;
  queueFaces(kBust);
  // Key and button arrive together; the click, outside every target, wins.
  PollScript script;
  script.then([](Pc& machine) {
    machine.keyboard.push("R");
    machine.mouse.moved(600, 340);
    machine.mouse.pressed(kLeftButton);
  });
  script.idle(10).release().install(host, 200);
  EXPECT_THROW(playTurns(), StillWaiting);
  EXPECT_TRUE(pc().keyboard.empty());
  EXPECT_EQ(game.turnPhase, 0);
  for (int place = 1; place <= 6; ++place) EXPECT_EQ(game.dice[place], 0);
  EXPECT_EQ(randomUnit(), unitForFace(2));  // no die was thrown
}

TEST_F(MainFlowTest, TheEndOfAGameRanksStablyAndNamesTheWinnerInColourNine) {
  startGame({500, 700, 500});
  game.players[2].finished = 1;
  game.players[5].finished = 1;
  setTextPosition(scoreRow(3), 68);
  writeText("############", false);
  endGame();
  const std::vector<std::string> ranking = {game.players[1].name, game.players[2].name, game.players[3].name};
  EXPECT_EQ(ranking, (std::vector<std::string>{"B       ", "A       ", "C       "}));
  for (int j = 1; j <= 6; ++j) EXPECT_EQ(game.players[j].finished, 0) << "record " << j;
  EXPECT_EQ(textAt(display(), 7, 52, 26), "B          700     WINNER!");
  EXPECT_EQ(display().textCell(7, 52).attribute, 9);
  EXPECT_EQ(display().textCell(7, 62).attribute, 9);
  EXPECT_EQ(display().textCell(7, 71).attribute, 9);
  EXPECT_EQ(textAt(display(), 12, 52, 28), "A" + std::string(10, ' ') + "500" + std::string(14, ' '));
  EXPECT_EQ(display().textCell(12, 52).attribute, 8);
  // Ten blanks from column 68 at the end of a game: column 78 keeps what it had.
  EXPECT_EQ(textAt(display(), 17, 52, 28), "C" + std::string(10, ' ') + "500" + std::string(12, ' ') + "##");
  EXPECT_EQ(display().foreground(), 9);
}

TEST_F(MainFlowTest, AShorterScoreRankedIntoTheRowOfALongerOneShowsNoneOfItsDigits) {
  startGame({500, 16700});
  game.players[2].finished = 1;
  endGame();
  EXPECT_EQ(textAt(display(), 7, 52, 26), "B" + std::string(10, ' ') + "16700   WINNER!");
  EXPECT_EQ(textAt(display(), 12, 52, 28), "A" + std::string(10, ' ') + "500" + std::string(14, ' '));
}

// The whole program, from the title to the closing screen. ANN throws six 1s
// twice (8000 each, the second after hot dice) and accepts 16000; BOB's
// final turn is a bust.
class WholeProgramTest : public MainFlowTest {
 protected:
  void SetUp() override {
    MainFlowTest::SetUp();
    queueFaces({5, 2});  // playing order: ANN before BOB
    queueFaces(kSixOnes);
    queueFaces(kSixOnes);
    queueFaces(kBust);
    script.keyWhenRead("k");  // title
    script.typeWhenRead("2ann\rbob\r");
    script.typeWhenRead("kkkk");  // two throws and two continues
    script.typeWhenRead("r1r1a");  // ANN
    script.typeWhenRead("r");      // BOB
    script.until([this](Pc& machine) {
      if (textAt(machine.display, 7, 71, 7) != "WINNER!") return false;
      banner = textAt(machine.display, 7, 52, 26);
      message = textAt(machine.display, 32, 19, 18);
      return true;
    });
  }

  PollScript script;
  std::string banner, message;
};

TEST_F(WholeProgramTest, NoAfterTheGameShowsTheClosingScreen) {
  script.typeWhenRead("nk").install(host, 5000);
  EXPECT_THROW(runProgram(), ProgramEnded);
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(banner, "ANN        16000   WINNER!");
  EXPECT_EQ(message, "ANN is victorious!");
  EXPECT_EQ(game.players[1].score, 16000);
  EXPECT_EQ(game.players[2].name, "BOB     ");
  EXPECT_EQ(game.players[2].score, 0);
  EXPECT_EQ(display().screenMode(), ScreenMode::text);
  EXPECT_EQ(textAt(display(), 2, 28, 24), "THANKS FOR PLAYING BRAX!");
}

TEST_F(WholeProgramTest, YesStartsANewGameWithTheSameNamesAtTheEntryOfThePlayingOrder) {
  queueFaces({1, 6});  // BOB first this time
  bool newGameAtPlayingOrder = false;
  std::vector<PlayerRecord> atFirstTurn;
  script.keyWhenRead("y");
  // The playing order comes next: a title or setup screen would never show it.
  script.until([&](Pc& machine) {
    newGameAtPlayingOrder = textAt(machine.display, 3, 20, 43) == "PRESS ANY KEY OR MOUSE BUTTON FOR YOUR ROLL";
    return newGameAtPlayingOrder;
  });
  script.typeWhenRead("kkkk");
  script.until([&](Pc& machine) {
    if (textAt(machine.display, 7, 52, 3) != "BOB") return false;
    atFirstTurn.assign(game.players.begin() + 1, game.players.begin() + 3);
    return true;
  });
  script.typeWhenRead("qyk").install(host, 5000);  // QUIT, yes, the closing screen's key
  EXPECT_THROW(runProgram(), ProgramEnded);
  EXPECT_TRUE(script.finished());
  EXPECT_TRUE(newGameAtPlayingOrder);
  ASSERT_EQ(atFirstTurn.size(), 2u);
  EXPECT_EQ(atFirstTurn[0].name, "BOB     ");
  EXPECT_EQ(atFirstTurn[1].name, "ANN     ");
  for (const PlayerRecord& record : atFirstTurn) {
    EXPECT_EQ(record.score, 0);
    EXPECT_EQ(record.finished, 0);
  }
  EXPECT_EQ(game.currentPlayer, 1);
}

}  // namespace
}  // namespace brax::testing

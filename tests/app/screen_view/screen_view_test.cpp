// The screen read back, held to the game state at every poll of the whole
// scripted game of tests/e2e/narrated_game.brax: what the reader says the
// screen shows is what the game has drawn, and it never reads the state.

#include "app/screen_view/screen_view.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/rules.h"
#include "game/state.h"
#include "platform/pc.h"
#include "platform/poll_watch.h"
#include "screens/board_geometry.h"
#include "screens/board_layout.h"
#include "screens/images.h"
#include "support/machine_fixture.h"
#include "support/narrated_game.h"

namespace brax {
namespace {

using ScreenViewTest = testing::MachineTest;

std::string trimmed(const std::string& name) {
  const auto end = name.find_last_not_of(' ');
  return end == std::string::npos ? "" : name.substr(0, end + 1);
}

/// Holds every poll's reading to the state of that moment and counts which
/// checks met their case, so that none of them is idle.
class Checker : public PollWatcher {
 public:
  void afterPoll(const Pc& pc, double) override {
    const ScreenView view = readScreenView(pc.display);
    if (screens.empty() || screens.back() != view.screen) screens.push_back(view.screen);
    switch (view.screen) {
      case Screen::setup: checkSetup(view); break;
      case Screen::board: checkBoard(view); break;
      case Screen::quitDialog:
        EXPECT_EQ(view.message, "QUIT");
        EXPECT_EQ(view.question, "ARE YOU SURE?");
        checkBoard(view);
        break;
      case Screen::playAgain:
        EXPECT_EQ(view.message, "ANN is victorious!");
        EXPECT_EQ(view.question, "Play again?");
        EXPECT_TRUE(view.winnerShown);
        ++met["winner"];
        checkScores(view);
        break;
      case Screen::closing: EXPECT_EQ(view.closingTitle, "THANKS FOR PLAYING BRAX!"); break;
      default: break;
    }
  }

  std::vector<Screen> screens;
  std::map<std::string, int> met;

 private:
  void checkSetup(const ScreenView& view) {
    if (game.playerCount == 0) {
      EXPECT_EQ(view.namePrompt, 0) << "no name is asked while the count is";
      ++met["count asked"];
      return;
    }
    // The record being named is the last one whose field is set up.
    int naming = 0;
    for (int i = 1; i <= game.playerCount; ++i) {
      if (game.players[static_cast<std::size_t>(i)].name.size() == 8) naming = i;
    }
    EXPECT_EQ(view.namePrompt, naming);
    EXPECT_EQ(view.nameTyped, trimmed(game.players[static_cast<std::size_t>(naming)].name));
    if (!view.nameTyped.empty()) ++met["name typed"];
  }

  void checkScores(const ScreenView& view) {
    ASSERT_EQ(view.scores.size(), static_cast<std::size_t>(game.playerCount));
    for (int j = 1; j <= game.playerCount; ++j) {
      const PlayerRecord& player = game.players[static_cast<std::size_t>(j)];
      EXPECT_EQ(view.scores[static_cast<std::size_t>(j - 1)], (ScoreLine{trimmed(player.name), player.score}))
          << "line " << j;
    }
  }

  void checkBoard(const ScreenView& view) {
    checkScores(view);
    EXPECT_FALSE(view.winnerShown);
    ASSERT_NE(view.turnPlayer, 0) << "a turn's points show throughout the game";
    EXPECT_EQ(view.turnPoints, game.turnPoints);
    // The column shows the throw while one is in play; at a turn's start it
    // is blank, whatever the dice of the turn before still hold.
    const bool inPlay = game.turnPhase == kPhaseRolled || game.turnPhase == kPhaseMayRoll;
    // currentPlayer is set by the turn's first command, so once the turn has thrown.
    if (inPlay) {
      EXPECT_EQ(view.turnPlayer, game.currentPlayer);
    }
    // The one exception: a throw's wait for the button's release, where the
    // column is not yet drawn and the dice are still those of the last
    // throw; so an empty place may stand for a die the state holds.
    for (int i = 1; i <= 6; ++i) {
      const int face = view.rolling[static_cast<std::size_t>(i - 1)];
      const int die = game.dice[static_cast<std::size_t>(i)];
      if (face != 0 || die == 0) {
        EXPECT_EQ(face, inPlay ? die : 0) << "place " << i;
      }
      if (face != 0) ++met["rolling"];
    }
    // A marker stands beside every die that scores and no other; one beside
    // an empty place is a die taken since the throw.
    const rules::FaceCounts counts = rules::countFaces(view.rolling);
    for (int i = 1; i <= 6; ++i) {
      const int face = view.rolling[static_cast<std::size_t>(i - 1)];
      const bool marked = view.marked[static_cast<std::size_t>(i - 1)];
      if (face != 0) {
        EXPECT_EQ(marked, rules::dieScores(face, counts[static_cast<std::size_t>(face)])) << "place " << i;
      }
      if (marked) ++met[face != 0 ? "marked" : "marked, taken"];
    }
    // The kept slots fill in order up to keptSlot.
    for (int slot = 1; slot <= 6; ++slot) {
      const bool filled = view.kept[static_cast<std::size_t>(slot - 1)] != 0;
      EXPECT_EQ(filled, slot < game.keptSlot) << "kept slot " << slot << ", keptSlot " << game.keptSlot;
      if (filled) ++met["kept"];
    }
    if (game.turnPoints > 0) ++met["turn points"];
  }
};

TEST_F(ScreenViewTest, EveryPollOfAWholeGameReadsAsTheGameStands) {
  Checker checker;
  testing::runNarratedGame(checker);
  EXPECT_EQ(checker.screens,
            (std::vector<Screen>{Screen::title, Screen::setup, Screen::orderThrows, Screen::orderFound,
                                 Screen::board, Screen::quitDialog, Screen::board, Screen::playAgain,
                                 Screen::closing}));
  for (const char* kind : {"count asked", "name typed", "rolling", "marked", "marked, taken", "kept", "turn points",
                           "winner"}) {
    EXPECT_GT(checker.met[kind], 0) << kind;
  }
}

TEST_F(ScreenViewTest, EachFaceReadsByItsPipsAndABlankSquareAsNone) {
  prerenderImages();
  for (int face = 1; face <= 6; ++face) {
    drawBlankSquare(rollingSquare(1));
    EXPECT_EQ(faceShownAt(pc().display, kRollingSquareX, rollingSquareY(1)), 0) << "blank, before face " << face;
    drawDieFace(face, kRollingSquareX, rollingSquareY(1));
    EXPECT_EQ(faceShownAt(pc().display, kRollingSquareX, rollingSquareY(1)), face);
    drawDieFace(face, keptSlotX(6), keptSlotY(6));
    EXPECT_EQ(faceShownAt(pc().display, keptSlotX(6), keptSlotY(6)), face) << "in a kept slot";
  }
}

TEST_F(ScreenViewTest, AScreenWithoutTheTextsOfOneIsUnknown) {
  EXPECT_EQ(readScreenView(pc().display), ScreenView{}) << "a cleared screen";
  EXPECT_STREQ(screenName(Screen::playAgain), "play-again dialog");
}

}  // namespace
}  // namespace brax

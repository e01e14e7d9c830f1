// The narrator in the process, on the whole scripted game of
// tests/e2e/narrated_game.brax: every line it says is checked against the
// screen of that moment, so that nothing is told before it is shown.

#include "app/narrator/narrator.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "screens/board_layout.h"
#include "screens/images.h"
#include "platform/screen_cells.h"
#include "support/machine_fixture.h"
#include "support/narrated_game.h"

namespace brax {
namespace {

using NarratorTest = testing::MachineTest;

/// Whether the screen shows `image` with its top-left pixel at (x, y).
bool shows(const Display& display, const Image& image, int x, int y) {
  // The far corner is part of the capture, so one is taken off width and height: an image 40
  // pixels wide at x = 300 is compared with columns 300 to 339. Only an exact match of the pixels
  // counts.
  const Image here = display.captureImage(x, y, x + image.width - 1, y + image.height - 1);
  return here.pixels == image.pixels;
}

/// The face (1..6) shown at (x, y), or 0.
int faceAt(const Display& display, int x, int y) {
  // The pictures are indexed by the face itself, from 1, which leaves 0 free to mean that no face
  // matched.
  for (int face = 1; face <= 6; ++face) {
    if (shows(display, images.faceImage[static_cast<std::size_t>(face)], x, y)) return face;
  }
  return 0;
}

// Keeps the digits 1 to 6 in their order and skips the rest, so "1 1 5" becomes 1, 1, 5.
std::vector<int> faces(const std::string& list) {
  std::vector<int> result;
  for (char c : list) {
    if (c >= '1' && c <= '6') result.push_back(c - '0');
  }
  return result;
}

bool rowHolds(const Display& display, int row, const std::string& text) {
  return shownText(display, row, 1, kTextColumns).find(text) != std::string::npos;
}

/// Checks `line` against what the screen shows now; returns the kind of line
/// it checked ("" for a line with nothing on the screen to hold it to).
std::string checkAgainstScreen(const std::string& line, const Display& display) {
  // The whole line must match. "ANN throws 6." has no colon, so it misses the first pattern and is
  // taken as a throw for the order of play.
  static const std::regex throwLine(R"(^(\w+) throws ([1-6 ]+): .* scores?\.$)");
  static const std::regex orderLine(R"(^(\w+) throws ([1-6])\.$)");
  static const std::regex turnLine(R"(^(\w+)'s turn\. .*)");
  std::smatch m;
  if (std::regex_match(line, m, throwLine)) {
    const std::vector<int> said = faces(m[2]);
    // All six places are checked, however few dice were thrown: after "1 5", places 3 to 6 must
    // show no face, so dice left from an earlier throw fail here.
    for (std::size_t i = 0; i < 6; ++i) {
      const int place = static_cast<int>(i) + 1;
      const int shown = faceAt(display, kRollingSquareX, rollingSquareY(place));
      EXPECT_EQ(shown, i < said.size() ? said[i] : 0) << line << " (place " << place << ")";
    }
    return "throw";
  }
  if (std::regex_match(line, m, orderLine)) {
    bool found = false;
    for (int i = 1; i <= game.playerCount; ++i) {
      // Players count from 1, and the spoken name need only begin the stored one. That picks a
      // single player as long as no name begins another's, as with ANN, BOB and CID.
      if (game.players[static_cast<std::size_t>(i)].name.rfind(m[1], 0) == 0) {
        EXPECT_EQ(faceAt(display, 300, 40 * i + 20), std::stoi(m[2])) << line;
        found = true;
      }
    }
    // Without this, a line naming nobody in the game would pass with nothing compared.
    EXPECT_TRUE(found) << line;
    return "order throw";
  }
  if (std::regex_match(line, m, turnLine)) {
    bool found = false;
    for (int j = 1; j <= game.playerCount; ++j) {
      if (game.players[static_cast<std::size_t>(j)].name.rfind(m[1], 0) == 0) {
        // Player 1's points are looked for on row 7 and player 2's on row 12. A digit must be
        // there, 0 included; its value is not compared with the line.
        EXPECT_NE(shownText(display, 5 * j + 2, 72, 4).find_first_of("0123456789"), std::string::npos)
            << line << ": the turn points show in the player's row";
        found = true;
      }
    }
    EXPECT_TRUE(found) << line;
    return "turn";
  }
  if (line.rfind("Hot dice", 0) == 0) {
    for (int slot = 1; slot <= 6; ++slot) EXPECT_NE(faceAt(display, keptSlotX(slot), keptSlotY(slot)), 0) << slot;
    return "hot dice";
  }
  if (line.find("ARE YOU SURE?") != std::string::npos) {
    EXPECT_TRUE(rowHolds(display, 34, "ARE YOU SURE?")) << line;
    return "quit";
  }
  if (line.find("Play again?") != std::string::npos) {
    EXPECT_TRUE(rowHolds(display, 34, "Play again?")) << line;
    // The winner's name is fixed, so this check fits only a game that ANN wins.
    EXPECT_TRUE(rowHolds(display, 32, "ANN is victorious!")) << line;
    return "play again";
  }
  if (line.rfind("THANKS FOR PLAYING BRAX!", 0) == 0) {
    EXPECT_EQ(display.screenMode(), ScreenMode::text) << line;
    return "closing";
  }
  // An unrecognised line is no failure here; the caller counts it under the empty kind.
  return "";
}

TEST_F(NarratorTest, NoLineTellsWhatTheScreenDoesNotShowYet) {
  Narrator narrator;
  std::map<std::string, int> checked;
  std::vector<std::string> said;
  // The check has to run inside the listener, while the game is still at that moment; after the
  // run only the last screen would be left to compare.
  narrator.addListener([&](const std::string& line, double) {
    said.push_back(line);
    ++checked[checkAgainstScreen(line, pc().display)];
  });
  testing::runNarratedGame(narrator);
  // Every kind of line was met, so none of the checks above was idle.
  for (const char* kind : {"throw", "order throw", "turn", "hot dice", "quit", "play again", "closing"}) {
    EXPECT_GT(checked[kind], 0) << kind;
  }
  EXPECT_EQ(said.back(), "THANKS FOR PLAYING BRAX! Press any key to end.");
}

TEST_F(NarratorTest, TheTitleAndTheRecapFollowTheTurn) {
  Narrator narrator;
  EXPECT_EQ(narrator.windowTitle(), "BRAX");
  std::vector<std::string> titles;
  std::map<std::string, std::string> recapAfter;  // the recap once a line was said
  narrator.addListener([&](const std::string& line, double) {
    // The title is noted only when it changes, and it must already be up to date when the listener
    // hears the line.
    if (titles.empty() || titles.back() != narrator.windowTitle()) titles.push_back(narrator.windowTitle());
    recapAfter[line] = narrator.recap();
  });
  testing::runNarratedGame(narrator);
  // The number is the player's score, not the points of the turn: CID's title stays at 0 in the
  // turn whose recap below tells of 2500.
  EXPECT_EQ(titles, (std::vector<std::string>{"BRAX", "BRAX - ANN's turn, 0", "BRAX - BOB's turn, 0",
                                              "BRAX - CID's turn, 0", "BRAX - ANN's turn, 0",
                                              "BRAX - BOB's turn, 2500", "BRAX - CID's turn, 2500", "BRAX"}));
  // A line that was never said yields an empty recap from the map, so changed wording fails here
  // too.
  EXPECT_EQ(recapAfter["How many players? Press 2 to 6."], "How many players? Press 2 to 6.")
      << "off the board the recap is the latest question";
  // The dialog does not replace the recap of the board, and CID's 2500 are not yet among the
  // scores.
  EXPECT_EQ(recapAfter["QUIT: ARE YOU SURE? Press Y or N."],
            "CID's turn, 2500 in the turn. Scores: ANN 0, BOB 2500 and CID 0.");
  EXPECT_EQ(recapAfter["BOB's turn. Scores: ANN 10000, BOB 2500 and CID 2500. Final round: BOB must beat 10000."],
            "BOB's turn, 0 in the turn. Scores: ANN 10000, BOB 2500 and CID 2500. Final round: BOB must beat 10000.");
}

}  // namespace
}  // namespace brax

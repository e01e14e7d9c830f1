#pragma once
// What the screen shows, read back from its pixels the way a player reads
// it: which screen is up, and the few facts on it that the narrator tells
// (the prompt being answered, the names written, whose turn points show).

#include <string>

#include "platform/display.h"

namespace brax {

enum class Screen { other, title, setup, orderThrows, orderFound, board, quitDialog, playAgain, closing };

struct ScreenView {
  Screen screen = Screen::other;
  int namePrompt = 0;          // setup: the last "NAME OF PLAYER" prompt shown (0: none yet)
  int orderNames = 0;          // playing order: how many names are written
  bool continueShown = false;  // playing order: the line that asks to go on shows
  int turnPlayer = 0;          // board: the record whose turn points show (0: none)
  std::string message;         // dialogs: the first line of the dialog, as written
  std::string question;        // dialogs: the question, as written
  std::string closingTitle;    // closing screen: its title line, as written

  bool operator==(const ScreenView&) const = default;
};

/// Reads the screen. `playerCount` bounds the board's score rows.
ScreenView readScreenView(const Display& display, int playerCount);

}  // namespace brax

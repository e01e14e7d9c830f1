// The setup screen: the number of players, then each player's name typed
// with a small editor (capital letters only, at most eight, Backspace,
// Enter). Esc at any prompt leaves the program through the closing screen.

#include "screens/player_setup.h"

#include <string>
#include <string_view>

#include "game/state.h"
#include "platform/keyboard.h"
#include "platform/pc.h"
#include "screens/closing_screen.h"
#include "screens/key_text.h"
#include "screens/screen_layout.h"
#include "screens/screen_texts.h"
#include "screens/text_layout.h"

namespace brax {

namespace {

constexpr int kTextColour = 10;
constexpr std::size_t kNameLength = 8;  // the width of a record's name field
constexpr unsigned char kEnter = 13, kBackspace = 8;


std::string padded(std::string name) {
  name.resize(kNameLength, ' ');
  return name;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Reads keys until one of "2".."6" or Esc; a rejected key is written over by
// the cursor again. The accepted digit stays on the screen.
int askPlayerCount() {
  setTextColour(kTextColour, kSetupBackground);
  clearScreen();
  writeAt(kCountPrompt);
  std::string key;
  for (;;) {
    writeAt(kCountRow, kCountKeyColumn, kTypingCursor);
    key = readKey();
    // Every key is echoed as read; a key of code 0 and a scan code thus leaves
    // its scan code's character in column 29, as the game always showed it.
    writeAt(kCountRow, kCountKeyColumn, key);
    if (key == kEscKey) closingScreen();
    if (key.size() == 1 && key >= "2" && key <= "6") return key[0] - '0';
  }
}

// Shows the field and the cursor after the name proper.
void showName(int row, const std::string& field) {
  writeAt(row, kSetupNameColumn, field);
  writeAt(row, kSetupNameColumn + static_cast<int>(trimmed(field).size()), std::string(kTypingCursor) + " ");
}

// Edits the name field of `player` until Enter; returns the name proper,
// which is empty when Enter came before any letter.
std::string editName(int player) {
  const int row = setupNameRow(player);
  const PlacedText prompt = namePrompt(player);
  setTextPosition(prompt.row, prompt.column);
  writeText(prompt.text, false);
  writeNumber(player, false);
  writeText(kNamePromptEnd, true);
  std::string& field = game.players[player].name;
  field = padded("");
  writeAt(row, kSetupNameColumn, kTypingCursor);
  bool done = false;
  while (!done) {
    const std::string key = capitalised(readKey());
    if (key.empty()) continue;
    // The first character decides, so a key of code 0 and a scan code only redisplays.
    const auto code = static_cast<unsigned char>(key[0]);
    if (key[0] == kEscKey[0]) closingScreen();
    if (code >= 'A' && code <= 'Z') field = padded((trimmed(field) + key).substr(0, kNameLength));
    showName(row, field);
    if (code == kEnter) done = true;
    const std::string name = trimmed(field);
    if (code == kBackspace && !name.empty()) {
      field = padded(name.substr(0, name.size() - 1));
      showName(row, field);
    }
  }
  const std::string name = capitalised(trimmed(field)).substr(0, kNameLength);
  field = padded(name);
  writeAt(row, kSetupNameColumn + static_cast<int>(name.size()), " ");
  return name;
}

}  // namespace

void setupPlayers() {
  game.playerCount = static_cast<std::int16_t>(askPlayerCount());
  for (int i = 1; i <= game.playerCount; ++i) {
    // Enter on an empty name asks again on the same row.
    while (editName(i).empty()) {
    }
  }
}

}  // namespace brax

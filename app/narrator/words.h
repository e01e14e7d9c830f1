#pragma once
// Every sentence the narrator says, in one place so that the wording is easy
// to change. Names come in without their trailing blanks; texts read off the
// screen come in as the game wrote them.

#include <string>
#include <vector>

namespace brax::words {

/// A player and a score, for the score lists.
struct Standing {
  std::string name;
  int score = 0;
};

/// "A", "A and B", "A, B and C".
std::string joined(const std::vector<std::string>& items);
/// "the 5", "the two 1s", "the four 3s".
std::string dice(int face, int count);

std::string title();
std::string howManyPlayers();
std::string playerCount(int count);
std::string nameOfPlayer(int number);
std::string playerIs(int number, const std::string& name);

std::string orderStart();
std::string orderThrowPrompt(const std::string& name);
std::string orderThrow(const std::string& name, int face);
std::string goOn();
std::string orderFound(const std::vector<std::string>& names);

/// The turn's opening line with every score; `mustBeat` > 0 in the final round.
std::string turn(const std::string& name, const std::vector<Standing>& scores, int mustBeat);
/// A throw that scores: its faces (ascending) and which of them score.
std::string thrown(const std::string& name, const std::vector<int>& faces);
std::string straight(const std::string& name, int turnPoints);
std::string picked(const std::string& name, int face, int count, int points, int turnPoints);
std::string hotDice();
std::string accepted(const std::string& name, int points, int score);
/// The accept that starts the final round; `others` still have their turn.
std::string finalRound(const std::string& name, int score, const std::vector<std::string>& others);
std::string bust(const std::string& name, const std::vector<int>& faces, int lost);

std::string refusedUnderEntry(int total);
std::string refusedMustBeat(int total, int mustBeat);
std::string refusedTakeFirst();
std::string refusedRollTakeFirst();
std::string refusedThrowFirst();

std::string quitQuestion(const std::string& message, const std::string& question);
std::string backToGame();
std::string yes();
std::string no();

std::string gameOver(const std::vector<Standing>& ranking);
std::string tie(const std::vector<std::string>& names, int score);
std::string playAgain(const std::string& message, const std::string& question);
std::string newGame();
std::string closing(const std::string& titleLine);

/// A computer seat's choice as it ends its picks: the faces it kept since
/// its throw (none for a throw straight away), the turn's points, then
/// `throwing` dice thrown on, or (0) the accept; `winChance` in 0..1, or
/// below 0 when its level does not value chances; `approximate` for the
/// chance of a game of more than two.
std::string computerChoice(const std::string& name, const std::vector<int>& kept, int turnPoints, int throwing,
                           double winChance, bool approximate);

/// A computer seat whose table of play is still being worked out, the first time.
std::string computerThinking(const std::string& name);

/// What the window's title says during a turn.
std::string windowTitle(const std::string& name, int score);
/// The window's title off the board.
std::string plainWindowTitle();
/// Whose turn, the turn's points and every score, said again on request.
std::string recap(const std::string& name, int turnPoints, const std::vector<Standing>& scores, int mustBeat);

}  // namespace brax::words

/*
 * Turns successive polls of the game into spoken lines by comparing each observation with the one
 * before. observe reads the screen and state, lets leaving and entering handle a change of screen,
 * then calls the handler of the current screen; their lines reach the listeners through say.
 * Counters such as namesSaid_ and throwsSaid_ record what has been said, so a poll that shows
 * nothing new stays silent. On the board, lastBoard_ holds the previous board observation, from
 * which picks, throws and the end of a turn are worked out.
 */
#include "app/narrator/narrator.h"

#include <algorithm>
#include <cctype>

#include "app/narrator/words.h"
#include "game/rules.h"
#include "platform/pc.h"
#include "screens/board_layout.h"

namespace brax {

namespace {

std::string nameOf(const GameState& state, int record) {
  const std::string& name = state.players[static_cast<std::size_t>(record)].name;
  // Trailing blanks are cut from the recorded name; a name of blanks alone gives an empty string.
  // Player records count from 1.
  const auto end = name.find_last_not_of(' ');
  return end == std::string::npos ? "" : name.substr(0, end + 1);
}

int scoreOf(const GameState& state, int record) { return state.players[static_cast<std::size_t>(record)].score; }

std::vector<words::Standing> standings(const GameState& state) {
  std::vector<words::Standing> list;
  for (int j = 1; j <= state.playerCount; ++j) list.push_back({nameOf(state, j), scoreOf(state, j)});
  return list;
}

/// The highest score of a finished player, or 0 outside the final round.
int mustBeat(const GameState& state) {
  // Callers read 0 as "no score to beat": turnEnded uses it to tell that the final round is just
  // starting, and refusedAccept to skip its last test.
  int best = 0;
  for (std::size_t i = 1; i < state.players.size(); ++i) {
    if (state.players[i].finished != 0) best = std::max<int>(best, state.players[i].score);
  }
  return best;
}

std::vector<int> facesIn(const GameState& state) {
  std::vector<int> faces;
  for (std::size_t i = 1; i <= 6; ++i) {
    // A zero marks an empty place, and the faces keep the order of their places.
    if (state.dice[i] != 0) faces.push_back(state.dice[i]);
  }
  return faces;
}

/// A throw as the board shows it once drawn: dice in places 1..diceLeft in
/// ascending order, none above, at least one scoring, nothing taken yet. The
/// poll the throw makes before it draws (waiting for the button's release)
/// never looks like this: the dice there are the last throw's, after a pick
/// (taken places empty, pickScored 1), a straight or hot dice (all empty) or
/// a bust (none scores).
bool showsThrow(const GameState& s) {
  if (s.turnPhase != kPhaseRolled || s.pickScored != 0 || s.diceLeft < 1) return false;
  for (int i = 1; i <= 6; ++i) {
    const int face = s.dice[static_cast<std::size_t>(i)];
    // With diceLeft 4, the dice 1 2 4 6 0 0 pass both tests. 1 2 0 6 0 0 fails here at place 3,
    // which should be filled, and 2 1 4 6 0 0 fails the next test at place 2, where the faces go
    // down.
    if ((i <= s.diceLeft) != (face != 0)) return false;
    if (i > 1 && i <= s.diceLeft && face < s.dice[static_cast<std::size_t>(i - 1)]) return false;
  }
  return rules::throwScores(rules::countFaces(s.dice));
}

bool hotDice(const GameState& s) { return s.diceLeft == 0 && s.keptSlot == rules::kHotDiceSlot; }

// The latest key was `key` (either case), or the left button is down on `button`.
bool commandTried(const GameState& state, const MouseRegisters& reading, char key, const Box& button) {
  // This stays true for as long as the key is in keyInput or the button is held, so duringTurn
  // compares two observations to find where a try begins or ends.
  if (state.keyInput.size() == 1 && std::toupper(static_cast<unsigned char>(state.keyInput[0])) == key) return true;
  return (reading.bx & 1) != 0 &&
         strictlyInside(button, static_cast<std::int16_t>(reading.cx), static_cast<std::int16_t>(reading.dx));
}

}  // namespace

void Narrator::afterPoll(const Pc& pc, double nowMs) { observe(pc.display, pc.mouseOut, game, nowMs); }

void Narrator::observe(const Display& display, const MouseRegisters& reading, const GameState& state,
                       double nowMs) {
  nowMs_ = nowMs;
  Observation now;
  // The screen is read again only when it changed.
  now.view = seen_ && display.generation() == generation_ ? last_.view : readScreenView(display);
  generation_ = display.generation();
  now.state = state;
  now.acceptTried = commandTried(state, reading, 'A', kAcceptButton);
  now.rollTried = commandTried(state, reading, 'R', kRollButton);
  // Copied before last_ is overwritten. The first call has nothing earlier and compares with a
  // default Observation.
  const Observation before = seen_ ? last_ : Observation{};
  seen_ = true;
  last_ = now;  // what the listeners' questions (title, recap) see
  // Set before anything is said, because say uses it to decide whether a line is kept for recap.
  screen_ = now.view.screen;
  if (now.view.screen != before.view.screen) {
    // leaving goes first so that the closing lines of the old screen are heard before the opening
    // lines of the new one.
    leaving(before, now);
    entering(before, now);
  }
  switch (now.view.screen) {
    case Screen::setup: onSetup(now); break;
    case Screen::orderThrows: onOrderThrows(now); break;
    case Screen::board: onBoard(now); break;
    default: break;
  }
}

void Narrator::say(const std::string& line) {
  // The last line said away from the board is kept, and recap repeats it when no turn is under
  // way.
  if (screen_ != Screen::board) lastQuestion_ = line;
  for (const Listener& listener : listeners_) listener(line, nowMs_);
}

void Narrator::leaving(const Observation& before, const Observation& now) {
  switch (before.view.screen) {
    case Screen::setup:
      // The last name is done once the screen has moved on.
      for (int k = namesSaid_ + 1; k <= now.state.playerCount; ++k) say(words::playerIs(k, nameOf(now.state, k)));
      namesSaid_ = now.state.playerCount;
      break;
    case Screen::quitDialog:
      // Any screen other than the board after this dialog is taken as a yes.
      say(now.view.screen == Screen::board ? words::backToGame() : words::yes());
      break;
    case Screen::playAgain:
      say(now.view.screen == Screen::closing ? words::no() : words::newGame());
      break;
    default:
      break;
  }
}

void Narrator::entering(const Observation& before, const Observation& now) {
  switch (now.view.screen) {
    case Screen::title: say(words::title()); break;
    case Screen::setup:
      namesSaid_ = 0;
      nameAsked_ = 0;
      say(words::howManyPlayers());
      break;
    case Screen::orderThrows:
      throwsSaid_ = 0;
      throwAsked_ = 0;
      goOnSaid_ = false;
      say(words::orderStart());
      break;
    case Screen::orderFound: {
      std::vector<std::string> names;
      for (int j = 1; j <= now.state.playerCount; ++j) names.push_back(nameOf(now.state, j));
      say(words::orderFound(names));
      break;
    }
    case Screen::board:
      // Zero means no turn has been announced. Coming back from the quit dialog keeps the player,
      // so the turn goes on without being announced again.
      if (before.view.screen != Screen::quitDialog) turnPlayer_ = 0;  // a new game
      break;
    case Screen::quitDialog: say(words::quitQuestion(now.view.message, now.view.question)); break;
    case Screen::playAgain: gameOver(now); break;
    case Screen::closing: say(words::closing(now.view.closingTitle)); break;
    case Screen::unknown: break;
  }
}

void Narrator::onSetup(const Observation& now) {
  const int prompt = now.view.namePrompt;
  // Prompt 0, the question for the number of players, stops here. When prompt 1 appears the count
  // is said and name 1 is asked for; prompt 2 then reports player 1 and asks for the second. The
  // last name has no prompt after it, so leaving reports it.
  if (prompt <= nameAsked_) return;
  if (nameAsked_ == 0) say(words::playerCount(now.state.playerCount));
  for (int k = namesSaid_ + 1; k < prompt; ++k) say(words::playerIs(k, nameOf(now.state, k)));
  namesSaid_ = std::max(namesSaid_, prompt - 1);
  nameAsked_ = prompt;
  say(words::nameOfPlayer(prompt));
}

void Narrator::onOrderThrows(const Observation& now) {
  // Each throw is drawn before the next name is written; the line to go on
  // comes after the last throw.
  const int names = now.view.orderNames;
  // While throws go on, the last name listed has yet to throw: with three names, two throws are
  // reported and the third is asked for. When the line to go on appears, the third is reported
  // too. With no names yet this is -1, and the loop and the max below leave everything unchanged.
  const int thrown = now.view.continueShown ? names : names - 1;
  for (int k = throwsSaid_ + 1; k <= thrown; ++k) say(words::orderThrow(nameOf(now.state, k), scoreOf(now.state, k)));
  throwsSaid_ = std::max(throwsSaid_, thrown);
  if (!now.view.continueShown && names > throwAsked_) {
    throwAsked_ = names;
    say(words::orderThrowPrompt(nameOf(now.state, names)));
  }
  if (now.view.continueShown && !goOnSaid_) {
    goOnSaid_ = true;
    say(words::goOn());
  }
}

void Narrator::onBoard(const Observation& now) {
  const int player = now.view.turnPlayer;
  if (player != 0 && player != turnPlayer_) {
    // The old turn is reported from its last board before the new one is announced.
    if (turnPlayer_ != 0) turnEnded(lastBoard_, now);
    turnPlayer_ = player;
    // The accept that ended the old turn may still be held down. Without this reset, its release
    // would be reported as a refused accept of the new player.
    acceptArmed_ = false;
    turnBegins(now);
  } else if (player != 0) {
    duringTurn(lastBoard_, now);
  }
  lastBoard_ = now;
}

void Narrator::turnBegins(const Observation& now) {
  // Kept for windowTitle, which shows the score the turn began with.
  turnScore_ = scoreOf(now.state, turnPlayer_);
  say(words::turn(nameOf(now.state, turnPlayer_), standings(now.state), mustBeat(now.state)));
}

void Narrator::turnEnded(const Observation& before, const Observation& now) {
  // Player and name come from the earlier observation, since a ranking may have moved the records
  // by now.
  const int q = before.view.turnPlayer;
  const std::string name = nameOf(before.state, q);
  // The records keep their places during a game but are ranked at its end,
  // so the accepted points are the rise of the sum of all scores.
  int gained = 0;
  // Say player 1 has 500 and player 2 has 1200, and player 1 accepts 350. Ranked, the records read
  // 1200 and 850, so the differences are 700 and -350 and their sum is still 350. The new score is
  // then 500 + 350 = 850, whichever record holds it.
  for (int j = 1; j <= now.state.playerCount; ++j) gained += scoreOf(now.state, j) - scoreOf(before.state, j);
  if (gained > 0) {
    const int score = scoreOf(before.state, q) + gained;
    say(words::accepted(name, gained, score));
    // Said for the first player to finish: the earlier state had no finished player. The test for
    // the board keeps it from being said at the end of the game, when record q may be another
    // player's.
    if (now.view.screen == Screen::board && now.state.players[static_cast<std::size_t>(q)].finished != 0 &&
        mustBeat(before.state) == 0) {
      std::vector<std::string> others;
      for (int j = 1; j <= now.state.playerCount; ++j) {
        if (j != q) others.push_back(nameOf(now.state, j));
      }
      say(words::finalRound(name, score, others));
    }
  } else {
    // No rise in the sum is told as a bust. The dice come from the new state, where the last throw
    // still lies, but the lost points must come from the earlier one.
    say(words::bust(name, facesIn(now.state), before.state.turnPoints));
  }
}

void Narrator::duringTurn(const Observation& before, const Observation& now) {
  const GameState& was = before.state;
  const GameState& is = now.state;
  const std::string name = nameOf(is, turnPlayer_);
  // Comparing with the earlier state says each throw once, though many polls may show it.
  if (showsThrow(is) && !showsThrow(was)) say(words::thrown(name, facesIn(is)));
  // A straight also raises the points, so it has to be tested before the plain rise. That branch
  // would otherwise count six emptied places and name just the face of the last one.
  if (is.turnPoints == was.turnPoints + rules::kStraightBonus && is.pickScored == 0 && facesIn(is).empty()) {
    say(words::straight(name, is.turnPoints));
  } else if (is.turnPoints > was.turnPoints) {
    // The dice picked are the places filled before and empty now: 1 3 3 3 5 6 becoming 1 0 0 0 5 6
    // gives face 3, count 3. The points of the pick are the rise in turnPoints.
    int face = 0, count = 0;
    for (std::size_t i = 1; i <= 6; ++i) {
      if (was.dice[i] != 0 && is.dice[i] == 0) {
        face = was.dice[i];
        ++count;
      }
    }
    say(words::picked(name, face, count, is.turnPoints - was.turnPoints, is.turnPoints));
  }
  if (hotDice(is) && !hotDice(was)) say(words::hotDice());
  // ROLL tried while a throw waits for a scoring die: the game lets it pass unanswered.
  if (now.rollTried && !before.rollTried && was.turnPhase == kPhaseRolled) say(words::refusedRollTakeFirst());
  if (now.acceptTried && !before.acceptTried) acceptArmed_ = true;
  // A refusal is judged when the try ends, not when it starts. An accept that changes the player
  // takes the other branch of onBoard, which disarms it, so it does not get here.
  if (before.acceptTried && !now.acceptTried && acceptArmed_) {
    acceptArmed_ = false;
    refusedAccept(is);
  }
}

void Narrator::refusedAccept(const GameState& state) {
  const int score = scoreOf(state, turnPlayer_);
  const int total = score + state.turnPoints;
  // The tests run from the earliest obstacle to the latest, so one reason is given: no throw yet,
  // no die taken, too few points to enter, then the score to beat. If none applies, nothing is
  // said.
  if (state.turnPhase == kPhaseStart) {
    say(words::refusedThrowFirst());
  } else if (state.turnPhase == kPhaseRolled) {
    say(words::refusedTakeFirst());
  } else if (!rules::meetsEntry(score, state.turnPoints)) {
    say(words::refusedUnderEntry(total));
  } else if (mustBeat(state) > 0 && !rules::beats(total, mustBeat(state))) {
    say(words::refusedMustBeat(total, mustBeat(state)));
  }
}

void Narrator::gameOver(const Observation& now) {
  // The last turn ends by leaving the board, so onBoard does not see it end. It is reported here,
  // before turnPlayer_ is cleared and the ranking is read.
  if (turnPlayer_ != 0 && lastBoard_.view.screen == Screen::board) turnEnded(lastBoard_, now);
  turnPlayer_ = 0;
  const std::vector<words::Standing> ranking = standings(now.state);
  say(words::gameOver(ranking));
  // Ties are runs of neighbours with equal scores, which relies on the records being ranked. For
  // 900, 700, 700, 400 the run from index 1 ends at 3 and names two players; runs of one are
  // skipped.
  for (std::size_t i = 0; i < ranking.size();) {
    std::size_t end = i + 1;
    while (end < ranking.size() && ranking[end].score == ranking[i].score) ++end;
    if (end - i > 1) {
      std::vector<std::string> names;
      for (std::size_t k = i; k < end; ++k) names.push_back(ranking[k].name);
      say(words::tie(names, ranking[i].score));
    }
    i = end;
  }
  say(words::playAgain(now.view.message, now.view.question));
}

std::string Narrator::windowTitle() const {
  // The quit dialog counts as part of the game, so the title keeps the player while it is open.
  const bool inGame = last_.view.screen == Screen::board || last_.view.screen == Screen::quitDialog;
  if (!inGame || turnPlayer_ == 0) return words::plainWindowTitle();
  return words::windowTitle(nameOf(last_.state, turnPlayer_), turnScore_);
}

std::string Narrator::recap() const {
  const bool inGame = last_.view.screen == Screen::board || last_.view.screen == Screen::quitDialog;
  // Outside a turn the last question is repeated. Within one, the answer is built from last_,
  // which observe updates before it calls the listeners, so a listener that asks for a recap gets
  // the current state.
  if (!inGame || turnPlayer_ == 0) return lastQuestion_;
  return words::recap(nameOf(last_.state, turnPlayer_), last_.state.turnPoints, standings(last_.state),
                      mustBeat(last_.state));
}

}  // namespace brax

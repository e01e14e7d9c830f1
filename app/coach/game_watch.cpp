#include "app/coach/game_watch.h"

#include <algorithm>

#include "app/computer/board_situation.h"
#include "game/rules.h"
#include "platform/pc.h"

namespace brax::coach {

namespace {

int scoreSum(const ScreenView& view) {
  int sum = 0;
  for (const ScoreLine& line : view.scores) sum += line.score;
  return sum;
}

std::vector<int> facesOf(const strategy::Column& column) {
  std::vector<int> faces;
  for (int face : column) {
    if (face != 0) faces.push_back(face);
  }
  return faces;
}

/// A throw as it lands: its dice fill the places from the top with none
/// below them, and no marker stands beside an empty place (a take leaves
/// one there until the next throw).
bool showsFreshThrow(const ScreenView& view) {
  std::size_t filled = 0;
  while (filled < view.rolling.size() && view.rolling[filled] != 0) ++filled;
  if (filled == 0) return false;
  for (std::size_t i = filled; i < view.rolling.size(); ++i) {
    if (view.rolling[i] != 0 || view.marked[i]) return false;
  }
  return true;
}

/// A straight empties the column at once into the turn's points: nothing
/// in the column or the kept area and no marker, with the bonus added.
bool showsStraight(const ScreenView& view, const strategy::Situation& now, const strategy::Situation& before) {
  const auto empty = [](const std::array<int, 6>& places) {
    return std::all_of(places.begin(), places.end(), [](int face) { return face == 0; });
  };
  const bool marked = std::any_of(view.marked.begin(), view.marked.end(), [](bool on) { return on; });
  return empty(view.rolling) && empty(view.kept) && !marked &&
         now.turnPoints == rules::addPoints(before.turnPoints, rules::kStraightBonus) && now.turnPoints > before.turnPoints;
}

}  // namespace

void GameWatch::observe(const ScreenView& view, std::uint64_t poll, bool settled) {
  switch (view.screen) {
    case Screen::board:
      onBoard(view, poll, settled);
      return;
    case Screen::playAgain:
      // The board stays under its dialogs: a won game asks to play again at once.
      if (view.winnerShown) gameWon(view, poll);
      return;
    case Screen::unknown:     // a screen midway through its drawing
    case Screen::quitDialog:
      return;
    default:
      // Any other screen: the game shown last is over, finished or not.
      inGame_ = false;
      inTurn_ = false;
      deciding_ = false;
      return;
  }
}

void GameWatch::onBoard(const ScreenView& view, std::uint64_t poll, bool settled) {
  if (view.winnerShown) {
    gameWon(view, poll);
    return;
  }
  const std::optional<strategy::Situation> read = boardSituation(view);
  if (!read) return;
  // A bust's column is no situation a player decides in; it is told from the last one.
  const bool valid = strategy::situationProblem(*read).empty();
  if (!valid && !(inTurn_ && showsFreshThrow(view))) return;
  const strategy::Situation* now = &*read;
  if (!inGame_) {
    games_.emplace_back();
    for (const ScoreLine& line : view.scores) games_.back().names.push_back(line.name);
    inGame_ = true;
    inTurn_ = false;
  }
  const int sum = scoreSum(view);
  if (inTurn_ && (now->mover != last_.mover || sum != lastSum_)) turnEnds(view, poll);
  if (!inTurn_) {
    beginTurn(*now, poll);
    lastSum_ = sum;
  }
  // A throw may show the faces the column held before it (a pick leaves its
  // marker beside the emptied place), so a landing is the column becoming
  // fresh, or a fresh column changing.
  const bool fresh = showsFreshThrow(view);
  if (fresh && (!wasFresh_ || view.rolling != column_)) {
    std::vector<int> faces = facesOf(view.rolling);
    if (deciding_) add(GameEvent::Kind::thrown, last_, poll);
    if (valid && rules::throwScores(rules::countFaces(faces))) {
      add(GameEvent::Kind::landed, *now, poll, std::move(faces));
      deciding_ = true;
    } else {
      add(GameEvent::Kind::bust, last_, poll, std::move(faces));
      deciding_ = false;
    }
  } else if (settled && showsStraight(view, *now, last_)) {
    if (deciding_) add(GameEvent::Kind::thrown, last_, poll);
    add(GameEvent::Kind::landed, *now, poll, {1, 2, 3, 4, 5, 6});
    deciding_ = true;
  }
  column_ = view.rolling;
  wasFresh_ = fresh;
  if (settled && valid) {
    last_ = *now;
    lastSum_ = sum;
  }
}

void GameWatch::gameWon(const ScreenView& view, std::uint64_t poll) {
  if (!inGame_) return;
  if (inTurn_) turnEnds(view, poll);
  games_.back().finished = true;
  inGame_ = false;
}

void GameWatch::turnEnds(const ScreenView& view, std::uint64_t poll) {
  // The panel is ranked once the game is won, so the points banked are the
  // rise of the sum of every score.
  const bool banked = scoreSum(view) > lastSum_;
  if (deciding_) {
    if (banked) {
      add(GameEvent::Kind::accepted, last_, poll);
    } else {
      // A bust whose dice never showed at a poll: its faces are not known.
      add(GameEvent::Kind::thrown, last_, poll);
      add(GameEvent::Kind::bust, last_, poll);
    }
  }
  deciding_ = false;
  inTurn_ = false;
  column_ = {};
  wasFresh_ = false;
}

void GameWatch::beginTurn(const strategy::Situation& now, std::uint64_t poll) {
  strategy::Situation start = now;
  start.turnPoints = 0;
  start.diceLeft = rules::kDiceCount;
  start.shown = {};
  start.takenSinceThrow = false;
  add(GameEvent::Kind::turnStart, strategy::finalRoundFromScores(start), poll);
  last_ = start;
  inTurn_ = true;
  deciding_ = false;
}

void GameWatch::add(GameEvent::Kind kind, const strategy::Situation& situation, std::uint64_t poll,
                    std::vector<int> faces) {
  games_.back().events.push_back({kind, situation, std::move(faces), poll});
}

void GameWatcher::afterPoll(const Pc& pc, double /*nowMs*/) { look(pc, true); }
void GameWatcher::beforeWait(const Pc& pc) { look(pc, false); }

void GameWatcher::look(const Pc& pc, bool settled) {
  // An unchanged screen tells nothing new, unless it was last seen only
  // before a wait and is now read at a poll.
  const bool same = seen_ && pc.display.generation() == generation_;
  if (same && (lastSettled_ || !settled)) return;
  if (!same) view_ = readScreenView(pc.display);
  seen_ = true;
  lastSettled_ = settled;
  generation_ = pc.display.generation();
  watch_.observe(view_, pc.polls(), settled);
}

}  // namespace brax::coach

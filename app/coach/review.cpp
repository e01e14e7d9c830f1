/*
 * Replays the events of an observed game through the strategy and splits each player's fortune
 * into luck and lost chances. Events must come in the order they happened, because each is
 * measured against what the one before left behind: a landing against the chance expected before
 * the throw, a decision against the advice for the landing. Each step also adds a point to the
 * chance curve. The last two functions compare the players' totals.
 */
#include "app/coach/review.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "strategy/perfect_player.h"
#include "strategy/throw_outcomes.h"

namespace brax::coach {

namespace {

/// The choice in `advice` that a decision ending in `end` made: its turn
/// points, and an accept or a throw of the dice `end` leaves.
const strategy::Choice* madeChoice(const strategy::Advice& advice, const strategy::Situation& end, bool accept) {
  // An event holds only the situation after the picks, not the choice itself, so the choice is
  // found by its results. Different picks with equal points and dice left count as the same
  // choice, and the first in the list is returned.
  for (const strategy::Choice& choice : advice.choices) {
    if (choice.accept != accept || choice.turnPoints != end.turnPoints) continue;
    if (accept || choice.diceToThrow == strategy::diceToThrowAfter(end.diceLeft)) return &choice;
  }
  return nullptr;
}

// One pass over one game. It keeps references to the game and the table, so both must outlive it,
// and run is meant for a single call, since the totals build up in review_.
class Reviewer {
 public:
  Reviewer(const ObservedGame& game, const strategy::TwoPlayerTable& table, double threshold)
      : game_(game), table_(table), player_(table), threshold_(threshold) {}

  GameReview run() {
    review_.finished = game_.finished;
    review_.mistakeThreshold = threshold_;
    for (const std::string& name : game_.names) {
      PlayerReview player;
      player.name = name;
      review_.players.push_back(player);
    }
    review_.measure =
        game_.names.size() == 2 ? strategy::Measure::WinChanceExact : strategy::Measure::WinChanceApprox;
    for (const GameEvent& event : game_.events) {
      try {
        step(event);
      } catch (const std::exception&) {
        // A moment the strategy refuses (a screen misread): left out, the review goes on.
        ++review_.skipped;
        // The failed event may have been the landing itself, so a decision that follows must not
        // be judged by older advice.
        open_ = false;
      }
    }
    return review_;
  }

 private:
  void step(const GameEvent& event) {
    const int mover = event.situation.mover;
    // The seat indexes the players below; the throw makes run count the event as skipped.
    if (mover < 0 || mover >= static_cast<int>(review_.players.size())) throw std::invalid_argument("no such seat");
    PlayerReview& player = review_.players[static_cast<std::size_t>(mover)];
    switch (event.kind) {
      case GameEvent::Kind::turnStart:
        // The baseline for the luck of the turn's first throw.
        expected_ = player_.advise(event.situation).value;
        open_ = false;
        point(event, expected_);
        break;
      case GameEvent::Kind::landed: {
        advice_ = player_.advise(event.situation);
        landed_ = event;
        open_ = true;
        landedThrow(player, event, advice_.value);
        break;
      }
      case GameEvent::Kind::bust:
        open_ = false;
        ++player.busts;
        // A bust event carries the situation the dice were thrown from, so its value is that of
        // losing the turn there.
        landedThrow(player, event, strategy::perfectTurnEnds(table_, event.situation).bust);
        break;
      case GameEvent::Kind::thrown:
      case GameEvent::Kind::accepted:
        // A decision without a reviewed landing has no advice to be judged by and is passed over.
        if (open_) decided(player, event);
        open_ = false;
        break;
    }
  }

  void landedThrow(PlayerReview& player, const GameEvent& event, double value) {
    // Luck is how far the landing moved the chance from what was expected: 0.50 before and 0.56
    // after adds 0.06, and a bust down to 0.41 takes 0.09 away.
    player.luck += value - expected_;
    ++player.throws;
    // A bust whose dice were not seen has no faces: it counts as a throw but adds no dice.
    player.faces.add(event.faces);
    review_.faces.add(event.faces);
    point(event, value);
  }

  void decided(PlayerReview& player, const GameEvent& event) {
    const strategy::Choice* made = madeChoice(advice_, event.situation, event.kind == GameEvent::Kind::accepted);
    if (made == nullptr || advice_.choices.empty()) throw std::invalid_argument("the choice made is not a legal one");
    DecisionReview decision;
    decision.player = landed_.situation.mover;
    decision.poll = landed_.poll;
    decision.situation = landed_.situation;
    decision.made = *made;
    decision.best = advice_.choices.front();
    decision.before = advice_.value;
    decision.after = made->value;
    // Kept at 0 or above, so a small rounding difference cannot count as a gain. The mistake test
    // is strict: a loss equal to the threshold is no mistake.
    decision.lost = std::max(0.0, decision.before - decision.after);
    decision.mistake = decision.lost > threshold_;
    ++player.decisions;
    player.mistakes += decision.mistake ? 1 : 0;
    player.lost += decision.lost;
    // The next throw is measured from the choice made, not the best one, so a poor choice counts
    // as lost chance and not again as bad luck.
    expected_ = made->value;
    point(event, made->value);
    // Must follow the call to point, which has just appended this decision's entry.
    decision.point = review_.points.size() - 1;
    review_.decisions.push_back(decision);
  }

  void point(const GameEvent& event, double moverChance) {
    ChancePoint p;
    p.poll = event.poll;
    p.mover = event.situation.mover;
    const std::size_t players = review_.players.size();
    // NaN marks a chance that is not known. With two players the other seat gets the rest, so 0.6
    // for the mover leaves 0.4; with more, only the mover's is filled in.
    p.chance.assign(players, std::numeric_limits<double>::quiet_NaN());
    p.chance[static_cast<std::size_t>(p.mover)] = moverChance;
    if (players == 2) p.chance[static_cast<std::size_t>(1 - p.mover)] = 1.0 - moverChance;
    review_.points.push_back(std::move(p));
  }

  const ObservedGame& game_;
  const strategy::TwoPlayerTable& table_;
  strategy::PerfectPlayer player_;
  double threshold_;
  GameReview review_;
  double expected_ = 0;      // what the mover's next throw is expected to be worth
  bool open_ = false;        // a landed throw awaits its decision
  strategy::Advice advice_;  // for that throw
  GameEvent landed_;
};

int bestBy(const GameReview& review, double (*measure)(const PlayerReview&)) {
  int best = 0;
  for (std::size_t i = 1; i < review.players.size(); ++i) {
    // Strictly greater, so a tie goes to the earlier seat; with no players the answer is still 0.
    if (measure(review.players[i]) > measure(review.players[static_cast<std::size_t>(best)])) best = static_cast<int>(i);
  }
  return best;
}

}  // namespace

GameReview reviewGame(const ObservedGame& game, const strategy::TwoPlayerTable& table, double mistakeThreshold) {
  return Reviewer(game, table, mistakeThreshold).run();
}

int betterPlayer(const GameReview& review) {
  // Negated because bestBy looks for the largest value and the better player lost the least.
  return bestBy(review, [](const PlayerReview& p) { return -p.lost; });
}

int luckierPlayer(const GameReview& review) {
  return bestBy(review, [](const PlayerReview& p) { return p.luck; });
}

}  // namespace brax::coach

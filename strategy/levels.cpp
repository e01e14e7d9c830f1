/*
 * Plays the gentle level by fixed tests and makes a player object from a level's id. The gentle
 * level remembers nothing, so it takes one die per call and goes on from the updated situation in
 * the next.
 */
#include "strategy/levels.h"

#include "game/rules.h"
#include "strategy/expected_points.h"
#include "strategy/perfect_player.h"

namespace brax::strategy {

Action GentlePlayer::decide(const Situation& s) {
  requireValid(s);
  if (stageOf(s) == Stage::TurnStart) return {Move::Throw, 0};
  const rules::FaceCounts counts = rules::countFaces(s.shown);
  for (int position = 1; position <= 6; ++position) {
    const int face = s.shown[static_cast<std::size_t>(position - 1)];
    // The count decides for the whole face: a lone 2 is passed over, while the first of three 2s
    // is picked.
    if (face != 0 && rules::takenBy(face, counts[static_cast<std::size_t>(face)]) > 0) return {Move::Take, position};
  }
  if (s.turnPoints >= kGentleAcceptPoints && acceptAllowed(s, s.turnPoints)) return {Move::Accept, 0};
  return {Move::Throw, 0};
}

std::unique_ptr<Level> makeLevel(std::string_view id, const TwoPlayerTable* table) {
  if (id == kLevels[0].id) return std::make_unique<GentlePlayer>();
  if (id == kLevels[1].id) return std::make_unique<ExpectedPointsPlayer>(kBoldAcceptPoints);
  if (id == kLevels[2].id) return std::make_unique<ExpectedPointsPlayer>();
  // Without a table this id ends in nullptr, just like an unknown one.
  if (id == kLevels[3].id && table != nullptr) return std::make_unique<PerfectPlayer>(*table);
  return nullptr;
}

}  // namespace brax::strategy

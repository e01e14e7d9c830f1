#pragma once
// Advice read from a solved turn: every legal choice valued by the table.

#include "strategy/decision.h"
#include "strategy/turn_table.h"

namespace brax::strategy {

/// Values every legal choice of `situation` with `table` (solved for the
/// mover's turn as it stands), best first; ties keep the order of
/// legalChoices, so fewer dice taken and throwing come first.
Advice adviseWithTable(const Situation& situation, const TurnTable& table, Measure measure);

}  // namespace brax::strategy

#pragma once
namespace brax {
/// Accepts the turn's points under the final-round rule.
void bankTurn();
/// Shows the bust with the logo and its falling tone, and ends the turn.
void bustTurn();
/// The straight's animation and rising tones; empties the board and dice.
void straightBonus();
/// Hot dice: blanks the kept area and sets keptSlot to 1.
void clearKeptArea();
}  // namespace brax

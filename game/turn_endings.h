#pragma once
namespace brax {
/// The bust's falling tone: from kBustToneHigh down to kBustToneLow Hz, 1 Hz
/// a step (401 tones).
constexpr int kBustToneHigh = 1000, kBustToneLow = 600;
/// The straight's rising notes: die a (1..6) sounds at (a + 30)^2 Hz, 961 to
/// 1296 Hz.
constexpr int kStraightNoteBase = 30;
constexpr int straightNoteHz(int die) { return (die + kStraightNoteBase) * (die + kStraightNoteBase); }

/// Accepts the turn's points under the final-round rule.
void bankTurn();
/// Shows the bust with the logo and its falling tone, and ends the turn.
void bustTurn();
/// The straight's animation and rising tones; empties the board and dice.
void straightBonus();
/// Hot dice: blanks the kept area and sets keptSlot to 1.
void clearKeptArea();
}  // namespace brax

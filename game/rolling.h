#pragma once
namespace brax {
/// The throw of diceLeft dice: sort, show, bust and straight tests, markers.
void rollDice();
}  // namespace brax

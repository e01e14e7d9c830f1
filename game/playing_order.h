#pragma once
namespace brax {
/// Each player throws one die; the records are ordered by the throws, highest
/// first, equal throws keeping their order; every score ends at 0. Esc at any
/// of its waits ends the program through the closing screen.
void chooseRollOrder();
}  // namespace brax

#pragma once
namespace brax {
/// Each player throws one die; the records are ordered by the throws, highest
/// first, equal throws keeping their order; every score ends at 0.
void chooseRollOrder();
}  // namespace brax

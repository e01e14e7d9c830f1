#pragma once
namespace brax {
/// Takes the die at `position` (0..6): a lone 1 or 5, or every die of its
/// value when three or more show it, into the kept area with its points.
void pickDie(int position);
}  // namespace brax

#pragma once
namespace brax {
/// Takes the die at `position` (0..6): a lone 1 or 5, or every die of its
/// value when three or more show it, into the kept area with its points.
void pickDie(int position);
/// How many of places 1..6 of the rolling column show `face`.
int countFace(int face);
/// True when pickDie(position) would take the die there (rules::dieScores
/// over the rolling column). False for an empty place.
bool dieScores(int position);
}  // namespace brax

#pragma once
// A game's review written out: as text for a person (each decision on a
// line, the mistakes marked, the players' skill and luck with a sentence
// each, the dice's statistics) and as JSON for tools and the page.

#include <string>

#include "app/coach/review.h"

namespace brax::coach {

/// The whole review as lines of text; `number` is the game's place in the recording (1 for the first).
std::string reviewText(const GameReview& review, int number);
/// The sentence that says who played better and who was luckier.
std::string verdictSentence(const GameReview& review);
/// The review as one JSON object (see app/coach/README.md).
std::string reviewJson(const GameReview& review);

}  // namespace brax::coach

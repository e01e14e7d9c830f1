/*
 * Tallies dice faces and tests the tally against the game's own odds. The counts that add fills
 * are the only state; the statistic, its p-value and the check for enough dice are worked out from
 * them at each call. faceCountSentence puts it all into words and gives a verdict only when enough
 * dice were counted.
 */
#include "app/coach/dice_stats.h"

#include <cmath>
#include <cstdio>

#include "game/rules.h"

namespace brax::coach {

void FaceCount::add(const std::vector<int>& faces) {
  for (int face : faces) {
    // A face outside 1..6 is skipped in both counters, so `dice` stays the sum of `seen`.
    if (face < 1 || face > 6) continue;
    ++seen[static_cast<std::size_t>(face)];
    ++dice;
  }
}

double FaceCount::expected(int face) const { return dice * rules::faceChance(face); }

double FaceCount::chiSquared() const {
  double sum = 0;
  for (int face = 1; face <= 6; ++face) {
    const double e = expected(face);
    // With no dice each expectation is 0; skipping it avoids 0 / 0, and the p-value comes out as
    // 1.
    if (e <= 0) continue;
    const double d = seen[static_cast<std::size_t>(face)] - e;
    sum += d * d / e;
  }
  return sum;
}

double chiSquaredTail5(double x) {
  if (x <= 0) return 1.0;
  // For odd degrees of freedom k the tail is erfc(sqrt(x/2)) plus, for
  // k = 3, 5, ..., the terms (x/2)^((k-2)/2) e^(-x/2) / Gamma(k/2).
  constexpr double kPi = 3.14159265358979323846;
  // `root` is the k = 3 term, as Gamma(3/2) = sqrt(pi)/2; the k = 5 term is root times x/3, since
  // Gamma(5/2) = 3/2 Gamma(3/2).
  const double root = std::sqrt(2.0 * x / kPi) * std::exp(-x / 2.0);
  return std::erfc(std::sqrt(x / 2.0)) + root * (1.0 + x / 3.0);
}

double FaceCount::pValue() const { return chiSquaredTail5(chiSquared()); }

bool FaceCount::enoughDice() const {
  for (int face = 1; face <= 6; ++face) {
    // The 6 decides, being the rarest: 67 dice expect 4.96 sixes and fall short, 68 expect 5.04
    // and pass.
    if (expected(face) < kLeastExpected) return false;
  }
  return true;
}

std::string faceCountSentence(const std::string& whose, const FaceCount& count) {
  char part[96];
  std::string text = whose + " " + std::to_string(count.dice) + (count.dice == 1 ? " die:" : " dice:");
  for (int face = 1; face <= 6; ++face) {
    std::snprintf(part, sizeof part, "%s %d %d (%.1f expected)", face == 1 ? "" : ",", face,
                  count.seen[static_cast<std::size_t>(face)], count.expected(face));
    text += part;
  }
  if (!count.enoughDice()) {
    return text + "; too few dice for Pearson's chi-squared test (a 6 is expected fewer than " +
           std::to_string(static_cast<int>(kLeastExpected)) + " times).";
  }
  const double p = count.pValue();
  std::snprintf(part, sizeof part, "; Pearson's chi-squared %.2f with 5 degrees of freedom, p = %.3g: ", count.chiSquared(), p);
  text += part;
  if (p < kUnlikelyPValue) return text + "more uneven than the game's dice give once in a hundred games.";
  return text + "within chance for the game's dice.";
}

}  // namespace brax::coach

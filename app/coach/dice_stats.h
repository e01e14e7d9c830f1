#pragma once
// How often each face came up, against BRAX's own odds (rules::faceChance:
// 1/5.4 for faces 1 to 5, 0.4/5.4 for a 6), with Pearson's chi-squared test
// of goodness of fit (5 degrees of freedom) saying whether the difference
// is within chance.

#include <array>
#include <string>
#include <vector>

namespace brax::coach {

/// A p-value below this says the faces are unlike the game's dice.
constexpr double kUnlikelyPValue = 0.01;
/// The test is read only when every face is expected at least this often
/// (the usual rule for the chi-squared approximation).
constexpr double kLeastExpected = 5.0;

struct FaceCount {
  std::array<int, 7> seen{};  // entry f for face f (1..6)
  int dice = 0;
  void add(const std::vector<int>& faces);
  double expected(int face) const;
  /// Pearson's statistic, the sum over the faces of (seen - expected)^2 / expected.
  double chiSquared() const;
  /// The chance of a statistic at least this large with the game's dice.
  double pValue() const;
  /// Every face expected kLeastExpected times or more.
  bool enoughDice() const;
};

/// The upper tail of the chi-squared distribution with 5 degrees of freedom at `x`.
double chiSquaredTail5(double x);

/// "ANN's 120 dice: 1 25 (22.2 expected), ..., 6 3 (8.9); Pearson's
/// chi-squared 3.21 with 5 degrees of freedom, p = 0.67: within chance."
std::string faceCountSentence(const std::string& whose, const FaceCount& count);

}  // namespace brax::coach

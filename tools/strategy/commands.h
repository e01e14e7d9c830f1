#pragma once
// The commands of brax_strategy, each printing its figures; each returns the exit code.

#include <cstdint>
#include <string>

namespace brax::strategy {

struct ToolOptions {
  int threads = 1;
  std::uint64_t seed = 1;
};

int printFigures(const ToolOptions& options);
int printTable(const ToolOptions& options);
int writeTable(const ToolOptions& options, const std::string& path, int bits);
int checkBySimulation(const ToolOptions& options, long long games);
int ladder(const ToolOptions& options, long long games, const std::string& svgPath);
int morePlayers(const ToolOptions& options, long long games);
int decisionTime(const ToolOptions& options);

}  // namespace brax::strategy
